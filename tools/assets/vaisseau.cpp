// The player's ship in its colours and tilts, the invincible and the level-end ships, its
// shots, the special attack's fragment and the piercing firebird.
#include <cmath>

#include "objects/ressources.h"
#include "tools/assets/sprites.h"

namespace {

// ---- The player's ship (33 x 45, nose up) -------------------------------------------

constexpr double AXE = 16.5;  // the ship's axis

// Engine flames, white-yellow: no colour of the rule.
void flammes(cairo_t* cr, double decal, bool flamme_longue) {
    const double cx = AXE;
    double fl = flamme_longue ? 12 : 6;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 3 + decal, 36);
    cairo_line_to(cr, cx + decal, 36 + fl);
    cairo_line_to(cr, cx + 3 + decal, 36);
    source(cr, {255, 200, 80});
    cairo_fill(cr);
    disque(cr, cx + decal, 37, 2);
    source(cr, {255, 255, 220});
    cairo_fill(cr);
}

// Wings, each side its own width (e: 1 spread, less on the side the ship banks to).
void ailes(cairo_t* cr, const Teinte& t, double decal, double gauche, double droite) {
    const double cx = AXE;
    for (int cote : {-1, 1}) {
        double e = cote < 0 ? gauche : droite;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + cote * 3 + decal, 12);
        cairo_line_to(cr, cx + cote * 16 * e + decal, 30);
        cairo_line_to(cr, cx + cote * 16 * e + decal, 35);
        cairo_line_to(cr, cx + cote * 9 * e + decal, 33);
        cairo_line_to(cr, cx + cote * 3 + decal, 36);
        cairo_close_path(cr);
        peindre(cr, t, 12, 36, 1.0);
        // Wing tip light edge.
        cairo_move_to(cr, cx + cote * 15.2 * e + decal, 30);
        cairo_line_to(cr, cx + cote * 15.2 * e + decal, 34.5);
        source(cr, {255, 255, 255});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// Fuselage: steel with a white rim so that it reads on red, blue and dark grounds.
void fuselage(cairo_t* cr, double decal) {
    symetrique(cr, AXE + decal, 1, 4.5, 37, {{0, 0}, {0.45, 0.12}, {0.8, 0.4}, {1, 0.75}, {0.8, 1}});
    degrade(cr, BLANC, 1, 38);
    cairo_fill_preserve(cr);
    source(cr, ACIER.fonce);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// Coloured spine stripe and canopy.
void verriere(cairo_t* cr, const Teinte& t, double decal) {
    const double cx = AXE;
    cairo_rectangle(cr, cx - 1 + decal, 20, 2, 14);
    source(cr, t.base);
    cairo_fill(cr);
    symetrique(cr, cx + decal, 8, 2.2, 9, {{0, 0}, {0.8, 0.3}, {1, 0.8}, {0.6, 1}});
    source(cr, {40, 30, 60});
    cairo_fill(cr);
    disque(cr, cx + decal - 0.6, 11.5, 0.9);
    source(cr, {240, 240, 255});
    cairo_fill(cr);
}

// penche: -1 tilting left, 0 level, 1 right. The tilt narrows the wing on the side
// the ship banks to and shifts the canopy, as seen from above.
void vaisseau_joueur(cairo_t* cr, const Teinte& t, int penche, bool flamme_longue) {
    double gauche = penche < 0 ? 0.62 : 1.0, droite = penche > 0 ? 0.62 : 1.0;
    double decal = penche * 1.5;
    flammes(cr, decal, flamme_longue);
    ailes(cr, t, decal, gauche, droite);
    fuselage(cr, decal);
    verriere(cr, t, decal);
}

// fantome: invincible, a see-through ship (every other pixel shows the ground).
Image vaisseau(const Consigne& g, const Teinte& t, int penche, bool fantome, bool finition) {
    Toile toile(g.w, g.h);
    vaisseau_joueur(toile.cr, t, penche, finition);
    Image im = en_sprite(toile, g.cle);
    if (fantome) {
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x)
                if (im.at(x, y) != 0 && (x + y) % 2 == 0) im.at(x, y) = 0;
    }
    return im;
}

// ---- Its shots, the special attack ----------------------------------------------------

Image tir_joueur(const Consigne& g, const Teinte& t) {
    Toile toile(g.w, g.h);
    cairo_t* cr = toile.cr;
    rectangle_arrondi(cr, 0.5, 0.5, 8, 24, 4);
    source(cr, t.base);
    cairo_fill(cr);
    rectangle_arrondi(cr, 2.5, 2, 4, 19, 2);
    source(cr, t.clair);
    cairo_fill(cr);
    rectangle_arrondi(cr, 3.5, 3, 2, 12, 1);
    source(cr, {255, 255, 255});
    cairo_fill(cr);
    return en_sprite(toile, g.cle);
}

Image super_coup(const Consigne& g) {
    Toile toile(g.w, g.h);
    cairo_t* cr = toile.cr;
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 - M_PI / 2, r = i % 2 ? 3.2 : 7.6;
        cairo_line_to(cr, 8 + r * std::cos(a), 8 + r * std::sin(a));
    }
    cairo_close_path(cr);
    source(cr, {255, 196, 40});
    cairo_fill(cr);
    disque(cr, 8, 8, 2.8);
    source(cr, {255, 255, 230});
    cairo_fill(cr);
    return en_sprite(toile, g.cle);
}

// ---- The firebird of the piercing attack, wings spread, in the ship's colour -----------

struct Plumage {
    Couleur fonce, vif, chaud;
};
constexpr double AXE_PHENIX = 79;

void queue(cairo_t* cr, const Plumage& p) {
    const double cx = AXE_PHENIX;
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 6, 70);
        cairo_curve_to(cr, cx - 6 + i * 6, 95, cx + i * 12, 105, cx + i * 10, 123);
        cairo_curve_to(cr, cx + i * 4, 105, cx + 6, 92, cx + 6, 70);
        cairo_close_path(cr);
        source(cr, i % 2 ? p.vif : p.fonce);
        cairo_fill(cr);
    }
}

// Layered feathers, the outer ones dark, the inner ones hot.
void ailes_phenix(cairo_t* cr, const Plumage& p) {
    const double cx = AXE_PHENIX;
    for (int cote : {-1, 1})
        for (int couche = 0; couche < 3; ++couche) {
            double s = 1.0 - couche * 0.22;
            cairo_new_path(cr);
            cairo_move_to(cr, cx + cote * 6, 40);
            cairo_curve_to(cr, cx + cote * 40 * s, 5 + couche * 6, cx + cote * 70 * s, 8 + couche * 8,
                           cx + cote * 77 * s, 22 + couche * 6);
            for (int k = 0; k < 5; ++k) {
                double u = 1 - k / 5.0;
                cairo_line_to(cr, cx + cote * (77 * s * u + 10 * (1 - u)), 22 + couche * 6 + 30 * (1 - u) * s + 10);
                cairo_line_to(cr, cx + cote * (70 * s * u + 8 * (1 - u)), 30 + couche * 6 + 30 * (1 - u) * s);
            }
            cairo_line_to(cr, cx + cote * 6, 66);
            cairo_close_path(cr);
            source(cr, couche == 0 ? p.fonce : couche == 1 ? p.vif : p.chaud);
            cairo_fill(cr);
        }
}

void corps_phenix(cairo_t* cr, const Plumage& p) {
    const double cx = AXE_PHENIX;
    symetrique(cr, cx, 6, 9, 70, {{0, 0}, {0.6, 0.1}, {0.9, 0.35}, {1, 0.7}, {0.5, 1}});
    source(cr, p.chaud);
    cairo_fill(cr);
    symetrique(cr, cx, 14, 5, 50, {{0, 0}, {0.7, 0.2}, {1, 0.6}, {0.4, 1}});
    source(cr, {255, 255, 235});
    cairo_fill(cr);
    disque(cr, cx, 8, 2);
    source(cr, p.fonce);
    cairo_fill(cr);
}

Image phenix(const Consigne& g, bool bleu) {
    Toile toile(g.w, g.h);
    const Plumage p = bleu ? Plumage{{20, 50, 190}, {60, 150, 255}, {170, 230, 255}}
                           : Plumage{{170, 20, 10}, {250, 70, 20}, {255, 190, 60}};
    queue(toile.cr, p);
    ailes_phenix(toile.cr, p);
    corps_phenix(toile.cr, p);
    return en_sprite(toile, g.cle);
}

}  // namespace

const std::vector<DessinSlot> DESSINS_VAISSEAU = {
    {IMG_VAISSEAU1, avec_consigne(vaisseau, ROUGE, 0, false, false)},
    {IMG_VAISSEAU1_GAUCHE, avec_consigne(vaisseau, ROUGE, -1, false, false)},
    {IMG_VAISSEAU1_DROITE, avec_consigne(vaisseau, ROUGE, 1, false, false)},
    {IMG_VAISSEAU1_B, avec_consigne(vaisseau, BLANC, 0, true, false)},
    {IMG_VAISSEAU1_B_GAUCHE, avec_consigne(vaisseau, BLANC, -1, true, false)},
    {IMG_VAISSEAU1_B_DROITE, avec_consigne(vaisseau, BLANC, 1, true, false)},
    {IMG_VAISSEAU2, avec_consigne(vaisseau, BLEU, 0, false, false)},
    {IMG_VAISSEAU2_GAUCHE, avec_consigne(vaisseau, BLEU, -1, false, false)},
    {IMG_VAISSEAU2_DROITE, avec_consigne(vaisseau, BLEU, 1, false, false)},
    {IMG_VAISSEAU_FINISH, avec_consigne(vaisseau, NEUTRE, 0, false, true)},
    {IMG_VAISSEAU1_TIR1, avec_consigne(tir_joueur, ROUGE)},
    {IMG_VAISSEAU2_TIR1, avec_consigne(tir_joueur, BLEU)},
    {IMG_SUPER_COUP, avec_consigne(super_coup)},
    {IMG_PHENIX, avec_consigne(phenix, false)},
    {IMG_PHENIX1, avec_consigne(phenix, true)},
};

void dessiner_vaisseau_joueur(cairo_t* cr, const Teinte& t) { vaisseau_joueur(cr, t, 0, true); }
