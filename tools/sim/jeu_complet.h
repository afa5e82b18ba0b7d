// The whole-game simulation (kestravel-sim --game ...): the game sequence from the title
// to the ending on the simulated platform.
#pragma once

// Called by the simulator's main when --game is among the arguments; returns the exit status.
int simuler_jeu(int argc, char** argv);
