// Patterns shared by levels 4, 5 and the final level (see levels/motifs_grands.h).
#include "levels/motifs_grands.h"

// Builds the larger shared patterns: whole waves of roster rows, and the flight paths and volleys
// of the wide gunships and the boss. Wave functions expand small motifs into rows that a level
// then repeats with serie. Path functions chain steps whose volleys come from the gun helpers, and
// the sweep takes its volley from a function the level passes in.
const FormeTir BOULE_ROUGE = {16, 16, IMG_TIR1A_ROUGE2_ENNEMI, IMG_TIR1_ROUGE2_ENNEMI, TIR_ROUGE};
const FormeTir BOULE_BLEUE = {16, 16, IMG_TIR1A_BLEU_ENNEMI, IMG_TIR1_BLEU_ENNEMI, TIR_BLEU};

// Random coordinates stay rules in the copies, so each one draws its own place when it is built.
std::vector<EntreeScenario> rangs(std::vector<EntreeScenario> motif, Serie elements) {
    // The interpreter's own unrolling, so a written-out wave is exactly what the loop gives.
    return deplier(Scenario{0, false, {serie(std::move(motif), elements)}});
}

Trajectoire droit(int32_t dx, int32_t dy) { return {ligne(dx, dy, 5000)}; }

// The guns alternate shot by shot, so the cut at ten shots per step trims both evenly; five
// velocities fill it exactly.
Salve deux_canons(const FormeTir& f, int32_t ox1, int32_t oy1, int32_t ox2, int32_t oy2,
                  const std::vector<Vitesse>& vitesses) {
    Salve s;
    for (const Vitesse& v : vitesses) {
        s.push_back(tir(f, ox1, oy1, v.dx, v.dy));
        s.push_back(tir(f, ox2, oy2, v.dx, v.dy));
    }
    return s;
}

// The hold is at start x + dx * n: from 5 with 10 and 23, at 235. sortie is separate from dx, so
// the ship can leave onwards or turn back.
Trajectoire canonniere_large(int32_t dx, int32_t n, const Salve& volee, int32_t sortie) {
    return {ligne(dx, 0, n), tenir(4), salves(20, 10, volee, SON_SHOT4), ligne(sortie, 0, 5000)};
}

Salve canons_larges(const FormeTir& f, const std::vector<Vitesse>& vitesses) {
    return deux_canons(f, 64, 38, 98, 38, vitesses);
}

// Moves 440 to the left: an entry from 603 stops at 163, where level 5 starts its boss. Change
// both together.
Trajectoire arrivee_boss() { return {ligne(-5, 0, 88), tenir(400)}; }

namespace {

// Offsets from the enemy's top-left corner.
struct Canon {
    int32_t ox, oy;
};
// Left and right gun of each pair, from the top down.
const Canon PAIRES[4][2] = {
    {{42, 94}, {256, 94}}, {{46, 153}, {252, 153}}, {{17, 227}, {277, 227}}, {{16, 314}, {278, 314}}};

}  // namespace

// Nine steps, a ring then eight fans, so a group lasts 9 * duree frames.
Trajectoire groupe_neuf_canons(const FormeTir& f, int32_t duree) {
    Trajectoire t = {salve(duree,
                           gerbe(f, 149, 163,
                                 {{0, 3}, {0, -3}, {3, 3}, {-3, 3}, {3, -3}, {-3, -3}, {3, 0}, {-3, 0}}),
                           SON_SHOT4)};
    for (const auto& paire : PAIRES) {
        // Left guns fan to the right and right guns to the left, so the fans cross.
        t.pas.push_back(salve(duree, eventail(f, paire[0].ox, paire[0].oy, intervalle(0, 7), 3), SON_SHOT4));
        t.pas.push_back(salve(duree, eventail(f, paire[1].ox, paire[1].oy, intervalle(0, -7), 3), SON_SHOT4));
    }
    return t;
}

// The way back leaves out both ends, so repeated sweeps never fire 9 or -9 twice running: 19 + 17
// = 36 values.
std::vector<int32_t> aller_retour() { return joindre(intervalle(9, -9), intervalle(-8, 8)); }

// One component is always 4 or -4, so no shot stands still, even at a = 0. At a = 4 the direction
// 4, 4 comes twice.
std::vector<Vitesse> directions_balayage(int32_t a) { return {{a, 4}, {a, -4}, {4, a}, {-4, a}}; }

Trajectoire balayage_aller_retour(Salve (*volee)(int32_t a)) {
    return balayage(2, aller_retour(), volee, SON_SHOT4);
}

// Sixteen rows: each flank pair comes four times at y1, then four times at y2.
std::vector<EntreeScenario> nuees_des_flancs(int32_t apparition, const TypeEnnemi& type, int32_t vx,
                                     Coordonnee y1, int32_t vy1, Coordonnee y2, int32_t vy2) {
    return joindre(rangs({{apparition, type, 108, y1, droit(vx, vy1)},
                          {apparition, type, 502, y1, droit(-vx, vy1)}},
                         {4}),
                   rangs({{apparition, type, 108, y2, droit(vx, vy2)},
                          {apparition, type, 502, y2, droit(-vx, vy2)}},
                         {4}));
}

std::vector<EntreeScenario> quatre_cotes(int32_t apparition, const TypeEnnemi& droite,
                                 const TypeEnnemi& gauche, const TypeEnnemi& bas,
                                 const TypeEnnemi& haut) {
    const Coordonnee bas_ecran = au_hasard(216, 216), haut_ecran = au_hasard(216, 0);
    const Coordonnee cote_droit = au_hasard(158, 296), cote_gauche = au_hasard(158, 138);
    std::vector<EntreeScenario> vague;
    auto deux = [&](const TypeEnnemi& t, Coordonnee x, Coordonnee y, int32_t dx, int32_t dy) {
        // Both rows hold the same rule but draw separately.
        for (int i = 0; i < 2; ++i) vague.push_back({apparition, t, x, y, droit(dx, dy)});
    };
    deux(droite, 502, bas_ecran, -3, 0);
    deux(droite, 502, haut_ecran, -3, 0);
    deux(gauche, 90, bas_ecran, 3, 0);
    deux(gauche, 90, haut_ecran, 3, 0);
    deux(bas, cote_droit, 480, 0, -3);
    deux(bas, cote_gauche, 480, 0, -3);
    deux(haut, cote_droit, 0, 0, 3);
    deux(haut, cote_gauche, 0, 0, 3);
    return vague;
}
