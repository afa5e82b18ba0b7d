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

// The sequence plays the levels of the list (engine/parametres.h) in order, each through its
// row's entry. The tests and the benchmarks put a scripted stand-in here to drive the
// sequence through chosen results: when set, it is called instead, with the level's row and
// the screen, mode, score, period and catalogue the entry would have had (so a stand-in may
// play another level instead). Null (the default) plays the levels.
using NiveauRemplacant = Resultat* (*)(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode,
                                       int32_t score, uint32_t periode, const Ressources* r);
extern NiveauRemplacant niveau_remplacant;
// The level of the list a game chosen on the title starts at: 1, unless a tool plays one
// level of the list from the title in the sequence's own frame loop (the real game's
// benchmark). A number that is no level of the list starts at 1.
extern int32_t niveau_de_depart;
