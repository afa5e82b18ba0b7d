// Level 3's enemies: 66 entries over 92 seconds, with a spiralling gunship at mid-level,
// fields of mines and a wide boss that rises from the bottom of the screen. Only the
// content; the model is levels/modele.h, the loop the engine's.
#include "levels/contenus.h"
#include "levels/motifs.h"

namespace {

// Enemy types.
const TypeEnnemi JUMEAU_ROUGE = {
    .w = 50, .h = 39, .vie = 20, .nb_tirs_max = 20,
    .image = IMG_ENNEMI12_ROUGE, .image_flash = IMG_ENNEMI12_ROUGE_FLASH,
    .couleur = ROUGE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 24, .demi_hauteur = 18, .points = 30, .nature = "GOLGOTH"};
// Differs from JUMEAU_ROUGE in images and colour alone; a change to the size, vie or points of one
// has to be copied to the other to keep the twins equal.
const TypeEnnemi JUMEAU_BLEU = {
    .w = 50, .h = 39, .vie = 20, .nb_tirs_max = 20,
    .image = IMG_ENNEMI12_BLEU, .image_flash = IMG_ENNEMI12_BLEU_FLASH,
    .couleur = BLEU, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 24, .demi_hauteur = 18, .points = 30, .nature = "GOLGOTH"};
const TypeEnnemi CROIX = {
    .w = 82, .h = 21, .vie = 20, .nb_tirs_max = 30,
    .image = IMG_ENNEMI13, .image_flash = IMG_ENNEMI13_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 39, .demi_hauteur = 8, .points = 65, .nature = "GOLGOTH"};
const TypeEnnemi SPIRALE = {
    .w = 67, .h = 66, .vie = 150, .nb_tirs_max = 500,
    .image = IMG_ENNEMI14_ROUGE, .image2 = IMG_ENNEMI14_BLEU, .image_flash = IMG_ENNEMI14_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS2, 50),
    .demi_largeur = 30, .demi_hauteur = 30, .points = 130, .nature = "GOLGOTH"};
const TypeEnnemi MINE = {
    .w = 30, .h = 29, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_ENNEMI15,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 14, .demi_hauteur = 14, .points = 5, .nature = "GOLGOTH"};
// The four mine types share their figures and differ in image, chosen by direction of flight: MINE
// for those that go down, this one for dy -5, MINE_GAUCHE for dx -5 and MINE_DROITE for dx 5.
const TypeEnnemi MINE_HAUT = {
    .w = 30, .h = 29, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_ENNEMI15_HAUT,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 14, .demi_hauteur = 14, .points = 5, .nature = "GOLGOTH"};
const TypeEnnemi MINE_GAUCHE = {
    .w = 30, .h = 29, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_ENNEMI15_GAUCHE,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 14, .demi_hauteur = 14, .points = 5, .nature = "GOLGOTH"};
const TypeEnnemi MINE_DROITE = {
    .w = 30, .h = 29, .vie = 1, .nb_tirs_max = 1,
    .image = IMG_ENNEMI15_DROITE,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS1, 50),
    .demi_largeur = 14, .demi_hauteur = 14, .points = 5, .nature = "GOLGOTH"};
// The boss's entrance, as a separate enemy that fires nothing. It climbs 5 x 95 = 475 pixels from
// y 479 to 4 at x 123, then waits. BOSS takes over at 123, 5 with the same first image and size,
// so these values must change together.
const TypeEnnemi BOSS_MONTANT = {
    .w = 394, .h = 194, .vie = 500, .nb_tirs_max = 200,
    .image = IMG_ENNEMI9A,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS3, 50),
    .demi_largeur = 20, .demi_hauteur = 5, .points = 500, .nature = "BOSS4"};
const TypeEnnemi BOSS = {
    .w = 394, .h = 194, .vie = 250, .nb_tirs_max = 200,
    .image = IMG_ENNEMI9A, .image2 = IMG_ENNEMI9B, .image_flash = IMG_ENNEMI9_FLASH,
    .couleur = NEUTRE, .explosion = explosion(IMG_EXPLOSIONS4, 75),
    .demi_largeur = 12, .demi_hauteur = 5, .points = 500, .nature = "MALIN",
    .boucle = BOUCLE_REPETEE};

// The boss's small shots.    w  h  image1                 image2                    type
const FormeTir BOSS_ROUGE = {8, 8, IMG_TIR1_ROUGE_ENNEMI, IMG_TIR1A_ROUGE2_ENNEMI, TIR_ROUGE};
// Fields are given by position and must keep the order of the heading above.
const FormeTir BOSS_BLEU = {8, 8, IMG_TIR1_BLEU_ENNEMI, IMG_TIR1A_BLEU_ENNEMI, TIR_BLEU};

// Twin gun: in on a diagonal, ten pairs of shots straight down, out to the side.
Trajectoire jumeau(const FormeTir& f, int32_t u, int32_t sortie) {
    const Salve paire = {tir(f, 2, 29, 0, 4), tir(f, 40, 29, 0, 4)};
    // Both twins stop at the same point: 502 - 204 and 94 + 204 give x 298, at y 136. They start
    // 3000 ms apart. The calls pass a sortie opposite to u, so each goes back to its own side, 148
    // frames after it appeared.
    return {ligne(u, 2, 68), tenir(4), salves(10, 7, paire, SON_SHOT4), tenir(6),
            ligne(sortie, 0, 5000)};
}

// Cross gun: in from its side, 32 crosses of four turning through four shapes, out.
Trajectoire croix(const FormeTir& f, int32_t u) {
    // Grows by one 12-frame volley per shape, the previous steps being put back first. Four shapes
    // make 48 frames, and the eight repeats below make 384.
    Trajectoire cycle;
    for (const std::vector<Vitesse>& v : std::vector<std::vector<Vitesse>>{
             {{0, 4}, {0, -4}, {4, 0}, {-4, 0}},
             {{6, 4}, {6, -4}, {-6, 4}, {-6, -4}},
             {{2, 4}, {2, -4}, {-2, 4}, {-2, -4}},
             {{4, 4}, {4, -4}, {-4, 4}, {-4, -4}}})
        cycle = {cycle, salve(12, gerbe(f, 37, 7, v), SON_SHOT4)};
    // With u -4 and 4 the guns stop at x 342 and 216. The image is 82 wide, so a gap of 44 pixels
    // is left between them.
    return {ligne(u, 0, 40), tenir(4), repeter(8, cycle), ligne(-u, 0, 5000)};
}
std::vector<EntreeScenario> paire_de_croix(int32_t t) {
    return {{t, CROIX, 502, 220, croix(PETIT_ROUGE, -4)}, {t, CROIX, 56, 220, croix(PETIT_BLEU, 4)}};
}

// Spiral gunship: six sweeps of 45 single large shots, red first. A sweep turns the shot
// from 11, 4 round to -10, 4 (-4 twice), then from -11, -4 to 11, -4 (no 0).
Trajectoire spirale() {
    // One sweep is 23 velocities downwards and 22 upwards, 45 in all. Both ends of intervalle are
    // included, which is why -4 comes twice where the two ranges meet. The order of the list is
    // the order of fire.
    std::vector<Vitesse> tour;
    for (int32_t dx : joindre(intervalle(11, -4), intervalle(-4, -10))) tour.push_back({dx, 4});
    for (int32_t dx : joindre(intervalle(-11, -1), intervalle(1, 11))) tour.push_back({dx, -4});
    // One shot every 2 frames, so a sweep lasts 90 frames and the six last 540. tour is held by
    // reference, so balaie may be used only while spirale is running.
    auto balaie = [&tour](const FormeTir& f) {
        return balayage(2, tour, [&f](Vitesse v) { return Salve{tir(f, 25, 25, v.dx, v.dy)}; }, SON_SHOT3);
    };
    return {ligne(-5, 0, 43), tenir(10), repeter(3, {balaie(GROS_ROUGE), balaie(GROS_BLEU)}),
            ligne(-5, 0, 5000)};
}

// The boss: three sections of 93 steps, shifting left, right and back between them
// (282 steps, 3450 frames).
Trajectoire boss() {
    // Makes one step: a fan from the fixed point 189, 69 with one shot per dx, all sharing dy.
    // duree is the wait that goes with the volley.
    auto v = [](int32_t duree, const FormeTir& f, std::vector<int32_t> dxs, int32_t dy) {
        return salve(duree, eventail(f, 189, 69, dxs, dy), SON_SHOT3);
    };
    // The odd fan fills the gaps of the even one, so standing between two shots of one volley
    // means standing in the path of the next.
    const std::vector<int32_t> pairs = {0, 2, 4, 6, 8, -2, -4, -6, -8};
    const std::vector<int32_t> impairs = {1, 3, 5, 7, -1, -3, -5, -7};
    const std::vector<int32_t> sept = {0, 1, 2, 3, -1, -2, -3};
    // Each fan is fired once in each colour within 40 frames: even red, odd blue, even blue, odd
    // red.
    const Trajectoire V1234 = {v(10, BOSS_ROUGE, pairs, 5), v(10, BOSS_BLEU, impairs, 5),
                               v(10, BOSS_BLEU, pairs, 5), v(10, BOSS_ROUGE, impairs, 5)};
    // V6 is fired 20 frames after V5 but falls at 2 against 1, so it draws level with V5 after
    // another 20 frames, 40 pixels below the muzzle. V7 and V8 use the same fan at 8.
    const PasMotif V5 = v(20, BOSS_ROUGE, sept, 1), V6 = v(20, BOSS_BLEU, sept, 2);
    const PasMotif V7 = v(20, BOSS_ROUGE, sept, 8), V8 = v(20, BOSS_BLEU, sept, 8);
    // Steps: three times 24 + 1 + 6 = 93. Frames: three times 240 + 20 + 120 = 1140. The middle
    // part alternates slow colours, while the other two keep to one fast colour.
    const Trajectoire section = {repeter(6, V1234), tenir(20), repeter(3, {V5, V6}),
                                 repeter(6, V1234), tenir(20), repeter(6, {V7}),
                                 repeter(6, V1234), tenir(20), repeter(6, {V8})};
    // The shifts are -50, +100 and -50, so x goes 123, 73, 173 and back to 123. The sum must stay
    // zero, or a repeated pass would drift across the screen.
    return {section, ligne(-5, 0, 10), section, ligne(10, 0, 10), section, ligne(-5, 0, 10)};
}

Scenario contenu() {
    // The mine stays still for 100 frames before it leaves, which gives the player time to see the
    // layout. At 71000 the rows flying right lie about midway between those flying left: 50
    // between 0 and 100, 162 between 100 and 225.
    auto mine = [](int32_t t, const TypeEnnemi& type, int32_t x, int32_t y, int32_t dx, int32_t dy) {
        return EntreeScenario{t, type, x, y, {tenir(100), ligne(dx, dy, 5000)}};
    };
    // pas_t decides the shape. With 500 the mines come one by one, from 45000 to 48000, each
    // starting 60 lower than the last; with 0 all seven appear together as a column.
    auto file = [](int32_t t, int32_t pas_t, int32_t x, int32_t dx) {   // seven from y 0 to 360
        return serie({{t, MINE, x, 0, {ligne(dx, 1, 5000)}}},
                     Serie{.nombre = 7, .apparition = pas_t, .y = 60});
    };
    const auto D = ESCADRILLE_DROITE;
    const auto G = ESCADRILLE_GAUCHE;
    // The numbers on the right count entries after unfolding: a virage gives 4, a file 7, a pair
    // of crosses 2.
    return {300, true, {
        {6000, JUMEAU_ROUGE, 502, 0, jumeau(PETIT_ROUGE, -3, 3)},                 // 1
        {9000, JUMEAU_BLEU, 94, 0, jumeau(PETIT_BLEU, 3, -3)},                    // 2
        virage(13000, D, 0, 96, 4), virage(13000, G, 96, 88, 4),                  // 3-10
        paire_de_croix(20000),                                                    // 11-12
        {31000, SPIRALE, 502, 220, spirale()},                                    // 13
        {40000, MINE, 502, 0, {ligne(-3, 1, 5000)}},                              // 14
        {42000, MINE, 100, 0, {ligne(3, 1, 5000)}},                               // 15
        file(45000, 500, 502, -4),                                                // 16-22
        file(49000, 500, 100, 4),                                                 // 23-29
        file(54000, 0, 502, -3),                                                  // 30-36
        file(54000, 0, 100, 3),                                                   // 37-43
        paire_de_croix(58000),                                                    // 44-45
        mine(65000, MINE, 138, 0, 0, 5), mine(65000, MINE, 238, 0, 0, 5),         // 46-50
        mine(65000, MINE, 305, 0, 0, 5), mine(65000, MINE, 372, 0, 0, 5),
        mine(65000, MINE, 472, 0, 0, 5),
        mine(68000, MINE_HAUT, 138, 450, 0, -5), mine(68000, MINE_HAUT, 238, 450, 0, -5),  // 51-55
        mine(68000, MINE_HAUT, 305, 450, 0, -5), mine(68000, MINE_HAUT, 372, 450, 0, -5),
        mine(68000, MINE_HAUT, 472, 450, 0, -5),
        mine(71000, MINE_GAUCHE, 472, 0, -5, 0), mine(71000, MINE_GAUCHE, 472, 100, -5, 0),  // 56-60
        mine(71000, MINE_GAUCHE, 472, 225, -5, 0), mine(71000, MINE_GAUCHE, 472, 350, -5, 0),
        mine(71000, MINE_GAUCHE, 472, 450, -5, 0),
        mine(71000, MINE_DROITE, 138, 50, 5, 0), mine(71000, MINE_DROITE, 138, 162, 5, 0),  // 61-64
        mine(71000, MINE_DROITE, 138, 288, 5, 0), mine(71000, MINE_DROITE, 138, 400, 5, 0),
        {88000, BOSS_MONTANT, 123, 479, {ligne(0, -5, 95), tenir(350)}},           // 65
        {92000, BOSS, 123, 5, boss()},                                             // 66
    }};
}

}  // namespace

// Built on the first call, then shared by later ones; the reference stays valid until the program
// ends.
const Scenario& scenario_3() {
    static const Scenario s = contenu();
    return s;
}
