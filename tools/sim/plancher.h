// The floor of a level's frame (tools/sim/plancher.cpp): what every frame of play pays
// whatever happens in it, for the benchmark report to set the level's real frames beside.
#pragma once

#include <SDL.h>

#include <vector>

struct ParametresNiveau;
struct Ressources;

// Runs `trames` frames of the level of row par that only scroll its background, draw the
// ship, the frame overlay and the display (score, lives, gauge) through the Niveau with
// no enemy at all, and flip, drawing on. Returns each frame's cost in ms of real time.
std::vector<double> mesurer_plancher(const ParametresNiveau& par, const Ressources* r, SDL_Surface* ecran, int trames);
