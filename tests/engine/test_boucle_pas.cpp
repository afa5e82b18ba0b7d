// The level as a scene: the steps it hands the platform's loop, one by one, with the frames
// they end and the deadlines they give: the title card, the 3-second pause, the 46 slide-in
// pictures, the play frames and their pacing, and each exit's stop, fade and second, or the
// 600 frames of the end sequence. The steps are run here by the platform's loop.
#include <csignal>

#include "engine/boss.h"
#include "tests/engine/moteur_test.h"

using namespace moteur_test;

namespace {

struct PasVu {
    Pas pas;
    PhaseNiveau phase;   // where the level stood once the step had run
    bool termine;
};

// Steps a row to its end (or to `limite` steps) through the platform's frame loop, writing
// down each step's Pas and where the level stood after it. The pilot runs at the start of
// every frame.
std::vector<PasVu> derouler(const ParametresNiveau& par, const Ressources* r,
                            std::function<void(uint64_t)> pilote, int32_t* statut = nullptr,
                            std::function<uint32_t(uint64_t)> cout = {}, size_t limite = 20000) {
    sim_reinitialiser();
    sim_dessin(false);
    sim_fixer_pilote(pilote);
    sim_fixer_cout_trames(cout);
    struct Course {
        NiveauEnCours* n;
        size_t limite;
        std::vector<PasVu> vus;
    } course{commencer_niveau(par, outils_test::ecran_test(), MODE_NORMAL, 0, PERIODE, r), limite, {}};
    pf_boucle(
        [](void* c) {
            Course& k = *static_cast<Course*>(c);
            if (!k.n || niveau_termine(k.n) || k.vus.size() >= k.limite) return PAS_FINI;
            const Pas p = pas_niveau(k.n);
            const ObservationNiveau* o = observation_niveau();
            k.vus.push_back({p, o ? o->etat->phase : PHASE_SORTIE, niveau_termine(k.n)});
            return p;
        },
        &course);
    sim_fixer_pilote({});
    sim_fixer_cout_trames({});
    Resultat* res = finir_niveau(course.n);
    if (statut) *statut = res ? res->statut : -99;
    std::free(res);
    return course.vus;
}

// How long after the frame's end (or the step, without one) the next step is due.
int32_t attente(const Pas& p) { return static_cast<int32_t>(p.suivant - p.montrer); }

constexpr size_t CARTE = 0, PAUSE = 1, PREMIERE_ARRIVEE = 2, NB_PAS_ARRIVEE = 46;
constexpr size_t PREMIER_JEU = PREMIERE_ARRIVEE + NB_PAS_ARRIVEE;

}  // namespace

// The start: the card is one frame, then a step without a frame waits 3 s, then 46 slide-in
// pictures follow each other without a wait, then play, whose first frame never waits and
// whose next frames wait for one period after their start.
TEST_F(TestMoteur, TheStartIsACardAPauseAndFortySixSlideInPictures) {
    roster_courant() = {boss_lointain()};
    const auto vus = derouler(ligne(1), r(), [](uint64_t i) {
        if (i == PREMIERE_TRAME + 10) sim_pousser_touche(SDLK_ESCAPE);
    });
    ASSERT_GT(vus.size(), PREMIER_JEU + 3);
    EXPECT_EQ(vus[CARTE].pas.fin, PAS_IMAGE);
    EXPECT_EQ(vus[CARTE].phase, PHASE_CONSTRUCTION);
    EXPECT_EQ(attente(vus[CARTE].pas), 0);
    EXPECT_EQ(vus[PAUSE].pas.fin, PAS_SANS_TRAME);
    EXPECT_EQ(vus[PAUSE].phase, PHASE_PAUSE);
    EXPECT_EQ(attente(vus[PAUSE].pas), 3000);
    for (size_t k = PREMIERE_ARRIVEE; k < PREMIER_JEU; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(vus[k].pas.fin, PAS_IMAGE);
        EXPECT_EQ(vus[k].phase, PHASE_ARRIVEE);
        EXPECT_EQ(attente(vus[k].pas), 0);
        EXPECT_EQ(vus[k].pas.montrer, 3000u);   // nothing of the slide-in takes time
    }
    EXPECT_EQ(vus[PREMIER_JEU].phase, PHASE_JEU);
    EXPECT_EQ(vus[PREMIER_JEU].pas.fin, PAS_IMAGE);
    EXPECT_EQ(attente(vus[PREMIER_JEU].pas), 0);
    for (size_t k = PREMIER_JEU + 1; k < PREMIER_JEU + 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(vus[k].pas.fin, PAS_IMAGE);
        EXPECT_EQ(vus[k].pas.montrer, 3000u + PERIODE * static_cast<uint32_t>(k - PREMIER_JEU - 1));
        EXPECT_EQ(attente(vus[k].pas), static_cast<int32_t>(PERIODE));
    }
}

// A frame slower than the period is followed at once by the next, whose deadline counts
// from its own start: no catching up.
TEST_F(TestMoteur, ALateFrameIsNotCaughtUp) {
    roster_courant() = {boss_lointain()};
    const uint64_t lente = PREMIERE_TRAME + 4;
    const auto vus = derouler(
        ligne(1), r(), [](uint64_t i) { if (i == PREMIERE_TRAME + 10) sim_pousser_touche(SDLK_ESCAPE); },
        nullptr, [lente](uint64_t i) { return i == lente ? 40u : 0u; });
    ASSERT_GT(vus.size(), PREMIER_JEU + 8);
    const Pas& p4 = vus[PREMIER_JEU + 4].pas;
    const Pas& p5 = vus[PREMIER_JEU + 5].pas;
    const Pas& p6 = vus[PREMIER_JEU + 6].pas;
    EXPECT_EQ(attente(p4), static_cast<int32_t>(PERIODE));
    EXPECT_EQ(p5.montrer, p4.montrer + 40);
    EXPECT_EQ(attente(p5), static_cast<int32_t>(PERIODE));
    EXPECT_EQ(p6.montrer, p5.montrer + PERIODE);
}

// Each way out, from the play frame it starts in: Escape ends no frame, fades for a second
// and releases the level; a lost level stops 100 ms after its last frame, fades for a
// second; a cleared one stops 100 ms, then plays 600 paced frames of its end sequence and
// is over at the step after the last.
TEST_F(TestMoteur, EachExitHasItsStopItsSecondOrItsSixHundredFrames) {
    struct Cas {
        const char* nom;
        std::function<void()> action;   // when play frame 20 is due
        int32_t statut;
        std::vector<std::pair<FinPas, int32_t>> apres;   // the steps from play frame 20 on
        size_t trames_fin;
    };
    auto perdre = [] {
        Vaisseau* j = niveau_courant()->joueur;
        j->vie = 0;
        j->etape_explosion = j->nb_etapes_explosion;
        j->instant_etape = pf_horloge() - 1000;   // its last step is over
    };
    const Cas cas[] = {
        {"escape", [] { sim_pousser_touche(SDLK_ESCAPE); }, RESULTAT_QUITTER,
         {{PAS_SANS_TRAME, 0}, {PAS_SANS_TRAME, 1000}, {PAS_SANS_TRAME, 0}}, 0},
        {"lost", perdre, RESULTAT_PERDU,
         {{PAS_IMAGE, static_cast<int32_t>(PERIODE)}, {PAS_SANS_TRAME, 100}, {PAS_SANS_TRAME, 1000},
          {PAS_SANS_TRAME, 0}}, 0},
        // The end test follows the wait of the frame before: frame 20 is never played.
        {"boss destroyed", [] { boss_courant()->corps->vie = 0; }, RESULTAT_GAGNE,
         {{PAS_SANS_TRAME, 100}}, 600},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        roster_courant() = {boss_lointain()};
        int32_t statut = -99;
        const auto vus = derouler(ligne(2), r(), [&](uint64_t i) {
            if (i == PREMIERE_TRAME + 20) c.action();
        }, &statut);
        EXPECT_EQ(statut, c.statut);
        const size_t k0 = PREMIER_JEU + 20;
        ASSERT_EQ(vus.size(), k0 + c.apres.size() + c.trames_fin + (c.trames_fin ? 1 : 0));
        for (size_t k = 0; k < c.apres.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(vus[k0 + k].pas.fin, c.apres[k].first);
            EXPECT_EQ(attente(vus[k0 + k].pas), c.apres[k].second);
        }
        if (c.trames_fin) {
            const size_t f0 = k0 + c.apres.size();
            for (size_t k = f0; k < f0 + c.trames_fin; ++k) {
                SCOPED_TRACE(k - f0);
                EXPECT_EQ(vus[k].phase, PHASE_FIN);
                EXPECT_EQ(vus[k].pas.fin, PAS_IMAGE);
                // The first frame of the sequence comes after the stop, whose start set the
                // deadline one period on: it has passed.
                EXPECT_EQ(attente(vus[k].pas), k == f0 ? -(100 - static_cast<int32_t>(PERIODE))
                                                       : static_cast<int32_t>(PERIODE));
            }
            EXPECT_EQ(vus.back().pas.fin, PAS_SANS_TRAME);
        }
        EXPECT_TRUE(vus.back().termine);
        for (size_t k = 0; k + 1 < vus.size(); ++k) EXPECT_FALSE(vus[k].termine) << k;
        EXPECT_EQ(observation_niveau(), nullptr);
        EXPECT_EQ(arene_nb_blocs(), 0u);
    }
}
