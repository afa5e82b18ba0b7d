// Level 1's enemies: 59 entries in 17 waves over 74 seconds, ending with a boss assembled
// from four pieces. Only the content; the model is levels/modele.h, the loop the engine's.
#include "levels/contenus.h"
#include "levels/motifs.h"

namespace {

// Enemy types. The heavy gunships (LOURD_ROUGE, LOURD_BLEU) are shared with level 5; two of
// this level's fly with 21 shot slots instead of 30.
constexpr TypeEnnemi a_21_tirs(TypeEnnemi t) {
    t.nb_tirs_max = 21;
    return t;
}
constexpr TypeEnnemi LOURD_BLEU_21 = a_21_tirs(LOURD_BLEU);
constexpr TypeEnnemi LOURD_ROUGE_21 = a_21_tirs(LOURD_ROUGE);

const TypeEnnemi CANONNIERE_ROUGE = {
    .w = 42, .h = 32, .vie = 10, .nb_tirs_max = 5,
    .image = IMG_ENNEMI4_ROUGE, .image_flash = IMG_ENNEMI4_ROUGE_FLASH,
    .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 19, .demi_hauteur = 14, .points = 30, .nature = "GOLGOTH"};
const TypeEnnemi CANONNIERE_BLEUE = {
    .w = 42, .h = 32, .vie = 10, .nb_tirs_max = 5,
    .image = IMG_ENNEMI4_BLEU, .image_flash = IMG_ENNEMI4_BLEU_FLASH,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 19, .demi_hauteur = 14, .points = 30, .nature = "GOLGOTH"};
const TypeEnnemi MOITIE_ROUGE = {
    .w = 110, .h = 47, .vie = 50000, .nb_tirs_max = 10,
    .image = IMG_ENNEMI7_ROUGE,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 55, .demi_hauteur = 10, .points = 5, .nature = "GOLGOTH"};
const TypeEnnemi MOITIE_BLEUE = {
    .w = 110, .h = 47, .vie = 50000, .nb_tirs_max = 10,
    .image = IMG_ENNEMI7_BLEU,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 55, .demi_hauteur = 10, .points = 5, .nature = "GOLGOTH"};
const TypeEnnemi PIECE_BLANCHE = {
    .w = 110, .h = 47, .vie = 50000, .nb_tirs_max = 10,
    .image = IMG_BOSS1_BLANC,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 55, .demi_hauteur = 10, .points = 5, .nature = "GOLGOTH"};
const TypeEnnemi BOSS = {
    .w = 110, .h = 47, .vie = 250, .nb_tirs_max = 60,
    .image = IMG_BOSS1, .image_flash = IMG_BOSS1_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS3, 100),
    .demi_largeur = 55, .demi_hauteur = 10, .points = 500, .nature = "GOLGOTH",
    .boucle = BOUCLE_REPETEE};

// Shot looks.                 w   h   image1                  image2                   type
const FormeTir CANONNIERE_R = {12, 14, IMG_TIR3_ROUGE_ENNEMI, IMG_TIR3_ROUGE_ENNEMI, TIR_ROUGE};
const FormeTir CANONNIERE_B = {12, 14, IMG_TIR3_BLEU_ENNEMI, IMG_TIR3_BLEU_ENNEMI, TIR_BLEU};
const FormeTir BOSS_R = {16, 16, IMG_TIR1_ROUGE2_ENNEMI, IMG_TIR1A_ROUGE2_ENNEMI, TIR_ROUGE};
const FormeTir BOSS_B = {16, 16, IMG_TIR1_BLEU_ENNEMI, IMG_TIR1A_BLEU_ENNEMI, TIR_BLEU};

// Gunship pass: approach a, b x 68; hold x 4; four holds x 7 and a fifth x h, each firing one
// shot straight down; exit e, 3 x 5000.
Trajectoire passe(const FormeTir& f, int32_t a, int32_t b, int32_t h, int32_t e) {
    const Salve coup = {tir(f, 15, 24, 0, 3)};
    return {ligne(a, b, 68), tenir(4), salves(4, 7, coup), salve(h, coup), ligne(e, 3, 5000)};
}

// Heavy gunship: enter u, 0 x a; hold x 5; seven fans on holds x 40 and an eighth on a
// hold x 200; exit e, 0 x 5000.
Trajectoire lourd(int32_t u, int32_t a, const Salve& fan, bool son_huitieme, int32_t e) {
    return {ligne(u, 0, a), tenir(5), salves(7, 40, fan, SON_SHOT3),
            salve(200, fan, son_huitieme ? SON_SHOT3 : AUCUNE), ligne(e, 0, 5000)};
}
// The script gives the long fans fifteen shots; the step keeps the first ten.
const std::vector<int32_t> FAN_LONG = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7};
const std::vector<int32_t> FAN_COURT = {0, 1, -1, 2, -2, 3, -3};

// The boss: 129 steps, 981 frames, back at its start at the end of every pass.
Trajectoire boss() {
    const std::vector<int32_t> fan = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5};  // 11: ten kept
    const Salve rouge = eventail(BOSS_R, 47, 10, fan, 7);
    const Salve bleue = eventail(BOSS_B, 47, 10, fan, 7);
    auto seul = [](const FormeTir& f, int32_t dy) {
        return [f, dy](int32_t dx) { return Salve{tir(f, 47, 10, dx, dy)}; };
    };
    auto trio = [](const FormeTir& f, int32_t dy) {
        return eventail(f, 42, 10, {0, 1, -1}, dy);
    };
    auto glissade = [&](int32_t dy) {   // 24 steps of 5, 0 x 2, blue first
        return repeter(12, {ligne(5, 0, 2, trio(BOSS_B, dy), SON_SHOT3),
                            ligne(5, 0, 2, trio(BOSS_R, dy), SON_SHOT3)});
    };
    return {tenir(100),
            repeter(4, {salve(20, rouge, SON_SHOT3), salve(20, bleue, SON_SHOT3)}),
            salve(20, rouge, SON_SHOT3), salve(40, bleue, SON_SHOT3),
            ligne(0, 5, 46), tenir(50),
            balayage(5, intervalle(7, -7), seul(BOSS_R, 4), SON_SHOT3),
            balayage(5, intervalle(-7, 7), seul(BOSS_B, 4), SON_SHOT3),
            balayage(5, intervalle(7, -7), seul(BOSS_R, 6), SON_SHOT3),
            balayage(5, intervalle(-7, 7), seul(BOSS_B, 6), SON_SHOT3),
            tenir(15), ligne(0, -10, 23), ligne(-6, 0, 21), tenir(50),
            glissade(5), ligne(5, 0, 2, {}, SON_SHOT3),
            ligne(-10, 0, 25),
            glissade(3), ligne(5, 0, 2),
            ligne(-4, 0, 31)};
}

Scenario contenu() {
    const Trajectoire G1 = passe(CANONNIERE_R, -3, 2, 15, 3);
    const Trajectoire G2 = passe(CANONNIERE_B, 3, 2, 15, -3);
    const Trajectoire G3 = passe(CANONNIERE_B, 3, 2, 5, -3);
    const Trajectoire G4 = passe(CANONNIERE_R, -3, 2, 5, 3);
    const Trajectoire G5 = passe(CANONNIERE_R, -3, -2, 15, -3);
    const Trajectoire G6 = passe(CANONNIERE_R, -4, -2, 15, -3);
    const Trajectoire G7 = passe(CANONNIERE_R, -2, -2, 15, -3);
    const Trajectoire G8 = passe(CANONNIERE_B, 3, -2, 15, 3);
    const Trajectoire G9 = passe(CANONNIERE_B, 4, -2, 15, 3);
    const Trajectoire G10 = passe(CANONNIERE_B, 2, -2, 15, 3);

    const Trajectoire H1 = lourd(-4, 52, eventail(GROS_ROUGE, 23, 17, FAN_LONG, 6), true, -4);
    const Trajectoire H2 = lourd(4, 55, eventail(GROS_BLEU, 23, 17, FAN_LONG, 6), true, 4);
    const Trajectoire H3 = lourd(4, 39, eventail(GROS_BLEU, 23, 17, FAN_COURT, 6), false, -4);
    const Trajectoire H4 = lourd(-4, 39, eventail(GROS_ROUGE, 23, 17, FAN_COURT, 6), true, 4);

    // The two halves fire and stop where the white pieces appear; those slide together to
    // the boss's start.
    const Trajectoire B1 = {ligne(-4, 0, 32), tenir(30),
                            salve(170, eventail(BOSS_R, 47, 10, intervalle(0, -9), 7), SON_SHOT3)};
    const Trajectoire B2 = {ligne(4, 0, 31), tenir(30),
                            salve(170, eventail(BOSS_B, 47, 10, intervalle(0, 9), 7), SON_SHOT3)};
    const Trajectoire B3 = {salve(50, {}, SON_COLD1), ligne(-5, 0, 22), tenir(200)};
    const Trajectoire B4 = {tenir(50), ligne(5, 0, 22), salve(100, {}, SON_COLD4)};

    // Fighter groups: right or left, downwards from y 0 or upwards from y 448.
    auto droite_bas = [](int32_t t) { return virage(t, ESCADRILLE_DROITE, 0, 112, 4); };
    auto gauche_bas = [](int32_t t) { return virage(t, ESCADRILLE_GAUCHE, 0, 112, 4); };
    auto droite_haut = [](int32_t t) { return virage(t, ESCADRILLE_DROITE, 448, 112, -4); };
    auto gauche_haut = [](int32_t t) { return virage(t, ESCADRILLE_GAUCHE, 448, 112, -4); };

    return {120, false, {
        {3000, CANONNIERE_ROUGE, 502, 0, G1},                 // 1
        {5000, CANONNIERE_BLEUE, 94, 0, G2},                  // 2
        droite_bas(7000),                                     // 3-6
        gauche_bas(10000),                                    // 7-10
        droite_bas(13000),                                    // 11-14
        {13000, CANONNIERE_BLEUE, 94, 0, G3},                 // 15
        gauche_bas(16000),                                    // 16-19
        {16000, CANONNIERE_ROUGE, 502, 0, G4},                // 20
        {20000, LOURD_ROUGE, 502, 100, H1},                // 21
        {25000, LOURD_BLEU, 74, 40, H2},                   // 22
        gauche_bas(30000),                                    // 23-26
        droite_haut(30000),                                   // 27-30
        {34000, CANONNIERE_ROUGE, 502, 136, G5},              // 31
        {34000, CANONNIERE_ROUGE, 502, 178, G6},              // 32
        {34000, CANONNIERE_ROUGE, 502, 178, G7},              // 33
        {37000, LOURD_BLEU_21, 74, 0, H3},                    // 34
        {37000, LOURD_ROUGE_21, 504, 0, H4},                  // 35
        {45000, CANONNIERE_BLEUE, 94, 136, G8},               // 36
        {45000, CANONNIERE_BLEUE, 94, 178, G9},               // 37
        {45000, CANONNIERE_BLEUE, 94, 178, G10},              // 38
        gauche_bas(48000),                                    // 39-42
        droite_haut(48000),                                   // 43-46
        gauche_haut(53000),                                   // 47-50
        droite_bas(48000),                                    // 51-54: wait behind 47-50
        {69000, MOITIE_ROUGE, 502, 5, B1},                    // 55
        {69000, MOITIE_BLEUE, 30, 5, B2},                     // 56
        {72000, PIECE_BLANCHE, 374, 5, B3},                   // 57
        {72000, PIECE_BLANCHE, 154, 5, B4},                   // 58
        {74000, BOSS, 264, 5, boss()},                        // 59
    }};
}

}  // namespace

const Scenario& scenario_1() {
    static const Scenario s = contenu();
    return s;
}
