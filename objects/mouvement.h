// Mouvement: one step of an enemy's pattern. It moves the body by dx, dy each frame for
// duree frames and, on its first frame, fires its shots and plays its sound. A step is
// never changed once built.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>

#include "objects/tir.h"

constexpr int32_t TIRS_PAR_MOUVEMENT = 10;

struct Mouvement {
    int32_t dx;
    int32_t dy;
    int32_t duree;                    // frames
    Tir* tirs[TIRS_PAR_MOUVEMENT];    // fired in order; the first null ends the list
    Mix_Chunk* son;                   // played on channel 3 when the step fires
};

Mouvement* creer_mouvement(int32_t dx, int32_t dy, int32_t duree);
// modeles: template pointers ended by a null entry; each is copied into the step.
Mouvement* creer_mouvement_tirs(int32_t dx, int32_t dy, int32_t duree, Tir* const* modeles);
Mouvement* creer_mouvement_son(int32_t dx, int32_t dy, int32_t duree, Tir* const* modeles,
                               Mix_Chunk* son);
void ajouter_tir_mouvement(Mouvement* m, const Tir* modele);
void fixer_son_mouvement(Mouvement* m, Mix_Chunk* son);
