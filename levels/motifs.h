// Patterns that several levels share: the small fighter and its turn, the heavy gunships,
// the common shot looks, and the eight-shot fans of the two-gun bosses. Each level's own
// patterns stay in its file.
#pragma once

#include "levels/modele.h"

// The small neutral fighter of levels 1 to 3.
inline constexpr TypeEnnemi PETIT_CHASSEUR = {
    .w = 32, .h = 32, .vie = 3, .nb_tirs_max = 1,
    .image = IMG_ENNEMI3, .image_flash = IMG_ENNEMI3_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 14, .demi_hauteur = 14, .points = 5, .nature = "GOLGOTH"};

// The heavy gunships of levels 1 and 5.
inline constexpr TypeEnnemi LOURD_ROUGE = {
    .w = 62, .h = 66, .vie = 50, .nb_tirs_max = 30,
    .image = IMG_ENNEMI5_ROUGE, .image_flash = IMG_ENNEMI5_ROUGE_FLASH,
    .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS2, 50),
    .demi_largeur = 29, .demi_hauteur = 25, .points = 100, .nature = "BOURRIN",
    .son_explosion = SON_EXPLOSION3};
inline constexpr TypeEnnemi LOURD_BLEU = {
    .w = 62, .h = 66, .vie = 50, .nb_tirs_max = 30,
    .image = IMG_ENNEMI5_BLEU, .image_flash = IMG_ENNEMI5_BLEU_FLASH,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS2, 50),
    .demi_largeur = 29, .demi_hauteur = 25, .points = 100, .nature = "BOURRIN",
    .son_explosion = SON_EXPLOSION3};

// Shot looks used by more than one level.
extern const FormeTir PETIT_ROUGE;   // 8 x 8, images 85 and 100
extern const FormeTir PETIT_BLEU;    // 8 x 8, images 84 and 99
extern const FormeTir GROS_ROUGE;    // 16 x 16, images 87 and 102
extern const FormeTir GROS_BLEU;     // 16 x 16, images 86 and 101

// Four fighters flying in a line from one side: their start x, the speed u of the way in
// and the frames a each flies before turning, so that all four turn at the same x.
struct Escadrille {
    int32_t x[4];
    int32_t u;
    int32_t a[4];
};
extern const Escadrille ESCADRILLE_DROITE;   // from 534, 566, 598, 630, turning at 138
extern const Escadrille ESCADRILLE_GAUCHE;   // from 106, 74, 42, 10, turning at 470

// The fighter turn: u, 0 x a; 0, v x b; -u, 0 x 5000, the four from start height y.
std::vector<EntreeScenario> virage(int32_t apparition, const Escadrille& g, int32_t y, int32_t b,
                           int32_t v);

// A two-gun boss's fans of eight from its left gun (3,4 down to -4,4) and from its right
// gun (-3,4 up to 4,4).
Salve volee_gauche(const FormeTir& f, int32_t ox, int32_t oy);
Salve volee_droite(const FormeTir& f, int32_t ox, int32_t oy);
