// The simulated platform itself: the virtual clock, the frames, the input script, the sound
// log and the length of music, on which every other test and the simulator rely.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/duree_son.h"
#include "platform/plateforme.h"
#include "platform/simulation.h"
#include "tests/commun/outils_test.h"
#include "tests/commun/sons_test.h"

namespace {

class Simulation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }
    void SetUp() override { sim_reinitialiser(); }

    // Drains the queue like a game loop and returns the key codes it got.
    static std::vector<int> vider() {
        std::vector<int> touches;
        SDL_Event e;
        while (pf_evenement(&e))
            touches.push_back(e.type == SDL_KEYDOWN ? int(e.key.keysym.sym) : -int(e.type));
        return touches;
    }

    // A silent WAV of the given length, in this process's folder.
    static std::string ecrire_wav(const std::string& nom, uint32_t ms) {
        return outils_test::ecrire_wav(outils_test::fichier_temporaire(nom), ms);
    }
};

// A step of the frame loop, as a scripted game gives it: what it saw when it was called.
struct Vu {
    uint64_t trame;
    uint32_t horloge;
};

// Runs the loop over these steps, one per call, each made from the clock at its call; the
// loop ends after the last. Returns what each call saw.
std::vector<Vu> derouler(const std::vector<std::function<Pas(uint32_t)>>& pas) {
    struct Jeu {
        const std::vector<std::function<Pas(uint32_t)>>* pas;
        size_t suivant = 0;
        std::vector<Vu> vus;
    } jeu{&pas, 0, {}};
    pf_boucle(
        [](void* p) {
            Jeu& j = *static_cast<Jeu*>(p);
            if (j.suivant == j.pas->size()) return PAS_FINI;
            j.vus.push_back({sim_trame(), sim_horloge()});
            return (*j.pas)[j.suivant++](sim_horloge());
        },
        &jeu);
    return jeu.vus;
}

// n frames through the loop, each a step that runs `faire` with its index and shows a
// picture at once.
void trames(int n, const std::function<void(int)>& faire) {
    int i = 0;
    derouler(std::vector<std::function<Pas(uint32_t)>>(n, [&](uint32_t t) {
        faire(i++);
        return pas_image(t, t);
    }));
}

// Neither reading the events nor a frame's end moves the clock: only the loop's waits do.
TEST_F(Simulation, OnlyTheWaitsMoveTheClock) {
    EXPECT_EQ(pf_horloge(), 0u);
    trames(1, [](int) { vider(); });
    EXPECT_EQ(pf_horloge(), 0u);
    derouler({[](uint32_t t) { return pas_sans_trame(t + 13); }, [](uint32_t t) { return pas_image(t + 250, t + 250); }});
    EXPECT_EQ(pf_horloge(), 263u);
}

// A frame is one step that ends a frame: a picture shown, or a still one. A hand-over ends
// none, however long it waits, and reading the events ends none either. The loop waits for
// the frame's end, then for the next step; the capture sees every frame's end, a picture or
// a still one; the pilot is called at each frame's start and the end-of-frame call at each
// frame's end.
TEST_F(Simulation, AFrameIsOneStepThatEndsAFrame) {
    std::vector<uint64_t> pilotes, captures, fins;
    std::vector<uint32_t> t_fins;
    sim_fixer_pilote([&](uint64_t trame) { pilotes.push_back(trame); });
    sim_fixer_capture([&](uint64_t trame, SDL_Surface*) { captures.push_back(trame); });
    sim_fixer_fin_trame([&](uint64_t trame) {
        fins.push_back(trame);
        t_fins.push_back(sim_horloge());
    });
    const std::vector<Vu> vus = derouler({
        [](uint32_t t) { return pas_image(t, t); },                    // frame 0, shown at once
        [](uint32_t t) { vider(); vider(); return pas_sans_trame(t + 1000); },  // a hand-over
        [](uint32_t t) { vider(); return pas_image(t + 250, t + 250); },        // frame 0 still, shown 250 ms on
        [](uint32_t t) { return pas_trame(t + 13, t + 26); },          // frame 1: a still picture
        [](uint32_t t) { return pas_trame(t + 13, t + 26); },          // frame 2
        [](uint32_t t) { return pas_sans_trame(t + 13); },             // the way out, in frame 3
    });
    ASSERT_EQ(vus.size(), 6u);
    const std::vector<uint64_t> trames = {vus[0].trame, vus[1].trame, vus[2].trame, vus[3].trame, vus[4].trame,
                                          vus[5].trame};
    const std::vector<uint32_t> horloges = {vus[0].horloge, vus[1].horloge, vus[2].horloge, vus[3].horloge,
                                            vus[4].horloge, vus[5].horloge};
    EXPECT_EQ(trames, (std::vector<uint64_t>{0, 1, 1, 2, 3, 4}));
    EXPECT_EQ(horloges, (std::vector<uint32_t>{0, 0, 1000, 1250, 1276, 1302}));
    EXPECT_EQ(captures, (std::vector<uint64_t>{0, 1, 2, 3}));
    EXPECT_EQ(fins, (std::vector<uint64_t>{0, 1, 2, 3}));
    EXPECT_EQ(t_fins, (std::vector<uint32_t>{0, 1250, 1263, 1289}));
    EXPECT_EQ(pilotes, (std::vector<uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(sim_trame(), 4u);
    EXPECT_EQ(sim_horloge(), 1315u);
}

// One loop owns every frame: a step that runs the frame loop itself (a blocking level
// played inside the sequence's step) is stopped where it does. One loop after another works.
TEST_F(Simulation, AStepThatRunsTheFrameLoopItselfStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(derouler({[](uint32_t t) { return pas_image(t, t); },
                           [](uint32_t t) {
                               derouler({[](uint32_t u) { return pas_image(u + 13, u + 13); }});
                               return pas_image(t + 13, t + 13);
                           }}),
                 "pf_boucle inside a step of the frame loop");
    derouler({[](uint32_t t) { return pas_image(t, t); }});
    derouler({[](uint32_t t) { return pas_image(t + 13, t + 13); }});
    EXPECT_EQ(sim_horloge(), 13u);
    EXPECT_EQ(sim_trame(), 2u);
}

// Deadlines on the clock: one that has come is no wait at all (never a catching up), across
// the tick count's wrap as anywhere else; once an end is asked for no wait moves the clock.
TEST_F(Simulation, TheLoopWaitsOnlyForDeadlinesToComeAcrossTheWrap) {
    sim_regler_horloge(0xFFFFFFF0u);
    const std::vector<Vu> vus = derouler({
        [](uint32_t t) { return pas_image(t + 10, t + 30); },  // both across the wrap
        [](uint32_t t) { return pas_image(t - 5, t - 1); },    // both passed: no wait
        [](uint32_t t) { return pas_sans_trame(t + 100); },
        [](uint32_t t) {
            sim_demander_arret(SIGINT);
            return pas_image(t + 13, t + 1000);
        },
        [](uint32_t t) { return pas_image(t, t); },
    });
    ASSERT_EQ(vus.size(), 5u);
    EXPECT_EQ(vus[1].horloge, 0xFFFFFFF0u + 30u);
    EXPECT_EQ(vus[2].horloge, 0xFFFFFFF0u + 30u);
    EXPECT_EQ(vus[3].horloge, 0xFFFFFFF0u + 130u);
    EXPECT_EQ(vus[4].horloge, 0xFFFFFFF0u + 130u);
}

TEST_F(Simulation, ScriptPressesAndHoldsAtTheirFrames) {
    std::string erreur;
    ASSERT_TRUE(sim_lire_script("# a comment\n1 press escape\n2 hold g 2\n3 press 13\n", &erreur)) << erreur;
    std::vector<std::vector<int>> recus;
    std::vector<int> feu;
    trames(5, [&](int) {
        recus.push_back(vider());
        feu.push_back(pf_touches()[SDLK_g]);
    });
    EXPECT_EQ(recus[0], std::vector<int>{});
    EXPECT_EQ(recus[1], std::vector<int>{SDLK_ESCAPE});
    EXPECT_EQ(recus[3], std::vector<int>{SDLK_RETURN});
    EXPECT_EQ(feu, (std::vector<int>{0, 0, 1, 1, 0}));
}

TEST_F(Simulation, FramesOfASlowMachineTakeTheirCostAtTheirEnd) {
    // Frames 2 to 4 take 20 ms, and frame 3 takes 35 ms (the later line wins). The cost is
    // charged at the frame's end, before the wait for the next step: what is left of the
    // wait is waited, a frame later than its next deadline is followed at once.
    std::string erreur;
    ASSERT_TRUE(sim_lire_script("2 cost 20 3\n3 cost 35 1\n", &erreur)) << erreur;
    const auto periode = [](uint32_t t) { return pas_image(t, t + 13); };
    const std::vector<Vu> vus = derouler({periode, periode, periode, periode, periode, periode});
    std::vector<uint32_t> horloges;
    for (const Vu& v : vus) horloges.push_back(v.horloge);
    EXPECT_EQ(horloges, (std::vector<uint32_t>{0, 13, 26, 46, 81, 101}));
    // Frames that wait for nothing are charged the same way.
    sim_reinitialiser();
    ASSERT_TRUE(sim_lire_script("1 cost 7 2\n", &erreur)) << erreur;
    std::vector<uint32_t> apres_trame;
    sim_fixer_fin_trame([&](uint64_t) { apres_trame.push_back(pf_horloge()); });
    trames(4, [](int) {});
    EXPECT_EQ(apres_trame, (std::vector<uint32_t>{0, 0, 7, 14}));
    EXPECT_EQ(pf_horloge(), 14u);
    for (const char* faux : {"1 cost 20\n", "1 cost 20 0\n", "1 cost -5 3\n", "1 cost 70000 3\n"})
        EXPECT_FALSE(sim_lire_script(faux, &erreur)) << faux;
}

// Every line that cannot be played as written is refused with its number and why; nothing
// is read as something else (a negative frame wrapping round, a number cut at a NUL byte or
// saturated at the largest one, a hold of no frame, a hat of an empty direction).
TEST_F(Simulation, ScriptRefusesEachBadLineWithItsNumberAndWhy) {
    const std::string max = "18446744073709551615";   // the last frame there is
    struct Cas {
        std::string texte, erreur;
    };
    for (const Cas& c : std::vector<Cas>{
             {"1 press nokey\n", "line 1: \"nokey\" is not a key (up down left right g f d escape return tab space, "
                                 "or an SDL key code from 1 to 322)"},
             {"\n\nx press g\n", "line 3: the frame \"x\" is not a number from 0 to " + max},
             {"1 hold g\n", "line 1: expected: FRAME hold KEY FRAMES"},
             {"1 hat sideways 3\n", "line 1: \"sideways\" is not a hat position (up, down, left, right, joined by +)"},
             {"-1 press escape\n", "line 1: the frame \"-1\" is not a number from 0 to " + max},
             {"+1 press escape\n", "line 1: the frame \"+1\" is not a number from 0 to " + max},
             {"18446744073709551616 press g\n", "line 1: the frame \"18446744073709551616\" is not a number from 0 to " + max},
             {"99999999999999999999999 quit\n", "line 1: the frame \"99999999999999999999999\" is not a number from 0 to " + max},
             {"1 hold g 18446744073709551616\n", "line 1: the length \"18446744073709551616\" is not a number of frames, 1 or more"},
             {"1 hold g -5\n", "line 1: the length \"-5\" is not a number of frames, 1 or more"},
             {"1 press 0\n", "line 1: \"0\" is not a key (up down left right g f d escape return tab space, "
                             "or an SDL key code from 1 to 322)"},
             {"1 press 323\n", "line 1: \"323\" is not a key (up down left right g f d escape return tab space, "
                               "or an SDL key code from 1 to 322)"},
             {"1 press -13\n", "line 1: \"-13\" is not a key (up down left right g f d escape return tab space, "
                               "or an SDL key code from 1 to 322)"},
             {std::string("2 hold g 5\0 9\n", 14), "line 1: a NUL byte in the line"},
             {std::string("1 press g\n2 press g # \0\n", 24), "line 2: a NUL byte in the line"},
             {"1 hold up 0\n", "line 1: the length \"0\" is not a number of frames, 1 or more"},
             {"1 holdbutton 2 0\n", "line 1: the length \"0\" is not a number of frames, 1 or more"},
             {"1 hat up 0\n", "line 1: the length \"0\" is not a number of frames, 1 or more"},
             {"1 hat up+ 3\n", "line 1: \"up+\" is not a hat position (up, down, left, right, joined by +)"},
             {"1 hat +up 3\n", "line 1: \"+up\" is not a hat position (up, down, left, right, joined by +)"},
             {"1 hat up++down 3\n", "line 1: \"up++down\" is not a hat position (up, down, left, right, joined by +)"},
             {"1 hat + 3\n", "line 1: \"+\" is not a hat position (up, down, left, right, joined by +)"},
             {"1 button 32\n", "line 1: \"32\" is not a button (0 to 31)"},
             {"1 button -1\n", "line 1: \"-1\" is not a button (0 to 31)"},
             {"1 holdbutton 99999999999999999999 3\n", "line 1: \"99999999999999999999\" is not a button (0 to 31)"},
             {"1 cost 20\n", "line 1: expected: FRAME cost MS FRAMES"},
             {"1 cost 20 0\n", "line 1: the length \"0\" is not a number of frames, 1 or more"},
             {"1 cost -5 3\n", "line 1: the cost \"-5\" is not a number of milliseconds from 0 to 60000"},
             {"1 cost 70000 3\n", "line 1: the cost \"70000\" is not a number of milliseconds from 0 to 60000"},
             // The last frame of a hold or a cost is within the frame count.
             {"18446744073709551615 hold g 1\n", "line 1: it would end past the last frame, " + max},
             {"18446744073709551000 cost 20 1000\n", "line 1: it would end past the last frame, " + max},
             {"1 quit now\n", "line 1: expected: FRAME quit"},
             {"1 jump\n", "line 1: cannot read \"1 jump\""},
             {"7\n", "line 1: expected: FRAME ACTION ..."},
             {"1 press g\n" + std::string(100, 'w') + " press g\n",
              "line 2: the frame \"" + std::string(60, 'w') + "...\" is not a number from 0 to " + max},
         }) {
        SCOPED_TRACE(c.texte);
        std::string erreur;
        std::function<void(uint64_t)> pilote;
        EXPECT_FALSE(sim_compiler_script(c.texte, &pilote, &erreur));
        EXPECT_EQ(erreur, c.erreur);
    }
}

// What could be written before is still read, as it was: every form the recorder writes
// and the README shows, at the edges of each number.
TEST_F(Simulation, ScriptKeepsEveryLineThatWasValid) {
    for (const char* ligne : {"joystick", "0 press escape", "5 press 13", "5 press 322", "007 press g",
                              "1 hold g 1", "1 hold up 9000", "18446744073709551614 hold g 1",
                              "0 button 0", "0 button 31", "0 holdbutton 31 1", "1 hat up+right 1",
                              "1 hat left+up 20", "1 hat up+up 2", "1 hat up+down+left+right 3", "0 cost 0 1",
                              "0 cost 60000 1", "100 cost 20 11", "47 cost 17 100000", "4 quit",
                              "  3\tpress\tg   # spaces, tabs and a comment", "3 press g\r", "# only a comment", ""}) {
        SCOPED_TRACE(ligne);
        std::string erreur;
        std::function<void(uint64_t)> pilote;
        EXPECT_TRUE(sim_compiler_script(std::string(ligne) + "\n", &pilote, &erreur)) << erreur;
        sim_reinitialiser();
    }
    // And every replay of the suite.
    int rejeux = 0;
    for (const auto& f : std::filesystem::directory_iterator(std::string(KESTRAVEL_SOURCE) + "/tests/replays")) {
        if (f.path().extension() != ".input") continue;
        std::ifstream flux(f.path());
        const std::string texte{std::istreambuf_iterator<char>(flux), {}};
        std::string erreur;
        std::function<void(uint64_t)> pilote;
        EXPECT_TRUE(sim_compiler_script(texte, &pilote, &erreur)) << f.path() << ": " << erreur;
        sim_reinitialiser();
        ++rejeux;
    }
    EXPECT_GT(rejeux, 10);
}

// Lines that touch one key at one frame act in the order they are written, however many there
// are and wherever they sit in the script: a hold's release and another hold's press of g
// at frame 10, the press written first or last.
TEST_F(Simulation, ScriptLinesAtOneFrameActInTheScriptsOrder) {
    std::string relaches;   // 20 holds of g that all end at frame 10, from frames 1 to 9
    for (int k = 1; k <= 20; ++k) relaches += std::to_string(10 - (k % 9 + 1)) + " hold g " + std::to_string(k % 9 + 1) + "\n";
    struct Cas {
        std::string script;
        std::vector<int> g;   // g held, frames 8 to 12
    };
    for (const Cas& c : {Cas{"10 hold g 2\n" + relaches, {1, 1, 0, 0, 0}},
                         Cas{relaches + "10 hold g 2\n", {1, 1, 1, 1, 0}},
                         Cas{relaches + "10 hold g 2\n10 hold g 1\n", {1, 1, 1, 0, 0}},
                         Cas{"12 hold g 1\n" + relaches + "10 hold g 3\n", {1, 1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.script);
        sim_reinitialiser();
        std::string erreur;
        ASSERT_TRUE(sim_lire_script(c.script, &erreur)) << erreur;
        std::vector<int> g;
        trames(13, [&](int i) {
            vider();
            if (i >= 8) g.push_back(pf_touches()[SDLK_g]);
        });
        EXPECT_EQ(g, c.g);
    }
}

// Overlapping cost lines: each frame takes the cost of the last line that names it, the same
// as reading every line at every frame (the rule written out below), for a spread of runs.
TEST_F(Simulation, OverlappingCostsTakeTheLastLineThatNamesTheFrame) {
    struct Ligne {
        uint64_t debut, n;
        uint32_t ms;
    };
    std::vector<Ligne> lignes = {{0, 10, 10}, {3, 2, 20}, {4, 5, 30}, {2, 1, 5}, {20, 5, 7}, {22, 1, 0},
                                 {18, 10, 3}, {30, 2, 9}, {30, 2, 11}, {29, 4, 12}, {40, 1, 1}};
    uint32_t graine = 12345;
    for (int i = 0; i < 150; ++i) {   // and runs drawn at random over 200 frames
        graine = graine * 1103515245u + 12345u;
        const uint64_t debut = (graine >> 8) % 200, n = (graine >> 20) % 30 + 1;
        lignes.push_back({debut, n, (graine >> 3) % 50});
    }
    std::string script;
    for (const Ligne& l : lignes)
        script += std::to_string(l.debut) + " cost " + std::to_string(l.ms) + " " + std::to_string(l.n) + "\n";
    std::string erreur;
    ASSERT_TRUE(sim_lire_script(script, &erreur)) << erreur;
    // Each frame is a step that reads the events and shows its picture at once: the clock
    // from one step to the next is that frame's cost alone.
    const std::vector<Vu> vus = derouler(std::vector<std::function<Pas(uint32_t)>>(241, [](uint32_t t) {
        vider();
        return pas_image(t, t);
    }));
    ASSERT_EQ(vus.size(), 241u);
    for (uint64_t trame = 0; trame < 240; ++trame) {
        uint32_t attendu = 0;
        for (const Ligne& l : lignes)
            if (trame >= l.debut && trame < l.debut + l.n) attendu = l.ms;
        ASSERT_EQ(vus[trame + 1].horloge - vus[trame].horloge, attendu) << "frame " << trame;
    }
}

// What a run gives through the controls comes back as a script that gives the same input at
// the same frames: presses in their order, holds (re-held in the frame they end, too), the
// hat, buttons, and what is still held at the end.
TEST_F(Simulation, RecordingWritesAScriptOfTheSameInput) {
    struct Frame {
        std::vector<int> evenements;
        int g, gauche;
        uint8_t chapeau;
        uint8_t bouton;
    };
    auto jouer = [](int images) {
        std::vector<Frame> vu;
        SDL_Joystick* j = pf_ouvrir_manette(0);
        pf_evenements_manette(SDL_ENABLE);
        trames(images, [&](int) {
            vu.push_back({vider(), pf_touches()[SDLK_g], pf_touches()[SDLK_LEFT], pf_chapeau(j, 0), pf_bouton(j, 3)});
        });
        return vu;
    };
    sim_enregistrer(true);
    sim_brancher_manette(true);
    sim_fixer_pilote([](uint64_t image) {
        if (image == 1) sim_pousser_touche(SDLK_RETURN), sim_pousser_touche(SDLK_TAB);
        if (image == 2) sim_tenir_touche(SDLK_g, true);
        if (image == 4) sim_tenir_touche(SDLK_g, false), sim_tenir_touche(SDLK_g, true);  // no change
        if (image == 5) sim_tenir_touche(SDLK_g, false);
        if (image == 6) sim_tenir_touche(SDLK_LEFT, true), sim_fixer_chapeau(SDL_HAT_UP);
        if (image == 7) sim_fixer_chapeau(SDL_HAT_UP | SDL_HAT_LEFT), sim_pousser_bouton(1), sim_tenir_bouton(3, true);
        if (image == 8) sim_relacher_tout(), sim_tenir_touche(SDLK_g, true), sim_pousser_quitter();
    });
    const std::vector<Frame> original = jouer(10);
    const std::string script = sim_script_enregistre();

    sim_reinitialiser();
    std::string erreur;
    ASSERT_TRUE(sim_lire_script(script, &erreur)) << erreur << "\n" << script;
    const std::vector<Frame> rejoue = jouer(12);
    ASSERT_EQ(rejoue.size(), original.size() + 2);
    for (size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(rejoue[i].evenements, original[i].evenements) << "frame " << i << "\n" << script;
        EXPECT_EQ(rejoue[i].g, original[i].g) << "frame " << i << "\n" << script;
        EXPECT_EQ(rejoue[i].gauche, original[i].gauche) << "frame " << i;
        EXPECT_EQ(rejoue[i].chapeau, original[i].chapeau) << "frame " << i;
        EXPECT_EQ(rejoue[i].bouton, original[i].bouton) << "frame " << i;
    }
    EXPECT_EQ(rejoue[9].g, 1) << "still held when the recording was written";
}

TEST_F(Simulation, JoystickOnlyWhenConnectedAndOpened) {
    EXPECT_EQ(pf_nb_manettes(), 0);
    EXPECT_EQ(pf_ouvrir_manette(0), nullptr);
    std::string erreur;
    ASSERT_TRUE(sim_lire_script("joystick\n0 hat up+right 1\n0 holdbutton 2 1\n0 button 1\n", &erreur)) << erreur;
    ASSERT_EQ(pf_nb_manettes(), 1);
    SDL_Joystick* j = pf_ouvrir_manette(0);
    ASSERT_NE(j, nullptr);
    pf_evenements_manette(SDL_ENABLE);
    SDL_Event e;
    ASSERT_EQ(pf_evenement(&e), 1);
    EXPECT_EQ(e.type, SDL_JOYBUTTONDOWN);
    EXPECT_EQ(e.jbutton.button, 1);
    EXPECT_EQ(pf_chapeau(j, 0), SDL_HAT_UP | SDL_HAT_RIGHT);
    EXPECT_EQ(pf_bouton(j, 2), 1);
    EXPECT_EQ(pf_bouton(nullptr, 2), 0);
}

TEST_F(Simulation, MusicPlaysAsLongAsItsFileAndFadesShorten) {
    Mix_Music* m = pf_charger_musique(ecrire_wav("deux_secondes.wav", 2000).c_str());
    ASSERT_NE(m, nullptr) << Mix_GetError();
    EXPECT_EQ(sim_duree_musique(m), 2000u);
    EXPECT_EQ(pf_musique_en_cours(), 0);
    pf_jouer_musique(m, 0);
    sim_regler_horloge(1999);
    EXPECT_EQ(pf_musique_en_cours(), 1);
    sim_regler_horloge(2000);
    EXPECT_EQ(pf_musique_en_cours(), 0);
    pf_jouer_musique(m, 0);
    pf_fondu_musique(500);
    sim_regler_horloge(2499);
    EXPECT_EQ(pf_musique_en_cours(), 1);
    sim_regler_horloge(2500);
    EXPECT_EQ(pf_musique_en_cours(), 0);
    pf_liberer_musique(m);
}

// The browser's platform reads a music's length from its bytes alone; it must be the
// Vorbis library's to the millisecond, or the browser's game would start the boss music at
// another frame than the simulator's.
TEST_F(Simulation, MusicLengthFromTheBytesIsTheVorbisLibrarys) {
    int musiques = 0;
    for (const auto& f : std::filesystem::directory_iterator(std::string(KESTRAVEL_BUILD) + "/Sound")) {
        const std::string chemin = f.path().string();
        const bool ogg = f.path().extension() == ".ogg";
        std::ifstream flux(chemin, std::ios::binary);
        const std::vector<uint8_t> octets{std::istreambuf_iterator<char>(flux), {}};
        Mix_Music* m = pf_charger_musique(chemin.c_str());
        ASSERT_NE(m, nullptr) << chemin;
        EXPECT_GT(sim_duree_musique(m), 0u) << chemin;
        EXPECT_EQ(ogg ? duree_ogg(octets.data(), octets.size()) : duree_wav(octets.data(), octets.size()),
                  sim_duree_musique(m)) << chemin;
        pf_liberer_musique(m);
        musiques += ogg;
    }
    EXPECT_GT(musiques, 0);
    const uint8_t pas_un_ogg[40] = {'O', 'g', 'g', 'S'};
    EXPECT_EQ(duree_ogg(pas_un_ogg, sizeof pas_un_ogg), 0u);
    EXPECT_EQ(duree_wav(pas_un_ogg, sizeof pas_un_ogg), 0u);
}

TEST_F(Simulation, LogKeepsEverySoundWithChannelFileAndTime) {
    std::string chemin = ecrire_wav("bip.wav", 50);
    Mix_Chunk* s = pf_charger_son(chemin.c_str());
    ASSERT_NE(s, nullptr) << Mix_GetError();
    sim_regler_horloge(40);
    pf_jouer_son(3, s, 0);
    pf_fondu_canal(-1, 1000);
    const auto& j = sim_journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].genre, AppelMixeur::SON);
    EXPECT_EQ(j[0].canal, 3);
    EXPECT_EQ(j[0].chemin, chemin);
    EXPECT_EQ(j[0].t, 40u);
    EXPECT_EQ(j[1].genre, AppelMixeur::FONDU_CANAL);
    EXPECT_EQ(j[1].valeur, 1000);
    pf_liberer_son(s);
}

TEST_F(Simulation, DrawingCanBeSkippedExceptOnChosenFrames) {
    SDL_Surface* cible = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_Surface* rouge = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_FillRect(rouge, nullptr, 0xff0000);
    sim_dessin(false);
    sim_dessiner_trames({1});
    auto pixel = [&] { return static_cast<uint32_t*>(cible->pixels)[0]; };
    trames(2, [&](int i) {
        pf_blit(rouge, nullptr, cible, 0, 0);
        EXPECT_EQ(pixel(), i == 0 ? 0u : 0xff0000u) << "frame 0 is skipped, frame 1 drawn";
    });
    SDL_FreeSurface(rouge);
    SDL_FreeSurface(cible);
}

}  // namespace
