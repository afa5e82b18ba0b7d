// The one level loop that all six levels run, driven by their row of the per-level table:
// the entry prologue, the start sequence, the frames and the three exits. The six entry
// points of engine/niveaux.h are thin calls of it; tests call it with rows of their own.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/parametres.h"
#include "engine/resultat.h"
#include "objects/ressources.h"

// Plays one level. score is used only by rows that carry a score in. Returns a Resultat
// from the general heap (the caller frees it), or null when even that cannot be had.
Resultat* jouer_ligne(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode,
                       int32_t score, uint32_t periode, const Ressources* r);
