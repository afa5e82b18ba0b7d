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

// Loads the image (IMG_Load), slices it and makes the new font current; null when the
// record or the image cannot be had.
Police* lire_police(const char* chemin);
Police* police_depuis_surface(SDL_Surface* image);
// Frees the image and the record (null is ignored); the current font is cleared if it was p.
void detruire_police(Police* p);
void decouper_glyphes(Police* p);
Police* police_courante();
void fixer_police_courante(Police* p);

// Raw pixel access, surface already locked if SDL needs it. A column outside the surface
// prints "x too small in GetPixel!" or "x too big in GetPixel!" on standard output; any
// point outside the surface reads 0 (nothing is read) and is never written.
uint32_t GetPixel(SDL_Surface* s, int x, int y);
void PutPixel(SDL_Surface* s, int x, int y, uint32_t pixel);

// Drawing and measuring. Each exists with an explicit font and, without one, with the
// current font; with no font they draw nothing and measure 0. Characters are bytes (0 to
// 255); a code without a glyph has width 0, draws nothing and does not advance; the space
// is advanced over, never drawn. Text is drawn with its top-left corner at (x, y).
int32_t hauteur_police(const Police* p);
int32_t hauteur_police();
void fixer_hauteur_police(Police* p, int32_t hauteur);
void fixer_hauteur_police(int32_t hauteur);
int32_t largeur_caractere(const Police* p, uint8_t code);
int32_t largeur_caractere(uint8_t code);
// Returns the glyph's width, the distance to the next character.
int32_t dessiner_caractere(const Police* p, SDL_Surface* cible, int32_t x, int32_t y, uint8_t code);
int32_t dessiner_caractere(SDL_Surface* cible, int32_t x, int32_t y, uint8_t code);
// Returns the text's width.
int32_t dessiner_texte(const Police* p, SDL_Surface* cible, int32_t x, int32_t y, const char* texte);
int32_t dessiner_texte(SDL_Surface* cible, int32_t x, int32_t y, const char* texte);
int32_t largeur_texte(const Police* p, const char* texte);
int32_t largeur_texte(const char* texte);

// One line on row y: from x = 0; centred (cible width / 2 - text width / 2); right
// (x = cible width - text width - 1); justified: a text with a space that is narrower than
// the surface has the spare width shared between its spaces (the first spaces take one
// pixel more when it does not divide evenly) so that it spans the surface, otherwise it is
// drawn from x = 0.
void texte_gauche(const Police* p, SDL_Surface* cible, int32_t y, const char* texte);
void texte_gauche(SDL_Surface* cible, int32_t y, const char* texte);
void texte_centre(const Police* p, SDL_Surface* cible, int32_t y, const char* texte);
void texte_centre(SDL_Surface* cible, int32_t y, const char* texte);
void texte_droite(const Police* p, SDL_Surface* cible, int32_t y, const char* texte);
void texte_droite(SDL_Surface* cible, int32_t y, const char* texte);
void texte_justifie(const Police* p, SDL_Surface* cible, int32_t y, const char* texte);
void texte_justifie(SDL_Surface* cible, int32_t y, const char* texte);

// printf-style, with the current font, formatted into one shared 1024-character buffer
// (longer results are cut at 1023 characters).
int32_t dessiner_texte_f(SDL_Surface* cible, int32_t x, int32_t y, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void texte_gauche_f(SDL_Surface* cible, int32_t y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void texte_centre_f(SDL_Surface* cible, int32_t y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void texte_droite_f(SDL_Surface* cible, int32_t y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void texte_justifie_f(SDL_Surface* cible, int32_t y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A new surface of text width x font height in the font image's format, filled with the
// key colour, the text drawn into it and the key set; null when SDL cannot make it. The
// caller frees it.
SDL_Surface* texte_vers_surface(const Police* p, const char* texte);
SDL_Surface* texte_vers_surface(const char* texte);
// A new font with the same glyphs whose non-key pixels have red, green and blue multiplied
// by rouge / 255, vert / 255 and bleu / 255; null when it cannot be made. It does not become
// the current font; free it with detruire_police.
Police* copie_teintee(const Police* p, uint8_t rouge, uint8_t vert, uint8_t bleu);
