// Rect building, the random generator and the two hit tests.
#include <gtest/gtest.h>

#include "objects/collision.h"
#include "objects/hasard.h"
#include "objects/rect.h"
#include "objects/tir.h"
#include "objects/vaisseau.h"

namespace {

TEST(Rect, TruncatesTo16Bits) {
    const Rect r = creer_rect(-10, 70000, 65536 + 33, -1);
    EXPECT_EQ(r.x, -10);
    EXPECT_EQ(r.y, int16_t(70000 - 65536));
    EXPECT_EQ(r.w, 33);
    EXPECT_EQ(r.h, 65535);
}

// The generator's state is the whole program's; each test puts it back where it was.
class Generateur : public ::testing::Test {
protected:
    void SetUp() override { sauve = etat_generateur(); }
    void TearDown() override { fixer_etat_generateur(sauve); }
    uint32_t sauve = 0;
};

TEST_F(Generateur, FirstDrawsFromTheSeed) {
    const uint32_t aleatoires[] = {1103527590u, 377401576u, 662824084u, 1147902782u, 2035015475u};
    const int32_t sur_640[] = {550, 616, 404, 62, 435};
    fixer_etat_generateur(1);
    for (uint32_t attendu : aleatoires) EXPECT_EQ(generateur(), attendu);
    fixer_etat_generateur(1);
    const uint64_t avant = nombre_aleatoires();
    for (int32_t attendu : sur_640) EXPECT_EQ(aleatoire(640), attendu);
    EXPECT_EQ(nombre_aleatoires() - avant, 5u);
}

TEST_F(Generateur, TheDrawsModuloAtItsBounds) {
    // States whose next value falls on or around 0x7fffffff: the draw stays in
    // 0 .. 2147483646 and the state keeps all 32 bits.
    const struct {
        uint32_t etat_avant;
        uint32_t etat_apres;
        uint32_t valeur;
    } cas[] = {
        {2378021662u, 0x7fffffffu, 0},
        {2667827129u, 0x7ffffffeu, 2147483646u},
        {520343481u, 0xfffffffeu, 0},
        {230538014u, 0xffffffffu, 1},
    };
    for (const auto& c : cas) {
        fixer_etat_generateur(c.etat_avant);
        EXPECT_EQ(generateur(), c.valeur) << c.etat_avant;
        EXPECT_EQ(etat_generateur(), c.etat_apres) << c.etat_avant;
    }
    // aleatoire keeps the signed remainder of that draw.
    fixer_etat_generateur(2667827129u);
    EXPECT_EQ(aleatoire(1000), 2147483646 % 1000);
    fixer_etat_generateur(2667827129u);
    EXPECT_EQ(aleatoire(1), 0);
}

Vaisseau vaisseau(int x, int y, int w, int h, int demi_largeur, int demi_hauteur) {
    Vaisseau v{};
    v.position = creer_rect(x, y, w, h);
    v.demi_largeur = demi_largeur;
    v.demi_hauteur = demi_hauteur;
    return v;
}

Tir tir(int x, int y, int w, int h) {
    Tir t{};
    t.position = creer_rect(x, y, w, h);
    return t;
}

TEST(Collision, ShipBoundsAreStrict) {
    // The player's ship (33 x 45, half-sizes 7 and 13): centre (16, 22) at the origin.
    const Vaisseau joueur = vaisseau(0, 0, 33, 45, 7, 13);
    struct Cas {
        int x, y;  // the other ship's corner; its 20 x 20 box has its centre at (x + 10, y + 10)
        bool touche;
    };
    // Half-width sum 7 + 5 = 12, half-height sum 13 + 5 = 18.
    const Cas cas[] = {
        {16 + 12 - 10, 22 - 10, false},      // exactly 12 apart horizontally: touching only
        {16 + 11 - 10, 22 - 10, true},       // one pixel closer
        {16 - 12 - 10, 22 - 10, false},      // same on the left
        {16 - 11 - 10, 22 - 10, true},
        {16 - 10, 22 + 18 - 10, false},      // exactly 18 apart vertically
        {16 - 10, 22 + 17 - 10, true},
        {16 - 10, 22 - 18 - 10, false},
        {16 + 11 - 10, 22 + 18 - 10, false}, // close horizontally but not vertically
    };
    for (const Cas& c : cas) {
        const Vaisseau autre = vaisseau(c.x, c.y, 20, 20, 5, 5);
        EXPECT_EQ(collision_vaisseaux(&joueur, &autre), c.touche) << c.x << "," << c.y;
        EXPECT_EQ(collision_vaisseaux(&autre, &joueur), c.touche) << c.x << "," << c.y;
    }
}

TEST(Collision, AOnePixelWideShot) {
    // Ship centre (16, 22), half-width 7: a 1-pixel shot (half-extent 0) hits only when its
    // column is strictly inside 16 +/- 7.
    const Vaisseau joueur = vaisseau(0, 0, 33, 45, 7, 13);
    const struct {
        int x;
        bool touche;
    } cas[] = {{9, false}, {10, true}, {16, true}, {22, true}, {23, false}};
    for (const auto& c : cas) {
        const Tir t = tir(c.x, 20, 1, 4);
        EXPECT_EQ(collision_tir(&t, &joueur), c.touche) << c.x;
    }
}

TEST(Collision, ShotHalfHeights) {
    // An 8 x 10 shot: half-extents 4 and 5; ship half-height 13: vertical sum 18.
    const Vaisseau joueur = vaisseau(0, 0, 33, 45, 7, 13);
    const struct {
        int y;
        bool touche;
    } cas[] = {{22 + 18 - 5, false}, {22 + 17 - 5, true}, {22 - 18 - 5, false}, {22 - 17 - 5, true}};
    for (const auto& c : cas) {
        const Tir t = tir(12, c.y, 8, 10);
        EXPECT_EQ(collision_tir(&t, &joueur), c.touche) << c.y;
    }
}

TEST(Collision, NegativeXPartlyOffScreen) {
    // x = -10, w = 20 has its centre at 0; a ship centred at 0 with a small box overlaps it,
    // one centred 11 pixels right with half-widths 5 + 5 does not.
    const Vaisseau gauche = vaisseau(-10, 0, 20, 20, 5, 5);
    const Vaisseau proche = vaisseau(-1 - 10, 0, 20, 20, 5, 5);
    const Vaisseau loin = vaisseau(10 - 10, 0, 20, 20, 5, 5);
    EXPECT_TRUE(collision_vaisseaux(&gauche, &proche));
    EXPECT_FALSE(collision_vaisseaux(&gauche, &loin));
    const Tir t = tir(-10, 0, 20, 20);  // centre (0, 10), half-extents 10
    const Vaisseau v = vaisseau(14 - 10, 0, 20, 20, 5, 5);   // centre 14: 14 < 15
    const Vaisseau v2 = vaisseau(15 - 10, 0, 20, 20, 5, 5);  // centre 15: touching
    EXPECT_TRUE(collision_tir(&t, &v));
    EXPECT_FALSE(collision_tir(&t, &v2));
}

}  // namespace
