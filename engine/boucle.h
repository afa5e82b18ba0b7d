// The one level that all six levels run, driven by their row of the per-level table, as a
// scene the platform's loop steps: the entry prologue, the start sequence, the frames and
// the three exits. The six entry points of engine/niveaux.h are blocking calls of it; the
// game sequence steps it; tests call it with rows of their own.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/parametres.h"
#include "engine/resultat.h"
#include "objects/ressources.h"
#include "platform/plateforme.h"

// One level being played: its Partie and where it stands.
struct NiveauEnCours;

// Begins a level: score is used only by rows that carry a score in. Nothing is shown yet
// (the first step shows the title card); the level's observation is published from here on,
// so the first step should follow within the same frame. Null when memory runs out.
NiveauEnCours* commencer_niveau(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode,
                                int32_t score, uint32_t periode, const Ressources* r);
// One step: at most one frame of the level. It never waits and never loops for input; the
// waits are the deadlines it returns. The game's frames end where the Pas says.
Pas pas_niveau(NiveauEnCours* n);
// True after the step that ended the level (the next scene's first step may follow in the
// same frame, at that step's `suivant`).
bool niveau_termine(const NiveauEnCours* n);
// The level's Resultat, from the general heap (the caller frees it), or null when even that
// could not be had; frees the rest. A level left before its end releases what it built.
Resultat* finir_niveau(NiveauEnCours* n);

// Plays one level to its end through the platform's frame loop (pf_boucle), outside any
// other step of it: for the tests and the tools that play a level alone. `ecran` is the
// screen the loop shows. Returns what finir_niveau returns.
Resultat* jouer_ligne(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode,
                       int32_t score, uint32_t periode, const Ressources* r);
