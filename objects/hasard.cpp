// The game's random generator: one linear congruential state word, seeded 1 at start-up and
// never reseeded, so every run draws the same rosters. Who draws it is the scenarios' affair.
#include "objects/hasard.h"

namespace {
uint32_t etat = 1;
uint64_t aleatoires = 0;
}  // namespace

uint32_t generateur() {
    etat = etat * 1103515245u + 12345u;  // unsigned: wraps modulo 2^32
    ++aleatoires;
    return etat % 0x7fffffffu;
}

int32_t aleatoire(int32_t n) {
    // A draw is below 2^31, so it fits a signed word and the remainder stays signed.
    return static_cast<int32_t>(generateur()) % n;
}

uint32_t etat_generateur() { return etat; }
void fixer_etat_generateur(uint32_t e) { etat = e; }
uint64_t nombre_aleatoires() { return aleatoires; }
