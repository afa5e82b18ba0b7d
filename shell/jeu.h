// The program's whole life: start-up, the intro, the game sequence (title, six levels,
// continue question, interludes, ending) and shutdown. Returns the exit status.
#pragma once

// chemin_programme: the program's own path (argv[0]); its directory becomes the current one,
// so the asset folders beside the program are found wherever it is started from.
int lancer_jeu(const char* chemin_programme);
