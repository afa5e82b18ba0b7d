// Enemies and their patterns: steps that move and hold, volleys and sounds on a step's first
// frame, looping and finishing, leaving the screen, and the drawing of an enemy (animation,
// one-frame flash, explosion frames with the centred MALIN explosion) on real pixels.
#include <gtest/gtest.h>

#include "objects/ennemi.h"
#include "objects/mouvement.h"
#include "tests/objects/outils_objets.h"

namespace {

using namespace outils;

// Red and blue are multiples of 8 and green of 4, so these values lose no bits when packed into
// 5-6-5 pixels and can be compared exactly once read back.
constexpr Rgb COULEUR_A{248, 0, 0};
constexpr Rgb COULEUR_B{0, 252, 0};
constexpr Rgb COULEUR_FLASH{248, 252, 248};
constexpr Rgb COULEUR_TIR{0, 0, 248};
// One colour per explosion frame, so a single pixel read tells which frame was drawn.
const std::vector<Rgb> COULEURS_EXPLOSION = {{248, 128, 0}, {128, 128, 0}, {0, 128, 128}};

// Gives the tests solid-colour images of known size, so that reading a pixel or measuring a
// coloured area shows which image was drawn and where.
class EnnemiTest : public Fixture {
protected:
    SDL_Surface* image_a = nullptr;
    SDL_Surface* image_b = nullptr;
    SDL_Surface* flash = nullptr;
    SDL_Surface* tir_img = nullptr;
    SDL_Surface* explosion = nullptr;

    void SetUp() override {
        // This override replaces the base version, so the base set-up has to be called by hand,
        // before the images are made.
        Fixture::SetUp();
        image_a = unie(20, 16, COULEUR_A);
        image_b = unie(20, 16, COULEUR_B);
        flash = unie(20, 16, COULEUR_FLASH);
        tir_img = unie(4, 4, COULEUR_TIR);
        // Three 24 x 20 frames side by side. The frame size must agree with largeur_explosion and
        // hauteur_explosion in ennemi(), and the number of colours with nb_etapes_explosion.
        explosion = garder(bande(24, 20, COULEURS_EXPLOSION));
    }
    // Builds a 20 x 16 red enemy with a three-frame explosion at 50 ms a frame. The default boucle
    // of 0 runs the pattern once, 1 repeats it. The nature matters to the drawing, since MALIN
    // centres its explosion, and nb_tirs_max caps the shots the body can hold.
    Ennemi* ennemi(int32_t x, int32_t y, int32_t boucle = 0, const char* nature = "GOLGOTH",
                   int32_t nb_tirs_max = 5) {
        return creer_ennemi({.position = creer_rect(x, y, 20, 16), .vie = 10, .nb_tirs_max = nb_tirs_max,
                             .image = image_a, .couleur = ROUGE, .image_explosion = explosion,
                             .nb_etapes_explosion = 3, .duree_etape = 50, .apparition = 0,
                             .nature = nature, .boucle = boucle, .largeur_explosion = 24,
                             .hauteur_explosion = 20, .demi_largeur = 8, .demi_hauteur = 6, .points = 100});
    }
    // A 4 x 4 template shot; the last two arguments are its movement per step, here 0 across and 3
    // down.
    Tir* modele(int32_t x, int32_t y) {
        return creer_tir(creer_rect(x, y, 4, 4), tir_img, TIR_ROUGE, 0, 3);
    }
    // Runs n frames of the pattern.
    static void avancer(Ennemi* e, int n) {
        for (int i = 0; i < n; ++i) avancer_ennemi(e);
    }
};

TEST_F(EnnemiTest, ConstructorBuildsTheBodyAndIdlePattern) {
    Ennemi* e = creer_ennemi({.position = creer_rect(100, 50, 20, 16), .vie = 7, .nb_tirs_max = 4,
                              .image = image_a, .couleur = BLEU, .image_explosion = explosion,
                              .nb_etapes_explosion = 12, .duree_etape = 75, .apparition = 3000,
                              .nature = "MALIN", .boucle = BOUCLE_REPETEE, .largeur_explosion = 64,
                              .hauteur_explosion = 60, .demi_largeur = 9, .demi_hauteur = 8, .points = 250});
    const Vaisseau* c = e->corps;
    EXPECT_TRUE(meme_rect(c->position, creer_rect(100, 50, 20, 16)));
    EXPECT_EQ(c->vie, 7);
    EXPECT_EQ(c->nb_tirs_max, 4);
    EXPECT_EQ(c->image, image_a);
    EXPECT_EQ(c->couleur, BLEU);
    EXPECT_EQ(c->image_explosion, explosion);
    EXPECT_EQ(c->nb_etapes_explosion, 12);
    EXPECT_EQ(c->duree_etape, 75);
    EXPECT_EQ(c->demi_largeur, 9);
    EXPECT_EQ(c->demi_hauteur, 8);
    EXPECT_EQ(e->apparition, 3000);
    EXPECT_STREQ(e->nature, "MALIN");
    EXPECT_EQ(e->nb_mouvements_max, 500);
    // Walks the places that exist, not the limit of 500 checked above, because places_mouvements
    // is a separate count from nb_mouvements_max.
    for (int32_t i = 0; i < e->places_mouvements; ++i) EXPECT_EQ(e->mouvements[i], nullptr);
    EXPECT_EQ(e->etape, 0);
    EXPECT_EQ(e->repetition, 0);
    EXPECT_EQ(e->a_tire, 0);
    EXPECT_EQ(e->boucle, 1);
    EXPECT_EQ(e->largeur_explosion, 64);
    EXPECT_EQ(e->hauteur_explosion, 60);
    EXPECT_EQ(e->points, 250);
    // Both animation slots and the flash image start as the body's own image, so an enemy given no
    // other image still has something to show in each state.
    EXPECT_EQ(e->images[0], image_a);
    EXPECT_EQ(e->images[1], image_a);
    EXPECT_EQ(e->seuil_anim1, 10);
    EXPECT_EQ(e->seuil_anim2, 20);
    EXPECT_EQ(e->flash, 0);
    EXPECT_EQ(e->image_flash, image_a);

    Mix_Chunk* s = son("boum.wav");
    fixer_son_ennemi(e, s);
    fixer_image2(e, image_b);
    fixer_image_flash(e, flash);
    fixer_animation(e, 4, 8);
    EXPECT_EQ(e->corps->son_explosion, s);
    // fixer_image2 replaces slot 1 and must leave slot 0 alone.
    EXPECT_EQ(e->images[0], image_a);
    EXPECT_EQ(e->images[1], image_b);
    EXPECT_EQ(e->image_flash, flash);
    EXPECT_EQ(e->seuil_anim1, 4);
    EXPECT_EQ(e->seuil_anim2, 8);
}

TEST_F(EnnemiTest, StepsKeepCopiesOfAtMostTenTemplates) {
    // Twelve templates and a closing null: two more than a step can hold, so the copying has to
    // stop at the limit and not at the null.
    Tir* modeles[13];
    for (int i = 0; i < 12; ++i) modeles[i] = modele(150 + i, 100);
    modeles[12] = nullptr;
    Mix_Chunk* s = son("pan.wav");
    Mouvement* m = creer_mouvement_son(1, 2, 3, modeles, s);
    EXPECT_EQ(m->dx, 1);
    EXPECT_EQ(m->dy, 2);
    EXPECT_EQ(m->duree, 3);
    EXPECT_EQ(m->son, s);
    for (int i = 0; i < TIRS_PAR_MOUVEMENT; ++i) {
        ASSERT_NE(m->tirs[i], nullptr);
        EXPECT_NE(m->tirs[i], modeles[i]);  // a copy: the script may change its template
        EXPECT_EQ(m->tirs[i]->position.x, 150 + i);
    }
    modeles[0]->position.x = 400;
    EXPECT_EQ(m->tirs[0]->position.x, 150);

    // A list shorter than the limit ends at its null, and the places after it in the step stay
    // null.
    Tir* deux[] = {modeles[0], modeles[1], nullptr};
    Mouvement* m2 = creer_mouvement_tirs(0, 0, 5, deux);
    EXPECT_NE(m2->tirs[1], nullptr);
    EXPECT_EQ(m2->tirs[2], nullptr);
    EXPECT_EQ(m2->son, nullptr);
    Mouvement* m3 = creer_mouvement(0, 0, 5);
    for (const Tir* t : m3->tirs) EXPECT_EQ(t, nullptr);
}

TEST_F(EnnemiTest, PatternsHoldAtMostFiveHundredSteps) {
    Ennemi* e = ennemi(300, 100);
    Mouvement* m = creer_mouvement(0, 0, 1);
    // The pattern stores the pointer it is given, so one step object can fill all 500 places, as
    // the comparison with m below confirms.
    for (int i = 0; i < MOUVEMENTS_PAR_ENNEMI; ++i) ajouter_mouvement(e, m);
    Mouvement* de_trop = creer_mouvement(5, 5, 1);
    // The 501st step is dropped without disturbing the others. Its movement of 5, 5 would also
    // show in the final position if it ever ran.
    ajouter_mouvement(e, de_trop);
    ASSERT_EQ(e->places_mouvements, MOUVEMENTS_PAR_ENNEMI);
    for (int32_t i = 0; i < MOUVEMENTS_PAR_ENNEMI; ++i) EXPECT_EQ(e->mouvements[i], m) << i;
    // The 500th step ends the pattern as a null step would.
    avancer(e, 500);
    EXPECT_EQ(e->boucle, 2);
    // Each step lasts one frame, so 500 calls leave etape at 500, one past the last valid index of
    // 499. A further call must not read a step there.
    EXPECT_EQ(e->etape, 500);
    avancer_ennemi(e);  // nothing left to run
    EXPECT_EQ(e->corps->position.x, 300);
}

TEST_F(EnnemiTest, APatternMovesTenPixelsThenHolds) {
    Ennemi* e = ennemi(300, 100);
    ajouter_mouvement(e, creer_mouvement(0, 2, 5));
    ajouter_mouvement(e, creer_mouvement(0, 0, 5000));
    std::vector<int> ys;
    for (int f = 0; f < 7; ++f) {
        avancer_ennemi(e);
        ys.push_back(e->corps->position.y);
    }
    EXPECT_EQ(ys, (std::vector<int>{102, 104, 106, 108, 110, 110, 110}));
    EXPECT_EQ(e->etape, 1);
    // The hold has used 2 of its 5000 frames, so 4990 more bring it to 4992 and the pattern is
    // still on step 1.
    avancer(e, 4990);
    EXPECT_EQ(e->corps->position.y, 110);
    EXPECT_EQ(e->etape, 1);
    EXPECT_EQ(e->boucle, 0);
}

TEST_F(EnnemiTest, AStepFiresItsVolleyAndSoundOnItsFirstFrameOnly) {
    Ennemi* e = ennemi(300, 100);
    Tir* volee[] = {modele(310, 120), modele(330, 120), nullptr};
    Mix_Chunk* s = son("salve.wav");
    ajouter_mouvement(e, creer_mouvement_son(0, 1, 3, volee, s));
    Tir* seconde[] = {modele(200, 200), nullptr};
    ajouter_mouvement(e, creer_mouvement_tirs(0, 0, 10, seconde));

    avancer_ennemi(e);  // first frame: the body moves, then the volley goes
    EXPECT_EQ(e->corps->position.y, 101);
    EXPECT_EQ(e->corps->nb_tirs, 2);
    ASSERT_NE(e->corps->tirs[1], nullptr);
    // The shots start where the templates say, not at the body.
    EXPECT_EQ(e->corps->tirs[0]->position.x, 310);
    EXPECT_EQ(e->corps->tirs[1]->position.x, 330);
    EXPECT_EQ(e->a_tire, 1);
    EXPECT_EQ(sons_joues(), (std::vector<Son>{{3, ecrire_wav("salve.wav"), 0}}));

    avancer(e, 2);  // second frame, then the third which ends the step
    EXPECT_EQ(e->corps->nb_tirs, 2);
    EXPECT_EQ(e->etape, 1);
    // Ending a step clears both the frame count and a_tire; if a_tire stayed at 1, the next step
    // could not fire its own volley.
    EXPECT_EQ(e->repetition, 0);
    EXPECT_EQ(e->a_tire, 0);
    EXPECT_EQ(sons_joues().size(), 1u);

    avancer_ennemi(e);  // the next step runs, and fires, on the following frame
    EXPECT_EQ(e->corps->nb_tirs, 3);
    EXPECT_EQ(e->corps->tirs[2]->position.x, 200);
    EXPECT_EQ(sons_joues().size(), 1u);  // that step has no sound
}

TEST_F(EnnemiTest, AOneFrameStepNeverFires) {
    Ennemi* e = ennemi(300, 100, 1);
    Tir* volee[] = {modele(310, 120), nullptr};
    // With a duration of 1 the first frame is also the last, and ending the step takes precedence
    // over firing. The movement still happens: 50 passes of 1 pixel take y from 100 to 150.
    ajouter_mouvement(e, creer_mouvement_son(0, 1, 1, volee, son("jamais.wav")));
    avancer(e, 50);
    EXPECT_EQ(e->corps->nb_tirs, 0);
    EXPECT_TRUE(sons_joues().empty());
    EXPECT_EQ(e->corps->position.y, 150);
}

TEST_F(EnnemiTest, ALoopingPatternFiresStepZeroOnEveryPass) {
    Ennemi* e = ennemi(300, 100, 1, "GOLGOTH", 10);
    Tir* volee[] = {modele(310, 120), nullptr};
    ajouter_mouvement(e, creer_mouvement_son(2, 0, 2, volee, son("boucle.wav")));
    ajouter_mouvement(e, creer_mouvement(-2, 0, 2));
    // One pass is 2 + 2 frames and moves x by +4 then -4, back to 300. The fifth frame is the
    // first of the second pass, which fires the volley and plays the sound again.
    avancer(e, 4);
    EXPECT_EQ(e->etape, 0);
    EXPECT_EQ(e->repetition, 0);
    EXPECT_EQ(e->boucle, 1);
    EXPECT_EQ(e->corps->position.x, 300);
    avancer_ennemi(e);
    EXPECT_EQ(e->corps->nb_tirs, 2);
    EXPECT_EQ(sons_joues().size(), 2u);
}

TEST_F(EnnemiTest, AFullBodyLosesTheShot) {
    Ennemi* e = ennemi(300, 100, 1, "GOLGOTH", 1);
    Tir* volee[] = {modele(310, 120), modele(330, 120), nullptr};
    ajouter_mouvement(e, creer_mouvement(0, 0, 2));
    // Swaps the step already in place 0 for one with a volley. The body has room for one shot, so
    // the first template is fired and the second is lost.
    e->mouvements[0] = creer_mouvement_tirs(0, 0, 2, volee);
    avancer_ennemi(e);
    EXPECT_EQ(e->corps->nb_tirs, 1);
    EXPECT_EQ(e->corps->tirs[0]->position.x, 310);
}

TEST_F(EnnemiTest, AOnceThroughPatternFinishesOnItsLastFrame) {
    Ennemi* e = ennemi(300, 100, 0);
    ajouter_mouvement(e, creer_mouvement(0, 1, 2));
    avancer_ennemi(e);
    EXPECT_EQ(e->boucle, 0);
    // The step's last frame both moves the body, to y 102, and marks the pattern finished; no
    // extra frame is needed to notice the end.
    avancer_ennemi(e);
    EXPECT_EQ(e->boucle, 2);
    EXPECT_EQ(e->corps->position.y, 102);
    EXPECT_EQ(e->corps->etape_explosion, 0);  // finished, not destroyed
}

// Start, one move, and whether the enemy is still on screen after it.
struct CasEcran {
    int32_t x, y, dx, dy;
    bool dessus;
};

TEST_F(EnnemiTest, LeavingTheScreenEndsTheEnemyAtOnce) {
    // The limits are not symmetrical: x must lie in 1 to 639, while y may be 0 to 479. Each pair
    // of cases sits on the two sides of one limit.
    const CasEcran cas[] = {
        {630, 100, 9, 0, true},   {630, 100, 10, 0, false},  // x 639 stays, 640 is out
        {5, 100, -4, 0, true},    {5, 100, -5, 0, false},    // x 1 stays, 0 is out
        {300, 470, 0, 9, true},   {300, 470, 0, 10, false},  // y 479 stays, 480 is out
        {300, 3, 0, -3, true},    {300, 3, 0, -4, false},    // y 0 stays, -1 is out
        {300, 100, 0, -40000, false},                        // wraps past 16 bits
    };
    for (const CasEcran& c : cas) {
        Ennemi* e = ennemi(c.x, c.y);
        // In the last case 100 - 40000 = -39900, which becomes 25636 in 16 bits: off the top or
        // off the bottom, the enemy is out either way.
        deplacer_ennemi(e, c.dx, c.dy);
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " by " << c.dx << "," << c.dy);
        // Leaving jumps straight to step 4, one past the three-frame strip, so no explosion is
        // shown. Life is untouched and no sound is played, unlike a kill.
        EXPECT_EQ(e->corps->etape_explosion, c.dessus ? 0 : 4);
        EXPECT_EQ(e->corps->vie, 10);
    }
    EXPECT_TRUE(sons_joues().empty());
}

TEST_F(EnnemiTest, AnimationShowsFrameZeroTenTimesThenFrameOneElevenTimes) {
    Ennemi* e = ennemi(300, 100);
    fixer_image2(e, image_b);
    std::string vu;
    // Two full cycles of 21 drawings. With thresholds 10 and 20 the counter shows image 0 for
    // values 0 to 9 and image 1 for 10 to 20, the second threshold included, then restarts at 0.
    for (int f = 0; f < 42; ++f) {
        effacer(ecran);
        afficher_ennemi(e, ecran);
        const Rgb c = lire(ecran, 305, 105);
        vu += c == COULEUR_A ? 'a' : c == COULEUR_B ? 'b' : '?';
    }
    EXPECT_EQ(vu, std::string(10, 'a') + std::string(11, 'b') + std::string(10, 'a') + std::string(11, 'b'));
    EXPECT_EQ(texte(etendue(ecran, COULEUR_B)), texte(SDL_Rect{300, 100, 20, 16}));

    fixer_animation(e, 4, 8);
    // Restarts the cycle so that the new thresholds are seen from the beginning: values 0 to 3
    // give four a, 4 to 8 give five b.
    e->compteur_anim = 0;
    vu.clear();
    for (int f = 0; f < 9; ++f) {
        effacer(ecran);
        afficher_ennemi(e, ecran);
        vu += lire(ecran, 305, 105) == COULEUR_A ? 'a' : 'b';
    }
    EXPECT_EQ(vu, "aaaabbbbb");
}

// The look is a rule of the frame: animer_ennemi chooses it (and counts on) without drawing
// anything; what it chose stays for the drawing to show.
TEST_F(EnnemiTest, TheRulesChooseTheLookWithoutDrawing) {
    Ennemi* e = ennemi(300, 100);
    fixer_image2(e, image_b);
    fixer_image_flash(e, flash);
    effacer(ecran);
    // Advances the look by one frame and names the image chosen, with '-' for none, without
    // touching the screen.
    const auto regard = [&] {
        animer_ennemi(e);
        const Apparence& a = e->corps->apparence;
        return a.image == image_a ? 'a' : a.image == image_b ? 'b' : a.image == flash ? 'f' : a.image ? '?' : '-';
    };
    std::string vu;
    for (int f = 0; f < 23; ++f) {
        if (f == 12) e->flash = 1;
        vu += regard();
    }
    // The flash on frame 12 interrupts image b after two showings; the remaining nine follow, so b
    // still gets its eleven and a returns on frame 22.
    EXPECT_EQ(vu, std::string(10, 'a') + "bb" + "f" + std::string(9, 'b') + "a");
    EXPECT_EQ(e->corps->apparence.x, 300);
    EXPECT_EQ(e->corps->apparence.y, 100);
    EXPECT_FALSE(e->corps->apparence.partielle);

    // Exploding: the frame of the strip for the step it is at, centred for MALIN.
    Ennemi* m = ennemi(300, 100, 0, "MALIN");
    m->corps->etape_explosion = 2;
    // Dating the step from now keeps the clock from moving the explosion on during the call.
    m->corps->instant_etape = pf_horloge();
    animer_ennemi(m);
    const Apparence& a = m->corps->apparence;
    EXPECT_EQ(a.image, explosion);
    EXPECT_TRUE(a.partielle);
    // Steps count from 1, so step 2 starts at (2 - 1) * 24 = 24 in the strip.
    EXPECT_EQ(texte(a.zone), texte(SDL_Rect{24, 0, 24, 20}));
    // The body's centre is (310, 108); taking off half of the 24 x 20 frame puts the corner at
    // (298, 98).
    EXPECT_EQ(a.x, 300 + 10 - 12);
    EXPECT_EQ(a.y, 100 + 8 - 10);
    // Past the strip, or with its pattern over, nothing shows.
    m->corps->etape_explosion = 4;
    animer_ennemi(m);
    EXPECT_EQ(m->corps->apparence.image, nullptr);
    Ennemi* fini = ennemi(300, 100);
    fini->boucle = BOUCLE_FINIE;
    animer_ennemi(fini);
    EXPECT_EQ(fini->corps->apparence.image, nullptr);
    EXPECT_EQ(etendue(ecran, COULEUR_A).w, 0);   // nothing was drawn
    EXPECT_EQ(etendue(ecran, COULEUR_B).w, 0);
}

TEST_F(EnnemiTest, TheFlashShowsForExactlyOneFrame) {
    Ennemi* e = ennemi(300, 100);
    fixer_image2(e, image_b);
    fixer_image_flash(e, flash);
    std::string vu;
    for (int f = 0; f < 14; ++f) {
        if (f == 8) e->flash = 1;
        effacer(ecran);
        afficher_ennemi(e, ecran);
        const Rgb c = lire(ecran, 305, 105);
        vu += c == COULEUR_A ? 'a' : c == COULEUR_B ? 'b' : c == COULEUR_FLASH ? 'f' : '?';
    }
    // The animation counter stands still during the flash.
    EXPECT_EQ(vu, "aaaaaaaafaabbb");
    // Drawing the flash also clears the request, so the caller sets it once and never resets it.
    EXPECT_EQ(e->flash, 0);
}

TEST_F(EnnemiTest, ExplosionFramesAdvanceWithTheClock) {
    Ennemi* e = ennemi(300, 100);
    sim_regler_horloge(sim_horloge() + 1000);
    e->corps->etape_explosion = 1;
    e->corps->instant_etape = 1000;
    std::vector<int> etapes;
    std::string vu;
    // 50 ms per frame: the next frame comes once the clock is later than instant + 50.
    for (uint32_t t : {1000u, 1050u, 1051u, 1060u, 1102u, 1153u, 1300u}) {
        sim_regler_horloge(t);
        effacer(ecran);
        afficher_ennemi(e, ecran);
        // Read after the drawing, so it can already be one step ahead of the frame whose pixel is
        // read next.
        etapes.push_back(e->corps->etape_explosion);
        const Rgb c = lire(ecran, 310, 110);
        vu += c == COULEURS_EXPLOSION[0] ? '1' : c == COULEURS_EXPLOSION[1] ? '2'
              : c == COULEURS_EXPLOSION[2] ? '3' : c == NOIR ? '-' : '?';
    }
    // The frame chosen is drawn; a change shows from the next drawing on.
    EXPECT_EQ(etapes, (std::vector<int>{1, 1, 2, 2, 3, 4, 5}));
    // At 1051 the step becomes 2 while frame 1 is still shown; frame 2 appears at 1060. A drawing
    // advances one step at most: 147 ms pass before 1300, yet the step goes only from 4 to 5, and
    // nothing shows because the strip has three frames.
    EXPECT_EQ(vu, "111223-");
}

TEST_F(EnnemiTest, ExplosionIsDrawnAtTheCornerOrCentredForMalin) {
    SDL_Surface* grande = garder(bande(192, 180, {{248, 128, 0}, {0, 128, 128}}));
    struct Cas {
        const char* nature;
        SDL_Rect attendu;
    };
    // A 42 x 32 body at (100, 100): 100 + 21 - 96 = 25 and 100 + 16 - 90 = 26.
    const Cas cas[] = {{"MALIN", {25, 26, 192, 180}}, {"GOLGOTH", {100, 100, 192, 180}},
                       {"BOSS4", {100, 100, 192, 180}}};
    for (const Cas& c : cas) {
        effacer(ecran);
        Ennemi* e = creer_ennemi({.position = creer_rect(100, 100, 42, 32), .vie = 5, .nb_tirs_max = 0,
                                  .image = image_a, .couleur = ROUGE, .image_explosion = grande,
                                  .nb_etapes_explosion = 2, .duree_etape = 100, .apparition = 0,
                                  .nature = c.nature, .boucle = BOUCLE_UNE_FOIS, .largeur_explosion = 192,
                                  .hauteur_explosion = 180, .demi_largeur = 10, .demi_hauteur = 10, .points = 0});
        e->corps->etape_explosion = 1;
        e->corps->instant_etape = pf_horloge();
        afficher_ennemi(e, ecran);
        EXPECT_EQ(texte(etendue(ecran, Rgb{248, 128, 0})), texte(c.attendu)) << c.nature;
        // The second frame has its own colour, so a source area that is too wide or misplaced
        // would show up here.
        EXPECT_EQ(etendue(ecran, Rgb{0, 128, 128}).w, 0) << c.nature;
    }
}

TEST_F(EnnemiTest, AFinishedExplosionDrawsNothingEvenLongAfter) {
    // Shots still in flight keep a finished enemy in play and its frame count rising; far
    // enough on, the strip offset exceeds 16 bits and must still not land on a real frame.
    SDL_Surface* grande = garder(bande(192, 180, std::vector<Rgb>(12, Rgb{248, 128, 0})));
    // Step 13 starts at 12 * 192 = 2304, just past the strip. Step 343 starts at 342 * 192 =
    // 65664, which cut to 16 bits would be 128, inside the first frame; 342 would give -64 and
    // overlap it too.
    for (int32_t etape : {13, 14, 342, 343, 345, 683, 1000}) {
        effacer(ecran);
        Ennemi* e = creer_ennemi({.position = creer_rect(200, 200, 42, 32), .vie = 5, .nb_tirs_max = 1,
                                  .image = image_a, .couleur = ROUGE, .image_explosion = grande,
                                  .nb_etapes_explosion = 12, .duree_etape = 100, .apparition = 0,
                                  .nature = "GOLGOTH", .boucle = BOUCLE_UNE_FOIS, .largeur_explosion = 192,
                                  .hauteur_explosion = 180, .demi_largeur = 10, .demi_hauteur = 10, .points = 0});
        e->corps->etape_explosion = etape;
        e->corps->instant_etape = pf_horloge();
        afficher_ennemi(e, ecran);
        EXPECT_EQ(etendue(ecran, Rgb{248, 128, 0}).w, 0) << "frame " << etape;
    }
}

TEST_F(EnnemiTest, AFinishedPatternIsNotDrawnButItsShotsAre) {
    Ennemi* e = ennemi(300, 100);
    Tir* volee[] = {modele(350, 300), nullptr};
    ajouter_mouvement(e, creer_mouvement_tirs(0, 0, 2, volee));
    avancer(e, 2);
    ASSERT_EQ(e->boucle, 2);
    afficher_ennemi(e, ecran);
    EXPECT_EQ(etendue(ecran, COULEUR_A).w, 0);
    // avancer runs the pattern but does not move shots in flight, which is the work of
    // deplacer_tirs_ennemi, so the shot is still where its template put it.
    EXPECT_EQ(texte(etendue(ecran, COULEUR_TIR)), texte(SDL_Rect{350, 300, 4, 4}));
}

TEST_F(EnnemiTest, ShotHelpersActOnTheBody) {
    Ennemi* e = ennemi(300, 100);
    Tir* m = creer_tir(creer_rect(300, 200, 4, 4), tir_img, TIR_BLEU, 1, 5);
    tirer_ennemi(e, m);
    // Firing the same template twice gives two separate shots: a shared one would be moved twice
    // by the next call and reach y 210, not 205.
    tirer_ennemi(e, m);
    deplacer_tirs_ennemi(e);
    EXPECT_EQ(e->corps->tirs[0]->position.y, 205);
    supprimer_tir_ennemi(e, 0);
    EXPECT_EQ(e->corps->nb_tirs, 1);
    afficher_tirs_ennemi(e, ecran);
    // The shot left after the removal has moved by its own 1, 5, from (300, 200) to (301, 205).
    EXPECT_EQ(texte(etendue(ecran, COULEUR_TIR)), texte(SDL_Rect{301, 205, 4, 4}));
}

}  // namespace
