// The moving things of the pack: the player's ship, its shots and special attack, every
// enemy kind with its flash image, enemy bullets and the explosion strips. One look for
// all: dark steel bodies with panels in the colour that the colour rule reads (red,
// blue, or brass for neutral), white-hot cores, lit edges. Sprites are drawn antialiased
// and then cut hard against their key (en_sprite), so no fringe shows on any key.
#include <cmath>
#include <functional>

#include "shell/table_ressources.h"
#include "tools/assets/pack.h"
#include "tools/assets/sprites.h"

namespace {

using Points = std::initializer_list<std::pair<double, double>>;

// A left-right symmetric outline: points on the right half, x 0 (axis) to 1 (half width),
// y 0 (top) to 1 (bottom), mirrored onto the left half.
void symetrique(cairo_t* cr, double cx, double y0, double demi, double haut, Points pts) {
    cairo_new_path(cr);
    for (auto [x, y] : pts) cairo_line_to(cr, cx + x * demi, y0 + y * haut);
    for (auto it = std::rbegin(pts); it != std::rend(pts); ++it)
        cairo_line_to(cr, cx - it->first * demi, y0 + it->second * haut);
    cairo_close_path(cr);
}

void degrade(cairo_t* cr, const Teinte& t, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, t.clair.r / 255.0, t.clair.g / 255.0, t.clair.b / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 0.45, t.base.r / 255.0, t.base.g / 255.0, t.base.b / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, t.fonce.r / 255.0, t.fonce.g / 255.0, t.fonce.b / 255.0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Fills the current path with the family's gradient and edges it in its dark tone.
void peindre(cairo_t* cr, const Teinte& t, double y0, double y1, double trait = 1.2) {
    degrade(cr, t, y0, y1);
    cairo_fill_preserve(cr);
    source(cr, t.fonce);
    cairo_set_line_width(cr, trait);
    cairo_stroke(cr);
}

void disque(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// A glowing light: white core in a coloured halo (the halo is cut at half coverage).
void lumiere(cairo_t* cr, double x, double y, double r, Couleur halo) {
    disque(cr, x, y, r);
    source(cr, halo);
    cairo_fill(cr);
    disque(cr, x, y, r * 0.5);
    source(cr, {255, 255, 240});
    cairo_fill(cr);
}

void canon(cairo_t* cr, double x, double y, double l, double h) {
    cairo_rectangle(cr, x - l / 2, y, l, h);
    source(cr, ACIER.fonce);
    cairo_fill_preserve(cr);
    source(cr, ACIER.clair);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// ---- The player's ship (33 x 45, nose up) -------------------------------------------

// penche: -1 tilting left, 0 level, 1 right. The tilt narrows the wing on the side
// the ship banks to and shifts the canopy, as seen from above.
void vaisseau_joueur(cairo_t* cr, const Teinte& t, int penche, bool flamme_longue) {
    const double cx = 16.5;
    double gauche = penche < 0 ? 0.62 : 1.0, droite = penche > 0 ? 0.62 : 1.0;
    double decal = penche * 1.5;
    // Engine flames, white-yellow: no colour of the rule.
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
    // Wings, each side its own width.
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
    // Fuselage: steel with a white rim so that it reads on red, blue and dark grounds.
    symetrique(cr, cx + decal, 1, 4.5, 37, {{0, 0}, {0.45, 0.12}, {0.8, 0.4}, {1, 0.75}, {0.8, 1}});
    degrade(cr, BLANC, 1, 38);
    cairo_fill_preserve(cr);
    source(cr, ACIER.fonce);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Coloured spine stripe and canopy.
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

Image ship(const Teinte& t, int penche, bool fantome, bool finition) {
    Toile toile(33, 45);
    vaisseau_joueur(toile.cr, t, penche, finition);
    Image im = en_sprite(toile, {0, 0, 0});
    if (fantome) {
        // Invincible: a see-through ship (every other pixel shows the ground) with a
        // pale outline.
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x)
                if (im.at(x, y) != 0 && (x + y) % 2 == 0) im.at(x, y) = 0;
    }
    return im;
}

// ---- Player shots, special attack -----------------------------------------------------

Image tir_joueur(const Teinte& t) {
    Toile toile(9, 25);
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
    return en_sprite(toile, {0, 0, 0});
}

Image super_coup() {
    Toile toile(16, 16);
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
    return en_sprite(toile, {0, 0, 0});
}

// The firebird of the piercing attack, wings spread, in the ship's colour.
Image phenix(bool bleu) {
    Toile toile(158, 125);
    cairo_t* cr = toile.cr;
    Couleur fonce = bleu ? Couleur{20, 50, 190} : Couleur{170, 20, 10};
    Couleur vif = bleu ? Couleur{60, 150, 255} : Couleur{250, 70, 20};
    Couleur chaud = bleu ? Couleur{170, 230, 255} : Couleur{255, 190, 60};
    const double cx = 79;
    // Tail flames.
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 6, 70);
        cairo_curve_to(cr, cx - 6 + i * 6, 95, cx + i * 12, 105, cx + i * 10, 123);
        cairo_curve_to(cr, cx + i * 4, 105, cx + 6, 92, cx + 6, 70);
        cairo_close_path(cr);
        source(cr, i % 2 ? vif : fonce);
        cairo_fill(cr);
    }
    // Wings: layered feathers, the outer ones dark, the inner ones hot.
    for (int cote : {-1, 1})
        for (int couche = 0; couche < 3; ++couche) {
            double s = 1.0 - couche * 0.22;
            cairo_new_path(cr);
            cairo_move_to(cr, cx + cote * 6, 40);
            cairo_curve_to(cr, cx + cote * 40 * s, 5 + couche * 6, cx + cote * 70 * s, 8 + couche * 8,
                           cx + cote * 77 * s, 22 + couche * 6);
            for (int p = 0; p < 5; ++p) {
                double u = 1 - p / 5.0;
                cairo_line_to(cr, cx + cote * (77 * s * u + 10 * (1 - u)), 22 + couche * 6 + 30 * (1 - u) * s + 10);
                cairo_line_to(cr, cx + cote * (70 * s * u + 8 * (1 - u)), 30 + couche * 6 + 30 * (1 - u) * s);
            }
            cairo_line_to(cr, cx + cote * 6, 66);
            cairo_close_path(cr);
            source(cr, couche == 0 ? fonce : couche == 1 ? vif : chaud);
            cairo_fill(cr);
        }
    // Body and head.
    symetrique(cr, cx, 6, 9, 70, {{0, 0}, {0.6, 0.1}, {0.9, 0.35}, {1, 0.7}, {0.5, 1}});
    source(cr, chaud);
    cairo_fill(cr);
    symetrique(cr, cx, 14, 5, 50, {{0, 0}, {0.7, 0.2}, {1, 0.6}, {0.4, 1}});
    source(cr, {255, 255, 235});
    cairo_fill(cr);
    disque(cr, cx, 8, 2);
    source(cr, fonce);
    cairo_fill(cr);
    return en_sprite(toile, {0, 255, 0});
}

// ---- Enemy bullets ----------------------------------------------------------------------

Couleur halo_de(bool rouge) { return rouge ? Couleur{235, 30, 30} : Couleur{30, 110, 255}; }
Couleur anneau_de(bool rouge) { return rouge ? Couleur{255, 130, 100} : Couleur{120, 200, 255}; }

// forme: 0 round, 1 diamond (second frame of the small ones), 2 orb with ring, 3 orb with
// cross (second frame), 4 drop, 5 needle, 6 ring, 7 star, 8 big orb.
Image balle(int w, int h, bool rouge, int forme, bool variante = false) {
    Toile toile(w, h);
    cairo_t* cr = toile.cr;
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 0.3;
    Couleur halo = halo_de(rouge), anneau = anneau_de(rouge);
    if (variante) halo = rouge ? Couleur{255, 70, 20} : Couleur{20, 70, 230};
    switch (forme) {
        case 0:
            lumiere(cr, cx, cy, r, halo);
            break;
        case 1:
            cairo_new_path(cr);
            cairo_move_to(cr, cx, 0);
            cairo_line_to(cr, w, cy);
            cairo_line_to(cr, cx, h);
            cairo_line_to(cr, 0, cy);
            cairo_close_path(cr);
            source(cr, halo);
            cairo_fill(cr);
            disque(cr, cx, cy, r * 0.55);
            source(cr, {255, 255, 240});
            cairo_fill(cr);
            break;
        case 2:
        case 3:
            disque(cr, cx, cy, r);
            source(cr, anneau);
            cairo_fill(cr);
            disque(cr, cx, cy, r * 0.78);
            source(cr, halo);
            cairo_fill(cr);
            if (forme == 3) {
                cairo_rectangle(cr, cx - 1, 2, 2, h - 4);
                cairo_rectangle(cr, 2, cy - 1, w - 4, 2);
                source(cr, anneau);
                cairo_fill(cr);
            }
            disque(cr, cx, cy, r * 0.35);
            source(cr, {255, 255, 240});
            cairo_fill(cr);
            break;
        case 4:
            cairo_new_path(cr);
            cairo_move_to(cr, cx, 0.3);
            cairo_curve_to(cr, cx + 2, 4, w - 0.3, h * 0.5, w - 0.3, h * 0.62);
            cairo_arc(cr, cx, h * 0.62, cx - 0.3, 0, M_PI);
            cairo_curve_to(cr, 0.3, h * 0.5, cx - 2, 4, cx, 0.3);
            source(cr, halo);
            cairo_fill(cr);
            disque(cr, cx, h * 0.64, 2.2);
            source(cr, {255, 255, 240});
            cairo_fill(cr);
            break;
        case 5:
            rectangle_arrondi(cr, cx - w / 2.0 + 1, 0.5, w - 2, h - 1, w / 2.0);
            source(cr, halo);
            cairo_fill(cr);
            cairo_rectangle(cr, cx - 1, 2, 2, h - 4);
            source(cr, {255, 255, 240});
            cairo_fill(cr);
            break;
        case 6:
            disque(cr, cx, cy, r);
            source(cr, halo);
            cairo_fill(cr);
            disque(cr, cx, cy, r * 0.5);
            source(cr, {0, 0, 0});
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        case 7:
            cairo_new_path(cr);
            for (int i = 0; i < 10; ++i) {
                double a = i * M_PI / 5 - M_PI / 2, rr = i % 2 ? r * 0.45 : r;
                cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            }
            cairo_close_path(cr);
            source(cr, halo);
            cairo_fill(cr);
            disque(cr, cx, cy, r * 0.3);
            source(cr, {255, 255, 240});
            cairo_fill(cr);
            break;
        default:
            disque(cr, cx, cy, r);
            source(cr, anneau);
            cairo_fill(cr);
            lumiere(cr, cx, cy, r * 0.8, halo);
            break;
    }
    return en_sprite(toile, {0, 0, 0});
}

// ---- Explosions -------------------------------------------------------------------------

// A blast in n frames of fw x fh: a white-hot core that swells into orange and red fire,
// then breaks up into a thinning ring of smoke and sparks.
Image explosion(int n, int fw, int fh, Couleur cle, uint32_t graine) {
    Image im(n * fw, fh, valeur(cle));
    Hasard h(graine);
    struct Eclat {
        double angle, vitesse;
    };
    std::vector<Eclat> eclats(14);
    for (Eclat& e : eclats) e = {h.entre(0, 2 * M_PI), h.entre(0.7, 1.1)};
    const double rmax = std::min(fw, fh) / 2.0 - 0.5;
    for (int f = 0; f < n; ++f) {
        double t = (f + 0.5) / n;                    // 0 .. 1 through the blast
        double r = rmax * (0.3 + 0.7 * std::sqrt(t));
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) {
                double dx = x + 0.5 - fw / 2.0, dy = y + 0.5 - fh / 2.0;
                double d = std::sqrt(dx * dx + dy * dy) / r;
                double nb = bruit(x * 64.0 / fw, y * 64.0 / fh + f * 7, 64, 64, 16, 3, graine);
                double bord = 1.0 + (nb - 0.5) * 0.5;
                if (d > bord) continue;
                // Fire fills the ball early; later only a ragged shell is left.
                double trou = t < 0.35 ? -1 : (t - 0.35) / 0.65 * bord * 0.95;
                if (d < trou * (0.8 + 0.4 * nb)) continue;
                double chaleur = (1 - d / bord) * (1.15 - t) + (nb - 0.5) * 0.35;
                if (t > 0.75 && nb < (t - 0.75) * 2.4) continue;  // smoke thins out
                Couleur c;
                if (chaleur > 0.8) c = {255, 255, 220};
                else if (chaleur > 0.55) c = melanger({255, 190, 50}, {255, 255, 200}, (chaleur - 0.55) / 0.25);
                else if (chaleur > 0.3) c = melanger({230, 80, 20}, {255, 190, 50}, (chaleur - 0.3) / 0.25);
                else if (chaleur > 0.1) c = melanger({120, 40, 30}, {230, 80, 20}, (chaleur - 0.1) / 0.2);
                else c = melanger({70, 62, 60}, {120, 40, 30}, chaleur / 0.1 + 0.5);
                im.at(f * fw + x, y) = valeur(c);
            }
        // Sparks flying out ahead of the fire.
        for (const Eclat& e : eclats) {
            double re = rmax * (0.4 + 0.65 * t) * e.vitesse;
            int x = int(fw / 2.0 + re * std::cos(e.angle)), y = int(fh / 2.0 + re * std::sin(e.angle));
            int taille = std::max(1, fw / 32);
            if (t > 0.9) continue;
            for (int j = 0; j < taille; ++j)
                for (int i = 0; i < taille; ++i)
                    if (x + i >= 0 && x + i < fw && y + j >= 0 && y + j < fh)
                        im.at(f * fw + x + i, y + j) = valeur(t < 0.5 ? Couleur{255, 240, 160} : Couleur{255, 140, 40});
        }
    }
    proteger_cle(im, cle);
    return im;
}

}  // namespace

// ---- Enemies ------------------------------------------------------------------------------

namespace {

// Each kind has its own silhouette; the family colours the panels and the lights.
void chasseur(cairo_t* cr, int w, int h, const Teinte& t) {
    double cx = w / 2.0;
    symetrique(cr, cx, 1, w / 2.0 - 1, h - 2,
               {{0.15, 0}, {0.35, 0.3}, {1, 0.35}, {1, 0.55}, {0.45, 0.7}, {0.2, 1}, {0, 0.9}});
    peindre(cr, t, 0, h);
    symetrique(cr, cx, h * 0.2, w * 0.12, h * 0.65, {{0, 0}, {1, 0.3}, {1, 0.8}, {0, 1}});
    peindre(cr, ACIER, 0, h, 0.8);
    lumiere(cr, cx, h * 0.72, w * 0.09, t.clair);
}

void canonniere(cairo_t* cr, int w, int h, const Teinte& t) {
    double cx = w / 2.0;
    symetrique(cr, cx, 1, w / 2.0 - 1, h - 2,
               {{0.3, 0}, {0.7, 0.1}, {1, 0.35}, {1, 0.6}, {0.75, 0.75}, {0.35, 0.85}, {0.2, 1}, {0, 1}});
    peindre(cr, t, 0, h);
    canon(cr, cx - w * 0.3, h * 0.55, 3, h * 0.42);
    canon(cr, cx + w * 0.3, h * 0.55, 3, h * 0.42);
    symetrique(cr, cx, h * 0.15, w * 0.2, h * 0.6, {{0, 0}, {0.8, 0.2}, {1, 0.7}, {0, 1}});
    peindre(cr, ACIER, 0, h, 0.8);
    lumiere(cr, cx, h * 0.55, 3.2, t.base);
}

void lourd(cairo_t* cr, int w, int h, const Teinte& t) {
    double cx = w / 2.0;
    symetrique(cr, cx, 1, w / 2.0 - 1, h - 2,
               {{0.25, 0}, {0.55, 0.05}, {0.75, 0.2}, {1, 0.25}, {1, 0.7}, {0.8, 0.8}, {0.5, 1}, {0, 1}});
    peindre(cr, t, 0, h);
    for (int cote : {-1, 1}) {
        cairo_rectangle(cr, cx + cote * w * 0.42 - 5, h * 0.25, 10, h * 0.45);
        peindre(cr, ACIER, h * 0.25, h * 0.7);
        canon(cr, cx + cote * w * 0.42, h * 0.68, 4, h * 0.3);
    }
    disque(cr, cx, h * 0.45, w * 0.2);
    peindre(cr, ACIER, h * 0.2, h * 0.7);
    disque(cr, cx, h * 0.45, w * 0.1);
    source(cr, {30, 30, 40});
    cairo_fill(cr);
    lumiere(cr, cx, h * 0.45, w * 0.06, t.clair);
    canon(cr, cx, h * 0.62, 5, h * 0.36);
}

void tourelle8(cairo_t* cr, int w, int h, const Teinte& t) {
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -1.6, r * 0.4, 3.2, r * 0.6);
        source(cr, ACIER.fonce);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    disque(cr, cx, cy, r * 0.72);
    peindre(cr, t, cy - r, cy + r);
    disque(cr, cx, cy, r * 0.4);
    peindre(cr, ACIER, cy - r, cy + r, 0.8);
    lumiere(cr, cx, cy, r * 0.2, t.clair);
}

// Boss pieces of level 1: a wide wing (the halves) or the armoured core.
void piece_boss(cairo_t* cr, int w, int h, const Teinte& t, bool coeur) {
    double cx = w / 2.0;
    symetrique(cr, cx, 1, w / 2.0 - 1, h - 2,
               {{0.15, 0}, {0.5, 0.08}, {0.85, 0.2}, {1, 0.45}, {0.9, 0.7}, {0.6, 0.8}, {0.3, 1}, {0, 1}});
    peindre(cr, coeur ? ACIER : t, 0, h);
    for (int i = 1; i <= 3; ++i)
        for (int cote : {-1, 1}) {
            cairo_rectangle(cr, cx + cote * w * 0.14 * i - 3, h * 0.3, 6, h * 0.4);
            peindre(cr, coeur ? t : ACIER, h * 0.3, h * 0.7, 0.8);
        }
    if (coeur) {
        disque(cr, cx, h * 0.48, h * 0.3);
        peindre(cr, t, 0, h);
        lumiere(cr, cx, h * 0.48, h * 0.15, {255, 120, 40});
    } else {
        lumiere(cr, cx, h * 0.5, h * 0.12, t.clair);
    }
    canon(cr, cx - w * 0.3, h * 0.7, 4, h * 0.28);
    canon(cr, cx + w * 0.3, h * 0.7, 4, h * 0.28);
}

void canonnier_bateau(cairo_t* cr, int w, int h, const Teinte& t) {
    double cx = w / 2.0;
    symetrique(cr, cx, 1, w / 2.0 - 2, h - 2,
               {{0.2, 0}, {0.7, 0.12}, {1, 0.4}, {0.95, 0.75}, {0.6, 0.95}, {0, 1}});
    peindre(cr, t, 0, h);
    cairo_rectangle(cr, cx - w * 0.22, h * 0.2, w * 0.44, h * 0.5);
    peindre(cr, ACIER, h * 0.2, h * 0.7);
    for (int i = 0; i < 3; ++i) {
        double x = cx + (i - 1) * w * 0.24;
        disque(cr, x, h * 0.62, 5);
        peindre(cr, ACIER, h * 0.5, h * 0.75, 0.8);
        canon(cr, x, h * 0.62, 3, h * 0.35);
    }
    lumiere(cr, cx, h * 0.35, 5, t.clair);
}

void toupie(cairo_t* cr, int w, int h, const Teinte& t, double rotation) {
    double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 1;
    disque(cr, cx, cy, r);
    peindre(cr, t, 0, h);
    for (int i = 0; i < 4; ++i) {
        double a = rotation + i * M_PI / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a), cx + r * std::cos(a + 0.6),
                       cy + r * std::sin(a + 0.6), cx + r * 0.95 * std::cos(a + 1.1), cy + r * 0.95 * std::sin(a + 1.1));
        source(cr, t.fonce);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    lumiere(cr, cx, cy, r * 0.3, t.clair);
}

void mecha(cairo_t* cr, int w, int h, const Teinte& t) {
    double cx = w / 2.0;
    // Shoulders and arms with cannons.
    for (int cote : {-1, 1}) {
        cairo_rectangle(cr, cx + cote * w * 0.36 - w * 0.12, h * 0.18, w * 0.24, h * 0.45);
        peindre(cr, t, h * 0.18, h * 0.63);
        canon(cr, cx + cote * w * 0.36, h * 0.6, 7, h * 0.36);
    }
    symetrique(cr, cx, 2, w * 0.3, h - 4,
               {{0.3, 0}, {0.8, 0.08}, {1, 0.3}, {0.9, 0.7}, {0.6, 0.9}, {0.3, 1}, {0, 1}});
    peindre(cr, ACIER, 0, h);
    rectangle_arrondi(cr, cx - w * 0.16, h * 0.3, w * 0.32, h * 0.28, 6);
    peindre(cr, t, h * 0.3, h * 0.58);
    lumiere(cr, cx, h * 0.44, w * 0.08, t.clair);
    lumiere(cr, cx, h * 0.12, w * 0.05, {255, 200, 60});
    canon(cr, cx, h * 0.7, 6, h * 0.29);
}

// The big fortress of levels 4 and 5; etat changes its lights between frames.
void forteresse(cairo_t* cr, int w, int h, const Teinte& t, int etat) {
    double cx = w / 2.0;
    symetrique(cr, cx, 2, w / 2.0 - 2, h - 4,
               {{0.2, 0}, {0.45, 0.04}, {0.62, 0.15}, {1, 0.22}, {1, 0.5}, {0.85, 0.62}, {0.9, 0.85},
                {0.6, 0.92}, {0.35, 1}, {0, 1}});
    peindre(cr, ACIER, 0, h, 2);
    // Armour plates.
    for (int i = 0; i < 4; ++i)
        for (int cote : {-1, 1}) {
            double x = cx + cote * (40 + i * 28);
            cairo_rectangle(cr, x - 11, h * 0.25 + (i % 2) * 10, 22, h * 0.32);
            peindre(cr, t, h * 0.25, h * 0.6, 1.2);
        }
    // Guns of the nine positions the boss fires from.
    const double canons[][2] = {{149, 163}, {42, 94}, {256, 94}, {46, 153}, {252, 153},
                                {17, 227}, {277, 227}, {16, 314}, {278, 314}};
    for (auto& c : canons) {
        double x = c[0] * w / 314.0 + 8, y = c[1] * h / 344.0 + 8;
        disque(cr, x, y, 8);
        peindre(cr, ACIER, y - 8, y + 8, 1);
        bool allume = (etat + int(c[0]) / 40) % 2 == 0;
        lumiere(cr, x, y, 4, allume ? Couleur{255, 150, 40} : t.base);
    }
    // The core.
    disque(cr, cx, h * 0.45, 40);
    peindre(cr, t, h * 0.3, h * 0.6, 2);
    disque(cr, cx, h * 0.45, 24);
    source(cr, {30, 26, 40});
    cairo_fill(cr);
    lumiere(cr, cx, h * 0.45, etat == 0 ? 14 : etat == 1 ? 18 : 11, etat == 2 ? Couleur{250, 60, 160} : Couleur{255, 130, 40});
}

void canon_double(cairo_t* cr, int w, int h, const Teinte& t) {
    double cx = w / 2.0;
    symetrique(cr, cx, 1, w / 2.0 - 1, h * 0.7,
               {{0.2, 0}, {0.8, 0.05}, {1, 0.3}, {1, 0.8}, {0.6, 1}, {0, 1}});
    peindre(cr, t, 0, h * 0.7);
    canon(cr, 2 + 2.5, h * 0.6, 5, h * 0.4 - 1);
    canon(cr, w - 4.5, h * 0.6, 5, h * 0.4 - 1);
    disque(cr, cx, h * 0.35, 7);
    peindre(cr, ACIER, 0, h, 0.8);
    lumiere(cr, cx, h * 0.35, 3.5, t.clair);
}

void barre_croix(cairo_t* cr, int w, int h, const Teinte& t) {
    rectangle_arrondi(cr, 1, h * 0.25, w - 2, h * 0.5, 4);
    peindre(cr, ACIER, 0, h);
    for (int i = 0; i < 3; ++i) {
        double x = w * (0.18 + i * 0.32);
        rectangle_arrondi(cr, x - 7, 1, 14, h - 2, 3);
        peindre(cr, t, 0, h, 1);
        lumiere(cr, x, h / 2.0, 3, t.clair);
    }
}

void spirale(cairo_t* cr, int w, int h, const Teinte& t) {
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * 2 * M_PI / 3 + 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -r * 0.3);
        cairo_curve_to(cr, r * 0.7, -r * 0.6, r * 0.95, -r * 0.1, r * 0.98, r * 0.2);
        cairo_line_to(cr, r * 0.35, r * 0.1);
        cairo_close_path(cr);
        peindre(cr, t, -r, r);
        cairo_restore(cr);
    }
    disque(cr, cx, cy, r * 0.45);
    peindre(cr, ACIER, cy - r, cy + r);
    lumiere(cr, cx, cy, r * 0.22, t.clair);
}

// A spiked mine; its nozzle looks the way it will fly (0 down, 1 up, 2 left, 3 right).
void mine(cairo_t* cr, int w, int h, const Teinte& t, int sens) {
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 4;
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r * 0.7 * std::cos(a - 0.3), cy + r * 0.7 * std::sin(a - 0.3));
        cairo_line_to(cr, cx + (r + 3.5) * std::cos(a), cy + (r + 3.5) * std::sin(a));
        cairo_line_to(cr, cx + r * 0.7 * std::cos(a + 0.3), cy + r * 0.7 * std::sin(a + 0.3));
        source(cr, ACIER.clair);
        cairo_fill(cr);
    }
    disque(cr, cx, cy, r);
    peindre(cr, t, cy - r, cy + r);
    const double dir[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    lumiere(cr, cx + dir[sens][0] * r * 0.45, cy + dir[sens][1] * r * 0.45, 3, {255, 80, 40});
}

// A wide gunship flown by both colours: steel with a red and a blue lamp.
void large_canonniere(cairo_t* cr, int w, int h, int etat) {
    double cx = w / 2.0;
    symetrique(cr, cx, 1, w / 2.0 - 1, h - 2,
               {{0.15, 0}, {0.4, 0.1}, {0.7, 0.3}, {1, 0.4}, {1, 0.6}, {0.7, 0.75}, {0.3, 1}, {0, 1}});
    peindre(cr, ACIER, 0, h);
    canon(cr, 64 * w / 170.0 + 4, h * 0.55, 5, h * 0.42);
    canon(cr, 98 * w / 170.0 + 4, h * 0.55, 5, h * 0.42);
    rectangle_arrondi(cr, cx - 25, h * 0.2, 50, h * 0.35, 5);
    peindre(cr, NEUTRE, 0, h);
    lumiere(cr, cx - 50, h * 0.45, 5, etat ? ROUGE.base : ROUGE.clair);
    lumiere(cr, cx + 50, h * 0.45, 5, etat ? BLEU.clair : BLEU.base);
    lumiere(cr, cx, h * 0.36, 4, {255, 200, 60});
}

void bloc(cairo_t* cr, int w, int h, const Teinte& t, int etat) {
    rectangle_arrondi(cr, 1, 1, w - 2, h - 2, 3);
    peindre(cr, t, 0, h, 1.5);
    cairo_rectangle(cr, 6, 6, w - 12, h - 12);
    source(cr, t.fonce);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    lumiere(cr, w / 2.0, h / 2.0, etat ? 4 : 2.5, t.clair);
}

void tourelle(cairo_t* cr, int w, int h, const Teinte& t) {
    rectangle_arrondi(cr, 1, 4, w - 2, h - 8, 4);
    peindre(cr, ACIER, 0, h);
    disque(cr, w / 2.0, h / 2.0, w * 0.3);
    peindre(cr, t, 0, h, 1);
    lumiere(cr, w / 2.0, h / 2.0, w * 0.13, {255, 200, 60});
}

void papillon(cairo_t* cr, int w, int h, const Teinte& t, bool ailes_hautes) {
    double cx = w / 2.0;
    for (int cote : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, h * 0.5);
        if (ailes_hautes) {
            cairo_line_to(cr, cx + cote * (w / 2.0 - 0.5), 0.5);
            cairo_line_to(cr, cx + cote * (w / 2.0 - 0.5), h * 0.55);
        } else {
            cairo_line_to(cr, cx + cote * (w / 2.0 - 0.5), h * 0.35);
            cairo_line_to(cr, cx + cote * (w / 2.0 - 2), h - 0.5);
        }
        cairo_close_path(cr);
        source(cr, t.base);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, cx - 1, 2, 2, h - 4);
    source(cr, t.clair);
    cairo_fill(cr);
}

// The wide boss of level 3, rising from below.
void aile_geante(cairo_t* cr, int w, int h, const Teinte& t, int etat) {
    double cx = w / 2.0;
    symetrique(cr, cx, 2, w / 2.0 - 2, h - 4,
               {{0.1, 0}, {0.3, 0.05}, {0.6, 0.2}, {1, 0.3}, {0.95, 0.55}, {0.7, 0.6}, {0.5, 0.85}, {0.2, 1}, {0, 1}});
    peindre(cr, ACIER, 0, h, 2);
    for (int i = 0; i < 5; ++i)
        for (int cote : {-1, 1}) {
            double x = cx + cote * (30 + i * 30);
            cairo_rectangle(cr, x - 9, h * 0.3 - i * 3, 18, h * 0.3);
            peindre(cr, t, 0, h, 1);
        }
    disque(cr, cx, h * 0.45, 34);
    peindre(cr, t, 0, h, 2);
    lumiere(cr, cx, h * 0.45, etat ? 20 : 14, {255, 120, 50});
    for (int cote : {-1, 1}) canon(cr, cx + cote * 60, h * 0.6, 8, h * 0.35);
}

void oiseau(cairo_t* cr, int w, int h, const Teinte& t, bool ailes_hautes) {
    // Wings up or down around a small body; a light edge keeps it readable on any sky.
    double cx = w / 2.0, bout = ailes_hautes ? 1.5 : h - 2.0;
    cairo_new_path(cr);
    cairo_move_to(cr, 1.5, bout);
    cairo_curve_to(cr, cx * 0.5, ailes_hautes ? 2 : h * 0.3, cx * 0.8, h * 0.3, cx, h * 0.45);
    cairo_curve_to(cr, cx * 1.2, h * 0.3, cx * 1.5, ailes_hautes ? 2 : h * 0.3, w - 1.5, bout);
    cairo_curve_to(cr, cx * 1.4, h * 0.75, cx * 1.1, h * 0.8, cx, h - 0.5);
    cairo_curve_to(cr, cx * 0.9, h * 0.8, cx * 0.6, h * 0.75, 1.5, bout);
    cairo_close_path(cr);
    source(cr, t.base);
    cairo_fill_preserve(cr);
    source(cr, t.clair);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    disque(cr, cx, h * 0.55, 1.6);
    source(cr, {255, 255, 230});
    cairo_fill(cr);
}

void delta(cairo_t* cr, int w, int h, const Teinte& t, int etat) {
    double cx = w / 2.0;
    symetrique(cr, cx, 2, w / 2.0 - 2, h - 4,
               {{0.12, 0}, {0.3, 0.1}, {1, 0.35}, {1, 0.5}, {0.55, 0.6}, {0.5, 0.9}, {0.2, 1}, {0, 1}});
    peindre(cr, ACIER, 0, h, 2);
    for (int cote : {-1, 1}) {
        for (double y : {64.0, 159.0}) {
            double x = cote < 0 ? 63 * w / 310.0 + 8 : 228 * w / 310.0 + 8;
            disque(cr, x, y * h / 244.0 + 6, 12);
            peindre(cr, t, 0, h, 1.5);
            lumiere(cr, x, y * h / 244.0 + 6, 5, etat ? Couleur{255, 210, 80} : t.clair);
        }
        cairo_rectangle(cr, cx + cote * 70 - 20, h * 0.33, 40, 18);
        peindre(cr, t, 0, h, 1);
    }
    rectangle_arrondi(cr, cx - 26, h * 0.12, 52, h * 0.55, 12);
    peindre(cr, t, 0, h, 2);
    lumiere(cr, cx, h * 0.4, etat ? 16 : 12, {255, 140, 50});
}

// The giant's little cousin: the same ship at a fifth of the size.
void delta_reduit(cairo_t* cr, const Teinte& t, int etat) {
    cairo_save(cr);
    cairo_scale(cr, 0.2, 0.2);
    delta(cr, 310, 244, t, etat);
    cairo_restore(cr);
}

// Spiders of the last level but one: the body faces its flight (0 down, 1 up, 2 left,
// 3 right); pose switches the leg positions between the two frames.
void araignee(cairo_t* cr, int w, int h, const Teinte& t, int sens, bool pose) {
    double cx = w / 2.0, cy = h / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double angle[4] = {0, M_PI, M_PI / 2, -M_PI / 2};
    cairo_rotate(cr, angle[sens]);
    for (int cote : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            double a = (-0.9 + i * 0.6) + (pose ? 0.18 : -0.18) * (i % 2 ? 1 : -1);
            cairo_new_path(cr);
            cairo_move_to(cr, cote * 4, 0);
            cairo_line_to(cr, cote * 13 * std::cos(a), 13 * std::sin(a) - 2);
            cairo_line_to(cr, cote * 21 * std::cos(a * 1.1), 21 * std::sin(a * 1.1) + 2);
            source(cr, t.fonce);
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
        }
    cairo_new_path(cr);
    cairo_arc(cr, 0, -4, 9, 0, 2 * M_PI);
    peindre(cr, t, -13, 5);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 8, 6, 0, 2 * M_PI);
    peindre(cr, t, 2, 14);
    lumiere(cr, -2.5, 10, 1.6, {255, 230, 90});
    lumiere(cr, 2.5, 10, 1.6, {255, 230, 90});
    cairo_restore(cr);
}

void chat(cairo_t* cr, int w, int h, const Teinte& t, bool clin) {
    double cx = w / 2.0;
    for (int cote : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + cote * 6, 10);
        cairo_line_to(cr, cx + cote * 17, 1);
        cairo_line_to(cr, cx + cote * 18, 16);
        cairo_close_path(cr);
        peindre(cr, t, 0, 16);
    }
    disque(cr, cx, h * 0.55, 16);
    peindre(cr, t, 5, h);
    for (int cote : {-1, 1}) {
        if (clin) {
            cairo_rectangle(cr, cx + cote * 7 - 3, h * 0.5, 6, 1.6);
            source(cr, {30, 20, 40});
            cairo_fill(cr);
        } else {
            disque(cr, cx + cote * 7, h * 0.5, 3.2);
            source(cr, {250, 220, 60});
            cairo_fill(cr);
            cairo_rectangle(cr, cx + cote * 7 - 0.8, h * 0.5 - 3, 1.6, 6);
            source(cr, {30, 20, 40});
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, cx + cote * 4, h * 0.68);
        cairo_line_to(cr, cx + cote * 17, h * 0.64 + (clin ? 2 : 0));
        source(cr, t.clair);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    disque(cr, cx, h * 0.64, 2);
    source(cr, {240, 120, 160});
    cairo_fill(cr);
}

// The last level's character: a caped figure in a hood, arms out.
void personnage(cairo_t* cr, int w, int h, const Teinte& t, bool bras_hauts) {
    double cx = w / 2.0;
    symetrique(cr, cx, 22, w / 2.0 - 2, h - 24, {{0.2, 0}, {0.5, 0.1}, {0.8, 0.5}, {1, 1}, {0, 0.9}});
    peindre(cr, {{70, 30, 90}, {130, 60, 160}, {190, 130, 220}}, 22, h);
    for (int cote : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + cote * 12, 40);
        cairo_line_to(cr, cx + cote * (w / 2.0 - 3), bras_hauts ? 22 : 60);
        source(cr, t.base);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        disque(cr, cx + cote * (w / 2.0 - 4), bras_hauts ? 20 : 62, 4.5);
        source(cr, {236, 190, 150});
        cairo_fill(cr);
    }
    symetrique(cr, cx, 30, 14, 60, {{0.6, 0}, {1, 0.3}, {0.8, 1}, {0, 1}});
    peindre(cr, t, 30, 90);
    disque(cr, cx, 20, 13);
    peindre(cr, t, 5, 35);
    disque(cr, cx, 22, 8);
    source(cr, {236, 190, 150});
    cairo_fill(cr);
    for (int cote : {-1, 1}) {
        disque(cr, cx + cote * 3.2, 21, 1.5);
        source(cr, {40, 20, 60});
        cairo_fill(cr);
    }
    lumiere(cr, cx, 55, 5, {255, 120, 40});
}

// Small extras that no level flies: given a look of their own all the same.
void moustique(cairo_t* cr, int w, int h, const Teinte& t) {
    papillon(cr, w, h, t, true);
    lumiere(cr, w / 2.0, h * 0.7, 2, t.clair);
}

void poisson(cairo_t* cr, int w, int h, const Teinte& t) {
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0, 1);
    cairo_curve_to(cr, w - 2, h * 0.3, w - 2, h * 0.6, w / 2.0, h * 0.75);
    cairo_line_to(cr, w - 3, h - 1);
    cairo_line_to(cr, 3, h - 1);
    cairo_line_to(cr, w / 2.0, h * 0.75);
    cairo_curve_to(cr, 2, h * 0.6, 2, h * 0.3, w / 2.0, 1);
    peindre(cr, t, 0, h);
    lumiere(cr, w / 2.0, h * 0.3, 2.5, {255, 240, 120});
}

Image brillant(Image im, Couleur ancienne, Couleur cle) {
    // The flash: the same sprite washed towards white, on its own key.
    for (uint32_t& p : im.px) {
        if (p == valeur(ancienne)) {
            p = valeur(cle);
            continue;
        }
        Couleur c = couleur_de(p);
        p = valeur(melanger(c, {255, 255, 255}, 0.68));
    }
    proteger_cle(im, cle);
    return im;
}

}  // namespace

Image dessiner_sprite(int slot) {
    const EmplacementRessource& e = TABLE_RESSOURCES[slot];
    Couleur cle{e.cle_r, e.cle_g, e.cle_b};
    const Geometrie* g = geometrie_slot(slot);
    auto fait = [&](int w, int h, const std::function<void(cairo_t*, int, int)>& dessin) {
        Toile t(w, h);
        dessin(t.cr, w, h);
        return en_sprite(t, cle);
    };
    auto taille = [&](const std::function<void(cairo_t*, int, int)>& dessin) {
        return fait(g->w, g->h, dessin);
    };
    // A flash image: its plain sprite, drawn on black, then washed out onto its own key.
    auto flash = [&](const std::function<void(cairo_t*, int, int)>& dessin) {
        Toile t(g->w, g->h);
        dessin(t.cr, g->w, g->h);
        return brillant(en_sprite(t, {0, 0, 0}), {0, 0, 0}, cle);
    };
    using namespace std::placeholders;
    switch (slot) {
        case IMG_VAISSEAU1: return ship(ROUGE, 0, false, false);
        case IMG_VAISSEAU1_GAUCHE: return ship(ROUGE, -1, false, false);
        case IMG_VAISSEAU1_DROITE: return ship(ROUGE, 1, false, false);
        case IMG_VAISSEAU1_B: return ship(BLANC, 0, true, false);
        case IMG_VAISSEAU1_B_GAUCHE: return ship(BLANC, -1, true, false);
        case IMG_VAISSEAU1_B_DROITE: return ship(BLANC, 1, true, false);
        case IMG_VAISSEAU2: return ship(BLEU, 0, false, false);
        case IMG_VAISSEAU2_GAUCHE: return ship(BLEU, -1, false, false);
        case IMG_VAISSEAU2_DROITE: return ship(BLEU, 1, false, false);
        case IMG_VAISSEAU_FINISH: return ship(NEUTRE, 0, false, true);
        case IMG_VAISSEAU1_TIR1: return tir_joueur(ROUGE);
        case IMG_VAISSEAU2_TIR1: return tir_joueur(BLEU);
        case IMG_SUPER_COUP: return super_coup();
        case IMG_PHENIX: return phenix(false);
        case IMG_PHENIX1: return phenix(true);

        case IMG_EXPLOSIONS1: return explosion(13, 32, 30, cle, 11);
        case IMG_EXPLOSIONS2: return explosion(12, 64, 60, cle, 12);
        case IMG_EXPLOSIONS3: return explosion(12, 96, 90, cle, 13);
        case IMG_EXPLOSIONS4: return explosion(12, 192, 180, cle, 14);

        case IMG_TIR0_BLEU_ENNEMI: return balle(8, 8, false, 0);
        case IMG_TIR0_ROUGE_ENNEMI: return balle(8, 8, true, 0);
        case IMG_TIR0A_BLEU_ENNEMI: return balle(8, 8, false, 1);
        case IMG_TIR0A_ROUGE_ENNEMI: return balle(8, 8, true, 1);
        case IMG_TIR1_BLEU_ENNEMI: return balle(16, 16, false, 2);
        case IMG_TIR1_ROUGE_ENNEMI: return balle(16, 16, true, 2);
        case IMG_TIR1_ROUGE2_ENNEMI: return balle(16, 16, true, 2, true);
        case IMG_TIR1A_BLEU_ENNEMI: return balle(16, 16, false, 3);
        case IMG_TIR1A_ROUGE2_ENNEMI: return balle(16, 16, true, 3, true);
        case IMG_TIR2_BLEU_ENNEMI: return balle(6, 18, false, 5);
        case IMG_TIR2_ROUGE_ENNEMI: return balle(6, 18, true, 5);
        case IMG_TIR3_BLEU_ENNEMI: return balle(12, 14, false, 4);
        case IMG_TIR3_ROUGE_ENNEMI: return balle(12, 14, true, 4);
        case IMG_TIR4_BLEU_ENNEMI: return balle(12, 12, false, 6);
        case IMG_TIR4_ROUGE_ENNEMI: return balle(12, 12, true, 6);
        case IMG_TIR5_BLEU_ENNEMI: return balle(12, 12, false, 7);
        case IMG_TIR5_ROUGE_ENNEMI: return balle(12, 12, true, 7);
        case IMG_TIR6_BLEU_ENNEMI: return balle(20, 20, false, 8);
        case IMG_TIR6_ROUGE_ENNEMI: return balle(20, 20, true, 8);

        case IMG_ENNEMI1: return fait(28, 28, std::bind(chasseur, _1, _2, _3, std::cref(ACIER)));
        case IMG_ENNEMI2_BLEU: return taille(std::bind(tourelle8, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI2_BLEU_FLASH: return flash(std::bind(tourelle8, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI2_ROUGE: return taille(std::bind(tourelle8, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI2_ROUGE_FLASH: return flash(std::bind(tourelle8, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI3: return taille(std::bind(chasseur, _1, _2, _3, std::cref(NEUTRE)));
        case IMG_ENNEMI3_FLASH: return flash(std::bind(chasseur, _1, _2, _3, std::cref(NEUTRE)));
        case IMG_ENNEMI4_BLEU: return taille(std::bind(canonniere, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI4_BLEU_FLASH: return flash(std::bind(canonniere, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI4_ROUGE: return taille(std::bind(canonniere, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI4_ROUGE_FLASH: return flash(std::bind(canonniere, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI5_BLEU: return taille(std::bind(lourd, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI5_BLEU_FLASH: return flash(std::bind(lourd, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI5_ROUGE: return taille(std::bind(lourd, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI5_ROUGE_FLASH: return flash(std::bind(lourd, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI7_BLEU: return taille(std::bind(piece_boss, _1, _2, _3, std::cref(BLEU), false));
        case IMG_ENNEMI7_ROUGE: return taille(std::bind(piece_boss, _1, _2, _3, std::cref(ROUGE), false));
        case IMG_BOSS1: return taille(std::bind(piece_boss, _1, _2, _3, std::cref(NEUTRE), true));
        case IMG_BOSS1_BLANC: return taille(std::bind(piece_boss, _1, _2, _3, std::cref(BLANC), false));
        case IMG_BOSS1_FLASH: return flash(std::bind(piece_boss, _1, _2, _3, std::cref(NEUTRE), true));
        case IMG_ENNEMI8: return taille(std::bind(canonnier_bateau, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI8_FLASH: return flash(std::bind(canonnier_bateau, _1, _2, _3, std::cref(ROUGE)));
        case IMG_TOUPIE1: return taille(std::bind(toupie, _1, _2, _3, std::cref(ROUGE), 0.0));
        case IMG_TOUPIE1_FLASH: return flash(std::bind(toupie, _1, _2, _3, std::cref(ROUGE), 0.0));
        case IMG_TOUPIE2: return taille(std::bind(toupie, _1, _2, _3, std::cref(ROUGE), M_PI / 4));
        case IMG_ENNEMI10_BLEU: return taille(std::bind(mecha, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI10_ROUGE: return taille(std::bind(mecha, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI10_BLANC: return taille(std::bind(mecha, _1, _2, _3, std::cref(BLANC)));
        case IMG_ENNEMI10_FLASH: return flash(std::bind(mecha, _1, _2, _3, std::cref(NEUTRE)));
        case IMG_ENNEMI11: return taille(std::bind(forteresse, _1, _2, _3, std::cref(NEUTRE), 0));
        case IMG_ENNEMI11A: return taille(std::bind(forteresse, _1, _2, _3, std::cref(NEUTRE), 1));
        case IMG_ADIEU1: return taille(std::bind(forteresse, _1, _2, _3, std::cref(NEUTRE), 2));
        case IMG_ENNEMI11_FLASH: return flash(std::bind(forteresse, _1, _2, _3, std::cref(NEUTRE), 0));
        case IMG_ENNEMI12_BLEU: return taille(std::bind(canon_double, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI12_BLEU_FLASH: return flash(std::bind(canon_double, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI12_ROUGE: return taille(std::bind(canon_double, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI12_ROUGE_FLASH: return flash(std::bind(canon_double, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI13: return taille(std::bind(barre_croix, _1, _2, _3, std::cref(NEUTRE)));
        case IMG_ENNEMI13_FLASH: return flash(std::bind(barre_croix, _1, _2, _3, std::cref(NEUTRE)));
        case IMG_ENNEMI14_BLEU: return taille(std::bind(spirale, _1, _2, _3, std::cref(BLEU)));
        case IMG_ENNEMI14_ROUGE: return taille(std::bind(spirale, _1, _2, _3, std::cref(ROUGE)));
        case IMG_ENNEMI14_FLASH: return flash(std::bind(spirale, _1, _2, _3, std::cref(NEUTRE)));
        case IMG_ENNEMI15: return taille(std::bind(mine, _1, _2, _3, std::cref(NEUTRE), 0));
        case IMG_ENNEMI15_HAUT: return taille(std::bind(mine, _1, _2, _3, std::cref(NEUTRE), 1));
        case IMG_ENNEMI15_GAUCHE: return taille(std::bind(mine, _1, _2, _3, std::cref(NEUTRE), 2));
        case IMG_ENNEMI15_DROITE: return taille(std::bind(mine, _1, _2, _3, std::cref(NEUTRE), 3));
        case IMG_ENNEMI17A: return taille(std::bind(large_canonniere, _1, _2, _3, 0));
        case IMG_ENNEMI17B: return taille(std::bind(large_canonniere, _1, _2, _3, 1));
        case IMG_ENNEMI17_FLASH: return flash(std::bind(large_canonniere, _1, _2, _3, 0));
        case IMG_ENNEMI18A: return taille(std::bind(bloc, _1, _2, _3, std::cref(BLEU), 0));
        case IMG_ENNEMI18B: return taille(std::bind(bloc, _1, _2, _3, std::cref(BLEU), 1));
        case IMG_ENNEMI19: return taille(std::bind(tourelle, _1, _2, _3, std::cref(NEUTRE)));
        case IMG_ENNEMI19_FLASH: return flash(std::bind(tourelle, _1, _2, _3, std::cref(NEUTRE)));
        case IMG_PAPILLON1A: return taille(std::bind(papillon, _1, _2, _3, std::cref(NEUTRE), true));
        case IMG_PAPILLON1B: return taille(std::bind(papillon, _1, _2, _3, std::cref(NEUTRE), false));
        case IMG_PAPILLON2A: return taille(std::bind(papillon, _1, _2, _3, std::cref(BLEU), true));
        case IMG_PAPILLON2B: return taille(std::bind(papillon, _1, _2, _3, std::cref(BLEU), false));
        case IMG_ENNEMI9A: return taille(std::bind(aile_geante, _1, _2, _3, std::cref(NEUTRE), 0));
        case IMG_ENNEMI9B: return taille(std::bind(aile_geante, _1, _2, _3, std::cref(NEUTRE), 1));
        case IMG_ENNEMI9_FLASH: return flash(std::bind(aile_geante, _1, _2, _3, std::cref(NEUTRE), 0));
        case IMG_OISEAU: return taille(std::bind(oiseau, _1, _2, _3, std::cref(ROUGE), true));
        case IMG_OISEAU1: return taille(std::bind(oiseau, _1, _2, _3, std::cref(ROUGE), false));
        case IMG_OISEAU1A: return taille(std::bind(oiseau, _1, _2, _3, std::cref(BLEU), true));
        case IMG_OISEAUA: return taille(std::bind(oiseau, _1, _2, _3, std::cref(BLEU), false));
        case IMG_DELTA_DEMI1: return taille(std::bind(delta, _1, _2, _3, std::cref(NEUTRE), 0));
        case IMG_DELTA_DEMI2: return taille(std::bind(delta, _1, _2, _3, std::cref(NEUTRE), 1));
        case IMG_DELTA_DEMI_FLASH: return flash(std::bind(delta, _1, _2, _3, std::cref(NEUTRE), 0));
        case IMG_DELTA_RIKIKI1: return fait(62, 49, std::bind(delta_reduit, _1, std::cref(BLEU), 0));
        case IMG_DELTA_RIKIKI2: return fait(62, 49, std::bind(delta_reduit, _1, std::cref(BLEU), 1));
        case IMG_DELTA_RIKIKI_FLASH: {
            Toile t(62, 49);
            delta_reduit(t.cr, BLEU, 0);
            return brillant(en_sprite(t, {0, 0, 0}), {0, 0, 0}, cle);
        }
        case IMG_DELTA_FISH: return fait(24, 32, std::bind(poisson, _1, _2, _3, std::cref(ROUGE)));
        case IMG_DELTA_FISH_FLASH: {
            Toile t(24, 32);
            poisson(t.cr, 24, 32, ROUGE);
            return brillant(en_sprite(t, {0, 0, 0}), {0, 0, 0}, cle);
        }
        case IMG_DELTA_MOUSTIQUE_FLASH: {
            Toile t(16, 16);
            moustique(t.cr, 16, 16, NEUTRE);
            return brillant(en_sprite(t, {0, 0, 0}), {0, 0, 0}, cle);
        }
        case IMG_DELTA_ARAIGNEE_RB: return taille(std::bind(araignee, _1, _2, _3, std::cref(BLEU), 0, false));
        case IMG_DELTA_ARAIGNEE_RH: return taille(std::bind(araignee, _1, _2, _3, std::cref(BLEU), 1, false));
        case IMG_DELTA_ARAIGNEE_RG: return taille(std::bind(araignee, _1, _2, _3, std::cref(BLEU), 2, false));
        case IMG_DELTA_ARAIGNEE_RD: return taille(std::bind(araignee, _1, _2, _3, std::cref(BLEU), 3, false));
        case IMG_DELTA_ARAIGNEE_BB: return taille(std::bind(araignee, _1, _2, _3, std::cref(BLEU), 0, true));
        case IMG_DELTA_ARAIGNEE_BH: return taille(std::bind(araignee, _1, _2, _3, std::cref(BLEU), 1, true));
        case IMG_DELTA_ARAIGNEE_BG: return taille(std::bind(araignee, _1, _2, _3, std::cref(BLEU), 2, true));
        case IMG_DELTA_ARAIGNEE_BD: return taille(std::bind(araignee, _1, _2, _3, std::cref(BLEU), 3, true));
        case IMG_CHAT1: return taille(std::bind(chat, _1, _2, _3, std::cref(BLEU), false));
        case IMG_CHAT2: return taille(std::bind(chat, _1, _2, _3, std::cref(BLEU), true));
        case IMG_KOVARO1: return taille(std::bind(personnage, _1, _2, _3, std::cref(NEUTRE), false));
        case IMG_KOVARO2: return taille(std::bind(personnage, _1, _2, _3, std::cref(NEUTRE), true));
        case IMG_KOVARO_FLASH: {
            Toile t(g->w, g->h);
            personnage(t.cr, g->w, g->h, NEUTRE, false);
            Image im = en_sprite(t, {0, 0, 0});
            // Its key is white: washed towards a pale gold instead, so it stays visible.
            for (uint32_t& p : im.px)
                p = p == 0 ? valeur(cle) : valeur(melanger(couleur_de(p), {255, 236, 150}, 0.6));
            proteger_cle(im, cle);
            return im;
        }
        default: break;
    }
    return Image();
}

// The player's ship, level, long flame, drawn at (0, 0) in its own 33 x 45 box: for the icon.
void dessiner_vaisseau_joueur(cairo_t* cr, const Teinte& t) { vaisseau_joueur(cr, t, 0, true); }
