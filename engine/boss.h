// The boss phase and the end of a level: the warning before the boss (sound and banner),
// the boss music, the boss gauge, the escorts cleared when the boss enters, and the
// 600-frame end-of-level sequence with its tally or verdict.
#pragma once

#include "engine/partie.h"
#include "engine/resultat.h"

constexpr int32_t TRAMES_FIN = 600;
constexpr int32_t TRAME_SON_FIN = 100;
constexpr int32_t TRAME_BILAN = 200;   // the tally shows on the frames after this one

// Frame step 8: the warning stages (and their sound), then the boss music.
void avertir(Partie& p);
// The warning's banner, while a stage shows it.
void dessiner_alerte(Partie& p);
// Frame step 9: the boss's hit points as a gauge.
void dessiner_jauge_boss(Partie& p);
// The gauge width in pixels for the boss's hit points.
int32_t largeur_jauge(int32_t vie, double facteur);
// Frame step 10: when the boss first takes its slot, its escorts' slots are emptied.
void nettoyer_escortes(Partie& p);
// The cleared exit: 600 frames without input, then statut 1 and the Niveau's score. It
// begins (the music's fade, the ship's invincibility and finish image) with
// commencer_sequence_fin; each frame i runs its rules with avancer_trame_fin and its drawing
// with dessiner_trame_fin; finir_sequence_fin gives the Resultat after the last one.
void commencer_sequence_fin(Partie& p);
void avancer_trame_fin(Partie& p, int32_t i);
void dessiner_trame_fin(Partie& p, int32_t i);
void finir_sequence_fin(Partie& p, Resultat* res);
