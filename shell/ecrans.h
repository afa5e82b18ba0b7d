// The front-end screens around the levels, as scenes (shell/scene.h): the intro, the title
// with its hidden code, the continue question, the game-over picture, the interlude and the
// ending. Each step below runs one frame of its screen: it reads the events of the pass just
// shown, draws the next picture and says when it is shown; it reads only keyboard events and
// the window-close event (never the joystick). Which screen comes when is the game
// sequence's business (shell/jeu.cpp), not theirs.
#pragma once

#include <cstdint>

#include "platform/plateforme.h"
#include "shell/scene.h"

// Programmer, resources and keyboard pictures, each until its own RETURN or a window close.
// Issue 1.
Pas pas_intro(Scene* s);

// Issue MODE_NORMAL or MODE_CHEAT (five TABs before RETURN), 0 to quit.
Pas pas_titre(Scene* s);

// Issue 1 continue, -1 refuse, 0 left with ESCAPE or the window closed (the sequence continues).
Pas pas_continue(Scene* s);

// "Images/Bad.png", loaded anew and drawn once, until RETURN, ESCAPE or a window close. Black
// when the picture cannot be had.
Pas pas_game_over(Scene* s);

// Five seconds of the score board animation between two levels; reads no input. Issue 0.
Pas pas_interlude(Scene* s);

// The cleared picture with the final score in four digits, then thanks and farewell. The
// music is left fading out. Issue 1.
Pas pas_fin(Scene* s);

// The ending's digits: where each of the four is drawn, thousands first.
constexpr int FIN_X_CHIFFRES[4] = {425, 450, 475, 500};
constexpr int FIN_Y_CHIFFRES = 280;
// Where the title's blinking picture sits.
constexpr int TITRE_X_CLIGNOTANT = 160;
constexpr int TITRE_Y_CLIGNOTANT = 400;
