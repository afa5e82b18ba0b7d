// The still half of the pack: full-screen pictures (title, intro, cards, continue,
// interlude, ending), the scrolling backgrounds with their faded variants, the frame
// overlays and HUD pieces, banners, the tally board, the digits, the level font and the
// score label. The moving things are in sprites.cpp.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "shell/table_ressources.h"
#include "tools/assets/pack.h"
#include "tools/assets/sprites.h"

namespace {

constexpr int W = 640, H = 480;
// The dark well behind the HUD pieces: the unkeyed ones (lives, "1P", the hidden-mode
// icon) are drawn on it, so they sit in their frame without a visible box.
constexpr Couleur PUITS{20, 24, 36};
const Couleur OR{255, 214, 90}, BLANC_CASSE{236, 240, 250}, ROUGE_VIF{240, 50, 50}, BLEU_VIF{60, 140, 255};

// ---- Backgrounds (they wrap vertically: row 0 continues row 479) ---------------------

// Draws f three times, one screen above and below, so shapes cut by an edge come back
// on the other.
void enrouler(cairo_t* cr, const std::function<void()>& f) {
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 0, k * H);
        f();
        cairo_restore(cr);
    }
}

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

// Paints an Image onto a canvas so that Cairo can draw over it.
void poser(Toile& t, const Image& im) {
    cairo_surface_flush(t.surface);
    unsigned char* d = cairo_image_surface_get_data(t.surface);
    int pas = cairo_image_surface_get_stride(t.surface);
    for (int y = 0; y < im.h && y < t.h; ++y)
        for (int x = 0; x < im.w && x < t.w; ++x) {
            uint32_t v = im.at(x, y) | 0xFF000000u;
            std::memcpy(d + y * pas + x * 4, &v, 4);
        }
    cairo_surface_mark_dirty(t.surface);
}

Image nuages() {
    Image im(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double n = bruit(x, y, W, H, 160, 6, 101);
            double couvert = std::clamp((n - 0.48) * 3.2, 0.0, 1.0);
            double grain = bruit(x, y, W, H, 20, 2, 102);
            Couleur ciel = melanger({44, 62, 92}, {58, 80, 112}, grain);
            Couleur nuage = melanger({120, 134, 160}, {176, 186, 206}, std::clamp((n - 0.55) * 4, 0.0, 1.0));
            im.at(x, y) = valeur(melanger(ciel, nuage, couvert * 0.85));
        }
    return im;
}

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
    const double xs[] = {154, 178, 202, 226, 414, 438, 462, 486};
    for (double x0 : xs) {
        enrouler(cr, [&] {
            cairo_new_path(cr);
            for (int y = 0; y <= H; y += 4) {
                // Sagging between pylons: one period of 160 pixels.
                double x = x0 + 5 * std::sin(2 * M_PI * (y - 40) / 160.0);
                cairo_line_to(cr, x, y);
            }
            if (sous_tension) {
                source(cr, {255, 220, 90}, 0.35);
                cairo_set_line_width(cr, 6);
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

// Factory floor; fournaise turns it into the molten hall of the second phase.
Image usine(bool fournaise) {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    poser(t, champ_de_bruit(fournaise ? Couleur{40, 26, 22} : Couleur{54, 56, 62},
                            fournaise ? Couleur{62, 40, 30} : Couleur{72, 74, 80}, 20, 501, 1.4));
    // Floor plates of 80 x 80 with rivets.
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
    // Pipes running down the screen and a hazard-striped conveyor.
    for (double x : {160.0, 176.0, 464.0}) {
        cairo_rectangle(cr, x, 0, 10, H);
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 10, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.27, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 0.4, 0.6, 0.62, 0.66);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.2, 0.24);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (int y = 0; y < H; y += 60) {
            cairo_rectangle(cr, x - 2, y + 20, 14, 5);
            source(cr, {90, 92, 98});
            cairo_fill(cr);
        }
    }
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
    if (fournaise) {
        // Molten channels glowing dull orange, dimmer than any bullet.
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
        p = valeur({uint8_t(std::min(255.0, d.r * 1.05 + 18)), uint8_t(d.g * 0.8 + 6), uint8_t(d.b * 0.7 + 10)});
    }
    return im;
}

Image fond(int slot) {
    switch (slot) {
        case IMG_NUAGES_LEGER: return nuages();
        case IMG_NUAGES_LEGER_VIEUX: return crepuscule(nuages());
        case IMG_ROUGE: return ciel_rouge();
        case IMG_ROUGE_VIEUX: return crepuscule(ciel_rouge());
        case IMG_VILLE: return ville();
        case IMG_VILLE_VIEUX: return crepuscule(ville());
        case IMG_FILS: return fils(false);
        case IMG_FILS1: return fils(true);
        case IMG_FILS_VIEUX: return crepuscule(fils(false));
        case IMG_USINE: return usine(false);
        case IMG_USINE2: return usine(true);
        case IMG_USINE_VIEUX: return crepuscule(usine(false));
        case IMG_LEVEL_END: return fin_du_voyage();
        case IMG_LEVEL_END_VIEUX: return crepuscule(fin_du_voyage());
    }
    return Image();
}

// ---- Full-screen pictures -------------------------------------------------------------

void etoiles(cairo_t* cr, uint32_t graine, int n) {
    Hasard h(graine);
    for (int i = 0; i < n; ++i) {
        double x = h.entre(0, W), y = h.entre(0, H), r = h.entre(0.5, 1.6);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        source(cr, {200, 210, 240}, h.entre(0.4, 1));
        cairo_fill(cr);
    }
}

// A vertical gradient that stays smooth in 16 bits. The display format keeps 5, 6 and 5
// bits and drops the rest, so a slow gradient would turn into bands dozens of rows tall:
// each pixel is put on that grid beforehand, the step up or down chosen by an 8 x 8
// ordered dither, which the conversion keeps as a fine even pattern.
void degrade_trame(Toile& t, int x0, int y0, int w, int h, Couleur haut, Couleur bas) {
    static const int BAYER[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                    {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                                    {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                                    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
    cairo_surface_flush(t.surface);
    unsigned char* d = cairo_image_surface_get_data(t.surface);
    const int pas = cairo_image_surface_get_stride(t.surface);
    for (int y = y0; y < y0 + h && y < t.h; ++y) {
        const double f = (y - y0 + 0.5) / h;
        for (int x = x0; x < x0 + w && x < t.w; ++x) {
            const double seuil = (BAYER[y & 7][x & 7] + 0.5) / 64.0;
            // One channel on a grid of 2^bits steps, written back so that dropping the low
            // bits gives the step again.
            auto canal = [&](uint8_t a, uint8_t b, int bits) {
                const int n = (1 << bits) - 1;
                const double v = (a + (b - a) * f) * n / 255.0;
                const int q = std::clamp(static_cast<int>(v + seuil), 0, n);
                return uint32_t((q << (8 - bits)) | (q >> (2 * bits - 8)));
            };
            const uint32_t v = 0xFF000000u | canal(haut.r, bas.r, 5) << 16 | canal(haut.g, bas.g, 6) << 8 |
                               canal(haut.b, bas.b, 5);
            std::memcpy(d + y * pas + x * 4, &v, 4);
        }
    }
    cairo_surface_mark_dirty(t.surface);
}

void fond_sombre(Toile& t, Couleur haut, Couleur bas, uint32_t graine) {
    degrade_trame(t, 0, 0, W, H, haut, bas);
    etoiles(t.cr, graine, 160);
}

// The intro and ending pictures wait for RETURN (Escape does nothing there): a quiet word
// in the corner says so.
void indice_retour(cairo_t* cr) {
    source(cr, {130, 140, 170});
    texte(cr, "RETURN \u25B8", W - 14, H - 12, 13, DROITE);
}

// A sprite of the pack drawn large (nearest pixels), keyed pixels left out.
void poser_sprite(cairo_t* cr, const Image& s, Couleur cle, double x, double y, double echelle) {
    for (int j = 0; j < s.h; ++j)
        for (int i = 0; i < s.w; ++i) {
            uint32_t p = s.at(i, j);
            if (p == valeur(cle)) continue;
            cairo_rectangle(cr, x + i * echelle, y + j * echelle, echelle, echelle);
            source(cr, couleur_de(p));
            cairo_fill(cr);
        }
}

void logo(cairo_t* cr, double y, double taille) {
    // The name split in the two colours of the rule.
    double l = largeur_texte(cr, "KESTRAVEL", taille);
    double x = W / 2.0 - l / 2;
    double lk = largeur_texte(cr, "KESTR", taille);
    texte_contour(cr, "KESTR", x, y, taille, GAUCHE, ROUGE_VIF, {30, 8, 12}, 6);
    texte_contour(cr, "AVEL", x + lk, y, taille, GAUCHE, BLEU_VIF, {8, 14, 40}, 6);
}

Image titre(bool cache) {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    if (cache)
        fond_sombre(t, {40, 8, 30}, {90, 20, 40}, 7);
    else
        fond_sombre(t, {6, 10, 30}, {24, 36, 72}, 7);
    logo(cr, 150, 92);
    source(cr, BLANC_CASSE);
    texte(cr, "switch colour, absorb, strike back", W / 2.0, 190, 20, CENTRE, false);
    poser_sprite(cr, dessiner_sprite(IMG_VAISSEAU1), {0, 0, 0}, 200, 220, 3);
    poser_sprite(cr, dessiner_sprite(IMG_VAISSEAU2), {0, 0, 0}, 340, 220, 3);
    if (cache) {
        rectangle_arrondi(cr, 150, 366, 340, 30, 8);
        source(cr, {255, 210, 60});
        cairo_fill(cr);
        source(cr, {60, 10, 20});
        texte(cr, "HIDDEN MODE: 100000 LIVES", W / 2.0, 388, 19, CENTRE);
    }
    source(cr, {150, 160, 190});
    texte(cr, "Kestravel team", W / 2.0, 468, 13, CENTRE, false);
    return en_image(t);
}

Image coin() {
    Toile t(320, 40);
    cairo_t* cr = t.cr;
    texte_contour(cr, "PRESS RETURN", 160, 31, 30, CENTRE, OR, {90, 40, 10}, 4);
    return en_sprite(t, {0, 0, 0});
}

void touche(cairo_t* cr, double x, double y, double w, const std::string& s) {
    rectangle_arrondi(cr, x, y, w, 34, 6);
    source(cr, {210, 214, 224});
    cairo_fill_preserve(cr);
    source(cr, {90, 94, 110});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    source(cr, {30, 32, 44});
    texte(cr, s, x + w / 2, y + 24, 16, CENTRE);
}

Image clavier() {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    fond_sombre(t, {8, 12, 30}, {20, 28, 56}, 2);
    source(cr, OR);
    texte(cr, "CONTROLS", W / 2.0, 58, 36, CENTRE);
    struct Ligne {
        std::string touches, action;
    };
    // Arrow keys drawn as four caps.
    touche(cr, 92, 88, 34, "\u2190");
    touche(cr, 130, 88, 34, "\u2191");
    touche(cr, 168, 88, 34, "\u2193");
    touche(cr, 206, 88, 34, "\u2192");
    const Ligne lignes[] = {{"G", "Fire"}, {"F", "Switch colour (red / blue)"}, {"D", "Special attack (gauge full)"},
                            {"Esc", "Leave the level"}};
    source(cr, BLANC_CASSE);
    texte(cr, "Move", 270, 111, 20, GAUCHE);
    for (int i = 0; i < 4; ++i) {
        double y = 134 + i * 44;
        touche(cr, 92 + (i == 3 ? 0 : 74), y, i == 3 ? 108 : 34, lignes[i].touches);
        source(cr, BLANC_CASSE);
        texte(cr, lignes[i].action, 270, y + 23, 20, GAUCHE);
    }
    source(cr, OR);
    texte(cr, "JOYSTICK", W / 2.0, 334, 24, CENTRE);
    const char* manette[] = {"Hat: move", "Button 0: fire", "Button 1: switch colour", "Buttons 2 and 3: special attack"};
    source(cr, BLANC_CASSE);
    for (int i = 0; i < 4; ++i) texte(cr, manette[i], W / 2.0, 364 + i * 24, 18, CENTRE, false);
    source(cr, {160, 170, 200});
    texte(cr, "Bullets of your own colour are absorbed and fill the gauge.", W / 2.0, 466, 15, CENTRE, false);
    indice_retour(cr);
    return en_image(t);
}

Image page_texte(const std::string& titre_page, const std::vector<std::string>& lignes, uint32_t graine) {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    fond_sombre(t, {8, 10, 26}, {26, 20, 50}, graine);
    logo(cr, 110, 56);
    source(cr, OR);
    texte(cr, titre_page, W / 2.0, 200, 30, CENTRE);
    source(cr, BLANC_CASSE);
    for (size_t i = 0; i < lignes.size(); ++i) texte(cr, lignes[i], W / 2.0, 250 + i * 30, 20, CENTRE, false);
    indice_retour(cr);
    return en_image(t);
}

Image noir() { return Image(W, H, 0); }

Image kovaro_bye() {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    fond_sombre(t, {16, 12, 34}, {60, 34, 84}, 9);
    Image perso = dessiner_sprite(IMG_KOVARO2);
    poser_sprite(cr, perso, {255, 255, 255}, W / 2.0 - 97 * 1.25, 90, 2.5);
    texte_contour(cr, "BYE!", W / 2.0, 70, 56, CENTRE, OR, {60, 30, 10}, 5);
    indice_retour(cr);
    return en_image(t);
}

Image cleared() {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    fond_sombre(t, {10, 16, 40}, {40, 30, 70}, 8);
    logo(cr, 110, 60);
    texte_contour(cr, "ALL LEVELS CLEARED", W / 2.0, 200, 40, CENTRE, OR, {70, 30, 10}, 5);
    // The final score's four digits go at x 425 to 520, y 280 to 316.
    rectangle_arrondi(cr, 417, 272, 111, 52, 8);
    source(cr, PUITS);
    cairo_fill_preserve(cr);
    source(cr, OR);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    source(cr, BLANC_CASSE);
    texte(cr, "FINAL SCORE", 400, 308, 28, DROITE);
    indice_retour(cr);
    return en_image(t);
}

Image continuer(bool choix_continuer) {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    // Only the box is opaque: the frozen game shows around it.
    rectangle_arrondi(cr, 110, 150, 420, 180, 14);
    source(cr, {24, 28, 48});
    cairo_fill_preserve(cr);
    source(cr, {140, 150, 190});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    texte_contour(cr, "CONTINUE?", W / 2.0, 205, 38, CENTRE, OR, {70, 30, 10}, 4);
    const char* mots[] = {"CONTINUE", "GIVE UP"};
    for (int i = 0; i < 2; ++i) {
        bool actif = (i == 0) == choix_continuer;
        double x = i == 0 ? 130 : 330;
        rectangle_arrondi(cr, x, 240, 180, 56, 10);
        source(cr, actif ? Couleur{250, 210, 70} : Couleur{50, 56, 80});
        cairo_fill(cr);
        source(cr, actif ? Couleur{40, 20, 10} : Couleur{150, 156, 180});
        texte(cr, mots[i], x + 90, 277, 24, CENTRE);
    }
    source(cr, {170, 180, 210});
    texte(cr, "\u2190 \u2192 choose, RETURN confirm", W / 2.0, 318, 15, CENTRE, false);
    return en_sprite(t, {0, 0, 0});
}

Image carte_niveau(int n) {
    static const char* const SOUS_TITRES[] = {"Above the Clouds", "Crimson Sky", "City Lights", "High Voltage",
                                              "The Foundry"};
    static const int FONDS[] = {IMG_NUAGES_LEGER, IMG_ROUGE, IMG_VILLE, IMG_FILS, IMG_USINE};
    Toile t(W, H);
    cairo_t* cr = t.cr;
    Image f = fond(FONDS[n - 1]);
    for (uint32_t& p : f.px) p = valeur(melanger(couleur_de(p), {0, 0, 0}, 0.55));
    poser(t, f);
    cairo_rectangle(cr, 0, 170, W, 140);
    source(cr, {0, 0, 0}, 0.55);
    cairo_fill(cr);
    texte_contour(cr, "Level " + std::to_string(n), W / 2.0, 250, 72, CENTRE, BLANC_CASSE, {20, 24, 40}, 6);
    source(cr, OR);
    texte(cr, SOUS_TITRES[n - 1], W / 2.0, 292, 26, CENTRE);
    return en_image(t);
}

// The interlude: three frames of a banner waving (phase 0, 1, 2).
Image bilan(int phase) {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    fond_sombre(t, {8, 12, 32}, {24, 34, 70}, 5);
    for (int bande = 0; bande < 6; ++bande) {
        cairo_new_path(cr);
        double y0 = 300 + bande * 24;
        for (int x = 0; x <= W; x += 8) cairo_line_to(cr, x, y0 + 10 * std::sin(x / 60.0 + phase * 2.1 + bande));
        cairo_line_to(cr, W, H);
        cairo_line_to(cr, 0, H);
        cairo_close_path(cr);
        source(cr, bande % 2 ? Couleur{200, 40, 50} : Couleur{40, 100, 230}, 0.35);
        cairo_fill(cr);
    }
    texte_contour(cr, "LEVEL CLEAR", W / 2.0, 170 + 4 * std::sin(phase * 2.1), 64, CENTRE, OR, {70, 30, 10}, 6);
    source(cr, BLANC_CASSE);
    texte(cr, "Get ready for the next one", W / 2.0, 230, 22, CENTRE, false);
    return en_image(t);
}

Image bad() {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    fond_sombre(t, {30, 4, 10}, {8, 2, 6}, 3);
    texte_contour(cr, "GAME OVER", W / 2.0, 250, 84, CENTRE, ROUGE_VIF, {40, 4, 8}, 6);
    source(cr, {200, 180, 190});
    texte(cr, "Press RETURN", W / 2.0, 320, 20, CENTRE, false);
    return en_image(t);
}

// ---- Frame overlays and HUD -------------------------------------------------------------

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

Image cadre(const Style& s, Couleur cle) {
    Toile t(W, H);
    cairo_t* cr = t.cr;
    for (auto [x0, x1] : {std::pair{0, CHAMP_X0}, std::pair{CHAMP_X1, W}}) {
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
    if (!s.final) {
        puits(cr, 4, 26, 130, 56, s.accent);
        puits(cr, 49, 244, 41, 210, s.accent);
        puits(cr, 514, 44, 107, 48, s.accent);
        puits(cr, 523, 132, 95, 31, s.accent);
        source(cr, BLANC_CASSE);
        texte(cr, "POWER", 69.5, 238, 13, CENTRE);
        texte(cr, "SCORE", 567.5, 38, 14, CENTRE);
        texte(cr, "BOSS", 570.5, 126, 13, CENTRE);
    } else {
        // Nothing is drawn where the lives, the score and the boss gauge go: the panels
        // say what this level is instead.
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
    source(cr, s.accent);
    texte(cr, "KESTRAVEL", 570, 460, 12, CENTRE);
    Image im = en_image(t);
    for (int y = 0; y < H; ++y)
        for (int x = CHAMP_X0; x < CHAMP_X1; ++x) im.at(x, y) = valeur(cle);
    proteger_cle(im, cle);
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

Image chiffre(int d) {
    Toile t(20, 36);
    cairo_t* cr = t.cr;
    cairo_save(cr);
    cairo_scale(cr, 0.74, 1.2);
    texte_contour(cr, std::to_string(d), 10 / 0.74, 27 / 1.2, 32, CENTRE, {255, 236, 170}, {110, 60, 10}, 3);
    cairo_restore(cr);
    return en_sprite(t, {0, 0, 0});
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

Image banniere(const std::string& mot, Couleur plaque, Couleur encre, Couleur bord) {
    Toile t(200, 50);
    cairo_t* cr = t.cr;
    rectangle_arrondi(cr, 2, 2, 196, 46, 10);
    source(cr, plaque);
    cairo_fill_preserve(cr);
    source(cr, bord);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    double taille = 30;
    while (largeur_texte(cr, mot, taille) > 176) taille -= 1;
    source(cr, encre);
    texte(cr, mot, 100, 25 + taille * 0.36, taille, CENTRE);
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

// ---- The level's own files ---------------------------------------------------------------

Image police() {
    // Marker row: pixel (0, 0) and one column between glyphs are magenta; each run of
    // other pixels in the top row is one glyph, from '!' on. The bottom-left pixel is
    // the transparent black.
    const int HAUT = 20;
    const Couleur MARQUE{255, 0, 255};
    std::vector<int> largeurs;
    Toile mesure(4, 4);
    for (int c = 33; c <= 126; ++c)
        largeurs.push_back(int(std::ceil(largeur_texte(mesure.cr, std::string(1, char(c)), 15))) + 1);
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
    x = 0;
    im.at(0, 0) = valeur(MARQUE);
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

Image etiquette_score() {
    Toile t(120, 30);
    cairo_t* cr = t.cr;
    texte_contour(cr, "SCORE", 60, 23, 22, CENTRE, OR, {90, 40, 10}, 3);
    return en_sprite(t, {0, 0, 0});
}

}  // namespace

Image dessiner_slot(int slot) {
    const EmplacementRessource& e = TABLE_RESSOURCES[slot];
    Couleur cle{e.cle_r, e.cle_g, e.cle_b};
    switch (slot) {
        case IMG_TITRE2: return titre(false);
        case IMG_TITRE_CHEAT: return titre(true);
        case IMG_KEYBOARD: return clavier();
        case IMG_PROGRAMMER:
            return page_texte("PROGRAMMING", {"Game design and code: the Kestravel team", "C++20 on SDL 1.2",
                                              "Thank you for flying with us"}, 3);
        case IMG_RESOURCES:
            return page_texte("PICTURES AND SOUND", {"Every picture drawn by code", "Every tune and sound synthesised",
                                                     "Lettering: DejaVu Sans"}, 4);
        case IMG_NOIR: return noir();
        case IMG_THANKS:
            return page_texte("THANK YOU FOR PLAYING", {"Red or blue, you kept your colour true.", "",
                                                        "See you next flight!"}, 6);
        case IMG_KOVARO_BYE: return kovaro_bye();
        case IMG_CLEARED: return cleared();
        case IMG_COIN: return coin();
        case IMG_VIE: return petite_icone(ROUGE);
        case IMG_VIE2: return petite_icone(BLEU);
        case IMG_1P: return etiquette_1p();
        case IMG_BARRE: return barre(nullptr);
        case IMG_BARRE_ROUGE: return barre(&ROUGE);
        case IMG_BARRE_BLEU: return barre(&BLEU);
        case IMG_CHEAT: return triche();
        case IMG_BARRE_BOSS_VIDE: return jauge_boss(false);
        case IMG_BARRE_BOSS_PLEINE: return jauge_boss(true);
        case IMG_CONTOUR21_LEGER2: return cadre({{120, 132, 156}, {62, 70, 90}, {170, 190, 220}, 44, false, false}, cle);
        case IMG_CONTOUR21_EXPLOSE: return cadre({{130, 110, 96}, {70, 56, 50}, {220, 140, 60}, 45, true, false}, cle);
        case IMG_CONTOUR4: return cadre({{90, 128, 110}, {40, 64, 56}, {120, 220, 170}, 46, false, false}, cle);
        case IMG_CONTOUR3: return cadre({{120, 96, 150}, {56, 40, 80}, {200, 160, 240}, 47, false, true}, cle);
        case IMG_CONTINUE1: return continuer(true);
        case IMG_CONTINUE2: return continuer(false);
        case IMG_LEVEL1: case IMG_LEVEL2: case IMG_LEVEL3: case IMG_LEVEL4: case IMG_LEVEL5:
            return carte_niveau(slot - IMG_LEVEL1 + 1);
        case IMG_SCORE_BILAN: return bilan(0);
        case IMG_SCORE_BILAN_VAGUE1: return bilan(1);
        case IMG_SCORE_BILAN_VAGUE2: return bilan(2);
        case IMG_BAD: return bad();
        case IMG_WARNING: return banniere("WARNING", {40, 30, 10}, {255, 210, 40}, {255, 210, 40});
        case IMG_GAME_OVER: return banniere("GAME OVER", {60, 12, 18}, {255, 230, 230}, {240, 60, 60});
        case IMG_BEHIND: return banniere("BEHIND YOU!", {40, 30, 10}, {255, 210, 40}, {255, 130, 40});
        case IMG_LUCK: return banniere("GOOD LUCK!", {20, 30, 60}, {230, 240, 255}, {255, 210, 40});
        case IMG_GREAT: return banniere("GREAT!", {50, 40, 12}, {255, 220, 90}, {255, 240, 170});
        case IMG_TOO_BAD: return banniere("TOO BAD...", {30, 32, 44}, {190, 196, 220}, {120, 126, 150});
        case IMG_TABLEAU_SCORE: return tableau_score();
        default: break;
    }
    if (slot >= IMG_ZERO && slot <= IMG_NEUF) return chiffre(slot - IMG_ZERO);
    Image f = fond(slot);
    if (f.w) return f;
    return dessiner_sprite(slot);
}

Image dessiner_extra(const std::string& chemin) {
    if (chemin == FICHIER_POLICE_NIVEAU) return police();
    if (chemin == FICHIER_SCORE_NIVEAU) return etiquette_score();
    return Image();
}
