// The joystick record: nothing connected, the hat's four directions and diagonals, the four
// buttons, and closing, through the simulated platform's joystick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "objects/manette.h"
#include "platform/plateforme.h"
#include "platform/simulation.h"

namespace {

std::vector<int> drapeaux(const Manette* m) {
    return {m->haut, m->bas, m->gauche, m->droite, m->bouton[0], m->bouton[1], m->bouton[2], m->bouton[3]};
}

class ManetteTest : public ::testing::Test {
protected:
    void SetUp() override { sim_reinitialiser(); }
    void TearDown() override {
        fermer_manette();
        sim_reinitialiser();
    }
};

TEST_F(ManetteTest, WithoutAJoystickEverythingIsZero) {
    ouvrir_manette();
    // Even with the hat and buttons "held", no opened joystick reads nothing.
    sim_fixer_chapeau(SDL_HAT_UP | SDL_HAT_LEFT);
    sim_tenir_bouton(0, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(drapeaux(lire_manette()), std::vector<int>(8, 0));
    // No button event reaches the game either: joystick events stay off.
    sim_pousser_bouton(1);
    SDL_Event e;
    while (pf_evenement(&e)) EXPECT_NE(e.type, SDL_JOYBUTTONDOWN);
    fermer_manette();
    fermer_manette();  // harmless, twice
}

TEST_F(ManetteTest, HatAndButtons) {
    sim_brancher_manette(true);
    ouvrir_manette();
    const Manette* m = lire_manette();
    EXPECT_EQ(lire_manette(), m);  // one record for the whole program
    const struct {
        uint8_t chapeau;
        std::vector<int> boutons_tenus;
        std::vector<int> attendu;
    } cas[] = {
        {SDL_HAT_CENTERED, {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {SDL_HAT_UP, {}, {1, 0, 0, 0, 0, 0, 0, 0}},
        {SDL_HAT_DOWN, {}, {0, 1, 0, 0, 0, 0, 0, 0}},
        {SDL_HAT_LEFT, {}, {0, 0, 1, 0, 0, 0, 0, 0}},
        {SDL_HAT_RIGHT, {}, {0, 0, 0, 1, 0, 0, 0, 0}},
        {SDL_HAT_RIGHTUP, {}, {1, 0, 0, 1, 0, 0, 0, 0}},   // a diagonal sets two flags
        {SDL_HAT_LEFTDOWN, {}, {0, 1, 1, 0, 0, 0, 0, 0}},
        {SDL_HAT_CENTERED, {0}, {0, 0, 0, 0, 1, 0, 0, 0}},
        {SDL_HAT_CENTERED, {3}, {0, 0, 0, 0, 0, 0, 0, 1}},
        {SDL_HAT_UP, {1, 2}, {1, 0, 0, 0, 0, 1, 1, 0}},
        {SDL_HAT_CENTERED, {4, 5}, {0, 0, 0, 0, 0, 0, 0, 0}},  // buttons past 3 are not read
    };
    for (const auto& c : cas) {
        sim_relacher_tout();
        sim_fixer_chapeau(c.chapeau);
        for (int b : c.boutons_tenus) sim_tenir_bouton(b, true);
        EXPECT_EQ(drapeaux(lire_manette()), c.attendu) << int(c.chapeau);
        EXPECT_EQ(drapeaux(m), c.attendu) << "the kept pointer sees the latest reading";
    }
}

TEST_F(ManetteTest, ButtonEventsAreEnabled) {
    sim_brancher_manette(true);
    ouvrir_manette();
    sim_pousser_bouton(2);
    SDL_Event e;
    int boutons = 0;
    while (pf_evenement(&e)) {
        if (e.type != SDL_JOYBUTTONDOWN) continue;
        ++boutons;
        EXPECT_EQ(e.jbutton.which, 0);
        EXPECT_EQ(e.jbutton.button, 2);
    }
    EXPECT_EQ(boutons, 1);
}

TEST_F(ManetteTest, CloseThenRead) {
    sim_brancher_manette(true);
    ouvrir_manette();
    sim_fixer_chapeau(SDL_HAT_DOWN);
    sim_tenir_bouton(1, true);
    EXPECT_EQ(lire_manette()->bas, 1);
    fermer_manette();
    // Closed at shutdown: nothing is read through the old handle any more.
    EXPECT_EQ(drapeaux(lire_manette()), std::vector<int>(8, 0));
}

}  // namespace
