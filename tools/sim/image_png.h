// Screenshots: the screen as it is at a flip, written as a PNG file (through cairo, since
// SDL 1.2 writes only BMP). The same pixels always give the same bytes.
#pragma once

#include <SDL.h>

#include <string>

// False when the file cannot be written.
bool ecrire_png(SDL_Surface* ecran, const std::string& chemin);
