// Dessin: what the level's frame hands from its rules to its drawing beyond the bodies' own
// looks (objects/apparence.h), and two ways that drawing leaves out blits that change no
// pixel. The rules of the frame (objects/niveau.cpp) say what shows and in which order; this
// module keeps it for the drawing and decides how many blits that takes.
//
// - The player's shots: while enemies are in play, the hit pass shows each shot once for every
//   enemy it does not hit, where it stood during the pass. Only the last of those draws can
//   show, so only the last one of each shot is kept, and the drawing makes them in the order
//   of those last draws.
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

struct Ennemi;

// One draw of a player's shot in the hit pass: its picture where it stood then.
struct TraceTir {
    SDL_Surface* image;
    int32_t x, y;
};

// The player's shots shown by one hit pass, kept from the pass (a rule of the frame) to the
// frame's drawing. differe: only each slot's last draw is kept (its rank and shot), and the
// pass ends, before any shot moves, by tracing them in the order of those ranks; otherwise
// (literal drawing, a blended shot, too many slots) every draw is traced as it comes.
struct TirsDuJoueur {
    bool differe;
    uint32_t ordre;
    uint32_t dernier[TIRS_RETENUS_MAX];
    const Tir* tir[TIRS_RETENUS_MAX];
    TraceTir ranges[TIRS_RETENUS_MAX];   // differe: the draws, in order
    TraceTir* demandes;                  // otherwise: the draws as they came (level arena)
    int32_t capacite_demandes;
    int32_t nombre;                      // draws to make
};

struct Dessin {
    bool litteral;  // every blit as asked: for the tests and the benchmarks

    // The hit pass's shots, and the enemies shown this frame, in slot order: those in play
    // when the bodies took their looks, including any that leave play later in the frame.
    TirsDuJoueur tirs;
    Ennemi** montres;
    int32_t nb_montres;
    bool tirs_animes;   // the player's shots show their own animation (no enemy was in play)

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

// For a level of capacite enemy slots.
Dessin* creer_dessin(int32_t capacite);
// For the tests and the benchmarks: every blit as asked (true) or with the shortcuts.
void fixer_dessin_litteral(Dessin* d, bool litteral);

// The player's shots: one hit pass over nb_ennemis enemies starts with commencer_tirs_joueur,
// shows each shot with montrer_tir_joueur as the rules ask, and ends with finir_tirs_joueur;
// the frame's drawing then makes the draws kept with dessiner_tirs_joueur. (montrer_tir_joueur
// runs once per enemy and shot: it is inline, below.) A frame without a pass starts one and
// ends it at once: nothing shows.
void commencer_tirs_joueur(Dessin* d, const Vaisseau* joueur, int32_t nb_ennemis);
void finir_tirs_joueur(Dessin* d, const Vaisseau* joueur);
void dessiner_tirs_joueur(const Dessin* d, SDL_Surface* ecran);

// Draws the frame overlay at rect_cadre (null: at 0, 0).
void dessiner_cadre(Dessin* d, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran);
// Finds the overlay's see-through band before play, so that the first frame of play draws
// it as cheaply as every other frame. Changes nothing on screen.
void preparer_cadre(Dessin* d, SDL_Surface* cadre);

inline void montrer_tir_joueur(Dessin* d, int32_t slot, const Tir* s) {
    TirsDuJoueur* t = &d->tirs;
    if (!t->differe) {
        t->demandes[t->nombre++] = TraceTir{s->image1, s->position.x, s->position.y};
        return;
    }
    t->dernier[slot] = ++t->ordre;
    t->tir[slot] = s;
}
