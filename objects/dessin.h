// Dessin: two ways the level's frame leaves out blits that change no pixel, and what they
// keep from one frame to the next. The rules of the frame (objects/niveau.cpp) say what is
// drawn and in which order; this module only decides how many blits that takes.
//
// - The player's shots: while enemies are in play, each shot is drawn once for every enemy
//   it does not hit. Only the last of those draws can show, so the draws are recorded and
//   made once each at the end of the pass, in the order of those last draws.
// - The frame overlay: it covers the screen but shows the play field through a see-through
//   middle, and blitting see-through pixels writes nothing. So it is drawn in the pieces
//   around its largest see-through band of whole columns (or whole rows).
//
// Both ways give the same screen as the blits made as asked; the tests compare them. A
// Dessin comes from the level arena with its Niveau (creer_niveau) and dies with the level,
// so nothing it keeps outlives the level.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "objects/rect.h"
#include "objects/tir.h"
#include "objects/vaisseau.h"
#include "platform/plateforme.h"

// The most player's shot slots whose draws can be recorded; a ship with more is drawn as
// asked.
constexpr int32_t TIRS_RETENUS_MAX = 64;
// The widest overlay row, in bytes, that the band check compares at once.
constexpr size_t OCTETS_LIGNE_MAX = 8192;

struct Dessin {
    bool litteral;  // every blit as asked: for the tests and the benchmarks

    // The overlay's see-through band, found in the overlay `cadre`: columns (or rows)
    // debut .. fin - 1.
    const SDL_Surface* cadre;
    int32_t debut;
    int32_t fin;
    bool colonnes;

    // A row of key pixels to compare the overlay's rows with, for this key and pixel size
    // (octets 0: not filled yet).
    uint32_t cle;
    int octets;
    uint8_t cles[OCTETS_LIGNE_MAX];
};

// The player's shots drawn during one pass over the enemies, a value of that pass alone:
// for each slot, the rank of its last draw (0: not drawn) and its shot. differe is off
// when the draws are made as they come (literal drawing, a blended shot, too many slots).
struct TirsDuJoueur {
    bool differe;
    uint32_t ordre;
    uint32_t dernier[TIRS_RETENUS_MAX];
    Tir* tir[TIRS_RETENUS_MAX];
};

Dessin* creer_dessin();
// For the tests and the benchmarks: every blit as asked (true) or with the shortcuts.
void fixer_dessin_litteral(Dessin* d, bool litteral);

// The player's shots: one pass over the enemies starts with commencer_tirs_joueur, draws each
// shot with dessiner_tir_joueur as the rules ask, and ends with finir_tirs_joueur.
// (dessiner_tir_joueur runs once per enemy and shot: it is inline, below.)
void commencer_tirs_joueur(TirsDuJoueur* t, const Dessin* d, const Vaisseau* joueur);
void finir_tirs_joueur(const TirsDuJoueur* t, const Vaisseau* joueur, SDL_Surface* ecran);

// Draws the frame overlay at rect_cadre (null: at 0, 0).
void dessiner_cadre(Dessin* d, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran);
// Finds the overlay's see-through band before play, so that the first frame of play draws
// it as cheaply as every other frame. Changes nothing on screen.
void preparer_cadre(Dessin* d, SDL_Surface* cadre);

inline void dessiner_tir_joueur(TirsDuJoueur* t, int32_t slot, Tir* s, SDL_Surface* ecran) {
    if (!t->differe) {
        pf_blit(s->image1, nullptr, ecran, s->position.x, s->position.y);
        return;
    }
    t->dernier[slot] = ++t->ordre;
    t->tir[slot] = s;
}
