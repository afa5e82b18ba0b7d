// Level 5's content: flocks of birds and swarms of spiders at random places, built by loop
// rules, two giant gunships, heavy and wide gunships, and the boss with its sweeps behind
// its entry image. How a scenario turns into enemies is levels/scenario.cpp's business.
#include "levels/contenus.h"
#include "levels/motifs.h"
#include "levels/motifs_grands.h"

namespace {

// Enemy types; the heavy gunships (LOURD_ROUGE, LOURD_BLEU) are shared with level 1, the wide
// ones (LARGE_ROUGE, LARGE_BLEU) with level 4.
const TypeEnnemi OISEAU = {
    .w = 32, .h = 9, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_OISEAU1A, .image2 = IMG_OISEAUA,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 14, .demi_hauteur = 4, .points = 1, .nature = "GOLGOTH"};
const TypeEnnemi GEANT = {
    .w = 310, .h = 244, .vie = 800, .nb_tirs_max = 400,
    .image = IMG_DELTA_DEMI1, .image2 = IMG_DELTA_DEMI2, .image_flash = IMG_DELTA_DEMI_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS4, 50),
    .demi_largeur = 140, .demi_hauteur = 80, .points = 200, .nature = "MALIN",
    .seuil_anim1 = 4, .seuil_anim2 = 8};
const TypeEnnemi ARAIGNEE_HAUT = {
    .w = 48, .h = 47, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_DELTA_ARAIGNEE_RH, .image2 = IMG_DELTA_ARAIGNEE_BH,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 19, .demi_hauteur = 19, .points = 1, .nature = "GOLGOTH"};
const TypeEnnemi ARAIGNEE_DROITE = {
    .w = 48, .h = 47, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_DELTA_ARAIGNEE_RD, .image2 = IMG_DELTA_ARAIGNEE_BD,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 19, .demi_hauteur = 19, .points = 1, .nature = "GOLGOTH"};
const TypeEnnemi ARAIGNEE_GAUCHE = {
    .w = 48, .h = 47, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_DELTA_ARAIGNEE_RG, .image2 = IMG_DELTA_ARAIGNEE_BG,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 19, .demi_hauteur = 19, .points = 1, .nature = "GOLGOTH"};
const TypeEnnemi ARAIGNEE_BAS = {
    .w = 48, .h = 47, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_DELTA_ARAIGNEE_RB, .image2 = IMG_DELTA_ARAIGNEE_BB,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 19, .demi_hauteur = 19, .points = 1, .nature = "GOLGOTH"};
const TypeEnnemi ARRIVEE_BOSS = {
    .w = 314, .h = 344, .vie = 500, .nb_tirs_max = 200,
    .image = IMG_ENNEMI11, .image2 = IMG_ADIEU1, .image_flash = IMG_ENNEMI11_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS3, 50),
    .demi_largeur = 81, .demi_hauteur = 30, .points = 1000, .nature = "BOSS4",
    .seuil_anim1 = 4, .seuil_anim2 = 8};
const TypeEnnemi BOSS = {
    .w = 314, .h = 344, .vie = 1000, .nb_tirs_max = 200,
    .image = IMG_ENNEMI11, .image2 = IMG_ADIEU1, .image_flash = IMG_ENNEMI11_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS4, 100),
    .demi_largeur = 81, .demi_hauteur = 30, .points = 1000, .nature = "MALIN",
    .boucle = BOUCLE_REPETEE, .seuil_anim1 = 4, .seuil_anim2 = 8};

// A flock: eight birds climbing from the lower half, eight diving from the upper half.
std::vector<EntreeScenario> oiseaux(int32_t apparition) {
    return nuees_des_flancs(apparition, OISEAU, 3, au_hasard(200, 240), -4, au_hasard(200, 15), 4);
}

// A spider swarm falling at v from the top: on each half of the field four fall straight
// and four turn after 30 frames towards the other half.
std::vector<EntreeScenario> araignees(int32_t apparition, int32_t v) {
    const Coordonnee droite = au_hasard(158, 296), gauche = au_hasard(158, 138);
    const Trajectoire chute = droit(0, v);
    return joindre(joindre(rangs({{apparition, ARAIGNEE_HAUT, droite, 0, chute}}, {4}),
                           rangs({{apparition, ARAIGNEE_HAUT, droite, 0, {ligne(0, v, 30), ligne(-v, v, 5000)}}}, {4})),
                   joindre(rangs({{apparition, ARAIGNEE_HAUT, gauche, 0, chute}}, {4}),
                           rangs({{apparition, ARAIGNEE_HAUT, gauche, 0, {ligne(0, v, 30), ligne(v, v, 5000)}}}, {4})));
}

std::vector<EntreeScenario> araignees_des_quatre_cotes(int32_t apparition) {
    return quatre_cotes(apparition, ARAIGNEE_DROITE, ARAIGNEE_GAUCHE, ARAIGNEE_BAS, ARAIGNEE_HAUT);
}

// The giant gunship: in to 165, 1, then twelve blocks, red and blue in turn, of six pairs
// of volleys: an upper one from its two top guns at speed u, a lower fan at speed w.
Trajectoire geant(int32_t u, int32_t w) {
    auto bloc = [u, w](const FormeTir& f) {
        const std::vector<Vitesse> haut = {{0, u}, {3, u}, {-3, u}, {0, -u}};
        const Salve superieure = joindre(gerbe(f, 63, 64, haut), gerbe(f, 228, 64, haut));
        const Salve inferieure = joindre(eventail(f, 63, 159, intervalle(0, 3), w),
                                         eventail(f, 228, 159, intervalle(0, -3), w));
        return repeter(6, {salve(10, superieure, SON_SHOT4), salve(10, inferieure, SON_SHOT4)});
    };
    return {ligne(-5, 0, 88), tenir(10), repeter(6, {bloc(BOULE_ROUGE), bloc(BOULE_BLEUE)}),
            ligne(5, 0, 5000)};
}

// The heavy gunship: in along the top, eight fans on holds x 40 (Shot3.wav), out the way it
// came from. The script gives each fan fifteen shots; the step keeps the first ten.
Trajectoire lourd(int32_t u, const FormeTir& f) {
    const Salve fan = eventail(f, 23, 17, {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7}, 6);
    return {ligne(u, 0, 39), tenir(5), salves(8, 40, fan, SON_SHOT3), ligne(-u, 0, 5000)};
}

const std::vector<Vitesse> CINQ_VITESSES = {{0, 4}, {4, 4}, {-4, 4}, {4, 6}, {-4, 6}};

// One sweep volley of the boss: red from its right middle gun, blue from its left one.
Salve volee_croisee(int32_t a) {
    return joindre(gerbe(BOULE_ROUGE, 256, 153, directions_balayage(a)),
                   gerbe(BOULE_BLEUE, 42, 153, directions_balayage(a)));
}

// The boss's pass as written: 846 volleys over 2232 frames, never moving. A pattern keeps its
// first 500 steps, so what plays, again and again, is 500 of them over 1540 frames: the six
// sweeps, the groups of eight-frame volleys, two of the six cycles of sweeps and short groups,
// and the first 14 volleys of a third sweep.
Trajectoire boss() {
    const Trajectoire balayage = balayage_aller_retour(volee_croisee);
    const Trajectoire rouge8 = groupe_neuf_canons(BOULE_ROUGE, 8), bleu8 = groupe_neuf_canons(BOULE_BLEUE, 8);
    const Trajectoire rouge2 = groupe_neuf_canons(BOULE_ROUGE, 2), bleu2 = groupe_neuf_canons(BOULE_BLEUE, 2);
    return {repeter(6, balayage), repeter(3, rouge8), repeter(3, bleu8), repeter(2, {rouge8, bleu8}),
            repeter(6, {balayage, rouge2, balayage, bleu2})};
}

Scenario contenu() {
    // Each random block draws from its last entry back to its first, the blocks in roster
    // order.
    return {9000, true, {
        serie(oiseaux(3500), {30, 500}, {}, A_REBOURS),                                // 1-480
        {23000, GEANT, 605, 1, geant(3, 6)},                                           // 481
        {50000, LOURD_ROUGE, 504, 0, lourd(-4, GROS_ROUGE)},                           // 482
        {50000, LOURD_BLEU, 74, 0, lourd(4, GROS_BLEU)},                               // 483
        serie(araignees(57500, 6), {40, 500}, {}, A_REBOURS),                          // 484-1123
        serie(araignees_des_quatre_cotes(80500), {40, 500}, {}, A_REBOURS),            // 1124-1763
        {105000, GEANT, 605, 1, geant(4, 7)},                                          // 1764
        {127000, LARGE_BLEU, 5, 120, canonniere_large(10, 23, canons_larges(BOULE_BLEUE, CINQ_VITESSES), 10)},    // 1765
        {131000, LARGE_ROUGE, 505, 120, canonniere_large(-10, 27, canons_larges(BOULE_ROUGE, CINQ_VITESSES), -5)}, // 1766
        serie(araignees_des_quatre_cotes(136500), {40, 500}, {}, A_REBOURS),           // 1767-2406
        serie(araignees(160000, 7), {20, 500}, {}, A_REBOURS),                         // 2407-2726
        {181000, ARRIVEE_BOSS, 603, 1, arrivee_boss()},                                // 2727
        {183000, BOSS, 163, 1, boss()},                                                // 2728
    }};
}

}  // namespace

const Scenario& scenario_5() {
    static const Scenario s = contenu();
    return s;
}
