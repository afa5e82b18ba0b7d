// The boss phase and the end of a level (warning, boss music, gauge, escorts cleared when
// the boss enters, the 600-frame end sequence, tally and verdict) and the per-level
// background rules, on the simulated platform with small rosters (tests/engine/moteur_test.h).
#include <algorithm>
#include <csignal>

#include "engine/boss.h"
#include "tests/engine/moteur_test.h"

using namespace moteur_test;

namespace {

Gabarit boss_fragile() {
    Gabarit g{296, 100};
    g.vie = 1;
    g.points = 7;
    return g;
}

uint64_t trame_de_jeu(uint64_t k) { return PREMIERE_TRAME + k; }

std::function<void(uint64_t)> echap_a(uint64_t k) {
    return [k](uint64_t i) { if (i == trame_de_jeu(k)) sim_pousser_touche(SDLK_ESCAPE); };
}

// The scroll offset on screen: the bottom row shows the picture's row 479 - s.
int decalage(SDL_Surface* e) { return 479 - ligne_du_pixel_fond(pixel(e, 320, 479)); }

// The frames of the end-of-level sequence start after the flip that shows frame 0 of it.
uint64_t premiere_trame_fin(const ParametresNiveau& p, const Ressources* r, Options o = {},
                            std::function<void(uint64_t)> pilote = {}) {
    uint64_t f0 = 0;
    jouer(p, r, MODE_NORMAL, pilote, [&](uint64_t i, SDL_Surface*) {
        const EtatBoucle* e = etat_courant();
        if (e && e->phase == PHASE_FIN && e->trame_fin == 0) f0 = i;
    }, o);
    return f0;
}

void tenir_feu(uint64_t i) {
    if (i == 0) sim_tenir_touche(SDLK_g, true);
}

}  // namespace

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
    const auto sons = entrees(c, EntreeJournal::SON, SON_WARNING);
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
        const auto boss = entrees(c, EntreeJournal::MUSIQUE, MUS_BOSS);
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
        int niveau;
        int32_t vie;
        int32_t largeur;   // 0: no gauge
    };
    for (const Cas& cas : {Cas{1, 100, 33}, Cas{4, 100, 12}, Cas{6, 100, 0}}) {
        SCOPED_TRACE(cas.niveau);
        Gabarit b = boss_lointain();
        b.vie = cas.vie;
        roster_courant() = {b};
        std::vector<uint16_t> ligne_jauge;
        Options o;
        o.dessinees = {trame_de_jeu(0)};
        jouer(ligne(cas.niveau), r(), MODE_CHEAT, echap_a(2), [&](uint64_t i, SDL_Surface* e) {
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
        int niveau;
        std::vector<int> vides;
    };
    const Cas cas[] = {{1, {4}}, {2, {4, 3, 2}}, {3, {4, 3}}, {4, {}}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.niveau);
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
        jouer(ligne(k.niveau), r(), MODE_CHEAT, echap_a(100), [&](uint64_t, SDL_Surface*) {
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
    const auto sons = entrees(c, EntreeJournal::SON, SON_TRXRR3);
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
    const auto tirs = entrees(c, EntreeJournal::SON, SON_SHOT1);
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
        EXPECT_TRUE(entrees(c, EntreeJournal::SON, SON_WARNING).empty());
    }
}

// 2-pixel and 4-pixel levels: the offset runs in even steps and wraps from 478 to 0.
TEST_F(TestMoteur, BackgroundOffsets) {
    struct Cas {
        int niveau;
        int pas;
    };
    for (const Cas& cas : {Cas{1, 2}, Cas{2, 4}}) {
        SCOPED_TRACE(cas.niveau);
        roster_courant() = {boss_lointain()};
        std::vector<int> vus;
        Options o;
        o.tout_dessiner = true;
        jouer(ligne(cas.niveau), r(), MODE_NORMAL, echap_a(300), [&](uint64_t i, SDL_Surface* e) {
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
        int niveau;
        std::vector<uint64_t> changements;   // play frames that first run faster
        int fond2;
    };
    catalogue->fixer_musique(MUS_MGS, 10000);
    // Level 4's boss music starts in the first frame at or after 171000 ms (171002).
    const Cas cas[] = {{4, {13156}, IMG_FILS1}, {5, {3078, 9232}, IMG_USINE2}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.niveau);
        roster_courant() = {boss_lointain()};
        std::map<uint64_t, int> pas;
        std::map<uint64_t, int> fond;
        int precedent = -1;
        Options o;
        for (uint64_t f : k.changements) {
            o.dessinees.insert({trame_de_jeu(f - 1), trame_de_jeu(f)});
        }
        jouer(ligne(k.niveau), r(), MODE_NORMAL, echap_a(k.changements.back() + 5),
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
        EXPECT_EQ(fond[k.changements[0] - 1], parametres_niveau(k.niveau)->fond);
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
        for (const EntreeJournal& e : c.journal) {
            const bool fondu = e.genre == EntreeJournal::FONDU_MUSIQUE || e.genre == EntreeJournal::FONDU_CANAL;
            EXPECT_FALSE(fondu && e.trame >= k.trame) << "a fade at frame " << e.trame;
        }
    }
}
