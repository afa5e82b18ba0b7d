// The desktop's icons: the game's icon at every size the hicolor icon theme is looked up
// in, as the pack folder holds them (icons/hicolor/NxN/apps/kestravel.png) and the install
// copies them into share/icons.
#pragma once

#include <string>
#include <vector>

struct IconeBureau {
    int cote;            // width and height in pixels
    std::string chemin;  // relative to the pack folder
};

// 16, 32, 48, 64, 128 and 256 pixels, smallest first.
const std::vector<IconeBureau>& icones_bureau();
