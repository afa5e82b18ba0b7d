// A window on the game sequence for the headless simulator and the tests: the sequence
// tells a watcher which screen or level it enters and what each level returned, and a
// watcher may ask it to shut down at the next title. The game never reads anything back
// except that one request, so with nobody watching it plays exactly the same.
#pragma once

#include <cstdint>
#include <functional>

enum EtapeJeu {
    ETAPE_INTRO,
    ETAPE_TITRE,
    ETAPE_NIVEAU,           // a level is entered
    ETAPE_RESULTAT_NIVEAU,  // that level returned
    ETAPE_CONTINUE,
    ETAPE_GAME_OVER,
    ETAPE_INTERLUDE,
    ETAPE_FIN,
};

struct ObservationJeu {
    EtapeJeu etape;
    int32_t niveau = 0;           // levels: 1 to 5, 6 for the final level
    int32_t mode = 0;             // levels: the mode it is played in
    int32_t score = 0;            // level entered: carried in; returned: the record's; ending: shown
    int32_t statut = 0;           // level returned: the record's statut
    bool sans_resultat = false;   // level returned: no record at all
};

// Called on entry to every screen and level and when a level returns; empty: nobody watches.
extern std::function<void(const ObservationJeu&)> observateur_jeu;

// Raised by a watcher: at the next title the sequence shuts down as if the player quit
// there. Lowered again when the program starts.
extern bool arret_au_titre_demande;
