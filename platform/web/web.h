// What the browser's SDL (platform/web/sdl_web.cpp) asks of the browser's platform
// (platform/web/web.cpp). Private to platform/web.
#pragma once

// The canvas takes the video mode's size.
void web_ouvrir_ecran(int largeur, int hauteur);
// SDL_Quit: the program is over; the page says so.
void web_fin_du_programme();
