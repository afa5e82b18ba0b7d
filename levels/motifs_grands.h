// Patterns that the big levels (4, 5 and the final level) share: the bright large shots, the
// wide gunship and its two colours, the boss entry image, the nine-gun boss's groups, the back-and-forth sweep,
// the swarms that come from all four sides, and rows written out from a series. Each
// level's own patterns stay in its file; the patterns of levels 1 to 3 are in levels/motifs.h.
#pragma once

#include <vector>

#include "levels/modele.h"

// The wide gunships of levels 4 and 5.
inline constexpr TypeEnnemi LARGE_ROUGE = {
    .w = 170, .h = 60, .vie = 30, .nb_tirs_max = 100,
    .image = IMG_ENNEMI17A, .image2 = IMG_ENNEMI17B, .image_flash = IMG_ENNEMI17_FLASH,
    .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS2, 50),
    .demi_largeur = 80, .demi_hauteur = 15, .points = 30, .nature = "MALIN"};
inline constexpr TypeEnnemi LARGE_BLEU = {
    .w = 170, .h = 60, .vie = 30, .nb_tirs_max = 100,
    .image = IMG_ENNEMI17A, .image2 = IMG_ENNEMI17B, .image_flash = IMG_ENNEMI17_FLASH,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS2, 50),
    .demi_largeur = 80, .demi_hauteur = 15, .points = 30, .nature = "MALIN"};

// Large shots of the bosses and gunships: red 102 then 88, blue 101 then 86.
extern const FormeTir BOULE_ROUGE;
extern const FormeTir BOULE_BLEUE;

// The rows of a series written out (element by element, motif row by motif row), for a
// wave whose rows come from more than one run, e.g. eight of one kind then eight of another.
std::vector<EntreeScenario> rangs(std::vector<EntreeScenario> motif, Serie elements);

// Straight flight: one step dx, dy x 5000 (every swarm of butterflies, birds, spiders, cats).
Trajectoire droit(int32_t dx, int32_t dy);

// Two guns firing in turn: for each velocity, one shot from the first gun then one from the
// second.
Salve deux_canons(const FormeTir& f, int32_t ox1, int32_t oy1, int32_t ox2, int32_t oy2,
                  const std::vector<Vitesse>& vitesses);
// The wide gunship: dx, 0 x n onto its firing place; hold x 4; twenty volleys on holds x 10
// (Shot4.wav); sortie, 0 x 5000.
Trajectoire canonniere_large(int32_t dx, int32_t n, const Salve& volee, int32_t sortie);
// The wide gunship's two guns, at 64, 38 and 98, 38.
Salve canons_larges(const FormeTir& f, const std::vector<Vitesse>& vitesses);

// The boss entry image: from 603, 1, -5, 0 x 88 to the boss's place (163, 1), holds x 400
// and is gone.
Trajectoire arrivee_boss();

// A group of the nine-gun boss (which never moves from 163, 1): nine volleys on holds x
// duree, one per gun, the centre gun first, then left and right of each pair from the top.
Trajectoire groupe_neuf_canons(const FormeTir& f, int32_t duree);

// The values of a sweep: 9 down to -9, then back -8 up to 8 (36 volleys).
std::vector<int32_t> aller_retour();
// The four directions of one sweep volley: a,4; a,-4; 4,a; -4,a.
std::vector<Vitesse> directions_balayage(int32_t a);
// A sweep: 36 volleys on holds x 2 (Shot4.wav), volee(a) for a = 9 .. -9, then -8 .. 8.
Trajectoire balayage_aller_retour(Salve (*volee)(int32_t a));

// Two flocks from the flanks, sixteen entries at one apparition: eight taking turns from
// x 108 flying vx, vy1 and from x 502 flying -vx, vy1, all at start height y1; then eight
// likewise at y2 flying vx, vy2 and -vx, vy2.
std::vector<EntreeScenario> nuees_des_flancs(int32_t apparition, const TypeEnnemi& type, int32_t vx,
                                     Coordonnee y1, int32_t vy1, Coordonnee y2, int32_t vy2);

// A wave from all four sides, sixteen entries at one apparition: four `droite` from x 502
// flying -3, 0 and four `gauche` from x 90 flying 3, 0 (for each, two at a random y in
// 216 .. 431, two in 0 .. 215); four `bas` from y 480 flying 0, -3 and four `haut` from y 0
// flying 0, 3 (for each, two at a random x in 296 .. 453, two in 138 .. 295).
std::vector<EntreeScenario> quatre_cotes(int32_t apparition, const TypeEnnemi& droite,
                                 const TypeEnnemi& gauche, const TypeEnnemi& bas,
                                 const TypeEnnemi& haut);
