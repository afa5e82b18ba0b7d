// The final level's content: two long swarms of cats at random places, built by series,
// and the character who sprays shots and plays the boss's part without a gauge. How a
// scenario turns into enemies is levels/scenario.cpp's business; the time limit is the
// engine's.
#include "levels/contenus.h"
#include "levels/motifs_grands.h"

namespace {

// Enemy types.
const TypeEnnemi CHAT = {
    .w = 40, .h = 40, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_CHAT1, .image2 = IMG_CHAT2,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 15, .demi_hauteur = 15, .points = 1, .nature = "GOLGOTH"};
const TypeEnnemi CHAT_DES_COTES = {
    .w = 40, .h = 40, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_CHAT1, .image2 = IMG_CHAT2,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 19, .demi_hauteur = 19, .points = 1, .nature = "GOLGOTH"};
const TypeEnnemi PERSONNAGE = {
    .w = 97, .h = 138, .vie = 800, .nb_tirs_max = 400,
    .image = IMG_KOVARO1, .image2 = IMG_KOVARO2, .image_flash = IMG_KOVARO_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS4, 50),
    .demi_largeur = 44, .demi_hauteur = 60, .points = 200, .nature = "MALIN",
    .seuil_anim1 = 4, .seuil_anim2 = 8};

// The character fires everything from one gun, and every direction of a volley twice: two
// identical shots on top of each other.
Salve doubler(const Salve& s) {
    Salve d;
    for (const ModeleTir& t : s) {
        d.push_back(t);
        d.push_back(t);
    }
    return d;
}
Salve gerbe_personnage(const FormeTir& f, const std::vector<Vitesse>& directions) {
    return doubler(gerbe(f, 41, 78, directions));
}
// Sweep volleys are red while a is 0 or more, blue below.
Salve volee_balayage(int32_t a) {
    return gerbe_personnage(a >= 0 ? BOULE_ROUGE : BOULE_BLEUE, directions_balayage(a));
}
Salve croix(const FormeTir& f) { return gerbe_personnage(f, {{0, 2}, {3, 2}, {-3, 2}, {0, -2}}); }
// The fan is given as eight shots, each once: straight down comes twice, once from each half.
Salve eventail_personnage(const FormeTir& f) {
    return eventail(f, 41, 78, {0, 1, 2, 3, 0, -1, -2, -3}, 2);
}

// In to 271, 1; eleven sweeps; down to 271, 171; twenty-one cycles of crosses and fans; out
// to the right. 485 steps, run once.
Trajectoire personnage() {
    return {ligne(-5, 0, 66), tenir(10),
            repeter(11, balayage_aller_retour(volee_balayage)),
            ligne(0, 5, 34), tenir(50),
            repeter(21, {salve(20, croix(BOULE_ROUGE), SON_SHOT4),
                         salve(20, eventail_personnage(BOULE_ROUGE), SON_SHOT4),
                         salve(20, croix(BOULE_BLEUE), SON_SHOT4),
                         salve(20, eventail_personnage(BOULE_BLEUE), SON_SHOT4)}),
            ligne(5, 0, 5000)};
}

Scenario contenu() {
    const Coordonnee haut = au_hasard(200, 15);
    // Block 1-480 draws first, then 481-960, each from its last entry back to its first.
    return {9000, true, {
        serie(nuees_des_flancs(3500, CHAT, 3, haut, -3, haut, 3), {30, 500}, {}, A_REBOURS),    // 1-480
        serie(quatre_cotes(20500, CHAT_DES_COTES, CHAT_DES_COTES, CHAT_DES_COTES, CHAT_DES_COTES),
              {30, 500}, {}, A_REBOURS),                                                       // 481-960
        {38000, PERSONNAGE, 601, 1, personnage()},                                             // 961
    }};
}

}  // namespace

const Scenario& scenario_final() {
    static const Scenario s = contenu();
    return s;
}
