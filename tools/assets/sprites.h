// The sprite half of the picture generator (tools/assets/sprites.cpp): ships, shots,
// enemies and explosions, by slot. An empty picture for a slot it does not draw.
#pragma once

#include "tools/assets/pack.h"

Image dessiner_sprite(int slot);
// The player's ship as the pack draws it, level, in its 33 x 45 box at (0, 0) of cr.
void dessiner_vaisseau_joueur(cairo_t* cr, const Teinte& t);
