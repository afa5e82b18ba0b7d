// A read-only window on the level being played, for the tools (the simulator's autopilot
// and its counters) and the tests: the level's row, its Niveau, its boss and the loop's own
// state (engine/etat_boucle.h). The engine publishes it from the moment a level begins
// (commencer_niveau) to the step that ends it; the game itself never reads it.
#pragma once

#include <cstdint>

#include "engine/etat_boucle.h"
#include "engine/parametres.h"
#include "objects/niveau.h"

struct ObservationNiveau {
    const ParametresNiveau* parametres;
    int32_t mode;
    const Niveau* niveau;   // null until it is built
    const Ennemi* boss;     // null until the roster is built
    const EtatBoucle* etat;
};

// The running level, or null when no level call is in progress.
const ObservationNiveau* observation_niveau();

// Used by the level loop only.
void publier_observation(const ObservationNiveau* o);
