// Random players: streams of key presses, window closes, joystick buttons from any device,
// held keys, held buttons and impossible hat positions, thrown at the whole program (intro,
// titles, the real levels, continue questions, interludes, endings) in virtual time. So
// that the later levels and screens get their share, half the players pick the hidden mode
// on the title and, in stretches of each level, let the simulator's autopilot fly under
// their own random presses. Every
// run must end by itself or, once its frame budget is spent, within a bound after the
// sequence is asked to stop: no crash, no failed assertion, no hang, and every level leaves
// its arena empty.
//
// The suite runs a short spread of seeds. The long run sets the total with the environment:
//   KESTRAVEL_HASARD_TRAMES=3000000 kestravel-tests --gtest_filter='EntreesHasard.*'
// (KESTRAVEL_HASARD_BUDGET sets each run's budget, 60000 frames by default.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>

#include "objects/arene.h"
#include "platform/simulation.h"
#include "shell/couture.h"
#include "shell/jeu.h"
#include "tools/sim/pilote_auto.h"

namespace {

// Thrown from the pilot when a run goes past its bound: the test fails instead of hanging.
struct Bloque {};

// After the budget, the stop request and ESCAPE with a window close on every frame end any
// screen or level; the longest way out (a level's 600-frame end sequence, the interlude,
// the ending's pictures) is far shorter than this.
constexpr uint64_t MARGE_ARRET = 20000;

uint64_t lire_env(const char* nom, uint64_t defaut) {
    const char* v = std::getenv(nom);
    if (!v || !*v) return defaut;
    return std::strtoull(v, nullptr, 10);
}

// One random player. Most frames do nothing new; presses favour the keys the game reads,
// with any other key code now and then; ESCAPE and the window close are rare, so that runs
// go deep into the game before someone quits.
class JoueurHasard {
public:
    explicit JoueurHasard(uint32_t graine) : g_(graine), aide_(graine % 2 == 1) {}

    void observer(const ObservationJeu& o, uint64_t trame) {
        if (o.stade == STADE_RESULTAT_NIVEAU) return;
        stade_ = o.stade;
        debut_ = trame;
    }

    void jouer(uint64_t trame) {
        const uint64_t k = trame - debut_;
        if (aide_ && stade_ == STADE_TITRE && k >= 1 && k <= 5) sim_pousser_touche(SDLK_TAB);
        // Stretches of 3000 frames, three in four flown by the autopilot under the noise.
        if (aide_ && stade_ == STADE_NIVEAU && (k / 3000) % 4 != 3) piloter_auto(trame, ModePilote::NIVEAU);
        bruit();
    }

private:
    void bruit() {
        static const SDLKey TOUCHES[] = {SDLK_RETURN, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_TAB,
                                         SDLK_f,      SDLK_d,    SDLK_g,     SDLK_SPACE};
        const uint32_t de = au_hasard(100000);
        if (de < 4000) {
            sim_pousser_touche(TOUCHES[au_hasard(std::size(TOUCHES))]);
        } else if (de < 4500) {
            sim_pousser_touche(static_cast<SDLKey>(1 + au_hasard(SDLK_LAST - 1)));
        } else if (de < 5500) {
            sim_pousser_bouton(static_cast<int>(au_hasard(8)), static_cast<int>(au_hasard(3)));  // joysticks 0 to 2
        } else if (de < 5502) {
            sim_pousser_touche(SDLK_ESCAPE);
        } else if (de < 5504) {
            sim_pousser_quitter();
        }
        if (au_hasard(20) == 0) {
            static const SDLKey TENUES[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_g, SDLK_f, SDLK_d};
            sim_tenir_touche(TENUES[au_hasard(std::size(TENUES))], au_hasard(2) == 0);
        }
        if (au_hasard(200) == 0) sim_tenir_touche(static_cast<SDLKey>(1 + au_hasard(SDLK_LAST - 1)), au_hasard(2) == 0);
        if (au_hasard(30) == 0) sim_tenir_bouton(static_cast<int>(au_hasard(32)), au_hasard(2) == 0);
        if (au_hasard(25) == 0) sim_fixer_chapeau(static_cast<uint8_t>(au_hasard(16)));  // up+down, left+right too
        if (au_hasard(5000) == 0) sim_relacher_tout();
    }

    uint32_t au_hasard(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(g_); }
    std::mt19937 g_;
    bool aide_;
    StadeJeu stade_ = STADE_INTRO;
    uint64_t debut_ = 0;
};

std::string contenu_arene(int32_t numero) {
    if (!arene_nb_blocs() && !arene_nb_surfaces() && !arene_nb_polices()) return "";
    char texte[160];
    std::snprintf(texte, sizeof texte, "level %d: %zu blocks, %zu surfaces, %zu fonts", numero, arene_nb_blocs(),
                  arene_nb_surfaces(), arene_nb_polices());
    return texte;
}

struct BilanRun {
    uint64_t trames = 0;
    int statut = -1;
    bool arrete = false;
    std::map<std::string, int> stades;
    std::string arene;  // what a level left in the arena, if anything
};

BilanRun jouer_au_hasard(uint32_t graine, uint64_t budget) {
    BilanRun b;
    sim_reinitialiser();
    // Drawing every frame would make a run several times slower: one frame in sixteen is
    // drawn, a different one for each seed (a run plays the same with or without drawing).
    sim_dessin(false);
    std::set<uint64_t> dessinees;
    for (uint64_t i = graine % 16; i <= budget + MARGE_ARRET; i += 16) dessinees.insert(i);
    sim_dessiner_trames(dessinees);
    if (graine % 2 == 0) sim_brancher_manette(true);
    JoueurHasard joueur(graine);
    couture.observateur_jeu = [&](const ObservationJeu& o) {
        static const char* NOMS[] = {"intro",    "title",     "level",     "result",
                                     "continue", "game over", "interlude", "ending"};
        joueur.observer(o, sim_trame());
        std::string nom = NOMS[o.stade];
        if (o.stade == STADE_NIVEAU) nom += std::to_string(o.numero);
        ++b.stades[nom];
        if (o.stade == STADE_RESULTAT_NIVEAU && b.arene.empty()) b.arene = contenu_arene(o.numero);
    };
    sim_fixer_pilote([&](uint64_t trame) {
        if (trame < budget) {
            joueur.jouer(trame);
            return;
        }
        if (trame > budget + MARGE_ARRET) throw Bloque{};
        b.arrete = true;
        couture.arret_au_titre_demande = true;
        sim_pousser_touche(SDLK_ESCAPE);
        sim_pousser_quitter();
    });
    try {
        b.statut = lancer_jeu(KESTRAVEL_BUILD "/kestravel-tests");
    } catch (const Bloque&) {
        b.statut = -2;
    }
    b.trames = sim_trame();
    couture.observateur_jeu = nullptr;
    sim_fixer_pilote(nullptr);
    sim_reinitialiser();
    return b;
}

TEST(EntreesHasard, RandomPlayersNeverCrashHangOrLeaveALevelBehind) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const uint64_t total = lire_env("KESTRAVEL_HASARD_TRAMES", 240000);
    const uint64_t budget = lire_env("KESTRAVEL_HASARD_BUDGET", 60000);
    ASSERT_GT(budget, 0u);
    uint64_t trames = 0;
    int runs = 0, arretes = 0;
    std::map<std::string, int> stades;
    for (uint32_t graine = 1; trames < total; ++graine) {
        SCOPED_TRACE("seed " + std::to_string(graine));
        BilanRun b = jouer_au_hasard(graine, budget);
        ASSERT_NE(b.statut, -2) << "still running " << MARGE_ARRET << " frames after the stop request";
        EXPECT_EQ(b.statut, 0) << "the program ended with status " << b.statut;
        EXPECT_LE(b.trames, budget + MARGE_ARRET);
        EXPECT_EQ(b.arene, "");
        trames += b.trames;
        ++runs;
        arretes += b.arrete;
        for (const auto& [nom, n] : b.stades) stades[nom] += n;
    }
    // What the random players reached, for whoever reads the log.
    std::printf("%d runs, %llu frames, %d stopped at their budget; reached:", runs,
                static_cast<unsigned long long>(trames), arretes);
    for (const auto& [nom, n] : stades) std::printf(" %s %d,", nom.c_str(), n);
    std::printf("\n");
    EXPECT_GT(stades["level1"], 0) << "no random player got past the title";
}

}  // namespace
