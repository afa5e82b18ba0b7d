// The simulator's tally of one level run: what the summary reports beyond the Resultat.
// It follows the level through the engine's observation view at every flip (enemies
// admitted and destroyed, lives lost, bullets absorbed) and reads the platform's sound log
// (shots fired, sounds and music by slot). It never changes the level.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "objects/ennemi.h"
#include "objects/tir.h"

struct BilanCourse {
    int32_t admis = 0;
    int32_t detruits = 0;
    int32_t vies_perdues = 0;
    int32_t absorbes = 0;

    // Follow-up between two flips.
    bool joueur_vu = false;
    int32_t vie_precedente = 0;
    int32_t slots_vus = 0;
    std::vector<const Ennemi*> intacts;   // enemies seen in play and not destroyed yet
    struct TirSuivi {
        const Ennemi* ennemi;
        int32_t slot;
        const Tir* tir;
        Tir copie;
    };
    std::vector<TirSuivi> tirs;           // enemy shots in flight at the last flip
    bool joueur_vulnerable = false;       // the ship could absorb at the start of the frame
};

// At every flip of the level.
void suivre_bilan(BilanCourse* b);

// What the sound log says: normal shots fired, and every sound and music started, by slot.
struct Journal {
    int32_t tirs = 0;
    std::map<int, int32_t> sons;
    std::map<int, int32_t> musiques;
};
Journal lire_journal();

// The slot of a catalogue file, -1 when it is not one.
int slot_du_fichier(const std::string& chemin);
