// The program's whole life: start-up, the intro, the game sequence (title, six levels,
// continue question, interludes, ending) and shutdown. Returns the exit status.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/parametres.h"
#include "engine/resultat.h"
#include "objects/ressources.h"

// chemin_programme: the program's own path (argv[0]); its directory becomes the current one,
// so the asset folders beside the program are found wherever it is started from. The path
// the system gives for the running program is preferred; argv[0] is the fallback.
int lancer_jeu(const char* chemin_programme);

// The directory part of a program path: "" when it has none (found through PATH).
std::string dossier_de(const std::string& chemin);

// The tests and the tools watch the sequence and put parts of it in another's place through
// the seam (shell/couture.h).
