// The sprite half of the picture generator (tools/assets/sprites.cpp): ships, shots,
// enemies and explosions, by slot. An empty picture for a slot it does not draw.
#pragma once

#include "tools/assets/pack.h"

Image dessiner_sprite(int slot);
