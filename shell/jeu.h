// The program's whole life: start-up, the intro, the game sequence (title, six levels,
// continue question, interludes, ending) and shutdown. Returns the exit status.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/resultat.h"
#include "objects/ressources.h"

// chemin_programme: the program's own path (argv[0]); its directory becomes the current one,
// so the asset folders beside the program are found wherever it is started from. The path
// the system gives for the running program is preferred; argv[0] is the fallback.
int lancer_jeu(const char* chemin_programme);

// The directory part of a program path: "" when it has none (found through PATH).
std::string dossier_de(const std::string& chemin);

// The six levels the sequence plays, in order. They default to the real levels; the tests
// put scripted stand-ins here to drive the sequence through chosen results.
using EntreeNiveau1 = Resultat* (*)(SDL_Surface* ecran, int32_t mode, uint32_t periode, const Ressources* r);
using EntreeNiveau = Resultat* (*)(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode,
                                   const Ressources* r);
struct EntreesNiveaux {
    EntreeNiveau1 niveau_1;
    EntreeNiveau niveau_2, niveau_3, niveau_4, niveau_5, niveau_final;
};
extern EntreesNiveaux entrees_niveaux;
extern const EntreesNiveaux ENTREES_NIVEAUX_REELLES;
