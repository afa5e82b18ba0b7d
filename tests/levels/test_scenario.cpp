// The level script model's rules, on small scenarios written for the test (and on level 1's
// first gunship, the worked example of shot placement): where a shot template is stored,
// what a step keeps and fires, the order of random draws, series, the build's counters
// and the hand-over to the Niveau.
#include <gtest/gtest.h>

#include <set>

#include "faux_catalogue.h"
#include "levels/contenus.h"
#include "levels/modele.h"
#include "objects/arene.h"
#include "objects/ennemi.h"
#include "objects/hasard.h"
#include "objects/liste.h"
#include "objects/niveau.h"

namespace {

const TypeEnnemi CIBLE = {
    .w = 20, .h = 10, .vie = 5, .nb_tirs_max = 40,
    .image = IMG_ENNEMI3,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 8, .demi_hauteur = 4, .points = 7, .nature = "GOLGOTH"};
const FormeTir ROUGE_TEST = {8, 8, IMG_TIR0_ROUGE_ENNEMI, IMG_TIR0A_ROUGE_ENNEMI, TIR_ROUGE};

class Modele : public ::testing::Test {
protected:
    void TearDown() override { liberer_tout(); }

    // One enemy of type t flying trajectoire from (x, y); built with or without liste_modeles.
    Ennemi* un_ennemi(const Trajectoire& trajectoire, bool listes = true, TypeEnnemi t = CIBLE,
                      int32_t x = 200, int32_t y = 100) {
        const Scenario s = {10, listes, {{1000, t, x, y, trajectoire}}};
        return construire_scenario(s, cat_.get()).ennemis[0];
    }

    static int nb_tirs_du_pas(const Mouvement* m) {
        int n = 0;
        while (n < TIRS_PAR_MOUVEMENT && m->tirs[n]) ++n;
        return n;
    }

    FauxCatalogue cat_{false};
};

Salve onze_tirs() {
    std::vector<int32_t> dxs;
    for (int32_t i = 1; i <= 11; ++i) dxs.push_back(i);
    return eventail(ROUGE_TEST, 0, 0, dxs, 2);
}

TEST_F(Modele, Level1sFirstShotIsPlacedUnderTheGunship) {
    const Roster r = construire_scenario(scenario_1(), cat_.get());
    const Ennemi* e = r.ennemis[0];
    ASSERT_EQ(e->corps->position.x, 502);
    ASSERT_EQ(e->corps->position.y, 0);
    EXPECT_EQ(nb_tirs_du_pas(e->mouvements[0]), 0);
    EXPECT_EQ(nb_tirs_du_pas(e->mouvements[1]), 0);
    for (int i = 2; i <= 6; ++i) {   // the five firing holds all fire from 298, 136
        SCOPED_TRACE(i);
        ASSERT_EQ(nb_tirs_du_pas(e->mouvements[i]), 1);
        const Rect p = e->mouvements[i]->tirs[0]->position;
        EXPECT_EQ(p.x, 313);
        EXPECT_EQ(p.y, 160);
        EXPECT_EQ(p.w, 12);
        EXPECT_EQ(p.h, 14);
    }
}

// The stored Rect must be where the enemy really is when the step fires (it has already
// moved once in that step) plus the offset: play the pattern and compare.
TEST_F(Modele, AShotLeavesTheBodyPlusItsOffsetWhereTheStepFires) {
    struct Cas {
        const char* nom;
        Trajectoire trajectoire;
    };
    const Salve coup = {tir(ROUGE_TEST, 6, 9, 0, 1)};
    const Cas cas[] = {
        {"tir au premier pas", {salve(3, coup)}},
        {"tir en mouvement", {ligne(2, 3, 10), ligne(1, -1, 5, coup)}},
        {"apres plusieurs pas", {ligne(-3, 2, 7), tenir(4), ligne(0, -2, 3), salve(5, coup)}},
    };
    for (bool listes : {false, true}) {
        SCOPED_TRACE(listes ? "liste_modeles" : "un par un");
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            Ennemi* e = un_ennemi(c.trajectoire, listes);
            for (int trame = 0; trame < 100 && e->corps->nb_tirs == 0; ++trame) avancer_ennemi(e);
            ASSERT_EQ(e->corps->nb_tirs, 1);
            EXPECT_EQ(e->corps->tirs[0]->position.x, e->corps->position.x + 6);
            EXPECT_EQ(e->corps->tirs[0]->position.y, e->corps->position.y + 9);
        }
    }
}

TEST_F(Modele, AStepKeepsItsFirstTenShotsAndNotTheEleventh) {
    for (bool listes : {false, true}) {
        SCOPED_TRACE(listes ? "liste_modeles" : "un par un");
        Ennemi* e = un_ennemi({salve(5, onze_tirs()), tenir(10)}, listes);
        const Mouvement* m = e->mouvements[0];
        ASSERT_EQ(nb_tirs_du_pas(m), 10);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(m->tirs[i]->dx, i + 1);
        avancer_ennemi(e);
        EXPECT_EQ(e->corps->nb_tirs, 10);
    }
}

TEST_F(Modele, AOneFrameStepFiresNothing) {
    Ennemi* e = un_ennemi({salve(1, {tir(ROUGE_TEST, 0, 0, 0, 1)}, SON_SHOT3), tenir(5)});
    for (int i = 0; i < 6; ++i) avancer_ennemi(e);
    EXPECT_EQ(e->corps->nb_tirs, 0);
}

TEST_F(Modele, AVolleyLongerThanTheFreeSlotsFiresInOrder) {
    TypeEnnemi trois_places = CIBLE;
    trois_places.nb_tirs_max = 3;
    Ennemi* e = un_ennemi({salve(5, eventail(ROUGE_TEST, 0, 0, {1, 2, 3, 4, 5}, 2)),
                           salve(5, {tir(ROUGE_TEST, 0, 0, 9, 9)})},
                          true, trois_places);
    avancer_ennemi(e);
    ASSERT_EQ(e->corps->nb_tirs, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e->corps->tirs[i]->dx, i + 1);
    for (int i = 0; i < 5; ++i) avancer_ennemi(e);   // the next volley finds no room
    EXPECT_EQ(e->corps->nb_tirs, 3);
}

TEST_F(Modele, AnEnemyIsCompleteWithItsOptionalSettings) {
    TypeEnnemi t = CIBLE;
    t.image2 = IMG_TOUPIE2;
    t.image_flash = IMG_TOUPIE1_FLASH;
    t.seuil_anim1 = 5;
    t.seuil_anim2 = 10;
    t.boucle = 1;
    FauxCatalogue avec_sons;
    const Scenario s = {10, true, {{1000, t, 40, 50, {ligne(0, 1, 3, {}, SON_SHOT4)}},
                                   {1200, CIBLE, 60, 70, {tenir(3)}}}};
    const Roster r = construire_scenario(s, avec_sons.get());
    const Ennemi* e = r.ennemis[0];
    EXPECT_EQ(e->apparition, 1000);
    EXPECT_EQ(e->corps->position.w, 20);
    EXPECT_EQ(e->corps->vie, 5);
    EXPECT_EQ(e->corps->nb_tirs_max, 40);
    EXPECT_EQ(e->corps->son_explosion, son(avec_sons.get(), SON_EXPLOSION2));
    EXPECT_EQ(e->boucle, 1);
    EXPECT_EQ(e->images[0], image(avec_sons.get(), IMG_ENNEMI3));
    EXPECT_EQ(e->images[1], image(avec_sons.get(), IMG_TOUPIE2));
    EXPECT_EQ(e->image_flash, image(avec_sons.get(), IMG_TOUPIE1_FLASH));
    EXPECT_EQ(e->seuil_anim1, 5);
    EXPECT_EQ(e->seuil_anim2, 10);
    EXPECT_EQ(e->largeur_explosion, 32);
    EXPECT_EQ(e->mouvements[0]->son, son(avec_sons.get(), SON_SHOT4));
    // Without the optional settings the defaults of creer_ennemi stay.
    const Ennemi* f = r.ennemis[1];
    EXPECT_EQ(f->images[1], f->images[0]);
    EXPECT_EQ(f->image_flash, f->images[0]);
    EXPECT_EQ(f->seuil_anim1, 10);
    EXPECT_EQ(f->corps->son_explosion, son(avec_sons.get(), SON_EXPLOSION2));
}

// Rows of a series come out pass by pass, element by element, motif row by motif row.
TEST_F(Modele, ALoopUnfoldsItsRowsWithItsIncrements) {
    const Scenario s = {100, true, {
        {50, CIBLE, 1, 2, {tenir(1)}},
        serie({{1000, CIBLE, 124, 210, {ligne(3, 0, 5000)}},
               {1000, CIBLE, 502, 196, {ligne(-3, 0, 5000)}}},
              Serie{.nombre = 3, .y = -28}, Serie{.nombre = 2, .apparition = 120, .x = 1}),
    }};
    ASSERT_EQ(nombre_entrees(s), 13);
    const std::vector<EntreeScenario> rangs = deplier(s);
    ASSERT_EQ(rangs.size(), 13u);
    struct Attendu { int32_t apparition, x, y, dx; };
    const Attendu attendus[] = {
        {50, 1, 2, 0},
        {1000, 124, 210, 3}, {1000, 502, 196, -3}, {1000, 124, 182, 3}, {1000, 502, 168, -3},
        {1000, 124, 154, 3}, {1000, 502, 140, -3},
        {1120, 125, 210, 3}, {1120, 503, 196, -3}, {1120, 125, 182, 3}, {1120, 503, 168, -3},
        {1120, 125, 154, 3}, {1120, 503, 140, -3},
    };
    for (size_t i = 0; i < rangs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rangs[i].apparition, attendus[i].apparition);
        EXPECT_EQ(rangs[i].x.k, attendus[i].x);
        EXPECT_EQ(rangs[i].y.k, attendus[i].y);
        EXPECT_EQ(rangs[i].trajectoire.pas[0].dx, attendus[i].dx);
    }
    const Roster r = construire_scenario(s, cat_.get());
    ASSERT_EQ(r.nombre, 13);
    EXPECT_EQ(r.capacite, 100);
    EXPECT_EQ(r.ennemis[12]->apparition, 1120);
    EXPECT_EQ(r.ennemis[12]->corps->position.x, 503);
    EXPECT_EQ(r.ennemis[12]->corps->position.y, 140);
}

// The Niveau never reuses a slot: a scenario whose roster has more rows than its capacite
// builds nothing, draws nothing and takes the level's way out; one with exactly as many
// builds.
TEST_F(Modele, ARosterLongerThanItsCapaciteIsNotBuilt) {
    liberer_tout();
    const Trajectoire t = {ligne(0, 1, 5000)};
    for (int32_t capacite : {2, 3}) {
        SCOPED_TRACE(capacite);
        const Scenario s = {capacite, true, {
            {10, CIBLE, au_hasard(100, 5), 0, t}, {20, CIBLE, 7, 8, t}, {30, CIBLE, 9, 10, t},
        }};
        const uint64_t aleatoires = nombre_aleatoires();
        if (capacite < 3) {
            EXPECT_THROW(construire_scenario(s, cat_.get()), RepriseNiveau);
            EXPECT_EQ(nombre_aleatoires(), aleatoires);
            EXPECT_EQ(arene_nb_blocs(), 0u);
        } else {
            EXPECT_EQ(construire_scenario(s, cat_.get()).nombre, 3);
        }
    }
}

// Draws happen as each enemy is built: in roster order, a block built backwards drawing from
// its last row to its first, x before y.
TEST_F(Modele, RandomDrawsFollowTheBuildOrder) {
    const Trajectoire t = {ligne(0, 1, 5000)};
    const Scenario s = {100, true, {
        {10, CIBLE, au_hasard(100, 5), au_hasard(1000, 0), t},                   // 0
        serie({{20, CIBLE, 108, au_hasard(200, 240), t}}, Serie{.nombre = 3}, {}, A_REBOURS),
        {30, CIBLE, 7, 8, t},                                                    // 4: no draw
        serie({{40, CIBLE, au_hasard(158, 296), 0, t}}, Serie{.nombre = 2}),     // 5, 6
    }};
    fixer_etat_generateur(1);
    std::vector<int32_t> aleatoires;
    for (int32_t n : {100, 1000, 200, 200, 200, 158, 158}) aleatoires.push_back(aleatoire(n));
    fixer_etat_generateur(1);
    BilanConstruction bilan{};
    const uint64_t avant = nombre_aleatoires();
    const Roster r = construire_scenario(s, cat_.get(), &bilan);
    EXPECT_EQ(nombre_aleatoires() - avant, 7u);
    EXPECT_EQ(bilan.aleatoires, 7u);
    auto pos = [&](int i) { return r.ennemis[i]->corps->position; };
    EXPECT_EQ(pos(0).x, aleatoires[0] + 5);
    EXPECT_EQ(pos(0).y, aleatoires[1]);
    EXPECT_EQ(pos(3).y, aleatoires[2] + 240);   // the block's last row draws first
    EXPECT_EQ(pos(2).y, aleatoires[3] + 240);
    EXPECT_EQ(pos(1).y, aleatoires[4] + 240);
    EXPECT_EQ(pos(4).x, 7);
    EXPECT_EQ(pos(5).x, aleatoires[5] + 296);
    EXPECT_EQ(pos(6).x, aleatoires[6] + 296);
    for (int i = 0; i < r.nombre; ++i) EXPECT_EQ(r.ennemis[i]->apparition, deplier(s)[i].apparition);
}

TEST_F(Modele, TheBilanCountsTheEnemiesAndStepsBuilt) {
    const Scenario s = {10, false, {
        {0, CIBLE, 10, 10, {tenir(2), ligne(1, 0, 3)}},
        serie({{5, CIBLE, 20, 20, repeter(3, {tenir(1), tenir(2)})}}, Serie{.nombre = 4}),
    }};
    BilanConstruction bilan{};
    construire_scenario(s, cat_.get(), &bilan);
    EXPECT_EQ(bilan.ennemis, 5);
    EXPECT_EQ(bilan.mouvements, 2 + 4 * 6);
    EXPECT_EQ(bilan.aleatoires, 0u);
}

// Each enemy owns its steps, and each step its copies of the templates, even when two
// enemies fly the same trajectory or one volley fires twice from the same place.
TEST_F(Modele, StepsAndShotsAreNotShared) {
    const Salve coup = {tir(ROUGE_TEST, 1, 1, 0, 2)};
    const Trajectoire t = {salve(3, coup), salve(3, coup), ligne(0, 1, 5000)};
    for (bool listes : {false, true}) {
        const Scenario s = {10, listes, {serie({{0, CIBLE, 50, 50, t}}, Serie{.nombre = 2})}};
        const Roster r = construire_scenario(s, cat_.get());
        std::set<const void*> vus;
        for (int i = 0; i < r.nombre; ++i)
            for (int j = 0; j < 3; ++j) {
                EXPECT_TRUE(vus.insert(r.ennemis[i]->mouvements[j]).second);
                if (r.ennemis[i]->mouvements[j]->tirs[0]) {
                    EXPECT_TRUE(vus.insert(r.ennemis[i]->mouvements[j]->tirs[0]).second);
                }
            }
        EXPECT_EQ(r.ennemis[0]->mouvements[0]->tirs[0]->position.x,
                  r.ennemis[0]->mouvements[1]->tirs[0]->position.x);
    }
}

TEST_F(Modele, ALongPatternKeepsItsFirstFiveHundredSteps) {
    Trajectoire longue;
    for (int32_t i = 1; i <= 503; ++i) longue.pas.push_back(tenir(i));
    BilanConstruction bilan{};
    const Scenario s = {1, true, {{0, CIBLE, 50, 50, longue}}};
    const Roster r = construire_scenario(s, cat_.get(), &bilan);
    EXPECT_EQ(bilan.mouvements, 503);   // all built and appended; the enemy keeps 500
    EXPECT_EQ(r.ennemis[0]->mouvements[499]->duree, 500);
}

TEST_F(Modele, HandingOverGivesTheBossFirstAndTheQueueInRosterOrder) {
    const Roster r = construire_scenario(scenario_1(), cat_.get());
    Niveau* n = allouer_un<Niveau>();
    remettre_roster(n, r);
    ASSERT_FALSE(liste_vide(n->attente));
    // The boss was handed first, so it went to the back of the queue.
    debut_liste(n->attente);
    for (int i = 0; i < r.nombre; ++i) {
        ASSERT_FALSE(fin_liste(n->attente));
        EXPECT_EQ(courant_liste(n->attente), r.ennemis[i]) << i;
        suivant_liste(n->attente);
    }
    EXPECT_TRUE(fin_liste(n->attente));
}

}  // namespace
