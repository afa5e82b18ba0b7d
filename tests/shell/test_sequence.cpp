// The game sequence on the simulated platform, from start-up to the program's end: which
// screens and levels follow which, with what mode and score, for the results a level can
// give. The levels are scripted stand-ins (in place of every level of the list) so that
// every branch is reached in a few frames; the screens are the real ones, answered by the
// simulator's own screen pilot.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "platform/plateforme.h"
#include "platform/simulation.h"
#include "shell/couture.h"
#include "shell/jeu.h"
#include "tests/commun/outils_test.h"
#include "tools/sim/pilote_ecrans.h"

namespace {

// What a stand-in level gives back: a record, or none at all.
struct Issue {
    int32_t statut;
    int32_t score = 0;
    bool sans_record = false;
};
const Issue GAGNE(int32_t score) { return {RESULTAT_GAGNE, score}; }
const Issue PERDU{RESULTAT_PERDU};
const Issue QUITTE{RESULTAT_QUITTER};
const Issue RIEN{0, 0, true};

// One call of a level, as the level saw it.
struct Appel {
    int32_t numero, mode, score;
    bool operator==(const Appel&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Appel& a) {
    return o << "{" << a.numero << ", " << a.mode << ", " << a.score << "}";
}

std::deque<Issue> issues;  // given in turn to whichever level is called
std::vector<Appel> appels;

Resultat* jouer_faux(int32_t numero, int32_t mode, int32_t score, uint32_t periode) {
    EXPECT_EQ(periode, 13u);
    appels.push_back({numero, mode, score});
    // Past the script every level quits, so a wrong branch cannot run for ever.
    Issue i = issues.empty() ? QUITTE : issues.front();
    if (!issues.empty()) issues.pop_front();
    if (i.sans_record) return nullptr;
    auto* r = static_cast<Resultat*>(std::malloc(sizeof(Resultat)));
    *r = {i.statut, i.score};
    return r;
}
Resultat* faux_niveau(const ParametresNiveau& par, SDL_Surface*, int32_t mode, int32_t score, uint32_t periode,
                      const Ressources*) {
    return jouer_faux(par.numero, mode, score, periode);
}

const char* nom(const ObservationJeu& o) {
    static const char* NIVEAUX[] = {"?", "L1", "L2", "L3", "L4", "L5", "final"};
    switch (o.stade) {
    case STADE_INTRO: return "intro";
    case STADE_TITRE: return "title";
    case STADE_NIVEAU: return NIVEAUX[o.numero >= 1 && o.numero <= 6 ? o.numero : 0];
    case STADE_CONTINUE: return "continue";
    case STADE_GAME_OVER: return "game over";
    case STADE_INTERLUDE: return "interlude";
    case STADE_FIN: return "ending";
    case STADE_RESULTAT_NIVEAU: return "result";
    }
    return "?";
}

class Sequence : public ::testing::Test {
protected:
    std::vector<std::string> stades;
    std::vector<int32_t> fins;  // the score each ending showed
    std::function<void(const ObservationJeu&)> en_plus;
    std::function<void(uint64_t)> en_plus_trame;  // called at the start of every frame

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        issues.clear();
        appels.clear();
        couture.niveau_remplacant = faux_niveau;
    }
    void TearDown() override {
        couture.niveau_remplacant = nullptr;
        couture.numero_de_depart = 1;
        couture.observateur_jeu = nullptr;
        sim_reinitialiser();
    }

    int jouer(ReponsesEcrans reponses) {
        sim_reinitialiser();
        sim_dessin(false);
        PiloteEcrans pilote(std::move(reponses));
        couture.observateur_jeu = [&](const ObservationJeu& o) {
            pilote.observer(o);
            if (o.stade != STADE_RESULTAT_NIVEAU) stades.push_back(nom(o));
            if (o.stade == STADE_FIN) fins.push_back(o.score);
            if (en_plus) en_plus(o);
        };
        sim_fixer_pilote([&](uint64_t trame) {
            pilote.piloter(trame);
            if (en_plus_trame) en_plus_trame(trame);
            if (trame > 100000) sim_pousser_quitter();  // a stuck screen fails, not hangs
        });
        int statut = lancer_jeu(KESTRAVEL_BUILD "/kestravel-tests");
        couture.observateur_jeu = nullptr;
        sim_fixer_pilote(nullptr);
        return statut;
    }
};

struct CasSequence {
    const char* nom;
    std::vector<Issue> issues;
    std::deque<int32_t> titres;     // mode picked on each title; 0 quits
    std::deque<int32_t> continues;  // 1 continue, -1 refuse, 0 ESCAPE
    std::vector<std::string> stades;
    std::vector<Appel> appels;
    std::vector<int32_t> fins;
};

// A case prints as its name, in test names and in failure messages alike.
void PrintTo(const CasSequence& c, std::ostream* o) { *o << c.nom; }

class Cas : public Sequence, public ::testing::WithParamInterface<CasSequence> {};

TEST_P(Cas, FollowsTheChain) {
    const CasSequence& c = GetParam();
    issues.assign(c.issues.begin(), c.issues.end());
    ReponsesEcrans reponses;
    reponses.titres = c.titres;
    reponses.mode_par_defaut = 0;  // past the list, the title quits
    reponses.continues = c.continues;
    EXPECT_EQ(jouer(reponses), 0);
    EXPECT_EQ(stades, c.stades);
    EXPECT_EQ(appels, c.appels);
    EXPECT_EQ(fins, c.fins);
    EXPECT_TRUE(issues.empty()) << "the sequence stopped before the script's end";
}

const int32_t N = MODE_NORMAL, C = MODE_CHEAT;
using E = std::vector<std::string>;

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

TEST_F(Sequence, AStopRequestEndsTheProgramAtTheNextTitle) {
    issues = {GAGNE(1), GAGNE(2), GAGNE(3), GAGNE(4), GAGNE(5), GAGNE(6)};
    int titres = 0;
    en_plus = [&](const ObservationJeu& o) {
        if (o.stade == STADE_FIN) couture.arret_au_titre_demande = true;
        if (o.stade == STADE_TITRE) ++titres;
    };
    ReponsesEcrans reponses;
    reponses.mode_par_defaut = MODE_NORMAL;  // the player would play on
    EXPECT_EQ(jouer(reponses), 0);
    EXPECT_EQ(titres, 2);
    EXPECT_EQ(appels.size(), 6u);  // no level 1 after the second title
    EXPECT_EQ(stades.back(), "title");
}

// A tool may start the game chosen on the title at another level of the list: that level
// from score 0, then the chain as from level 1; a number that is no level starts at level 1.
TEST_F(Sequence, TheGameChosenOnTheTitleCanStartAtAnotherLevel) {
    struct Depart {
        int32_t numero;
        std::vector<Issue> issues;
        std::vector<Appel> appels;
    };
    for (const Depart& d : std::vector<Depart>{{4, {GAGNE(40), QUITTE}, {{4, C, 0}, {5, C, 40}}},
                                               {6, {GAGNE(70)}, {{6, C, 0}}},
                                               {0, {QUITTE}, {{1, C, 0}}},
                                               {7, {QUITTE}, {{1, C, 0}}}}) {
        SCOPED_TRACE(d.numero);
        couture.numero_de_depart = d.numero;
        issues.assign(d.issues.begin(), d.issues.end());
        appels.clear();
        fins.clear();
        ReponsesEcrans reponses;
        reponses.titres = {C};
        reponses.mode_par_defaut = 0;
        EXPECT_EQ(jouer(reponses), 0);
        EXPECT_EQ(appels, d.appels);
        EXPECT_EQ(fins, d.numero == 6 ? std::vector<int32_t>{70} : std::vector<int32_t>{});
    }
}

TEST_F(Sequence, NoVideoModeIsSaidAndEndsWithStatus1) {
    SDL_Quit();  // a screen left by an earlier start in this process would be reused
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    int statut = jouer({});
    std::string erreur = ::testing::internal::GetCapturedStderr();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(statut, 1);
    EXPECT_EQ(erreur.rfind("Kestravel: cannot set the 640x480 video mode: ", 0), 0u) << erreur;
    EXPECT_EQ(std::count(erreur.begin(), erreur.end(), '\n'), 1);
    EXPECT_TRUE(stades.empty());
}

// No sound card: the warning, then the game plays all the same on SDL's silent driver. A
// driver SDL does not have, and one that cannot open its device, are both "no sound card".
TEST_F(Sequence, NoAudioDeviceWarnsThenPlaysSilently) {
    struct {
        const char* pilote;
        const char* fichier;  // where the disk driver would write its sound
    } cas[] = {{"no-such-driver", nullptr}, {"disk", "/nonexistent/kestravel/sound.raw"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pilote);
        // A device left open by an earlier start or test in this process would be reused.
        outils_test::fermer_son_et_sdl();
        stades.clear();
        setenv("SDL_AUDIODRIVER", c.pilote, 1);
        if (c.fichier) setenv("SDL_DISKAUDIOFILE", c.fichier, 1);
        bool son_ouvert = false;
        en_plus = [&](const ObservationJeu& o) {
            if (o.stade == STADE_INTRO) son_ouvert = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
        };
        ReponsesEcrans quitter;
        quitter.mode_par_defaut = 0;
        ::testing::internal::CaptureStdout();
        int statut = jouer(quitter);
        std::fflush(stdout);
        std::string sortie = ::testing::internal::GetCapturedStdout();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        EXPECT_EQ(statut, 0);
        EXPECT_EQ(sortie.rfind("Warning: Couldn't set 44100 Hz 16-bit audio\n Reason: ", 0), 0u) << sortie;
        EXPECT_EQ(stades, (E{"intro", "title"}));
        EXPECT_TRUE(son_ouvert);
    }
    en_plus = nullptr;
    SDL_Quit();
}

// With no display SDL falls back on a driver that shows nothing: the game says so and ends
// with status 1 rather than run unseen. (An SDL without such a driver fails to set the
// mode instead, which is said the same way.)
TEST_F(Sequence, NoDisplayIsSaidAndEndsWithStatus1) {
    SDL_Quit();
    const char* garde[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::pair<std::string, std::string>> avant;
    for (const char* v : garde)
        if (const char* x = std::getenv(v)) avant.emplace_back(v, x);
    for (const char* v : garde) unsetenv(v);
    // In a child process: the display servers' libraries that SDL tries, loads and unloads
    // again leave allocations behind that no leak checker can put a name on.
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        dup2(tube[1], STDERR_FILENO);
        close(tube[0]);
        const int statut = jouer({});
        std::fflush(stderr);
        _exit(stades.empty() ? statut : 99);
    }
    close(tube[1]);
    std::string erreur;
    char bloc[256];
    for (ssize_t n; (n = read(tube[0], bloc, sizeof bloc)) > 0;) erreur.append(bloc, size_t(n));
    close(tube[0]);
    int fin = 0;
    ASSERT_EQ(waitpid(enfant, &fin, 0), enfant);
    for (auto& [v, x] : avant) setenv(v.c_str(), x.c_str(), 1);
    ASSERT_TRUE(WIFEXITED(fin));
    const int statut = WEXITSTATUS(fin);
    EXPECT_NE(statut, 99) << "a screen was entered";
    EXPECT_EQ(statut, 1);
    // SDL's own probes may say more (a display server's library on its missing socket);
    // the game says one line, the last.
    std::vector<std::string> lignes;
    std::stringstream flux(erreur);
    for (std::string l; std::getline(flux, l);) lignes.push_back(l);
    ASSERT_FALSE(lignes.empty());
    const std::string& derniere = lignes.back();
    EXPECT_TRUE(derniere.rfind("Kestravel: no display to show the game on (SDL's \"", 0) == 0 ||
                derniere.rfind("Kestravel: cannot set the 640x480 video mode: ", 0) == 0)
        << erreur;
    EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(),
                            [](const std::string& l) { return l.find("Kestravel") != std::string::npos; }),
              1)
        << erreur;
}

TEST_F(Sequence, TheMousePointerIsHiddenWhileTheGameRuns) {
    int visible = -1;
    en_plus = [&](const ObservationJeu& o) {
        if (o.stade == STADE_TITRE) visible = SDL_ShowCursor(SDL_QUERY);
    };
    EXPECT_EQ(jouer({}), 0);
    EXPECT_EQ(visible, SDL_DISABLE);
}

// Ctrl+C or SIGTERM wherever the program stands: the screen or level returns at its next
// pass or frame, nothing more is shown, and the program shuts down as usual.
struct CasArret {
    const char* nom;
    std::vector<Issue> issues;
    StadeJeu ou;            // the end is asked for a few frames into this screen or level
    int32_t numero;         // for a level: which
    std::deque<int32_t> continues;
    std::vector<std::string> stades;
};

void PrintTo(const CasArret& c, std::ostream* o) { *o << c.nom; }

class Arret : public Sequence, public ::testing::WithParamInterface<CasArret> {};

TEST_P(Arret, EndsTheProgramWhereverItStands) {
    const CasArret& c = GetParam();
    issues.assign(c.issues.begin(), c.issues.end());
    uint64_t demande = 0;
    en_plus = [&](const ObservationJeu& o) {
        if (o.stade != c.ou || (c.ou == STADE_NIVEAU && o.numero != c.numero)) return;
        // A stand-in level has no frames: the end comes while it plays.
        if (c.ou == STADE_NIVEAU) sim_demander_arret(SIGTERM);
        else demande = sim_trame() + 3;
    };
    en_plus_trame = [&](uint64_t trame) {
        if (demande && trame == demande) sim_demander_arret(SIGINT);
    };
    ReponsesEcrans reponses;
    reponses.mode_par_defaut = MODE_NORMAL;  // the player would play on
    reponses.continues = c.continues;
    EXPECT_EQ(jouer(reponses), 0);
    EXPECT_NE(pf_arret_demande(), 0);
    EXPECT_EQ(stades, c.stades);
    if (demande) {
        EXPECT_LE(sim_trame(), demande + 4) << "the screen went on after the end was asked for";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequence, Arret,
    ::testing::Values(
        CasArret{"Intro", {}, STADE_INTRO, 0, {}, E{"intro"}},
        CasArret{"Title", {}, STADE_TITRE, 0, {}, E{"intro", "title"}},
        CasArret{"Level", {GAGNE(100)}, STADE_NIVEAU, 1, {}, E{"intro", "title", "L1"}},
        CasArret{"Continue", {PERDU, QUITTE}, STADE_CONTINUE, 0, {1}, E{"intro", "title", "L1", "continue"}},
        CasArret{"GameOver", {PERDU}, STADE_GAME_OVER, 0, {-1},
                 E{"intro", "title", "L1", "continue", "game over"}},
        CasArret{"Interlude", {GAGNE(100)}, STADE_INTERLUDE, 0, {}, E{"intro", "title", "L1", "interlude"}},
        CasArret{"FinalLevel", {GAGNE(1), GAGNE(2), GAGNE(3), GAGNE(4), GAGNE(5), GAGNE(6)}, STADE_NIVEAU, 6,
                 {}, E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "interlude", "L4",
                       "interlude", "L5", "final"}},
        CasArret{"Ending", {GAGNE(1), GAGNE(2), GAGNE(3), GAGNE(4), GAGNE(5), GAGNE(6)}, STADE_FIN, 0, {},
                 E{"intro", "title", "L1", "interlude", "L2", "interlude", "L3", "interlude", "L4",
                   "interlude", "L5", "final", "ending"}}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(DossierDuProgramme, IsThePathUpToItsLastSlash) {
    struct {
        const char* chemin;
        const char* dossier;
    } cas[] = {{"/usr/games/kestravel", "/usr/games"}, {"./kestravel", "."}, {"build/kestravel", "build"},
               {"/kestravel", "/"}, {"kestravel", ""}, {"", ""}};
    for (auto& c : cas) EXPECT_EQ(dossier_de(c.chemin), c.dossier) << c.chemin;
}

}  // namespace
