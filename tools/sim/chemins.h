// The files named on the simulator's command line: paths made absolute before anything
// changes folder, and the input script read only from a regular file of a sane size.
#pragma once

#include <cstdint>
#include <string>

// A script larger than this is refused: the longest recorded game is a few hundred kB.
constexpr uint64_t TAILLE_MAX_SCRIPT = 64ull * 1024 * 1024;

// The path from the current folder, or the path itself when it is absolute or empty.
std::string chemin_absolu(const std::string& chemin);

// The whole of an input script. False, with erreur filled ("cannot read F: ..."), when the
// path is missing, is not a regular file (a folder, a FIFO, a device), cannot be read or
// is larger than TAILLE_MAX_SCRIPT. A FIFO or a device is never waited on.
bool lire_fichier_script(const std::string& chemin, std::string* texte, std::string* erreur);
