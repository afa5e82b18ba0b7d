// The generator's list of what to draw: every picture slot of the manifest found in the
// drawing files' lists, each once, and the sound slots in the sound tables. Pictures are
// drawn to their slot's geometry and key.
#include "tools/assets/dessins.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "shell/table_ressources.h"

namespace {

const std::vector<const std::vector<DessinSlot>*>& listes() {
    static const std::vector<const std::vector<DessinSlot>*> l = {
        &DESSINS_VAISSEAU, &DESSINS_ENNEMIS, &DESSINS_TIRS,           &DESSINS_EXPLOSIONS,
        &DESSINS_FONDS,    &DESSINS_ECRANS,  &DESSINS_TABLEAU_DE_BORD, &DESSINS_LETTRAGE,
    };
    return l;
}

// Every picture slot's drawing (null when none), and how many rows draw it.
struct Index {
    std::array<const Dessin*, NB_IMAGES> dessin{};
    std::array<int, NB_IMAGES> rangees{};
    std::vector<int> hors_images;  // rows naming a slot that is no picture
};

const Index& index() {
    static const Index i = [] {
        Index r;
        for (const auto* liste : listes())
            for (const DessinSlot& d : *liste) {
                if (d.slot < 0 || d.slot >= NB_IMAGES) {
                    r.hors_images.push_back(d.slot);
                    continue;
                }
                r.dessin[d.slot] = &d.dessiner;
                ++r.rangees[d.slot];
            }
        return r;
    }();
    return i;
}

Consigne consigne(const Geometrie& g, const EmplacementRessource& e) {
    return {g.w, g.h, g.nb_trames, {e.cle_r, e.cle_g, e.cle_b}};
}

// The drawing of FICHIERS_DE_NIVEAU[i] (null when none), and how many rows draw it.
const DessinFichier* dessin_fichier(int i, int* rangees = nullptr) {
    const DessinFichier* trouve = nullptr;
    int n = 0;
    for (const DessinFichier& d : DESSINS_FICHIERS_DE_NIVEAU)
        if (std::strcmp(d.chemin, FICHIERS_DE_NIVEAU[i].chemin) == 0) {
            if (!trouve) trouve = &d;
            ++n;
        }
    if (rangees) *rangees = n;
    return trouve;
}

}  // namespace

Image dessiner_slot(int slot) {
    const Dessin* d = slot >= 0 && slot < NB_IMAGES ? index().dessin[slot] : nullptr;
    if (!d) return Image();
    return (*d)(consigne(*geometrie_slot(slot), TABLE_RESSOURCES[slot]));
}

Image dessiner_fichier_de_niveau(int i) {
    const DessinFichier* d = dessin_fichier(i);
    if (!d) return Image();
    return d->dessiner(consigne(geometrie_fichier_de_niveau(i), FICHIERS_DE_NIVEAU[i]));
}

bool verifier_dessins() {
    int fautes = 0;
    auto faute = [&](const char* chemin, const char* quoi) {
        std::fprintf(stderr, "kestravel-assets: %s %s\n", chemin, quoi);
        ++fautes;
    };
    for (int slot = 0; slot < NB_SLOTS; ++slot) {
        const int n = slot < NB_IMAGES ? index().rangees[slot] : nb_syntheses(slot);
        if (n == 0) faute(TABLE_RESSOURCES[slot].chemin, slot < NB_IMAGES ? "has no drawing" : "has no synthesis");
        if (n > 1) faute(TABLE_RESSOURCES[slot].chemin, slot < NB_IMAGES ? "has two drawings" : "has two syntheses");
    }
    for (int slot : index().hors_images) {
        std::fprintf(stderr, "kestravel-assets: a drawing is listed for slot %d, which is no picture\n", slot);
        ++fautes;
    }
    for (int i = 0; i < NB_FICHIERS_DE_NIVEAU; ++i) {
        int n = 0;
        dessin_fichier(i, &n);
        if (n == 0) faute(FICHIERS_DE_NIVEAU[i].chemin, "has no drawing");
        if (n > 1) faute(FICHIERS_DE_NIVEAU[i].chemin, "has two drawings");
    }
    return fautes == 0;
}
