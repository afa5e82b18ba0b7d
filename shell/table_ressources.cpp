// The slot table, its load groups and the levels' own files, expanded from the asset
// manifest (objects/manifeste.def), and the build's checks of the manifest: a row that breaks
// one stops the build here.
#include "shell/table_ressources.h"

#include <iterator>
#include <string_view>

// The manifest's columns, as the tables hold them.
#define CLE(r, g, b) true, r, g, b
#define SANS_CLE false, 0, 0, 0
#define CONVERTIE true
#define TELLE_QUELLE false

constexpr EmplacementRessource TABLE_RESSOURCES[NB_SLOTS] = {
#define IMAGE(slot, fichier, chargeur, cle, conversion, groupe, geometrie) \
    {slot, fichier, CHARGEUR_##chargeur, cle, conversion, GROUPE_##groupe},
#define MUSIQUE(slot, fichier, groupe, duree) {slot, fichier, CHARGEUR_MUSIQUE, SANS_CLE, false, GROUPE_##groupe},
#define SON(slot, fichier, groupe) {slot, fichier, CHARGEUR_SON, SANS_CLE, false, GROUPE_##groupe},
#include "objects/manifeste.def"
};

constexpr EmplacementRessource FICHIERS_DE_NIVEAU[NB_FICHIERS_DE_NIVEAU] = {
#define FICHIER_DE_NIVEAU(nom, fichier, chargeur, cle, conversion, geometrie) \
    {-1, fichier, CHARGEUR_##chargeur, cle, conversion, GroupeChargement{}},
#include "objects/manifeste.def"
};

#undef CLE
#undef SANS_CLE
#undef CONVERTIE
#undef TELLE_QUELLE

namespace {

#define TESTE_AU_CHARGEMENT true
#define TESTE_A_LA_CONVERSION false
constexpr bool TESTEE[NB_GROUPES] = {
#define GROUPE(nom, verification) verification,
#include "objects/manifeste.def"
};
#undef TESTE_AU_CHARGEMENT
#undef TESTE_A_LA_CONVERSION

// Each group from its rows: its first and last slot (-1 while it has none).
constexpr std::array<GroupeRessources, NB_GROUPES> groupes() {
    std::array<GroupeRessources, NB_GROUPES> r{};
    for (int i = 0; i < NB_GROUPES; ++i) r[i] = {-1, -1, TESTEE[i]};
    for (const EmplacementRessource& e : TABLE_RESSOURCES) {
        GroupeRessources& g = r[e.groupe];
        if (g.premier < 0) g.premier = e.slot;
        g.dernier = e.slot;
    }
    return r;
}

}  // namespace

constexpr std::array<GroupeRessources, NB_GROUPES> GROUPES_RESSOURCES = groupes();

// ---- The build's checks of the manifest ------------------------------------------------

namespace {

constexpr bool est_image(Chargeur c) { return c == CHARGEUR_PNG || c == CHARGEUR_BMP; }
// 0 a picture, 1 a music track, 2 a sound: the record's three arrays (objects/ressources.h).
constexpr int genre(Chargeur c) { return est_image(c) ? 0 : c == CHARGEUR_MUSIQUE ? 1 : 2; }
constexpr int genre_du_slot(int slot) { return slot < PREMIER_SLOT_MUSIQUE ? 0 : slot < PREMIER_SLOT_SON ? 1 : 2; }

// Row i is slot i, and it is of the kind its slot's array holds.
constexpr bool slots_dans_l_ordre() {
    for (int i = 0; i < NB_SLOTS; ++i)
        if (TABLE_RESSOURCES[i].slot != i || genre(TABLE_RESSOURCES[i].chargeur) != genre_du_slot(i)) return false;
    return true;
}

// Every group has rows, its rows follow each other, and the groups load in the order listed.
constexpr bool groupes_d_un_tenant() {
    int fin_precedente = -1;
    for (int g = 0; g < NB_GROUPES; ++g) {
        const GroupeRessources& groupe = GROUPES_RESSOURCES[g];
        if (groupe.premier != fin_precedente + 1) return false;
        for (int s = groupe.premier; s <= groupe.dernier; ++s)
            if (TABLE_RESSOURCES[s].groupe != g) return false;
        fin_precedente = groupe.dernier;
    }
    return fin_precedente == NB_SLOTS - 1;
}

constexpr bool finit_par(std::string_view s, std::string_view fin) {
    return s.size() >= fin.size() && s.substr(s.size() - fin.size()) == fin;
}
// A picture in Images/ as .png or .bmp, a music track in Sound/ as .ogg or .wav, a sound in
// Sound/ as .wav; only a picture has a key or a conversion.
constexpr bool fichier_de_son_chargeur(const EmplacementRessource& e) {
    const std::string_view f = e.chemin;
    if (!est_image(e.chargeur) && (e.a_cle || e.format_ecran)) return false;
    switch (e.chargeur) {
        case CHARGEUR_PNG: return f.starts_with("Images/") && finit_par(f, ".png");
        case CHARGEUR_BMP: return f.starts_with("Images/") && finit_par(f, ".bmp");
        case CHARGEUR_MUSIQUE: return f.starts_with("Sound/") && (finit_par(f, ".ogg") || finit_par(f, ".wav"));
        case CHARGEUR_SON: return f.starts_with("Sound/") && finit_par(f, ".wav");
    }
    return false;
}

// Every file is named for its loader, the levels' own files are pictures, and no two rows
// name one file.
constexpr bool fichiers_justes() {
    std::string_view vus[NB_SLOTS + NB_FICHIERS_DE_NIVEAU];
    int n = 0;
    for (const EmplacementRessource& e : TABLE_RESSOURCES) vus[n++] = e.chemin;
    for (const EmplacementRessource& e : FICHIERS_DE_NIVEAU) {
        if (!est_image(e.chargeur)) return false;
        vus[n++] = e.chemin;
    }
    for (const EmplacementRessource& e : TABLE_RESSOURCES)
        if (!fichier_de_son_chargeur(e)) return false;
    for (const EmplacementRessource& e : FICHIERS_DE_NIVEAU)
        if (!fichier_de_son_chargeur(e)) return false;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j)
            if (vus[i] == vus[j]) return false;
    return true;
}

static_assert(slots_dans_l_ordre(),
              "objects/manifeste.def: the pictures come first, then the music tracks, then the sounds");
static_assert(groupes_d_un_tenant(),
              "objects/manifeste.def: every load group has rows, and they follow each other in the groups' order");
static_assert(fichiers_justes(),
              "objects/manifeste.def: every file is named for its loader, in its folder, and only once");

}  // namespace
