// Level 2's enemies: 203 entries over 132 seconds, mostly flocks of birds, ending with a
// stationary boss that fires from eight guns. Only the content; the model is
// levels/modele.h, the loop the engine's.
#include "levels/contenus.h"
#include "levels/motifs.h"

namespace {

// Enemy types.
const TypeEnnemi OISEAU = {
    .w = 32, .h = 9, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_OISEAU, .image2 = IMG_OISEAU1,
    .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 14, .demi_hauteur = 4, .points = 1, .nature = "OISEAU"};
const TypeEnnemi CANON_ROUGE = {
    .w = 46, .h = 43, .vie = 35, .nb_tirs_max = 60,
    .image = IMG_ENNEMI2_ROUGE, .image_flash = IMG_ENNEMI2_ROUGE_FLASH,
    .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 20, .demi_hauteur = 18, .points = 30, .nature = "GOLGOTH"};
const TypeEnnemi CANON_BLEU = {
    .w = 46, .h = 43, .vie = 35, .nb_tirs_max = 60,
    .image = IMG_ENNEMI2_BLEU, .image_flash = IMG_ENNEMI2_BLEU_FLASH,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 20, .demi_hauteur = 18, .points = 30, .nature = "GOLGOTH"};
const TypeEnnemi CANONNIERE = {
    .w = 74, .h = 70, .vie = 320, .nb_tirs_max = 100,
    .image = IMG_ENNEMI8, .image_flash = IMG_ENNEMI8_FLASH,
    .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS2, 50),
    .demi_largeur = 34, .demi_hauteur = 10, .points = 200, .nature = "GOLGOTH"};
const TypeEnnemi TOUPIE = {
    .w = 32, .h = 32, .vie = 6, .nb_tirs_max = 1,
    .image = IMG_TOUPIE1, .image2 = IMG_TOUPIE2, .image_flash = IMG_TOUPIE1_FLASH,
    .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 14, .demi_hauteur = 14, .points = 10, .nature = "OISEAU",
    .seuil_anim1 = 5, .seuil_anim2 = 10};
// The pieces' explosion shows 96 x 90 frames of the small strip, as the level has it.
const TypeEnnemi PIECE_BLANCHE = {
    .w = 98, .h = 137, .vie = 5000, .nb_tirs_max = 1,
    .image = IMG_ENNEMI10_BLANC,
    .couleur = ROUGE, .explosion = {.image = IMG_EXPLOSIONS1, .largeur = 96, .hauteur = 90, .duree_etape = 50},
    .demi_largeur = 28, .demi_hauteur = 30, .points = 30, .nature = "GOLGOTH"};
// Keeps the w, h and half sizes of PIECE_BLANCHE, because the boss appears at the spot where the
// two white pieces meet. A size changed in one has to be changed in the other for the images to
// line up.
const TypeEnnemi BOSS = {
    .w = 98, .h = 137, .vie = 250, .nb_tirs_max = 200,
    .image = IMG_ENNEMI10_ROUGE, .image2 = IMG_ENNEMI10_BLEU, .image_flash = IMG_ENNEMI10_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS3, 100),
    .demi_largeur = 28, .demi_hauteur = 30, .points = 500, .nature = "GOLGOTH",
    .boucle = BOUCLE_REPETEE, .son_explosion = SON_EXPLOSION3};

// Every volley of the level plays Shot4.
PasMotif volee(int32_t duree, const Salve& tirs) { return salve(duree, tirs, SON_SHOT4); }
// The same volley n times, one step of duree frames apiece, so volees(32, 10, huit) adds 32 steps
// and lasts 320 frames.
Trajectoire volees(int32_t n, int32_t duree, const Salve& tirs) { return salves(n, duree, tirs, SON_SHOT4); }

// 5000 frames stand for "until it is off the screen": even at 1 pixel a frame the line is 5000
// pixels long, so no further step is needed after it.
Trajectoire vol(int32_t dx, int32_t dy) { return {ligne(dx, dy, 5000)}; }

// A flock: one bird per velocity from x, y, each apparition 20 ms after the previous one.
std::vector<EntreeScenario> volee_oiseaux(int32_t apparition, int32_t x, int32_t y,
                                  const std::vector<Vitesse>& vitesses) {
    std::vector<EntreeScenario> rangs;
    // The size is read before the push, so it is the rank of the bird being added: 0 for the
    // first, 7 for the eighth, which appears 140 ms after the flock starts. The order of the
    // velocities is therefore the order of appearance.
    for (const Vitesse& v : vitesses)
        rangs.push_back({apparition + 20 * int32_t(rangs.size()), OISEAU, x, y, vol(v.dx, v.dy)});
    return rangs;
}

// The four flocks of 4000 (entries 17 to 48), played again 16000 ms later as 67 to 98.
std::vector<EntreeScenario> quatre_volees(int32_t retard) {
    // The flocks alternate between x 512, flying left, and x 128, flying right. Eight birds span
    // 140 ms, so the flock of 4000 ends at 4140, just before the one of 4160 starts; the second
    // couple runs from 4500 to 4800. retard shifts the times and nothing else.
    return joindre(joindre(
        volee_oiseaux(4000 + retard, 512, 0, {{-4, 3}, {-4, 4}, {-3, 3}, {-3, 4}, {-2, 3}, {-2, 4}, {-5, 3}, {-5, 4}}),
        volee_oiseaux(4160 + retard, 128, 0, {{4, 3}, {4, 4}, {3, 3}, {3, 3}, {2, 3}, {2, 4}, {5, 3}, {5, 4}})), joindre(
        volee_oiseaux(4500 + retard, 512, 0, {{-4, 1}, {-4, 2}, {-3, 1}, {-3, 2}, {-2, 1}, {-2, 2}, {-5, 1}, {-5, 2}}),
        volee_oiseaux(4660 + retard, 128, 0, {{4, 1}, {4, 2}, {3, 1}, {3, 2}, {2, 1}, {2, 2}, {5, 1}, {5, 3}})));
}

// Fighter groups: a short dip of 72 pixels or a full crossing, downwards or upwards.
std::vector<EntreeScenario> plongee(int32_t t, const Escadrille& g, int32_t y, int32_t v) { return virage(t, g, y, 18, v); }
// 112 frames at 4 pixels make 448, so a crossing that starts at y 0 ends its vertical run at 448,
// and one that starts at 448 with v -4 ends it at 0. The sign of v has to suit the starting y.
std::vector<EntreeScenario> traversee(int32_t t, const Escadrille& g, int32_t y, int32_t v) { return virage(t, g, y, 112, v); }

// Eight-way gun: in from its side, thirty-two rings of eight, back out.
Trajectoire canon(const FormeTir& f, int32_t u, int32_t a, int32_t h) {
    // The diagonal shots move 3 on both axes and so travel faster than the straight ones; the ring
    // spreads as a square, not as a circle.
    const Salve huit = gerbe(f, 19, 19, {{0, 3}, {3, 3}, {-3, 3}, {3, 0}, {-3, 0}, {0, -3}, {3, -3}, {-3, -3}});
    // The exit reverses u, so the gun leaves by the side it came from. With a 25 and h 100 it
    // starts to leave after 25 + 30 + 320 + 100 = 475 frames.
    return {ligne(u, 0, a), tenir(30), volees(32, 10, huit), tenir(h), ligne(-u, 0, 5000)};
}
// Red and blue mirror each other, and a sets how far in they stop. With a 25 they stop at x 402
// and 192; with a 45 at 322 and 272. Since w is 46, the blue one then ends at 318, 4 pixels short
// of the red one, and a 46 would make the images overlap.
std::vector<EntreeScenario> paire_de_canons(int32_t t, int32_t y, int32_t a, int32_t h) {
    return {{t, CANON_ROUGE, 502, y, canon(PETIT_ROUGE, -4, a, h)},
            {t, CANON_BLEU, 92, y, canon(PETIT_BLEU, 4, a, h)}};
}

// Slides from x 503 to 283, fires 32 broadsides over 384 frames, then 84 rings and stars over 1008
// frames. The last line climbs 250 pixels, from y 120 to -130, which takes the whole 70-pixel
// height off the top of the screen.
Trajectoire canonniere() {
    // Seven shots: three straight down from separate muzzles, and a fan of four from 33, 10 that
    // leaves the vertical to the straight ones.
    auto bordee = [](const FormeTir& f) {
        return joindre(Salve{tir(f, 16, 40, 0, 4), tir(f, 33, 44, 0, 4), tir(f, 48, 40, 0, 4)},
                       gerbe(f, 33, 10, {{1, 5}, {2, 5}, {-1, 5}, {-2, 5}}));
    };
    auto anneau = [](const FormeTir& f) {
        return gerbe(f, 33, 20, {{0, 4}, {0, -4}, {4, 0}, {-4, 0}, {-4, -4}, {4, -4}, {4, 4}, {-4, 4}, {3, 6}, {-3, 6}});
    };
    // dy changes just the last two shots, the steep ones close to the vertical. The red star
    // passes 8 and the blue one 7, so the two colours fall at different speeds there.
    auto etoile = [](const FormeTir& f, int32_t dy) {
        return gerbe(f, 33, 20, {{2, 2}, {2, 4}, {-2, 4}, {-2, 2}, {-2, -2}, {-2, -4}, {2, -4}, {2, -2}, {1, dy}, {-1, dy}});
    };
    // Steps run in the order written, and repeter repeats its whole group: four red broadsides
    // then four blue, four times over, but a change of pattern at each volley in the second phase.
    return {ligne(-4, 0, 55), tenir(40),
            repeter(4, {volees(4, 12, bordee(PETIT_ROUGE)), volees(4, 12, bordee(PETIT_BLEU))}),
            tenir(50),
            repeter(21, {volee(12, anneau(PETIT_ROUGE)), volee(12, etoile(PETIT_ROUGE, 8)),
                         volee(12, anneau(PETIT_BLEU)), volee(12, etoile(PETIT_BLEU, 7))}),
            tenir(50), ligne(0, -5, 50)};
}

// The boss never moves: 402 steps, 4100 frames.
Trajectoire boss() {
    // Here dx, dy is not a velocity as in Vitesse: gx, gy places the left gun of a pair and dx, dy
    // the right one, both measured within the boss's image.
    struct Paire { int32_t gx, gy, dx, dy; };
    const Paire paires[] = {{23, 40, 50, 40}, {17, 40, 56, 40}, {11, 15, 62, 15}, {32, 15, 42, 15}};
    auto gauche = [](const Paire& p, const FormeTir& f) { return volee(10, volee_gauche(f, p.gx, p.gy)); };
    auto droite = [](const Paire& p, const FormeTir& f) { return volee(10, volee_droite(f, p.dx, p.dy)); };
    // Both are filled by the same loop over the four pairs. ouverture stays on one pair for 20
    // volleys before moving on, while cycle gives a pair 4 volleys and passes to the next.
    Trajectoire ouverture, cycle;
    for (const Paire& p : paires) {
        // The old value is the first item of the new list, so the steps are appended; without it
        // only the last pair would remain. Five exchanges with red on the left are followed by
        // five with the colours swapped, 200 frames for the pair.
        ouverture = {ouverture, repeter(5, {gauche(p, PETIT_ROUGE), droite(p, PETIT_BLEU)}),
                     repeter(5, {gauche(p, PETIT_BLEU), droite(p, PETIT_ROUGE)})};
        cycle = {cycle, gauche(p, PETIT_ROUGE), droite(p, PETIT_BLEU), gauche(p, PETIT_BLEU),
                 droite(p, PETIT_ROUGE)};
    }
    // The steps are 1 + 80 + 1 + 20 x 16 = 402, and the frames 50 + 800 + 50 + 3200 = 4100. With
    // no movement, the pass ends where it began and can be repeated without a jump.
    return {tenir(50), ouverture, tenir(50), repeter(20, cycle)};
}

Scenario contenu() {
    // The slide sets the column of the fall: 502 - 128 = 374 here, and 106 + 160 = 266 for
    // toupie_gauche.
    const Trajectoire toupie_droite = {ligne(-4, 0, 32), ligne(0, 4, 5000)};
    const Trajectoire toupie_gauche = {ligne(4, 0, 40), ligne(0, 4, 5000)};
    // These start at y 128 and climb 4 a frame for 32 frames, so they reach y 0 exactly when the
    // fall begins. A longer climb or a smaller starting y would take them above the top.
    const Trajectoire toupie_droite_haute = {ligne(-4, -4, 32), ligne(0, 4, 5000)};
    const Trajectoire toupie_gauche_haute = {ligne(4, -4, 32), ligne(0, 4, 5000)};
    // The nine tops that use this form one row with no gaps. Their starts are 32 apart, which is
    // the image's w, and they stop at 310 to 438 from the right and 278 down to 182 from the left.
    // h grows by 10 from the centre outwards, so the middle two drop first and the row falls as a
    // V.
    auto toupie_en_file = [](int32_t x, int32_t u, int32_t a, int32_t h) {
        return EntreeScenario{78000, TOUPIE, x, 0, {ligne(u, 0, a), tenir(h), ligne(0, 4, 5000)}};
    };
    // Sideways only: 503 - 220 and 63 + 220 both give 283, the boss's x. The long hold keeps the
    // pieces there when the boss appears 2000 ms after them.
    const Trajectoire montee_droite = {ligne(-5, 0, 44), tenir(500)};
    const Trajectoire montee_gauche = {ligne(5, 0, 44), tenir(500)};

    const auto D = ESCADRILLE_DROITE;
    const auto G = ESCADRILLE_GAUCHE;
    // Entries are listed by time of appearance, and the numbers on the right count them once the
    // groups are unfolded: 8 for a series of eight, 32 for quatre_volees, 4 for a plongee or
    // traversee. Adding or removing one shifts the numbers after it, including those quoted above
    // quatre_volees.
    return {400, true, {
        serie({{3000, OISEAU, 512, 0, vol(-3, 4)}}, Serie{.nombre = 8, .apparition = 50}),    // 1-8
        serie({{3500, OISEAU, 128, 0, vol(3, 4)}}, Serie{.nombre = 8, .apparition = 50}),     // 9-16
        quatre_volees(0),                                                                    // 17-48
        plongee(8000, D, 0, 4), plongee(8000, G, 96, -4),                                    // 49-56
        paire_de_canons(12500, 220, 25, 100),                                                // 57-58
        traversee(15500, G, 0, 4), traversee(15500, D, 448, -4),                             // 59-66
        quatre_volees(16000),                                                                // 67-98
        {27000, CANONNIERE, 503, 120, canonniere()},                                         // 99
        plongee(40000, D, 352, 4), plongee(40000, G, 448, -4),                               // 100-107
        {50000, OISEAU, 128, 0, vol(4, 1)}, {50400, OISEAU, 502, 0, vol(-4, 1)},             // 108-115
        {50800, OISEAU, 128, 0, vol(5, 2)}, {51200, OISEAU, 502, 0, vol(-5, 2)},
        {51600, OISEAU, 128, 0, vol(5, 1)}, {52000, OISEAU, 502, 0, vol(-5, 1)},
        {52400, OISEAU, 128, 0, vol(6, 1)}, {52800, OISEAU, 502, 0, vol(-6, 1)},
        volee_oiseaux(55000, 512, 400, {{-4, -3}, {-4, -4}, {-3, -3}, {-3, -4}, {-2, -3}, {-2, -4}, {-5, -3}, {-5, -4}}),  // 116-123
        // 124-131 start at y 0 flying upwards: they leave on their first frame, unseen.
        volee_oiseaux(55160, 128, 0, {{4, -3}, {4, -4}, {3, -3}, {3, -3}, {2, -3}, {2, -4}, {5, -3}, {5, -4}}),
        volee_oiseaux(55500, 512, 400, {{-4, -1}, {-4, -2}, {-3, -1}, {-3, -2}, {-2, -1}, {-2, -2}, {-5, -1}, {-5, -2}}),  // 132-139
        volee_oiseaux(55660, 128, 400, {{4, -1}, {4, -2}, {3, -1}, {3, -2}, {2, -1}, {2, -2}, {5, -1}, {5, -3}}),          // 140-147
        {65000, TOUPIE, 502, 0, toupie_droite},                                              // 148
        {67000, TOUPIE, 106, 0, toupie_gauche},                                              // 149
        {69000, TOUPIE, 502, 128, toupie_droite_haute},                                      // 150
        {71000, TOUPIE, 106, 128, toupie_gauche_haute},                                      // 151
        {73000, TOUPIE, 502, 0, toupie_droite}, {73000, TOUPIE, 106, 0, toupie_gauche},      // 152-153
        {75000, TOUPIE, 502, 128, toupie_droite_haute},                                      // 154-155
        {75000, TOUPIE, 106, 128, toupie_gauche_haute},
        toupie_en_file(502, -4, 48, 50), toupie_en_file(534, -4, 48, 60),                    // 156-160
        toupie_en_file(566, -4, 48, 70), toupie_en_file(598, -4, 48, 80),
        toupie_en_file(630, -4, 48, 90),
        toupie_en_file(106, 4, 43, 50), toupie_en_file(74, 4, 43, 60),                       // 161-164
        toupie_en_file(42, 4, 43, 70), toupie_en_file(10, 4, 43, 80),
        paire_de_canons(84000, 200, 25, 200),                                                // 165-166
        paire_de_canons(86000, 155, 45, 200),                                                // 167-168
        traversee(100000, G, 0, 4), traversee(100000, D, 448, -4),                           // 169-176
        traversee(105000, G, 448, -4), traversee(105000, D, 0, 4),                           // 177-184
        plongee(110000, D, 0, 4), plongee(110000, G, 96, -4),                                // 185-192
        plongee(115000, D, 352, 4), plongee(115000, G, 448, -4),                             // 193-200
        {130000, PIECE_BLANCHE, 503, 0, montee_droite},                                      // 201
        {130000, PIECE_BLANCHE, 63, 0, montee_gauche},                                       // 202
        {132000, BOSS, 283, 0, boss()},                                                      // 203
    }};
}

}  // namespace

// The scenario is built on the first call and kept until the program ends, so the reference stays
// valid and later calls return the same object. contenu is local to this file, which lets the
// other levels use the same name.
const Scenario& scenario_2() {
    static const Scenario s = contenu();
    return s;
}
