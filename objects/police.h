// Police: a bitmap font, one image holding every glyph side by side with the glyph
// boundaries marked in its top pixel row. Every level's Niveau loads one through the arena.
#pragma once

#include <cstdint>

#include "objects/rect.h"

struct Police {
    int32_t hauteur;
    SDL_Surface* image;
    Rect glyphes[256];   // source rectangle of each character code; all zero without a glyph
};

Police* lire_police(const char* chemin);
Police* police_depuis_surface(SDL_Surface* image);
void detruire_police(Police* p);
void decouper_glyphes(Police* p);
Police* police_courante();
void fixer_police_courante(Police* p);

uint32_t GetPixel(SDL_Surface* s, int x, int y);
void PutPixel(SDL_Surface* s, int x, int y, uint32_t pixel);
