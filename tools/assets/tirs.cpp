// The enemy bullets, red or blue as the colour rule reads them, in nine shapes: round, a
// diamond (the small ones' second frame), orbs with a ring or a cross, a drop, a needle, a
// ring, a star and a big orb. Each is a white-hot core in a coloured halo.
#include <algorithm>
#include <cmath>

#include "objects/ressources.h"
#include "tools/assets/sprites.h"

namespace {

// A bullet being drawn: its canvas, size, centre, radius and colours.
struct Balle {
    cairo_t* cr;
    int w, h;
    double cx, cy, r;
    // The rim colour, read by orbe and grosse_orbe only; the other shapes are drawn from halo and
    // the core colour.
    Couleur halo, anneau;
};

constexpr Couleur COEUR{255, 255, 240};

void rond(const Balle& b) { lumiere(b.cr, b.cx, b.cy, b.r, b.halo); }

// The four corners sit on the canvas edges, not on the radius, so a slot that is not square gives
// a stretched diamond. Only the core follows r.
void losange(const Balle& b) {
    cairo_t* cr = b.cr;
    cairo_new_path(cr);
    cairo_move_to(cr, b.cx, 0);
    cairo_line_to(cr, b.w, b.cy);
    cairo_line_to(cr, b.cx, b.h);
    cairo_line_to(cr, 0, b.cy);
    cairo_close_path(cr);
    source(cr, b.halo);
    cairo_fill(cr);
    disque(cr, b.cx, b.cy, b.r * 0.55);
    source(cr, COEUR);
    cairo_fill(cr);
}

// Painted from back to front: the rim disc, then the halo at 0.78 r, which leaves a rim of 0.22 r
// showing. On a 16 x 16 slot r is 7.7, so the rim is about 1.7 pixels wide.
void orbe(const Balle& b, bool croix) {
    cairo_t* cr = b.cr;
    disque(cr, b.cx, b.cy, b.r);
    source(cr, b.anneau);
    cairo_fill(cr);
    disque(cr, b.cx, b.cy, b.r * 0.78);
    source(cr, b.halo);
    cairo_fill(cr);
    if (croix) {
        // Both bars cross the halo and reach into the rim, stopping 2 pixels short of the canvas
        // edges. They come before the core, which covers their crossing.
        cairo_rectangle(cr, b.cx - 1, 2, 2, b.h - 4);
        cairo_rectangle(cr, 2, b.cy - 1, b.w - 4, 2);
        source(cr, b.anneau);
        cairo_fill(cr);
    }
    disque(cr, b.cx, b.cy, b.r * 0.35);
    source(cr, COEUR);
    cairo_fill(cr);
}
void orbe_anneau(const Balle& b) { orbe(b, false); }
void orbe_croix(const Balle& b) { orbe(b, true); }

void goutte(const Balle& b) {
    cairo_t* cr = b.cr;
    const double cx = b.cx;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 0.3);
    cairo_curve_to(cr, cx + 2, 4, b.w - 0.3, b.h * 0.5, b.w - 0.3, b.h * 0.62);
    // The arc starts at (w - 0.3, 0.62 h), just where the first curve ends, because cx is half the
    // width. With y growing downwards, going from 0 to pi passes through the bottom and ends where
    // the left curve begins.
    cairo_arc(cr, cx, b.h * 0.62, cx - 0.3, 0, M_PI);
    cairo_curve_to(cr, 0.3, b.h * 0.5, cx - 2, 4, cx, 0.3);
    source(cr, b.halo);
    cairo_fill(cr);
    disque(cr, cx, b.h * 0.64, 2.2);
    source(cr, COEUR);
    cairo_fill(cr);
}

void aiguille(const Balle& b) {
    cairo_t* cr = b.cr;
    // The radius asked for is more than half of the w - 2 width, so rectangle_arrondi cuts it to
    // that half and the ends come out fully round.
    rectangle_arrondi(cr, b.cx - b.w / 2.0 + 1, 0.5, b.w - 2, b.h - 1, b.w / 2.0);
    source(cr, b.halo);
    cairo_fill(cr);
    cairo_rectangle(cr, b.cx - 1, 2, 2, b.h - 4);
    source(cr, COEUR);
    cairo_fill(cr);
}

void anneau(const Balle& b) {
    cairo_t* cr = b.cr;
    disque(cr, b.cx, b.cy, b.r);
    source(cr, b.halo);
    cairo_fill(cr);
    disque(cr, b.cx, b.cy, b.r * 0.5);
    source(cr, {0, 0, 0});
    // CLEAR takes the coverage away whatever the source colour, so en_sprite fills the hole with
    // the key. OVER must come back, or later drawing on this context would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void etoile(const Balle& b) {
    cairo_t* cr = b.cr;
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up: even ones are tips at r, odd ones
        // hollows at 0.45 r.
        double a = i * M_PI / 5 - M_PI / 2, rr = i % 2 ? b.r * 0.45 : b.r;
        cairo_line_to(cr, b.cx + rr * std::cos(a), b.cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    source(cr, b.halo);
    cairo_fill(cr);
    disque(cr, b.cx, b.cy, b.r * 0.3);
    source(cr, COEUR);
    cairo_fill(cr);
}

void grosse_orbe(const Balle& b) {
    disque(b.cr, b.cx, b.cy, b.r);
    source(b.cr, b.anneau);
    cairo_fill(b.cr);
    lumiere(b.cr, b.cx, b.cy, b.r * 0.8, b.halo);
}

// A bullet of the slot's size in the colour of the rule (rouge or blue); variante is the
// hotter red or the deeper blue of the second kind.
Image balle(const Consigne& g, void (*forme)(const Balle&), bool rouge, bool variante) {
    Toile toile(g.w, g.h);
    // The radius comes from the shorter side, less 0.3 to keep the edge inside the canvas: a 10 x
    // 16 slot gives 4.7.
    Balle b{toile.cr, g.w, g.h, g.w / 2.0, g.h / 2.0, std::min(g.w, g.h) / 2.0 - 0.3,
            rouge ? Couleur{235, 30, 30} : Couleur{30, 110, 255}, rouge ? Couleur{255, 130, 100} : Couleur{120, 200, 255}};
    if (variante) b.halo = rouge ? Couleur{255, 70, 20} : Couleur{20, 70, 230};
    forme(b);
    return en_sprite(toile, g.cle);
}

}  // namespace

// The two flags of each row are rouge, then variante. The size and the key come from the slot's
// Consigne, so one shape serves slots of different sizes.
const std::vector<DessinSlot> DESSINS_TIRS = {
    {IMG_TIR0_BLEU_ENNEMI, avec_consigne(balle, rond, false, false)},
    {IMG_TIR0_ROUGE_ENNEMI, avec_consigne(balle, rond, true, false)},
    {IMG_TIR0A_BLEU_ENNEMI, avec_consigne(balle, losange, false, false)},
    {IMG_TIR0A_ROUGE_ENNEMI, avec_consigne(balle, losange, true, false)},
    {IMG_TIR1_BLEU_ENNEMI, avec_consigne(balle, orbe_anneau, false, false)},
    {IMG_TIR1_ROUGE_ENNEMI, avec_consigne(balle, orbe_anneau, true, false)},
    {IMG_TIR1_ROUGE2_ENNEMI, avec_consigne(balle, orbe_anneau, true, true)},
    {IMG_TIR1A_BLEU_ENNEMI, avec_consigne(balle, orbe_croix, false, false)},
    {IMG_TIR1A_ROUGE2_ENNEMI, avec_consigne(balle, orbe_croix, true, true)},
    {IMG_TIR2_BLEU_ENNEMI, avec_consigne(balle, aiguille, false, false)},
    {IMG_TIR2_ROUGE_ENNEMI, avec_consigne(balle, aiguille, true, false)},
    {IMG_TIR3_BLEU_ENNEMI, avec_consigne(balle, goutte, false, false)},
    {IMG_TIR3_ROUGE_ENNEMI, avec_consigne(balle, goutte, true, false)},
    {IMG_TIR4_BLEU_ENNEMI, avec_consigne(balle, anneau, false, false)},
    {IMG_TIR4_ROUGE_ENNEMI, avec_consigne(balle, anneau, true, false)},
    {IMG_TIR5_BLEU_ENNEMI, avec_consigne(balle, etoile, false, false)},
    {IMG_TIR5_ROUGE_ENNEMI, avec_consigne(balle, etoile, true, false)},
    {IMG_TIR6_BLEU_ENNEMI, avec_consigne(balle, grosse_orbe, false, false)},
    {IMG_TIR6_ROUGE_ENNEMI, avec_consigne(balle, grosse_orbe, true, false)},
};
