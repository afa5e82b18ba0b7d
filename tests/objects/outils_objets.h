// Shared by the tests of ships, enemies and the level: a headless 640 x 480 screen, plain
// coloured test pictures, pixel reading, little WAV files for the sound log, and the arena
// emptied after every test. Only test code uses it.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include "objects/arene.h"
#include "objects/rect.h"
#include "platform/plateforme.h"
#include "platform/simulation.h"
#include "tests/commun/outils_test.h"
#include "tests/commun/sons_test.h"

namespace outils {

using Rgb = outils_test::RGB;

constexpr Rgb NOIR{0, 0, 0};

// SDL with video and audio on the dummy drivers. Other suites may shut SDL down after
// themselves, so it is checked, and started again, before every test.
inline void demarrer_sdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const Uint32 voulu = SDL_INIT_VIDEO | SDL_INIT_AUDIO;
    int frequence = 0, canaux = 0;
    Uint16 format = 0;
    if (SDL_WasInit(voulu) != voulu) {
        // The mixer counts its openings; one left over from before SDL_Quit is stale.
        while (Mix_QuerySpec(&frequence, &format, &canaux) != 0) Mix_CloseAudio();
        if (SDL_Init(voulu) != 0) FAIL() << SDL_GetError();
    }
    if (Mix_QuerySpec(&frequence, &format, &canaux) == 0 &&
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
        FAIL() << Mix_GetError();
}

// The game's screen: 640 x 480 at 16 bits, as the game sets it.
inline SDL_Surface* ecran_de_jeu() { return outils_test::ecran_test(); }

// The colour at (x, y), with only the bits the surface's format holds.
inline Rgb lire(SDL_Surface* s, int x, int y) {
    Rgb c = outils_test::lire_rgb(s, x, y);
    // Dropping the bits the format cannot hold gives back the colour the test asked for,
    // whether or not SDL fills the low bits when it widens a channel.
    const SDL_PixelFormat* f = s->format;
    c.r = uint8_t(c.r >> f->Rloss << f->Rloss);
    c.g = uint8_t(c.g >> f->Gloss << f->Gloss);
    c.b = uint8_t(c.b >> f->Bloss << f->Bloss);
    return c;
}

inline void effacer(SDL_Surface* s, Rgb c = NOIR) {
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// A picture of one colour in the screen's format, black see-through as the game's are.
// The colours the tests pick survive the 16-bit screen exactly (multiples of 8 and 4).
inline SDL_Surface* image_unie(int w, int h, Rgb c) {
    SDL_Surface* e = ecran_de_jeu();
    const SDL_PixelFormat* f = e->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                          f->Bmask, f->Amask);
    effacer(s, c);
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 0, 0, 0));
    return s;
}

// A strip of frames of w x h side by side, frame k in couleurs[k].
inline SDL_Surface* bande(int w, int h, const std::vector<Rgb>& couleurs) {
    SDL_Surface* s = image_unie(w * int(couleurs.size()), h, NOIR);
    for (size_t k = 0; k < couleurs.size(); ++k) {
        SDL_Rect r{static_cast<Sint16>(w * int(k)), 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, couleurs[k].r, couleurs[k].g, couleurs[k].b));
    }
    return s;
}

// Where a colour shows on a surface: its bounding box, w 0 when it is nowhere.
inline SDL_Rect etendue(SDL_Surface* s, Rgb c) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (lire(s, x, y) == c) {
                if (x < x0) x0 = x;
                if (y < y0) y0 = y;
                if (x > x1) x1 = x;
                if (y > y1) y1 = y;
            }
    if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0 + 1),
                    static_cast<Uint16>(y1 - y0 + 1)};
}

inline bool meme_rect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

inline std::string texte(const SDL_Rect& r) {
    std::ostringstream o;
    o << "(" << r.x << "," << r.y << "," << r.w << "," << r.h << ")";
    return o.str();
}

using outils_test::memes_pixels;

// A short silent WAV (10 ms); the sound log names it by this path. The path is the test
// program's own, as the suite runs many of them at once.
inline std::string ecrire_wav(const std::string& nom) {
    return outils_test::ecrire_wav(outils_test::fichier_temporaire(nom), 10);
}

// The sounds played, as (channel, file, times played again).
struct Son {
    int canal;
    std::string chemin;
    int fois_en_plus;
    bool operator==(const Son&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Son& s) {
    return o << "{" << s.canal << ", " << s.chemin << ", " << s.fois_en_plus << "}";
}

inline std::vector<Son> sons_joues() {
    std::vector<Son> v;
    for (const AppelMixeur& e : sim_journal())
        if (e.genre == AppelMixeur::SON) v.push_back({e.canal, e.chemin, e.valeur});
    return v;
}

// Base fixture: a fresh simulated platform and screen, every test picture freed, and the
// arena emptied after each test.
class Fixture : public ::testing::Test {
protected:
    SDL_Surface* ecran = nullptr;
    std::vector<SDL_Surface*> images;
    std::vector<Mix_Chunk*> sons;

    void SetUp() override {
        demarrer_sdl();
        sim_reinitialiser();
        ecran = ecran_de_jeu();
        ASSERT_NE(ecran, nullptr) << SDL_GetError();
        effacer(ecran);
    }
    void TearDown() override {
        liberer_tout();
        for (SDL_Surface* s : images) SDL_FreeSurface(s);
        for (Mix_Chunk* s : sons) pf_liberer_son(s);
    }
    // The audio device is closed before the program ends: an audio thread still running
    // at exit can crash the test program after every test passed.
    static void TearDownTestSuite() { outils_test::fermer_son_et_sdl(); }
    SDL_Surface* unie(int w, int h, Rgb c) { return garder(image_unie(w, h, c)); }
    SDL_Surface* garder(SDL_Surface* s) {
        images.push_back(s);
        return s;
    }
    Mix_Chunk* son(const std::string& nom) {
        Mix_Chunk* s = pf_charger_son(ecrire_wav(nom).c_str());
        EXPECT_NE(s, nullptr) << Mix_GetError();
        sons.push_back(s);
        return s;
    }
};

}  // namespace outils
