// The game's screen on a real display (see platform/ecran_reel.h).
#include "platform/ecran_reel.h"

#include "platform/plateforme.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int LARGEUR = LARGEUR_ECRAN, HAUTEUR = HAUTEUR_ECRAN, PROFONDEUR = PROFONDEUR_ECRAN;

SDL_Surface* reel = nullptr;   // SDL's own screen
SDL_Surface* image = nullptr;  // the game's, when SDL's is larger; null: the game draws on SDL's
PlacementImage place{0, 0, 1};
bool tout_montrer = true;      // the next flip shows the whole screen (the black around too)

// The picture of the last flip, row after row: a screen that shows the same picture pass after
// pass (the intro's, the continue question's) costs a comparison instead of a flip, which on
// sdl12-compat converts and presents the whole window each time.
std::vector<uint8_t> derniere_image;
bool montrer_quand_meme = true;

bool sdl12_compat() {
    const SDL_version* v = SDL_Linked_Version();
    return v->major == 1 && v->minor == 2 && v->patch >= 50;  // classic SDL 1.2 ended at 1.2.15
}

// Whether the surface holds the picture of the last flip; if not, it becomes the last one.
bool image_inchangee(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) < 0) return false;
    const size_t ligne = static_cast<size_t>(s->w) * s->format->BytesPerPixel;
    const size_t taille = ligne * static_cast<size_t>(s->h);
    const auto* pixels = static_cast<const uint8_t*>(s->pixels);
    bool pareille = pixels && !montrer_quand_meme && derniere_image.size() == taille;
    for (int y = 0; pareille && y < s->h; ++y)
        pareille = std::memcmp(derniere_image.data() + y * ligne, pixels + y * s->pitch, ligne) == 0;
    if (!pareille && pixels) {
        derniere_image.resize(taille);
        for (int y = 0; y < s->h; ++y) std::memcpy(derniere_image.data() + y * ligne, pixels + y * s->pitch, ligne);
        montrer_quand_meme = false;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return pareille;
}

// The game's picture into SDL's screen at its place, each pixel a square of place.facteur.
void poser_image() {
    if (SDL_MUSTLOCK(reel) && SDL_LockSurface(reel) < 0) return;
    const int k = place.facteur;
    for (int y = 0; y < HAUTEUR; ++y) {
        const auto* source = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(image->pixels) + y * image->pitch);
        auto* premiere = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(reel->pixels) + (place.y + y * k) * reel->pitch) + place.x;
        if (k == 1) {
            std::memcpy(premiere, source, LARGEUR * sizeof(uint16_t));
            continue;
        }
        for (int x = 0; x < LARGEUR; ++x) std::fill_n(premiere + x * k, k, source[x]);
        for (int i = 1; i < k; ++i)
            std::memcpy(reinterpret_cast<uint8_t*>(premiere) + i * reel->pitch, premiere, LARGEUR * k * sizeof(uint16_t));
    }
    if (SDL_MUSTLOCK(reel)) SDL_UnlockSurface(reel);
}

}  // namespace

PlacementImage placer_image(int w, int h) {
    const int k = std::max(1, std::min(w / LARGEUR, h / HAUTEUR));
    return {std::max(0, (w - LARGEUR * k) / 2), std::max(0, (h - HAUTEUR * k) / 2), k};
}

void regler_sdl_avant_demarrage() {
    // sdl12-compat draws each flip with SDL 2's renderer. Its software renderer, on the window
    // surface SDL 2 keeps without OpenGL, shows the same pixels; a player's own choice stays.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

SDL_Surface* ouvrir_ecran_reel(uint32_t drapeaux) {
    fermer_ecran_reel();
    int w = LARGEUR, h = HAUTEUR;
    if (sdl12_compat() && (drapeaux & SDL_FULLSCREEN) &&
        (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)) {
        const SDL_VideoInfo* info = SDL_GetVideoInfo();
        if (info && info->current_w >= LARGEUR && info->current_h >= HAUTEUR) {
            w = info->current_w;
            h = info->current_h;
        }
    }
    reel = SDL_SetVideoMode(w, h, PROFONDEUR, drapeaux);
    if (!reel) return nullptr;
    if (reel->w == LARGEUR && reel->h == HAUTEUR) return reel;
    place = placer_image(reel->w, reel->h);
    const SDL_PixelFormat* f = reel->format;
    image = f->BitsPerPixel == PROFONDEUR && reel->w >= LARGEUR && reel->h >= HAUTEUR
                ? SDL_CreateRGBSurface(SDL_SWSURFACE, LARGEUR, HAUTEUR, PROFONDEUR, f->Rmask, f->Gmask, f->Bmask, 0)
                : nullptr;
    if (!image) {
        SDL_SetError("no %dx%dx%d picture could be had on a %dx%dx%d screen", LARGEUR, HAUTEUR, PROFONDEUR, reel->w,
                     reel->h, f->BitsPerPixel);
        reel = nullptr;
        return nullptr;
    }
    SDL_FillRect(reel, nullptr, SDL_MapRGB(f, 0, 0, 0));
    return image;
}

void montrer_ecran_reel(SDL_Surface* ecran) {
    if (!ecran || image_inchangee(ecran)) return;
    if (!image || ecran != image) {
        SDL_Flip(ecran);
        return;
    }
    poser_image();
    if (tout_montrer) {
        SDL_Flip(reel);
        tout_montrer = false;
    } else {
        SDL_UpdateRect(reel, place.x, place.y, LARGEUR * place.facteur, HAUTEUR * place.facteur);
    }
}

void reafficher_ecran_reel() {
    montrer_quand_meme = true;
    tout_montrer = true;
}

bool ecran_reel_a_remontrer() { return montrer_quand_meme; }

void fermer_ecran_reel() {
    if (image) SDL_FreeSurface(image);
    image = nullptr;
    reel = nullptr;
    derniere_image.clear();
    reafficher_ecran_reel();
}
