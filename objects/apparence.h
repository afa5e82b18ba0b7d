// Apparence: what a body shows in the current frame: a picture, or a part of one, at a place.
// The frame's rules choose it (the animation's frame, the flash, the explosion's frame) when
// they advance the body; the frame's drawing shows it as it stands, after every rule of the
// frame has run.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "objects/rect.h"
#include "platform/plateforme.h"

struct Apparence {
    SDL_Surface* image;   // null: nothing shows
    Rect zone;            // the part of image shown, when partielle
    bool partielle;
    int32_t x, y;         // the top-left corner on screen
};

inline Apparence apparence_entiere(SDL_Surface* image, int32_t x, int32_t y) {
    return Apparence{image, Rect{}, false, x, y};
}
inline Apparence apparence_partielle(SDL_Surface* image, Rect zone, int32_t x, int32_t y) {
    return Apparence{image, zone, true, x, y};
}
inline void dessiner_apparence(const Apparence& a, SDL_Surface* ecran) {
    if (a.image) pf_blit(a.image, a.partielle ? &a.zone : nullptr, ecran, a.x, a.y);
}
