// How the generator finds what to draw: each drawing file lists its pictures, one row per
// slot of the manifest it draws (objects/manifeste.def), and dessins.cpp gathers the lists.
// The lists are read once the program runs, never while the program's data is being set up.
// A picture slot without a row, or with two, stops the generation (verifier_dessins), so a
// new picture is its manifest row plus its row here with its drawing.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "tools/assets/pack.h"

// A drawing: the picture made from its slot's size, frames and key.
using Dessin = std::function<Image(const Consigne&)>;

struct DessinSlot {
    int slot;
    Dessin dessiner;
};

// A drawing that makes its picture from its own arguments alone.
template <typename... A>
Dessin dessin(Image (*f)(A...), std::type_identity_t<A>... a) {
    return [=](const Consigne&) { return f(a...); };
}

// A drawing that also reads the slot's size, frames or key.
template <typename... A>
Dessin avec_consigne(Image (*f)(const Consigne&, A...), std::type_identity_t<A>... a) {
    return [=](const Consigne& g) { return f(g, a...); };
}

// The lists, by what they draw, each in the file of its name.
extern const std::vector<DessinSlot> DESSINS_VAISSEAU;         // the player's ship, its shots, the special attack
extern const std::vector<DessinSlot> DESSINS_ENNEMIS;          // every enemy kind and its flash
extern const std::vector<DessinSlot> DESSINS_TIRS;             // enemy bullets
extern const std::vector<DessinSlot> DESSINS_EXPLOSIONS;       // the explosion strips
extern const std::vector<DessinSlot> DESSINS_FONDS;            // the scrolling backgrounds and their faded copies
extern const std::vector<DessinSlot> DESSINS_ECRANS;           // the full-screen pictures
extern const std::vector<DessinSlot> DESSINS_TABLEAU_DE_BORD;  // frame overlays, gauges, lives, the tally board
extern const std::vector<DessinSlot> DESSINS_LETTRAGE;         // lettering: digits, labels, banners, "PRESS RETURN"

// The levels' own files (FICHIERS_DE_NIVEAU), by index: the font and the score label.
struct DessinFichier {
    const char* chemin;
    Dessin dessiner;
};
extern const std::vector<DessinFichier> DESSINS_FICHIERS_DE_NIVEAU;  // tools/assets/lettrage.cpp

// How many of the sound tables make this music or sound slot (tools/assets/audio.cpp).
int nb_syntheses(int slot);
