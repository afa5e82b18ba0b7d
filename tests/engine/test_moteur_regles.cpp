// Rules of the level loop that a player meets in a single frame: which way the ship leans
// when several directions are held, when the special attack is refused, and how the tally
// board spells the score. Played on the simulated platform (tests/engine/moteur_test.h) and read
// back through the screen's pixels.
#include <string>

#include "engine/boss.h"
#include "tests/engine/moteur_test.h"

using namespace moteur_test;

namespace {

uint64_t trame_de_jeu(uint64_t k) { return PREMIERE_TRAME + k; }

}  // namespace

// The ship's picture and place after one frame with the given directions held. Each
// direction is tested on its own and the picture set last wins: right over left over the
// vertical ones; a direction that cannot move the ship sets no picture.
TEST_F(TestMoteur, WhichWayTheShipLeans) {
    struct Cas {
        const char* nom;
        std::vector<SDLKey> avant;   // held during the 60 frames before, to reach a place
        std::vector<SDLKey> tenues;  // held in the frame looked at
        bool bleu;
        bool invincible;
        int image;
        int16_t x, y;
    };
    const Cas cas[] = {
        {"nothing", {}, {}, false, false, IMG_VAISSEAU1, 300, 410},
        {"left", {}, {SDLK_LEFT}, false, false, IMG_VAISSEAU1_GAUCHE, 297, 410},
        {"right", {}, {SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 303, 410},
        {"left and right", {}, {SDLK_LEFT, SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 300, 410},
        {"up and left", {}, {SDLK_UP, SDLK_LEFT}, false, false, IMG_VAISSEAU1_GAUCHE, 297, 407},
        {"down, left and right", {}, {SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 300, 413},
        {"up and down", {}, {SDLK_UP, SDLK_DOWN}, false, false, IMG_VAISSEAU1, 300, 410},
        {"blue, left and right", {}, {SDLK_LEFT, SDLK_RIGHT}, true, false, IMG_VAISSEAU2_DROITE, 300, 410},
        {"blue, left", {}, {SDLK_LEFT}, true, false, IMG_VAISSEAU2_GAUCHE, 297, 410},
        {"invincible, left and right", {}, {SDLK_LEFT, SDLK_RIGHT}, false, true, IMG_VAISSEAU1_B_DROITE, 300, 410},
        {"invincible, left", {}, {SDLK_LEFT}, false, true, IMG_VAISSEAU1_B_GAUCHE, 297, 410},
        {"invincible, up", {}, {SDLK_UP}, true, true, IMG_VAISSEAU1_B, 300, 407},
        // At the left bound (138) left cannot move the ship: no lean.
        {"left at the left bound", {SDLK_LEFT}, {SDLK_LEFT}, false, false, IMG_VAISSEAU1, 138, 410},
        {"left and right at the left bound", {SDLK_LEFT}, {SDLK_LEFT, SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 141, 410},
        // At the right bound (471) left moves first, and then right has room again.
        {"left and right at the right bound", {SDLK_RIGHT}, {SDLK_LEFT, SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 471, 410},
        {"right at the right bound", {SDLK_RIGHT}, {SDLK_RIGHT}, false, false, IMG_VAISSEAU1, 471, 410},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        roster_courant() = {boss_lointain()};
        const uint64_t vue = trame_de_jeu(k.avant.empty() ? 0 : 60);
        uint16_t au_centre = 0;
        int16_t x = 0, y = 0;
        Options o;
        o.dessinees = {vue};
        jouer(ligne(2), r(), MODE_NORMAL,
              [&](uint64_t i) {
                  if (i == trame_de_jeu(0))
                      for (SDLKey t : k.avant) sim_tenir_touche(t, true);
                  if (i == vue) {
                      sim_relacher_tout();
                      for (SDLKey t : k.tenues) sim_tenir_touche(t, true);
                      if (k.bleu) sim_pousser_touche(SDLK_f);
                      if (k.invincible) niveau_courant()->joueur->invincibilite = 10;
                  }
                  if (i == vue + 1) sim_pousser_touche(SDLK_ESCAPE);
              },
              [&](uint64_t i, SDL_Surface* e) {
                  if (i != vue) return;
                  x = niveau_courant()->joueur->position.x;
                  y = niveau_courant()->joueur->position.y;
                  au_centre = pixel(e, x + 16, y + 22);
              },
              o);
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(y, k.y);
        EXPECT_EQ(au_centre, pixel_slot(k.image));
    }
}

// The special attack is refused while the ship explodes, once its explosion has run out
// and while it slides back in; the refused press is not kept for later. Back under
// control it fires, still invincible or not.
TEST_F(TestMoteur, SpecialAttackOnlyUnderControl) {
    struct Cas {
        const char* nom;
        std::function<bool(const Vaisseau*, const EtatBoucle*)> quand;
        bool permise;
    };
    const Cas cas[] = {
        {"exploding, first step",
         [](const Vaisseau* j, const EtatBoucle*) { return j->etape_explosion == 1; }, false},
        {"exploding, last step",
         [](const Vaisseau* j, const EtatBoucle*) { return j->etape_explosion == 13; }, false},
        {"explosion run out",
         [](const Vaisseau* j, const EtatBoucle*) { return j->etape_explosion == 14; }, false},
        {"sliding back in",
         [](const Vaisseau* j, const EtatBoucle* e) { return e->reapparition && j->position.y == 470; }, false},
        {"on the last frame of the slide",
         [](const Vaisseau* j, const EtatBoucle* e) { return e->reapparition && j->position.y == 438; }, false},
        {"back under control, invincible",
         [](const Vaisseau* j, const EtatBoucle* e) {
             return !e->reapparition && j->etape_explosion == 0 && j->vie < VIES_TRICHE && j->invincibilite > 100;
         },
         true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        roster_courant() = {passant(), boss_lointain()};
        uint64_t appui = 0;
        int32_t jauge = -1;
        int32_t tirs = -1;
        const Course c = jouer(ligne(2), r(), MODE_CHEAT,
                               [&](uint64_t i) {
                                   if (!en_jeu()) return;
                                   if (appui == 0 && k.quand(niveau_courant()->joueur, etat_courant())) {
                                       appui = i;
                                       niveau_courant()->jauge = 12;
                                       sim_pousser_touche(SDLK_d);
                                   }
                                   if (appui && i == appui + 60) sim_pousser_touche(SDLK_ESCAPE);
                               },
                               [&](uint64_t i, SDL_Surface*) {
                                   if (appui == 0 || i != appui) return;
                                   jauge = niveau_courant()->jauge;
                                   tirs = niveau_courant()->joueur->nb_tirs;
                               });
        ASSERT_NE(appui, 0u);
        const auto sons = entrees(c, EntreeJournal::SON, SON_SUPER);
        if (k.permise) {
            ASSERT_EQ(sons.size(), 1u);
            EXPECT_EQ(sons[0].trame, appui);
            EXPECT_EQ(jauge, 0);
            EXPECT_EQ(tirs, 9);
        } else {
            EXPECT_TRUE(sons.empty());   // neither then nor once the ship is back
            EXPECT_EQ(jauge, 12);
            EXPECT_EQ(tirs, 0);
        }
    }
}

// The tally board spells the score in four digits, thousands first, with the level's own
// digit pictures (read back by comparing the screen with each of the ten).
TEST_F(TestMoteur, TheTallySpellsTheScore) {
    struct Cas {
        int32_t score;
        const char* lu;
    };
    for (const Cas& k : {Cas{7, "0007"}, Cas{37, "0037"}, Cas{1234, "1234"}, Cas{9999, "9999"}}) {
        SCOPED_TRACE(k.score);
        roster_courant() = {boss_lointain()};
        // The boss falls at the flip of play frame 5: the end sequence starts with the next.
        const uint64_t vue = trame_de_jeu(5) + 1 + IMAGE_BILAN + 1;
        std::string lu;
        Options o;
        o.score = k.score;
        o.dessinees = {vue};
        const Course c = jouer(ligne(2), r(), MODE_NORMAL, {}, [&](uint64_t i, SDL_Surface* e) {
            if (i == trame_de_jeu(5)) boss_courant()->corps->vie = 0;
            if (i != vue) return;
            ASSERT_EQ(etat_courant()->trame_fin, IMAGE_BILAN + 1);
            SDL_Surface* const* chiffres = niveau_courant()->chiffres;
            const uint16_t tableau = pixel_slot(IMG_TABLEAU_SCORE);
            for (int place = 0; place < 4; ++place) {
                const int x0 = 270 + 25 * place;
                std::string candidats;
                for (int d = 0; d < 10; ++d) {
                    SDL_Surface* c = chiffres[d];
                    const uint32_t cle = c->format->colorkey;
                    bool pareil = true;
                    for (int y = 0; y < c->h && pareil; ++y) {
                        for (int x = 0; x < c->w && pareil; ++x) {
                            const uint16_t p = pixel(c, x, y);
                            pareil = pixel(e, x0 + x, 290 + y) == (p == cle ? tableau : p);
                        }
                    }
                    if (pareil) candidats += static_cast<char>('0' + d);
                }
                lu += candidats.size() == 1 ? candidats : "?";
            }
        }, o);
        EXPECT_EQ(c.statut, RESULTAT_GAGNE);
        EXPECT_EQ(lu, k.lu);
    }
}

// ---- on a slow machine -------------------------------------------------------------------

namespace {

// A frame's cost by play frame (frame 0 is the first of play); the title card and the
// slide-in take c_avant each.
using Couts = std::function<uint32_t(uint64_t k)>;

std::function<uint32_t(uint64_t)> par_trame_de_jeu(Couts couts, uint32_t c_avant = 0) {
    return [couts, c_avant](uint64_t i) { return i < PREMIERE_TRAME ? c_avant : couts(i - PREMIERE_TRAME); };
}

}  // namespace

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

// The warning's three sounds and its end each need a frame inside their own second: a
// stall that jumps over one leaves the warning where it was, the banner on screen and the
// boss music silent, for the rest of the level.
TEST_F(TestMoteur, AStallOverAWarningSecondHoldsTheWarning) {
    struct Cas {
        const char* nom;
        uint64_t trame;   // play frame that stalls
        uint32_t ms;
        std::vector<uint32_t> sons;   // play times of the warning sounds
        bool banniere_apres;          // the banner still up at 75 s
        bool musique_boss;
    };
    // Play frame k starts at 13 (k - 1) ms until the stall.
    const Cas cas[] = {
        {"no stall", 0, 0, {65000, 66001, 67002}, false, true},
        {"over the second sound's second", 5071, 1200, {65000}, true, false},
        {"into the second sound's second", 5071, 500, {65000, 66410, 67008}, false, true},
        {"over the last second", 5231, 1100, {65000, 66001, 67002}, true, false},
    };
    const DureeMusique courte(catalogue, MUS_SKY, 1000);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        roster_courant() = {boss_lointain()};
        uint64_t vue = 0;
        bool banniere = false;
        Options o;
        o.cout = par_trame_de_jeu([&k](uint64_t j) { return j == k.trame ? k.ms : 0u; });
        const Course c = jouer(
            ligne(1), r(), MODE_NORMAL, {},
            [&](uint64_t i, SDL_Surface* e) {
                if (!en_jeu()) return;
                const uint32_t jeu = sim_horloge() - niveau_courant()->debut;
                if (vue == 0 && jeu >= 75000) {
                    vue = i + 1;
                    sim_dessiner_aussi(vue);
                }
                if (i == vue) {
                    banniere = pixel(e, 320, 250) == pixel_slot(IMG_WARNING);
                    sim_pousser_touche(SDLK_ESCAPE);
                }
            },
            o);
        std::vector<uint32_t> sons;
        for (const EntreeJournal& s : entrees(c, EntreeJournal::SON, SON_WARNING)) sons.push_back(s.t - DEBUT);
        EXPECT_EQ(sons, k.sons);
        ASSERT_NE(vue, 0u);
        EXPECT_EQ(banniere, k.banniere_apres);
        EXPECT_EQ(entrees(c, EntreeJournal::MUSIQUE, MUS_BOSS).empty(), !k.musique_boss);
    }
}

// Held fire shoots once more than 100 ms have passed since the last shot, counted on the
// clock: the slower the frames, the fewer frames between shots.
TEST_F(TestMoteur, FireIntervalOnSlowFrames) {
    struct Cas {
        uint32_t ms;        // every frame of play
        uint64_t trames;    // frames from one shot to the next
    };
    for (const Cas& k : {Cas{13, 8}, Cas{20, 6}, Cas{25, 5}, Cas{50, 3}, Cas{100, 2}, Cas{101, 1}}) {
        SCOPED_TRACE(k.ms);
        roster_courant() = {boss_lointain()};
        Options o;
        o.cout = par_trame_de_jeu([&k](uint64_t) { return k.ms; });
        const Course c = jouer(ligne(2), r(), MODE_NORMAL,
                               [](uint64_t i) {
                                   if (i == 0) sim_tenir_touche(SDLK_g, true);
                                   if (i == trame_de_jeu(60)) sim_pousser_touche(SDLK_ESCAPE);
                               },
                               {}, o);
        const auto tirs = entrees(c, EntreeJournal::SON, SON_SHOT1);
        ASSERT_GT(tirs.size(), 6u);
        EXPECT_EQ(tirs[0].trame, trame_de_jeu(0));
        for (size_t j = 1; j < tirs.size(); ++j) EXPECT_EQ(tirs[j].trame - tirs[j - 1].trame, k.trames) << j;
    }
}
