// The play field: the columns of the screen between the frame overlay's two side panels,
// x CHAMP_X0 to CHAMP_X1 - 1 (138 to 501), the whole height of the screen. Shots, the
// player's ship and the overlays all keep to these edges.
#pragma once

#include <cstdint>

constexpr int32_t CHAMP_X0 = 138;   // the field's first column
constexpr int32_t CHAMP_X1 = 502;   // the first column past it, the right panel's first
