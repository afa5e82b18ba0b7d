// The full-screen pictures: the title (plain and hidden mode), the intro's pages, the
// continue box, the level title cards, the interlude's waving banner, the game-over picture
// and the ending's pictures.
#include <cmath>
#include <string>
#include <vector>

#include "objects/ressources.h"
#include "tools/assets/dessins.h"
#include "tools/assets/palette.h"

namespace {

// Each star takes four values in a fixed order from one generator seeded with graine: x, y,
// radius, then opacity. Adding or reordering a draw would move every star after it.
void etoiles(cairo_t* cr, uint32_t graine, int n) {
    Hasard h(graine);
    for (int i = 0; i < n; ++i) {
        double x = h.entre(0, W), y = h.entre(0, H), r = h.entre(0.5, 1.6);
        // An arc is joined by a line to a current point left on the path, so the path is emptied
        // first.
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        source(cr, {200, 210, 240}, h.entre(0.4, 1));
        cairo_fill(cr);
    }
}

// Covers the whole surface, so it has to run before anything else is drawn on t.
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
    // Each kept pixel becomes a filled square of side echelle, so no smoothing takes place between
    // neighbouring colours.
    for (int j = 0; j < s.h; ++j)
        for (int i = 0; i < s.w; ++i) {
            uint32_t p = s.at(i, j);
            // The match is exact: a pixel one step away from cle is drawn like any other.
            if (p == valeur(cle)) continue;
            cairo_rectangle(cr, x + i * echelle, y + j * echelle, echelle, echelle);
            source(cr, couleur_de(p));
            cairo_fill(cr);
        }
}

void logo(cairo_t* cr, double y, double taille) {
    // The name split in the two colours of the rule.
    double l = largeur_texte(cr, "KESTRAVEL", taille);
    // The full name is measured to centre it, then the second half starts where the first one
    // ends. The two pieces drawn must therefore spell the measured word.
    double x = W / 2.0 - l / 2;
    double lk = largeur_texte(cr, "KESTR", taille);
    texte_contour(cr, "KESTR", x, y, taille, GAUCHE, ROUGE_VIF, {30, 8, 12}, 6);
    texte_contour(cr, "AVEL", x + lk, y, taille, GAUCHE, BLEU_VIF, {8, 14, 40}, 6);
}

// Both versions pass the same star seed and share the whole layout; cache changes the gradient and
// adds the yellow box.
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
    // The ships are drawn afresh through dessiner_slot, from inside a drawing that dessiner_slot
    // itself started. Such nesting must not form a loop: a drawing used here cannot ask for the
    // title in turn.
    poser_sprite(cr, dessiner_slot(IMG_VAISSEAU1), {0, 0, 0}, 200, 220, 3);
    poser_sprite(cr, dessiner_slot(IMG_VAISSEAU2), {0, 0, 0}, 340, 220, 3);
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

// Draws a cap of fixed height 34 with its label centred. It leaves the dark label colour as the
// current source, so callers set their own colour again before writing beside it.
void touche(cairo_t* cr, double x, double y, double w, const std::string& s) {
    rectangle_arrondi(cr, x, y, w, 34, 6);
    source(cr, {210, 214, 224});
    // The path is kept so that the same outline can be stroked as the border.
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
        // All caps in this column end at x 200: the one-letter keys run from 166 for 34 pixels,
        // the wider Esc from 92 for 108. Rows are 44 apart, so the last cap spans y 266 to 300,
        // above the joystick heading.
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

// The lines are written as given, 30 pixels apart from y 250, so three of them sit at 250, 280 and
// 310. The caller chooses where the text breaks.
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
    Image perso = dessiner_slot(IMG_KOVARO2);
    // 97 * 1.25 is half the width of a 97-pixel sprite at scale 2.5, which centres it. The figure
    // is not read from perso, so it must follow any change of that slot's width. The key here is
    // white, not the black used for the ships.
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
    // The box leaves 8 pixels around the digits: x 417 to 528 and y 272 to 324. It stays empty in
    // this picture, and moving it means moving the digits as well.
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
        // Exactly one button is highlighted: with choix_continuer true the test holds for i = 0,
        // with false for i = 1.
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
    // The black key stands for the surface around the box, which is why no background is painted
    // and en_sprite replaces the en_image of the other screens.
    return en_sprite(t, {0, 0, 0});
}

// n runs from 1 to 5 and indexes both tables as n - 1 without a check, so a new level needs an
// entry in each as well as its row in the list.
Image carte_niveau(int n) {
    static const char* const SOUS_TITRES[] = {"Above the Clouds", "Crimson Sky", "City Lights", "High Voltage",
                                              "The Foundry"};
    static const int FONDS[] = {IMG_NUAGES_LEGER, IMG_ROUGE, IMG_VILLE, IMG_FILS, IMG_USINE};
    Toile t(W, H);
    cairo_t* cr = t.cr;
    Image f = dessiner_slot(FONDS[n - 1]);
    // Only the local copy of the background is darkened, pixel by pixel, before it is placed.
    for (uint32_t& p : f.px) p = valeur(melanger(couleur_de(p), {0, 0, 0}, 0.55));
    poser(t, f);
    // The band spans y 170 to 310, behind both lines of text. At opacity 0.55 it takes a channel
    // of 100 down to 45.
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
    // The seed does not depend on phase, so the stars stay still while the banner moves.
    fond_sombre(t, {8, 12, 32}, {24, 34, 70}, 5);
    for (int bande = 0; bande < 6; ++bande) {
        cairo_new_path(cr);
        double y0 = 300 + bande * 24;
        // A phase step of 2.1 radians is about a third of a turn: three steps make 6.3, close to 2
        // pi, so frame 2 leads back into frame 0 without a visible jump. Adding bande shifts each
        // crest against the one above. After cairo_new_path the first cairo_line_to only sets the
        // starting point.
        for (int x = 0; x <= W; x += 8) cairo_line_to(cr, x, y0 + 10 * std::sin(x / 60.0 + phase * 2.1 + bande));
        cairo_line_to(cr, W, H);
        cairo_line_to(cr, 0, H);
        cairo_close_path(cr);
        // Each shape reaches down to the bottom edge, so the translucent layers pile up: one under
        // the first crest, six below the last.
        source(cr, bande % 2 ? Couleur{200, 40, 50} : Couleur{40, 100, 230}, 0.35);
        cairo_fill(cr);
    }
    // The title bobs with the same phase: its y is 170, then about 173.5, then about 166.5.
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
}  // namespace

// Building this list draws nothing: dessin stores the function with copies of its arguments, so
// the temporary strings and vectors given to page_texte may end with the initialiser. The drawings
// run later, when other lists they reach through dessiner_slot exist. The extern declaration in
// dessins.h gives this const object external linkage, so that include must stay.
const std::vector<DessinSlot> DESSINS_ECRANS = {
    {IMG_TITRE2, dessin(titre, false)},
    {IMG_TITRE_CHEAT, dessin(titre, true)},
    {IMG_KEYBOARD, dessin(clavier)},
    {IMG_PROGRAMMER, dessin(page_texte, "PROGRAMMING",
                            {"Game design and code: the Kestravel team", "C++20 on SDL 1.2",
                             "Thank you for flying with us"}, 3)},
    {IMG_RESOURCES, dessin(page_texte, "PICTURES AND SOUND",
                           {"Every picture drawn by code", "Every tune and sound synthesised",
                            "Lettering: DejaVu Sans"}, 4)},
    {IMG_NOIR, dessin(noir)},
    {IMG_THANKS, dessin(page_texte, "THANK YOU FOR PLAYING",
                        {"Red or blue, you kept your colour true.", "", "See you next flight!"}, 6)},
    {IMG_KOVARO_BYE, dessin(kovaro_bye)},
    {IMG_CLEARED, dessin(cleared)},
    {IMG_CONTINUE1, dessin(continuer, true)},
    {IMG_CONTINUE2, dessin(continuer, false)},
    {IMG_LEVEL1, dessin(carte_niveau, 1)},
    {IMG_LEVEL2, dessin(carte_niveau, 2)},
    {IMG_LEVEL3, dessin(carte_niveau, 3)},
    {IMG_LEVEL4, dessin(carte_niveau, 4)},
    {IMG_LEVEL5, dessin(carte_niveau, 5)},
    {IMG_SCORE_BILAN, dessin(bilan, 0)},
    {IMG_SCORE_BILAN_VAGUE1, dessin(bilan, 1)},
    {IMG_SCORE_BILAN_VAGUE2, dessin(bilan, 2)},
    {IMG_BAD, dessin(bad)},
};
