// What the game expects of each picture and music file, expanded from the asset manifest
// (objects/manifeste.def): the size each picture is drawn at and what the checker holds a
// file to (its exact size, its frames, the place that holds it, a free play field), and
// each track's length. The generator draws to these and the checker holds any folder to
// them; the build checks that each is one a file can have.
#include "objects/ressources.h"
#include "tools/assets/pack.h"

namespace {

#define EXACTE(w, h) Geometrie{w, h, TENUE_EXACTE, 0, 0, 0, false}
#define BANDE(w, h, n) Geometrie{w, h, TENUE_EXACTE, 0, 0, n, false}
#define CADRE(w, h) Geometrie{w, h, TENUE_EXACTE, 0, 0, 0, true}
#define DANS(w, h, max_w, max_h) Geometrie{w, h, TENUE_AU_PLUS, max_w, max_h, 0, false}
#define LIBRE(w, h) Geometrie{w, h, TENUE_LIBRE, 0, 0, 0, false}
#define POLICE Geometrie{0, 0, TENUE_POLICE, 0, 0, 0, false}

constexpr Geometrie GEOMETRIES[NB_IMAGES] = {
#define IMAGE(slot, fichier, chargeur, cle, conversion, groupe, geometrie) geometrie,
#include "objects/manifeste.def"
};

constexpr Geometrie GEOMETRIES_FICHIERS_DE_NIVEAU[NB_FICHIERS_DE_NIVEAU] = {
#define FICHIER_DE_NIVEAU(nom, fichier, chargeur, cle, conversion, geometrie) geometrie,
#include "objects/manifeste.def"
};

#undef EXACTE
#undef BANDE
#undef CADRE
#undef DANS
#undef LIBRE
#undef POLICE

#define DUREE(min_s, max_s, cible_s) DureeMusique{min_s, max_s, cible_s, false}
#define DUREE_REPETEE(min_s, max_s, cible_s) DureeMusique{min_s, max_s, cible_s, true}

constexpr DureeMusique DUREES[NB_MUSIQUES] = {
#define MUSIQUE(slot, fichier, groupe, duree) duree,
#include "objects/manifeste.def"
};

#undef DUREE
#undef DUREE_REPETEE

// A picture is drawn at a size of its own (the font alone measures its glyphs), its frames
// cut it into equal frames, the place that holds it holds what is drawn, and a frame
// overlay is a whole screen.
constexpr bool geometrie_juste(const Geometrie& g) {
    if (g.tenue == TENUE_POLICE) return g.w == 0 && g.h == 0 && g.nb_trames == 0;
    if (g.w <= 0 || g.h <= 0 || g.nb_trames < 0 || (g.nb_trames && g.w % g.nb_trames)) return false;
    if (g.tenue == TENUE_AU_PLUS && (g.w > g.max_w || g.h > g.max_h)) return false;
    return !g.champ_libre || (g.w == 640 && g.h == 480);
}
constexpr bool geometries_justes() {
    for (const Geometrie& g : GEOMETRIES)
        if (g.tenue == TENUE_POLICE || !geometrie_juste(g)) return false;
    for (const Geometrie& g : GEOMETRIES_FICHIERS_DE_NIVEAU)
        if (!geometrie_juste(g)) return false;
    return true;
}
constexpr bool durees_justes() {
    for (const DureeMusique& d : DUREES)
        if (!(0 < d.min_s && d.min_s <= d.cible_s && d.cible_s <= d.max_s)) return false;
    return true;
}
static_assert(geometries_justes(),
              "objects/manifeste.def: every picture is drawn at a size of its own that its frames divide and "
              "its place holds (POLICE is for the level font alone)");
static_assert(durees_justes(), "objects/manifeste.def: every track is made at a length it accepts");

}  // namespace

const Geometrie* geometrie_slot(int slot) {
    return slot >= 0 && slot < PREMIER_SLOT_MUSIQUE ? &GEOMETRIES[slot] : nullptr;
}

const Geometrie& geometrie_fichier_de_niveau(int i) { return GEOMETRIES_FICHIERS_DE_NIVEAU[i]; }

const DureeMusique* duree_musique(int slot) {
    return slot >= PREMIER_SLOT_MUSIQUE && slot < PREMIER_SLOT_SON ? &DUREES[slot - PREMIER_SLOT_MUSIQUE] : nullptr;
}
