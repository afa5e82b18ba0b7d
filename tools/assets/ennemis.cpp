// Every enemy kind of the pack, plain and flashing when hit: each kind has its own
// silhouette, and its family (red, blue, brass for neutral, steel, white) colours the
// panels and the lights. A flash picture is the plain one washed towards white on a key
// of its own (sprites.h).
#include <cmath>

#include "objects/ressources.h"
#include "tools/assets/sprites.h"

namespace {

// Each kind has its own silhouette; the family colours the panels and the lights.
void chasseur(cairo_t* cr, int w, int h, const Teinte& t) {
    // Pieces are laid down back to front, so a later one covers what lies under it: hull, then
    // steel cockpit, then lamp. The outline starts at 1 and gets h - 2 and w / 2 - 1, which leaves
    // a pixel free at the border. With w = 40 and h = 40 that is a half width of 19 and a height
    // of 38.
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
    // Each gun starts at 0.55 h and is 0.42 h long, so it ends at 0.97 h, inside the picture.
    // Lengthening one means moving its start up by as much.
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
    // One pass per side, with cote as the sign of the offset from the axis. With w = 100 the steel
    // pods are centred on 8 and 92 and cover 3 to 13 and 87 to 97. Their width of 10 is in pixels
    // and does not follow w.
    for (int cote : {-1, 1}) {
        cairo_rectangle(cr, cx + cote * w * 0.42 - 5, h * 0.25, 10, h * 0.45);
        peindre(cr, ACIER, h * 0.25, h * 0.7);
        // The barrel starts at 0.68 h, a little above the pod's lower edge at 0.70 h, so no gap
        // shows between the two.
        canon(cr, cx + cote * w * 0.42, h * 0.68, 4, h * 0.3);
    }
    disque(cr, cx, h * 0.45, w * 0.2);
    peindre(cr, ACIER, h * 0.2, h * 0.7);
    // A dark disc half as wide as the steel one turns it into a ring, and the lamp then sits in
    // the hole. The order matters, since each disc would hide the smaller ones if painted after
    // them.
    disque(cr, cx, h * 0.45, w * 0.1);
    source(cr, {30, 30, 40});
    cairo_fill(cr);
    lumiere(cr, cx, h * 0.45, w * 0.06, t.clair);
    canon(cr, cx, h * 0.62, 5, h * 0.36);
}

void tourelle8(cairo_t* cr, int w, int h, const Teinte& t) {
    // The smaller side sets the radius, so the turret stays round and whole in a picture that is
    // not square. A 32 x 32 picture gives r = 15.
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        // Each barrel is drawn pointing down from the origin, then turned by i times 45 degrees.
        // The save and restore pair is needed because translate and rotate add up: without it the
        // second barrel would start from the first one's frame.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -1.6, r * 0.4, 3.2, r * 0.6);
        source(cr, ACIER.fonce);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Painted after the barrels to hide their inner ends. They run from 0.4 r to r and the disc
    // reaches 0.72 r, so only the last 0.28 r of each one sticks out.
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
    // The core and the wings use the same two palettes the other way round: steel hull with
    // coloured plates for the core, coloured hull with steel plates for a wing. The plates further
    // down make the opposite choice, so change both together or they vanish into the hull.
    peindre(cr, coeur ? ACIER : t, 0, h);
    for (int i = 1; i <= 3; ++i)
        for (int cote : {-1, 1}) {
            // Starting i at 1 leaves the axis free for the lamp or the core. With w = 100 the
            // plates are centred on 36, 22 and 8 to the left and on 64, 78 and 92 to the right.
            cairo_rectangle(cr, cx + cote * w * 0.14 * i - 3, h * 0.3, 6, h * 0.4);
            peindre(cr, coeur ? t : ACIER, h * 0.3, h * 0.7, 0.8);
        }
    if (coeur) {
        // The radius follows h, not w, so that the disc fits a wide, low picture: it spans 0.18 h
        // to 0.78 h.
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
        // i - 1 gives -1, 0 and 1, so with w = 100 the three mounts sit at 26, 50 and 74. The deck
        // covers 28 to 72, which puts the outer two astride its edges.
        double x = cx + (i - 1) * w * 0.24;
        disque(cr, x, h * 0.62, 5);
        peindre(cr, ACIER, h * 0.5, h * 0.75, 0.8);
        canon(cr, x, h * 0.62, 3, h * 0.35);
    }
    lumiere(cr, cx, h * 0.35, 5, t.clair);
}

void toupie(cairo_t* cr, int w, int h, const Teinte& t, double rotation) {
    // The radius comes from w alone, so the picture must be at least as high as it is wide for the
    // disc to fit.
    double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 1;
    disque(cr, cx, cy, r);
    peindre(cr, t, 0, h);
    for (int i = 0; i < 4; ++i) {
        // The four arms are a quarter turn apart, so a rotation of M_PI / 2 would give the same
        // arms again. The table uses 0 and M_PI / 4, the halfway point, which is the largest
        // visible step between two frames.
        double a = rotation + i * M_PI / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        // The arm leaves the centre along a and is bent by the second control point, ending 1.1
        // radians (about 63 degrees) further round at 0.95 r, just inside the rim.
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
        // The arms come before the body, which hides their inner edges. With w = 100 the left arm
        // covers 2 to 26 and the body's half width of 30 starts at 20, so up to 6 pixels overlap
        // and no seam shows at the widest part.
        cairo_rectangle(cr, cx + cote * w * 0.36 - w * 0.12, h * 0.18, w * 0.24, h * 0.45);
        peindre(cr, t, h * 0.18, h * 0.63);
        canon(cr, cx + cote * w * 0.36, h * 0.6, 7, h * 0.36);
    }
    symetrique(cr, cx, 2, w * 0.3, h - 4,
               {{0.3, 0}, {0.8, 0.08}, {1, 0.3}, {0.9, 0.7}, {0.6, 0.9}, {0.3, 1}, {0, 1}});
    peindre(cr, ACIER, 0, h);
    rectangle_arrondi(cr, cx - w * 0.16, h * 0.3, w * 0.32, h * 0.28, 6);
    peindre(cr, t, h * 0.3, h * 0.58);
    // 0.44 h is the middle of the chest plate, which runs from 0.30 h to 0.58 h; move the two
    // together.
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
            // The offsets are in pixels: 40, 68, 96 and 124 from the axis, with plates 22 wide and
            // gaps of 6. The last one ends 135 from the axis whatever w is, so this suits only a
            // picture about as wide as the 314 used for the guns. Odd plates hang 10 pixels lower.
            double x = cx + cote * (40 + i * 28);
            cairo_rectangle(cr, x - 11, h * 0.25 + (i % 2) * 10, 22, h * 0.32);
            peindre(cr, t, h * 0.25, h * 0.6, 1.2);
        }
    // Guns of the nine positions the boss fires from.
    const double canons[][2] = {{149, 163}, {42, 94}, {256, 94}, {46, 153}, {252, 153},
                                {17, 227}, {277, 227}, {16, 314}, {278, 314}};
    for (auto& c : canons) {
        // The table is written for a picture of 314 x 344 and holds the top left corner of a 16
        // pixel box, hence the + 8 to reach its centre. At that size {149, 163} becomes (157,
        // 171), exactly on the axis. The 8 is added after scaling because the disc keeps its
        // radius of 8 at any size.
        double x = c[0] * w / 314.0 + 8, y = c[1] * h / 344.0 + 8;
        disque(cr, x, y, 8);
        peindre(cr, ACIER, y - 8, y + 8, 1);
        // The integer division sorts the guns into groups by their column: 149 gives 3, 42 and 46
        // give 1, 16 and 17 give 0, and 252 to 278 give 6. In state 0 the even groups are lit, in
        // state 1 the odd ones. State 2 lights the same guns as state 0, so only the core tells
        // those two apart.
        bool allume = (etat + int(c[0]) / 40) % 2 == 0;
        lumiere(cr, x, y, 4, allume ? Couleur{255, 150, 40} : t.base);
    }
    // The core.
    disque(cr, cx, h * 0.45, 40);
    peindre(cr, t, h * 0.3, h * 0.6, 2);
    disque(cr, cx, h * 0.45, 24);
    source(cr, {30, 26, 40});
    cairo_fill(cr);
    // The core lamp is 14 at rest, 18 in state 1 and 11 in state 2, where it also turns from
    // orange to pink.
    lumiere(cr, cx, h * 0.45, etat == 0 ? 14 : etat == 1 ? 18 : 11, etat == 2 ? Couleur{250, 60, 160} : Couleur{255, 130, 40});
}

void canon_double(cairo_t* cr, int w, int h, const Teinte& t) {
    double cx = w / 2.0;
    symetrique(cr, cx, 1, w / 2.0 - 1, h * 0.7,
               {{0.2, 0}, {0.8, 0.05}, {1, 0.3}, {1, 0.8}, {0.6, 1}, {0, 1}});
    peindre(cr, t, 0, h * 0.7);
    // The barrel is 5 wide and centred 4.5 from the side, so it covers 2 to 7; the other one
    // mirrors it. It starts at 0.6 h, under the hull that ends at 0.7 h, and its length of 0.4 h -
    // 1 brings it to h - 1.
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
        // The slabs are centred on 0.18, 0.50 and 0.82 of the width, so 18, 50 and 82 for w = 100.
        // They are 14 pixels wide at any size, and w must be at least 39 for the outer ones to
        // stay inside.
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
        // The blade is described around the origin, then placed by translate and rotate: three of
        // them, 120 degrees apart, with a tilt of 0.3 radians. It is painted before the restore,
        // which is why its range is -r to r and not cy - r to cy + r as for the hub.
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
    // The hub goes on last to hide the blade roots. Their two inner corners lie at 0.30 r and
    // about 0.36 r from the centre, both under its 0.45 r.
    disque(cr, cx, cy, r * 0.45);
    peindre(cr, ACIER, cy - r, cy + r);
    lumiere(cr, cx, cy, r * 0.22, t.clair);
}

// A spiked mine; its nozzle looks the way it will fly (0 down, 1 up, 2 left, 3 right).
void mine(cairo_t* cr, int w, int h, const Teinte& t, int sens) {
    // The 4 pixels kept back make room for the spikes, which reach r + 3.5. In a 32 x 32 picture r
    // is 12 and the tips come to 15.5 from the centre, half a pixel from the edge.
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 4;
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_new_path(cr);
        // Both base corners of the spike sit at 0.7 r, inside the body painted afterwards, so only
        // the tip remains visible.
        cairo_move_to(cr, cx + r * 0.7 * std::cos(a - 0.3), cy + r * 0.7 * std::sin(a - 0.3));
        cairo_line_to(cr, cx + (r + 3.5) * std::cos(a), cy + (r + 3.5) * std::sin(a));
        cairo_line_to(cr, cx + r * 0.7 * std::cos(a + 0.3), cy + r * 0.7 * std::sin(a + 0.3));
        source(cr, ACIER.clair);
        cairo_fill(cr);
    }
    disque(cr, cx, cy, r);
    peindre(cr, t, cy - r, cy + r);
    const double dir[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    // sens indexes dir directly, so it must be 0 to 3. In a 32 x 32 picture, 0 puts the lamp at
    // (16, 21.4) and 1 at (16, 10.6).
    lumiere(cr, cx + dir[sens][0] * r * 0.45, cy + dir[sens][1] * r * 0.45, 3, {255, 80, 40});
}

// A wide gunship flown by both colours: steel with a red and a blue lamp.
void large_canonniere(cairo_t* cr, int w, int h, int etat) {
    double cx = w / 2.0;
    symetrique(cr, cx, 1, w / 2.0 - 1, h - 2,
               {{0.15, 0}, {0.4, 0.1}, {0.7, 0.3}, {1, 0.4}, {1, 0.6}, {0.7, 0.75}, {0.3, 1}, {0, 1}});
    peindre(cr, ACIER, 0, h);
    // Positions are given for a width of 170: there the guns fall on 68 and 102, 17 either side of
    // the axis.
    canon(cr, 64 * w / 170.0 + 4, h * 0.55, 5, h * 0.42);
    canon(cr, 98 * w / 170.0 + 4, h * 0.55, 5, h * 0.42);
    rectangle_arrondi(cr, cx - 25, h * 0.2, 50, h * 0.35, 5);
    peindre(cr, NEUTRE, 0, h);
    // The two lamps take turns: in state 0 the red one is bright and the blue one plain, in state
    // 1 the reverse. Both conditions must stay opposed for the blinking to alternate.
    lumiere(cr, cx - 50, h * 0.45, 5, etat ? ROUGE.base : ROUGE.clair);
    lumiere(cr, cx + 50, h * 0.45, 5, etat ? BLEU.clair : BLEU.base);
    lumiere(cr, cx, h * 0.36, 4, {255, 200, 60});
}

void bloc(cairo_t* cr, int w, int h, const Teinte& t, int etat) {
    rectangle_arrondi(cr, 1, 1, w - 2, h - 2, 3);
    peindre(cr, t, 0, h, 1.5);
    // The groove is stroked, not filled, so its 2 pixels straddle the line and cover 5 to 7 from
    // the edge. The picture must be larger than 12 each way for the rectangle to have a size.
    cairo_rectangle(cr, 6, 6, w - 12, h - 12);
    source(cr, t.fonce);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    lumiere(cr, w / 2.0, h / 2.0, etat ? 4 : 2.5, t.clair);
}

void tourelle(cairo_t* cr, int w, int h, const Teinte& t) {
    // Only the disc takes the family's colour; the base is steel and the lamp yellow in each of
    // its pictures. The base is h - 8 high, so h must be above 8.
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
        // Each wing is a triangle from the middle of the body to two points near the side. Raised,
        // its outer edge runs from the top to 0.55 h; lowered, from 0.35 h nearly to the bottom.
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
    // The body comes last so that it covers the point where the two wings meet.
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
            // The offsets go from 30 to 150 pixels by steps of 30, and each plate sits 3 pixels
            // higher than the one before, following the sweep of the wing. The last plate ends 159
            // from the axis, so w must be at least 318 to hold the row.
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
    // A single closed outline: left tip, over the top to the body, right tip, then back along the
    // underside. bout sets the height of both tips, and the last curve must end on the starting
    // point.
    cairo_move_to(cr, 1.5, bout);
    cairo_curve_to(cr, cx * 0.5, ailes_hautes ? 2 : h * 0.3, cx * 0.8, h * 0.3, cx, h * 0.45);
    cairo_curve_to(cr, cx * 1.2, h * 0.3, cx * 1.5, ailes_hautes ? 2 : h * 0.3, w - 1.5, bout);
    cairo_curve_to(cr, cx * 1.4, h * 0.75, cx * 1.1, h * 0.8, cx, h - 0.5);
    cairo_curve_to(cr, cx * 0.9, h * 0.8, cx * 0.6, h * 0.75, 1.5, bout);
    cairo_close_path(cr);
    source(cr, t.base);
    // The fill has to preserve the path, because a plain cairo_fill clears it and the stroke below
    // would then have nothing to outline.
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
            // The pods are laid out for 310 x 244, and the + 8 and + 6 are added after scaling. At
            // that size they stand at x = 71 and 236, y = 70 and 165.
            double x = cote < 0 ? 63 * w / 310.0 + 8 : 228 * w / 310.0 + 8;
            disque(cr, x, y * h / 244.0 + 6, 12);
            peindre(cr, t, 0, h, 1.5);
            lumiere(cr, x, y * h / 244.0 + 6, 5, etat ? Couleur{255, 210, 80} : t.clair);
        }
        // These offsets and sizes are plain pixels, unlike the outline, so the drawing keeps its
        // proportions only at 310 x 244. To get another size, scale the context as delta_reduit
        // does.
        cairo_rectangle(cr, cx + cote * 70 - 20, h * 0.33, 40, 18);
        peindre(cr, t, 0, h, 1);
    }
    rectangle_arrondi(cr, cx - 26, h * 0.12, 52, h * 0.55, 12);
    peindre(cr, t, 0, h, 2);
    lumiere(cr, cx, h * 0.4, etat ? 16 : 12, {255, 140, 50});
}

// The giant's little cousin: the same ship at a fifth of the size.
void delta_reduit(cairo_t* cr, int, int, const Teinte& t, int etat) {
    // The slot's own size is ignored: delta is drawn at 310 x 244 and shrunk to 62 x 48.8. Passing
    // 62 x 49 to delta would not do, since its fixed offsets of 70 pixels would land outside the
    // picture, whereas scaling shrinks them to 14.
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
    // The spider is drawn facing down, and a positive cairo angle turns down towards left, so M_PI
    // / 2 is left and -M_PI / 2 right. sens indexes this table and must be 0 to 3.
    const double angle[4] = {0, M_PI, M_PI / 2, -M_PI / 2};
    cairo_rotate(cr, angle[sens]);
    for (int cote : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            // Neighbouring legs swing opposite ways. Without pose the four angles are -0.72,
            // -0.48, 0.48 and 0.72; with it they are -1.08, -0.12, 0.12 and 1.08. Alternating the
            // two frames thus opens and closes the legs in pairs.
            double a = (-0.9 + i * 0.6) + (pose ? 0.18 : -0.18) * (i % 2 ? 1 : -1);
            cairo_new_path(cr);
            cairo_move_to(cr, cote * 4, 0);
            // Three points make the leg: hip, knee 13 from the centre and foot 21. Only x is
            // multiplied by cote, which mirrors the leg across the body. These lengths are pixels
            // and do not follow w or h.
            cairo_line_to(cr, cote * 13 * std::cos(a), 13 * std::sin(a) - 2);
            cairo_line_to(cr, cote * 21 * std::cos(a * 1.1), 21 * std::sin(a * 1.1) + 2);
            source(cr, t.fonce);
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
        }
    cairo_new_path(cr);
    cairo_arc(cr, 0, -4, 9, 0, 2 * M_PI);
    peindre(cr, t, -13, 5);
    // cairo_arc would draw a line from the current point if one remained, so each arc starts on a
    // new path.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 8, 6, 0, 2 * M_PI);
    peindre(cr, t, 2, 14);
    // The eyes lie at y = 10 on the small front disc, and are lit before the restore so that they
    // turn with the body.
    lumiere(cr, -2.5, 10, 1.6, {255, 230, 90});
    lumiere(cr, 2.5, 10, 1.6, {255, 230, 90});
    cairo_restore(cr);
}

void chat(cairo_t* cr, int w, int h, const Teinte& t, bool clin) {
    double cx = w / 2.0;
    for (int cote : {-1, 1}) {
        cairo_new_path(cr);
        // The ears go first and the head, a disc of radius 16, then covers their inner corners.
        // They reach 18 pixels from the axis, so the picture must be at least 36 wide.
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
            // A blink replaces the round eye and its upright pupil with a flat slit 1.6 high, at
            // the same place.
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
        // The whisker's outer end drops 2 pixels in the blink, so the whole face moves a little
        // between the two frames.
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
    // The cape has its own purple whatever t is, and being painted first it stays behind the arms,
    // body and hood.
    peindre(cr, {{70, 30, 90}, {130, 60, 160}, {190, 130, 220}}, 22, h);
    for (int cote : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + cote * 12, 40);
        cairo_line_to(cr, cx + cote * (w / 2.0 - 3), bras_hauts ? 22 : 60);
        source(cr, t.base);
        cairo_set_line_width(cr, 7);
        // The cap setting stays on the context after this loop, so a stroke added further down in
        // this function would get round ends too.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The hand is 2 pixels beyond the end of the arm, at 20 or 62 against 22 or 60. The two
        // conditions go together, or the hand comes off the arm.
        disque(cr, cx + cote * (w / 2.0 - 4), bras_hauts ? 20 : 62, 4.5);
        source(cr, {236, 190, 150});
        cairo_fill(cr);
    }
    symetrique(cr, cx, 30, 14, 60, {{0.6, 0}, {1, 0.3}, {0.8, 1}, {0, 1}});
    peindre(cr, t, 30, 90);
    disque(cr, cx, 20, 13);
    peindre(cr, t, 5, 35);
    // The face is smaller than the hood and 2 pixels lower, which leaves a rim of 7 pixels above
    // it and 3 below.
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
    // The wings and body are borrowed from papillon, so changing its raised pose changes this
    // picture as well.
    papillon(cr, w, h, t, true);
    lumiere(cr, w / 2.0, h * 0.7, 2, t.clair);
}

void poisson(cairo_t* cr, int w, int h, const Teinte& t) {
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0, 1);
    cairo_curve_to(cr, w - 2, h * 0.3, w - 2, h * 0.6, w / 2.0, h * 0.75);
    // Both sides of the body meet at 0.75 h on the axis, and the tail is a triangle hanging from
    // that point. The path passes through it twice and ends where it began.
    cairo_line_to(cr, w - 3, h - 1);
    cairo_line_to(cr, 3, h - 1);
    cairo_line_to(cr, w / 2.0, h * 0.75);
    cairo_curve_to(cr, 2, h * 0.6, 2, h * 0.3, w / 2.0, 1);
    peindre(cr, t, 0, h);
    lumiere(cr, w / 2.0, h * 0.3, 2.5, {255, 240, 120});
}

// The last boss's flash: its key is white, so it is washed towards a pale gold instead and
// stays visible.
Image flash_dore(const Consigne& g) {
    Toile t(g.w, g.h);
    personnage(t.cr, g.w, g.h, NEUTRE, false);
    // A black key is used for this step so that the background can be told apart as 0 in the loop
    // below, before the real key is put in.
    Image im = en_sprite(t, {0, 0, 0});
    // Background pixels take the slot's key, the others go 60% of the way to gold: {40, 20, 60}
    // becomes about {169, 150, 114}. Blue can reach 192 at most, since 255 moves towards 150, so
    // the wash itself cannot produce white.
    for (uint32_t& p : im.px) p = p == 0 ? valeur(g.cle) : valeur(melanger(couleur_de(p), {255, 236, 150}, 0.6));
    // This has to come after the loop, which changes every pixel's final colour.
    proteger_cle(im, g.cle);
    return im;
}

}  // namespace

// Each entry ties an image slot to a drawing function, followed by the arguments that function
// takes after cr, w and h. A parameter added to a drawing must be added to its sprite and flash
// entries alike. A flash repeats the pose of a plain picture so that the outline does not jump on
// a hit; some kinds share one neutral flash between their colours, such as mecha and spirale.
const std::vector<DessinSlot> DESSINS_ENNEMIS = {
    {IMG_ENNEMI1, sprite(chasseur, ACIER)},
    {IMG_ENNEMI2_BLEU, sprite(tourelle8, BLEU)},
    {IMG_ENNEMI2_BLEU_FLASH, flash(tourelle8, BLEU)},
    {IMG_ENNEMI2_ROUGE, sprite(tourelle8, ROUGE)},
    {IMG_ENNEMI2_ROUGE_FLASH, flash(tourelle8, ROUGE)},
    {IMG_ENNEMI3, sprite(chasseur, NEUTRE)},
    {IMG_ENNEMI3_FLASH, flash(chasseur, NEUTRE)},
    {IMG_ENNEMI4_BLEU, sprite(canonniere, BLEU)},
    {IMG_ENNEMI4_BLEU_FLASH, flash(canonniere, BLEU)},
    {IMG_ENNEMI4_ROUGE, sprite(canonniere, ROUGE)},
    {IMG_ENNEMI4_ROUGE_FLASH, flash(canonniere, ROUGE)},
    {IMG_ENNEMI5_BLEU, sprite(lourd, BLEU)},
    {IMG_ENNEMI5_BLEU_FLASH, flash(lourd, BLEU)},
    {IMG_ENNEMI5_ROUGE, sprite(lourd, ROUGE)},
    {IMG_ENNEMI5_ROUGE_FLASH, flash(lourd, ROUGE)},
    {IMG_ENNEMI7_BLEU, sprite(piece_boss, BLEU, false)},
    {IMG_ENNEMI7_ROUGE, sprite(piece_boss, ROUGE, false)},
    {IMG_BOSS1, sprite(piece_boss, NEUTRE, true)},
    {IMG_BOSS1_BLANC, sprite(piece_boss, BLANC, false)},
    {IMG_BOSS1_FLASH, flash(piece_boss, NEUTRE, true)},
    {IMG_ENNEMI8, sprite(canonnier_bateau, ROUGE)},
    {IMG_ENNEMI8_FLASH, flash(canonnier_bateau, ROUGE)},
    {IMG_TOUPIE1, sprite(toupie, ROUGE, 0.0)},
    {IMG_TOUPIE1_FLASH, flash(toupie, ROUGE, 0.0)},
    {IMG_TOUPIE2, sprite(toupie, ROUGE, M_PI / 4)},
    {IMG_ENNEMI10_BLEU, sprite(mecha, BLEU)},
    {IMG_ENNEMI10_ROUGE, sprite(mecha, ROUGE)},
    {IMG_ENNEMI10_BLANC, sprite(mecha, BLANC)},
    {IMG_ENNEMI10_FLASH, flash(mecha, NEUTRE)},
    {IMG_ENNEMI11, sprite(forteresse, NEUTRE, 0)},
    {IMG_ENNEMI11A, sprite(forteresse, NEUTRE, 1)},
    {IMG_ADIEU1, sprite(forteresse, NEUTRE, 2)},
    {IMG_ENNEMI11_FLASH, flash(forteresse, NEUTRE, 0)},
    {IMG_ENNEMI12_BLEU, sprite(canon_double, BLEU)},
    {IMG_ENNEMI12_BLEU_FLASH, flash(canon_double, BLEU)},
    {IMG_ENNEMI12_ROUGE, sprite(canon_double, ROUGE)},
    {IMG_ENNEMI12_ROUGE_FLASH, flash(canon_double, ROUGE)},
    {IMG_ENNEMI13, sprite(barre_croix, NEUTRE)},
    {IMG_ENNEMI13_FLASH, flash(barre_croix, NEUTRE)},
    {IMG_ENNEMI14_BLEU, sprite(spirale, BLEU)},
    {IMG_ENNEMI14_ROUGE, sprite(spirale, ROUGE)},
    {IMG_ENNEMI14_FLASH, flash(spirale, NEUTRE)},
    {IMG_ENNEMI15, sprite(mine, NEUTRE, 0)},
    {IMG_ENNEMI15_HAUT, sprite(mine, NEUTRE, 1)},
    {IMG_ENNEMI15_GAUCHE, sprite(mine, NEUTRE, 2)},
    {IMG_ENNEMI15_DROITE, sprite(mine, NEUTRE, 3)},
    {IMG_ENNEMI17A, sprite(large_canonniere, 0)},
    {IMG_ENNEMI17B, sprite(large_canonniere, 1)},
    {IMG_ENNEMI17_FLASH, flash(large_canonniere, 0)},
    {IMG_ENNEMI18A, sprite(bloc, BLEU, 0)},
    {IMG_ENNEMI18B, sprite(bloc, BLEU, 1)},
    {IMG_ENNEMI19, sprite(tourelle, NEUTRE)},
    {IMG_ENNEMI19_FLASH, flash(tourelle, NEUTRE)},
    {IMG_PAPILLON1A, sprite(papillon, NEUTRE, true)},
    {IMG_PAPILLON1B, sprite(papillon, NEUTRE, false)},
    {IMG_PAPILLON2A, sprite(papillon, BLEU, true)},
    {IMG_PAPILLON2B, sprite(papillon, BLEU, false)},
    {IMG_ENNEMI9A, sprite(aile_geante, NEUTRE, 0)},
    {IMG_ENNEMI9B, sprite(aile_geante, NEUTRE, 1)},
    {IMG_ENNEMI9_FLASH, flash(aile_geante, NEUTRE, 0)},
    {IMG_OISEAU, sprite(oiseau, ROUGE, true)},
    {IMG_OISEAU1, sprite(oiseau, ROUGE, false)},
    {IMG_OISEAU1A, sprite(oiseau, BLEU, true)},
    {IMG_OISEAUA, sprite(oiseau, BLEU, false)},
    {IMG_DELTA_DEMI1, sprite(delta, NEUTRE, 0)},
    {IMG_DELTA_DEMI2, sprite(delta, NEUTRE, 1)},
    {IMG_DELTA_DEMI_FLASH, flash(delta, NEUTRE, 0)},
    {IMG_DELTA_RIKIKI1, sprite(delta_reduit, BLEU, 0)},
    {IMG_DELTA_RIKIKI2, sprite(delta_reduit, BLEU, 1)},
    {IMG_DELTA_RIKIKI_FLASH, flash(delta_reduit, BLEU, 0)},
    {IMG_DELTA_FISH, sprite(poisson, ROUGE)},
    {IMG_DELTA_FISH_FLASH, flash(poisson, ROUGE)},
    {IMG_DELTA_MOUSTIQUE_FLASH, flash(moustique, NEUTRE)},
    {IMG_DELTA_ARAIGNEE_RB, sprite(araignee, BLEU, 0, false)},
    {IMG_DELTA_ARAIGNEE_RH, sprite(araignee, BLEU, 1, false)},
    {IMG_DELTA_ARAIGNEE_RG, sprite(araignee, BLEU, 2, false)},
    {IMG_DELTA_ARAIGNEE_RD, sprite(araignee, BLEU, 3, false)},
    {IMG_DELTA_ARAIGNEE_BB, sprite(araignee, BLEU, 0, true)},
    {IMG_DELTA_ARAIGNEE_BH, sprite(araignee, BLEU, 1, true)},
    {IMG_DELTA_ARAIGNEE_BG, sprite(araignee, BLEU, 2, true)},
    {IMG_DELTA_ARAIGNEE_BD, sprite(araignee, BLEU, 3, true)},
    {IMG_CHAT1, sprite(chat, BLEU, false)},
    {IMG_CHAT2, sprite(chat, BLEU, true)},
    {IMG_KOVARO1, sprite(personnage, NEUTRE, false)},
    {IMG_KOVARO2, sprite(personnage, NEUTRE, true)},
    {IMG_KOVARO_FLASH, avec_consigne(flash_dore)},
};
