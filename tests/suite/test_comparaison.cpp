// The suite's comparison of two pictures: many tests only ever ask it whether two pictures are
// the same, so a comparison that stopped looking would let all of them pass. Each case below
// changes one pixel somewhere and must be seen (or, beyond the rows asked for, not).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/commun/outils_test.h"

namespace {

struct Cas {
    const char* nom;
    int x, y;     // the pixel changed in the second picture (-1: none)
    int lignes;   // rows compared (-1: all)
    bool memes;
};

const Cas CAS[] = {
    {"untouched", -1, -1, -1, true},
    {"first pixel", 0, 0, -1, false},
    {"last pixel of the first row", 639, 0, -1, false},
    {"first pixel of the last row", 0, 479, -1, false},
    {"last pixel", 639, 479, -1, false},
    {"middle", 320, 240, -1, false},
    {"last row compared", 100, 9, 10, false},
    {"first row not compared", 100, 10, 10, true},
};

void poser(SDL_Surface* s, int x, int y, uint16_t v) {
    *reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 2) = v;
}

}  // namespace

TEST(ComparaisonDImages, OnePixelChangedAnywhereIsSeen) {
    for (const Cas& c : CAS) {
        SDL_Surface* a = outils_test::creer_surface_test(640, 480, {10, 20, 30});
        SDL_Surface* b = outils_test::creer_surface_test(640, 480, {10, 20, 30});
        ASSERT_TRUE(a && b);
        if (c.x >= 0) poser(b, c.x, c.y, 0xFFFF);
        EXPECT_EQ(outils_test::memes_pixels(a, b, c.lignes), c.memes) << c.nom;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}

TEST(ComparaisonDImages, PicturesOfOtherSizesOrDepthsAreNotTheSame) {
    SDL_Surface* a = outils_test::creer_surface_test(640, 480);
    SDL_Surface* plus_etroite = outils_test::creer_surface_test(639, 480);
    SDL_Surface* moins_haute = outils_test::creer_surface_test(640, 479);
    SDL_Surface* profonde = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_TRUE(a && plus_etroite && moins_haute && profonde);
    EXPECT_FALSE(outils_test::memes_pixels(a, plus_etroite));
    EXPECT_FALSE(outils_test::memes_pixels(a, moins_haute));
    EXPECT_FALSE(outils_test::memes_pixels(a, profonde));
    EXPECT_FALSE(outils_test::memes_pixels(a, nullptr));
    for (SDL_Surface* s : {a, plus_etroite, moins_haute, profonde}) SDL_FreeSurface(s);
}
