// Reading pictures back the way the game's loaders do, and starting SDL headless for the
// checker, the review sheet and the benchmark.
#include "tools/assets/surfaces.h"

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

SDL_Surface* charger_comme_le_jeu(const std::string& chemin, bool png, std::string* raison) {
    SDL_Surface* s = nullptr;
    if (png) {
        s = IMG_Load(chemin.c_str());
        if (!s) *raison = std::string("IMG_Load cannot read it: ") + IMG_GetError();
    } else {
        SDL_RWops* flux = SDL_RWFromFile(chemin.c_str(), "rb");
        s = flux ? SDL_LoadBMP_RW(flux, 1) : nullptr;
        if (!s) *raison = std::string("SDL_LoadBMP_RW cannot read it: ") + SDL_GetError();
    }
    return s;
}

Image lire_surface(SDL_Surface* s) {
    Image im(s->w, s->h);
    SDL_LockSurface(s);
    int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        const auto* ligne = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = ligne + x * bpp;
            uint32_t v = 0;
            switch (bpp) {
                case 1: v = *p; break;
                case 2: v = uint32_t(p[0] | p[1] << 8); break;
                case 3:
                    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
                        v = uint32_t(p[0] | p[1] << 8 | p[2] << 16);
                    else
                        v = uint32_t(p[2] | p[1] << 8 | p[0] << 16);
                    break;
                default: v = uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24); break;
            }
            Uint8 r, g, b;
            SDL_GetRGB(v, s->format, &r, &g, &b);
            im.at(x, y) = valeur({r, g, b});
        }
    }
    SDL_UnlockSurface(s);
    return im;
}

bool demarrer_sdl(bool video) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO | (video ? SDL_INIT_VIDEO : 0)) != 0) {
        std::fprintf(stderr, "kestravel-assets: cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    if (video && !SDL_SetVideoMode(640, 480, 16, SDL_SWSURFACE)) {
        std::fprintf(stderr, "kestravel-assets: cannot set the 640 x 480 x 16 mode: %s\n", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048) != 0) {
        std::fprintf(stderr, "kestravel-assets: cannot open the audio device: %s\n", Mix_GetError());
        return false;
    }
    return true;
}

void arreter_sdl() {
    Mix_CloseAudio();
    SDL_Quit();
}
