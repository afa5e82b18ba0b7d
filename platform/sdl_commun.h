// What the real and the simulated platform do alike with SDL: a blit that never writes the
// caller's rectangles, and loading a sound effect from its file. Private to platform/.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// SDL opens, to read it, every joystick device that SDL_JOYSTICK_DEVICE names (a list separated
// by ':'), and opening a FIFO waits for a writer for ever: the start would hang before the
// first picture. Before SDL starts, the names that are there but no character device (a FIFO,
// a folder, a file) are taken out of the list, and said in one line; the game then plays with
// the joysticks that remain, or none. A name that is not there SDL skips by itself.
inline void ecarter_manettes_douteuses() {
    const char* liste = std::getenv("SDL_JOYSTICK_DEVICE");
    if (!liste) return;
    const std::string noms = liste;
    std::string gardees, ecartees;
    for (size_t debut = 0; debut <= noms.size();) {
        size_t fin = noms.find(':', debut);
        if (fin == std::string::npos) fin = noms.size();
        const std::string nom = noms.substr(debut, fin - debut);
        debut = fin + 1;
        if (nom.empty()) continue;
        struct stat s;
        if (stat(nom.c_str(), &s) == 0 && !S_ISCHR(s.st_mode))
            ecartees += (ecartees.empty() ? "" : "\", \"") + nom;
        else
            gardees += (gardees.empty() ? "" : ":") + nom;
    }
    if (ecartees.empty()) return;
    if (gardees.empty()) unsetenv("SDL_JOYSTICK_DEVICE");
    else setenv("SDL_JOYSTICK_DEVICE", gardees.c_str(), 1);
    std::fprintf(stderr, "Kestravel: SDL_JOYSTICK_DEVICE names no joystick device at \"%s\": set aside\n",
                 ecartees.c_str());
}
