// The pack's lettering: "PRESS RETURN", the score digits, the HUD's labels, the banners,
// and the two files each level loads for itself, its font and its score label.
#include <cmath>
#include <string>
#include <vector>

#include "objects/ressources.h"
#include "tools/assets/dessins.h"
#include "tools/assets/palette.h"

namespace {

Image coin() {
    Toile t(320, 40);
    cairo_t* cr = t.cr;
    texte_contour(cr, "PRESS RETURN", 160, 31, 30, CENTRE, OR, {90, 40, 10}, 4);
    return en_sprite(t, {0, 0, 0});
}

Image chiffre(int d) {
    Toile t(20, 36);
    cairo_t* cr = t.cr;
    cairo_save(cr);
    // The scale makes the digit narrower and taller, and the position is divided by the same
    // factors so that it still lands at (10, 27) on the canvas. Keep d between 0 and 9: the canvas
    // is sized for one character.
    cairo_scale(cr, 0.74, 1.2);
    texte_contour(cr, std::to_string(d), 10 / 0.74, 27 / 1.2, 32, CENTRE, {255, 236, 170}, {110, 60, 10}, 3);
    cairo_restore(cr);
    return en_sprite(t, {0, 0, 0});
}

Image etiquette_1p() {
    Toile t(40, 22);
    cairo_t* cr = t.cr;
    source(cr, PUITS);
    cairo_paint(cr);
    source(cr, OR);
    texte(cr, "1P", 20, 18, 18, CENTRE);
    return en_image(t);
}

Image triche() {
    Toile t(128, 22);
    cairo_t* cr = t.cr;
    source(cr, PUITS);
    cairo_paint(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 2);
    cairo_line_to(cr, 20, 18);
    cairo_line_to(cr, 12, 14);
    cairo_line_to(cr, 4, 18);
    cairo_close_path(cr);
    source(cr, OR);
    cairo_fill(cr);
    source(cr, BLANC_CASSE);
    texte(cr, "\u00d7 \u221e LIVES", 28, 17, 15, GAUCHE);
    return en_image(t);
}

Image banniere(const std::string& mot, Couleur plaque, Couleur encre, Couleur bord) {
    Toile t(200, 50);
    cairo_t* cr = t.cr;
    rectangle_arrondi(cr, 2, 2, 196, 46, 10);
    source(cr, plaque);
    cairo_fill_preserve(cr);
    source(cr, bord);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The size drops by one until the word fits in 176 pixels, which leaves 12 on each side of the
    // 200. A word 200 wide at size 30 would settle near 26.
    double taille = 30;
    while (largeur_texte(cr, mot, taille) > 176) taille -= 1;
    source(cr, encre);
    // The baseline moves with the size, to 35.8 at 30 and 32.2 at 20, which keeps the capitals
    // roughly centred on the plate.
    texte(cr, mot, 100, 25 + taille * 0.36, taille, CENTRE);
    return en_sprite(t, {0, 0, 0});
}

// The level font's glyphs, '!' to '~', each measured at 15 pixels in the game's lettering.
std::vector<int> largeurs_des_glyphes() {
    // Entry c - 33 is the width of character c, rounded up, plus one spare column: 7.2 becomes 9.
    // The size 15 must match the one police draws with, or glyphs could run into the marker
    // columns.
    std::vector<int> largeurs;
    Toile mesure(4, 4);
    for (int c = 33; c <= 126; ++c)
        largeurs.push_back(int(std::ceil(largeur_texte(mesure.cr, std::string(1, char(c)), 15))) + 1);
    return largeurs;
}

// The level font. Marker row: pixel (0, 0) and one column between glyphs are magenta; each
// run of other pixels in the top row is one glyph, from '!' on. The bottom-left pixel is the
// transparent black.
Image police(const Consigne&) {
    const int HAUT = 20;
    const Couleur MARQUE{255, 0, 255};
    const std::vector<int> largeurs = largeurs_des_glyphes();
    // One column for the first marker, then each glyph with the marker after it. Widths of 5 and 7
    // would give 15 columns: glyphs at 1 to 5 and 7 to 13, markers at 0, 6 and 14.
    int total = 1;
    for (int l : largeurs) total += l + 1;
    Toile t(total, HAUT);
    cairo_t* cr = t.cr;
    source(cr, {0, 0, 0});
    cairo_paint(cr);
    source(cr, BLANC_CASSE);
    int x = 1;
    for (int c = 33; c <= 126; ++c) {
        texte(cr, std::string(1, char(c)), x + 0.5, 16, 15, GAUCHE);
        x += largeurs[c - 33] + 1;
    }
    Image im = en_sprite(t, {0, 0, 0});
    // The marker row.
    im.at(0, 0) = valeur(MARQUE);
    // This walk takes the same steps as the drawing loop, so the markers fall between the glyphs.
    // It writes on the finished image, where no later drawing can blend the magenta, and wipes any
    // ink from the rest of the row.
    x = 1;
    for (int l : largeurs) {
        for (int i = 0; i < l; ++i) im.at(x + i, 0) = 0;
        x += l;
        im.at(x, 0) = valeur(MARQUE);
        x += 1;
    }
    im.at(0, HAUT - 1) = 0;
    return im;
}

// The unused Consigne is there because the level file table holds this function directly, while
// the slot table goes through dessin.
Image etiquette_score(const Consigne&) {
    Toile t(120, 30);
    cairo_t* cr = t.cr;
    texte_contour(cr, "SCORE", 60, 23, 22, CENTRE, OR, {90, 40, 10}, 3);
    return en_sprite(t, {0, 0, 0});
}

}  // namespace

// The values after each function are its arguments; for a banner they are the word, then the
// plate, ink and border colours.
const std::vector<DessinSlot> DESSINS_LETTRAGE = {
    {IMG_COIN, dessin(coin)},
    {IMG_ZERO, dessin(chiffre, 0)},
    {IMG_UN, dessin(chiffre, 1)},
    {IMG_DEUX, dessin(chiffre, 2)},
    {IMG_TROIS, dessin(chiffre, 3)},
    {IMG_QUATRE, dessin(chiffre, 4)},
    {IMG_CINQ, dessin(chiffre, 5)},
    {IMG_SIX, dessin(chiffre, 6)},
    {IMG_SEPT, dessin(chiffre, 7)},
    {IMG_HUIT, dessin(chiffre, 8)},
    {IMG_NEUF, dessin(chiffre, 9)},
    {IMG_1P, dessin(etiquette_1p)},
    {IMG_CHEAT, dessin(triche)},
    {IMG_WARNING, dessin(banniere, "WARNING", {40, 30, 10}, {255, 210, 40}, {255, 210, 40})},
    {IMG_GAME_OVER, dessin(banniere, "GAME OVER", {60, 12, 18}, {255, 230, 230}, {240, 60, 60})},
    {IMG_BEHIND, dessin(banniere, "BEHIND YOU!", {40, 30, 10}, {255, 210, 40}, {255, 130, 40})},
    {IMG_LUCK, dessin(banniere, "GOOD LUCK!", {20, 30, 60}, {230, 240, 255}, {255, 210, 40})},
    {IMG_GREAT, dessin(banniere, "GREAT!", {50, 40, 12}, {255, 220, 90}, {255, 240, 170})},
    {IMG_TOO_BAD, dessin(banniere, "TOO BAD...", {30, 32, 44}, {190, 196, 220}, {120, 126, 150})},
};

const std::vector<DessinFichier> DESSINS_FICHIERS_DE_NIVEAU = {
    {FICHIER_POLICE_NIVEAU, police},
    {FICHIER_SCORE_NIVEAU, etiquette_score},
};
