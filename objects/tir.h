// Tir: one shot in flight, and also the template that firing copies. Its position is in
// absolute screen coordinates; the firing ship plays no part in where it starts.
#pragma once

#include <cstdint>

#include "objects/rect.h"

// Shot types; the colours match a Vaisseau's couleur.
enum TypeTir : int32_t { TIR_ROUGE = 0, TIR_BLEU = 1, TIR_LOURD = 2, TIR_PERCANT = 3 };

struct Tir {
    Rect position;         // where it is drawn; w and h give its collision half-extents
    SDL_Surface* image1;   // frame shown once in a while
    SDL_Surface* image2;   // frame shown most of the time
    int32_t compteur;      // animation counter
    int32_t seuil1;
    int32_t seuil2;
    int32_t type;          // TypeTir
    int32_t dx;            // pixels per frame
    int32_t dy;
    SDL_Surface* image_montree;  // the frame the animation shows this frame (null before it ran)
};

Tir* creer_tir(Rect position, SDL_Surface* image, int32_t type, int32_t dx, int32_t dy);
Tir* creer_tir_anime(Rect position, SDL_Surface* image1, SDL_Surface* image2, int32_t type,
                     int32_t dx, int32_t dy);
