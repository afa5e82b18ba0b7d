// The front-end screens around the levels: the intro, the title with its hidden code, the
// continue question, the game-over picture, the interlude and the ending. Each is one
// blocking call that draws on the screen it is lent and reads only keyboard events and the
// window-close event (never the joystick). Which screen comes when is the game sequence's
// business (shell/jeu.cpp), not theirs.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "objects/ressources.h"

// Programmer, resources and keyboard pictures, each until its own RETURN or a window close.
// Always 1.
int ecran_intro(SDL_Surface* ecran, const Ressources* r);

// MODE_NORMAL or MODE_CHEAT (five TABs before RETURN), 0 to quit.
int ecran_titre(SDL_Surface* ecran, const Ressources* r);

// 1 continue, -1 refuse, 0 left with ESCAPE or the window closed (the sequence continues).
int ecran_continue(SDL_Surface* ecran, const Ressources* r);

// "Images/Bad.png", loaded anew, until RETURN, ESCAPE or a window close. Black when the
// picture cannot be had.
void ecran_game_over(SDL_Surface* ecran);

// Five seconds of the score board animation between two levels; reads no input. Always 0.
int ecran_niveau_termine(SDL_Surface* ecran, const Ressources* r);

// The cleared picture with the final score in four digits, then thanks and farewell. The
// music is left fading out. Always 1.
int ecran_fin(SDL_Surface* ecran, int32_t score, const Ressources* r);

// The ending's digits: where each of the four is drawn, thousands first.
constexpr int FIN_X_CHIFFRES[4] = {425, 450, 475, 500};
constexpr int FIN_Y_CHIFFRES = 280;
// Where the title's blinking picture sits.
constexpr int TITRE_X_CLIGNOTANT = 160;
constexpr int TITRE_Y_CLIGNOTANT = 400;
