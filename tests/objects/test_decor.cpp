// Background strips and the two-strip scroll: offsets over whole cycles, and the picture the
// two blits leave on the screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "objects/arene.h"
#include "objects/decor.h"
#include "tests/commun/outils_test.h"
#include "platform/simulation.h"

namespace {

using outils_test::dans_le_format;
using outils_test::lire_rgb;
using outils_test::RGB;

class DecorTest : public ::testing::Test {
protected:
    void TearDown() override { liberer_tout(); }
};

TEST_F(DecorTest, MovesAndPlaces) {
    Rect r = creer_rect(5, 6, 7, 8);
    Decor* d = creer_decor(r, nullptr);
    r.x = 99;  // the strip keeps its own copy
    EXPECT_EQ(d->position.x, 5);
    deplacer_decor(d, -10, 3);
    EXPECT_EQ(d->position.x, -5);
    EXPECT_EQ(d->position.y, 9);
    EXPECT_EQ(d->position.w, 7);
    deplacer_decor(d, 0, -20);  // up
    EXPECT_EQ(d->position.y, -11);
    deplacer_decor(d, 0, 32767 + 11 + 1);  // a 16-bit addition wraps
    EXPECT_EQ(d->position.y, -32768);
    placer_decor(d, creer_rect(1, 2, 3, 4));
    EXPECT_EQ((std::vector<int>{d->position.x, d->position.y, d->position.w, d->position.h}),
              (std::vector<int>{1, 2, 3, 4}));
}

// The offset drawn after each frame of `pas` steps of speed v, over `trames` frames.
std::vector<int> decalages(int pas, int v, int trames) {
    Defilement d = creer_defilement(nullptr);
    std::vector<int> s;
    for (int i = 0; i < trames; ++i) {
        for (int k = 0; k < pas; ++k) pas_defilement(&d, v);
        const int y = d.bande1->position.y;
        // The window and the destination always agree with the offset.
        EXPECT_EQ(d.bande2->position.y, y == 0 ? 0 : 480 - y);
        EXPECT_EQ(d.bande2->position.h, y);
        EXPECT_EQ(d.destination.y, 0);
        EXPECT_EQ(d.destination.h, y);
        EXPECT_EQ(d.bande1->position.h, 480);
        s.push_back(y);
    }
    return s;
}

TEST_F(DecorTest, ScrollCycles) {
    struct Cas {
        int pas, v, periode;
        std::vector<int> debut;  // the first offsets drawn
    };
    const Cas cas[] = {
        {1, 2, 240, {2, 4, 6}},    // 2 .. 478, then 0
        {2, 2, 120, {4, 8, 12}},   // 4 .. 476, then 0 (the second step resets), then 4
        {1, 1, 479, {1, 2, 3}},    // 1 .. 478, then 0: 479 is never shown
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.periode);
        const std::vector<int> s = decalages(c.pas, c.v, 3 * c.periode);
        for (size_t i = 0; i < c.debut.size(); ++i) EXPECT_EQ(s[i], c.debut[i]);
        EXPECT_EQ(s[c.periode - 1], 0);
        EXPECT_EQ(s[c.periode - 2], c.pas == 2 ? 476 : 478);
        for (size_t i = c.periode; i < s.size(); ++i) ASSERT_EQ(s[i], s[i - c.periode]) << i;
        for (int y : s) {
            EXPECT_GE(y, 0);
            EXPECT_LE(y, 478);
        }
    }
}

// A 640 x 480 picture whose row y has the colour (y / 2, 255 - y / 2, 7): every row can be
// told apart after the blits.
SDL_Surface* image_degrade() {
    SDL_Surface* s = outils_test::creer_surface_test(640, 480);
    for (int y = 0; y < 480; ++y) {
        SDL_Rect r{0, static_cast<Sint16>(y), 640, 1};
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, uint8_t(y / 2), uint8_t(255 - y / 2), 7));
    }
    return s;
}

TEST_F(DecorTest, ThePictureIsDrawn) {
    SDL_Surface* ecran = outils_test::ecran_test();
    ASSERT_NE(ecran, nullptr) << SDL_GetError();
    sim_reinitialiser();
    SDL_Surface* image = image_degrade();
    auto rangee = [&](int y) { return dans_le_format(ecran, RGB{uint8_t(y / 2), uint8_t(255 - y / 2), 7}); };

    Defilement d = creer_defilement(image);
    for (int s : {0, 100, 478}) {
        SCOPED_TRACE(s);
        while (d.bande1->position.y != s) pas_defilement(&d, 2);
        SDL_FillRect(ecran, nullptr, SDL_MapRGB(ecran->format, 255, 0, 255));
        dessiner_defilement(&d, image, ecran);
        // Screen row r shows image row r - s below the offset, and the image's bottom rows
        // 480 - s + r above it.
        for (int r : {0, 1, s - 1, s, s + 1, 479}) {
            if (r < 0 || r > 479) continue;
            const int source = r >= s ? r - s : 480 - s + r;
            EXPECT_EQ(lire_rgb(ecran, 320, r), rangee(source)) << "row " << r;
            EXPECT_EQ(lire_rgb(ecran, 0, r), rangee(source)) << "row " << r;
            EXPECT_EQ(lire_rgb(ecran, 639, r), rangee(source)) << "row " << r;
        }
    }
    SDL_FreeSurface(image);
}

}  // namespace
