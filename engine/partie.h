// One level call in progress, as the engine's parts share it: the row, the screen and the
// catalogue lent by the caller, the Niveau and its boss, and the loop state. Also the steps
// that both the frame loop and the end-of-level sequence run (scroll, background, the
// Niveau's update, pacing). Engine-internal; tools read the level through observation.h.
#pragma once

#include <cstdint>

#include "engine/observation.h"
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
};

// One scroll step of v pixels; the offset wraps back to 0 from 478.
void defiler(Partie& p, int32_t v);
// The background image through the two strips.
void dessiner_fond(Partie& p, SDL_Surface* fond);
// The Niveau's update for this level (gerer_niveau or gerer_niveau_final).
void gerer(Partie& p);
// Wait out the rest of the frame period; a late frame is not caught up.
void cadencer(Partie& p);
