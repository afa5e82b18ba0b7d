// The scrolling backgrounds of the levels and the faded copies the end-of-level sequence
// shows. They wrap vertically: row 0 continues row 479.
#include <algorithm>
#include <cmath>
#include <functional>

#include "objects/ressources.h"
#include "tools/assets/dessins.h"
#include "tools/assets/palette.h"

namespace {

// Draws f three times, one screen above and below, so shapes cut by an edge come back
// on the other.
void enrouler(cairo_t* cr, const std::function<void()>& f) {
    // Each pass shifts the origin by one screen height and the restore undoes it, so a point f
    // draws at y = -10 also shows at 470. The path is not part of what cairo_save keeps, so f
    // starts its own with cairo_new_path.
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 0, k * H);
        f();
        cairo_restore(cr);
    }
}

// The contrast stretches the noise around its middle, 0.5, before it picks a colour between a and
// b: at 1.6 a noise of 0.7 becomes 0.82, while values below 0.1875 or above 0.8125 are clamped to
// plain a or plain b.
Image champ_de_bruit(Couleur a, Couleur b, int cellule, uint32_t graine, double contraste,
                     double etirement = 1.0) {
    Image im(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double n = bruit(x, y, W, H, cellule, 5, graine);
            if (etirement != 1.0) n = 0.5 * n + 0.5 * bruit(x, y * etirement, W, int(H * etirement), cellule, 4, graine + 7);
            im.at(x, y) = valeur(melanger(a, b, std::clamp((n - 0.5) * contraste + 0.5, 0.0, 1.0)));
        }
    return im;
}

Image nuages() {
    Image im(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double n = bruit(x, y, W, H, 160, 6, 101);
            // The same noise n decides where a cloud is and how bright it is. Cover starts at 0.48
            // but the brightening only at 0.55, so cloud edges stay dark. For n = 0.6, cover is
            // 0.384 and the cloud is a fifth of the way to its light tone.
            double couvert = std::clamp((n - 0.48) * 3.2, 0.0, 1.0);
            double grain = bruit(x, y, W, H, 20, 2, 102);
            Couleur ciel = melanger({44, 62, 92}, {58, 80, 112}, grain);
            Couleur nuage = melanger({120, 134, 160}, {176, 186, 206}, std::clamp((n - 0.55) * 4, 0.0, 1.0));
            im.at(x, y) = valeur(melanger(ciel, nuage, couvert * 0.85));
        }
    return im;
}

// Halving x while passing a width of W / 2 doubles the length of the streaks yet reads one full
// width of noise across the screen, so the two have to change together.
Image ciel_rouge() {
    Image im(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Long streaks: the noise is read stretched across the screen.
            double n = bruit(x * 0.5, y, W / 2, H, 40, 4, 201);
            double m = bruit(x, y, W, H, 160, 5, 202);
            Couleur fond = melanger({48, 14, 34}, {84, 24, 44}, m);
            Couleur trainee = melanger({120, 40, 52}, {168, 84, 70}, n);
            im.at(x, y) = valeur(melanger(fond, trainee, std::clamp((n * 0.6 + m * 0.4 - 0.52) * 3.0, 0.0, 0.8)));
        }
    return im;
}

// Roofs and windows take their values from h in drawing order, so an extra or missing draw changes
// everything after it. Nothing here crosses the top or bottom edge, so enrouler is not needed.
Image ville() {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    poser(t, champ_de_bruit({34, 36, 42}, {46, 48, 56}, 40, 301, 1.6));
    Hasard h(302);
    // Blocks of 80 x 80 between streets; the grid divides the screen, so it wraps.
    for (int by = 0; by < H / 80; ++by)
        for (int bx = 0; bx < W / 80; ++bx) {
            double x0 = bx * 80 + 8, y0 = by * 80 + 8;
            int n = 1 + h.entier(3);
            for (int i = 0; i < n; ++i) {
                // The n roofs share the block's 64 pixels with a gap of 3 after each: for n = 3
                // they start 21.33 apart and are 18.33 wide.
                double w = 64.0 / n - 3, x = x0 + i * 64.0 / n;
                double hh = h.entre(30, 64);
                double y = y0 + h.entre(0, 64 - hh);
                int gris = 58 + h.entier(40);
                Couleur toit{uint8_t(gris + 6), uint8_t(gris), uint8_t(gris - 6)};
                cairo_rectangle(cr, x, y, w, hh);
                source(cr, toit);
                cairo_fill(cr);
                // The lit side and the shadow give the blocks their height.
                cairo_rectangle(cr, x, y, w, 3);
                source(cr, melanger(toit, {200, 200, 190}, 0.3));
                cairo_fill(cr);
                cairo_rectangle(cr, x + w - 3, y, 3, hh);
                source(cr, melanger(toit, {10, 10, 20}, 0.4));
                cairo_fill(cr);
                for (int f = 0; f < 5; ++f) {
                    if (h.entier(3) == 0) continue;
                    // Subtracting 10 and 12 keeps the 3 pixel window on the roof and off its
                    // shadow: at the furthest right it starts at x + w - 6 and ends at x + w - 3,
                    // where the dark strip begins.
                    cairo_rectangle(cr, x + 4 + h.entre(0, w - 10), y + 6 + h.entre(0, hh - 12), 3, 3);
                    source(cr, {200, 180, 110});
                    cairo_fill(cr);
                }
            }
        }
    // Street markings.
    for (int by = 0; by < H / 80; ++by)
        for (int x = 0; x < W; x += 16) {
            cairo_rectangle(cr, x, by * 80 + 3, 8, 1.5);
            source(cr, {150, 140, 80});
            cairo_fill(cr);
        }
    for (int bx = 0; bx < W / 80; ++bx)
        for (int y = 0; y < H; y += 16) {
            cairo_rectangle(cr, bx * 80 + 3, y, 1.5, 8);
            source(cr, {150, 140, 80});
            cairo_fill(cr);
        }
    return en_image(t);
}

// Power lines over dark fields; sous_tension lights the cables for the boss phase.
Image fils(bool sous_tension) {
    // Cables are drawn last, over the crossarms. The pylons, at y = 40, 200 and 360, reach 12
    // pixels up and down and stay clear of the edges, so only the cables need enrouler.
    Toile t(W, H);
    cairo_t* cr = t.cr;
    poser(t, champ_de_bruit({26, 38, 32}, {44, 58, 46}, 80, 401, 1.8));
    // Pylons every 160 pixels down the screen: 480 / 160 = 3, so they wrap.
    for (int i = 0; i < 3; ++i)
        for (double x : {190.0, 450.0}) {
            double y = i * 160 + 40;
            cairo_rectangle(cr, x - 40, y - 2, 80, 4);
            cairo_rectangle(cr, x - 4, y - 12, 8, 24);
            source(cr, {92, 96, 100});
            cairo_fill(cr);
        }
    // Four cables per pylon, 12 and 36 pixels either side of its centre: 190 gives 154, 178, 202
    // and 226. A pylon that moves must take its four cables along.
    const double xs[] = {154, 178, 202, 226, 414, 438, 462, 486};
    for (double x0 : xs) {
        enrouler(cr, [&] {
            cairo_new_path(cr);
            // H itself is included so that the line reaches the edge and meets the copy one screen
            // below. The sine is zero at y = 40, 200 and 360, so a cable passes each pylon at x0,
            // and is 5 pixels aside at y = 80.
            for (int y = 0; y <= H; y += 4) {
                // Sagging between pylons: one period of 160 pixels.
                double x = x0 + 5 * std::sin(2 * M_PI * (y - 40) / 160.0);
                cairo_line_to(cr, x, y);
            }
            if (sous_tension) {
                source(cr, {255, 220, 90}, 0.35);
                cairo_set_line_width(cr, 6);
                // The path is kept for the second stroke, so the thin bright core follows the wide
                // glow exactly. It must come after the glow, which would otherwise tint it.
                cairo_stroke_preserve(cr);
                source(cr, {255, 246, 190});
            } else {
                source(cr, {18, 20, 22});
            }
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
    }
    return en_image(t);
}
// Floor plates of 80 x 80 with rivets.
void plaques(cairo_t* cr, bool fournaise) {
    for (int y = 0; y < H; y += 80)
        for (int x = 0; x < W; x += 80) {
            cairo_rectangle(cr, x + 1, y + 1, 78, 78);
            source(cr, fournaise ? Couleur{24, 16, 14} : Couleur{34, 36, 40});
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            for (double rx : {6.0, 74.0})
                for (double ry : {6.0, 74.0}) {
                    cairo_new_path(cr);
                    cairo_arc(cr, x + rx, y + ry, 2, 0, 2 * M_PI);
                    source(cr, {110, 112, 118});
                    cairo_fill(cr);
                }
        }
}

// Pipes running down the screen.
void tuyaux(cairo_t* cr) {
    for (double x : {160.0, 176.0, 464.0}) {
        cairo_rectangle(cr, x, 0, 10, H);
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 10, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.27, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 0.4, 0.6, 0.62, 0.66);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.2, 0.24);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the source, so this gives up only the one from
        // the create call, which would leak otherwise.
        cairo_pattern_destroy(p);
        for (int y = 0; y < H; y += 60) {
            cairo_rectangle(cr, x - 2, y + 20, 14, 5);
            source(cr, {90, 92, 98});
            cairo_fill(cr);
        }
    }
}

// A hazard-striped conveyor.
void convoyeur(cairo_t* cr) {
    cairo_rectangle(cr, 300, 0, 60, H);
    source(cr, {40, 40, 44});
    cairo_fill(cr);
    for (int y = -20; y < H; y += 20) {
        cairo_new_path(cr);
        cairo_move_to(cr, 300, y);
        cairo_line_to(cr, 310, y);
        cairo_line_to(cr, 300, y + 10);
        cairo_close_path(cr);
        cairo_move_to(cr, 360, y);
        cairo_line_to(cr, 350, y);
        cairo_line_to(cr, 360, y + 10);
        cairo_close_path(cr);
        source(cr, {170, 140, 40});
        cairo_fill(cr);
    }
}

// Molten channels glowing dull orange, dimmer than any bullet.
void coulees(cairo_t* cr) {
    // Two periods of 240 fit the 480 rows, so the curve leaves the bottom at the x where it enters
    // the top. Swing and stroke together reach about 16 pixels either side, clear of the belt and
    // the pipes.
    for (double x : {240.0, 400.0}) {
        enrouler(cr, [&] {
            cairo_new_path(cr);
            for (int y = 0; y <= H; y += 4) cairo_line_to(cr, x + 8 * std::sin(2 * M_PI * y / 240.0), y);
            source(cr, {120, 50, 16});
            cairo_set_line_width(cr, 16);
            cairo_stroke_preserve(cr);
            source(cr, {190, 96, 30});
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        });
    }
}

// Factory floor; fournaise turns it into the molten hall of the second phase.
Image usine(bool fournaise) {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    // Both phases share the seed, cell and contrast and differ in colour, so the floor's pattern
    // stays in place when the hall turns molten.
    poser(t, champ_de_bruit(fournaise ? Couleur{40, 26, 22} : Couleur{54, 56, 62},
                            fournaise ? Couleur{62, 40, 30} : Couleur{72, 74, 80}, 20, 501, 1.4));
    plaques(cr, fournaise);
    tuyaux(cr);
    convoyeur(cr);
    if (fournaise) coulees(cr);
    return en_image(t);
}

// The last level: a quiet dream of stars and violet nebulae.
Image fin_du_voyage() {
    Image im(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double n = bruit(x, y, W, H, 160, 5, 601);
            double m = bruit(x, y, W, H, 80, 3, 602);
            Couleur c = melanger({16, 12, 34}, {60, 34, 84}, std::clamp((n - 0.4) * 2.2, 0.0, 1.0));
            c = melanger(c, {40, 60, 96}, std::clamp((m - 0.6) * 2, 0.0, 0.5));
            im.at(x, y) = valeur(c);
        }
    Hasard h(603);
    for (int i = 0; i < 220; ++i) {
        int x = h.entier(W), y = h.entier(H);
        int b = 150 + h.entier(100);
        // The blue is capped before the cast: b = 240 would give 260, which wraps to 4 in a
        // uint8_t. A star is a single pixel, so no edge can cut it.
        im.at(x, y) = valeur({uint8_t(b), uint8_t(b), uint8_t(std::min(255, b + 20))});
    }
    return im;
}

// The faded copy used by the end-of-level sequence: the same scene at dusk.
Image crepuscule(Image im) {
    for (uint32_t& p : im.px) {
        Couleur c = couleur_de(p);
        double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        Couleur gris{uint8_t(l), uint8_t(l), uint8_t(l)};
        Couleur d = melanger(c, gris, 0.45);
        // Only red needs the cap: 255 gives 285.75 there, while green tops out at 210 and blue at
        // 188.5. The added constants lift black to (18, 6, 10).
        p = valeur({uint8_t(std::min(255.0, d.r * 1.05 + 18)), uint8_t(d.g * 0.8 + 6), uint8_t(d.b * 0.7 + 10)});
    }
    return im;
}

// The faded copy of a background.
Dessin au_crepuscule(Dessin d) {
    // The drawing is captured by value because the returned function outlives this call. Each use
    // draws the scene again, then fades it.
    return [d](const Consigne& g) { return crepuscule(d(g)); };
}

}  // namespace

// A faded entry repeats the function and arguments of its original, so a change to a scene reaches
// both. The wires and the factory fade their first state, the one drawn with false.
const std::vector<DessinSlot> DESSINS_FONDS = {
    {IMG_NUAGES_LEGER, dessin(nuages)},
    {IMG_NUAGES_LEGER_VIEUX, au_crepuscule(dessin(nuages))},
    {IMG_ROUGE, dessin(ciel_rouge)},
    {IMG_ROUGE_VIEUX, au_crepuscule(dessin(ciel_rouge))},
    {IMG_VILLE, dessin(ville)},
    {IMG_VILLE_VIEUX, au_crepuscule(dessin(ville))},
    {IMG_FILS, dessin(fils, false)},
    {IMG_FILS1, dessin(fils, true)},
    {IMG_FILS_VIEUX, au_crepuscule(dessin(fils, false))},
    {IMG_USINE, dessin(usine, false)},
    {IMG_USINE2, dessin(usine, true)},
    {IMG_USINE_VIEUX, au_crepuscule(dessin(usine, false))},
    {IMG_LEVEL_END, dessin(fin_du_voyage)},
    {IMG_LEVEL_END_VIEUX, au_crepuscule(dessin(fin_du_voyage))},
};
