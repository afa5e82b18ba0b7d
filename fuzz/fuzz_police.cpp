// Coverage-guided fuzzing of the font slicer: any image, of any size and depth, given as a
// font. The slicer and the text drawing must never read or write outside the image.
//
// Input: a mode byte, then either a picture file (PNG, BMP, ... decoded by SDL_image), or a
// raw surface: width and height bytes, a depth byte (1 to 4 bytes per pixel) and pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "objects/police.h"

static SDL_Surface* surface_brute(const uint8_t* d, size_t n) {
    if (n < 3) return nullptr;
    int w = d[0] % 64, h = d[1] % 32, octets = d[2] % 4 + 1;
    d += 3;
    n -= 3;
    static const uint32_t masques[5][3] = {
        {0, 0, 0}, {0, 0, 0}, {0xF800, 0x07E0, 0x001F}, {0xFF0000, 0xFF00, 0xFF}, {0xFF0000, 0xFF00, 0xFF}};
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, octets * 8, masques[octets][0],
                                          masques[octets][1], masques[octets][2], 0);
    if (!s) return nullptr;
    if (!s->pixels) return s;  // an empty image has no pixel rows
    for (int y = 0; y < h; ++y) {
        size_t ligne = static_cast<size_t>(w) * octets;
        size_t copie = n < ligne ? n : ligne;
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, d, copie);
        d += copie;
        n -= copie;
    }
    return s;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    if (taille < 1) return 0;
    SDL_Surface* image = nullptr;
    if (donnees[0] & 1) {
        SDL_RWops* flux = SDL_RWFromConstMem(donnees + 1, static_cast<int>(taille - 1));
        image = IMG_Load_RW(flux, 1);
    } else {
        image = surface_brute(donnees + 1, taille - 1);
    }
    if (!image) return 0;
    Police* p = police_depuis_surface(image);
    if (!p) {
        SDL_FreeSurface(image);
        return 0;
    }
    // Every glyph lies inside the image; drawing them all reads only inside it.
    for (int code = 0; code < 256; ++code) {
        const Rect& g = p->glyphes[code];
        if (g.w > 0 && (g.x + g.w > image->w || g.y + g.h > image->h + 1)) __builtin_trap();
    }
    SDL_Surface* cible = SDL_CreateRGBSurface(SDL_SWSURFACE, 128, 64, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (cible) {
        dessiner_texte(p, cible, 0, 0, "!\"#0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ abc");
        SDL_FreeSurface(cible);
    }
    SDL_Surface* texte = texte_vers_surface(p, "KESTRAVEL 9999");
    if (texte) SDL_FreeSurface(texte);
    detruire_police(p);
    return 0;
}
