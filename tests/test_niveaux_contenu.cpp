// The content of levels 1 to 3 as built: totals, roster order, the bosses' passes, every
// shot starting where its enemy really is when it fires, and the few entries whose play
// depends on a limit (full shot slots, the screen edge).
#include <gtest/gtest.h>

#include <algorithm>

#include "faux_catalogue.h"
#include "engine/parametres.h"
#include "levels/modele.h"
#include "objects/arene.h"
#include "objects/ennemi.h"
#include "objects/hasard.h"

namespace {

class Contenu : public ::testing::Test {
protected:
    void TearDown() override { liberer_tout(); }
    Roster construire(int niveau, BilanConstruction* bilan = nullptr) {
        return construire_scenario(parametres_niveau(niveau)->scenario(), cat_.get(), bilan);
    }
    FauxCatalogue cat_{false};   // no sounds: patterns are played without the mixer
};

bool est_sorti(const Ennemi* e) {
    return e->corps->etape_explosion > e->corps->nb_etapes_explosion;
}

int nb_pas(const Ennemi* e) {
    int n = 0;
    while (n < MOUVEMENTS_PAR_ENNEMI && e->mouvements[n]) ++n;
    return n;
}

TEST_F(Contenu, EachLevelsTotals) {
    struct Cas { int niveau; int32_t ennemis; int64_t pas; int32_t capacite; };
    const Cas cas[] = {{1, 59, 385, 120}, {2, 203, 1074, 400}, {3, 66, 817, 300}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.niveau);
        BilanConstruction bilan{};
        const uint64_t avant = nombre_aleatoires();
        const Roster r = construire(c.niveau, &bilan);
        EXPECT_EQ(nombre_aleatoires(), avant);
        EXPECT_EQ(bilan.aleatoires, 0u);
        EXPECT_EQ(bilan.ennemis, c.ennemis);
        EXPECT_EQ(bilan.mouvements, c.pas);
        EXPECT_EQ(r.nombre, c.ennemis);
        EXPECT_EQ(r.capacite, c.capacite);
        for (int i = 0; i < r.nombre; ++i) ASSERT_NE(r.ennemis[i], nullptr) << i;
        liberer_tout();
    }
}

// The waiting list is released from its front, so the roster must be in apparition order;
// level 1's entries 51 to 54 are the known exception and enter with 47 to 50 at 53000.
TEST_F(Contenu, TheRosterIsInOrderOfAppearance) {
    struct Exception { int niveau; int premier, dernier; int32_t entree; };
    const Exception exceptions[] = {{1, 51, 54, 53000}};
    for (int niveau = 1; niveau <= 3; ++niveau) {
        SCOPED_TRACE(niveau);
        const Roster r = construire(niveau);
        int32_t entree = 0;   // when each enters: it waits for every entry before it
        for (int n = 1; n <= r.nombre; ++n) {
            const int32_t a = r.ennemis[n - 1]->apparition;
            const Exception* x = nullptr;
            for (const Exception& e : exceptions)
                if (e.niveau == niveau && n >= e.premier && n <= e.dernier) x = &e;
            if (x) {
                EXPECT_LT(a, entree) << n;
                EXPECT_EQ(std::max(a, entree), x->entree) << n;
            } else {
                EXPECT_GE(a, entree) << n;
            }
            entree = std::max(a, entree);
        }
        liberer_tout();
    }
}

// Each boss repeats its pass for ever; it must end where it started so that every pass
// fires from the same places.
TEST_F(Contenu, TheBossPassComesBackToItsStart) {
    struct Cas { int niveau; int pas; int64_t trames; bool immobile; };
    const Cas cas[] = {{1, 129, 981, false}, {2, 402, 4100, true}, {3, 282, 3450, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.niveau);
        const Roster r = construire(c.niveau);
        const Ennemi* boss = r.ennemis[r.nombre - 1];
        EXPECT_EQ(boss->boucle, 1);
        ASSERT_EQ(nb_pas(boss), c.pas);
        int64_t trames = 0, x = 0, y = 0;
        bool bouge = false;
        for (int i = 0; i < c.pas; ++i) {
            const Mouvement* m = boss->mouvements[i];
            trames += m->duree;
            x += int64_t{m->dx} * m->duree;
            y += int64_t{m->dy} * m->duree;
            bouge = bouge || m->dx != 0 || m->dy != 0;
        }
        EXPECT_EQ(trames, c.trames);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(bouge, !c.immobile);
        for (int i = 0; i < r.nombre - 1; ++i) EXPECT_NE(r.ennemis[i]->boucle, 1) << i;
        liberer_tout();
    }
}

// Play every enemy of the level (two passes for those that repeat) and check that each
// shot starts at the enemy's position on the firing frame plus the offset the level gives.
TEST_F(Contenu, EveryShotLeavesItsEnemyWhereItFires) {
    for (int niveau = 1; niveau <= 3; ++niveau) {
        SCOPED_TRACE(niveau);
        const std::vector<Entree> rangs = deplier(parametres_niveau(niveau)->scenario());
        const Roster r = construire(niveau);
        int64_t tirs = 0;
        for (int i = 0; i < r.nombre; ++i) {
            SCOPED_TRACE(i + 1);
            Ennemi* e = r.ennemis[i];
            Vaisseau* corps = e->corps;
            int passes = 0;
            for (int trame = 0; trame < 20000 && !est_sorti(e) && e->boucle != 2 && passes < 2;
                 ++trame) {
                const int etape = e->etape;
                avancer_ennemi(e);
                if (e->etape == 0 && etape != 0) ++passes;
                if (corps->nb_tirs == 0) continue;
                const Salve& prevus = rangs[i].trajectoire.pas[e->etape].tirs;
                ASSERT_EQ(corps->nb_tirs,
                          std::min<int>({int(prevus.size()), TIRS_PAR_MOUVEMENT, corps->nb_tirs_max}));
                for (int k = 0; k < corps->nb_tirs; ++k) {
                    EXPECT_EQ(corps->tirs[k]->position.x, corps->position.x + prevus[k].ox);
                    EXPECT_EQ(corps->tirs[k]->position.y, corps->position.y + prevus[k].oy);
                    EXPECT_EQ(corps->tirs[k]->dx, prevus[k].dx);
                    corps->tirs[k] = nullptr;   // make room: only where shots start matters here
                }
                tirs += corps->nb_tirs;
                corps->nb_tirs = 0;
            }
        }
        EXPECT_GT(tirs, 0);
        liberer_tout();
    }
}

// The gunboat has 100 slots and fires 32 volleys of seven without any leaving: from the
// fifteenth volley on, only what fits is fired.
TEST_F(Contenu, Level2sGunshipFiresOnlyWhatFitsInItsHundredSlots) {
    const Roster r = construire(2);
    Ennemi* e = r.ennemis[98];
    ASSERT_EQ(e->corps->nb_tirs_max, 100);
    for (int volee = 1; volee <= 32; ++volee) {
        SCOPED_TRACE(volee);
        while (e->etape != volee + 1) avancer_ennemi(e);
        avancer_ennemi(e);   // the volley's first frame
        EXPECT_EQ(e->corps->nb_tirs, std::min(7 * volee, 100));
    }
}

TEST_F(Contenu, Birds124To131LeavePlayFromTheirFirstFrame) {
    const Roster r = construire(2);
    for (int n = 116; n <= 147; ++n) {
        SCOPED_TRACE(n);
        Ennemi* e = r.ennemis[n - 1];
        avancer_ennemi(e);
        EXPECT_EQ(est_sorti(e), n >= 124 && n <= 131);
    }
}

TEST_F(Contenu, Level3sSpiralGunshipFiresItsTwoHundredAndSeventyShots) {
    const Roster r = construire(3);
    Ennemi* e = r.ennemis[12];
    ASSERT_EQ(nb_pas(e), 273);
    while (e->etape < 272) avancer_ennemi(e);
    EXPECT_EQ(e->corps->nb_tirs, 270);
    EXPECT_FALSE(est_sorti(e));
}

TEST_F(Contenu, TheBossesRisingPictureStaysInPlayFromTheBottomOfTheScreen) {
    const Roster r = construire(3);
    Ennemi* e = r.ennemis[64];
    ASSERT_EQ(e->corps->position.y, 479);
    avancer_ennemi(e);
    EXPECT_FALSE(est_sorti(e));
    EXPECT_EQ(e->corps->position.y, 474);
    for (int i = 1; i < 95 + 350; ++i) avancer_ennemi(e);
    EXPECT_EQ(e->corps->position.y, 4);
    EXPECT_FALSE(est_sorti(e));
    EXPECT_EQ(e->boucle, 2);   // finished on screen after its hold
}

}  // namespace
