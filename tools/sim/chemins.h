// The files named on the simulator's command line: paths made absolute before anything
// changes folder, and the files it reads (input scripts, checkpoints) read only from a
// regular file of a sane size.
#pragma once

#include <cstdint>
#include <string>

// A file larger than this is refused: the longest recorded game's script is a few hundred
// kB, its checkpoints a few MB.
constexpr uint64_t TAILLE_MAX_FICHIER_DONNE = 64ull * 1024 * 1024;

// The current folder ("" when it cannot be named).
std::string dossier_courant();
// The path from the folder depuis (the current one when empty), or the path itself when it
// is absolute or empty.
std::string chemin_absolu(const std::string& chemin, const std::string& depuis = "");
// A path given on the command line, made absolute from the caller's folder before the
// simulator enters its own. False (erreur says so in one line) when it is relative and the
// current folder cannot be named (removed while the caller was in it): kept relative, it
// would name a file of the pack's folder instead.
bool chemin_de_l_appel(const std::string& option, std::string* chemin, std::string* erreur);

// Before a run writes anything: DIR (--out) is made when missing, then must be a folder
// the run can write in; FILE (--timeline, --record, --checkpoints...) must not be a folder
// and its folder must exist and be writable. False (erreur says why, in one line) when not,
// so that a run never plays to its end only to fail at the writing.
bool preparer_dossier_sortie(const std::string& option, const std::string& dossier, std::string* erreur);
bool verifier_fichier_sortie(const std::string& option, const std::string& fichier, std::string* erreur);

// Standard output must be open (the summary goes there): a closed one would be taken by the
// first file the run opens, and the summary written into it. False when it is closed.
bool sortie_standard_ouverte();

// The whole of a file given to read. False, with erreur filled ("cannot read F: ..."), when
// the path is missing, is not a regular file (a folder, a FIFO, a device), cannot be read
// or is larger than TAILLE_MAX_FICHIER_DONNE. A FIFO or a device is never waited on.
bool lire_fichier_donne(const std::string& chemin, std::string* texte, std::string* erreur);
