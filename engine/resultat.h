// Resultat: what every level returns to the game sequence. It comes from the general heap
// (not the level arena); the sequence frees it.
#pragma once

#include <cstdint>

constexpr int32_t MODE_NORMAL = 1;
constexpr int32_t MODE_CHEAT = 2;

constexpr int32_t RESULTAT_QUITTER = 0;
constexpr int32_t RESULTAT_PERDU = -1;
constexpr int32_t RESULTAT_GAGNE = 1;

struct Resultat {
    int32_t statut;   // RESULTAT_QUITTER, RESULTAT_PERDU or RESULTAT_GAGNE
    int32_t score;    // the score when cleared; 0 otherwise
};
