// Placeholder for the whole-game simulation until it is written: says so and fails, so
// nothing mistakes it for a played game.
#include "tools/sim/jeu_complet.h"

#include <cstdio>

int simuler_jeu(int, char**) {
    std::printf("whole game not available yet\n");
    return 2;
}
