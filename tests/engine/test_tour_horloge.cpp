// The tick clock's wrap: SDL's millisecond count starts again at 0 after 49.7 days (and reads
// negative as a signed number after 24.8). Level 1 of the real pack, flown by the autopilot
// from clock 0 to its end, is the reference; the same level flown with the clock started so
// that the wrap falls at a chosen moment (in the pause, as play starts, between two shots,
// between a frame and its deadline, across a late frame, in an enemy's and in the player's
// explosion, at the boss warning, and the signed wrap at 2^31 between two shots) must play
// the same: every frame's state, every sound and music at the same frames and times (read
// from the start of the run), the screens of the frames around the wrap, and the result.
// Some frames take time, as on a slow machine, so that frames wait part of their period and
// a few come late.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/niveaux.h"
#include "engine/observation.h"
#include "objects/canaux.h"
#include "objects/hasard.h"
#include "platform/plateforme.h"
#include "platform/simulation.h"
#include "shell/catalogue.h"
#include "tests/commun/outils_test.h"
#include "tools/sim/pilote_auto.h"

namespace {

constexpr uint64_t DEUX_32 = uint64_t{1} << 32;
constexpr uint32_t DEUX_31 = uint32_t{1} << 31;
// A run that has not ended after this many frames is ended with ESCAPE (the level takes
// about 8500): a level that no longer admits its enemies would never reach its boss.
constexpr uint64_t LIMITE_TRAMES = 12000;
// Frames drawn (and their screens compared) from a few before the wrap's frame on.
constexpr uint64_t AVANT_TOUR = 4;
constexpr uint64_t APRES_TOUR = 40;

// Most frames take 4 ms of the 13-ms period; every 50th takes 17 and comes late.
uint32_t cout_trame(uint64_t trame) { return trame % 50 == 0 ? 17 : 4; }

uint64_t hacher_ecran(SDL_Surface* e) {
    uint64_t h = 1469598103934665603ull;
    SDL_LockSurface(e);
    for (int y = 0; y < e->h; ++y) {
        const uint8_t* ligne = static_cast<const uint8_t*>(e->pixels) + y * e->pitch;
        for (int x = 0; x < e->w * e->format->BytesPerPixel; ++x) h = (h ^ ligne[x]) * 1099511628211ull;
    }
    SDL_UnlockSurface(e);
    return h;
}

struct Vol {
    std::vector<std::string> trames;    // the state at the end of every frame, times from the start
    std::vector<uint32_t> horloges;     // the clock at the end of every frame, from the start
    std::vector<uint64_t> ecrans;       // the screen of every drawn frame, 0 for the others
    std::vector<AppelMixeur> journal; // the sound log, times from the start
    uint32_t debut_jeu = 0;             // the level's debut, from the start
    int32_t statut = -9, score = -9;
};

// A time of the run as read from its start.
uint32_t depuis_depart(uint32_t t, uint32_t depart) { return t - depart; }

// premiere_jeu: whether this is the first frame of play, whose deadline is still the one
// set as play starts.
std::string decrire_trame(uint32_t depart, bool premiere_jeu) {
    char texte[256];
    std::snprintf(texte, sizeof texte, "clock %u", depuis_depart(sim_horloge(), depart));
    std::string s = texte;
    const ObservationNiveau* o = observation_niveau();
    if (!o) return s;
    const EtatBoucle& e = *o->etat;
    std::snprintf(texte, sizeof texte, " phase %d alert %d end %d%d%d%d respawn %d", e.phase, e.alerte, e.fin_boucle,
                  e.echap, e.perdu, e.temps_depasse, e.reapparition);
    s += texte;
    // Before the frames set them, the last shot and the deadline are the loop's initial
    // values, not times of the clock (the first frame's pacing is what the frames show).
    if (e.phase >= PHASE_PAUSE) s += " last shot " + std::to_string(depuis_depart(e.dernier_tir, depart));
    if (e.phase == PHASE_JEU && !premiere_jeu) s += " deadline " + std::to_string(depuis_depart(e.echeance, depart));
    const Niveau* n = o->niveau;
    if (!n) return s;
    const Vaisseau* j = n->joueur;
    std::snprintf(texte, sizeof texte,
                  " | start %u score %d gauge %d admitted %d active %d | ship %d,%d lives %d inv %d shots %d",
                  depuis_depart(n->debut, depart), n->score, n->jauge, n->nb_admis, n->nb_actifs, j->position.x,
                  j->position.y, j->vie, j->invincibilite, j->nb_tirs);
    s += texte;
    if (j->etape_explosion > 0) {
        std::snprintf(texte, sizeof texte, " explosion %d since %u", j->etape_explosion,
                      depuis_depart(j->instant_etape, depart));
        s += texte;
    }
    for (int32_t i = 0; i < n->nb_admis; ++i) {
        const Ennemi* en = n->actifs[i];
        if (!en) continue;
        const Vaisseau* c = en->corps;
        std::snprintf(texte, sizeof texte, " | %d: %d,%d hp %d step %d shots %d", i, c->position.x, c->position.y,
                      c->vie, en->etape, c->nb_tirs);
        s += texte;
        if (c->etape_explosion > 0) {
            std::snprintf(texte, sizeof texte, " explosion %d since %u", c->etape_explosion,
                          depuis_depart(c->instant_etape, depart));
            s += texte;
        }
    }
    return s;
}

std::string decrire_son(const AppelMixeur& e) {
    static const char* GENRES[] = {"sound", "music", "music fade", "channel fade"};
    return std::string(GENRES[e.genre]) + " at frame " + std::to_string(e.trame) + ", " + std::to_string(e.t) +
           " ms: channel " + std::to_string(e.canal) + " " + e.chemin + " " + std::to_string(e.valeur);
}

bool finit_par(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// Where the wrap goes, as a time of the reference run.
enum class Moment {
    PAUSE,           // in the 3-second pause before play
    DEBUT_JEU,       // play starts 5 ms short of the wrap
    ENTRE_TIRS,      // between two shots of held fire
    AVANT_ECHEANCE,  // a frame has ended and waits for its deadline
    TRAME_LENTE,     // a late frame: its deadline passes across the wrap
    EXPLOSION_ENNEMI,  // between two steps of an enemy's explosion
    EXPLOSION_JOUEUR,  // between two steps of the ship's explosion
    ALERTE,          // the boss warning's first window
};

struct Cas {
    const char* nom;
    Moment moment;
    uint64_t tour;  // 2^32, or 2^31 for the signed wrap
};

class TourHorloge : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(outils_test::ecran_et_son_test()) << SDL_GetError();
        sim_reinitialiser();
        r_ = charger_ressources();
        ASSERT_NE(r_, nullptr) << "the pack is made in the build folder by the pack target";
        const std::set<uint64_t> aucune;
        reference_ = new Vol(voler(0, aucune));
    }
    static void TearDownTestSuite() {
        delete reference_;
        reference_ = nullptr;
        if (r_) liberer_ressources(r_);
        std::free(r_);
        r_ = nullptr;
    }

    // Level 1 in mode 1 flown by the autopilot to its end, the clock started at depart,
    // drawing only the frames given.
    static Vol voler(uint32_t depart, const std::set<uint64_t>& dessinees) {
        Vol v;
        sim_reinitialiser();
        sim_regler_horloge(depart);
        fixer_etat_generateur(1);
        sim_dessin(false);
        sim_dessiner_trames(dessinees);
        sim_fixer_cout_trames(cout_trame);
        sim_fixer_capture([&](uint64_t trame, SDL_Surface* ecran) {
            if (v.ecrans.size() <= trame) v.ecrans.resize(trame + 1, 0);
            if (sim_dessin_actif()) v.ecrans[trame] = hacher_ecran(ecran);
        });
        bool en_jeu = false;
        sim_fixer_fin_trame([&](uint64_t trame) {
            const ObservationNiveau* o = observation_niveau();
            const bool jeu = o && o->etat->phase == PHASE_JEU;
            if (jeu && !en_jeu) v.debut_jeu = depuis_depart(o->niveau->debut, depart);
            v.trames.push_back(decrire_trame(depart, jeu && !en_jeu));
            v.horloges.push_back(depuis_depart(sim_horloge(), depart));
            en_jeu = en_jeu || jeu;
            if (trame >= LIMITE_TRAMES) sim_pousser_touche(SDLK_ESCAPE);
        });
        installer_pilote_auto(ModePilote::NIVEAU);
        Resultat* res = jouer_niveau_1(SDL_GetVideoSurface(), 1, PERIODE_NIVEAU_MS, r_);
        if (res) {
            v.statut = res->statut;
            v.score = res->score;
        }
        std::free(res);
        v.journal = sim_journal();
        for (AppelMixeur& e : v.journal) e.t = depuis_depart(e.t, depart);
        sim_reinitialiser();
        return v;
    }

    // The first frame whose end the reference run reaches at or after time t.
    static uint64_t trame_a(uint32_t t) {
        const std::vector<uint32_t>& h = reference_->horloges;
        for (uint64_t k = 0; k < h.size(); ++k)
            if (h[k] >= t) return k;
        return h.size();
    }

    // The reference's time of the n-th sound (from 0) of this file on this channel.
    static uint32_t instant_du_son(const char* fichier, int canal, int n) {
        for (const AppelMixeur& e : reference_->journal) {
            if (e.genre != AppelMixeur::SON || e.canal != canal || !finit_par(e.chemin, fichier)) continue;
            if (n-- == 0) return e.t;
        }
        ADD_FAILURE() << "the reference run never played " << fichier << " on channel " << canal;
        return 0;
    }

    // The moment, as a time of the reference run.
    static uint32_t instant(Moment m) {
        const std::vector<uint32_t>& h = reference_->horloges;
        switch (m) {
        case Moment::PAUSE: return 1500;
        case Moment::DEBUT_JEU: return reference_->debut_jeu + 5;
        case Moment::ENTRE_TIRS: {
            const uint32_t t0 = instant_du_son("Shot1.wav", CANAL_JOUEUR, 100);
            const uint32_t t1 = instant_du_son("Shot1.wav", CANAL_JOUEUR, 101);
            return t0 + (t1 - t0) / 2;
        }
        case Moment::AVANT_ECHEANCE: {
            // A frame that takes 4 ms: it waits from 4 ms after its end to 13 ms.
            uint64_t k = trame_a(20000);
            if (cout_trame(k) != 4) ++k;
            return h[k] + 7;
        }
        case Moment::TRAME_LENTE: {
            // A frame that takes 17 ms: past its deadline, which falls 13 ms after its start.
            uint64_t k = trame_a(30000);
            while (cout_trame(k) != 17) ++k;
            return h[k] + 15;
        }
        case Moment::EXPLOSION_ENNEMI: return instant_du_son("explosion2.wav", CANAL_EXPLOSIONS, 3) + 20;
        case Moment::EXPLOSION_JOUEUR: return instant_du_son("explosion1.wav", CANAL_ALERTES, 1) + 150;
        case Moment::ALERTE: return reference_->debut_jeu + 65000 + 500;
        }
        return 0;
    }

    // The frames drawn around the wrap at time t of the run.
    static std::set<uint64_t> autour(uint32_t t) {
        const uint64_t k = trame_a(t);
        std::set<uint64_t> dessinees;
        for (uint64_t i = k > AVANT_TOUR ? k - AVANT_TOUR : 0; i <= k + APRES_TOUR; ++i) dessinees.insert(i);
        return dessinees;
    }

    // The same level with the clock started so that it reads `tour` (2^32 or 2^31) when the
    // reference run's clock reads t, against ref: the run from 0, drawn at least around t.
    static void verifier(uint32_t t, uint64_t tour, const Vol& ref) {
        const uint32_t depart = static_cast<uint32_t>(tour - t);
        const uint64_t k = trame_a(t);
        const std::set<uint64_t> dessinees = autour(t);
        const Vol v = voler(depart, dessinees);
        for (size_t i = 0; i < std::min(v.trames.size(), ref.trames.size()); ++i) {
            if (v.trames[i] == ref.trames[i]) continue;
            ADD_FAILURE() << "frame " << i << " (the wrap comes at frame " << k << ") differs:\n  from 0:  "
                          << ref.trames[i] << "\n  wrapped: " << v.trames[i];
            break;
        }
        EXPECT_EQ(v.trames.size(), ref.trames.size()) << "frames";
        for (uint64_t i : dessinees) {
            ASSERT_LT(i, ref.ecrans.size());
            ASSERT_NE(ref.ecrans[i], 0u) << "frame " << i << " flipped nothing";
            EXPECT_EQ(i < v.ecrans.size() ? v.ecrans[i] : 0, ref.ecrans[i]) << "the screen of frame " << i;
        }
        for (size_t i = 0; i < std::min(v.journal.size(), ref.journal.size()); ++i) {
            const std::string a = decrire_son(ref.journal[i]), b = decrire_son(v.journal[i]);
            if (a == b) continue;
            ADD_FAILURE() << "sound " << i << " differs:\n  from 0:  " << a << "\n  wrapped: " << b;
            break;
        }
        EXPECT_EQ(v.journal.size(), ref.journal.size()) << "sounds";
        EXPECT_EQ(v.statut, ref.statut);
        EXPECT_EQ(v.score, ref.score);
    }

    static Ressources* r_;
    static Vol* reference_;
};
Ressources* TourHorloge::r_ = nullptr;
Vol* TourHorloge::reference_ = nullptr;

TEST_F(TourHorloge, TheReferenceRunMeetsEveryMoment) {
    ASSERT_NE(reference_, nullptr);
    const Vol& ref = *reference_;
    EXPECT_EQ(ref.statut, 1);
    EXPECT_GT(ref.score, 0);
    EXPECT_LT(ref.trames.size(), LIMITE_TRAMES) << "the level did not end by itself";
    EXPECT_GT(ref.debut_jeu, 3000u);
    int boss = 0;
    for (const AppelMixeur& e : ref.journal) boss += e.genre == AppelMixeur::MUSIQUE && finit_par(e.chemin, "Boss.wav");
    EXPECT_GT(boss, 0) << "the level's music never gave way to the boss music";
    // Held fire: 8 frames of 13 ms between two shots.
    const uint32_t t0 = instant_du_son("Shot1.wav", CANAL_JOUEUR, 100);
    EXPECT_GT(instant_du_son("Shot1.wav", CANAL_JOUEUR, 101) - t0, 100u);
    EXPECT_LT(instant_du_son("Shot1.wav", CANAL_JOUEUR, 101) - t0, 130u);
}

TEST_F(TourHorloge, LevelOnePlaysTheSameWhereverTheClockWraps) {
    ASSERT_NE(reference_, nullptr);
    static const Cas CAS[] = {
        {"in the pause", Moment::PAUSE, DEUX_32},
        {"as play starts", Moment::DEBUT_JEU, DEUX_32},
        {"between two shots", Moment::ENTRE_TIRS, DEUX_32},
        {"between a frame and its deadline", Moment::AVANT_ECHEANCE, DEUX_32},
        {"across a late frame", Moment::TRAME_LENTE, DEUX_32},
        {"in an enemy's explosion", Moment::EXPLOSION_ENNEMI, DEUX_32},
        {"in the ship's explosion", Moment::EXPLOSION_JOUEUR, DEUX_32},
        {"at the boss warning", Moment::ALERTE, DEUX_32},
        {"signed, between two shots", Moment::ENTRE_TIRS, DEUX_31},
        {"signed, in the ship's explosion", Moment::EXPLOSION_JOUEUR, DEUX_31},
    };
    // The run from 0 once more, drawn around every wrap to come.
    std::set<uint64_t> dessinees;
    for (const Cas& c : CAS) dessinees.merge(autour(instant(c.moment)));
    const Vol ref = voler(0, dessinees);
    for (const Cas& c : CAS) {
        const uint32_t t = instant(c.moment);
        SCOPED_TRACE(std::string(c.nom) + ": the clock reaches " + std::to_string(c.tour) + " at " +
                     std::to_string(t) + " ms of the run");
        verifier(t, c.tour, ref);
    }
}

}  // namespace
