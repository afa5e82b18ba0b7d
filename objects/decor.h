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

// The two-strip scroll every level runs over its 640 x 480 background. bande1 is the lower
// strip: its y is the scroll offset s (0 .. 478) and the whole image is drawn there.
// bande2 is a window into the image, its bottom s rows (0, 480 - s, 640, s), drawn into
// destination (0, 0, 640, s) at the top of the screen. The picture moves down and repeats
// every 480 pixels.
struct Defilement {
    Decor* bande1;
    Decor* bande2;
    Rect destination;
};

// Both strips from the arena, at offset 0.
Defilement creer_defilement(SDL_Surface* image);
// One scroll step: at offset 478 back to 0 (no move on that step), otherwise down by v
// (2 in play, 1 during the end sequence). A level may run several steps per frame.
void pas_defilement(Defilement* d, int32_t v);
// The frame's background: the image through bande2 into destination (nothing when s is 0),
// then the whole image at bande1's position.
void dessiner_defilement(const Defilement* d, SDL_Surface* image, SDL_Surface* ecran);
