// The level's frame loop on the simulated platform: the start sequence and Escape, the
// exits (the last life lost, an end asked from outside), the background's scroll and its
// per-level phases, and the pacing of late frames, each on a small roster of its own
// (tests/engine/moteur_test.h), read back through real pixels, the sound log and the
// observation view.
#include <algorithm>
#include <csignal>

#include "tests/engine/moteur_test.h"

using namespace moteur_test;

namespace {

// A body parked on the ship's start and respawn places.
Gabarit bloqueur() {
    Gabarit g{290, 395, 60, 80};
    g.vie = 50000;
    return g;
}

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
        const auto fondus = appels(c, AppelMixeur::FONDU_CANAL, -1);
        ASSERT_EQ(fondus.size(), 1u);
        EXPECT_EQ(fondus[0].canal, -1);
        EXPECT_EQ(fondus[0].valeur, 1000);
        EXPECT_EQ(appels(c, AppelMixeur::FONDU_MUSIQUE, -1).size(), 1u);
        EXPECT_TRUE(appels(c, AppelMixeur::SON, SON_SHOT1).empty());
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
    const auto musiques = appels(c, AppelMixeur::MUSIQUE, -1);
    ASSERT_FALSE(musiques.empty());
    EXPECT_EQ(slot_appel(musiques[0]), MUS_NUAGES);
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
    const auto coups = appels(c, AppelMixeur::SON, SON_EXPLOSION1);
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
    EXPECT_EQ(appels(c, AppelMixeur::FONDU_MUSIQUE, -1).size(), 1u);
    EXPECT_TRUE(appels(c, AppelMixeur::FONDU_CANAL, -1).empty());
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
    EXPECT_TRUE(appels(c, AppelMixeur::FONDU_MUSIQUE, -1).empty());
    EXPECT_TRUE(appels(c, AppelMixeur::FONDU_CANAL, -1).empty());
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

// 2-pixel and 4-pixel levels: the offset runs in even steps and wraps from 478 to 0.
TEST_F(TestMoteur, BackgroundOffsets) {
    struct Cas {
        int numero;
        int pas;
    };
    for (const Cas& cas : {Cas{1, 2}, Cas{2, 4}}) {
        SCOPED_TRACE(cas.numero);
        roster_courant() = {boss_lointain()};
        std::vector<int> vus;
        Options o;
        o.tout_dessiner = true;
        jouer(ligne(cas.numero), r(), MODE_NORMAL, echap_a(300), [&](uint64_t i, SDL_Surface* e) {
            if (i >= PREMIERE_TRAME) vus.push_back(decalage(e));
        }, o);
        ASSERT_EQ(vus.size(), 300u);
        // One step of 2 per slide-in frame: play starts from 92.
        int s = 92;
        int zeros = 0;
        for (size_t k = 0; k < vus.size(); ++k) {
            for (int n = 0; n < cas.pas / 2; ++n) s = s == 478 ? 0 : s + 2;
            EXPECT_EQ(vus[k], s) << k;
            zeros += vus[k] == 0;
        }
        EXPECT_GT(zeros, 0);
    }
}

// Level 4: from the frame after the boss music first starts, 6 pixels a frame and the
// second picture. Level 5: the second picture and 6 pixels after 39999 ms of play, 8 after
// 119999 ms.
TEST_F(TestMoteur, BackgroundPhasesOfLevelsFourAndFive) {
    struct Cas {
        int numero;
        std::vector<uint64_t> changements;   // play frames that first run faster
        int fond2;
    };
    catalogue->fixer_musique(MUS_MGS, 10000);
    // Level 4's boss music starts in the first frame at or after 171000 ms (171002).
    const Cas cas[] = {{4, {13156}, IMG_FILS1}, {5, {3078, 9232}, IMG_USINE2}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.numero);
        roster_courant() = {boss_lointain()};
        std::map<uint64_t, int> pas;
        std::map<uint64_t, int> fond;
        int precedent = -1;
        Options o;
        for (uint64_t f : k.changements) {
            o.dessinees.insert({trame_de_jeu(f - 1), trame_de_jeu(f)});
        }
        jouer(ligne(k.numero), r(), MODE_NORMAL, echap_a(k.changements.back() + 5),
              [&](uint64_t i, SDL_Surface* e) {
                  if (!en_jeu()) return;
                  const int s = etat_courant()->defilement.bande1->position.y;
                  if (precedent >= 0) pas[i - PREMIERE_TRAME] = (s - precedent + 480) % 480;
                  precedent = s;
                  if (o.dessinees.count(i)) fond[i - PREMIERE_TRAME] = slot_du_pixel_fond(pixel(e, 320, 479));
              },
              o);
        int attendu = 4;
        for (uint64_t f : k.changements) {
            // A wrap inside the frame skips the 478 -> 480 part of one step.
            EXPECT_TRUE(pas[f - 1] == attendu || pas[f - 1] == attendu - 2) << f;
            attendu += 2;
            EXPECT_TRUE(pas[f] == attendu || pas[f] == attendu - 2) << f;
            EXPECT_TRUE(pas[f + 1] == attendu || pas[f + 1] == attendu - 2) << f;
        }
        EXPECT_EQ(fond[k.changements[0] - 1], parametres_niveau(k.numero)->fond);
        EXPECT_EQ(fond[k.changements[0]], k.fond2);
    }
    catalogue->fixer_musique(MUS_MGS, 300000);
}

// Ctrl+C or SIGTERM during a level: at the next frame the level leaves by its quitting way
// (statut 0, no score), wherever it stands, even in the end sequence of a cleared level,
// and its arena is empty when it returns. Nothing fades once the end is asked for (the
// player will not hear it, and the shutdown would wait for a fading music): not the quitting
// way's fades, nor the end sequence's when the end comes in the stop before it.
TEST_F(TestMoteur, AnEndAskedFromOutsideQuitsTheLevelAtOnce) {
    roster_courant() = {boss_fragile()};
    const ParametresNiveau p = ligne(2);
    const uint64_t f0 = premiere_trame_fin(p, r(), {}, tenir_feu);
    ASSERT_NE(f0, 0u);
    struct Cas {
        const char* ou;
        uint64_t trame;
    } cas[] = {{"title card", 0}, {"slide-in", 20}, {"play", trame_de_jeu(30)},
               {"stop before the end sequence", f0}, {"end sequence", f0 + 50}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.ou);
        const Course c = jouer(p, r(), MODE_NORMAL, [&](uint64_t i) {
            tenir_feu(i);
            if (i == k.trame) sim_demander_arret(SIGINT);
        });
        EXPECT_EQ(c.statut, RESULTAT_QUITTER);
        EXPECT_EQ(c.score, 0);
        // The title card and the slide-in are not cut short: they end at the first frame.
        EXPECT_LE(c.trames, std::max(k.trame, PREMIERE_TRAME) + 1);
        EXPECT_EQ(arene_nb_blocs(), 0u);
        EXPECT_EQ(arene_nb_surfaces(), 0u);
        EXPECT_EQ(arene_nb_polices(), 0u);
        for (const AppelMixeur& e : c.journal) {
            const bool fondu = e.genre == AppelMixeur::FONDU_MUSIQUE || e.genre == AppelMixeur::FONDU_CANAL;
            EXPECT_FALSE(fondu && e.trame >= k.trame) << "a fade at frame " << e.trame;
        }
    }
}

// A frame lasts at least the period; a late frame is followed at once by the next, and the
// deadline after it counts from where it ended, so nothing is caught up. The title card
// and the slide-in are not paced at all.
TEST_F(TestMoteur, LateFramesAreNotCaughtUp) {
    struct Cas {
        const char* nom;
        Couts couts;
        uint32_t c_avant;
    };
    const Cas cas[] = {
        {"frames take no time", [](uint64_t) { return 0u; }, 0},
        {"every frame 5 ms", [](uint64_t) { return 5u; }, 5},
        {"every frame exactly the period", [](uint64_t) { return 13u; }, 13},
        {"every frame 20 ms", [](uint64_t) { return 20u; }, 20},
        {"one frame 20 ms", [](uint64_t k) { return k == 100 ? 20u : 0u; }, 0},
        {"frames 100 to 110 20 ms", [](uint64_t k) { return k >= 100 && k <= 110 ? 20u : 0u; }, 0},
        {"one frame a second", [](uint64_t k) { return k == 100 ? 1000u : 0u; }, 0},
        {"late and early by turns", [](uint64_t k) { return k % 2 ? 30u : 2u; }, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        roster_courant() = {boss_lointain()};
        std::vector<uint32_t> departs;
        uint32_t debut = 0;
        Options o;
        o.cout = par_trame_de_jeu(k.couts, k.c_avant);
        jouer(ligne(2), r(), MODE_NORMAL,
              [](uint64_t i) { if (i == trame_de_jeu(300)) sim_pousser_touche(SDLK_ESCAPE); },
              [&](uint64_t i, SDL_Surface*) {
                  // Nothing waits between a frame's start and its flip.
                  if (i >= PREMIERE_TRAME) departs.push_back(sim_horloge());
                  debut = niveau_courant() ? niveau_courant()->debut : 0;
              },
              o);
        ASSERT_EQ(departs.size(), 300u);
        EXPECT_EQ(debut, DEBUT + PREMIERE_TRAME * k.c_avant);
        EXPECT_EQ(departs[0], debut);
        EXPECT_EQ(departs[1] - departs[0], k.couts(0));   // the first frame never waits
        for (size_t j = 2; j < departs.size(); ++j) {
            EXPECT_EQ(departs[j] - departs[j - 1], std::max(PERIODE, k.couts(j - 1))) << j;
        }
    }
}
