// The slot table of the catalogue: path, loader, colour key, display format and load group
// of each slot, in slot order, the load groups in loading order, and the files each level
// loads for itself. All of it is read from the asset manifest (objects/manifeste.def); the
// catalogue loader, the asset generator and the asset checker read these tables.
#pragma once

#include <array>
#include <cstdint>

#include "objects/ressources.h"

enum Chargeur { CHARGEUR_PNG, CHARGEUR_BMP, CHARGEUR_MUSIQUE, CHARGEUR_SON };

// The load groups, named as in the manifest.
enum GroupeChargement : int {
#define GROUPE(nom, verification) GROUPE_##nom,
#include "objects/manifeste.def"
    NB_GROUPES
};

struct EmplacementRessource {
    int slot;  // -1 for a file a level loads for itself
    const char* chemin;
    Chargeur chargeur;
    bool a_cle;  // a colour key is set on the surface as loaded
    uint8_t cle_r, cle_g, cle_b;
    bool format_ecran;  // converted once to the display format
    GroupeChargement groupe;
};

extern const EmplacementRessource TABLE_RESSOURCES[NB_SLOTS];

// A load group: its slots, premier to dernier. When testee, a missing file fails the group
// right after loading, before any key or conversion; otherwise only after its conversion.
struct GroupeRessources {
    int premier, dernier;
    bool testee;
};
extern const std::array<GroupeRessources, NB_GROUPES> GROUPES_RESSOURCES;

// The files each level loads for itself (FICHIER_POLICE_NIVEAU, FICHIER_SCORE_NIVEAU), in the
// manifest's order; their group is meaningless.
extern const EmplacementRessource FICHIERS_DE_NIVEAU[NB_FICHIERS_DE_NIVEAU];
