// The level script model: how a level file states its enemies, shots, flight paths and
// roster, and the one interpreter (construire_scenario, levels/scenario.cpp) that turns it
// into Ennemi records. The content of each level is in its own file (levels/contenu*.cpp);
// the frame loop that plays the roster is the engine's.
//
// How to write a level with it (levels/contenu1.cpp is the worked example):
//
// 1. Enemy types: one TypeEnnemi per row of the level's type table, every value named.
//    Images and sounds are Ressources slots (objects/ressources.h); a field left out keeps
//    its default (no second frame, no flash image, the pattern runs once, explosion2.wav,
//    the default animation).
//        const TypeEnnemi CANONNIERE_ROUGE = {
//            .w = 42, .h = 32, .vie = 10, .nb_tirs_max = 5,
//            .image = IMG_ENNEMI4_ROUGE, .image_flash = IMG_ENNEMI4_ROUGE_FLASH,
//            .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
//            .demi_largeur = 19, .demi_hauteur = 14, .points = 30, .nature = "GOLGOTH"};
//    Types that several levels share are in levels/motifs.h and levels/motifs_grands.h.
//
// 2. Shots: a FormeTir is the look of a shot (size, two frames, type). A ModeleTir is one
//    shot of a volley, given by its offset from the enemy's top-left corner on the firing
//    frame and its velocity: tir(forme, ox, oy, dx, dy). A Salve is the ordered list of
//    shots one step fires: gerbe (one shot per velocity: rings, crosses, stars), eventail
//    (a fan: dx values at one dy), joindre (two guns' lists one after the other). Lists
//    longer than the 10 a step keeps are written as the level gives them; the step keeps
//    the first 10.
//
// 3. Trajectories: a Trajectoire is the ordered list of steps (PasMotif) an enemy flies. It is
//    written as a list of pieces, each a step or a whole Trajectoire:
//        ligne(dx, dy, duree)           move for duree frames, no shot
//        tenir(duree)                   hold still
//        ligne(dx, dy, duree, tirs, son)  a moving step that also fires
//        salve(duree, tirs, son)        a volley: a hold that fires tirs
//        salves(n, duree, tirs, son)    n volleys in a row
//        repeter(n, trajectoire)        n passes of a sequence (cycles, alternations)
//        balayage(duree, valeurs, f, son)  a sweep: one volley per value, f(value) -> Salve
//        intervalle(a, b)               the values a, a±1, ..., b for sweeps and fans
//    e.g. Trajectoire{ligne(-3, 2, 68), tenir(4), salves(4, 7, tirs), ligne(3, 3, 5000)}.
//    A shot's offset is turned into the absolute Rect the shot starts at when the enemy is
//    built: start + dx*duree, dy*duree of every earlier step + the firing step's own dx, dy
//    (the enemy has moved once in that step when it fires), + the offset.
//
// 4. Roster: Scenario::roster is a list of Blocs in roster order. A Bloc is
//      - one row:            {apparition, type, x, y, trajectoire}
//      - rows as listed:     a std::vector<EntreeScenario> (e.g. a group of four fighters)
//      - a series:           serie(motif, elements, passes, ordre). The motif rows repeat
//        elements times inside each of passes outer passes; a Serie gives the count and
//        what is added to apparition, x and y per element (or per pass). Rows come out
//        pass by pass, element by element, motif row by motif row.
//    x and y are a number, or au_hasard(n, k): aleatoire(n) + k, drawn when that enemy is
//    built (x before y). Enemies are built in roster order, each complete before the
//    next; a Bloc with ordre A_REBOURS builds its rows from its last back to its first
//    (it keeps its place in the roster: only the order of the draws changes).
//
// 5. Scenario: {capacite, listes_modeles, roster}. capacite is the level's one statement of
//    its Niveau slots, at least its roster's rows (construire_scenario refuses a longer
//    roster: the level ends as if the player had quit). listes_modeles false builds each step
//    with creer_mouvement and adds its shots one by one (level 1); true gives each volley
//    to creer_mouvement_tirs / creer_mouvement_son as a null-ended liste_modeles built once
//    per enemy and firing position (levels 2 on). Both give the same steps.
//
// The last roster row is the boss (levels 1 to 5) or the character (final level). The
// level hands the built roster to its Niveau with remettre_roster.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/scenario.h"
#include "objects/niveau.h"
#include "objects/ressources.h"
#include "objects/tir.h"
#include "objects/vaisseau.h"

constexpr int AUCUNE = -1;   // no image, no sound

// An explosion strip: its slot, the size of one frame and how long each frame shows.
struct Explosion {
    int image;
    int32_t largeur;
    int32_t hauteur;
    int32_t duree_etape;   // ms
    int32_t nb_etapes = 12;
};
// The four strips of the catalogue have fixed frame sizes (their rows in the asset manifest,
// objects/manifeste.def): IMG_EXPLOSIONS1 is 32 x 30, IMG_EXPLOSIONS2 64 x 60,
// IMG_EXPLOSIONS3 96 x 90 and IMG_EXPLOSIONS4 192 x 180.
constexpr Explosion explosion(int slot, int32_t ms) {
    switch (slot) {
    case IMG_EXPLOSIONS1: return {slot, 32, 30, ms};
    case IMG_EXPLOSIONS2: return {slot, 64, 60, ms};
    case IMG_EXPLOSIONS3: return {slot, 96, 90, ms};
    default: return {IMG_EXPLOSIONS4, 192, 180, ms};
    }
}

struct TypeEnnemi {
    int32_t w, h;
    int32_t vie;
    int32_t nb_tirs_max;
    int image;
    int image2 = AUCUNE;        // AUCUNE: both animation frames are image
    int image_flash = AUCUNE;   // AUCUNE: a hit shows image itself
    int32_t couleur;            // ROUGE, BLEU or NEUTRE
    Explosion explosion;
    int32_t demi_largeur, demi_hauteur;   // the hitbox's half-sizes
    int32_t points;
    const char* nature;
    int32_t boucle = BOUCLE_UNE_FOIS;     // BOUCLE_REPETEE: the trajectory repeats for ever
    int son_explosion = SON_EXPLOSION2;
    int32_t seuil_anim1 = 0;              // 0: the default animation (10, 20)
    int32_t seuil_anim2 = 0;
};

// The look of a shot.
struct FormeTir {
    uint16_t w, h;
    int image1, image2;   // equal for a single-image shot
    int32_t type;         // TIR_ROUGE or TIR_BLEU
};

struct Vitesse {
    int32_t dx, dy;
};

// One shot of a volley, placed relative to the enemy's top-left corner on the firing frame.
struct ModeleTir {
    int32_t ox, oy;
    uint16_t w, h;
    int image1, image2;
    int32_t type;
    int32_t dx, dy;
    bool operator==(const ModeleTir&) const = default;
};

using Salve = std::vector<ModeleTir>;

ModeleTir tir(const FormeTir& f, int32_t ox, int32_t oy, int32_t dx, int32_t dy);
Salve gerbe(const FormeTir& f, int32_t ox, int32_t oy, const std::vector<Vitesse>& vitesses);
Salve eventail(const FormeTir& f, int32_t ox, int32_t oy, const std::vector<int32_t>& dxs,
               int32_t dy);
std::vector<int32_t> intervalle(int32_t debut, int32_t fin);   // both ends included

template <class T>
std::vector<T> joindre(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One step: dx, dy each frame for duree frames; on its first frame it fires tirs and
// plays son.
struct PasMotif {
    int32_t dx, dy, duree;
    Salve tirs;
    int son = AUCUNE;
};

struct Trajectoire;
// A piece of a trajectory as written in a level: a step or a whole sequence.
struct Morceau {
    std::vector<PasMotif> pas;
    Morceau(const PasMotif& p);
    Morceau(const Trajectoire& t);
};
struct Trajectoire {
    std::vector<PasMotif> pas;
    Trajectoire() = default;
    Trajectoire(std::initializer_list<Morceau> morceaux);
};

PasMotif ligne(int32_t dx, int32_t dy, int32_t duree, Salve tirs = {}, int son = AUCUNE);
PasMotif tenir(int32_t duree);
PasMotif salve(int32_t duree, Salve tirs, int son = AUCUNE);
Trajectoire salves(int32_t n, int32_t duree, const Salve& tirs, int son = AUCUNE);
Trajectoire repeter(int32_t n, const Trajectoire& t);

template <class V, class F>
Trajectoire balayage(int32_t duree, const std::vector<V>& valeurs, F salve_pour,
                     int son = AUCUNE) {
    Trajectoire t;
    for (const V& v : valeurs) t.pas.push_back(salve(duree, salve_pour(v), son));
    return t;
}

// A start coordinate: the number k, or with n >= 1 the rule aleatoire(n) + k.
struct Coordonnee {
    int32_t k;
    int32_t n = 0;
    constexpr Coordonnee(int32_t valeur) : k(valeur) {}
    constexpr Coordonnee(int32_t k_, int32_t n_) : k(k_), n(n_) {}
};
constexpr Coordonnee au_hasard(int32_t n, int32_t k) { return Coordonnee(k, n); }

// One roster row.
struct EntreeScenario {
    int32_t apparition;
    TypeEnnemi type;
    Coordonnee x, y;
    Trajectoire trajectoire;
};

// A count and what each repetition adds.
struct Serie {
    int32_t nombre = 1;
    int32_t apparition = 0;
    int32_t x = 0;
    int32_t y = 0;
};

enum Ordre { DANS_L_ORDRE, A_REBOURS };

struct Bloc {
    std::vector<EntreeScenario> motif;
    Serie elements;
    Serie passes;
    Ordre ordre = DANS_L_ORDRE;

    Bloc(int32_t apparition, const TypeEnnemi& type, Coordonnee x, Coordonnee y,
         Trajectoire trajectoire);
    Bloc(EntreeScenario e);
    Bloc(std::vector<EntreeScenario> rangs);
};
Bloc serie(std::vector<EntreeScenario> motif, Serie elements, Serie passes = {},
            Ordre ordre = DANS_L_ORDRE);

struct Scenario {
    int32_t capacite;           // the Niveau slots: at least the rows of the roster
    bool listes_modeles;
    std::vector<Bloc> roster;
};

// The rows of a scenario as they come out of its blocks, in roster order (random
// coordinates are left as rules).
int32_t nombre_entrees(const Scenario& s);
std::vector<EntreeScenario> deplier(const Scenario& s);

// What a build made: the enemies, the steps built and appended (the sum of the
// trajectories' lengths) and the random numbers drawn.
struct BilanConstruction {
    int32_t ennemis;
    int64_t mouvements;
    uint64_t aleatoires;
};
Roster construire_scenario(const Scenario& s, const Ressources* r, BilanConstruction* bilan);

