// Niveau: the level being played. The player's ship, the enemies waiting and in play, the
// clock origin, the gauge, the score and the display images. avancer_niveau is the rules of
// one frame of the level's action: admission, every hit in both directions, the enemies'
// patterns and shots, retiring, the looks; dessiner_niveau draws enemies, shots, ship,
// overlay and display from what they left.
#pragma once

#include <cstdint>

#include "objects/ennemi.h"
#include "objects/liste.h"
#include "objects/police.h"
#include "objects/rect.h"
#include "objects/vaisseau.h"

struct Dessin;

constexpr int32_t JAUGE_PLEINE = 12;
constexpr int32_t SCORE_MAX = 9999;

struct Niveau {
    Vaisseau* joueur;
    int32_t nb_admis;        // enemies brought into play; also the next free slot of actifs
    int32_t capacite;
    int32_t nb_actifs;
    Ennemi** actifs;         // enemies in play; a retired enemy leaves a null slot
    uint32_t debut;          // tick at which the level's clock starts
    SDL_Surface* barre;
    SDL_Surface* barre_rouge;
    SDL_Surface* barre_bleue;
    SDL_Surface* image_1p;
    SDL_Surface* image_vie;
    SDL_Surface* image_vie2;
    SDL_Surface* image_score;
    SDL_Surface* image_triche;
    int32_t jauge;           // 0 .. 12
    Liste* attente;          // enemies not yet in play, earliest first
    Police* police;
    int32_t score;           // 0 .. 9999
    char* chiffres_texte;    // "0123456789", no terminator
    SDL_Surface** chiffres;  // digit images 0 .. 9
    Rect rect_chiffre[4];
    Rect rect_score;
    int32_t reserve;
    Dessin* dessin;          // the drawing shortcuts' record for this level (objects/dessin.h)
};

Niveau* creer_niveau(Vaisseau* joueur, int32_t capacite, uint32_t debut, SDL_Surface* barre,
                     SDL_Surface* image_1p, SDL_Surface* image_vie, SDL_Surface* image_vie2,
                     const char* chemin_police);
void fixer_barres(Niveau* n, SDL_Surface* rouge, SDL_Surface* bleue);
void fixer_image_triche(Niveau* n, SDL_Surface* image);
void ajouter_ennemi(Niveau* n, Ennemi* e);

// One frame of levels 1 to 5 in two halves: the rules (everything the frame changes, its
// sounds included), then the drawing of what they left, which changes nothing the rules
// read. The level's own rules run between the two (engine/); whatever they change after
// avancer_niveau that the drawing shows, it shows as they left it, except the enemies shown,
// which are those in play when avancer_niveau ended.
void avancer_niveau(Niveau* n);
void dessiner_niveau(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran);
// The final level's: no points for destroyed enemies, and neither label, lives nor score.
void avancer_niveau_final(Niveau* n);
void dessiner_niveau_final(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran);
// Both halves of one frame, one after the other.
void gerer_niveau(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran);
void gerer_niveau_final(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran);
