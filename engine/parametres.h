// The per-level table: everything that differs between the six levels' loops (title card,
// backgrounds, overlay, music, scroll speed, warning, boss gauge, escorts cleared when the
// boss enters, the special attack's fragments, the time limit and the verdict), one row per
// level, and where each level's roster comes from. The loop itself is in engine/boucle.h;
// the content of the rosters is in levels/.
#pragma once

#include <cstdint>

#include "levels/scenario.h"
#include "objects/ressources.h"

constexpr int SANS_SLOT = -1;

// How the background changes during play.
enum RegleFond : int32_t {
    FOND_FIXE = 0,    // one image, one speed
    FOND_BOSS = 1,    // level 4: faster, and the second image, once the boss music starts
    FOND_TEMPS = 2,   // level 5: the second image and faster at fixed times of play
};

struct ParametresNiveau {
    int32_t niveau;             // 1 to 5, 6 for the final level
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
    Roster (*construire)(const Ressources* r);  // the level's enemies, boss last
};

// The row of level 1 to 5, or 6 for the final level; null for any other number.
const ParametresNiveau* parametres_niveau(int niveau);
