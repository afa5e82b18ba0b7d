// The frames of one whole game, as the simulator counts them and as the desktop's frame loop
// counts them: the game is played in the simulator (start-up, intro, title, a level, the
// continue question, the game-over picture; or every level, interlude and the ending), the
// steps it took are written down, and the desktop's own loop (platform/reelle.cpp, in the
// program kestravel-trames-bureau) is given the same steps: it must end the same frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/plateforme.h"
#include "platform/simulation.h"
#include "shell/couture.h"
#include "shell/jeu.h"
#include "tests/commun/outils_test.h"
#include "tools/sim/pilote_ecrans.h"

namespace {

// Plays the game with this pilot, writing each step down; the frames it took. Far past the
// game's end, ESCAPE and window closes end whatever still runs: a wrong cut fails, not hangs.
uint64_t jouer_en_notant(const std::string& fichier, const std::function<void(uint64_t)>& pilote) {
    sim_fixer_pilote([&](uint64_t trame) {
        pilote(trame);
        if (trame > 100000) {
            sim_pousser_touche(SDLK_ESCAPE);
            sim_pousser_quitter();
        }
    });
    std::ofstream notes(fichier);
    sim_fixer_suivi_pas([&](const Pas& p) { notes << int(p.fin) << '\n'; });
    EXPECT_EQ(lancer_jeu(KESTRAVEL_BUILD "/kestravel-tests"), 0);
    sim_fixer_suivi_pas({});
    sim_fixer_pilote({});
    return sim_trame();
}

// The frames the desktop's loop ends over the steps written down.
uint64_t trames_du_bureau(const std::string& fichier) {
    const outils_test::Sortie s = outils_test::executer(KESTRAVEL_BUILD "/kestravel-trames-bureau '" + fichier + "'");
    unsigned long long n = 0;
    EXPECT_EQ(std::sscanf(s.texte.c_str(), "%llu", &n), 1) << s.texte;
    EXPECT_EQ(s.statut, 0);
    return n;
}

class Trames : public ::testing::Test {
protected:
    outils_test::DossierTemporaire dossier{"trames"};
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        sim_reinitialiser();
        sim_dessin(false);
    }
    void TearDown() override {
        couture.observateur_jeu = nullptr;
        couture.niveau_remplacant = nullptr;
        sim_reinitialiser();
    }
};

// The recorded replay's own script: level 1 flown by nobody and lost, the continue refused,
// the game-over picture left with RETURN; 3200 frames, as its summary says.
TEST_F(Trames, TheDesktopLoopEndsTheSimulatorsFramesOfAGameLostToTheGameOver) {
    std::ifstream f(KESTRAVEL_SOURCE "/tests/replays/jeu_continue_refuse.input");
    std::stringstream script;
    script << f.rdbuf();
    std::string erreur;
    std::function<void(uint64_t)> pilote;
    ASSERT_TRUE(sim_compiler_script(script.str(), &pilote, &erreur)) << erreur;
    const uint64_t simulees = jouer_en_notant(dossier / "pas", pilote);
    EXPECT_EQ(simulees, 3200u);
    EXPECT_EQ(trames_du_bureau(dossier / "pas"), simulees);
}

Resultat* gagner(const ParametresNiveau&, SDL_Surface*, int32_t, int32_t score, uint32_t, const Ressources*) {
    auto* r = static_cast<Resultat*>(std::malloc(sizeof(Resultat)));
    *r = {RESULTAT_GAGNE, score + 100};
    return r;
}

// Every level cleared at once: the five interludes and the ending's three pictures.
TEST_F(Trames, TheDesktopLoopEndsTheSimulatorsFramesOfAGameToTheEnding) {
    couture.niveau_remplacant = gagner;
    ReponsesEcrans reponses;
    reponses.titres = {MODE_NORMAL, 0};
    PiloteEcrans pilote(reponses);
    couture.observateur_jeu = [&](const ObservationJeu& o) { pilote.observer(o); };
    const uint64_t simulees = jouer_en_notant(dossier / "pas", [&](uint64_t trame) { pilote.piloter(trame); });
    EXPECT_GT(simulees, 5u * 50u);
    EXPECT_EQ(trames_du_bureau(dossier / "pas"), simulees);
}

}  // namespace
