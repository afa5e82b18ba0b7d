// Small helpers the tests share: the headless screen, reading back a pixel's colour, the
// temporary folders, a file's bytes and a program's output. Owns no test of its own.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <sys/wait.h>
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

// Closes the audio device as often as it was opened (each Mix_OpenAudio counts one opening,
// and SDL_Quit alone closes none), then shuts SDL down: what a test that must start from no
// device and no screen calls first, whatever the tests before it left open.
inline void fermer_son_et_sdl() {
    int frequence, canaux;
    Uint16 format;
    while (Mix_QuerySpec(&frequence, &format, &canaux)) Mix_CloseAudio();
    SDL_Quit();
}

// The temporary folder: $TMPDIR when set (the suite gives every test process the build
// folder's own, and fails if anything is left in it at the end), else /tmp. Tests write only
// there.
inline std::string racine_temporaire() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// A new empty folder of its own in the temporary folder, named after what it holds.
inline std::string creer_dossier_temporaire(const std::string& sujet) {
    std::string modele = racine_temporaire() + "/kestravel-" + sujet + "-XXXXXX";
    if (!mkdtemp(modele.data()))
        throw std::runtime_error("cannot make a folder in " + racine_temporaire() + ": " + std::strerror(errno));
    return modele;
}

// A folder of its own, removed with everything in it when it goes out of scope: at the end
// of the test or fixture that holds it, passed, failed or stopped by a failed assertion.
class DossierTemporaire {
public:
    explicit DossierTemporaire(const std::string& sujet = "essai") : chemin_(creer_dossier_temporaire(sujet)) {}
    ~DossierTemporaire() {
        std::error_code e;
        std::filesystem::remove_all(chemin_, e);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    const std::string& chemin() const { return chemin_; }
    std::string operator/(const std::string& nom) const { return chemin_ + "/" + nom; }

private:
    std::string chemin_;
};

// This process's own folder in the temporary folder (below), and who made it. Never
// destroyed, so that the exit handler still finds it whatever runs before it.
struct DossierDuProcessus {
    pid_t createur;
    std::string chemin;
};
inline DossierDuProcessus* dossier_du_processus_fait = nullptr;

// The exit handler: removes this process's folder with everything in it, but only in the
// process that made it. A child forked by a test (a death test's among them) runs the same
// exit handlers, and its parent still needs the folder.
inline void retirer_dossier_du_processus() {
    const DossierDuProcessus* d = dossier_du_processus_fait;
    if (!d || getpid() != d->createur) return;
    std::error_code e;
    std::filesystem::remove_all(d->chemin, e);
}

// This process's own folder in the temporary folder, made on first use and removed when
// the process exits normally.
inline const std::string& dossier_du_processus() {
    [[maybe_unused]] static const bool fait = [] {
        dossier_du_processus_fait =
            new DossierDuProcessus{getpid(), creer_dossier_temporaire("processus-" + std::to_string(getpid()))};
        std::atexit(retirer_dossier_du_processus);
        return true;
    }();
    return dossier_du_processus_fait->chemin;
}

// A path in this process's own folder (ctest runs many test processes at once), removed
// when the process exits if the test did not remove it.
inline std::string fichier_temporaire(const std::string& nom) {
    return dossier_du_processus() + "/" + nom;
}

// The whole file, as bytes ("" when it cannot be read).
inline std::string contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// What a program a test ran printed on its standard output, and its exit status (-1 when
// it did not exit by itself or could not be started).
struct Sortie {
    int statut = -1;
    std::string texte;
};

// Runs a shell command (its words quoted and its redirections given by the caller) and
// reads its standard output to the end.
inline Sortie executer(const std::string& commande) {
    Sortie s;
    FILE* f = popen(commande.c_str(), "r");
    if (!f) return s;
    char tampon[4096];
    for (size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;) s.texte.append(tampon, n);
    const int brut = pclose(f);
    s.statut = WIFEXITED(brut) ? WEXITSTATUS(brut) : -1;
    return s;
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

// Whether two surfaces of the same size and depth hold the same pixels, over their first
// `lignes` rows (all of them when lignes is negative). False when either is missing.
inline bool memes_pixels(SDL_Surface* a, SDL_Surface* b, int lignes = -1) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel) return false;
    const int n = lignes < 0 || lignes > a->h ? a->h : lignes;
    for (int y = 0; y < n; ++y) {
        const uint8_t* la = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const uint8_t* lb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        if (std::memcmp(la, lb, size_t(a->w) * a->format->BytesPerPixel) != 0) return false;
    }
    return true;
}

// A word for the shell, in single quotes (the paths the tests make hold none).
inline std::string entre_guillemets(const std::string& s) { return "'" + s + "'"; }

// A software surface in the screen's 16-bit format (RGB 565), filled with one colour.
inline SDL_Surface* creer_surface_test(int w, int h, RGB fond = {0, 0, 0}) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, fond.r, fond.g, fond.b));
    return s;
}

}  // namespace outils_test
