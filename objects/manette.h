// The first joystick: opened once at start-up, closed at shutdown, and read once per frame
// into the one Manette record. Which flag does what in a level is the player controls'
// business; the front-end screens never read it.
#pragma once

#include <cstdint>

// Eight one-byte flags, each 0 or 1: hat 0's four directions (a diagonal sets two), then
// buttons 0 to 3 held.
struct Manette {
    uint8_t haut;
    uint8_t bas;
    uint8_t gauche;
    uint8_t droite;
    uint8_t bouton[4];
};

// Opens device 0 when one is connected and turns joystick events on; otherwise nothing.
void ouvrir_manette();
// Closes the joystick if one was opened; harmless without one, or twice.
void fermer_manette();
// Overwrites the one Manette record from the state of the last event pump and returns its
// address (the same on every call). Without a joystick every flag is 0.
Manette* lire_manette();
