// The real platform's frame loop (platform/reelle.cpp) on SDL's dummy video driver: a frame
// with nothing new to show (a still picture) is not flipped, so it costs no comparison and no
// copy; a window that may have lost its picture (uncovered, shown again) has it shown again at
// the next frame's end, still picture or not. Counted by the flip watcher the platform offers
// its benchmark and by the platform's own count of frames, never by the clock: the keys are
// given at frame counts, however slow the machine.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "platform/plateforme.h"
#include "platform/reelle.h"
#include "shell/scene.h"

namespace {

int flips = 0;

class TramesImmobiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(ecran = pf_ouvrir_ecran("Kestravel"), nullptr) << SDL_GetError();
        ASSERT_TRUE(pf_demarrer());
        reel_guetter_flip({[] { ++flips; }, nullptr});
        // The intro's three pictures, each of its own colour.
        for (int slot : {IMG_PROGRAMMER, IMG_RESOURCES, IMG_KEYBOARD}) {
            SDL_Surface* s = SDL_CreateRGBSurface(0, 640, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, uint8_t(slot * 40), 128, uint8_t(255 - slot * 40)));
            r.images[slot] = s;
        }
    }
    static void TearDownTestSuite() {
        reel_guetter_flip({nullptr, nullptr});
        for (SDL_Surface*& s : r.images) SDL_FreeSurface(s), s = nullptr;
        pf_fermer();
    }
    void SetUp() override {
        flips = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    static inline SDL_Surface* ecran = nullptr;
    static inline Ressources r{};
};

SDL_Event evenement(uint8_t type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_ACTIVEEVENT) {
        e.active.gain = 1;
        e.active.state = SDL_APPACTIVE;
    }
    return e;
}

SDL_Event touche(SDLKey k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    return e;
}

// Frames given by hand: a picture, still frames, then an event that tells the window may have
// lost its picture, read by a still frame's step as a screen reads its events.
struct CasEvenement {
    const char* nom;
    uint8_t type;
};

void PrintTo(const CasEvenement& c, std::ostream* o) { *o << c.nom; }

class Reafficher : public TramesImmobiles, public ::testing::WithParamInterface<CasEvenement> {};

TEST_P(Reafficher, AStillFrameIsNotFlippedUnlessTheWindowLostItsPicture) {
    struct Jeu {
        uint8_t type;
        int pas = 0;
        std::vector<int> flips_par_trame;  // flips counted when each step began
    } jeu{GetParam().type, 0, {}};
    const uint64_t trames_avant = pf_trames();
    pf_boucle(
        [](void* p) {
            Jeu& j = *static_cast<Jeu*>(p);
            j.flips_par_trame.push_back(flips);
            const uint32_t t = pf_horloge();
            if (j.pas == 8) return PAS_FINI;
            if (j.pas == 4) {
                SDL_Event e = evenement(j.type);
                SDL_PushEvent(&e);
            }
            SDL_Event e;
            while (pf_evenement(&e)) {
            }
            const int n = j.pas++;
            if (n == 0) SDL_FillRect(ecran, nullptr, SDL_MapRGB(ecran->format, 10, 200, 30));
            return n == 0 ? pas_image(t, t) : pas_trame(t, t);
        },
        &jeu);
    // Flipped at frame 0, and again at frame 4's end only.
    EXPECT_EQ(jeu.flips_par_trame, (std::vector<int>{0, 1, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(pf_trames() - trames_avant, 8u);
}

INSTANTIATE_TEST_SUITE_P(Plateforme, Reafficher,
                         ::testing::Values(CasEvenement{"Uncovered", SDL_VIDEOEXPOSE},
                                           CasEvenement{"ShownAgain", SDL_ACTIVEEVENT}),
                         [](const auto& i) { return std::string(i.param.nom); });

// A still frame whose next step is due two periods on (the game-over picture's) is ended at
// once, and the loop sleeps once to the next step instead of twice: counted as the times the
// thread went to sleep of its own (its voluntary context switches), one per still frame.
TEST_F(TramesImmobiles, AStillFrameSleepsOnceToItsNextStep) {
    constexpr int TRAMES = 10;
    struct Jeu {
        int pas = 0;
    } jeu;
    rusage avant{}, apres{};
    getrusage(RUSAGE_THREAD, &avant);
    pf_boucle(
        [](void* p) {
            Jeu& j = *static_cast<Jeu*>(p);
            const uint32_t t = pf_horloge();
            if (j.pas == 0) return ++j.pas, pas_image(t, t);  // the picture, shown at once
            if (j.pas++ > TRAMES) return PAS_FINI;
            return pas_trame(t + PERIODE_NIVEAU_MS, t + 2 * PERIODE_NIVEAU_MS);
        },
        &jeu);
    getrusage(RUSAGE_THREAD, &apres);
    const long sommeils = apres.ru_nvcsw - avant.ru_nvcsw;
    EXPECT_GE(sommeils, TRAMES);
    EXPECT_LT(sommeils, TRAMES + TRAMES / 2) << "a still frame woke more than once";
    EXPECT_EQ(flips, 1);
}

// The intro on the real platform: each of its three pictures is flipped once, at its first
// pass, however many passes it stays; RETURN is given at frame counts past its deaf passes.
TEST_F(TramesImmobiles, TheIntroFlipsEachPictureOnce) {
    struct Jeu {
        Scene scene;
        uint64_t debut;
        uint64_t trames = 0;
    } jeu{scene_intro(ecran, &r), pf_trames()};
    pf_boucle(
        [](void* p) {
            Jeu& j = *static_cast<Jeu*>(p);
            if (j.scene.finie) return PAS_FINI;
            const uint64_t n = pf_trames() - j.debut;
            if (n != j.trames) {  // a frame ended: the key of every fifteenth
                j.trames = n;
                if (n % 15 == 0) {
                    SDL_Event e = touche(SDLK_RETURN);
                    SDL_PushEvent(&e);
                }
            }
            return pas_scene(&j.scene);
        },
        &jeu);
    liberer_scene(&jeu.scene);
    EXPECT_EQ(flips, 3);
    EXPECT_EQ(pf_trames() - jeu.debut, 45u);
}

}  // namespace
