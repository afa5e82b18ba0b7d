// Small helpers the tests share: the headless screen and reading back a pixel's colour.
// Owns no test of its own.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include <unistd.h>

namespace outils_test {

// The 640 x 480 16-bit screen on SDL's dummy drivers, opened on first use and opened again if
// another test shut SDL down meanwhile. Null only when SDL cannot give it.
inline SDL_Surface* ecran_test() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_Surface* ecran = SDL_GetVideoSurface();
    if (!ecran) ecran = SDL_SetVideoMode(640, 480, 16, 0);
    return ecran;
}

// The screen as above, and the audio device open as the game opens it (sounds and music
// cannot be loaded without one). False when SDL cannot give either.
inline bool ecran_et_son_test() {
    if (!ecran_test()) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    int frequence, canaux;
    Uint16 format;
    if (!Mix_QuerySpec(&frequence, &format, &canaux))
        return Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048) == 0;
    return true;
}

// A path in the temporary folder that no other test process uses (ctest runs them at once).
inline std::string fichier_temporaire(const std::string& nom) {
    return "/tmp/kestravel_test_" + std::to_string(getpid()) + "_" + nom;
}

struct RGB {
    uint8_t r, g, b;
    bool operator==(const RGB&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const RGB& c) {
    return o << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// The colour at (x, y) of any surface (8 to 32 bits), read directly from its memory.
inline RGB lire_rgb(SDL_Surface* s, int x, int y) {
    const bool verrou = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    uint32_t v = 0;
    switch (s->format->BytesPerPixel) {
        case 1: v = p[0]; break;
        case 2: { uint16_t m; std::memcpy(&m, p, 2); v = m; break; }
        case 3: v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; break;  // little-endian hosts
        default: std::memcpy(&v, p, 4); break;
    }
    if (verrou) SDL_UnlockSurface(s);
    RGB c{};
    SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
    return c;
}

// The colour c as the surface s can hold it (a 16-bit surface keeps 5 or 6 bits per colour).
inline RGB dans_le_format(SDL_Surface* s, RGB c) {
    RGB r{};
    SDL_GetRGB(SDL_MapRGB(s->format, c.r, c.g, c.b), s->format, &r.r, &r.g, &r.b);
    return r;
}

// A software surface in the screen's 16-bit format (RGB 565), filled with one colour.
inline SDL_Surface* creer_surface_test(int w, int h, RGB fond = {0, 0, 0}) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, fond.r, fond.g, fond.b));
    return s;
}

}  // namespace outils_test
