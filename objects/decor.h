// Decor: a background strip, a rectangle and the image it belongs to. Two strips over the
// same 640 x 480 image scroll a level's background without end.
#pragma once

#include <cstdint>

#include "objects/rect.h"

struct Decor {
    Rect position;
    SDL_Surface* image;   // belongs to the catalogue
};

Decor* creer_decor(Rect position, SDL_Surface* image);
void deplacer_decor(Decor* d, int32_t dx, int32_t dy);
void placer_decor(Decor* d, Rect position);
