// What the game expects of each picture and music file: the one table of sizes, strips,
// fits and lengths that the generator draws to and the checker holds any folder to.
// Sizes come from where the game cuts or places each picture; slots that nothing reads
// have no entry and may be of any size.
#include <cstring>

#include "objects/ressources.h"
#include "tools/assets/pack.h"

const char* const FICHIERS_EXTRA[2] = {FICHIER_POLICE_NIVEAU, FICHIER_SCORE_NIVEAU};

// {first slot, last slot, path (extras), w, h, max w, max h, frames, play field free}
const std::vector<Geometrie> GEOMETRIES = {
    {0, 8, nullptr, 640, 480, 0, 0, 0, false},       // full-screen pictures
    {9, 9, nullptr, 0, 0, 480, 80, 0, false},        // "PRESS RETURN", at (160, 400)
    {10, 12, nullptr, 33, 45, 0, 0, 0, false},       // the ship: moves are bounded by 33 x 45
    {13, 13, nullptr, 9, 25, 0, 0, 0, false},        // its shot
    {14, 19, nullptr, 33, 45, 0, 0, 0, false},
    {20, 20, nullptr, 9, 25, 0, 0, 0, false},
    {21, 21, nullptr, 16, 16, 0, 0, 0, false},       // special attack fragment
    {22, 23, nullptr, 158, 125, 0, 0, 0, false},     // piercing shot
    {24, 24, nullptr, 33, 45, 0, 0, 0, false},
    {25, 26, nullptr, 0, 0, 20, 24, 0, false},       // life icons, 20 pixels apart at y 55
    {27, 27, nullptr, 0, 0, 88, 25, 0, false},       // "1P" at (50, 30), above the lives
    {28, 30, nullptr, 377, 198, 0, 0, 13, false},    // gauge: 13 states of 29 x 198
    {31, 40, nullptr, 20, 36, 0, 0, 0, false},       // score digits
    {41, 41, nullptr, 0, 0, 133, 195, 0, false},     // at (5, 55), left panel, above the gauge
    {42, 43, nullptr, 83, 19, 0, 0, 0, false},       // boss gauge
    {44, 47, nullptr, 640, 480, 0, 0, 0, true},      // frame overlays
    {48, 72, nullptr, 640, 480, 0, 0, 0, false},     // continue, backgrounds, cards, interlude
    {73, 78, nullptr, 200, 50, 0, 0, 0, false},      // banners at (220, 225)
    {79, 79, nullptr, 250, 250, 0, 0, 0, false},     // tally board at (195, 112)
    {80, 80, nullptr, 416, 30, 0, 0, 13, false},     // explosion strips
    {81, 81, nullptr, 768, 60, 0, 0, 12, false},
    {82, 82, nullptr, 1152, 90, 0, 0, 12, false},
    {83, 83, nullptr, 2304, 180, 0, 0, 12, false},
    {84, 85, nullptr, 8, 8, 0, 0, 0, false},         // enemy shots
    {86, 88, nullptr, 16, 16, 0, 0, 0, false},
    {91, 92, nullptr, 12, 14, 0, 0, 0, false},
    {99, 100, nullptr, 8, 8, 0, 0, 0, false},
    {101, 102, nullptr, 16, 16, 0, 0, 0, false},
    {104, 107, nullptr, 46, 43, 0, 0, 0, false},     // enemies
    {108, 109, nullptr, 32, 32, 0, 0, 0, false},
    {110, 113, nullptr, 42, 32, 0, 0, 0, false},
    {114, 117, nullptr, 62, 66, 0, 0, 0, false},
    {118, 122, nullptr, 110, 47, 0, 0, 0, false},
    {123, 124, nullptr, 74, 70, 0, 0, 0, false},
    {125, 127, nullptr, 32, 32, 0, 0, 0, false},
    {128, 131, nullptr, 98, 137, 0, 0, 0, false},
    {132, 134, nullptr, 314, 344, 0, 0, 0, false},
    {135, 138, nullptr, 50, 39, 0, 0, 0, false},
    {139, 140, nullptr, 82, 21, 0, 0, 0, false},
    {141, 143, nullptr, 67, 66, 0, 0, 0, false},
    {144, 147, nullptr, 30, 29, 0, 0, 0, false},
    {148, 150, nullptr, 170, 60, 0, 0, 0, false},
    {151, 152, nullptr, 30, 30, 0, 0, 0, false},
    {153, 154, nullptr, 26, 28, 0, 0, 0, false},
    {155, 158, nullptr, 14, 14, 0, 0, 0, false},
    {159, 161, nullptr, 394, 194, 0, 0, 0, false},
    {162, 163, nullptr, 32, 9, 0, 0, 0, false},
    {164, 166, nullptr, 310, 244, 0, 0, 0, false},
    {172, 173, nullptr, 32, 9, 0, 0, 0, false},
    {175, 182, nullptr, 48, 47, 0, 0, 0, false},
    {183, 183, nullptr, 314, 344, 0, 0, 0, false},   // second frame of the last boss
    {184, 185, nullptr, 40, 40, 0, 0, 0, false},
    {186, 188, nullptr, 97, 138, 0, 0, 0, false},
    {-1, -1, FICHIER_SCORE_NIVEAU, 0, 0, 120, 30, 0, false},  // score label, (512, 20, 120, 30)
};

const Geometrie* geometrie_slot(int slot) {
    for (const Geometrie& g : GEOMETRIES)
        if (g.premier >= 0 && slot >= g.premier && slot <= g.dernier) return &g;
    return nullptr;
}

const Geometrie* geometrie_fichier(const char* chemin) {
    for (const Geometrie& g : GEOMETRIES)
        if (g.chemin && std::strcmp(g.chemin, chemin) == 0) return &g;
    return nullptr;
}

// A level's track lasts about as long as the level before its boss warning, so that the
// boss music follows it; boss tracks loop.
const std::vector<DureeMusique> DUREES = {
    {"Sound/Sky.ogg", 60, 70, 65, false},
    {"Sound/Nuages.ogg", 120, 130, 125, false},
    {"Sound/Ville.ogg", 76, 86, 81, false},
    {"Sound/Mgs.ogg", 163, 173, 168, false},
    {"Sound/Reality.ogg", 171, 181, 176, false},
    {"Sound/Adios.ogg", 30, 77, 60, false},        // the final level lasts 78 s at most
    {"Sound/Continue.ogg", 5, 15, 10, false},
    {"Sound/Bye.ogg", 20, 40, 30, false},
    {"Sound/Boss.wav", 20, 40, 24, true},
    {"Sound/Last2.ogg", 20, 40, 32, true},
    {"Sound/Bye_Boss.ogg", 20, 40, 30, true},
};

const DureeMusique* duree_musique(const char* chemin) {
    for (const DureeMusique& d : DUREES)
        if (std::strcmp(d.chemin, chemin) == 0) return &d;
    return nullptr;
}
