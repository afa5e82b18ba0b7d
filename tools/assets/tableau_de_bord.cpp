// The frame overlays around the play field and the HUD pieces drawn over them: the power
// gauge, the lives, the boss gauge and the tally board.
#include <cmath>
#include <utility>

#include "objects/ressources.h"
#include "tools/assets/dessins.h"
#include "tools/assets/palette.h"

namespace {

struct Style {
    Couleur clair, fonce, accent;
    uint32_t graine;
    bool abime;
    bool final;  // the final level draws neither lives, score nor boss gauge
};

void puits(cairo_t* cr, double x, double y, double w, double h, Couleur accent) {
    rectangle_arrondi(cr, x, y, w, h, 5);
    source(cr, PUITS);
    cairo_fill_preserve(cr);
    source(cr, accent);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// One side panel, x0 to x1: brushed metal from the style's noise, a bevelled edge along
// the play field, rivets, and the cracks of a damaged frame.
void panneau_lateral(cairo_t* cr, const Style& s, int x0, int x1) {
    Image panneau(x1 - x0, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < x1 - x0; ++x) {
            double n = bruit(x0 + x, y, W, H, 40, 4, s.graine);
            panneau.at(x, y) = valeur(melanger(s.fonce, s.clair, n));
        }
    cairo_save(cr);
    cairo_rectangle(cr, x0, 0, x1 - x0, H);
    cairo_clip(cr);
    Toile tmp(x1 - x0, H);
    poser(tmp, panneau);
    cairo_set_source_surface(cr, tmp.surface, x0, 0);
    cairo_paint(cr);
    // Bevelled edge along the play field and rivets.
    double bord = x0 == 0 ? x1 - 5 : x0;
    cairo_rectangle(cr, bord, 0, 5, H);
    source(cr, s.accent);
    cairo_fill(cr);
    for (int y = 20; y < H; y += 60) {
        cairo_new_path(cr);
        cairo_arc(cr, x0 == 0 ? 8 : W - 8, y, 2.5, 0, 2 * M_PI);
        source(cr, s.clair);
        cairo_fill(cr);
    }
    if (s.abime) {
        Hasard h(s.graine + 5);
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            double x = x0 + h.entre(10, x1 - x0 - 10), y = h.entre(0, H);
            cairo_move_to(cr, x, y);
            for (int k = 0; k < 5; ++k) cairo_rel_line_to(cr, h.entre(-12, 12), h.entre(4, 20));
            source(cr, {30, 26, 24});
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// Wells for the HUD: "1P" at (50, 30) and the lives at y 55; the gauge at (55, 250);
// the score digits at x 520 to 615, y 50; the boss gauge at (529, 138).
void puits_du_tableau(cairo_t* cr, const Style& s) {
    puits(cr, 4, 26, 130, 56, s.accent);
    puits(cr, 49, 244, 41, 210, s.accent);
    puits(cr, 514, 44, 107, 48, s.accent);
    puits(cr, 523, 132, 95, 31, s.accent);
    source(cr, BLANC_CASSE);
    texte(cr, "POWER", 69.5, 238, 13, CENTRE);
    texte(cr, "SCORE", 567.5, 38, 14, CENTRE);
    texte(cr, "BOSS", 570.5, 126, 13, CENTRE);
}

// The final level: nothing is drawn where the lives, the score and the boss gauge go; the
// panels say what this level is instead.
void panneaux_du_niveau_final(cairo_t* cr, const Style& s) {
    puits(cr, 49, 244, 41, 210, s.accent);
    puits(cr, 514, 44, 107, 48, s.accent);
    texte_contour(cr, "FINAL", 69, 52, 24, CENTRE, OR, {60, 30, 10}, 3);
    texte_contour(cr, "LEVEL", 69, 80, 24, CENTRE, OR, {60, 30, 10}, 3);
    texte_contour(cr, "78 s", 567.5, 79, 28, CENTRE, OR, {60, 30, 10}, 3);
    source(cr, BLANC_CASSE);
    texte(cr, "POWER", 69.5, 238, 13, CENTRE);
    texte(cr, "TIME LIMIT", 567.5, 38, 14, CENTRE);
    static const char* const LIGNES[] = {"Score kept", "as it was:", "no points here"};
    for (int i = 0; i < 3; ++i) texte(cr, LIGNES[i], 567.5, 126 + 18 * i, 12, CENTRE, false);
}

// A frame overlay: the two panels and the HUD's wells, the play field left all key colour.
Image cadre(const Consigne& g, Style s) {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    for (auto [x0, x1] : {std::pair{0, CHAMP_X0}, std::pair{CHAMP_X1, W}}) panneau_lateral(cr, s, x0, x1);
    if (!s.final)
        puits_du_tableau(cr, s);
    else
        panneaux_du_niveau_final(cr, s);
    source(cr, s.accent);
    texte(cr, "KESTRAVEL", 570, 460, 12, CENTRE);
    Image im = en_image(t);
    for (int y = 0; y < H; ++y)
        for (int x = CHAMP_X0; x < CHAMP_X1; ++x) im.at(x, y) = valeur(g.cle);
    proteger_cle(im, g.cle);
    return im;
}

Image barre(const Teinte* t) {
    const int LE = 29, HE = 198;
    Toile toile(LE * 13, HE);
    cairo_t* cr = toile.cr;
    for (int n = 0; n <= 12; ++n) {
        double x0 = n * LE;
        rectangle_arrondi(cr, x0 + 1.5, 1.5, LE - 3, HE - 3, 7);
        source(cr, n == 12 && t ? t->clair : ACIER.clair);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int c = 0; c < 12; ++c) {
            double y = HE - 6 - (c + 1) * 15.5;
            cairo_rectangle(cr, x0 + 6, y + 2, LE - 12, 12.5);
            bool allume = c < n;
            Couleur coul = !allume ? Couleur{34, 36, 48} : t ? melanger(t->base, t->clair, c / 14.0) : ACIER.clair;
            source(cr, coul);
            cairo_fill(cr);
        }
    }
    return en_sprite(toile, {0, 0, 0});
}

Image petite_icone(const Teinte& t) {
    // A life: the ship in small, on the HUD well.
    Toile toile(18, 18);
    cairo_t* cr = toile.cr;
    source(cr, PUITS);
    cairo_paint(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 1);
    cairo_line_to(cr, 17, 15);
    cairo_line_to(cr, 9, 12);
    cairo_line_to(cr, 1, 15);
    cairo_close_path(cr);
    source(cr, t.base);
    cairo_fill_preserve(cr);
    source(cr, {255, 255, 255});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return en_image(toile);
}

Image jauge_boss(bool pleine) {
    Toile t(83, 19);
    cairo_t* cr = t.cr;
    rectangle_arrondi(cr, 0.5, 0.5, 82, 18, 5);
    if (pleine) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 83, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.85, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.35, 0.1);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        source(cr, {255, 245, 200});
    } else {
        source(cr, {44, 30, 34});
        cairo_fill_preserve(cr);
        source(cr, ACIER.clair);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return en_sprite(t, {0, 0, 0});
}

Image tableau_score() {
    Toile t(250, 250);
    cairo_t* cr = t.cr;
    degrade_trame(t, 0, 0, 250, 250, {31, 41, 82}, {13, 15, 36});
    cairo_rectangle(cr, 3, 3, 244, 244);
    source(cr, OR);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    texte_contour(cr, "STAGE", 125, 60, 36, CENTRE, OR, {70, 30, 10}, 4);
    texte_contour(cr, "CLEAR", 125, 104, 36, CENTRE, OR, {70, 30, 10}, 4);
    source(cr, BLANC_CASSE);
    texte(cr, "SCORE", 125, 160, 20, CENTRE);
    // The four digits are drawn at x 75 to 170, y 178 to 214 of the board.
    puits(cr, 68, 172, 109, 48, OR);
    return en_image(t);
}

}  // namespace

const std::vector<DessinSlot> DESSINS_TABLEAU_DE_BORD = {
    {IMG_VIE, dessin(petite_icone, ROUGE)},
    {IMG_VIE2, dessin(petite_icone, BLEU)},
    {IMG_BARRE, dessin(barre, nullptr)},
    {IMG_BARRE_ROUGE, dessin(barre, &ROUGE)},
    {IMG_BARRE_BLEU, dessin(barre, &BLEU)},
    {IMG_BARRE_BOSS_VIDE, dessin(jauge_boss, false)},
    {IMG_BARRE_BOSS_PLEINE, dessin(jauge_boss, true)},
    {IMG_CONTOUR21_LEGER2, avec_consigne(cadre, {{120, 132, 156}, {62, 70, 90}, {170, 190, 220}, 44, false, false})},
    {IMG_CONTOUR21_EXPLOSE, avec_consigne(cadre, {{130, 110, 96}, {70, 56, 50}, {220, 140, 60}, 45, true, false})},
    {IMG_CONTOUR4, avec_consigne(cadre, {{90, 128, 110}, {40, 64, 56}, {120, 220, 170}, 46, false, false})},
    {IMG_CONTOUR3, avec_consigne(cadre, {{120, 96, 150}, {56, 40, 80}, {200, 160, 240}, 47, false, true})},
    {IMG_TABLEAU_SCORE, dessin(tableau_score)},
};
