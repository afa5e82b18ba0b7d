// The game's screen on a real display, private to the real platform: how SDL is set up before
// it starts, the window the 640 x 480 picture is shown in, and the flip.
//
// The game draws on a 640 x 480 x 16 surface and never learns what is around it. Classic SDL
// 1.2 makes a full-screen window of the display's size itself and centres that mode in it.
// SDL 2's SDL 1.2 (sdl12-compat) instead makes a window of the mode's size and asks the window
// manager to make it full screen: without one (a kiosk, a bare X session) the window stays
// 640 x 480 while SDL draws as for the whole display, and only part of the picture is seen.
// There the screen is set to the display's own size, so the window covers the display with or
// without a window manager, and the picture is shown in its middle, each pixel made a square of
// as many pixels as fit (2 x 2 on 1920 x 1080), with black around it.
//
// What a flip costs on sdl12-compat is mostly SDL 2's renderer: by default it draws through
// OpenGL, which without a graphics card is Mesa's software rasteriser (a dozen threads, some
// 90 MB, and a crash inside the driver when the address space is limited). The software
// renderer on SDL 2's own window surface shows the same pixels for a fraction of it: that is
// set before SDL starts, unless the player set it otherwise.
#pragma once

#include <SDL.h>

#include <cstdint>

// Before anything of SDL runs.
void regler_sdl_avant_demarrage();

// Sets the video mode (flags as SDL_SetVideoMode takes them) and gives the surface the game
// draws on, 640 x 480 x 16; null, with SDL's error, when no mode can be had.
SDL_Surface* ouvrir_ecran_reel(uint32_t drapeaux);
// The flip: shows what the game drew, unless it is the picture already shown.
void montrer_ecran_reel(SDL_Surface* ecran);
// The window may have lost what it showed (uncovered, shown again): the next flip shows the
// picture whatever it is.
void reafficher_ecran_reel();
// Whether the window may have lost what it showed since the last flip: a frame with nothing
// new to show (a still picture) is flipped all the same then.
bool ecran_reel_a_remontrer();
// Frees what ouvrir_ecran_reel made beside SDL's own screen (before SDL_Quit).
void fermer_ecran_reel();

// Where the 640 x 480 picture lands on a display of w x h: its top-left corner and the side of
// the square each of its pixels becomes.
struct PlacementImage {
    int x, y, facteur;
};
PlacementImage placer_image(int w, int h);
