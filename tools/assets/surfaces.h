// Reading the files of a pack folder, and pictures back the way the game does, for the
// checker, the review sheet and the benchmark (tools/assets/surfaces.cpp). Every file of a
// pack folder is read through lire_fichier_pack: nothing else opens one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/pack.h"

// A path as a message shows it: whole, or its two ends around "..." when it is too long to
// read on a line (the length is given).
std::string chemin_affiche(const std::string& chemin);
// Empty when chemin is a folder that can be read; otherwise what stands there instead, in a
// few words: "missing", "a regular file, not a folder", "a symbolic link loop", ...
std::string defaut_dossier(const std::string& chemin);
// The whole file, if it is a regular file of at most 256 MB (the most the game reads): false
// with what it is instead ("missing", "a FIFO, not a regular file", "a folder, not a regular
// file", "a character device, not a regular file", "cannot be read: ..."). Anything but a
// regular file is refused before it is opened (a FIFO would wait for a writer for ever, a
// device never end); the bytes are read by the game's own reader (shell/formats.h), which
// checks again once the file is open, in case it was swapped meanwhile.
bool lire_fichier_pack(const std::string& chemin, std::vector<uint8_t>* octets, std::string* raison);

// The picture in the bytes, decoded as the game's loader decodes its file (IMG_Load, which
// goes by the name's extension, or SDL_LoadBMP_RW); null with the reason filled.
SDL_Surface* decoder_comme_le_jeu(const std::vector<uint8_t>& octets, const std::string& chemin, bool png,
                                  std::string* raison);
// Both steps: the file read, then decoded.
SDL_Surface* charger_comme_le_jeu(const std::string& chemin, bool png, std::string* raison);
// The colours of any SDL surface.
Image lire_surface(SDL_Surface* s);
// SDL started on the dummy drivers with the game's 640 x 480 x 16 mode and its audio
// device; false with a message when it cannot be had.
bool demarrer_sdl(bool video);
void arreter_sdl();
