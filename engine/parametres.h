// The list of levels: one row per level, in the order the game plays them, with everything
// that differs between the six levels: how the tools name it, its entry point and its
// content, the play mode it forces, and what its loop does differently (title card,
// backgrounds, overlay, music, scroll speed, warning, boss gauge, escorts cleared when the
// boss enters, the special attack's fragments, the time limit and the verdict). The game
// sequence, the simulator, the floor frame, the benchmarks and the docs scripts all loop
// over this table. The loop itself is in engine/boucle.h; the content is in levels/.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/resultat.h"
#include "levels/scenario.h"
#include "objects/ressources.h"

constexpr int SANS_SLOT = -1;

// How the background changes during play.
enum RegleFond : int32_t {
    FOND_FIXE = 0,    // one image, one speed
    FOND_BOSS = 1,    // level 4: faster, and the second image, once the boss music starts
    FOND_TEMPS = 2,   // level 5: the second image and faster at fixed times of play
};

// A level's entry point as the sequence and the tools call it: the screen, the play mode,
// the score carried in (which a level without score_apporte ignores), the frame period and
// the catalogue. See engine/niveaux.h.
using JouerNiveau = Resultat* (*)(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode,
                                   const Ressources* r);

struct ParametresNiveau {
    int32_t numero;             // its place in the table, from 1: 1 to 5, 6 for the final level
    const char* nom;            // as the tools take and print it: "1" ... "5", "final"
    const char* titre;          // as the simulator's places and the docs say it: "level 1" ...
                                // "final level" (it has the word "level")
    JouerNiveau jouer;          // jouer_niveau_1 ... jouer_niveau_final
    const Scenario& (*scenario)();  // its content (levels/contenu1.cpp ...)
    int32_t mode_impose;        // the play mode it is always played in, 0 for the player's choice
    bool score_apporte;         // the level starts from the score carried in
    int carte_titre;            // image slot shown while the level is built
    int fond;                   // background image slot
    int fond2;                  // second background (FOND_BOSS, FOND_TEMPS), else SANS_SLOT
    int fond_vieux;             // background of the end-of-level sequence
    int cadre;                  // frame overlay slot
    bool gerer_final;           // gerer_niveau_final instead of gerer_niveau
    int musique;                // music slot, played once
    int32_t pas_par_image;      // 2-pixel scroll steps per frame before any phase
    RegleFond regle_fond;
    uint32_t seuil_phase1_ms;   // FOND_TEMPS: phase 1 once play time is above this
    uint32_t seuil_phase2_ms;   // FOND_TEMPS: phase 2 once play time is above this
    bool alerte;                // whether the boss warning runs at all
    uint32_t debut_alerte;      // ms of play at which the warning starts
    int image_alerte;           // banner slot
    int musique_boss;           // music slot, started whenever no music plays in the boss phase
    bool jauge_boss;            // whether the boss gauge is drawn
    double facteur_barre;       // gauge pixels per boss hit point
    int32_t nb_retires;         // escorts cleared when the boss enters play
    int32_t invincibilite_fin;  // frames of invincibility in the end-of-level sequence
    int32_t premier_fragment;   // first of the eight special-attack fragments fired (1 or 2)
    uint32_t limite_ms;         // play time after which the level ends; 0 for none
    bool verdict;               // the end sequence shows Great / Too bad instead of the tally
    // The level's enemies, boss last: null for the roster its scenario builds (every row of
    // the table); the tests build rosters of their own here.
    Roster (*construire)(const Ressources* r) = nullptr;
};

// How many rows the table has; the last one is the final level.
constexpr int NOMBRE_NIVEAUX = 6;

// The row of level 1 to NOMBRE_NIVEAUX (6, the final level); null for any other number.
const ParametresNiveau* parametres_niveau(int numero);
// The row the tools name nom ("1" ... "final"); null when no level has that name.
const ParametresNiveau* niveau_nomme(const std::string& nom);
// Every level's name in table order, joined by separateur ("1|2|3|4|5|final").
std::string noms_des_niveaux(const char* separateur);
// The mode a level is played in when the player chose mode.
int32_t mode_du_niveau(const ParametresNiveau& par, int32_t mode);
// The roster the row's level builds (its scenario's, unless a test gave construire).
Roster construire_roster(const ParametresNiveau& par, const Ressources* r);
