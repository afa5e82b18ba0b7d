// A stand-in catalogue for tests that build level content without a video mode: every image
// slot holds its own 1 x 1 surface and every sound slot its own empty chunk, so a test can
// tell which slot a field points to. Musics stay null. Without sounds (avec_sons false) the
// sound slots are null, so patterns can be played without reaching the mixer.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

#include "objects/ressources.h"

class FauxCatalogue {
public:
    explicit FauxCatalogue(bool avec_sons = true) : r_{} {
        for (SDL_Surface*& s : r_.images) s = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0, 0, 0, 0);
        if (avec_sons)
            for (size_t i = 0; i < chunks_.size(); ++i) r_.sons[i] = &chunks_[i];
    }
    ~FauxCatalogue() {
        for (SDL_Surface* s : r_.images) SDL_FreeSurface(s);
    }
    FauxCatalogue(const FauxCatalogue&) = delete;
    FauxCatalogue& operator=(const FauxCatalogue&) = delete;

    const Ressources* operator->() const { return &r_; }
    const Ressources* get() const { return &r_; }

private:
    Ressources r_;
    std::array<Mix_Chunk, NB_SLOTS - PREMIER_SLOT_SON> chunks_{};
};
