// Ships and shots: firing copies into free slots, the play-field limits that cull shots,
// 16-bit movement, the colour switch and the two-frame drawing of shots on real pixels.
#include <gtest/gtest.h>

#include "objects/tir.h"
#include "objects/vaisseau.h"
#include "tests/objects/outils_objets.h"

namespace {

using namespace outils;

constexpr Rgb ROUGE_VIF{248, 0, 0};
constexpr Rgb VERT_VIF{0, 252, 0};

// The two images differ in colour alone, so a pixel read back from the screen tells which one was
// drawn. They are made after Fixture::SetUp and shared by the ships and shots of a test.
class TirVaisseau : public Fixture {
protected:
    SDL_Surface* img1 = nullptr;
    SDL_Surface* img2 = nullptr;
    void SetUp() override {
        Fixture::SetUp();
        img1 = unie(4, 6, ROUGE_VIF);
        img2 = unie(4, 6, VERT_VIF);
    }
    // Only the number of shot slots varies between tests. The hit size is given separately from
    // the 33 x 45 rectangle: demi_largeur comes out as 7, not as half of 33.
    Vaisseau* vaisseau(int32_t nb_tirs_max) {
        return creer_vaisseau(creer_rect(300, 400, 33, 45), 3, nb_tirs_max, img1, ROUGE, img2, 13,
                              100, 7, 13);
    }
    // The 4 x 6 rectangle matches the images, so a shot covers exactly its own position. By
    // default it is red and climbs 10 pixels a move, since y grows downwards.
    Tir* modele(int32_t x, int32_t y, int32_t type = TIR_ROUGE, int32_t dx = 0, int32_t dy = -10) {
        return creer_tir_anime(creer_rect(x, y, 4, 6), img1, img2, type, dx, dy);
    }
};

TEST_F(TirVaisseau, ConstructorsStartIdle) {
    // With a single image given, both frames point to it and the animation shows no change.
    Tir* t = creer_tir(creer_rect(1, 2, 3, 4), img1, TIR_LOURD, -5, 7);
    EXPECT_EQ(t->image1, img1);
    EXPECT_EQ(t->image2, img1);
    EXPECT_EQ(t->compteur, 0);
    EXPECT_EQ(t->seuil1, 5);
    EXPECT_EQ(t->seuil2, 10);
    EXPECT_EQ(t->type, TIR_LOURD);
    EXPECT_EQ(t->dx, -5);
    EXPECT_EQ(t->dy, 7);
    EXPECT_TRUE(meme_rect(t->position, creer_rect(1, 2, 3, 4)));

    Vaisseau* v = vaisseau(30);
    EXPECT_EQ(v->nb_tirs_max, 30);
    EXPECT_EQ(v->nb_tirs, 0);
    // Slots are tested against null to find a free one, so each must start null, not merely be
    // left out of nb_tirs.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(v->tirs[i], nullptr);
    EXPECT_EQ(v->etape_explosion, 0);
    EXPECT_EQ(v->instant_etape, 0u);
    EXPECT_EQ(v->invincibilite, 0);
    EXPECT_EQ(v->son_explosion, nullptr);
    EXPECT_EQ(v->demi_largeur, 7);
    EXPECT_EQ(v->demi_hauteur, 13);
}

TEST_F(TirVaisseau, FiringCopiesTheTemplateIntoTheFirstFreeSlot) {
    Vaisseau* v = vaisseau(3);
    Tir* m = modele(200, 300, TIR_BLEU, 2, -9);
    m->compteur = 7;  // a worn template: the copy still starts its animation afresh
    // The thresholds are not taken from the template either: the copy is expected to have 5 here,
    // not 1.
    m->seuil1 = 1;
    tirer(v, m);
    ASSERT_NE(v->tirs[0], nullptr);
    // The ship holds a shot of its own, which is why one template can be fired again and again.
    EXPECT_NE(v->tirs[0], m);
    EXPECT_EQ(v->nb_tirs, 1);
    const Tir* c = v->tirs[0];
    EXPECT_TRUE(meme_rect(c->position, m->position));
    EXPECT_EQ(c->image1, img1);
    EXPECT_EQ(c->image2, img2);
    EXPECT_EQ(c->type, TIR_BLEU);
    EXPECT_EQ(c->dx, 2);
    EXPECT_EQ(c->dy, -9);
    EXPECT_EQ(c->compteur, 0);
    EXPECT_EQ(c->seuil1, 5);
    EXPECT_EQ(c->seuil2, 10);

    tirer(v, m);
    tirer(v, m);
    EXPECT_EQ(v->nb_tirs, 3);
    // Keeping the pointers shows that a shot fired at a full ship replaces none of those in
    // flight, which the count alone would not reveal.
    Tir* avant[3] = {v->tirs[0], v->tirs[1], v->tirs[2]};
    tirer(v, m);  // full: lost
    EXPECT_EQ(v->nb_tirs, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v->tirs[i], avant[i]);

    // The freed lowest slot is taken first even with higher slots free.
    supprimer_tir(v, 2);
    // Only slot 1 is still taken, so the next shot must land in slot 0 and leave slot 2 null.
    supprimer_tir(v, 0);
    EXPECT_EQ(v->nb_tirs, 1);
    tirer(v, m);
    EXPECT_NE(v->tirs[0], nullptr);
    EXPECT_EQ(v->tirs[2], nullptr);
    EXPECT_EQ(v->nb_tirs, 2);
}

TEST_F(TirVaisseau, AShipWithoutSlotsNeverFires) {
    Vaisseau* v = vaisseau(0);
    tirer(v, modele(200, 300));
    EXPECT_EQ(v->nb_tirs, 0);
}

TEST_F(TirVaisseau, RemovingAnEmptySlotKeepsTheCount) {
    Vaisseau* v = vaisseau(2);
    tirer(v, modele(200, 300));
    // Slot 1 exists but is empty, while 5 lies past the two slots. The count may drop only when a
    // shot is really removed.
    supprimer_tir(v, 1);
    supprimer_tir(v, 5);
    EXPECT_EQ(v->nb_tirs, 1);
}

// Where a shot stands when deplacer_tirs runs, and whether it stays (and moves) or goes.
struct CasLimite {
    int32_t x, y, type;
    bool reste;
};

TEST_F(TirVaisseau, ShotsLeaveAtThePlayFieldLimits) {
    // Red shots stay for x from 139 to 501 and y from 1 to 479. TIR_PERCANT ignores the side
    // limits, even at x = -5, but still goes at y = 0 or 480; TIR_LOURD gets no such exemption.
    const CasLimite cas[] = {
        {138, 240, TIR_ROUGE, false}, {139, 240, TIR_ROUGE, true},  {501, 240, TIR_ROUGE, true},
        {502, 240, TIR_ROUGE, false}, {300, 0, TIR_ROUGE, false},   {300, 1, TIR_ROUGE, true},
        {300, 479, TIR_BLEU, true},   {300, 480, TIR_BLEU, false},  {300, -1, TIR_LOURD, false},
        {300, -30, TIR_ROUGE, false}, {10, 240, TIR_PERCANT, true}, {630, 240, TIR_PERCANT, true},
        {10, 0, TIR_PERCANT, false},  {10, 480, TIR_PERCANT, false}, {-5, 100, TIR_PERCANT, true},
        {10, 240, TIR_LOURD, false},
    };
    for (const CasLimite& c : cas) {
        Vaisseau* v = vaisseau(1);
        // The limits are tested before the move: a shot at x = 501 stays and ends at 504, already
        // outside.
        tirer(v, modele(c.x, c.y, c.type, 3, -2));
        deplacer_tirs(v);
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y << " type " << c.type);
        if (c.reste) {
            ASSERT_NE(v->tirs[0], nullptr);
            EXPECT_EQ(v->tirs[0]->position.x, c.x + 3);
            EXPECT_EQ(v->tirs[0]->position.y, c.y - 2);
            EXPECT_EQ(v->nb_tirs, 1);
        } else {
            EXPECT_EQ(v->tirs[0], nullptr);
            EXPECT_EQ(v->nb_tirs, 0);
        }
    }
}

TEST_F(TirVaisseau, AShotIsDroppedTheFrameAfterItCrossesALimit) {
    Vaisseau* v = vaisseau(1);
    tirer(v, modele(300, 15, TIR_ROUGE, 0, -10));
    deplacer_tirs(v);  // 15 -> 5
    deplacer_tirs(v);  // 5 -> -5: crossed, still held
    ASSERT_NE(v->tirs[0], nullptr);
    EXPECT_EQ(v->tirs[0]->position.y, -5);
    // This call finds y = -5 and removes the shot instead of moving it.
    deplacer_tirs(v);
    EXPECT_EQ(v->tirs[0], nullptr);
}

TEST_F(TirVaisseau, MovesAreSixteenBitAdditions) {
    struct Cas {
        int16_t x, y;
        int32_t dx, dy;
        int16_t x_attendu, y_attendu;
    };
    // 32767 + 1 wraps to -32768, and -32768 - 1 to 32767. A step of 65538 counts as 2, so 100
    // becomes 102.
    const Cas cas[] = {
        {10, 20, 5, -30, 15, -10},
        {32767, -32768, 1, -1, -32768, 32767},
        {100, 100, 65536 + 2, -65536 - 3, 102, 97},  // only the low 16 bits count
    };
    for (const Cas& c : cas) {
        Vaisseau* v = vaisseau(0);
        placer_vaisseau(v, creer_rect(c.x, c.y, 33, 45));
        deplacer_vaisseau(v, c.dx, c.dy);
        EXPECT_EQ(v->position.x, c.x_attendu);
        EXPECT_EQ(v->position.y, c.y_attendu);
        EXPECT_EQ(v->position.w, 33);
    }
}

TEST_F(TirVaisseau, ColourSwitchGoesRedBlueRed) {
    // Blue and neutral both turn red; only red gives blue.
    const int32_t cas[][2] = {{ROUGE, BLEU}, {BLEU, ROUGE}, {NEUTRE, ROUGE}};
    for (const auto& c : cas) {
        Vaisseau* v = vaisseau(0);
        v->couleur = c[0];
        changer_couleur(v);
        EXPECT_EQ(v->couleur, c[1]) << "from " << c[0];
    }
}

TEST_F(TirVaisseau, SettersStoreTheirValue) {
    Vaisseau* v = vaisseau(0);
    Mix_Chunk* s = son("boum.wav");
    fixer_son_explosion(v, s);
    // Too large for 16 bits, so vie has to be held in a wider type than the coordinates.
    fixer_vie(v, 100000);
    fixer_image(v, img2);
    fixer_explosion(v, 4);
    fixer_invincibilite(v, 200);
    Rect r = creer_rect(-4, 500, 10, 11);
    placer_vaisseau(v, r);
    r.x = 99;  // a copy is kept
    EXPECT_EQ(v->son_explosion, s);
    EXPECT_EQ(v->vie, 100000);
    EXPECT_EQ(v->image, img2);
    EXPECT_EQ(v->etape_explosion, 4);
    EXPECT_EQ(v->invincibilite, 200);
    EXPECT_TRUE(meme_rect(v->position, creer_rect(-4, 500, 10, 11)));
}

TEST_F(TirVaisseau, ShotsShowImage2MostlyAndImage1OnceInAWhile) {
    Vaisseau* v = vaisseau(2);
    tirer(v, modele(200, 100));
    tirer(v, modele(260, 100));
    // 6 frames of image2, then image1 once, then 4 of image2 and image1 once, again and again.
    const std::string attendu = "22222212222122221";
    std::string vu0, vu1;
    // The last frame shows image1, so both shots are red for the extent check below: from x = 200
    // to 260 + 4, 64 wide.
    for (size_t f = 0; f < attendu.size(); ++f) {
        // Without this, a shot that was not drawn would still show the previous frame's pixels.
        effacer(ecran);
        afficher_tirs(v, ecran);
        // Each shot is sampled one pixel inside its corner and noted in its own string, so a
        // counter shared between the shots would show up. A '?' means neither image was there.
        for (auto [x, vu] : {std::pair{200, &vu0}, std::pair{260, &vu1}}) {
            const Rgb c = lire(ecran, x + 1, 101);
            *vu += c == ROUGE_VIF ? '1' : c == VERT_VIF ? '2' : '?';
        }
    }
    EXPECT_EQ(vu0, attendu);
    EXPECT_EQ(vu1, attendu);
    // Drawn whole, at the shot's rectangle, and nowhere else.
    EXPECT_EQ(texte(etendue(ecran, ROUGE_VIF)), texte(SDL_Rect{200, 100, 64, 6}));
}

TEST_F(TirVaisseau, ShotsAreClippedByTheScreen) {
    Vaisseau* v = vaisseau(1);
    // Firing and drawing do not apply the play-field limits, so this shot stays although x is past
    // 501. Columns 638 and 639 and rows 477 to 479 fit on the screen, leaving 2 x 3 of its 4 x 6
    // pixels, green because image2 comes first.
    tirer(v, modele(638, 477));
    afficher_tirs(v, ecran);
    EXPECT_EQ(texte(etendue(ecran, VERT_VIF)), texte(SDL_Rect{638, 477, 2, 3}));
}

}  // namespace
