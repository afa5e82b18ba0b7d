// One level in progress, as the engine's parts share it: the row, the screen and the
// catalogue lent by the caller, the Niveau and its boss, the loop state and the background
// the frame shows. Also the steps that both the frame loop and the end-of-level sequence run
// (scroll, background, the Niveau's rules and drawing, pacing). Engine-internal; tools read
// the level through observation.h.
#pragma once

#include <cstdint>

#include "engine/etat_boucle.h"
#include "engine/parametres.h"
#include "objects/niveau.h"
#include "objects/ressources.h"

struct Partie {
    const ParametresNiveau* par;
    SDL_Surface* ecran;
    const Ressources* r;
    uint32_t periode;
    Niveau* niveau;
    Ennemi* boss;
    EtatBoucle etat;
    Rect plein_ecran;
    SDL_Surface* fond_montre;   // the background image this frame shows, taken when it scrolled
};

// Sets up the level of the Partie's row as the level does once its title card shows: the
// ship for the play mode, the roster the row builds, the Niveau (from the score carried in
// when the row takes one), the two strips and the overlay's see-through band. The Partie
// holds the row, the screen, the catalogue and the period already. Allocates from the level
// arena (a failure unwinds to the caller's resume point).
void construire_partie(Partie& p, int32_t mode, int32_t score);

// One scroll step of v pixels; the offset wraps back to 0 from 478.
void defiler(Partie& p, int32_t v);
// The background image through the two strips.
void dessiner_fond(Partie& p, SDL_Surface* fond);
// The Niveau's rules for this frame (avancer_niveau or avancer_niveau_final).
void avancer(Partie& p);
// The Niveau's drawing for this frame (dessiner_niveau or dessiner_niveau_final).
void dessiner(Partie& p);
// Pacing, in two halves around the wait the platform's loop makes: the tick time the frame
// that has just been drawn waits for (the deadline one period after its start; a late frame
// is not caught up), and, once that wait is over, the next frame's deadline.
uint32_t echeance_trame(const Partie& p);
void reprendre_cadence(Partie& p);
