// EtatBoucle: the level loop's own state while a level is played, beside its Niveau: where
// the level stands, the flags of its frame loop, the pacing deadline, the respawn, the
// warning stage, the background phase and the two background strips. The engine keeps it
// in the level being played (engine/boucle.cpp); the tools read it through the level's
// observation (engine/observation.h), never writing.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "objects/decor.h"

// Where the level stands.
enum PhaseNiveau : int32_t {
    PHASE_CONSTRUCTION = 0,  // title card shown, roster and Niveau being built
    PHASE_PAUSE = 1,         // the 3-second pause
    PHASE_ARRIVEE = 2,       // the ship slides in
    PHASE_JEU = 3,           // the frame loop
    PHASE_FIN = 4,           // the end-of-level sequence
    PHASE_SORTIE = 5,        // leaving (fades, last pause, release)
};

struct EtatBoucle {
    PhaseNiveau phase;
    bool fin_boucle;
    bool echap;
    bool perdu;
    int32_t alerte;           // 0 before the warning, 1 to 3 during it, 4 in the boss phase
    uint32_t echeance;        // tick before which the next frame may not start
    bool reapparition;        // the ship is sliding back in
    uint32_t dernier_tir;     // tick of the last normal shot
    bool boss_entre;          // the escorts were cleared when the boss entered
    int32_t phase_fond;       // background phase (levels 4 and 5)
    bool temps_depasse;       // the time limit ran out
    int32_t trame_fin;        // frame of the end-of-level sequence, -1 before it
    int32_t nb_ennemis;       // enemies handed to the Niveau; the boss takes slot nb_ennemis - 1
    SDL_Surface* fond_courant;  // background image of the frame loop
    Defilement defilement;    // the two strips; bande1's y is the scroll offset
};
