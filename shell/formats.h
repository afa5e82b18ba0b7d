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
#include <vector>

enum FormatFichier { FORMAT_PNG, FORMAT_BMP, FORMAT_OGG, FORMAT_WAV };

// Null when the bytes are one whole file of the format, otherwise why not, in a few words.
const char* defaut_contenu(const uint8_t* octets, size_t taille, FormatFichier format);

// Empty when the path names a regular file (through any links), otherwise why not: what it
// is instead ("a FIFO, not a regular file", a folder, a device, a socket), or why it cannot
// be looked at (missing, a loop of links, a name too long). Opens nothing.
std::string defaut_nature(const char* chemin);

// No file of the pack comes near this; a bigger one is not read into memory at all.
constexpr uint64_t TAILLE_MAX_FICHIER = 256ull << 20;

// The bytes of a regular file, read whole into *octets (at most taille_max bytes): empty
// when they are all there, otherwise why not, as defaut_fichier says it. Never waits on a
// FIFO, even one put in the file's place while it is looked at. The asset checker and the
// simulator (its input scripts and checkpoints) read through it too.
std::string lire_fichier_entier(const char* chemin, std::vector<uint8_t>* octets,
                                uint64_t taille_max = TAILLE_MAX_FICHIER);

// The file read whole and checked: empty when it is good, otherwise why not (also when it
// is not a regular file, cannot be opened or read, or memory runs out reading it). Never
// waits on a FIFO, even one put in the file's place while it is looked at.
std::string defaut_fichier(const char* chemin, FormatFichier format);

// True for the reason a load gives when memory ran out, be it the whole-file check's or
// SDL's ("Out of memory").
bool manque_de_memoire(const std::string& raison);

// True for the reason lire_fichier_entier gives for a file over its size limit.
bool trop_grand(const std::string& raison);

// The format a catalogue path must have: by the extension, .png, .bmp, .ogg or .wav (in
// any case); false for any other name.
bool format_du_chemin(const char* chemin, FormatFichier* format);
