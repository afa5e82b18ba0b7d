// The game's test seam: every hook by which the tests and the tools watch the game sequence
// or put a part of it in another's place, in one record. With the record as it starts (all
// empty, level 1) the game plays exactly as it does for a player; it reads the record and
// never writes to it. Set it before lancer_jeu and put it back afterwards.
//
// Who uses it: the sequence's tests (tests/shell/test_sequence.cpp, test_entrees_hasard.cpp,
// tests/platform/test_trames.cpp, tests/engine/test_pannes.cpp), the headless simulator's
// whole game (tools/sim/jeu_complet.cpp) and the benchmarks of the real game
// (bench/bench_ecrans.cpp, bench/bench_reel.cpp).
//
// The other test controls stay with what they control: a row of the list of levels with a
// roster of its own (ParametresNiveau::construire, engine/parametres.h: set on a copy of the
// row, so it never reaches another level); the level being played, read-only
// (observation_niveau, engine/observation.h); a failure planted in the level arena
// (arene_echouer_a, objects/arene.h); the simulated platform's clock, input, sound log and
// frames (platform/simulation.h); the desktop's flip watched (reel_guetter_flip,
// platform/reelle.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "engine/parametres.h"
#include "engine/resultat.h"
#include "objects/ressources.h"
#include "shell/observation.h"

// A stand-in for a level: called with the level's row and the screen, mode, score, period
// and catalogue its entry would have had, it gives the level's record at once (or null: no
// record), in one step that ends no frame.
using NiveauRemplacant = Resultat* (*)(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode,
                                       int32_t score, uint32_t periode, const Ressources* r);

struct Couture {
    // Put in another's place.
    //   niveau_remplacant: when set, every level the sequence enters is this stand-in instead
    //     (scripted results that drive the sequence through its branches in a few frames);
    //     null plays the levels.
    //   numero_de_depart: the level of the list a game chosen on the title starts at (1;
    //     a tool plays one level from the title in the sequence's own frame loop). A number
    //     that is no level of the list starts at 1.
    NiveauRemplacant niveau_remplacant = nullptr;
    int32_t numero_de_depart = 1;

    // Watched: called on entry to every screen and level and when a level returns (the
    // ObservationJeu says which); empty: nobody watches.
    std::function<void(const ObservationJeu&)> observateur_jeu;

    // Asked: raised (by a watcher, usually), the sequence shuts down at the next title as if
    // the player quit there. The one thing the game reads that a watcher writes; lowered
    // again when the program starts.
    bool arret_au_titre_demande = false;
};

// The program's one seam (shell/jeu.cpp).
extern Couture couture;
