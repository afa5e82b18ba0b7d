// The simulator's hand on the front-end screens: it presses what a player would press on
// each screen, at passes the screen accepts, and leaves levels to another pilot. It learns
// which screen is running from the sequence's watcher (the seam, shell/couture.h).
// Header-only so that the tests drive whole sequences the same way the simulator does.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/resultat.h"
#include "platform/simulation.h"
#include "shell/observation.h"

struct ReponsesEcrans {
    // What to pick on each title in turn: MODE_NORMAL, MODE_CHEAT or 0 (quit); once the list
    // is used up, mode_par_defaut.
    std::deque<int32_t> titres;
    int32_t mode_par_defaut = MODE_NORMAL;
    // Answers to each continue question in turn: 1 continue, -1 refuse, 0 leave with
    // ESCAPE; once used up, continue.
    std::deque<int32_t> continues;
};

class PiloteEcrans {
public:
    // A press every this many frames lands on a pass that takes RETURN on every screen: the
    // intro and ending pictures ignore it for 11 passes, the title for 2.
    static constexpr uint64_t RYTHME = 14;

    explicit PiloteEcrans(ReponsesEcrans reponses = {}) : reponses_(std::move(reponses)) {}

    // To be called from the sequence's watcher.
    void observer(const ObservationJeu& o) {
        if (o.stade == STADE_RESULTAT_NIVEAU) return;
        stade_ = o.stade;
        debut_ = sim_trame();
        if (o.stade == STADE_TITRE) choix_ = prendre(reponses_.titres, reponses_.mode_par_defaut);
        if (o.stade == STADE_CONTINUE) choix_ = prendre(reponses_.continues, 1);
    }

    // True while a level runs: the level's own pilot has the controls then.
    bool en_niveau() const { return stade_ == STADE_NIVEAU; }
    StadeJeu stade() const { return stade_; }

    // To be called from the platform's pilot at the start of every frame.
    void piloter(uint64_t trame) {
        // Frame debut_+k carries the keys that pass k-1 of the screen reads.
        uint64_t k = trame - debut_;
        switch (stade_) {
        case STADE_INTRO:
        case STADE_FIN:
        case STADE_GAME_OVER:
            if (k > 0 && k % RYTHME == 0) sim_pousser_touche(SDLK_RETURN);
            break;
        case STADE_TITRE:
            if (choix_ == 0) {
                if (k == RYTHME) sim_pousser_touche(SDLK_ESCAPE);
            } else if (choix_ == MODE_CHEAT && k >= 1 && k <= 5) {
                sim_pousser_touche(SDLK_TAB);
            } else if (k == RYTHME) {
                sim_pousser_touche(SDLK_RETURN);
            }
            break;
        case STADE_CONTINUE:
            if (choix_ == -1 && k == RYTHME / 2) sim_pousser_touche(SDLK_RIGHT);
            if (k == RYTHME) sim_pousser_touche(choix_ == 0 ? SDLK_ESCAPE : SDLK_RETURN);
            break;
        default:  // levels fly themselves; the interlude reads nothing and keeps what comes
            break;
        }
    }

private:
    static int32_t prendre(std::deque<int32_t>& file, int32_t sinon) {
        if (file.empty()) return sinon;
        int32_t v = file.front();
        file.pop_front();
        return v;
    }

    ReponsesEcrans reponses_;
    StadeJeu stade_ = STADE_INTRO;
    uint64_t debut_ = 0;
    int32_t choix_ = 0;
};
