// Vaisseau: a flying body, the player's ship or an enemy's, with its shot slots, its
// explosion and its hitbox.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>

#include "objects/apparence.h"
#include "objects/rect.h"
#include "objects/tir.h"

enum Couleur : int32_t { ROUGE = 0, BLEU = 1, NEUTRE = 2 };

struct Vaisseau {
    Rect position;
    int32_t vie;                  // the player's lives, or an enemy's hit points
    int32_t nb_tirs_max;
    int32_t nb_tirs;
    Tir** tirs;                   // nb_tirs_max slots, null when free
    SDL_Surface* image;
    int32_t couleur;              // Couleur
    SDL_Surface* image_explosion; // explosion frames side by side
    int32_t etape_explosion;      // 0 intact, 1 .. nb_etapes_explosion exploding, above: over
    int32_t nb_etapes_explosion;
    int32_t duree_etape;          // ms per explosion frame
    uint32_t instant_etape;       // tick of the last explosion frame change
    int32_t invincibilite;        // frames
    Mix_Chunk* son_explosion;
    int32_t demi_largeur;
    int32_t demi_hauteur;
    Apparence apparence;          // what the body shows this frame (the frame's rules choose it)
};

Vaisseau* creer_vaisseau(Rect position, int32_t vie, int32_t nb_tirs_max, SDL_Surface* image,
                         int32_t couleur, SDL_Surface* image_explosion,
                         int32_t nb_etapes_explosion, int32_t duree_etape,
                         int32_t demi_largeur, int32_t demi_hauteur);

void fixer_son_explosion(Vaisseau* v, Mix_Chunk* son);
void placer_vaisseau(Vaisseau* v, Rect position);
void fixer_vie(Vaisseau* v, int32_t vie);
void fixer_image(Vaisseau* v, SDL_Surface* image);
void fixer_explosion(Vaisseau* v, int32_t etape);
void fixer_invincibilite(Vaisseau* v, int32_t frames);

void deplacer_vaisseau(Vaisseau* v, int32_t dx, int32_t dy);
void changer_couleur(Vaisseau* v);
void tirer(Vaisseau* v, const Tir* modele);
void supprimer_tir(Vaisseau* v, int32_t i);
void deplacer_tirs(Vaisseau* v);
// The shots' two-frame animation: animer_tirs chooses each shot's frame for this frame and
// counts on (a rule of the frame); dessiner_tirs draws the frames chosen; afficher_tirs is
// both, for one frame.
void animer_tirs(Vaisseau* v);
void dessiner_tirs(const Vaisseau* v, SDL_Surface* ecran);
void afficher_tirs(Vaisseau* v, SDL_Surface* ecran);
