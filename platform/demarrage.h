// What the desktop and the simulator do alike to start and end: the checks and messages
// around the video mode, the mixer with its silent fallback, SDL's start and its close. The
// video mode itself is each platform's own call. Private to platform/.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/plateforme.h"

// SDL falls back on a video driver that shows nothing when there is no display; the game
// would then run unseen for ever. Such a driver is taken only when asked for by name (as the
// tests ask for "dummy").
inline bool ecran_invisible_non_demande(std::string* nom_pilote) {
    char nom[32] = "";
    if (!SDL_VideoDriverName(nom, sizeof nom)) return false;
    if (strcasecmp(nom, "dummy") != 0 && strcasecmp(nom, "offscreen") != 0) return false;
    *nom_pilote = nom;
    const char* demande = std::getenv("SDL_VIDEODRIVER");
    std::stringstream liste(demande ? demande : "");
    for (std::string pilote; std::getline(liste, pilote, ',');)
        if (strcasecmp(pilote.c_str(), nom) == 0) return false;
    return true;
}

// The screen the video mode gave, once it is known to be one a player sees; its window takes
// the title. Null (said, SDL closed) otherwise.
inline SDL_Surface* ecran_montrable(SDL_Surface* ecran, const char* titre) {
    if (!ecran) {
        // Without the screen there is no game to show: say why instead of going on blind.
        std::fprintf(stderr, "Kestravel: cannot set the %dx%d video mode: %s\n", LARGEUR_ECRAN, HAUTEUR_ECRAN,
                     SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    if (std::string pilote; ecran_invisible_non_demande(&pilote)) {
        std::fprintf(stderr, "Kestravel: no display to show the game on (SDL's \"%s\" video driver shows nothing)\n",
                     pilote.c_str());
        SDL_Quit();
        return nullptr;
    }
    SDL_WM_SetCaption(titre, titre);
    return ecran;
}

// Without a sound card the game plays all the same, silently: once the warning is said, the
// mixer is opened on SDL's silent driver, so that the catalogue's sounds load.
inline void ouvrir_son_ou_silence() {
    pf_preparer_son();   // the warning below is the only word on a missing sound card
    if (Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048) == 0) return;
    std::printf("Warning: Couldn't set 44100 Hz 16-bit audio\n Reason: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048);  // if even this fails, the catalogue says what
}

inline bool demarrer_sdl() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        std::printf("Unable to init SDL: %s\n", SDL_GetError());
        // The mixer may be playing already: left open, its thread would call into the
        // unloaded mixer while the program exits, and crash it.
        Mix_CloseAudio();
        SDL_Quit();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // a full-screen game shows no mouse pointer
    static bool gardien_pose = false;  // one exit handler per process, however often we start
    if (!gardien_pose) {
        std::atexit(SDL_Quit);
        gardien_pose = true;
    }
    return true;
}

inline void fermer_sdl() {
    Mix_CloseAudio();
    SDL_Quit();
}
