// The game sequence on the simulated platform, from start-up to the program's end: which
// screens and levels follow which, with what mode and score, for the results a level can
// give. The levels are scripted stand-ins (through the table of level entry points) so that
// every branch is reached in a few frames; the screens are the real ones, answered by the
// simulator's own screen pilot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/simulation.h"
#include "shell/jeu.h"
#include "shell/observation.h"
#include "tools/sim/pilote_ecrans.h"

namespace {

// What a stand-in level gives back: a record, or none at all.
struct Issue {
    // In GAGNE's score lies the link between levels: with GAGNE(100) on level 1, the cases expect
    // level 2 to be called with a score of 100.
    int32_t statut;
    int32_t score = 0;
    // When set, jouer_faux returns null before it reads statut or score, so RIEN's two zeros have
    // no effect.
    bool sans_record = false;
};
const Issue GAGNE(int32_t score) { return {RESULTAT_GAGNE, score}; }
// The score keeps its default of 0 here and in QUITTE, which is why an ending reached by losing or
// leaving the final level is expected to show 0.
const Issue PERDU{RESULTAT_PERDU};
const Issue QUITTE{RESULTAT_QUITTER};
const Issue RIEN{0, 0, true};

// One call of a level, as the level saw it.
struct Appel {
    int32_t niveau, mode, score;
    // Compares level, mode and score together, so one EXPECT_EQ on the vectors checks the order,
    // the number and the arguments of the calls.
    bool operator==(const Appel&) const = default;
};
// Found by gtest through the argument's namespace; without it a failed comparison would print the
// raw bytes of each call.
std::ostream& operator<<(std::ostream& o, const Appel& a) {
    return o << "{" << a.niveau << ", " << a.mode << ", " << a.score << "}";
}

std::deque<Issue> issues;  // given in turn to whichever level is called
std::vector<Appel> appels;

Resultat* jouer_faux(int32_t niveau, int32_t mode, int32_t score, uint32_t periode) {
    EXPECT_EQ(periode, 13u);
    appels.push_back({niveau, mode, score});
    // Past the script every level quits, so a wrong branch cannot run for ever.
    Issue i = issues.empty() ? QUITTE : issues.front();
    // The guard matters because pop_front on an empty deque is undefined, and calls past the
    // script do get here.
    if (!issues.empty()) issues.pop_front();
    if (i.sans_record) return nullptr;
    // Allocated with malloc, so whoever takes the record has to release it with free, not delete.
    auto* r = static_cast<Resultat*>(std::malloc(sizeof(Resultat)));
    *r = {i.statut, i.score};
    return r;
}
// Level 1's entry point has no score parameter. The 0 logged for it is therefore put in here, and
// the {1, N, 0} entries below say nothing about a score handed over by the sequence.
Resultat* faux_1(SDL_Surface*, int32_t mode, uint32_t periode, const Ressources*) {
    return jouer_faux(1, mode, 0, periode);
}
// Levels 2 to 6 share a signature that does not carry the level number, so the template argument
// supplies it to the log.
template <int N>
Resultat* faux_n(SDL_Surface*, int32_t mode, int32_t score, uint32_t periode, const Ressources*) {
    return jouer_faux(N, mode, score, periode);
}

const char* nom(const ObservationJeu& o) {
    // Indexed by level number; slot 0 catches a level outside 1 to 6, which then shows as "?" in
    // the failed comparison instead of reading past the table.
    static const char* NIVEAUX[] = {"?", "L1", "L2", "L3", "L4", "L5", "final"};
    switch (o.etape) {
    case ETAPE_INTRO: return "intro";
    case ETAPE_TITRE: return "title";
    case ETAPE_NIVEAU: return NIVEAUX[o.niveau >= 1 && o.niveau <= 6 ? o.niveau : 0];
    case ETAPE_CONTINUE: return "continue";
    case ETAPE_GAME_OVER: return "game over";
    case ETAPE_INTERLUDE: return "interlude";
    case ETAPE_FIN: return "ending";
    case ETAPE_RESULTAT_NIVEAU: return "result";
    }
    return "?";
}

class Sequence : public ::testing::Test {
protected:
    std::vector<std::string> etapes;
    std::vector<int32_t> fins;  // the score each ending showed
    // Optional hook, called after the pilot and the recording have handled the same observation;
    // left empty, it is skipped.
    std::function<void(const ObservationJeu&)> en_plus;

    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. It also means a
        // bad name left by a test would not be replaced here, so the tests that set one put
        // "dummy" back themselves.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        issues.clear();
        appels.clear();
        // Slot i holds level i + 1, so the order matters: a swap would log the wrong level
        // numbers.
        entrees_niveaux = {faux_1, faux_n<2>, faux_n<3>, faux_n<4>, faux_n<5>, faux_n<6>};
    }
    void TearDown() override {
        // The table is global to the process; tests that run later must find the real levels in it
        // again.
        entrees_niveaux = ENTREES_NIVEAUX_REELLES;
        observateur_jeu = nullptr;
        sim_reinitialiser();
    }

    // Plays from start-up to the program's end and returns its exit status. Both callbacks hold
    // references to the local pilote, so they are removed before it goes out of scope.
    int jouer(ReponsesEcrans reponses) {
        sim_reinitialiser();
        sim_dessin(false);
        PiloteEcrans pilote(std::move(reponses));
        observateur_jeu = [&](const ObservationJeu& o) {
            pilote.observer(o);
            // The level result step is left out, so the expected chains go straight from "L1" to
            // "interlude".
            if (o.etape != ETAPE_RESULTAT_NIVEAU) etapes.push_back(nom(o));
            if (o.etape == ETAPE_FIN) fins.push_back(o.score);
            if (en_plus) en_plus(o);
        };
        sim_fixer_pilote([&](uint64_t trame) {
            pilote.piloter(trame);
            if (trame > 100000) sim_pousser_quitter();  // a stuck screen fails, not hangs
        });
        int statut = lancer_jeu(KESTRAVEL_BUILD "/kestravel-tests");
        observateur_jeu = nullptr;
        sim_fixer_pilote(nullptr);
        return statut;
    }
};

struct CasSequence {
    // Also the suffix of the generated test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* nom;
    std::vector<Issue> issues;
    std::deque<int32_t> titres;     // mode picked on each title; 0 quits
    // ESCAPE counts as accepting: the answers {1, 0, 1} after three lost games lead to four calls
    // of level 1.
    std::deque<int32_t> continues;  // 1 continue, -1 refuse, 0 ESCAPE
    std::vector<std::string> etapes;
    std::vector<Appel> appels;
    std::vector<int32_t> fins;
};

class Cas : public Sequence, public ::testing::WithParamInterface<CasSequence> {};

TEST_P(Cas, FollowsTheChain) {
    const CasSequence& c = GetParam();
    issues.assign(c.issues.begin(), c.issues.end());
    ReponsesEcrans reponses;
    reponses.titres = c.titres;
    reponses.mode_par_defaut = 0;  // past the list, the title quits
    reponses.continues = c.continues;
    EXPECT_EQ(jouer(reponses), 0);
    EXPECT_EQ(etapes, c.etapes);
    EXPECT_EQ(appels, c.appels);
    EXPECT_EQ(fins, c.fins);
    // Catches a run that ends too early. One that goes on too long shows up instead as extra
    // entries in appels.
    EXPECT_TRUE(issues.empty()) << "the sequence stopped before the script's end";
}

const int32_t N = MODE_NORMAL, C = MODE_CHEAT;
using E = std::vector<std::string>;

// Rules to read from the cases: a cleared level's score is passed to the next, and a continue
// restarts the same level in the same mode from 0. Levels 1 to 4 are followed by an interlude,
// level 5 leads straight to the final one. That last level is called in mode C even when the title
// picked N: after GAGNE(500) on level 5 the call is {6, C, 500}. Any record from it leads to the
// ending, while no record goes back to the title.
INSTANTIATE_TEST_SUITE_P(
    Sequence, Cas,
    ::testing::Values(
        CasSequence{"QuitOnTheTitle", {}, {0}, {}, E{"intro", "title"}, {}, {}},
        CasSequence{"RefusingAfterLosingLevel3ShowsGameOverAndEnds",
                    {GAGNE(100), GAGNE(250), PERDU}, {N}, {-1},
                    E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "continue", "game over"},
                    {{1, N, 0}, {2, N, 100}, {3, N, 250}}, {}},
        CasSequence{"AcceptingReplaysLevel3FromZeroInTheSameMode",
                    {GAGNE(100), GAGNE(250), PERDU, GAGNE(40), QUITTE}, {C}, {1},
                    E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "continue", "L3",
                      "interlude", "L4"},
                    {{1, C, 0}, {2, C, 100}, {3, C, 250}, {3, C, 0}, {4, C, 40}}, {}},
        CasSequence{"Level1CanBeContinuedAgainAndAgain",
                    {PERDU, PERDU, PERDU, QUITTE}, {N}, {1, 0, 1},
                    E{"intro", "title", "L1", "continue", "L1", "continue", "L1", "continue", "L1"},
                    {{1, N, 0}, {1, N, 0}, {1, N, 0}, {1, N, 0}}, {}},
        CasSequence{"TheEndingThenANewTitleAndANewGameFromZero",
                    {GAGNE(100), GAGNE(200), GAGNE(300), GAGNE(400), GAGNE(500), GAGNE(4321), QUITTE},
                    {N, C}, {},
                    E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "interlude", "L4",
                      "interlude", "L5", "final", "ending", "title", "L1"},
                    {{1, N, 0}, {2, N, 100}, {3, N, 200}, {4, N, 300}, {5, N, 400}, {6, C, 500}, {1, C, 0}},
                    {4321}},
        CasSequence{"EscapeInTheFinalLevelStillLeadsToTheEndingWithZero",
                    {GAGNE(1), GAGNE(2), GAGNE(3), GAGNE(4), GAGNE(5), QUITTE}, {N, 0}, {},
                    E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "interlude", "L4",
                      "interlude", "L5", "final", "ending", "title"},
                    {{1, N, 0}, {2, N, 1}, {3, N, 2}, {4, N, 3}, {5, N, 4}, {6, C, 5}}, {0}},
        CasSequence{"LosingTheFinalLevelStillLeadsToTheEnding",
                    {GAGNE(1), GAGNE(2), GAGNE(3), GAGNE(4), GAGNE(5), PERDU}, {C, 0}, {},
                    E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "interlude", "L4",
                      "interlude", "L5", "final", "ending", "title"},
                    {{1, C, 0}, {2, C, 1}, {3, C, 2}, {4, C, 3}, {5, C, 4}, {6, C, 5}}, {0}},
        CasSequence{"NoRecordFromTheFinalLevelSkipsTheEnding",
                    {GAGNE(1), GAGNE(2), GAGNE(3), GAGNE(4), GAGNE(5), RIEN}, {N, 0}, {},
                    E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "interlude", "L4",
                      "interlude", "L5", "final", "title"},
                    {{1, N, 0}, {2, N, 1}, {3, N, 2}, {4, N, 3}, {5, N, 4}, {6, C, 5}}, {}},
        CasSequence{"LosingLevel5AndContinuingReplaysItThenTheFinalLevel",
                    {GAGNE(1), GAGNE(2), GAGNE(3), GAGNE(4), PERDU, GAGNE(9), GAGNE(77)}, {N, 0}, {1},
                    E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "interlude", "L4",
                      "interlude", "L5", "continue", "L5", "final", "ending", "title"},
                    {{1, N, 0}, {2, N, 1}, {3, N, 2}, {4, N, 3}, {5, N, 4}, {5, N, 0}, {6, C, 9}}, {77}},
        CasSequence{"NoRecordFromALevelEndsTheGame", {GAGNE(100), RIEN}, {N}, {},
                    E{"intro", "title", "L1", "interlude", "L2"}, {{1, N, 0}, {2, N, 100}}, {}},
        CasSequence{"QuittingALevelEndsTheGame", {GAGNE(100), GAGNE(200), GAGNE(300), QUITTE}, {N}, {},
                    E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "interlude", "L4"},
                    {{1, N, 0}, {2, N, 100}, {3, N, 200}, {4, N, 300}}, {}},
        CasSequence{"AnyOtherStatusCountsAsCleared", {{7, 90}, QUITTE}, {N}, {},
                    E{"intro", "title", "L1", "interlude", "L2"}, {{1, N, 0}, {2, N, 90}}, {}}),
    [](const auto& i) { return std::string(i.param.nom); });

// The request is made during the ending, so it is already set when the second title appears. Were
// it ignored, the title would pick MODE_NORMAL, level 1 would be logged as a seventh call and,
// with the script used up, would quit; the test would fail rather than loop.
TEST_F(Sequence, AStopRequestEndsTheProgramAtTheNextTitle) {
    issues = {GAGNE(1), GAGNE(2), GAGNE(3), GAGNE(4), GAGNE(5), GAGNE(6)};
    int titres = 0;
    en_plus = [&](const ObservationJeu& o) {
        if (o.etape == ETAPE_FIN) arret_au_titre_demande = true;
        if (o.etape == ETAPE_TITRE) ++titres;
    };
    ReponsesEcrans reponses;
    reponses.mode_par_defaut = MODE_NORMAL;  // the player would play on
    EXPECT_EQ(jouer(reponses), 0);
    EXPECT_EQ(titres, 2);
    EXPECT_EQ(appels.size(), 6u);  // no level 1 after the second title
    EXPECT_EQ(etapes.back(), "title");
}

TEST_F(Sequence, NoVideoModeIsSaidAndEndsWithStatus1) {
    SDL_Quit();  // a screen left by an earlier start in this process would be reused
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    int statut = jouer({});
    std::string erreur = ::testing::internal::GetCapturedStderr();
    // Restored at once, since SetUp would not overwrite the bad name for the next test.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(statut, 1);
    // Only the start is compared, because the reason after the colon comes from elsewhere; the
    // newline count then makes sure that the message is a single line.
    EXPECT_EQ(erreur.rfind("Kestravel: cannot set the 640x480 video mode: ", 0), 0u) << erreur;
    EXPECT_EQ(std::count(erreur.begin(), erreur.end(), '\n'), 1);
    EXPECT_TRUE(etapes.empty());
}

// A missing device alone gives only a warning on stdout; what stops the start-up is the first
// sound that cannot be loaded, reported on stderr. Each stream is captured separately to tell the
// two apart.
TEST_F(Sequence, NoAudioDeviceWarnsThenTheMissingSoundsEndTheGameWithStatus1) {
    SDL_Quit();  // a device left open by an earlier start in this process would be reused
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int statut = jouer({});
    // The capture works on the file descriptor, so text still in stdio's buffer has to be written
    // out before it is read back.
    std::fflush(stdout);
    std::string sortie = ::testing::internal::GetCapturedStdout();
    std::string erreur = ::testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(statut, 1);
    EXPECT_EQ(sortie.rfind("Warning: Couldn't set 44100 Hz 16-bit audio\n Reason: ", 0), 0u) << sortie;
    // The catalogue names what it could not load.
    EXPECT_EQ(erreur.rfind("Kestravel: cannot load \"Sound/", 0), 0u) << erreur;
    // The failure comes before the first screen, so not even the intro is observed.
    EXPECT_TRUE(etapes.empty());
}

// The slash itself is dropped except for a program in the root, where "/kestravel" gives "/"
// rather than an empty string. A path with no slash gives an empty folder, not ".".
TEST(DossierDuProgramme, IsThePathUpToItsLastSlash) {
    struct {
        const char* chemin;
        const char* dossier;
    } cas[] = {{"/usr/games/kestravel", "/usr/games"}, {"./kestravel", "."}, {"build/kestravel", "build"},
               {"/kestravel", "/"}, {"kestravel", ""}, {"", ""}};
    for (auto& c : cas) EXPECT_EQ(dossier_de(c.chemin), c.dossier) << c.chemin;
}

}  // namespace
