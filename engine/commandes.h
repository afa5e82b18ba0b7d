// The player's ship and what the player does with it: its creation, the held controls
// (movement with its bounds and tilt images, normal fire), the presses (colour switch,
// special attack) and the slide back in after a lost life. Collisions, lives and the
// display are the Niveau's business (objects/niveau.h).
#pragma once

#include <cstdint>

#include "engine/observation.h"
#include "objects/niveau.h"
#include "objects/ressources.h"
#include "objects/vaisseau.h"

constexpr int32_t VIES_NORMALES = 6;
constexpr int32_t VIES_TRICHE = 100000;
constexpr uint32_t INTERVALLE_TIR = 100;       // ms between two normal shots, at least
constexpr int32_t INVINCIBILITE_RETOUR = 200;  // frames after coming back
constexpr int16_t Y_RETOUR_DEPART = 480;
constexpr int16_t X_RETOUR = 304;
constexpr int16_t Y_RETOUR_FIN = 436;

// The held inputs of one frame, keyboard and joystick together.
struct Commandes {
    bool haut;
    bool bas;
    bool gauche;
    bool droite;
    bool feu;
};

// The ship every level starts with: red, at the start position, 6 lives or 100000 in mode 2.
Vaisseau* creer_joueur(int32_t mode, const Ressources* r);

// Keyboard state and joystick record of this frame.
Commandes lire_commandes();

// Frame step 4: move, fire and choose the image, or run the slide back in.
void commander_vaisseau(Niveau* n, EtatBoucle* etat, const Commandes& c, const Ressources* r);

// The special attack on a press; does nothing unless the gauge is full and the ship is
// under control. premier_fragment is 1, or 2 when the straight-up fragment is left out.
void super_coup(Niveau* n, const EtatBoucle* etat, int32_t premier_fragment,
                const Ressources* r);

// The image the ship shows for its colour, invincibility and tilt (-1 left, 0, 1 right).
SDL_Surface* image_joueur(const Vaisseau* v, int inclinaison, const Ressources* r);
