// The boss phase and the end of a level (warning, also across a stalled second, boss music,
// gauge, escorts cleared when the boss enters, the 600-frame end sequence, the tally board
// spelling the score and the verdict), on the simulated platform with small rosters
// (tests/engine/moteur_test.h).
#include <algorithm>
#include <csignal>

#include "engine/boss.h"
#include "tests/engine/moteur_test.h"

using namespace moteur_test;

// Level 1: the warning sound in the first frames at or after 65000, 66000 and 67000 ms of
// play; the banner from the first of them until the last frame before 68000 ms.
TEST_F(TestMoteur, WarningSoundsThreeTimesAndTheBannerLastsThreeSeconds) {
    roster_courant() = {boss_lointain()};
    std::map<uint64_t, bool> banniere;
    Options o;
    o.dessinees = {trame_de_jeu(5000), trame_de_jeu(5001), trame_de_jeu(5231), trame_de_jeu(5232)};
    const Course c = jouer(ligne(1), r(), MODE_NORMAL, echap_a(5300),
                           [&](uint64_t i, SDL_Surface* e) {
                               if (o.dessinees.count(i))
                                   banniere[i - PREMIERE_TRAME] = pixel(e, 320, 250) == pixel_slot(IMG_WARNING);
                           },
                           o);
    const auto sons = appels(c, AppelMixeur::SON, SON_WARNING);
    ASSERT_EQ(sons.size(), 3u);
    const uint32_t attendus[3] = {65000, 66001, 67002};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(sons[k].t - DEBUT, attendus[k]);
        EXPECT_EQ(sons[k].canal, 2);
    }
    EXPECT_EQ(temps_de_jeu(5001), 65000u);
    EXPECT_FALSE(banniere[5000]);
    EXPECT_TRUE(banniere[5001]);
    EXPECT_TRUE(banniere[5231]);   // 67990 ms
    EXPECT_FALSE(banniere[5232]);  // 68003 ms
}

// The boss music waits for the level's own to end, and comes back each time it ends.
TEST_F(TestMoteur, BossMusicStartsWhenNoMusicPlaysInTheBossPhase) {
    struct Cas {
        uint32_t musique_niveau;
        uint32_t premier_depart;
    };
    for (const Cas& cas : {Cas{70000, 73005}, Cas{10000, DEBUT + 68003}}) {
        SCOPED_TRACE(cas.musique_niveau);
        catalogue->fixer_musique(MUS_SKY, cas.musique_niveau);
        catalogue->fixer_musique(MUS_BOSS, 5000);
        roster_courant() = {boss_lointain()};
        const Course c = jouer(ligne(1), r(), MODE_NORMAL, echap_a(6800));
        const auto boss = appels(c, AppelMixeur::MUSIQUE, MUS_BOSS);
        ASSERT_GE(boss.size(), 2u);
        EXPECT_EQ(boss[0].t, cas.premier_depart);
        for (size_t k = 1; k < boss.size(); ++k) {
            EXPECT_GE(boss[k].t - boss[k - 1].t, 5000u);
            EXPECT_LT(boss[k].t - boss[k - 1].t, 5000u + PERIODE);
            EXPECT_EQ(boss[k].valeur, 0);
        }
    }
    catalogue->fixer_musique(MUS_SKY, 300000);
    catalogue->fixer_musique(MUS_BOSS, 300000);
}

TEST_F(TestMoteur, BossGaugeWidth) {
    struct Cas {
        int32_t vie;
        double facteur;
        int32_t largeur;
    };
    const Cas cas[] = {{100, 0.284, 33}, {275, 0.284, 83}, {1100, 0.071, 83}, {0, 0.284, 5},
                       {-7, 0.284, 5},   {2000000000, 0.284, 60005}};
    for (const Cas& k : cas) EXPECT_EQ(largeur_jauge(k.vie, k.facteur), k.largeur) << k.vie;
}

// The gauge on screen, from the first frame, before the boss is even in play; none in the
// final level.
TEST_F(TestMoteur, BossGaugeOnScreen) {
    struct Cas {
        int numero;
        int32_t vie;
        int32_t largeur;   // 0: no gauge
    };
    for (const Cas& cas : {Cas{1, 100, 33}, Cas{4, 100, 12}, Cas{6, 100, 0}}) {
        SCOPED_TRACE(cas.numero);
        Gabarit b = boss_lointain();
        b.vie = cas.vie;
        roster_courant() = {b};
        std::vector<uint16_t> ligne_jauge;
        Options o;
        o.dessinees = {trame_de_jeu(0)};
        jouer(ligne(cas.numero), r(), MODE_CHEAT, echap_a(2), [&](uint64_t i, SDL_Surface* e) {
            if (i != trame_de_jeu(0)) return;
            for (int x = 529; x < 612; ++x) ligne_jauge.push_back(pixel(e, x, 145));
        }, o);
        ASSERT_EQ(ligne_jauge.size(), 83u);
        for (int x = 0; x < 83; ++x) {
            const int slot = cas.largeur == 0  ? IMG_CONTOUR3
                             : x < cas.largeur ? IMG_BARRE_BOSS_PLEINE
                                               : IMG_BARRE_BOSS_VIDE;
            EXPECT_EQ(ligne_jauge[x], pixel_slot(slot)) << x;
        }
    }
}

// When the boss first takes its slot (the last), the escorts just before it leave play:
// as many as the level says, whether or not they were still flying.
TEST_F(TestMoteur, EscortsLeaveWhenTheBossEnters) {
    struct Cas {
        int numero;
        std::vector<int> vides;
    };
    const Cas cas[] = {{1, {4}}, {2, {4, 3, 2}}, {3, {4, 3}}, {4, {}}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.numero);
        roster_courant().clear();
        for (int i = 0; i < 5; ++i) {
            Gabarit g{static_cast<int16_t>(150 + 60 * i), 20};
            g.vie = 50000;
            roster_courant().push_back(g);
        }
        roster_courant().push_back(boss_lointain(500));
        std::vector<bool> occupes;
        int32_t nb_actifs = -1;
        bool tous_avant = false;
        jouer(ligne(k.numero), r(), MODE_CHEAT, echap_a(100), [&](uint64_t, SDL_Surface*) {
            if (!en_jeu() || !occupes.empty()) return;
            const Niveau* n = niveau_courant();
            if (n->nb_admis == 5) tous_avant = n->nb_actifs == 5;
            if (n->nb_admis < 6) return;
            for (int i = 0; i < 6; ++i) occupes.push_back(n->actifs[i] != nullptr);
            nb_actifs = n->nb_actifs;
        });
        EXPECT_TRUE(tous_avant);
        ASSERT_EQ(occupes.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            const bool vide = std::count(k.vides.begin(), k.vides.end(), i) > 0;
            EXPECT_EQ(occupes[i], !vide) << i;
        }
        EXPECT_EQ(nb_actifs, 6 - static_cast<int32_t>(k.vides.size()));
    }
}

// The escorts leave play in the frame the boss enters, after that frame's enemies were
// shown: they are seen in it once more, and no longer in the next.
TEST_F(TestMoteur, AnEscortShowsInTheFrameTheBossEntersThenVanishes) {
    roster_courant().clear();
    for (int i = 0; i < 2; ++i) {
        Gabarit g{static_cast<int16_t>(300 + 60 * i), 20};
        g.vie = 50000;
        roster_courant().push_back(g);
    }
    roster_courant().push_back(boss_lointain(500));
    std::vector<uint16_t> vus;   // the escort's middle, from the frame the boss entered on
    Options o;
    o.tout_dessiner = true;
    jouer(ligne(1), r(), MODE_CHEAT, echap_a(100), [&](uint64_t, SDL_Surface* e) {
        if (!en_jeu() || vus.size() >= 2) return;
        if (niveau_courant()->nb_admis == 3 || !vus.empty()) vus.push_back(pixel(e, 380, 40));
    }, o);
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_EQ(vus[0], pixel_slot(IMG_ENNEMI1));
    EXPECT_NE(vus[1], pixel_slot(IMG_ENNEMI1));
}

// Level 1's own roster: the boss takes slot 58 and slot 57 empties in that frame.
TEST_F(TestMoteur, LevelOnesBossClearsSlot57) {
    ParametresNiveau p = *parametres_niveau(1);
    const Ennemi* avant = nullptr;
    bool vu = false;
    const Ennemi* apres = reinterpret_cast<const Ennemi*>(1);
    jouer(p, r(), MODE_CHEAT,
          [&](uint64_t i) { if (vu && i % 50 == 0) sim_pousser_touche(SDLK_ESCAPE); },
          [&](uint64_t, SDL_Surface*) {
              if (!en_jeu() || vu) return;
              const Niveau* n = niveau_courant();
              if (n->nb_admis == 58) avant = n->actifs[57];
              if (n->nb_admis < 59) return;
              vu = true;
              apres = n->actifs[57];
              EXPECT_EQ(n->actifs[58], boss_courant());
          });
    ASSERT_TRUE(vu);
    EXPECT_NE(avant, nullptr);
    EXPECT_EQ(apres, nullptr);
}

// The cleared exit: 600 frames without input, the end sound at frame 100, the tally on the
// frames after 200, a 1-pixel scroll on the old background, then statut 1 and the score.
TEST_F(TestMoteur, EndOfLevelSequence) {
    roster_courant() = {boss_fragile()};
    const ParametresNiveau p = ligne(2);
    const uint64_t f0 = premiere_trame_fin(p, r(), {}, tenir_feu);
    ASSERT_NE(f0, 0u);

    std::map<uint64_t, bool> bilan;
    std::vector<int> decalages;
    int32_t invincibilite = -1;
    SDL_Surface* image_vaisseau = nullptr;
    Options o;
    o.tout_dessiner = true;
    o.score = 30;
    const Course c = jouer(p, r(), MODE_NORMAL, tenir_feu, [&](uint64_t i, SDL_Surface* e) {
        if (i < f0) return;
        bilan[i - f0] = pixel(e, 196, 113) == pixel_slot(IMG_TABLEAU_SCORE);
        decalages.push_back(decalage(e));
        EXPECT_EQ(slot_du_pixel_fond(pixel(e, 320, 479)), IMG_ROUGE_VIEUX);
        if (i == f0) {
            invincibilite = niveau_courant()->joueur->invincibilite;
            image_vaisseau = niveau_courant()->joueur->image;
        }
    }, o);
    EXPECT_EQ(c.statut, RESULTAT_GAGNE);
    EXPECT_EQ(c.score, 37);   // carried in, plus the boss
    EXPECT_EQ(c.trames, f0 + 600);
    const auto sons = appels(c, AppelMixeur::SON, SON_TRXRR3);
    ASSERT_EQ(sons.size(), 1u);
    EXPECT_EQ(sons[0].trame, f0 + 100);
    EXPECT_EQ(sons[0].canal, 2);
    EXPECT_FALSE(bilan[200]);
    EXPECT_TRUE(bilan[201]);
    EXPECT_TRUE(bilan[599]);
    EXPECT_EQ(invincibilite, 199);
    EXPECT_EQ(image_vaisseau, image(r(), IMG_VAISSEAU_FINISH));
    ASSERT_EQ(decalages.size(), 600u);
    for (size_t k = 1; k < decalages.size(); ++k) {
        const int pas = decalages[k] - decalages[k - 1];
        EXPECT_TRUE(pas == 1 || (decalages[k - 1] == 478 && decalages[k] == 0)) << k;
    }
    // No shot is fired in the sequence although fire is still held.
    const auto tirs = appels(c, AppelMixeur::SON, SON_SHOT1);
    ASSERT_FALSE(tirs.empty());
    EXPECT_LT(tirs.back().trame, f0);
}

// The final level: Great when its boss is destroyed, Too bad when more than 78000 ms of
// play have passed; statut 1 and the score carried in either way.
TEST_F(TestMoteur, FinalLevelVerdict) {
    struct Cas {
        Gabarit boss;
        int verdict;
        uint64_t f0;   // 0: whenever the boss falls
    };
    // The first frame starting after 78000 ms of play is frame 6002 (78013 ms); the
    // sequence follows it.
    for (const Cas& cas : {Cas{boss_fragile(), IMG_GREAT, 0}, Cas{boss_lointain(0), IMG_TOO_BAD, trame_de_jeu(6003)}}) {
        SCOPED_TRACE(cas.verdict);
        roster_courant() = {cas.boss};
        const ParametresNiveau p = ligne(6);
        const uint64_t f0 = premiere_trame_fin(p, r(), {}, tenir_feu);
        if (cas.f0) {
            EXPECT_EQ(f0, cas.f0);
        }
        std::map<uint64_t, uint16_t> centre;
        Options o;
        o.dessinees = {f0 + 200, f0 + 201};
        o.score = 1234;
        const Course c = jouer(p, r(), MODE_CHEAT, tenir_feu, [&](uint64_t i, SDL_Surface* e) {
            if (o.dessinees.count(i)) centre[i - f0] = pixel(e, 320, 250);
        }, o);
        EXPECT_EQ(c.statut, RESULTAT_GAGNE);
        EXPECT_EQ(c.score, 1234);   // the final level adds nothing
        EXPECT_NE(centre[200], pixel_slot(cas.verdict));
        EXPECT_EQ(centre[201], pixel_slot(cas.verdict));
        EXPECT_TRUE(appels(c, AppelMixeur::SON, SON_WARNING).empty());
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
        const uint64_t vue = trame_de_jeu(5) + 1 + TRAME_BILAN + 1;
        std::string lu;
        Options o;
        o.score = k.score;
        o.dessinees = {vue};
        const Course c = jouer(ligne(2), r(), MODE_NORMAL, {}, [&](uint64_t i, SDL_Surface* e) {
            if (i == trame_de_jeu(5)) boss_courant()->corps->vie = 0;
            if (i != vue) return;
            ASSERT_EQ(etat_courant()->trame_fin, TRAME_BILAN + 1);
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
        for (const AppelMixeur& s : appels(c, AppelMixeur::SON, SON_WARNING)) sons.push_back(s.t - DEBUT);
        EXPECT_EQ(sons, k.sons);
        ASSERT_NE(vue, 0u);
        EXPECT_EQ(banniere, k.banniere_apres);
        EXPECT_EQ(appels(c, AppelMixeur::MUSIQUE, MUS_BOSS).empty(), !k.musique_boss);
    }
}
