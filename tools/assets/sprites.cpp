// The sprite drawings' shared strokes: outlines, gradients, lights, guns and the flash.
#include "tools/assets/sprites.h"

#include <cmath>
#include <iterator>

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
void peindre(cairo_t* cr, const Teinte& t, double y0, double y1, double trait) {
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
