// What the game sequence tells its watcher (the seam's observateur_jeu, shell/couture.h):
// which screen or level it enters and what each level returned.
#pragma once

#include <cstdint>

enum StadeJeu {
    STADE_INTRO,
    STADE_TITRE,
    STADE_NIVEAU,           // a level is entered
    STADE_RESULTAT_NIVEAU,  // that level returned
    STADE_CONTINUE,
    STADE_GAME_OVER,
    STADE_INTERLUDE,
    STADE_FIN,
};

struct ObservationJeu {
    StadeJeu stade;
    int32_t numero = 0;           // levels: 1 to 5, 6 for the final level
    int32_t mode = 0;             // levels: the mode it is played in
    int32_t score = 0;            // level entered: carried in; returned: the record's; ending: shown
    int32_t statut = 0;           // level returned: the record's statut
    bool sans_resultat = false;   // level returned: no record at all
};
