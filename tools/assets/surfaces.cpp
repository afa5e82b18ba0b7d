// Reading the files of a pack folder (regular files only), pictures back the way the game's
// loaders do, and starting SDL headless for the checker, the review sheet and the benchmark.
#include "tools/assets/surfaces.h"

#include "shell/formats.h"

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// What a stat of something other than the expected kind found, "a FIFO", "a folder", ...
std::string genre(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file or a folder";
}

// Why a path could not be looked at, from the errno of its stat.
std::string inaccessible(const std::string& chemin, int numero) {
    struct stat lien;
    switch (numero) {
        case ENOENT:
            if (lstat(chemin.c_str(), &lien) == 0 && S_ISLNK(lien.st_mode)) return "missing (a symbolic link to nothing)";
            return "missing";
        case ENOTDIR: return "missing (a part of its path is not a folder)";
        case ELOOP: return "a symbolic link loop";
        case ENAMETOOLONG: return "its path is too long for the system";
        default: return std::string("cannot be reached: ") + std::strerror(numero);
    }
}

// Empty when chemin is of the expected kind (a folder or a regular file), otherwise what it is.
std::string defaut_genre(const std::string& chemin, bool dossier, struct stat* st) {
    if (stat(chemin.c_str(), st) != 0) return inaccessible(chemin, errno);
    if (dossier ? S_ISDIR(st->st_mode) : S_ISREG(st->st_mode)) return "";
    return genre(st->st_mode) + (dossier ? ", not a folder" : ", not a regular file");
}

}  // namespace

std::string chemin_affiche(const std::string& chemin) {
    if (chemin.size() <= 160) return chemin;
    return chemin.substr(0, 70) + "..." + chemin.substr(chemin.size() - 70) + " (" + std::to_string(chemin.size()) +
           " characters)";
}

std::string defaut_dossier(const std::string& chemin) {
    struct stat st;
    std::string defaut = defaut_genre(chemin, true, &st);
    if (!defaut.empty()) return defaut;
    DIR* d = opendir(chemin.c_str());
    if (!d) return std::string("cannot be read: ") + std::strerror(errno);
    closedir(d);
    return "";
}

bool lire_fichier_pack(const std::string& chemin, std::vector<uint8_t>* octets, std::string* raison) {
    octets->clear();
    struct stat st;
    *raison = defaut_genre(chemin, false, &st);
    // The game's own reader then: it refuses a file swapped for a FIFO meanwhile, and one
    // over the size the game reads.
    if (raison->empty()) *raison = lire_fichier_entier(chemin.c_str(), octets);
    return raison->empty();
}

SDL_Surface* decoder_comme_le_jeu(const std::vector<uint8_t>& octets, const std::string& chemin, bool png,
                                  std::string* raison) {
    SDL_RWops* flux = SDL_RWFromConstMem(octets.data(), int(octets.size()));
    SDL_Surface* s = nullptr;
    if (png) {
        // IMG_Load takes the type from the name's extension.
        const size_t point = chemin.rfind('.');
        std::string type = point == std::string::npos ? "" : chemin.substr(point + 1);
        s = flux ? IMG_LoadTyped_RW(flux, 1, type.data()) : nullptr;
        if (!s) *raison = std::string("IMG_Load cannot read it: ") + IMG_GetError();
    } else {
        s = flux ? SDL_LoadBMP_RW(flux, 1) : nullptr;
        if (!s) *raison = std::string("SDL_LoadBMP_RW cannot read it: ") + SDL_GetError();
    }
    return s;
}

SDL_Surface* charger_comme_le_jeu(const std::string& chemin, bool png, std::string* raison) {
    std::vector<uint8_t> octets;
    if (!lire_fichier_pack(chemin, &octets, raison)) return nullptr;
    return decoder_comme_le_jeu(octets, chemin, png, raison);
}

Image lire_surface(SDL_Surface* s) {
    Image im(s->w, s->h);
    SDL_LockSurface(s);
    int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        const auto* ligne = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = ligne + x * bpp;
            uint32_t v = 0;
            switch (bpp) {
                case 1: v = *p; break;
                case 2: v = uint32_t(p[0] | p[1] << 8); break;
                case 3:
                    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
                        v = uint32_t(p[0] | p[1] << 8 | p[2] << 16);
                    else
                        v = uint32_t(p[2] | p[1] << 8 | p[0] << 16);
                    break;
                default: v = uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24); break;
            }
            Uint8 r, g, b;
            SDL_GetRGB(v, s->format, &r, &g, &b);
            im.at(x, y) = valeur({r, g, b});
        }
    }
    SDL_UnlockSurface(s);
    return im;
}

bool demarrer_sdl(bool video) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO | (video ? SDL_INIT_VIDEO : 0)) != 0) {
        std::fprintf(stderr, "kestravel-assets: cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    if (video && !SDL_SetVideoMode(640, 480, 16, SDL_SWSURFACE)) {
        std::fprintf(stderr, "kestravel-assets: cannot set the 640 x 480 x 16 mode: %s\n", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048) != 0) {
        std::fprintf(stderr, "kestravel-assets: cannot open the audio device: %s\n", Mix_GetError());
        return false;
    }
    return true;
}

void arreter_sdl() {
    Mix_CloseAudio();
    SDL_Quit();
}
