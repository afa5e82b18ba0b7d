// Rect: every position and size on screen (x and y signed 16-bit, w and h unsigned 16-bit,
// origin top left, y downwards). It is SDL's own rectangle, so it goes to the platform's
// blit as it is.
#pragma once

#include <SDL.h>

#include <cstdint>

using Rect = SDL_Rect;

// The four values truncated to 16 bits.
Rect creer_rect(int32_t x, int32_t y, int32_t w, int32_t h);
