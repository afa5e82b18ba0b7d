// The game's one random generator: a 32-bit state word, seeded 1 when the program starts and
// never reseeded, drawn only by the level scenarios as they build their rosters.
#pragma once

#include <cstdint>

uint32_t generateur();          // one draw: a value in 0 .. 2147483646
int32_t aleatoire(int32_t n);   // the next draw modulo n, for n >= 1

// For the tests and the simulator: the state word, and how many draws were made.
uint32_t etat_generateur();
void fixer_etat_generateur(uint32_t etat);
uint64_t nombre_aleatoires();
