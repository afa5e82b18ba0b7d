// Patterns shared by several levels (see levels/motifs.h).
#include "levels/motifs.h"

// Builds the shot looks, squadron tables and fan volleys that several levels reuse; virage turns a
// squadron table into four roster rows, one per fighter.
const FormeTir PETIT_ROUGE = {8, 8, IMG_TIR0_ROUGE_ENNEMI, IMG_TIR0A_ROUGE_ENNEMI, TIR_ROUGE};
const FormeTir PETIT_BLEU = {8, 8, IMG_TIR0_BLEU_ENNEMI, IMG_TIR0A_BLEU_ENNEMI, TIR_BLEU};
const FormeTir GROS_ROUGE = {16, 16, IMG_TIR1_ROUGE_ENNEMI, IMG_TIR1A_ROUGE2_ENNEMI, TIR_ROUGE};
const FormeTir GROS_BLEU = {16, 16, IMG_TIR1_BLEU_ENNEMI, IMG_TIR1A_BLEU_ENNEMI, TIR_BLEU};

// Starts sit 32 apart and each fighter flies 8 frames longer than the one before, so they turn one
// after another at one spot: 534 - 4 x 99 = 630 - 4 x 123 = 138.
const Escadrille ESCADRILLE_DROITE = {{534, 566, 598, 630}, -4, {99, 107, 115, 123}};
const Escadrille ESCADRILLE_GAUCHE = {{106, 74, 42, 10}, 4, {91, 99, 107, 115}};

std::vector<EntreeScenario> virage(int32_t apparition, const Escadrille& g, int32_t y, int32_t b,
                           int32_t v) {
    std::vector<EntreeScenario> groupe;
    for (int i = 0; i < 4; ++i)
        groupe.push_back({apparition, PETIT_CHASSEUR, g.x[i], y,
                          {ligne(g.u, 0, g.a[i]), ligne(0, v, b), ligne(-g.u, 0, 5000)}});
    return groupe;
}

// Eight shots, within the ten a step keeps.
Salve volee_gauche(const FormeTir& f, int32_t ox, int32_t oy) {
    return eventail(f, ox, oy, intervalle(3, -4), 4);
}

Salve volee_droite(const FormeTir& f, int32_t ox, int32_t oy) {
    return eventail(f, ox, oy, intervalle(-3, 4), 4);
}
