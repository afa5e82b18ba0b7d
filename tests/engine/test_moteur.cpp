// The level loop on the simulated platform: the start sequence and Escape, the three exits,
// the controls and weapons, the boss phase, the end-of-level sequence and the per-level
// rules, each on a small roster of its own (tests/engine/moteur_test.h), read back through real
// pixels, the sound log and the observation view.
#include <algorithm>
#include <csignal>

#include "tests/engine/moteur_test.h"

using namespace moteur_test;

namespace {

// A boss straight above the ship: the first shot that reaches it destroys it.
[[maybe_unused]] Gabarit boss_fragile() {
    Gabarit g{296, 100};
    g.vie = 1;
    g.points = 7;
    return g;
}

// A body parked on the ship's start and respawn places.
Gabarit bloqueur() {
    Gabarit g{290, 395, 60, 80};
    g.vie = 50000;
    return g;
}

void tenir_depuis(uint64_t i, uint64_t debut, SDLKey t) {
    if (i == debut) sim_tenir_touche(t, true);
}

uint64_t trame_de_jeu(uint64_t k) { return PREMIERE_TRAME + k; }

}  // namespace

TEST_F(TestMoteur, EscapeBeforePlayQuitsWithoutAFrameOfTheUpdate) {
    for (uint64_t appui : {0u, 1u, 23u, 46u}) {
        SCOPED_TRACE(appui);
        roster_courant() = {boss_lointain()};
        int hud_vus = 0;
        Options o;
        o.tout_dessiner = true;
        const Course c = jouer(
            ligne(1), r(), MODE_NORMAL,
            [&](uint64_t i) { if (i == appui) sim_pousser_touche(SDLK_ESCAPE); },
            [&](uint64_t, SDL_Surface* e) { hud_vus += pixel(e, 55, 35) == pixel_slot(IMG_1P); },
            o);
        EXPECT_EQ(c.statut, RESULTAT_QUITTER);
        EXPECT_EQ(c.score, 0);
        EXPECT_EQ(c.trames, PREMIERE_TRAME);   // the title card and the 46 slide-in frames only
        EXPECT_EQ(hud_vus, 0);
        EXPECT_EQ(c.horloge, DEBUT + 1000);    // no pacing, no 100 ms pause: the fade's wait
        const auto fondus = entrees(c, EntreeJournal::FONDU_CANAL, -1);
        ASSERT_EQ(fondus.size(), 1u);
        EXPECT_EQ(fondus[0].canal, -1);
        EXPECT_EQ(fondus[0].valeur, 1000);
        EXPECT_EQ(entrees(c, EntreeJournal::FONDU_MUSIQUE, -1).size(), 1u);
        EXPECT_TRUE(entrees(c, EntreeJournal::SON, SON_SHOT1).empty());
    }
}

TEST_F(TestMoteur, StartSequenceShowsTheTitleCardPausesAndSlidesTheShipIn) {
    roster_courant() = {boss_lointain()};
    std::vector<int> y_vaisseau;
    uint16_t carte = 0;
    Options o;
    o.tout_dessiner = true;
    const Course c = jouer(
        ligne(2), r(), MODE_NORMAL, [](uint64_t i) { if (i == PREMIERE_TRAME) sim_pousser_touche(SDLK_ESCAPE); },
        [&](uint64_t i, SDL_Surface* e) {
            if (i == 0) carte = pixel(e, 320, 240);
            // The slide-in ship's top edge: the first row of its colour in its column.
            for (int y = 0; y < 480; ++y) {
                if (i >= 1 && pixel(e, 310, y) == pixel_slot(IMG_VAISSEAU1)) {
                    y_vaisseau.push_back(y);
                    break;
                }
            }
        },
        o);
    EXPECT_EQ(carte, pixel_slot(IMG_LEVEL2));
    // y 500 down to 410 by 2; from 480 on the ship is still below the screen.
    ASSERT_EQ(y_vaisseau.size(), 35u);
    EXPECT_EQ(y_vaisseau.front(), 478);
    EXPECT_EQ(y_vaisseau.back(), 410);
    EXPECT_EQ(c.trames, PREMIERE_TRAME);
    const auto musiques = entrees(c, EntreeJournal::MUSIQUE, -1);
    ASSERT_FALSE(musiques.empty());
    EXPECT_EQ(slot_entree(musiques[0]), MUS_NUAGES);
    EXPECT_EQ(musiques[0].t, DEBUT);     // after the 3-second pause
    EXPECT_EQ(musiques[0].valeur, 0);    // played once
}

// Mode 1: six hits on a body parked on the ship; the level is lost only when the last
// explosion has run all its 13 steps, and the game-over picture is on the last frame.
TEST_F(TestMoteur, LosingTheSixthLifeEndsOnceItsExplosionHasRunOut) {
    roster_courant() = {bloqueur(), boss_lointain()};
    uint64_t trame_perdu = 0;
    int32_t etape_perdu = -1;
    uint16_t au_centre = 0;
    Options o;
    o.tout_dessiner = true;
    const Course c = jouer(ligne(1), r(), MODE_NORMAL, {},
                           [&](uint64_t i, SDL_Surface* e) {
                               const EtatBoucle* etat = etat_courant();
                               if (!etat || !etat->perdu || trame_perdu) return;
                               trame_perdu = i;
                               etape_perdu = niveau_courant()->joueur->etape_explosion;
                               au_centre = pixel(e, 320, 250);
                           },
                           o);
    EXPECT_EQ(c.statut, RESULTAT_PERDU);
    EXPECT_EQ(c.score, 0);
    const auto coups = entrees(c, EntreeJournal::SON, SON_EXPLOSION1);
    ASSERT_EQ(coups.size(), 6u);
    ASSERT_NE(trame_perdu, 0u);
    EXPECT_EQ(etape_perdu, 14);
    EXPECT_EQ(au_centre, pixel_slot(IMG_GAME_OVER));
    EXPECT_EQ(c.trames, trame_perdu + 1);   // nothing is drawn after it
    // 13 explosion steps of more than 100 ms each, in 13 ms frames: 8 frames a step.
    const uint32_t t_perdu = temps_de_jeu(trame_perdu - PREMIERE_TRAME) + DEBUT;
    EXPECT_EQ(t_perdu - coups.back().t, 13u * 8u * PERIODE);
    // The 100 ms pause, then the music fades for a second while the picture stays.
    EXPECT_EQ(c.horloge, t_perdu + PERIODE + 100 + 1000);
    EXPECT_EQ(entrees(c, EntreeJournal::FONDU_MUSIQUE, -1).size(), 1u);
    EXPECT_TRUE(entrees(c, EntreeJournal::FONDU_CANAL, -1).empty());
}

// Ctrl+C or SIGTERM once the game-over picture is shown (the pilot of the next frame runs
// at the flip): the level still reports the loss (the sequence then ends the program), but
// neither fades its music nor waits out the frame, the stop and the second: the shutdown
// frees the music at once.
TEST_F(TestMoteur, AnEndAskedAfterTheLastLifeFadesNothing) {
    roster_courant() = {bloqueur(), boss_lointain()};
    uint64_t trame_perdu = 0;
    jouer(ligne(1), r(), MODE_NORMAL, {}, [&](uint64_t i, SDL_Surface*) {
        const EtatBoucle* etat = etat_courant();
        if (etat && etat->perdu && !trame_perdu) trame_perdu = i;
    });
    ASSERT_NE(trame_perdu, 0u);
    const Course c = jouer(ligne(1), r(), MODE_NORMAL, [&](uint64_t i) {
        if (i == trame_perdu + 1) sim_demander_arret(SIGTERM);
    });
    EXPECT_EQ(c.statut, RESULTAT_PERDU);
    EXPECT_EQ(c.trames, trame_perdu + 1);
    EXPECT_EQ(c.horloge, temps_de_jeu(trame_perdu - PREMIERE_TRAME) + DEBUT);
    EXPECT_TRUE(entrees(c, EntreeJournal::FONDU_MUSIQUE, -1).empty());
    EXPECT_TRUE(entrees(c, EntreeJournal::FONDU_CANAL, -1).empty());
    EXPECT_EQ(arene_nb_blocs(), 0u);
}

// The boss's hit points reach 0 in a chosen frame of the last life's explosion: in the
// frame in which the game-over test fires the level is lost; earlier it is cleared. The
// flip comes before the frame's end test, so that is where the boss is put to 0.
TEST_F(TestMoteur, TheGameOverTestComesBeforeTheBoss) {
    struct Cas {
        bool au_game_over;
        int32_t statut;
    };
    for (const Cas& cas : {Cas{true, RESULTAT_PERDU}, Cas{false, RESULTAT_GAGNE}}) {
        SCOPED_TRACE(cas.au_game_over);
        // Level 4 clears no escort when the boss enters, so the blocker stays.
        roster_courant() = {bloqueur(), boss_lointain(0)};
        const Course c = jouer(ligne(4), r(), MODE_NORMAL, {}, [&](uint64_t, SDL_Surface*) {
            if (!en_jeu()) return;
            const Vaisseau* j = niveau_courant()->joueur;
            const bool maintenant = cas.au_game_over ? etat_courant()->perdu
                                                     : j->vie == 0 && j->etape_explosion == 5;
            if (maintenant) boss_courant()->corps->vie = 0;
        });
        EXPECT_EQ(c.statut, cas.statut);
    }
}

TEST_F(TestMoteur, NormalFireNeverTwiceWithin100Ms) {
    roster_courant() = {boss_lointain()};
    const Course c = jouer(ligne(1), r(), MODE_NORMAL, [](uint64_t i) {
        tenir_depuis(i, 0, SDLK_g);
        if (i == trame_de_jeu(400)) sim_pousser_touche(SDLK_ESCAPE);
    });
    const auto tirs = entrees(c, EntreeJournal::SON, SON_SHOT1);
    ASSERT_GT(tirs.size(), 40u);
    EXPECT_EQ(tirs[0].t, DEBUT);   // the interval counts from before the 3-second pause
    for (size_t k = 1; k < tirs.size(); ++k) {
        EXPECT_EQ(tirs[k].t - tirs[k - 1].t, 8 * PERIODE) << k;   // one shot every 8 frames
        EXPECT_EQ(tirs[k].canal, 0);
    }
}

// How far the ship flies each way, from the start and after coming back from a lost life.
TEST_F(TestMoteur, TheShipsReachableBox) {
    struct Cas {
        bool apres_retour;
        SDLKey touche;
        int16_t Rect::*axe;
        int16_t borne;
    };
    const Cas cas[] = {
        {false, SDLK_LEFT, &Rect::x, 138},  {false, SDLK_RIGHT, &Rect::x, 471},
        {false, SDLK_UP, &Rect::y, -1},     {false, SDLK_DOWN, &Rect::y, 437},
        {true, SDLK_LEFT, &Rect::x, 139},   {true, SDLK_RIGHT, &Rect::x, 472},
        {true, SDLK_UP, &Rect::y, 1},       {true, SDLK_DOWN, &Rect::y, 436},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(::testing::Message() << k.apres_retour << " " << k.touche);
        roster_courant() = {boss_lointain()};
        if (k.apres_retour) roster_courant() = {passant(), boss_lointain()};
        int16_t vu = 0;
        bool pret = false;
        uint64_t depart = 0;
        jouer(ligne(1), r(), MODE_CHEAT,
              [&](uint64_t i) {
                  if (!en_jeu()) return;
                  const Vaisseau* j = niveau_courant()->joueur;
                  const bool sous_controle = j->etape_explosion == 0 && !etat_courant()->reapparition;
                  if (!pret && sous_controle && (!k.apres_retour || j->vie < VIES_TRICHE)) {
                      pret = true;
                      depart = i;
                      sim_tenir_touche(k.touche, true);
                  }
                  if (pret && i == depart + 170) sim_pousser_touche(SDLK_ESCAPE);
              },
              [&](uint64_t, SDL_Surface*) {
                  if (pret) vu = niveau_courant()->joueur->position.*k.axe;
              });
        EXPECT_EQ(vu, k.borne);
    }
}

TEST_F(TestMoteur, TheShipSlidesBackIn22FramesWith200FramesOfInvincibility) {
    roster_courant() = {passant(), boss_lointain()};
    struct Vue {
        int16_t y;
        bool retour;
        int32_t invincibilite;
        SDL_Surface* image;
    };
    std::vector<Vue> vues;
    jouer(ligne(1), r(), MODE_CHEAT,
          [&](uint64_t i) { if (i == trame_de_jeu(800)) sim_pousser_touche(SDLK_ESCAPE); },
          [&](uint64_t, SDL_Surface*) {
              if (!en_jeu()) return;
              const Vaisseau* j = niveau_courant()->joueur;
              vues.push_back({j->position.y, etat_courant()->reapparition, j->invincibilite, j->image});
          });
    const auto debut = std::find_if(vues.begin(), vues.end(), [](const Vue& v) { return v.retour; });
    ASSERT_NE(debut, vues.end());
    const size_t p = static_cast<size_t>(debut - vues.begin());
    ASSERT_GT(vues.size(), p + 201);
    EXPECT_EQ(vues[p].y, 480);
    EXPECT_EQ(vues[p].invincibilite, 199);   // 200, less this frame's
    EXPECT_EQ(vues[p].image, image(r(), IMG_VAISSEAU1_B));
    for (size_t k = 1; k <= 22; ++k) EXPECT_EQ(vues[p + k].y, 480 - 2 * static_cast<int>(k)) << k;
    EXPECT_TRUE(vues[p + 21].retour);
    EXPECT_FALSE(vues[p + 22].retour);        // at 436 control comes back
    EXPECT_EQ(vues[p + 198].invincibilite, 1);
    EXPECT_EQ(vues[p + 199].invincibilite, 0);
    EXPECT_EQ(vues[p + 199].image, image(r(), IMG_VAISSEAU1_B));   // chosen before the update
    EXPECT_EQ(vues[p + 200].image, image(r(), IMG_VAISSEAU1));
}

// The special attack: seven fragments in level 1 (none straight up), eight elsewhere, then
// the piercing shot of the ship's colour; a press with the gauge short of full does nothing.
TEST_F(TestMoteur, SpecialAttackFragments) {
    struct Cas {
        int niveau;
        int32_t jauge;
        bool bleu;
        int32_t fragments;
    };
    for (const Cas& cas : {Cas{1, 12, false, 7}, Cas{2, 12, true, 8}, Cas{1, 11, false, 0}}) {
        SCOPED_TRACE(cas.niveau);
        roster_courant() = {boss_lointain()};
        std::vector<Tir> tirs;
        int32_t jauge_apres = -1;
        const uint64_t appui = trame_de_jeu(10);
        const Course c = jouer(ligne(cas.niveau), r(), MODE_NORMAL,
                               [&](uint64_t i) {
                                   if (i == appui) {
                                       niveau_courant()->jauge = cas.jauge;
                                       if (cas.bleu) sim_pousser_touche(SDLK_f);
                                       sim_pousser_touche(SDLK_d);
                                   }
                                   if (i == appui + 1) sim_pousser_touche(SDLK_ESCAPE);
                               },
                               [&](uint64_t i, SDL_Surface*) {
                                   if (i != appui) return;
                                   const Vaisseau* j = niveau_courant()->joueur;
                                   for (int32_t k = 0; k < j->nb_tirs_max; ++k)
                                       if (j->tirs[k]) tirs.push_back(*j->tirs[k]);
                                   jauge_apres = niveau_courant()->jauge;
                               });
        const auto sons = entrees(c, EntreeJournal::SON, SON_SUPER);
        if (cas.fragments == 0) {
            EXPECT_TRUE(tirs.empty());
            EXPECT_TRUE(sons.empty());
            EXPECT_EQ(jauge_apres, 11);
            continue;
        }
        ASSERT_EQ(tirs.size(), static_cast<size_t>(cas.fragments + 1));
        ASSERT_EQ(sons.size(), 1u);
        EXPECT_EQ(sons[0].canal, 1);
        EXPECT_EQ(jauge_apres, 0);
        // Fired from the ship at (300, 410), each has moved once.
        std::vector<std::pair<int, int>> attendues = {{316 + 7, 406 - 7}, {300 - 7, 406 - 7},
                                                      {316 + 7, 418},     {300 - 7, 418},
                                                      {309, 430 + 7},     {316 + 7, 430 + 7},
                                                      {300 - 7, 430 + 7}};
        if (cas.fragments == 8) attendues.insert(attendues.begin(), {309, 406 - 7});
        for (int32_t k = 0; k < cas.fragments; ++k) {
            EXPECT_EQ(tirs[k].type, TIR_LOURD);
            EXPECT_EQ(tirs[k].position.x, attendues[k].first) << k;
            EXPECT_EQ(tirs[k].position.y, attendues[k].second) << k;
        }
        const Tir& phenix = tirs.back();
        EXPECT_EQ(phenix.type, TIR_PERCANT);
        EXPECT_EQ(phenix.position.x, 300 - 63);
        EXPECT_EQ(phenix.position.y, 410 - 40 - 7);
        EXPECT_EQ(phenix.image1, image(r(), cas.bleu ? IMG_PHENIX1 : IMG_PHENIX));
    }
}
