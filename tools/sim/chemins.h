// The files named on the simulator's command line: paths made absolute before anything
// changes folder, and the files it reads (input scripts, checkpoints) read only from a
// regular file of a sane size.
#pragma once

#include <cstdint>
#include <string>

// A file larger than this is refused: the longest recorded game's script is a few hundred
// kB, its checkpoints a few MB.
constexpr uint64_t TAILLE_MAX_ENTREE = 64ull * 1024 * 1024;

// The current folder ("" when it cannot be named).
std::string dossier_courant();
// The path from the folder depuis (the current one when empty), or the path itself when it
// is absolute or empty.
std::string chemin_absolu(const std::string& chemin, const std::string& depuis = "");

// The whole of a file given to read. False, with erreur filled ("cannot read F: ..."), when
// the path is missing, is not a regular file (a folder, a FIFO, a device), cannot be read
// or is larger than TAILLE_MAX_ENTREE. A FIFO or a device is never waited on.
bool lire_fichier_entree(const std::string& chemin, std::string* texte, std::string* erreur);
