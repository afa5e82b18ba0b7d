// Whole-file checks of the four formats the game reads (PNG, BMP, Ogg Vorbis, WAV), made
// before a file is handed to its loader. The loaders are lenient where the game must not be:
// IMG_Load takes a BMP where a PNG should be, the mixer takes an Ogg for a WAV and a WAV for
// an Ogg, plays a truncated sound, and libpng loads a picture cut just before its end (and
// prints its own complaints). These checks read the file's own structure, not its pixels or
// samples: decoding stays the loaders' business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum FormatFichier { FORMAT_PNG, FORMAT_BMP, FORMAT_OGG, FORMAT_WAV };

// Null when the bytes are one whole file of the format, otherwise why not, in a few words.
const char* defaut_contenu(const uint8_t* octets, size_t taille, FormatFichier format);

// The file read whole and checked: empty when it is good, otherwise why not (also when it
// cannot be opened or read).
std::string defaut_fichier(const char* chemin, FormatFichier format);

// The format a catalogue path must have: by the extension, .png, .bmp, .ogg or .wav (in
// any case); false for any other name.
bool format_du_chemin(const char* chemin, FormatFichier* format);
