// Ctrl+C and SIGTERM for the simulator: from ecouter_signaux on (called before SDL starts,
// which would otherwise turn them into a window close that a level ignores), such a signal
// is noted instead of killing at once; the pilot passes it to the game at the start of the
// next frame (sim_demander_arret), the game leaves by its quitting path, and
// finir_si_signal ends the simulator by that same signal, so that the shell sees 130 or
// 143. A signal ignored when the simulator started stays ignored; a second one of the same
// kind kills at once.
#pragma once

void ecouter_signaux();
// The signal received, 0 until one came.
int signal_recu();
// At the start of a frame: a signal received becomes the game's end asked for.
void transmettre_signal();
// Ends the process by the signal received (what was written is flushed first); returns
// when none came.
void finir_si_signal();
