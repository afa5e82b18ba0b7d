// Screenshots: the screen as it is at a flip, written as a PNG file (through cairo, since
// SDL 1.2 writes only BMP). The same pixels always give the same bytes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <set>
#include <string>

// False when the file cannot be written.
bool ecrire_png(SDL_Surface* ecran, const std::string& chemin);

// After a run: each frame asked for and never shown (past the run's end, fin) is named on
// standard error. True when there was one.
bool captures_manquees(const std::set<uint64_t>& demandees, const std::set<uint64_t>& vues, uint64_t fin);
