// Reading pictures back the way the game does, for the checker, the review sheet and the
// benchmark (tools/assets/surfaces.cpp).
#pragma once

#include <SDL.h>

#include <string>

#include "tools/assets/pack.h"

// IMG_Load, or SDL_LoadBMP_RW on a stream of the file; null with the reason filled.
SDL_Surface* charger_comme_le_jeu(const std::string& chemin, bool png, std::string* raison);
// The colours of any SDL surface.
Image lire_surface(SDL_Surface* s);
// SDL started on the dummy drivers with the game's 640 x 480 x 16 mode and its audio
// device; false with a message when it cannot be had.
bool demarrer_sdl(bool video);
void arreter_sdl();
