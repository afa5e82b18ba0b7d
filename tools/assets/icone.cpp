// The desktop icon (kestravel.png, with alpha), written beside the pack: the player's ship
// as the pack draws it, on a night-sky tile split red and blue like the colour rule. Drawn
// on a 64-unit grid and scaled to the size asked (icones.cpp lists the desktop's sizes).
// Not part of the catalogue: the game never loads it.
#include <cairo.h>

#include <string>

#include "tools/assets/pack.h"
#include "tools/assets/sprites.h"

bool ecrire_icone(const std::string& chemin, int cote) {
    constexpr int COTE = 64;
    Toile toile(cote, cote);
    cairo_t* cr = toile.cr;
    cairo_scale(cr, cote / double(COTE), cote / double(COTE));
    // The tile: dark sky, a red half and a blue half meeting under the ship.
    rectangle_arrondi(cr, 1, 1, COTE - 2, COTE - 2, 10);
    cairo_clip_preserve(cr);
    source(cr, {10, 12, 28});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, COTE / 2.0, COTE);
    source(cr, ROUGE.fonce, 0.55);
    cairo_fill(cr);
    cairo_rectangle(cr, COTE / 2.0, 0, COTE / 2.0, COTE);
    source(cr, BLEU.fonce, 0.55);
    cairo_fill(cr);
    Hasard h(64);
    for (int i = 0; i < 14; ++i) {
        cairo_rectangle(cr, h.entre(4, COTE - 5), h.entre(4, COTE - 5), 1, 1);
        source(cr, {200, 210, 255}, h.entre(0.4, 1.0));
        cairo_fill(cr);
    }
    cairo_reset_clip(cr);
    // The ship, scaled up from its 33 x 45 box to fill the tile's height.
    cairo_save(cr);
    const double echelle = 1.2;
    cairo_translate(cr, (COTE - 33 * echelle) / 2.0, (COTE - 45 * echelle) / 2.0 - 1);
    cairo_scale(cr, echelle, echelle);
    dessiner_vaisseau_joueur(cr, ROUGE);
    cairo_restore(cr);
    // A lit rim, so that the tile reads on dark and light desktops.
    rectangle_arrondi(cr, 1.5, 1.5, COTE - 3, COTE - 3, 9.5);
    source(cr, {230, 230, 255}, 0.7);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_surface_flush(toile.surface);
    return cairo_surface_write_to_png(toile.surface, chemin.c_str()) == CAIRO_STATUS_SUCCESS;
}
