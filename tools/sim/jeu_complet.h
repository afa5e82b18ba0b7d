// kestravel-sim --game: the whole program headless, from start-up through the intro, the
// titles, the levels and the screens, on the simulated platform.
#pragma once

int simuler_jeu(int argc, char** argv);
