// The joystick: its one handle and the per-frame Manette record, read through the platform
// seam. Events (button presses) are drained by the screens and levels, not here.
#include "objects/manette.h"

#include <SDL.h>

#include "platform/plateforme.h"

namespace {
SDL_Joystick* manette = nullptr;  // null for the whole run when none is connected
Manette etat;
}  // namespace

void ouvrir_manette() {
    if (pf_nb_manettes() <= 0) return;
    manette = pf_ouvrir_manette(0);
    // Button presses then arrive as events, and each event pump refreshes the hat and
    // buttons that lire_manette reads.
    pf_evenements_manette(SDL_ENABLE);
}

void fermer_manette() {
    pf_fermer_manette(manette);
    manette = nullptr;
}

Manette* lire_manette() {
    const uint8_t chapeau = pf_chapeau(manette, 0);
    etat.haut = (chapeau & SDL_HAT_UP) ? 1 : 0;
    etat.bas = (chapeau & SDL_HAT_DOWN) ? 1 : 0;
    etat.gauche = (chapeau & SDL_HAT_LEFT) ? 1 : 0;
    etat.droite = (chapeau & SDL_HAT_RIGHT) ? 1 : 0;
    for (int i = 0; i < 4; ++i) etat.bouton[i] = pf_bouton(manette, i) ? 1 : 0;
    return &etat;
}
