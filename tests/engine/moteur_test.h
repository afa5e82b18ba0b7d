// What the level-engine tests share: a catalogue whose every image slot is filled with its
// own colour (so a pixel tells which picture lies there), sounds and music read from small
// WAV files named after their slots (so the sound log tells which slot played, and music
// lasts as long as a test says), small rosters built straight from the game's records, and
// one call that plays a row of the level table on the simulated platform with a pilot.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/boucle.h"
#include "engine/commandes.h"
#include "engine/observation.h"
#include "engine/parametres.h"
#include "objects/arene.h"
#include "objects/ennemi.h"
#include "objects/mouvement.h"
#include "objects/rect.h"
#include "platform/plateforme.h"
#include "platform/simulation.h"
#include "tests/commun/outils_test.h"
#include "tests/commun/sons_test.h"

namespace moteur_test {

// The first frame of play: frame 0 is the title card, 1 to 46 the slide-in.
constexpr uint64_t PREMIERE_TRAME = 47;
// The clock when play starts: the title card and the slide-in take no time, the pause 3 s.
constexpr uint32_t DEBUT = 3000;
constexpr uint32_t PERIODE = PERIODE_NIVEAU_MS;
// Play time at the start of play frame k: the first frame never waits, every later one
// starts one period after the one before.
inline uint32_t temps_de_jeu(uint64_t k) { return k == 0 ? 0 : PERIODE * static_cast<uint32_t>(k - 1); }

// The colour of a slot's picture, as a 16-bit pixel: distinct for every slot, never black.
inline uint16_t pixel_slot(int slot) { return static_cast<uint16_t>((slot + 1) * 337); }
// The background pictures give each row its own colour, so the scroll offset and the
// picture can be read back from the screen.
inline uint16_t pixel_ligne(int slot, int y) { return static_cast<uint16_t>(((slot - 48) << 10) | y); }
inline int slot_du_pixel_fond(uint16_t p) { return (p >> 10) + 48; }
inline int ligne_du_pixel_fond(uint16_t p) { return p & 0x3FF; }

inline bool est_fond(int slot) { return (slot >= 50 && slot <= 62) || slot == 68; }
inline bool est_cadre(int slot) { return slot >= 44 && slot <= 47; }

inline void taille_slot(int s, int* w, int* h) {
    *w = 42;
    *h = 42;
    if (s <= 8 || (s >= 44 && s <= 71)) { *w = 640; *h = 480; }
    else if ((s >= 10 && s <= 12) || (s >= 14 && s <= 19) || s == 24) { *w = 33; *h = 45; }
    else if (s == 13 || s == 20) { *w = 9; *h = 25; }
    else if (s == 21) { *w = 16; *h = 16; }
    else if (s == 22 || s == 23) { *w = 158; *h = 125; }
    else if (s >= 28 && s <= 30) { *w = 377; *h = 198; }
    else if (s >= 31 && s <= 40) { *w = 20; *h = 36; }
    else if (s == 42 || s == 43) { *w = 83; *h = 19; }
    else if (s >= 72 && s <= 78) { *w = 200; *h = 50; }
    else if (s == 79) { *w = 250; *h = 250; }
    else if (s == 80) { *w = 416; *h = 30; }
    else if (s >= 81 && s <= 83) { *w = 2304; *h = 180; }
    else if (s >= 84 && s <= 102) { *w = 12; *h = 14; }
}

inline void remplir(SDL_Surface* s, int slot) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        uint16_t* ligne = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint16_t p = pixel_slot(slot);
            if (est_fond(slot)) p = pixel_ligne(slot, y);
            // The frame overlay is see-through over the play field, as the real one.
            if (est_cadre(slot) && x >= 139 && x < 502) p = 0;
            ligne[x] = p;
        }
    }
    SDL_UnlockSurface(s);
    if (!est_fond(slot)) SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);
}

// A WAV file in this process's folder whose header says it lasts ms. Only the header's
// length matters to the simulated platform, so the samples themselves are left out.
inline std::string ecrire_wav(const std::string& nom, uint32_t ms) {
    return outils_test::ecrire_wav(outils_test::fichier_temporaire(nom), ms, outils_test::EN_TETE_SEUL);
}

// Per process: ctest runs the cases side by side, each writing its own files.
inline std::string nom_slot(int slot) {
    return "moteur_" + std::to_string(getpid()) + "_slot_" + std::to_string(slot) + ".wav";
}

// The slot a log entry's file stands for, -1 for another file.
inline int slot_appel(const AppelMixeur& e) {
    const size_t p = e.chemin.rfind("_slot_");
    if (p == std::string::npos || e.chemin.find("moteur_") == std::string::npos) return -1;
    return std::atoi(e.chemin.c_str() + p + 6);
}

class CatalogueTest {
public:
    CatalogueTest() : r_{} {
        SDL_Surface* ecran = outils_test::ecran_test();
        for (int s = 0; s < PREMIER_SLOT_MUSIQUE; ++s) {
            int w, h;
            taille_slot(s, &w, &h);
            r_.images[s] = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, ecran->format->Rmask,
                                                ecran->format->Gmask, ecran->format->Bmask, 0);
            remplir(r_.images[s], s);
        }
        for (int s = PREMIER_SLOT_SON; s < NB_SLOTS; ++s) {
            // A sound is read whole when loaded: its file can go at once.
            const std::string chemin = ecrire_wav(nom_slot(s), 0);
            r_.sons[s - PREMIER_SLOT_SON] = pf_charger_son(chemin.c_str());
            std::remove(chemin.c_str());
        }
        for (int s = PREMIER_SLOT_MUSIQUE; s < PREMIER_SLOT_SON; ++s) fixer_musique(s, 300000);
    }
    ~CatalogueTest() {
        for (SDL_Surface* s : r_.images) SDL_FreeSurface(s);
        for (Mix_Chunk* c : r_.sons) pf_liberer_son(c);
        for (int s = PREMIER_SLOT_MUSIQUE; s < PREMIER_SLOT_SON; ++s) {
            pf_liberer_musique(r_.musiques[s - PREMIER_SLOT_MUSIQUE]);
            std::remove(outils_test::fichier_temporaire(nom_slot(s)).c_str());
        }
    }
    CatalogueTest(const CatalogueTest&) = delete;
    CatalogueTest& operator=(const CatalogueTest&) = delete;

    // The music of a slot, lasting ms.
    void fixer_musique(int slot, uint32_t ms) {
        Mix_Music*& m = r_.musiques[slot - PREMIER_SLOT_MUSIQUE];
        pf_liberer_musique(m);   // a music is read as it plays: its file stays until then
        m = pf_charger_musique(ecrire_wav(nom_slot(slot), ms).c_str());
    }
    const Ressources* get() const { return &r_; }

private:
    Ressources r_;
};

// A music of the catalogue lasting ms while the guard lives, then 300000 ms again.
class DureeMusique {
public:
    DureeMusique(CatalogueTest* c, int slot, uint32_t ms) : c_(c), slot_(slot) { c_->fixer_musique(slot_, ms); }
    ~DureeMusique() { c_->fixer_musique(slot_, 300000); }
    DureeMusique(const DureeMusique&) = delete;
    DureeMusique& operator=(const DureeMusique&) = delete;

private:
    CatalogueTest* c_;
    int slot_;
};

// One step of a test enemy's flight.
struct PasVol {
    int32_t dx, dy, duree;
};

struct Gabarit {
    int16_t x, y;
    uint16_t w = 40, h = 40;
    int32_t vie = 1;
    int32_t apparition = 0;
    int32_t couleur = NEUTRE;
    std::vector<PasVol> pas = {{0, 0, 1000}};
    int32_t boucle = 1;
    int32_t points = 10;
};

inline Ennemi* creer(const Gabarit& g, const Ressources* r) {
    Ennemi* e = creer_ennemi({.position = creer_rect(g.x, g.y, g.w, g.h), .vie = g.vie, .nb_tirs_max = 10,
                              .image = image(r, IMG_ENNEMI1), .couleur = g.couleur,
                              .image_explosion = image(r, IMG_EXPLOSIONS2), .nb_etapes_explosion = 12,
                              .duree_etape = 50, .apparition = g.apparition, .nature = "GOLGOTH",
                              .boucle = g.boucle, .largeur_explosion = 64, .hauteur_explosion = 60,
                              .demi_largeur = g.w / 2, .demi_hauteur = g.h / 2, .points = g.points});
    fixer_son_ennemi(e, son(r, SON_EXPLOSION2));
    for (const PasVol& p : g.pas) ajouter_mouvement(e, creer_mouvement(p.dx, p.dy, p.duree));
    return e;
}

// A boss out of the ship's line of fire that never comes into play on its own.
inline Gabarit boss_lointain(int32_t apparition = 1000000) {
    Gabarit g{450, 10};
    g.vie = 1000;
    g.apparition = apparition;
    return g;
}

// A body that crosses the ship's start place once, then leaves the screen.
inline Gabarit passant() {
    Gabarit g{296, 250};
    g.vie = 50000;
    g.pas = {{0, 8, 100}};
    g.boucle = 0;
    return g;
}

// The roster the next level call builds: the gabarits in roster order, the boss last.
inline std::vector<Gabarit>& roster_courant() {
    static std::vector<Gabarit> g;
    return g;
}
// Enemies that fire: built by the test itself, after the gabarits.
inline std::function<void(std::vector<Ennemi*>&, const Ressources*)>& complement_roster() {
    static std::function<void(std::vector<Ennemi*>&, const Ressources*)> f;
    return f;
}

inline Roster roster_test(const Ressources* r) {
    std::vector<Ennemi*> tous;
    for (const Gabarit& g : roster_courant()) tous.push_back(creer(g, r));
    if (complement_roster()) complement_roster()(tous, r);
    Roster ro;
    ro.nombre = static_cast<int32_t>(tous.size());
    ro.capacite = ro.nombre;
    ro.ennemis = allouer_tableau<Ennemi*>(tous.size() + 1);
    for (size_t i = 0; i < tous.size(); ++i) ro.ennemis[i] = tous[i];
    return ro;
}

// A row of the table with the test roster.
inline ParametresNiveau ligne(int numero) {
    ParametresNiveau p = *parametres_niveau(numero);
    p.construire = roster_test;
    return p;
}

// The level being played, writable: the tests set up situations the content would take
// minutes to reach.
inline Niveau* niveau_courant() {
    const ObservationNiveau* o = observation_niveau();
    return o ? const_cast<Niveau*>(o->niveau) : nullptr;
}
inline Ennemi* boss_courant() {
    const ObservationNiveau* o = observation_niveau();
    return o ? const_cast<Ennemi*>(o->boss) : nullptr;
}
inline const EtatBoucle* etat_courant() {
    const ObservationNiveau* o = observation_niveau();
    return o ? o->etat : nullptr;
}
inline bool en_jeu() {
    const EtatBoucle* e = etat_courant();
    return e && e->phase == PHASE_JEU && niveau_courant();
}

struct Course {
    int32_t statut = -99;
    int32_t score = -99;
    uint64_t trames = 0;      // frames when the call returned
    uint32_t horloge = 0;     // virtual ms when it returned
    std::vector<AppelMixeur> journal;
};

// Plays a row. The pilot runs at the start of every frame, vue at every flip. Only the
// frames listed in dessinees are drawn (every frame with tout_dessiner). A run still going
// at frame limite is ended with Escape, so no test can hang. With cout, each frame takes
// that many milliseconds of the virtual clock, as on a slow machine.
struct Options {
    std::set<uint64_t> dessinees;
    bool tout_dessiner = false;
    int32_t score = 0;
    uint64_t limite = 100000;
    std::function<uint32_t(uint64_t)> cout;   // ms each frame takes (a slow machine); none: 0
};
inline Course jouer(const ParametresNiveau& p, const Ressources* r, int32_t mode,
                    std::function<void(uint64_t)> pilote,
                    std::function<void(uint64_t, SDL_Surface*)> vue = {}, Options o = {}) {
    const uint64_t limite = o.limite;
    sim_reinitialiser();
    sim_dessin(o.tout_dessiner);
    sim_dessiner_trames(o.dessinees);
    sim_fixer_cout_trames(o.cout);
    sim_fixer_pilote([pilote, limite](uint64_t i) {
        if (pilote) pilote(i);
        if (i == limite) sim_pousser_touche(SDLK_ESCAPE);
    });
    sim_fixer_capture([vue](uint64_t i, SDL_Surface* e) {
        if (vue) vue(i, e);
    });
    Course c;
    Resultat* res = jouer_ligne(p, outils_test::ecran_test(), mode, o.score, PERIODE, r);
    sim_fixer_pilote({});
    sim_fixer_capture({});
    if (res) {
        c.statut = res->statut;
        c.score = res->score;
        std::free(res);
    }
    c.trames = sim_trame();
    c.horloge = sim_horloge();
    c.journal = sim_journal();
    return c;
}

// The log entries of one kind and slot.
inline std::vector<AppelMixeur> appels(const Course& c, AppelMixeur::Genre g, int slot) {
    std::vector<AppelMixeur> v;
    for (const AppelMixeur& e : c.journal) {
        if (e.genre == g && (slot < 0 || slot_appel(e) == slot)) v.push_back(e);
    }
    return v;
}

// The 16-bit pixel at (x, y) of the screen.
inline uint16_t pixel(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    const uint16_t p = *reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                          y * s->pitch + x * 2);
    SDL_UnlockSurface(s);
    return p;
}

// Play frame k: frame 0 is the first of play.
inline uint64_t trame_de_jeu(uint64_t k) { return PREMIERE_TRAME + k; }

// A pilot that presses Escape at play frame k.
inline std::function<void(uint64_t)> echap_a(uint64_t k) {
    return [k](uint64_t i) { if (i == trame_de_jeu(k)) sim_pousser_touche(SDLK_ESCAPE); };
}

// A pilot that holds fire (G) from the first frame on.
inline void tenir_feu(uint64_t i) {
    if (i == 0) sim_tenir_touche(SDLK_g, true);
}

// A frame's cost by play frame (frame 0 is the first of play); the title card and the
// slide-in take c_avant each.
using Couts = std::function<uint32_t(uint64_t k)>;

inline std::function<uint32_t(uint64_t)> par_trame_de_jeu(Couts couts, uint32_t c_avant = 0) {
    return [couts, c_avant](uint64_t i) { return i < PREMIERE_TRAME ? c_avant : couts(i - PREMIERE_TRAME); };
}

// A boss straight above the ship: the first shot that reaches it destroys it.
inline Gabarit boss_fragile() {
    Gabarit g{296, 100};
    g.vie = 1;
    g.points = 7;
    return g;
}

// The scroll offset on screen: the bottom row shows the picture's row 479 - s.
inline int decalage(SDL_Surface* e) { return 479 - ligne_du_pixel_fond(pixel(e, 320, 479)); }

// The frame at which the end-of-level sequence starts: its frames start after the flip
// that shows frame 0 of it. 0 when the level never got there.
inline uint64_t premiere_trame_fin(const ParametresNiveau& p, const Ressources* r, Options o = {},
                                   std::function<void(uint64_t)> pilote = {}) {
    uint64_t f0 = 0;
    jouer(p, r, MODE_NORMAL, pilote, [&](uint64_t i, SDL_Surface*) {
        const EtatBoucle* e = etat_courant();
        if (e && e->phase == PHASE_FIN && e->trame_fin == 0) f0 = i;
    }, o);
    return f0;
}

// The shared set-up: headless screen and mixer, and the build folder (the Niveau reads its
// score images and font from the asset pack there).
class TestMoteur : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(outils_test::ecran_test(), nullptr);
        if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) {
            if (!SDL_WasInit(SDL_INIT_AUDIO)) SDL_InitSubSystem(SDL_INIT_AUDIO);
            ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048), 0) << Mix_GetError();
        }
#ifdef KESTRAVEL_BUILD
        if (access("Images/font01.png", F_OK) != 0) {
            ASSERT_EQ(chdir(KESTRAVEL_BUILD), 0);
        }
#endif
        ASSERT_EQ(access("Images/font01.png", F_OK), 0) << "the asset pack is needed";
        catalogue = new CatalogueTest();
    }
    static void TearDownTestSuite() {
        delete catalogue;
        catalogue = nullptr;
    }
    void SetUp() override {
        roster_courant().clear();
        complement_roster() = {};
    }
    static const Ressources* r() { return catalogue->get(); }
    static inline CatalogueTest* catalogue = nullptr;
};

}  // namespace moteur_test
