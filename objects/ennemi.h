// Ennemi: a Vaisseau body driven by a scripted pattern of up to 500 steps. Nothing in an
// enemy reacts to the player; where it flies and where its shots start come from its level.
#pragma once

#include <cstdint>

#include "objects/mouvement.h"
#include "objects/vaisseau.h"

constexpr int32_t MOUVEMENTS_PAR_ENNEMI = 500;

// What Ennemi::boucle says of the pattern. A level builds an enemy with BOUCLE_UNE_FOIS or
// BOUCLE_REPETEE; the end of a pattern that runs once turns it into BOUCLE_FINIE.
enum ModeBoucle : int32_t {
    BOUCLE_UNE_FOIS = 0,   // the pattern runs once
    BOUCLE_REPETEE = 1,    // the pattern starts again at its first step after its last
    BOUCLE_FINIE = 2,      // a pattern that ran once is over: the body no longer moves or shows
};

// The kind whose explosion is drawn centred on its body (the others' at its top-left corner).
constexpr const char* NATURE_MALIN = "MALIN";

struct Ennemi {
    Vaisseau* corps;
    int32_t apparition;          // ms after the level's debut at which it enters play
    const char* nature;          // "GOLGOTH", "BOURRIN", "MALIN", "OISEAU" or "BOSS4"
    int32_t nb_mouvements_max;   // 500
    // The pattern, in order; the first null ends it. The table holds up to 500 steps but
    // grows as steps are added (places_mouvements slots, always one null after the last
    // step until all 500 are taken), so that thousands of one-step enemies do not each
    // carry 500 empty slots.
    Mouvement** mouvements;
    int32_t places_mouvements;
    int32_t etape;
    int32_t repetition;          // frames already run in the current step
    int32_t a_tire;
    int32_t boucle;              // ModeBoucle
    int32_t largeur_explosion;
    int32_t hauteur_explosion;
    int32_t points;
    SDL_Surface** images;        // the two animation frames
    int32_t compteur_anim;
    int32_t seuil_anim1;
    int32_t seuil_anim2;
    int32_t flash;
    SDL_Surface* image_flash;
    bool explosion_centree;      // nature is "MALIN": decided once, when the enemy is built
};

// What an enemy is built from: its body (as creer_vaisseau takes it) and its own values.
// Callers name every field, so that no two numbers can change places unseen:
//     creer_ennemi({.position = creer_rect(502, 0, 42, 32), .vie = 10, ...})
struct DescriptionEnnemi {
    Rect position;
    int32_t vie;
    int32_t nb_tirs_max;
    SDL_Surface* image;
    int32_t couleur;                  // Couleur
    SDL_Surface* image_explosion;     // the explosion frames side by side
    int32_t nb_etapes_explosion;
    int32_t duree_etape;              // ms per explosion frame
    int32_t apparition;               // ms after the level's debut
    const char* nature;
    int32_t boucle;                   // BOUCLE_UNE_FOIS or BOUCLE_REPETEE
    int32_t largeur_explosion;        // one explosion frame
    int32_t hauteur_explosion;
    int32_t demi_largeur;             // the hitbox's half-sizes
    int32_t demi_hauteur;
    int32_t points;
};

Ennemi* creer_ennemi(const DescriptionEnnemi& d);

void ajouter_mouvement(Ennemi* e, Mouvement* m);
void fixer_son_ennemi(Ennemi* e, Mix_Chunk* son);
void fixer_image2(Ennemi* e, SDL_Surface* image);
void fixer_image_flash(Ennemi* e, SDL_Surface* image);
void fixer_animation(Ennemi* e, int32_t seuil1, int32_t seuil2);

void tirer_ennemi(Ennemi* e, const Tir* modele);
void supprimer_tir_ennemi(Ennemi* e, int32_t i);
void deplacer_tirs_ennemi(Ennemi* e);
void afficher_tirs_ennemi(Ennemi* e, SDL_Surface* ecran);

void deplacer_ennemi(Ennemi* e, int32_t dx, int32_t dy);
void avancer_ennemi(Ennemi* e);
// What the enemy shows this frame (explosion frame, flash or animation frame, then its shots'
// frames), counted on to the next frame: a rule of the frame, run where the level's frame
// runs it. The explosion moves on to its next frame once its step's time has passed.
void animer_ennemi(Ennemi* e);
// Draws what animer_ennemi chose: the body's look, then its shots.
void dessiner_ennemi(const Ennemi* e, SDL_Surface* ecran);
void afficher_ennemi(Ennemi* e, SDL_Surface* ecran);  // animer_ennemi, then dessiner_ennemi
