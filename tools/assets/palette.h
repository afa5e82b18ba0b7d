// What the still pictures share (fonds.cpp, ecrans.cpp, tableau_de_bord.cpp, lettrage.cpp):
// the screen's size and the HUD's palette.
#pragma once

#include "tools/assets/pack.h"

constexpr int W = 640, H = 480;
// The dark well behind the HUD pieces: the unkeyed ones (lives, "1P", the hidden-mode
// icon) are drawn on it, so they sit in their frame without a visible box.
constexpr Couleur PUITS{20, 24, 36};
constexpr Couleur OR{255, 214, 90}, BLANC_CASSE{236, 240, 250}, ROUGE_VIF{240, 50, 50}, BLEU_VIF{60, 140, 255};
