// What a level's content gives the level engine: the built roster. The scenario model
// itself (enemy types, shot templates, trajectories, roster rows and series) is in
// levels/modele.h; one file per level holds its content.
#pragma once

#include <cstdint>

#include "objects/ennemi.h"
#include "objects/ressources.h"

struct Scenario;

// The enemies of a level as built, in roster order (the boss last), from the arena.
struct Roster {
    Ennemi** ennemis;
    int32_t nombre;
    int32_t capacite;   // the Niveau slots the level asks for
};

Roster construire_scenario(const Scenario& s, const Ressources* r);

// Hands the roster to the Niveau, boss first, so that the waiting list ends up in roster
// order (ajouter_ennemi puts each enemy in front).
struct Niveau;
void remettre_roster(Niveau* n, const Roster& roster);
