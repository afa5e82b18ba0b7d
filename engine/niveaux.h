// The six level entry points. Each is one blocking call that plays its level and returns a
// Resultat from the general heap (the caller frees it with free()), or null when even that
// record cannot be had. The screen and the catalogue are lent, never freed.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/resultat.h"
#include "objects/ressources.h"

Resultat* jouer_niveau_1(SDL_Surface* ecran, int32_t mode, uint32_t periode, const Ressources* r);
Resultat* jouer_niveau_2(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode, const Ressources* r);
Resultat* jouer_niveau_3(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode, const Ressources* r);
Resultat* jouer_niveau_4(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode, const Ressources* r);
Resultat* jouer_niveau_5(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode, const Ressources* r);
Resultat* jouer_niveau_final(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode, const Ressources* r);
