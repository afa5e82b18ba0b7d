// The mixer channels the game's sound effects play on. Each kind of sound has its channel,
// so a new sound cuts only the one before it of its own kind.
#pragma once

enum Canal : int {
    CANAL_JOUEUR = 0,        // the player's shots, and the sounds of the screens between levels
    CANAL_SUPER_COUP = 1,    // the special attack
    CANAL_ALERTES = 2,       // the boss warning, the player's explosion, the end-of-level sound
    CANAL_MOTIFS = 3,        // the sounds of the enemies' patterns
    CANAL_EXPLOSIONS = 5,    // the enemies' explosions
};
