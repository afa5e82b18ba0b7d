// What the real and the simulated platform do alike with SDL: a blit that never writes the
// caller's rectangles, and loading a sound effect from its file. Private to platform/.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// SDL_BlitSurface clips the rectangles it is given in place; the game's rectangles are
// positions and hit boxes, so the blit works on copies.
inline void blit_sur_copies(SDL_Surface* source, const SDL_Rect* zone, SDL_Surface* cible, int x, int y) {
    SDL_Rect z;
    SDL_Rect* pz = nullptr;
    if (zone) {
        z = *zone;
        pz = &z;
    }
    SDL_Rect d{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(source, pz, cible, &d);
}

// Mix_LoadWAV_RW on a stream of the file, closed by the load; null when either fails.
inline Mix_Chunk* charger_son_fichier(const char* chemin) {
    SDL_RWops* flux = SDL_RWFromFile(chemin, "rb");
    return flux ? Mix_LoadWAV_RW(flux, 1) : nullptr;
}
