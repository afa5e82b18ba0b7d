// The content of every level as built: totals, roster order and waves, the random start
// places and the order in which they are drawn, the bosses' passes and their entry images,
// every shot starting on its enemy, and the few entries whose play depends on a limit
// (full shot slots, the screen edge, the steps an enemy keeps).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "faux_catalogue.h"
#include "engine/parametres.h"
#include "levels/modele.h"
#include "objects/arene.h"
#include "objects/ennemi.h"
#include "objects/hasard.h"

namespace {

constexpr int FINAL = NOMBRE_NIVEAUX;

class Contenu : public ::testing::Test {
protected:
    void SetUp() override { etat_ = etat_generateur(); }
    void TearDown() override {
        liberer_tout();
        fixer_etat_generateur(etat_);  // the other tests draw on as if these had not run
    }
    Roster construire(int numero, BilanConstruction* bilan = nullptr) {
        return construire_scenario(parametres_niveau(numero)->scenario(), cat_.get(), bilan);
    }
    FauxCatalogue cat_{false};   // no sounds: patterns are played without the mixer
    uint32_t etat_ = 1;
};

bool est_sorti(const Ennemi* e) {
    return e->corps->etape_explosion > e->corps->nb_etapes_explosion;
}

int nb_pas(const Ennemi* e) {
    int n = 0;
    while (n < MOUVEMENTS_PAR_ENNEMI && e->mouvements[n]) ++n;
    return n;
}

int nb_tirs(const Mouvement* m) {
    int n = 0;
    while (n < TIRS_PAR_MOUVEMENT && m->tirs[n]) ++n;
    return n;
}

int32_t trames(const Ennemi* e) {
    int32_t n = 0;
    for (int i = 0; i < nb_pas(e); ++i) n += e->mouvements[i]->duree;
    return n;
}

const Ennemi* entree(const Roster& r, int n) { return r.ennemis[n - 1]; }

// The draws a fresh generator gives, in order.
std::vector<uint32_t> premiers_aleatoires(int n) {
    fixer_etat_generateur(1);
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(generateur());
    fixer_etat_generateur(1);
    return v;
}

// The random blocks of each level in the order they draw (each from its last entry back).
struct BlocHasard {
    int numero, premier, dernier;
};
const BlocHasard BLOCS_HASARD[] = {
    {4, 2299, 2778},
    {5, 1, 480}, {5, 484, 1123}, {5, 1124, 1763}, {5, 1767, 2406}, {5, 2407, 2726},
    {FINAL, 1, 480}, {FINAL, 481, 960},
};
bool au_hasard_place(int numero, int n) {
    for (const BlocHasard& b : BLOCS_HASARD)
        if (b.numero == numero && n >= b.premier && n <= b.dernier) return true;
    return false;
}

// Steps built count every step of every trajectory; an enemy keeps at most 500 of them, which
// only level 5's boss (846 steps) reaches. Levels 1 to 3 draw nothing.
TEST_F(Contenu, EachLevelsTotalsAreCountedOnWhatIsBuilt) {
    struct Cas { int numero; int32_t ennemis; int64_t pas, pas_gardes; uint64_t aleatoires; int32_t capacite; };
    const Cas cas[] = {{1, 59, 385, 385, 0, 120},
                       {2, 203, 1074, 1074, 0, 400},
                       {3, 66, 817, 817, 0, 300},
                       {4, 2780, 4495, 4495, 480, 9000},
                       {5, 2728, 4410, 4410 - (846 - 500), 2720, 9000},
                       {FINAL, 961, 1445, 1445, 960, 9000}};
    ASSERT_EQ(std::size(cas), size_t(NOMBRE_NIVEAUX));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        const uint64_t avant = nombre_aleatoires();
        BilanConstruction bilan{};
        const Roster r = construire(c.numero, &bilan);
        EXPECT_EQ(nombre_aleatoires() - avant, c.aleatoires);
        EXPECT_EQ(bilan.aleatoires, c.aleatoires);
        EXPECT_EQ(bilan.ennemis, c.ennemis);
        EXPECT_EQ(bilan.mouvements, c.pas);
        ASSERT_EQ(r.nombre, c.ennemis);
        EXPECT_EQ(r.capacite, c.capacite);
        int64_t pas = 0;
        for (int i = 0; i < r.nombre; ++i) {
            ASSERT_NE(r.ennemis[i], nullptr) << i;
            pas += nb_pas(r.ennemis[i]);
        }
        EXPECT_EQ(pas, c.pas_gardes);
        liberer_tout();
    }
}

// The waiting list is released from its front, so the roster must be in apparition order;
// level 1's entries 51 to 54 are the known exception and enter with 47 to 50 at 53000.
TEST_F(Contenu, TheRosterIsInOrderOfAppearance) {
    struct Exception { int numero; int premier, dernier; int32_t admission; };
    const Exception exceptions[] = {{1, 51, 54, 53000}};
    for (int numero = 1; numero <= NOMBRE_NIVEAUX; ++numero) {
        SCOPED_TRACE(numero);
        const Roster r = construire(numero);
        int32_t admission = 0;   // when each enters: it waits for every entry before it
        for (int n = 1; n <= r.nombre; ++n) {
            const int32_t a = r.ennemis[n - 1]->apparition;
            const Exception* x = nullptr;
            for (const Exception& e : exceptions)
                if (e.numero == numero && n >= e.premier && n <= e.dernier) x = &e;
            if (x) {
                EXPECT_LT(a, admission) << n;
                EXPECT_EQ(std::max(a, admission), x->admission) << n;
            } else {
                EXPECT_GE(a, admission) << n;
            }
            admission = std::max(a, admission);
        }
        liberer_tout();
    }
}

// A wave's enemies share one apparition, so that they enter in the same frame.
TEST_F(Contenu, WavesEnterTogether) {
    struct Vague { int numero, premier, dernier, par_vague; int32_t debut, pas; };
    const Vague vagues[] = {
        {4, 1, 400, 16, 2620, 120},        {4, 401, 800, 16, 7160, 160},
        {4, 803, 882, 8, 23500, 500},      {4, 883, 887, 5, 30000, 0},
        {4, 889, 1048, 8, 40500, 500},     {4, 1049, 1448, 16, 55120, 120},
        {4, 1451, 1490, 4, 72500, 500},    {4, 1492, 1651, 8, 80500, 500},
        {4, 1652, 1656, 5, 96000, 0},      {4, 1657, 2056, 16, 105200, 200},
        {4, 2057, 2296, 12, 113900, 900},  {4, 2299, 2778, 16, 145400, 400},
        {5, 1, 480, 16, 3500, 500},        {5, 484, 1123, 16, 57500, 500},
        {5, 1124, 1763, 16, 80500, 500},   {5, 1767, 2406, 16, 136500, 500},
        {5, 2407, 2726, 16, 160000, 500},
        {FINAL, 1, 480, 16, 3500, 500},    {FINAL, 481, 960, 16, 20500, 500},
    };
    for (int numero : {4, 5, FINAL}) {
        SCOPED_TRACE(numero);
        const Roster r = construire(numero);
        for (const Vague& v : vagues) {
            if (v.numero != numero) continue;
            SCOPED_TRACE(v.premier);
            for (int n = v.premier; n <= v.dernier; ++n)
                EXPECT_EQ(entree(r, n)->apparition, v.debut + (n - v.premier) / v.par_vague * v.pas) << n;
        }
        liberer_tout();
    }
}

// Each boss repeats its pass for ever; it must end where it started so that every pass
// fires from the same places.
TEST_F(Contenu, TheBossPassComesBackToItsStart) {
    struct Cas { int numero; int pas; int64_t trames; bool immobile; };
    const Cas cas[] = {{1, 129, 981, false}, {2, 402, 4100, true}, {3, 282, 3450, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        const Roster r = construire(c.numero);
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

// Levels 1 to 3: play every enemy (two passes for those that repeat) and check that each
// shot starts at the enemy's position on the firing frame plus the offset the level gives.
TEST_F(Contenu, PlayedShotsStartAtTheirOffsetFromTheirEnemy) {
    for (int numero = 1; numero <= 3; ++numero) {
        SCOPED_TRACE(numero);
        const std::vector<EntreeScenario> rangs = deplier(parametres_niveau(numero)->scenario());
        const Roster r = construire(numero);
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

// Every random place, entry by entry: the rule's k plus the draw that its place in the
// build order gets, modulo the rule's n. The blocks draw in roster order, each from its last
// entry back; fixed places draw nothing.
TEST_F(Contenu, EachRandomPlaceComesFromTheDrawOfItsBuildRank) {
    for (int numero : {4, 5, FINAL}) {
        SCOPED_TRACE(numero);
        const std::vector<EntreeScenario> rangs = deplier(parametres_niveau(numero)->scenario());
        const std::vector<uint32_t> aleatoires = premiers_aleatoires(2720);
        const Roster r = construire(numero);
        size_t t = 0;
        for (const BlocHasard& b : BLOCS_HASARD) {
            if (b.numero != numero) continue;
            for (int n = b.dernier; n >= b.premier; --n) {
                const EntreeScenario& e = rangs[n - 1];
                const Rect p = entree(r, n)->corps->position;
                ASSERT_NE(e.x.n >= 1, e.y.n >= 1) << "one draw for entry " << n;
                const Coordonnee& regle = e.x.n >= 1 ? e.x : e.y;
                const int32_t tiree = e.x.n >= 1 ? p.x : p.y;
                EXPECT_EQ(tiree, regle.k + static_cast<int32_t>(aleatoires[t++] % regle.n)) << n;
            }
        }
        for (int n = 1; n <= r.nombre; ++n)
            if (!au_hasard_place(numero, n)) {
                EXPECT_TRUE(rangs[n - 1].x.n == 0 && rangs[n - 1].y.n == 0) << n;
            }
        liberer_tout();
    }
}

// The same, stated as the levels give it, for a few entries: which draw of a fresh generator
// each takes and the range it lands in.
TEST_F(Contenu, TheRandomPlacesOfTheProgramsFirstDraws) {
    struct Cas { int numero, n; bool en_x; int32_t k, modulo; int tirage; int32_t autre; };
    const Cas cas[] = {
        {4, 2778, false, 15, 450, 0, 502},       // built first: the first draw
        {4, 2299, false, 15, 450, 479, 124},     // built last
        {5, 480, false, 15, 200, 0, 502},        // the last bird dives from the upper half
        {5, 1, false, 240, 200, 479, 108},       // the first climbs from the lower half
        {5, 1123, true, 138, 158, 480, 0},       // the spiders start after the birds
        {5, 484, true, 296, 158, 1119, 0},
        {5, 1124, false, 216, 216, 1759, 502},   // from the right, lower half
        {5, 2726, true, 138, 158, 2400, 0},      // the last block starts at draw 2400
        {FINAL, 480, false, 15, 200, 0, 502},    // the first random coordinate of the level
        {FINAL, 481, false, 216, 216, 959, 502}, // and the last
    };
    for (int numero : {4, 5, FINAL}) {
        SCOPED_TRACE(numero);
        const std::vector<uint32_t> aleatoires = premiers_aleatoires(2720);
        const Roster r = construire(numero);
        for (const Cas& c : cas) {
            if (c.numero != numero) continue;
            SCOPED_TRACE(c.n);
            const Rect p = entree(r, c.n)->corps->position;
            const int32_t attendue = c.k + static_cast<int32_t>(aleatoires[c.tirage] % c.modulo);
            EXPECT_EQ(c.en_x ? p.x : p.y, attendue);
            EXPECT_EQ(c.en_x ? p.y : p.x, c.autre);
        }
        liberer_tout();
    }
}

// A level built again (after a continue, or a new game) goes on drawing: new places.
TEST_F(Contenu, ALevelBuiltAgainDrawsNewPlaces) {
    const std::vector<uint32_t> aleatoires = premiers_aleatoires(481);
    std::vector<int16_t> premiere;
    Roster r = construire(4);
    for (int n = 2299; n <= 2778; ++n) premiere.push_back(entree(r, n)->corps->position.y);
    liberer_tout();
    r = construire(4);
    std::vector<int16_t> seconde;
    for (int n = 2299; n <= 2778; ++n) seconde.push_back(entree(r, n)->corps->position.y);
    EXPECT_NE(premiere, seconde);
    EXPECT_EQ(entree(r, 2778)->corps->position.y, 15 + static_cast<int32_t>(aleatoires[480] % 450));
}

// Enemies at random places could not have shots stored where they fire: they carry none.
TEST_F(Contenu, RandomlyPlacedEnemiesCarryNoShot) {
    for (int numero : {4, 5, FINAL}) {
        SCOPED_TRACE(numero);
        const Roster r = construire(numero);
        for (int n = 1; n <= r.nombre; ++n) {
            if (!au_hasard_place(numero, n)) continue;
            const Ennemi* e = entree(r, n);
            for (int i = 0; i < nb_pas(e); ++i) ASSERT_EQ(e->mouvements[i]->tirs[0], nullptr) << n;
        }
        liberer_tout();
    }
}

// Levels 4, 5 and the final level: where each enemy is on the frame a step fires (it has
// moved once in that step), every shot starts inside its enemy's box.
TEST_F(Contenu, ShotsStartInsideTheirEnemyOnTheFiringFrame) {
    for (int numero : {4, 5, FINAL}) {
        SCOPED_TRACE(numero);
        const Roster r = construire(numero);
        for (int n = 1; n <= r.nombre; ++n) {
            const Ennemi* e = entree(r, n);
            int32_t x = e->corps->position.x, y = e->corps->position.y;
            for (int i = 0; i < nb_pas(e); ++i) {
                const Mouvement* m = e->mouvements[i];
                for (int j = 0; j < nb_tirs(m); ++j) {
                    const int32_t ox = m->tirs[j]->position.x - (x + m->dx);
                    const int32_t oy = m->tirs[j]->position.y - (y + m->dy);
                    ASSERT_TRUE(ox >= 0 && ox < e->corps->position.w && oy >= 0 && oy < e->corps->position.h)
                        << "entry " << n << " step " << i << " shot " << j << ": " << ox << ", " << oy;
                }
                x += m->dx * m->duree;
                y += m->dy * m->duree;
            }
        }
        liberer_tout();
    }
}

// The boss's entry image slides to the boss's place and holds 400 frames there; the boss
// enters during the hold, so both are in play and can be hit.
TEST_F(Contenu, TheEntryPictureAndTheBossOverlap) {
    struct Cas { int numero, n; int32_t image_entree, boss, points_image, points_boss; };
    const Cas cas[] = {{4, 2779, 175000, 177000, 1000, 500}, {5, 2727, 181000, 183000, 1000, 1000}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        const Roster r = construire(c.numero);
        ASSERT_EQ(r.nombre, c.n + 1);   // the boss is the last entry
        const Ennemi* image = entree(r, c.n);
        const Ennemi* boss = entree(r, c.n + 1);
        EXPECT_EQ(image->apparition, c.image_entree);
        EXPECT_EQ(boss->apparition, c.boss);
        EXPECT_EQ(image->points, c.points_image);
        EXPECT_EQ(boss->points, c.points_boss);
        EXPECT_EQ(image->corps->vie, 500);
        EXPECT_EQ(boss->corps->vie, 1000);
        EXPECT_EQ(image->boucle, 0);
        EXPECT_EQ(boss->boucle, 1);
        // Where the image stops is where the boss stands.
        ASSERT_EQ(nb_pas(image), 2);
        const Mouvement* glisse = image->mouvements[0];
        EXPECT_EQ(image->corps->position.x + glisse->dx * glisse->duree, boss->corps->position.x);
        EXPECT_EQ(image->corps->position.y + glisse->dy * glisse->duree, boss->corps->position.y);
        EXPECT_EQ(image->mouvements[1]->duree, 400);
        // 13 ms a frame: the boss enters after the slide and before the hold ends.
        const int32_t trames_avant_boss = (c.boss - c.image_entree) / 13;
        EXPECT_GT(trames_avant_boss, glisse->duree);
        EXPECT_LT(trames_avant_boss, glisse->duree + 400);
        liberer_tout();
    }
}

// The bosses hold still and fire on every step: level 4's pass is 360 volleys over 3204
// frames, level 5's 846 over 2232, of which the boss keeps its first 500 steps (1540
// frames: six sweeps, the groups, and two cycles and fourteen volleys of the sweeps with
// groups), so its pass starts again there. The final level's character runs once.
TEST_F(Contenu, TheBossesPasses) {
    struct Cas { int numero; size_t pas; int32_t trames; int gardes; int32_t trames_gardees; int32_t boucle; };
    const int32_t personnage = 66 + 10 + 11 * 72 + 34 + 50 + 21 * 80 + 5000;
    const Cas cas[] = {{4, 360, 3204, 360, 3204, 1},
                       {5, 846, 2232, 500, 1540, 1},
                       {FINAL, 485, personnage, 485, personnage, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        const std::vector<PasMotif> script = deplier(parametres_niveau(c.numero)->scenario()).back().trajectoire.pas;
        ASSERT_EQ(script.size(), c.pas);
        int32_t trames_script = 0;
        for (const PasMotif& p : script) trames_script += p.duree;
        EXPECT_EQ(trames_script, c.trames);
        if (c.boucle == 1) {
            for (size_t i = 0; i < script.size(); ++i) {
                EXPECT_TRUE(script[i].dx == 0 && script[i].dy == 0) << i;
                EXPECT_EQ(script[i].tirs.size(), 8u) << i;
                EXPECT_EQ(script[i].son, SON_SHOT4) << i;
            }
        }
        const Roster r = construire(c.numero);
        const Ennemi* boss = r.ennemis[r.nombre - 1];
        EXPECT_EQ(nb_pas(boss), c.gardes);
        EXPECT_EQ(trames(boss), c.trames_gardees);
        EXPECT_EQ(boss->boucle, c.boucle);
        for (int i = 0; i < nb_pas(boss); ++i) {
            EXPECT_EQ(boss->mouvements[i]->duree, script[i].duree) << i;
            EXPECT_EQ(nb_tirs(boss->mouvements[i]), static_cast<int>(script[i].tirs.size())) << i;
        }
        liberer_tout();
    }
}

// Playing one whole pass of level 4's boss: it never moves and starts its pass again.
TEST_F(Contenu, Level4sBossMakesAPassWithoutMoving) {
    const Roster r = construire(4);
    Ennemi* boss = r.ennemis[r.nombre - 1];
    for (int i = 0; i < 3204; ++i) {
        avancer_ennemi(boss);
        ASSERT_EQ(boss->corps->position.x, 163) << i;
        ASSERT_EQ(boss->corps->position.y, 1) << i;
        if (i < 3203) {
            ASSERT_FALSE(boss->etape == 0 && boss->repetition == 0) << i;
        }
    }
    EXPECT_EQ(boss->etape, 0);
    EXPECT_EQ(boss->repetition, 0);
    EXPECT_EQ(boss->boucle, 1);
}

// The boss's nine guns, each group in the order centre, then left and right from the top.
TEST_F(Contenu, TheBossesNineGuns) {
    const Roster r = construire(4);
    const Ennemi* boss = r.ennemis[r.nombre - 1];
    const int32_t canons[9][2] = {{149, 163}, {42, 94}, {256, 94}, {46, 153}, {252, 153},
                                  {17, 227}, {277, 227}, {16, 314}, {278, 314}};
    for (int i = 0; i < 9; ++i) {
        const Tir* t = boss->mouvements[i]->tirs[0];
        EXPECT_EQ(t->position.x, 163 + canons[i][0]) << i;
        EXPECT_EQ(t->position.y, 1 + canons[i][1]) << i;
        EXPECT_EQ(t->type, TIR_ROUGE);
        EXPECT_EQ(boss->mouvements[i]->duree, 10);
    }
    // A left gun fans out to the right, a right gun to the left.
    EXPECT_EQ(boss->mouvements[1]->tirs[7]->dx, 7);
    EXPECT_EQ(boss->mouvements[2]->tirs[7]->dx, -7);
    // Three red groups, then three blue ones.
    EXPECT_EQ(boss->mouvements[26]->tirs[0]->type, TIR_ROUGE);
    EXPECT_EQ(boss->mouvements[27]->tirs[0]->type, TIR_BLEU);
    // The last groups on holds x 8, blue last.
    EXPECT_EQ(boss->mouvements[359]->duree, 8);
    EXPECT_EQ(boss->mouvements[359]->tirs[0]->type, TIR_BLEU);
}

// A sweep: 36 volleys on holds x 2, a = 9 down to -9 and back -8 up to 8.
TEST_F(Contenu, TheSweeps) {
    std::vector<int32_t> valeurs;
    for (int a = 9; a >= -9; --a) valeurs.push_back(a);
    for (int a = -8; a <= 8; ++a) valeurs.push_back(a);
    {
        SCOPED_TRACE("level 5 boss: red from the right middle gun, blue from the left");
        const Roster r = construire(5);
        const Ennemi* boss = r.ennemis[r.nombre - 1];
        for (int i = 0; i < 36; ++i) {
            const Mouvement* m = boss->mouvements[i];
            EXPECT_EQ(m->duree, 2);
            const int32_t a = valeurs[i];
            const int32_t directions[4][2] = {{a, 4}, {a, -4}, {4, a}, {-4, a}};
            for (int j = 0; j < 8; ++j) {
                const Tir* t = m->tirs[j];
                EXPECT_EQ(t->dx, directions[j % 4][0]) << i;
                EXPECT_EQ(t->dy, directions[j % 4][1]) << i;
                EXPECT_EQ(t->type, j < 4 ? TIR_ROUGE : TIR_BLEU);
                EXPECT_EQ(t->position.x, 163 + (j < 4 ? 256 : 42));
                EXPECT_EQ(t->position.y, 1 + 153);
            }
        }
        liberer_tout();
    }
    {
        SCOPED_TRACE("final character: every direction twice, red while a >= 0");
        const Roster r = construire(FINAL);
        const Ennemi* p = r.ennemis[r.nombre - 1];
        for (int i = 0; i < 11 * 36; ++i) {
            const Mouvement* m = p->mouvements[2 + i];
            const int32_t a = valeurs[i % 36];
            ASSERT_EQ(nb_tirs(m), 8);
            for (int j = 0; j < 8; j += 2) {
                EXPECT_EQ(m->tirs[j]->dx, m->tirs[j + 1]->dx);
                EXPECT_EQ(m->tirs[j]->dy, m->tirs[j + 1]->dy);
                EXPECT_EQ(m->tirs[j]->position.x, m->tirs[j + 1]->position.x);
                EXPECT_EQ(m->tirs[j]->position.y, m->tirs[j + 1]->position.y);
                EXPECT_EQ(m->tirs[j]->type, a >= 0 ? TIR_ROUGE : TIR_BLEU) << i;
                EXPECT_EQ(m->tirs[j]->position.x, 271 + 41);
                EXPECT_EQ(m->tirs[j]->position.y, 1 + 78);
            }
            EXPECT_EQ(m->tirs[0]->dx, a);
        }
        // After the descent, the cycles fire from 271, 171.
        EXPECT_EQ(p->mouvements[399]->tirs[0], nullptr);   // the hold x 50
        EXPECT_EQ(p->mouvements[400]->tirs[0]->position.y, 171 + 78);
    }
}

// The heavy gunships' script gives fifteen shots a fan; a step keeps the first ten.
TEST_F(Contenu, TheHeavyGunshipsFansKeepTenShots) {
    const Roster r = construire(5);
    for (int n : {482, 483}) {
        const Ennemi* e = entree(r, n);
        ASSERT_EQ(nb_pas(e), 11);
        for (int i = 2; i < 10; ++i) {
            EXPECT_EQ(nb_tirs(e->mouvements[i]), 10);
            EXPECT_EQ(e->mouvements[i]->tirs[9]->dx, 5);
            EXPECT_EQ(e->mouvements[i]->duree, 40);
        }
    }
}

// Each kind of enemy of levels 1 to 3 as a player meets it, at one roster entry of that kind:
// its size, hit points, points, picture, hit picture, colour, shot slots and explosion strip.
// The values are the levels' tables written out here, so that a changed value (a boss's hit
// points, a gunship's points, a mine's picture) fails here and not only in a recorded replay.
TEST_F(Contenu, EachKindOfEnemyIsBuiltAsItsLevelsTableSays) {
    struct Cas {
        int numero, entree;  // the entry's number in its level's roster, from 1
        const char* sorte;
        uint16_t w, h;
        int32_t vie, points;
        int image, flash;    // slots; the flash is the picture itself where the kind has none
        int32_t couleur, tirs;
        const char* nature;
        int explosion;
    };
    const Cas cas[] = {
        {1, 1, "red gunship", 42, 32, 10, 30, 112, 113, 0, 5, "GOLGOTH", 80},
        {1, 2, "blue gunship", 42, 32, 10, 30, 110, 111, 1, 5, "GOLGOTH", 80},
        {1, 3, "small fighter", 32, 32, 3, 5, 108, 109, 2, 1, "GOLGOTH", 80},
        {1, 21, "red heavy gunship", 62, 66, 50, 100, 116, 117, 0, 30, "BOURRIN", 81},
        {1, 22, "blue heavy gunship", 62, 66, 50, 100, 114, 115, 1, 30, "BOURRIN", 81},
        {1, 34, "blue heavy gunship of 21 slots", 62, 66, 50, 100, 114, 115, 1, 21, "BOURRIN", 81},
        {1, 35, "red heavy gunship of 21 slots", 62, 66, 50, 100, 116, 117, 0, 21, "BOURRIN", 81},
        {1, 55, "red boss half", 110, 47, 50000, 5, 119, 119, 2, 10, "GOLGOTH", 80},
        {1, 56, "blue boss half", 110, 47, 50000, 5, 118, 118, 2, 10, "GOLGOTH", 80},
        {1, 57, "white boss piece", 110, 47, 50000, 5, 121, 121, 2, 10, "GOLGOTH", 80},
        {1, 59, "boss", 110, 47, 250, 500, 120, 122, 2, 60, "GOLGOTH", 82},
        {2, 1, "bird", 32, 9, 1, 1, 162, 162, 0, 1, "OISEAU", 80},
        {2, 49, "small fighter", 32, 32, 3, 5, 108, 109, 2, 1, "GOLGOTH", 80},
        {2, 57, "red eight-way gun", 46, 43, 35, 30, 106, 107, 0, 60, "GOLGOTH", 80},
        {2, 58, "blue eight-way gun", 46, 43, 35, 30, 104, 105, 1, 60, "GOLGOTH", 80},
        {2, 99, "gunship", 74, 70, 320, 200, 123, 124, 0, 100, "GOLGOTH", 81},
        {2, 148, "spinning top", 32, 32, 6, 10, 125, 126, 0, 1, "OISEAU", 80},
        {2, 201, "white boss piece", 98, 137, 5000, 30, 130, 130, 0, 1, "GOLGOTH", 80},
        {2, 203, "boss", 98, 137, 250, 500, 129, 131, 2, 200, "GOLGOTH", 82},
        {3, 1, "red twin gun", 50, 39, 20, 30, 137, 138, 0, 20, "GOLGOTH", 80},
        {3, 2, "blue twin gun", 50, 39, 20, 30, 135, 136, 1, 20, "GOLGOTH", 80},
        {3, 3, "small fighter", 32, 32, 3, 5, 108, 109, 2, 1, "GOLGOTH", 80},
        {3, 11, "cross gun", 82, 21, 20, 65, 139, 140, 2, 30, "GOLGOTH", 80},
        {3, 13, "spiral gunship", 67, 66, 150, 130, 142, 143, 2, 500, "GOLGOTH", 81},
        {3, 14, "mine", 30, 29, 1, 5, 144, 144, 2, 1, "GOLGOTH", 80},
        {3, 51, "mine facing up", 30, 29, 1, 5, 145, 145, 2, 1, "GOLGOTH", 80},
        {3, 56, "mine facing left", 30, 29, 1, 5, 146, 146, 2, 1, "GOLGOTH", 80},
        {3, 61, "mine facing right", 30, 29, 1, 5, 147, 147, 2, 1, "GOLGOTH", 80},
        {3, 65, "rising boss picture", 394, 194, 500, 500, 159, 159, 2, 200, "BOSS4", 82},
        {3, 66, "boss", 394, 194, 250, 500, 159, 161, 2, 200, "MALIN", 83},
    };
    auto slot = [this](const SDL_Surface* s) {
        for (int i = 0; i < PREMIER_SLOT_MUSIQUE; ++i)
            if (cat_->images[i] == s) return i;
        return -1;
    };
    int numero = 0;
    Roster r{};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.numero) + ", entry " + std::to_string(c.entree) + ", " + c.sorte);
        if (c.numero != numero) {
            liberer_tout();
            r = construire(c.numero);
            numero = c.numero;
        }
        ASSERT_LE(c.entree, r.nombre);
        const Ennemi* e = r.ennemis[c.entree - 1];
        EXPECT_EQ(e->corps->position.w, c.w);
        EXPECT_EQ(e->corps->position.h, c.h);
        EXPECT_EQ(e->corps->vie, c.vie);
        EXPECT_EQ(e->points, c.points);
        EXPECT_EQ(slot(e->corps->image), c.image);
        EXPECT_EQ(slot(e->image_flash), c.flash);
        EXPECT_EQ(e->corps->couleur, c.couleur);
        EXPECT_EQ(e->corps->nb_tirs_max, c.tirs);
        EXPECT_STREQ(e->nature, c.nature);
        EXPECT_EQ(slot(e->corps->image_explosion), c.explosion);
    }
    liberer_tout();
}

}  // namespace
