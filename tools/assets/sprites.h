// What the sprite drawings share (vaisseau.cpp, ennemis.cpp, tirs.cpp): one look for all,
// dark steel bodies with panels in the colour that the colour rule reads (red, blue, or
// brass for neutral), white-hot cores, lit edges. Sprites are drawn antialiased and then cut
// hard against their key (en_sprite), so no fringe shows on any key.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <type_traits>
#include <utility>

#include "tools/assets/dessins.h"
#include "tools/assets/pack.h"

using Points = std::initializer_list<std::pair<double, double>>;

// A left-right symmetric outline: points on the right half, x 0 (axis) to 1 (half width),
// y 0 (top) to 1 (bottom), mirrored onto the left half.
void symetrique(cairo_t* cr, double cx, double y0, double demi, double haut, Points pts);
// The family's gradient, light at y0 to dark at y1, as the source.
void degrade(cairo_t* cr, const Teinte& t, double y0, double y1);
// Fills the current path with the family's gradient and edges it in its dark tone.
void peindre(cairo_t* cr, const Teinte& t, double y0, double y1, double trait = 1.2);
void disque(cairo_t* cr, double x, double y, double r);
// A glowing light: white core in a coloured halo (the halo is cut at half coverage).
void lumiere(cairo_t* cr, double x, double y, double r, Couleur halo);
void canon(cairo_t* cr, double x, double y, double l, double h);
// The flash: the same sprite washed towards white, its ancienne key become cle.
Image brillant(Image im, Couleur ancienne, Couleur cle);

// A sprite: trace draws it at its slot's size (w, h), and it is cut against the slot's key.
template <typename... A>
Dessin sprite(void (*trace)(cairo_t*, int, int, A...), std::type_identity_t<A>... a) {
    return [=](const Consigne& g) {
        Toile t(g.w, g.h);
        trace(t.cr, g.w, g.h, a...);
        return en_sprite(t, g.cle);
    };
}

// A flash picture: the plain sprite drawn on black, then washed out onto the slot's own key.
template <typename... A>
Dessin flash(void (*trace)(cairo_t*, int, int, A...), std::type_identity_t<A>... a) {
    return [=](const Consigne& g) {
        Toile t(g.w, g.h);
        trace(t.cr, g.w, g.h, a...);
        return brillant(en_sprite(t, {0, 0, 0}), {0, 0, 0}, g.cle);
    };
}

// The player's ship as the pack draws it, level, long flame, in its 33 x 45 box at (0, 0)
// of cr: for the icon.
void dessiner_vaisseau_joueur(cairo_t* cr, const Teinte& t);
