// Failures inside a level, planted through the arena's test hook: the k-th allocation or
// load of a level run fails, for every k of level 1's build and first frames of play, and
// for a spread of k in the other levels' build, first frames and boss phase. Each time the
// level returns statut 0 and score 0 at once, the arena's registries are empty, the heap in
// use is what it was before the level, and the whole program, fed such a failure, ends as
// after quitting (status 0, nothing of the catalogue left loaded).
//
// The levels are the real ones, with the real pack, on the simulated platform; the
// simulator's autopilot flies them in the hidden mode so that the boss phase comes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC ships no header for the allocator's counters; the sanitizer runtime has them.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/observation.h"
#include "engine/parametres.h"
#include "objects/arene.h"
#include "objects/hasard.h"
#include "platform/plateforme.h"
#include "platform/simulation.h"
#include "shell/catalogue.h"
#include "shell/couture.h"
#include "shell/jeu.h"
#include "tools/sim/pilote_auto.h"
#include "tools/sim/pilote_ecrans.h"

namespace {

// The heap in use, exactly, under AddressSanitizer (the suite's second run). Without it the
// C library's own count moves by a few bytes with its caches and other threads, so the
// heap is not compared there (0 on both sides) and the registries alone are checked.
size_t memoire_en_usage() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return 0;
#endif
}

// Frames of play that count as "the first frames", and how long the boss phase is flown
// before the reference run leaves with ESCAPE.
constexpr uint64_t PREMIERES_TRAMES = 60;
constexpr uint64_t TRAMES_BOSS = 300;
constexpr uint64_t TRAMES_FINAL = 3000;

// Where a run stands, in operations of the arena counted from the level's entry.
struct Reperes {
    uint64_t fin_construction = 0;  // the roster and the Niveau are built (the pause begins)
    uint64_t fin_premieres = 0;     // after the first frames of play
    uint64_t debut_boss = 0;        // the first frame of the boss phase (0: never reached)
    uint64_t total = 0;             // the whole run, up to ESCAPE
};

class Pannes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER), 0) << SDL_GetError();
        ecran_ = SDL_SetVideoMode(640, 480, 16, 0);
        ASSERT_NE(ecran_, nullptr) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048), 0) << Mix_GetError();
        sim_reinitialiser();
        r_ = charger_ressources();
        ASSERT_NE(r_, nullptr) << "the pack is made in the build folder by the pack target";
    }
    static void TearDownTestSuite() {
        liberer_ressources(r_);
        std::free(r_);
        r_ = nullptr;
        arene_echouer_a(0);
        Mix_CloseAudio();
        SDL_Quit();
    }

    // One call of a level of the list (1 to 5, 6 the final one) in the hidden mode, flown by the
    // autopilot, with a failure planted at the k-th operation (0: none). Without a failure it
    // leaves with ESCAPE TRAMES_BOSS frames into the boss phase, or after the first frames
    // when premieres_seulement; reperes, when given, is filled on the way.
    // memoire, when given, receives the change in the heap in use over the call, measured
    // with the simulated platform in the same fresh state on both sides (its sound log and
    // the pilot are the simulator's, not the level's).
    static Resultat* jouer(int numero, uint64_t k, bool premieres_seulement, Reperes* reperes = nullptr,
                           int64_t* memoire = nullptr) {
        sim_reinitialiser();
        const size_t avant = memoire_en_usage();
        sim_dessin(false);
        fixer_etat_generateur(1);  // the same rosters, so the same operations, every run
        const uint64_t depart = arene_nb_operations();
        uint64_t premiere_de_jeu = 0, premiere_de_boss = 0;
        bool parti = false;
        sim_fixer_pilote([&](uint64_t trame) {
            const ObservationNiveau* o = observation_niveau();
            if (!o || parti) return;
            if (reperes && o->etat->phase >= PHASE_PAUSE && !reperes->fin_construction)
                reperes->fin_construction = arene_nb_operations() - depart;
            if (o->etat->phase == PHASE_JEU && !premiere_de_jeu) premiere_de_jeu = trame;
            if (premiere_de_jeu && o->etat->alerte == 4 && !premiere_de_boss) {
                premiere_de_boss = trame;
                if (reperes) reperes->debut_boss = arene_nb_operations() - depart;
            }
            if (premiere_de_jeu && trame == premiere_de_jeu + PREMIERES_TRAMES) {
                if (reperes) reperes->fin_premieres = arene_nb_operations() - depart;
                if (premieres_seulement) parti = true;
            }
            if (premiere_de_boss && trame == premiere_de_boss + TRAMES_BOSS) parti = true;
            // The final level has no boss phase and ends by its time limit (about 6000
            // frames): its reference run leaves well before.
            if (parametres_niveau(numero)->limite_ms > 0 && premiere_de_jeu && trame == premiere_de_jeu + TRAMES_FINAL) parti = true;
            if (parti) {
                sim_relacher_tout();
                sim_pousser_touche(SDLK_ESCAPE);
                return;
            }
            piloter_auto(trame, ModePilote::NIVEAU);
        });
        arene_echouer_a(k);
        Resultat* res = nullptr;
        const uint32_t periode = PERIODE_NIVEAU_MS;
        res = parametres_niveau(numero)->jouer(ecran_, MODE_CHEAT, 0, periode, r_);
        arene_echouer_a(0);
        if (reperes) reperes->total = arene_nb_operations() - depart;
        sim_fixer_pilote(nullptr);
        sim_reinitialiser();
        if (memoire) {
            // The record itself is the caller's: counted out by freeing a copy's place.
            Resultat copie = res ? *res : Resultat{-9, -9};
            std::free(res);
            *memoire = static_cast<int64_t>(memoire_en_usage()) - static_cast<int64_t>(avant);
            if (copie.statut == -9) return nullptr;
            res = static_cast<Resultat*>(std::malloc(sizeof(Resultat)));
            *res = copie;
        }
        return res;
    }

    // A run with the failure at k: statut 0, score 0, nothing left, nothing run after it.
    static void verifier_panne(int numero, uint64_t k, bool premieres_seulement) {
        SCOPED_TRACE("level " + std::to_string(numero) + ", operation " + std::to_string(k));
        const uint64_t depart = arene_nb_operations();
        int64_t memoire = 0;
        Resultat* res = jouer(numero, k, premieres_seulement, nullptr, &memoire);
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(res->statut, RESULTAT_QUITTER);
        EXPECT_EQ(res->score, 0);
        std::free(res);
        EXPECT_EQ(arene_nb_operations() - depart, k) << "the level went on after the failure";
        EXPECT_EQ(arene_nb_blocs(), 0u);
        EXPECT_EQ(arene_nb_surfaces(), 0u);
        EXPECT_EQ(arene_nb_polices(), 0u);
        EXPECT_EQ(memoire, 0) << "the failed level kept memory";
    }

    // The reference run of a level without failure: its landmarks, and it leaves by ESCAPE.
    static Reperes mesurer(int numero, bool premieres_seulement) {
        Reperes rep;
        Resultat* res = jouer(numero, 0, premieres_seulement, &rep);
        EXPECT_NE(res, nullptr);
        if (res) {
            EXPECT_EQ(res->statut, RESULTAT_QUITTER);
        }
        std::free(res);
        EXPECT_EQ(arene_nb_blocs(), 0u);
        return rep;
    }

    static SDL_Surface* ecran_;
    static Ressources* r_;
};
SDL_Surface* Pannes::ecran_ = nullptr;
Ressources* Pannes::r_ = nullptr;

TEST_F(Pannes, EveryOperationOfLevelOnesBuildAndFirstFramesFailsCleanly) {
    std::free(jouer(1, 0, true));  // a first run warms up what SDL keeps for itself
    const Reperes rep = mesurer(1, true);
    ASSERT_GT(rep.fin_construction, 100u);
    ASSERT_GT(rep.total, rep.fin_construction) << "the first frames made no allocation";
    std::printf("level 1: %llu operations to the pause, %llu with %llu frames of play; each fails in turn\n",
                static_cast<unsigned long long>(rep.fin_construction), static_cast<unsigned long long>(rep.total),
                static_cast<unsigned long long>(PREMIERES_TRAMES));
    for (uint64_t k = 1; k <= rep.total; ++k) {
        verifier_panne(1, k, true);
        if (HasFailure()) break;  // one broken point says enough; the others would repeat it
    }
}

// For the big levels (and level 1's boss) a spread: points across the build, the first
// frames and the boss phase.
TEST_F(Pannes, ASpreadOfOperationsOfEveryLevelFailsCleanlyUpToTheBossPhase) {
    for (int numero = 1; numero <= NOMBRE_NIVEAUX; ++numero) {
        SCOPED_TRACE("level " + std::to_string(numero));
        const Reperes rep = mesurer(numero, false);
        ASSERT_GT(rep.fin_construction, 0u);
        ASSERT_GT(rep.fin_premieres, rep.fin_construction);
        // The final level has no boss phase: its last stretch before ESCAPE stands for it.
        const uint64_t debut_fin = rep.debut_boss ? rep.debut_boss : rep.fin_premieres + (rep.total - rep.fin_premieres) / 2;
        ASSERT_GT(rep.total, debut_fin);
        std::vector<uint64_t> points = {1, 2, rep.fin_construction, rep.fin_construction + 1, rep.total};
        for (int i = 1; i <= 6; ++i) points.push_back(rep.fin_construction * i / 7);
        for (int i = 1; i <= 3; ++i)
            points.push_back(rep.fin_construction + (rep.fin_premieres - rep.fin_construction) * i / 4);
        for (int i = 0; i <= 3; ++i) points.push_back(debut_fin + (rep.total - debut_fin) * i / 4);
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        std::printf("level %d: %llu operations (build %llu, boss phase from %llu); %zu of them fail in turn\n",
                    numero, static_cast<unsigned long long>(rep.total),
                    static_cast<unsigned long long>(rep.fin_construction),
                    static_cast<unsigned long long>(rep.debut_boss), points.size());
        for (uint64_t k : points) verifier_panne(numero, k, false);
    }
}

// The whole program with level 1 failing: the sequence takes it as quitting and shuts down.
TEST_F(Pannes, AFailingLevelEndsTheProgramAsAfterQuitting) {
    const Reperes rep = mesurer(1, true);
    for (uint64_t k : {uint64_t{1}, rep.fin_construction / 2, rep.fin_construction, rep.total}) {
        SCOPED_TRACE("operation " + std::to_string(k));
        sim_reinitialiser();
        sim_dessin(false);
        fixer_etat_generateur(1);
        PiloteEcrans ecrans;  // mode 1 on the title
        std::vector<ObservationJeu> vues;
        couture.observateur_jeu = [&](const ObservationJeu& o) {
            ecrans.observer(o);
            vues.push_back(o);
            if (o.stade == STADE_NIVEAU) {
                fixer_etat_generateur(1);
                arene_echouer_a(k);
            }
        };
        sim_fixer_pilote([&](uint64_t trame) {
            if (ecrans.en_niveau()) piloter_auto(trame, ModePilote::NIVEAU);
            else ecrans.piloter(trame);
            if (trame > 200000) sim_pousser_quitter();  // a stuck screen fails, not hangs
        });
        // The program starts and ends SDL and its catalogue itself: the suite's own go first
        // and come back after.
        liberer_ressources(r_);
        std::free(r_);
        r_ = nullptr;
        Mix_CloseAudio();
        SDL_Quit();
        const int statut = lancer_jeu(KESTRAVEL_BUILD "/kestravel-tests");
        couture.observateur_jeu = nullptr;
        sim_fixer_pilote(nullptr);
        arene_echouer_a(0);
        EXPECT_EQ(statut, 0);
        ASSERT_EQ(vues.size(), 4u);
        EXPECT_EQ(vues[0].stade, STADE_INTRO);
        EXPECT_EQ(vues[1].stade, STADE_TITRE);
        EXPECT_EQ(vues[2].stade, STADE_NIVEAU);
        EXPECT_EQ(vues[3].stade, STADE_RESULTAT_NIVEAU);
        EXPECT_EQ(vues[3].statut, RESULTAT_QUITTER);
        EXPECT_FALSE(vues[3].sans_resultat);
        EXPECT_EQ(arene_nb_blocs() + arene_nb_surfaces() + arene_nb_polices(), 0u);
        EXPECT_EQ(ressources_vivantes(), 0);
        SetUpTestSuite();
    }
}

}  // namespace
