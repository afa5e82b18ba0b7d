// The slot table of the catalogue: path, loader, colour key and display format of each of
// the 211 slots, in slot order. Written once here; the catalogue loader, the asset
// generator and the asset checker all read it.
#pragma once

#include <cstdint>

#include "objects/ressources.h"

enum Chargeur { CHARGEUR_PNG, CHARGEUR_BMP, CHARGEUR_MUSIQUE, CHARGEUR_SON };

struct EmplacementRessource {
    int slot;
    const char* chemin;
    Chargeur chargeur;
    bool a_cle;  // a colour key is set on the surface as loaded
    uint8_t cle_r, cle_g, cle_b;
    bool format_ecran;  // converted once to the display format
};

extern const EmplacementRessource TABLE_RESSOURCES[NB_SLOTS];
