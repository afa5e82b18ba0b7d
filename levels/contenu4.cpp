// Level 4's content: butterfly swarms and falling blocks built by series, wide gunships,
// turret rows, two mid-bosses, a last swarm at random heights, and the nine-gun boss behind
// its entry image. How a scenario turns into enemies is levels/scenario.cpp's business.
#include "levels/contenus.h"
#include "levels/motifs.h"
#include "levels/motifs_grands.h"

namespace {

// Enemy types; the wide gunships (LARGE_ROUGE, LARGE_BLEU) are shared with level 5.
const TypeEnnemi PAPILLON_BLEU = {
    .w = 14, .h = 14, .vie = 4, .nb_tirs_max = 1,
    .image = IMG_PAPILLON2A, .image2 = IMG_PAPILLON2B,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 6, .demi_hauteur = 6, .points = 1, .nature = "GOLGOTH"};
const TypeEnnemi BLOC = {
    .w = 30, .h = 30, .vie = 400, .nb_tirs_max = 1,
    .image = IMG_ENNEMI18A, .image2 = IMG_ENNEMI18B,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 13, .demi_hauteur = 13, .points = 5, .nature = "GOLGOTH"};
const TypeEnnemi TOURELLE_ROUGE = {
    .w = 26, .h = 28, .vie = 20, .nb_tirs_max = 100,
    .image = IMG_ENNEMI19, .image_flash = IMG_ENNEMI19_FLASH,
    .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 13, .demi_hauteur = 14, .points = 15, .nature = "BOSS4"};
const TypeEnnemi TOURELLE_BLEUE = {
    .w = 26, .h = 28, .vie = 20, .nb_tirs_max = 100,
    .image = IMG_ENNEMI19, .image_flash = IMG_ENNEMI19_FLASH,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 13, .demi_hauteur = 14, .points = 15, .nature = "BOSS4"};
const TypeEnnemi PREMIER_GARDIEN = {
    .w = 110, .h = 47, .vie = 240, .nb_tirs_max = 60,
    .image = IMG_BOSS1, .image_flash = IMG_BOSS1_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS3, 100),
    .demi_largeur = 55, .demi_hauteur = 10, .points = 100, .nature = "GOLGOTH",
    .boucle = BOUCLE_REPETEE};
const TypeEnnemi SECOND_GARDIEN = {
    .w = 98, .h = 137, .vie = 120, .nb_tirs_max = 200,
    .image = IMG_ENNEMI10_ROUGE, .image2 = IMG_ENNEMI10_BLEU, .image_flash = IMG_ENNEMI10_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS3, 100),
    .demi_largeur = 28, .demi_hauteur = 30, .points = 100, .nature = "GOLGOTH",
    .boucle = BOUCLE_REPETEE, .son_explosion = SON_EXPLOSION3};
const TypeEnnemi PAPILLON_NEUTRE = {
    .w = 14, .h = 14, .vie = 2, .nb_tirs_max = 1,
    .image = IMG_PAPILLON1A, .image2 = IMG_PAPILLON1B,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 6, .demi_hauteur = 6, .points = 1, .nature = "GOLGOTH"};
const TypeEnnemi ARRIVEE_BOSS = {
    .w = 314, .h = 344, .vie = 500, .nb_tirs_max = 200,
    .image = IMG_ENNEMI11, .image2 = IMG_ENNEMI11A, .image_flash = IMG_ENNEMI11_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS3, 50),
    .demi_largeur = 81, .demi_hauteur = 30, .points = 1000, .nature = "BOSS4",
    .seuil_anim1 = 4, .seuil_anim2 = 8};
const TypeEnnemi BOSS = {
    .w = 314, .h = 344, .vie = 1000, .nb_tirs_max = 200,
    .image = IMG_ENNEMI11, .image2 = IMG_ENNEMI11A, .image_flash = IMG_ENNEMI11_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS4, 100),
    .demi_largeur = 81, .demi_hauteur = 30, .points = 500, .nature = "MALIN",
    .boucle = BOUCLE_REPETEE, .seuil_anim1 = 4, .seuil_anim2 = 8};

// The first mid-boss's red shots show their frames the other way round.
const FormeTir BOULE_ROUGE_INVERSEE = {16, 16, IMG_TIR1_ROUGE2_ENNEMI, IMG_TIR1A_ROUGE2_ENNEMI, TIR_ROUGE};

// Butterflies in two lines, from 124 (y 210 upwards by 28) and from 502 (y 196 upwards),
// taking turns: sixteen a wave.
std::vector<EntreeScenario> papillons_face(int32_t apparition, int32_t dy) {
    return rangs({{apparition, PAPILLON_BLEU, 124, 210, droit(3, dy)},
                  {apparition, PAPILLON_BLEU, 502, 196, droit(-3, dy)}},
                 {8, 0, 0, -28});
}

// Butterflies from both halves: eight from the upper half (from 124, 154 and 502, 140,
// upwards by 28) flying `haut`, eight from the lower half (from 124, 326 and 502, 340,
// downwards by 28) flying `bas`; those from 502 fly mirrored.
std::vector<EntreeScenario> papillons_croises(int32_t apparition, Vitesse haut, Vitesse bas) {
    return joindre(rangs({{apparition, PAPILLON_BLEU, 124, 154, droit(haut.dx, haut.dy)},
                          {apparition, PAPILLON_BLEU, 502, 140, droit(-haut.dx, haut.dy)}},
                         {4, 0, 0, -28}),
                   rangs({{apparition, PAPILLON_BLEU, 124, 326, droit(bas.dx, bas.dy)},
                          {apparition, PAPILLON_BLEU, 502, 340, droit(-bas.dx, bas.dy)}},
                         {4, 0, 0, 28}));
}

// A falling block slides in from a side along y 0, u, 0 x a, then falls 0, w x 5000.
struct Chute {
    int32_t x, u, a, w;
};
std::vector<EntreeScenario> blocs(int32_t apparition, const std::vector<Chute>& chutes) {
    std::vector<EntreeScenario> vague;
    for (const Chute& c : chutes)
        vague.push_back({apparition, BLOC, c.x, 0, {ligne(c.u, 0, c.a), ligne(0, c.w, 5000)}});
    return vague;
}
// Eight blocks that slide 24 frames towards the centre.
const std::vector<Chute> HUIT_BLOCS = {{18, 5, 24, 5}, {592, -5, 24, 5}, {48, 5, 24, 5}, {562, -5, 24, 5},
                                       {78, 5, 24, 5}, {532, -5, 24, 5}, {108, 5, 24, 5}, {502, -5, 24, 5}};
const std::vector<Chute> QUATRE_BLOCS = {{70, 5, 38, 5}, {540, -5, 38, 5}, {100, 5, 38, 5}, {510, -5, 38, 5}};
// Six slow blocks from the sides, then six fast ones.
const std::vector<Chute> DOUZE_BLOCS = {
    {74, 4, 16, 3}, {532, -4, 16, 3}, {44, 4, 31, 3}, {562, -4, 31, 3}, {14, 4, 46, 3}, {592, -4, 46, 3},
    {44, 8, 23, 6}, {562, -8, 23, 6}, {74, 8, 23, 6}, {532, -8, 23, 6}, {104, 8, 23, 6}, {502, -8, 23, 6}};

// Wide gunships: red from the right, blue from the left, both stopping at x 235.
const std::vector<Vitesse> TROIS_VITESSES = {{0, 4}, {4, 4}, {-4, 4}};
EntreeScenario large_rouge(int32_t apparition) {
    return {apparition, LARGE_ROUGE, 505, 120,
            canonniere_large(-10, 27, canons_larges(BOULE_ROUGE, TROIS_VITESSES), -5)};
}
EntreeScenario large_bleue(int32_t apparition) {
    return {apparition, LARGE_BLEU, 5, 120,
            canonniere_large(10, 23, canons_larges(BOULE_BLEUE, TROIS_VITESSES), 10)};
}

// A turret slides to its place on the row y 226 and fires forty stars of its own colour.
Trajectoire tourelle(int32_t u, int32_t a, const FormeTir& f) {
    const Salve etoile = gerbe(f, 9, 10, {{0, 4}, {0, -4}, {4, 4}, {-4, 4}, {-4, -4}, {4, -4}, {4, 0}, {-4, 0}});
    return {ligne(u, 0, a), tenir(4), salves(40, 10, etoile, SON_SHOT4), ligne(-5, 0, 5000)};
}
// Five turrets from 507, 567, 89, 39, 617 to 307, 357, 257, 207, 407.
std::vector<EntreeScenario> rangee_tourelles(int32_t apparition, const TypeEnnemi* const (&types)[5]) {
    struct Place {
        int32_t x, u, a;
    };
    const Place places[5] = {{507, -5, 40}, {567, -5, 42}, {89, 4, 42}, {39, 4, 42}, {617, -5, 42}};
    std::vector<EntreeScenario> rangee;
    for (int i = 0; i < 5; ++i) {
        const FormeTir& f = types[i]->couleur == ROUGE ? PETIT_ROUGE : PETIT_BLEU;
        rangee.push_back({apparition, *types[i], places[i].x, 226, tourelle(places[i].u, places[i].a, f)});
    }
    return rangee;
}

Trajectoire premier_gardien() {
    auto gerbe_gardien = [](const FormeTir& f) {
        return gerbe(f, 47, 15, {{0, 6}, {0, 6}, {1, 6}, {-1, 6}, {2, 6}, {-2, 6}, {3, 6}, {-3, 6}});
    };
    return {ligne(-5, 0, 48),
            repeter(14, {salve(30, gerbe_gardien(BOULE_ROUGE_INVERSEE), SON_SHOT3),
                         salve(30, gerbe_gardien(BOULE_BLEUE), SON_SHOT3)}),
            ligne(5, 0, 5000)};
}

Trajectoire second_gardien() {
    return {ligne(-5, 0, 44), tenir(10),
            repeter(23, {salve(10, volee_gauche(PETIT_ROUGE, 23, 40), SON_SHOT4),
                         salve(10, volee_droite(PETIT_BLEU, 50, 40), SON_SHOT4),
                         salve(10, volee_gauche(PETIT_BLEU, 23, 40), SON_SHOT4),
                         salve(10, volee_droite(PETIT_ROUGE, 50, 40), SON_SHOT4)}),
            ligne(5, 0, 5000)};
}

// The boss's pass: 360 volleys, 3204 frames, never moving.
Trajectoire boss() {
    const Trajectoire rouge10 = groupe_neuf_canons(BOULE_ROUGE, 10), bleu10 = groupe_neuf_canons(BOULE_BLEUE, 10);
    const Trajectoire rouge8 = groupe_neuf_canons(BOULE_ROUGE, 8), bleu8 = groupe_neuf_canons(BOULE_BLEUE, 8);
    return {repeter(3, rouge10), repeter(3, bleu10), repeter(6, {rouge10, bleu10}), repeter(11, {rouge8, bleu8})};
}

Scenario contenu() {
    const TypeEnnemi* const tourelles[5] = {&TOURELLE_ROUGE, &TOURELLE_BLEUE, &TOURELLE_BLEUE, &TOURELLE_ROUGE, &TOURELLE_ROUGE};
    const TypeEnnemi* const tourelles_inverses[5] = {&TOURELLE_BLEUE, &TOURELLE_ROUGE, &TOURELLE_ROUGE, &TOURELLE_BLEUE, &TOURELLE_BLEUE};
    const Coordonnee hauteur = au_hasard(450, 15);

    return {9000, true, {
        serie(papillons_face(2620, 0), {25, 120}),                        // 1-400
        serie(papillons_face(7160, 1), {25, 160}),                        // 401-800
        large_rouge(14000),                                               // 801
        large_bleue(18000),                                               // 802
        serie(blocs(23500, HUIT_BLOCS), {10, 500}),                       // 803-882
        rangee_tourelles(30000, tourelles),                               // 883-887
        {39000, PREMIER_GARDIEN, 504, 120, premier_gardien()},            // 888
        serie(blocs(40500, HUIT_BLOCS), {20, 500}),                       // 889-1048
        serie(papillons_croises(55120, {3, 3}, {3, -3}), {25, 120}),       // 1049-1448
        large_bleue(64000),                                               // 1449
        large_rouge(68000),                                               // 1450
        serie(blocs(72500, QUATRE_BLOCS), {10, 500}),                     // 1451-1490
        {78000, SECOND_GARDIEN, 503, 60, second_gardien()},               // 1491
        serie(blocs(80500, HUIT_BLOCS), {20, 500}),                       // 1492-1651
        rangee_tourelles(96000, tourelles_inverses),                      // 1652-1656
        serie(papillons_croises(105200, {2, 3}, {3, 1}), {25, 200}),      // 1657-2056
        serie(blocs(113900, DOUZE_BLOCS), {20, 900}),                     // 2057-2296
        large_bleue(137000),                                              // 2297
        large_rouge(141000),                                              // 2298
        // Drawn from entry 2778 back to 2299: the only random numbers of the level.
        serie({{145400, PAPILLON_NEUTRE, 124, hauteur, droit(3, 0)},
               {145400, PAPILLON_NEUTRE, 502, hauteur, droit(-3, 0)}},
              {8}, {30, 400}, A_REBOURS),                                 // 2299-2778
        {175000, ARRIVEE_BOSS, 603, 1, arrivee_boss()},                   // 2779
        {177000, BOSS, 163, 1, boss()},                                   // 2780
    }};
}

}  // namespace

const Scenario& scenario_4() {
    static const Scenario s = contenu();
    return s;
}
