// The browser's platform: the seam (platform/plateforme.h) on the page's clock, keyboard,
// gamepad, canvas and Web Audio. Linked into the web build instead of platform/reelle.cpp,
// beside the browser's SDL (platform/web/sdl_web.cpp); the browser side of each call is in
// platform/web/plateforme.js.
//
// A browser tab freezes while a program runs without giving the page back its turn, and a
// page cannot sleep: so the game's frame loop is the page's. pf_boucle leaves the program's
// call stack standing and returns the page its turn; from then on the page's timers call the
// game's step at the moment each step asks for (web_tour below), one timer a wait, none
// while the page is hidden. The screen shows at most one picture per frame period, as a
// display refreshes.
//
// The page can also replay an input script (platform/script.cpp) instead of the keyboard: the
// clock is then the simulator's virtual one and the frames are counted as the simulator
// counts them (a frame is one step that ends one), so the browser plays the very game the
// simulator plays, as fast as it can draw, silent, with pictures of the frames the page asks
// for.
#include <emscripten.h>
#include <emscripten/stack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/duree_son.h"
#include "platform/plateforme.h"
#include "platform/sdl_commun.h"
#include "platform/simulation.h"
#include "platform/web/web.h"

// ---- the browser side (platform/web/plateforme.js) --------------------------------------

EM_JS(char*, web_script_rejeu, (), {
    var s = Module["kestravel"].rejeu;
    if (typeof s != "string") return 0;
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
EM_JS(double, web_trames_rejeu, (), { return Number(Module["kestravel"].trames) || 0; });
EM_JS(int, web_evenement_suivant, (), {
    var f = Module["kestravel"].file;
    return f.length ? f.shift() : -1;
});
EM_JS(int, web_manette, (uint8_t* boutons, int nombre), { return Module["kestravel"].manette(boutons, nombre); });
EM_JS(double, web_horloge, (), { return Module["kestravel"].horloge(); });
EM_JS(void, web_rejeu_illisible, (const char* erreur), { Module["kestravel"].rejeuIllisible(UTF8ToString(erreur)); });
EM_JS(void, web_rejeu_fini, (double trames), { Module["kestravel"].rejeuFini(trames); });
// The frame loop's calls back: web_tour after `ms` milliseconds, or at the page's next turn,
// once the page is shown; the program's stack pointer set back below pf_boucle's frame first
// (where the game's state stands), since leaving pf_boucle put it above.
EM_JS(void, web_minuteur, (double ms, uintptr_t pile), {
    Module["kestravel"].minuteur(ms, function() {
        stackRestore(pile);
        _web_tour();
    });
});
EM_JS(void, web_ceder_tour, (uintptr_t pile), {
    Module["kestravel"].tour(function() {
        stackRestore(pile);
        _web_tour();
    });
});
EM_JS(void, web_retard, (), { ++Module["kestravel"].retards; });
EM_JS(void, web_canvas, (int largeur, int hauteur), { Module["kestravel"].canvas(largeur, hauteur); });
EM_JS(void, web_montrer, (const uint8_t* rgba, int largeur, int hauteur, bool meme),
      { Module["kestravel"].montrer(rgba, largeur, hauteur, meme); });
EM_JS(void, web_trame_jouee, (double trame, double horloge), { Module["kestravel"].trameJouee(trame, horloge); });
EM_JS(int, web_photo_voulue, (double trame), { return Module["kestravel"].photoVoulue(trame); });
EM_JS(void, web_photo, (double trame), { Module["kestravel"].photo(trame); });
EM_JS(void, web_fin, (), { Module["kestravel"].fin(); });
EM_JS(int, web_charger_son, (const char* chemin), { return Module["kestravel"].charger(UTF8ToString(chemin)); });
EM_JS(void, web_jouer_son, (int canal, int son, int fois_en_plus), { Module["kestravel"].jouerSon(canal, son, fois_en_plus); });
EM_JS(void, web_fondu_canal, (int canal, int ms), { Module["kestravel"].fonduCanal(canal, ms); });
EM_JS(void, web_jouer_musique, (int son, int fois_en_plus), { Module["kestravel"].jouerMusique(son, fois_en_plus); });
EM_JS(void, web_fondu_musique, (int ms), { Module["kestravel"].fonduMusique(ms); });
EM_JS(int, web_audio, (), { return Module["kestravel"].audio() ? 1 : 0; });

namespace {

// In a replay, the page gets its turn back after this much drawing, in milliseconds.
constexpr double TRANCHE_REJEU_MS = 16;
constexpr int NB_BOUTONS = 16;
// The standard gamepad's buttons that act as RETURN on the screens: A and start.
constexpr int BOUTONS_RETOUR[] = {0, 9};

struct Etat {
    bool pret = false;
    bool rejeu = false;
    uint64_t fin_rejeu = 0;  // a replay idles once this many frames are played
    uint32_t horloge_virtuelle = 0;
    // Frames, counted as the simulator counts them.
    uint64_t trame = 0;
    bool pilote_lance = false;
    std::function<void(uint64_t)> pilote;
    std::function<uint32_t(uint64_t)> cout_trame;  // a replay's frames that take time
    double derniere_cession = 0;  // when a replay last gave the page its turn (page time)
    // The game's clock in play, in milliseconds (plateforme.js's clock, which stands still
    // while the page is hidden): the page's whole milliseconds, or the deadline last come
    // if that is later (see venu). Never more than one millisecond ahead of the page's.
    uint64_t plancher = 0;
    // Input.
    std::deque<SDL_Event> file;
    uint8_t touches[SDLK_LAST] = {};
    bool manette_branchee = false;
    bool manette_ouverte = false;
    int evenements_manette = SDL_IGNORE;
    uint8_t chapeau = 0;
    uint8_t boutons[NB_BOUTONS] = {};
    // Whether the game read the joystick in this frame, and in the previous one: a level
    // reads it every frame of play, a screen never does.
    bool manette_lue = false;
    bool manette_lue_avant = false;
    // The game's screen, shown at each picture of its frame loop, as the canvas wants it.
    SDL_Surface* ecran = nullptr;
    std::vector<uint8_t> rgba;
    std::vector<uint64_t> image_montree;  // the screen's pixels as last shown
    std::vector<uint32_t> couleurs;  // RGBA of every 16-bit pixel value
    const SDL_PixelFormat* format_couleurs = nullptr;
    // Music: playing until its file's end, or until a fade-out is over.
    Mix_Music* musique = nullptr;
    MusiqueJouee temps_musique;
};

Etat etat;

struct Son {
    int id;
    uint32_t duree;
};
std::map<const void*, Son> sons;  // every loaded music and sound
int faux_joystick;                // its address stands for the opened joystick

// The page's clock, standing still while the page is hidden (plateforme.js), in milliseconds.
double maintenant() { return web_horloge(); }
// Its whole milliseconds, and the game's clock in play.
uint64_t ms_page() { return static_cast<uint64_t>(std::floor(maintenant())); }
uint64_t horloge_jeu() { return std::max(ms_page(), etat.plancher); }

// For good: the program goes no further and the page keeps its turn (the page says why).
[[noreturn]] void arreter() { emscripten_exit_with_live_runtime(); }

// The last frame a script's lines act on (a hold, hat or cost line lasts N frames from F),
// for a script the pilot has already read whole; 0 for a script without a line.
uint64_t derniere_trame(const std::string& script) {
    static const char* const DUREES[] = {"hold", "holdbutton", "hat", "cost"};
    uint64_t fin = 0;
    std::istringstream lignes(script);
    for (std::string ligne; std::getline(lignes, ligne);) {
        std::istringstream mots(ligne.substr(0, ligne.find('#')));
        std::vector<std::string> m;
        for (std::string mot; mots >> mot;) m.push_back(mot);
        if (m.size() < 2 || m[0].find_first_not_of("0123456789") != std::string::npos) continue;
        uint64_t f = std::strtoull(m[0].c_str(), nullptr, 10);
        if (std::find(std::begin(DUREES), std::end(DUREES), m[1]) != std::end(DUREES))
            f += std::strtoull(m.back().c_str(), nullptr, 10) - 1;
        fin = std::max(fin, f);
    }
    return fin;
}

void demarrer() {
    if (etat.pret) return;
    etat.pret = true;
    etat.derniere_cession = maintenant();
    if (char* script = web_script_rejeu()) {
        etat.rejeu = true;
        std::string erreur;
        std::function<void(uint64_t)> pilote;
        const std::string texte = script;
        std::free(script);
        if (!sim_compiler_script(texte, &pilote, &erreur)) {
            // Nothing is played: the page says why and the program goes no further.
            web_rejeu_illisible(erreur.c_str());
            arreter();
        }
        etat.pilote = std::move(pilote);
        const double voulues = web_trames_rejeu();
        etat.fin_rejeu = voulues > 0 ? static_cast<uint64_t>(voulues) : derniere_trame(texte) + 1;
    } else {
        // The page's gamepad is joystick 0 whenever one is plugged in: browsers show a
        // gamepad only once it is used, long after start-up has looked for joysticks.
        etat.manette_branchee = true;
    }
}

void lancer_pilote() {
    if (etat.pilote_lance) return;
    etat.pilote_lance = true;
    if (etat.pilote) etat.pilote(etat.trame);
}

void pousser(const SDL_Event& e) { etat.file.push_back(e); }

void pousser_touche(SDLKey touche) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = touche;
    pousser(e);
}

// The keyboard's and the gamepad's news since the last look, as SDL pumps its events.
void pomper() {
    if (etat.rejeu) {
        lancer_pilote();
        return;
    }
    for (int code; (code = web_evenement_suivant()) >= 0;) {
        const bool enfoncee = code >> 16;
        const int touche = code & 0xFFFF;
        if (touche <= 0 || touche >= SDLK_LAST) continue;
        etat.touches[touche] = enfoncee ? 1 : 0;
        SDL_Event e{};
        e.type = enfoncee ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.state = enfoncee ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = static_cast<SDLKey>(touche);
        pousser(e);
    }
    uint8_t boutons[NB_BOUTONS] = {};
    const uint8_t chapeau = static_cast<uint8_t>(web_manette(boutons, NB_BOUTONS));
    // On a screen, the gamepad alone gets a player through: A or start is RETURN, the
    // directional pad's left and right are LEFT and RIGHT. A level reads the joystick as
    // it is, so none of this reaches one in play.
    if (!etat.manette_lue_avant && etat.manette_ouverte) {
        bool retour = false;
        for (int b : BOUTONS_RETOUR) retour = retour || (boutons[b] && !etat.boutons[b]);
        if (retour) pousser_touche(SDLK_RETURN);
        if ((chapeau & SDL_HAT_LEFT) && !(etat.chapeau & SDL_HAT_LEFT)) pousser_touche(SDLK_LEFT);
        if ((chapeau & SDL_HAT_RIGHT) && !(etat.chapeau & SDL_HAT_RIGHT)) pousser_touche(SDLK_RIGHT);
    }
    etat.chapeau = chapeau;
    for (int b = 0; b < NB_BOUTONS; ++b) {
        if (boutons[b] && !etat.boutons[b] && etat.manette_ouverte && etat.evenements_manette == SDL_ENABLE) {
            SDL_Event e{};
            e.type = SDL_JOYBUTTONDOWN;
            e.jbutton.type = SDL_JOYBUTTONDOWN;
            e.jbutton.which = 0;
            e.jbutton.button = static_cast<Uint8>(b);
            e.jbutton.state = SDL_PRESSED;
            pousser(e);
        }
        etat.boutons[b] = boutons[b];
    }
}

// The end of a frame, as the simulator ends one: a replay's frame cost, the count, and
// whether the game read the joystick in it; in a replay, the pilot's call for the next frame.
void finir_trame() {
    if (etat.rejeu && etat.cout_trame) etat.horloge_virtuelle += etat.cout_trame(etat.trame);
    ++etat.trame;
    etat.pilote_lance = false;
    etat.manette_lue_avant = etat.manette_lue;
    etat.manette_lue = false;
}

// The screen's pixels as RGBA, converted by the screen format's own rule (SDL_GetRGB).
void convertir_ecran(SDL_Surface* ecran) {
    const int n = ecran->w * ecran->h;
    etat.rgba.resize(size_t(n) * 4);
    const SDL_PixelFormat* f = ecran->format;
    if (f->BytesPerPixel == 2 && etat.format_couleurs != f) {
        etat.couleurs.resize(65536);
        for (uint32_t v = 0; v < 65536; ++v) {
            Uint8 r, g, b;
            SDL_GetRGB(v, f, &r, &g, &b);
            etat.couleurs[v] = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xFF000000u;
        }
        etat.format_couleurs = f;
    }
    auto* sortie = reinterpret_cast<uint32_t*>(etat.rgba.data());
    for (int y = 0; y < ecran->h; ++y) {
        const uint8_t* ligne = static_cast<const uint8_t*>(ecran->pixels) + y * ecran->pitch;
        uint32_t* o = sortie + y * ecran->w;
        if (f->BytesPerPixel == 2) {
            const auto* p = reinterpret_cast<const uint16_t*>(ligne);
            for (int x = 0; x < ecran->w; ++x) o[x] = etat.couleurs[p[x]];
        } else {
            const auto* p = reinterpret_cast<const uint32_t*>(ligne);
            for (int x = 0; x < ecran->w; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(p[x], f, &r, &g, &b);
                o[x] = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xFF000000u;
            }
        }
    }
}

// Whether the screen holds the picture last shown (and if not, it is kept as the last shown):
// a still screen, drawn again pass after pass, is not converted nor put on the canvas again.
bool meme_image(const SDL_Surface* ecran) {
    const size_t octets = size_t(ecran->pitch) * size_t(ecran->h);
    if (octets % sizeof(uint64_t)) return false;
    const size_t mots = octets / sizeof(uint64_t);
    const auto* pixels = static_cast<const uint64_t*>(ecran->pixels);
    std::vector<uint64_t>& vue = etat.image_montree;
    if (vue.size() == mots) {
        size_t i = 0;
        while (i < mots && vue[i] == pixels[i]) ++i;
        if (i == mots) return true;
        std::copy(pixels + i, pixels + mots, vue.begin() + i);
        return false;
    }
    vue.assign(pixels, pixels + mots);
    return false;
}

void montrer(SDL_Surface* ecran) {
    const bool meme = meme_image(ecran);
    if (!meme) convertir_ecran(ecran);
    web_montrer(etat.rgba.data(), ecran->w, ecran->h, meme);
}

std::vector<uint8_t> lire_fichier(const char* chemin) {
    std::vector<uint8_t> octets;
    std::FILE* f = std::fopen(chemin, "rb");
    if (!f) return octets;
    uint8_t tampon[1 << 16];
    for (size_t lu; (lu = std::fread(tampon, 1, sizeof tampon, f)) > 0;) octets.insert(octets.end(), tampon, tampon + lu);
    std::fclose(f);
    return octets;
}

bool fini_par(const char* s, const char* suffixe) {
    const size_t n = std::strlen(s), m = std::strlen(suffixe);
    return n >= m && strcasecmp(s + n - m, suffixe) == 0;
}

// A music or sound of the pack: its file is checked by the catalogue before it gets here;
// the browser decodes it meanwhile (without audio, it is kept silent).
template <class T>
T* charger(const char* chemin) {
    std::FILE* f = std::fopen(chemin, "rb");
    if (!f) {
        SDL_SetError("Couldn't open %s", chemin);
        return nullptr;
    }
    std::fclose(f);
    const std::vector<uint8_t> octets = lire_fichier(chemin);
    const uint32_t duree = fini_par(chemin, ".ogg")   ? duree_ogg(octets.data(), octets.size())
                           : fini_par(chemin, ".wav") ? duree_wav(octets.data(), octets.size())
                                                      : 0;
    T* actif = static_cast<T*>(std::calloc(1, 64));
    if (!actif) return nullptr;
    sons[actif] = {etat.rejeu ? -1 : web_charger_son(chemin), duree};
    return actif;
}

void liberer(void* actif) {
    if (!actif) return;
    sons.erase(actif);
    std::free(actif);
}

int id_de(const void* actif) {
    auto it = sons.find(actif);
    return it != sons.end() ? it->second.id : -1;
}

}  // namespace

void web_ouvrir_ecran(int largeur, int hauteur) {
    demarrer();
    web_canvas(largeur, hauteur);
}

void web_fin_du_programme() { web_fin(); }

// ---- the seam ---------------------------------------------------------------------------

// Whole milliseconds of the game's clock since start, which the tick count gives modulo
// 2^32 as SDL's does.
uint32_t pf_horloge() {
    demarrer();
    return etat.rejeu ? etat.horloge_virtuelle : static_cast<uint32_t>(horloge_jeu());
}

// A page has no loop but its own (pf_boucle): a second one is a fault of the game, stopped
// where it happens (a line on the console, then the page says the game stopped).
namespace {
[[noreturn]] void hors_de_la_boucle(const char* appel) {
    std::fprintf(stderr, "kestravel: %s in the page (the page has one frame loop, the game's)\n", appel);
    std::abort();
}
}  // namespace

SDL_Surface* pf_ouvrir_ecran(const char* titre) {
    SDL_Surface* ecran = SDL_SetVideoMode(LARGEUR_ECRAN, HAUTEUR_ECRAN, PROFONDEUR_ECRAN, SDL_FULLSCREEN | SDL_DOUBLEBUF);
    if (ecran) SDL_WM_SetCaption(titre, titre);
    etat.ecran = ecran;
    return ecran;
}

void pf_ouvrir_son() {
    pf_preparer_son();
    if (Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048) != 0)
        std::printf("Warning: Couldn't set 44100 Hz 16-bit audio\n Reason: %s\n", SDL_GetError());
}

bool pf_demarrer() { return SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == 0; }

void pf_fermer() {
    Mix_CloseAudio();
    SDL_Quit();
}

// A page is ended by closing it: no signal ever asks the game to end.
void pf_ecouter_arret() {}
int pf_arret_demande() { return 0; }
void pf_finir_comme_demande() {}
void pf_preparer_son() {}

// The page's joystick is the browser's gamepad: no device is opened.
void pf_ecarter_manettes_douteuses() {}

int pf_evenement(SDL_Event* e) {
    demarrer();
    pomper();
    if (etat.file.empty()) return 0;
    *e = etat.file.front();
    etat.file.pop_front();
    return 1;
}

const uint8_t* pf_touches() {
    demarrer();
    pomper();
    return etat.touches;
}

int pf_nb_manettes() {
    demarrer();
    return etat.manette_branchee ? 1 : 0;
}
SDL_Joystick* pf_ouvrir_manette(int index) {
    if (!etat.manette_branchee || index != 0) return nullptr;
    etat.manette_ouverte = true;
    return reinterpret_cast<SDL_Joystick*>(&faux_joystick);
}
void pf_fermer_manette(SDL_Joystick* j) {
    if (j) etat.manette_ouverte = false;
}
void pf_evenements_manette(int e) { etat.evenements_manette = e; }
uint8_t pf_chapeau(SDL_Joystick* j, int chapeau) {
    etat.manette_lue = true;
    return j && chapeau == 0 ? etat.chapeau : 0;
}
uint8_t pf_bouton(SDL_Joystick* j, int bouton) {
    etat.manette_lue = true;
    return j && bouton >= 0 && bouton < NB_BOUTONS ? etat.boutons[bouton] : 0;
}

void pf_blit(SDL_Surface* source, const SDL_Rect* zone, SDL_Surface* cible, int x, int y) {
    if (!source || !cible) return;
    blit_sur_copies(source, zone, cible, x, y);
}
void pf_remplir(SDL_Surface* cible, uint32_t couleur) {
    if (cible) SDL_FillRect(cible, nullptr, couleur);
}

bool pf_dessin_actif() { return true; }

uint64_t pf_trames() { return etat.trame; }

// ---- the frame loop: the page's timers call the game's step ------------------------------
//
// A step says when its frame ends and when the next step is due (platform/plateforme.h); the
// loop below does what the desktop's does between two steps, but instead of sleeping it asks
// the page to call it back at that moment (one timer) and gives the page its turn. The
// program's own call stack is left standing where pf_boucle was called (the game's state
// lives in it) and every callback runs below it. A replay goes through the same loop on the
// simulator's virtual clock, which jumps to each deadline at once, and gives the page its turn
// every TRANCHE_REJEU_MS of drawing. In play:
//   - Timers count whole milliseconds from a moment between two ticks of the clock, so a
//     wait for tick T is a timer of one millisecond less than the ticks left: it fires in the
//     millisecond before T or later. T has come once the page's clock is within a millisecond
//     of it, and the game's clock then reads T (plancher): a step never reads a clock earlier
//     than its deadline, the game's clock is never more than a millisecond ahead of the
//     page's, and no turn of the page's is spent looking at the clock until T.
//   - A frame whose steps gave no wait since the previous frame's end (the level's slide-in,
//     a step that took a period or more) ends no sooner than one period after the previous
//     one was due to end, as a display refreshes; and the page has its turn between two frame
//     ends: its picture is painted and its input heard.

namespace {

enum Phase { APPELER, MONTRER, SUIVANT };
struct Boucle {
    PasDuJeu pas = nullptr;
    void* jeu = nullptr;
    uintptr_t pile = 0;      // the stack below pf_boucle's frame, where every callback runs
    bool tourne = false;
    Phase phase = APPELER;   // what the next call does
    Pas p{};                 // the last step's
    uint64_t reveil = 0;     // in play, the moment (game clock) a timer was set for; 0: none
    uint32_t fin_trame = 0;  // in play, the tick at which the last frame was due to end
    bool une_trame = false;  // a frame has ended since the loop began
    bool attendu = false;    // in play, a timer was waited for since the last frame's end
};
Boucle boucle;

// The later of two tick times (tick times compare through their difference).
uint32_t plus_tard(uint32_t a, uint32_t b) { return ms_jusqua(a, b) > 0 ? b : a; }

// Whether tick time t has come. In a replay the virtual clock jumps to it; in play, when it
// has not come, a timer calls the loop back for it.
bool venu(uint32_t t) {
    if (etat.rejeu) {
        etat.horloge_virtuelle += ms_jusqua(etat.horloge_virtuelle, t);
        return true;
    }
    const uint64_t page = ms_page();
    const uint32_t reste = ms_jusqua(static_cast<uint32_t>(page), t);
    if (reste <= 1) {
        etat.plancher = std::max(etat.plancher, page + reste);
        return true;
    }
    boucle.reveil = page + reste;
    boucle.attendu = true;
    web_minuteur(double(reste - 1), boucle.pile);
    return false;
}

// The picture of the frame that ends, on the canvas (in a replay, when the page asks for it
// or has waited), and the replay's photos.
void montrer_image() {
    if (!etat.ecran) return;
    if (etat.rejeu) {
        lancer_pilote();
        const bool photo = web_photo_voulue(double(etat.trame));
        if (photo || maintenant() - etat.derniere_cession >= TRANCHE_REJEU_MS) montrer(etat.ecran);
        if (photo) web_photo(double(etat.trame));
    } else {
        montrer(etat.ecran);
    }
    web_trame_jouee(double(etat.trame), double(pf_horloge()));
}

// The loop, from where it stood, until it must wait for the clock or give the page its turn.
// False once it is over for good (the game over, or the replay's frames all played).
bool tourner() {
    bool trame_finie = false;  // in this turn of the page's
    for (;;) {
        switch (boucle.phase) {
        case APPELER:
            if (etat.rejeu && maintenant() - etat.derniere_cession >= TRANCHE_REJEU_MS) {
                web_ceder_tour(boucle.pile);
                return true;
            }
            boucle.p = boucle.pas(boucle.jeu);
            if (!boucle.p.continuer) return false;
            boucle.phase = MONTRER;
            break;
        case MONTRER: {
            const bool fin_de_trame = boucle.p.fin != PAS_SANS_TRAME;
            uint32_t t = boucle.p.montrer;
            if (fin_de_trame && !etat.rejeu && boucle.une_trame && !boucle.attendu)
                t = plus_tard(t, boucle.fin_trame + PERIODE_NIVEAU_MS);
            if (!venu(t)) return true;
            if (fin_de_trame && trame_finie && !etat.rejeu) {
                // A second frame end in one turn (a step that took a period or more): the
                // page has its turn first.
                web_ceder_tour(boucle.pile);
                return true;
            }
            // A still frame (nothing new drawn) is shown and counted as a frame too: the canvas
            // keeps its picture (montrer puts it again only if it changed), a replay takes its
            // photo of that frame, and the page's count of frames goes on.
            if (fin_de_trame) montrer_image();
            if (fin_de_trame) {
                if (etat.rejeu) lancer_pilote();
                finir_trame();
                // A finished replay idles: its last picture stays, and nothing more runs.
                if (etat.rejeu && etat.trame >= etat.fin_rejeu) return false;
                if (etat.rejeu) lancer_pilote();
                // The next frame's end is counted from when this one was due, so that a timer
                // that fired late does not make every later frame late (the screens keep their
                // passes on the period as the desktop does); from when it ended, if that was a
                // period or more late: a late frame is not caught up.
                boucle.fin_trame = plus_tard(t, pf_horloge() - PERIODE_NIVEAU_MS);
                boucle.une_trame = true;
                boucle.attendu = false;
                trame_finie = true;
            }
            boucle.phase = SUIVANT;
            break;
        }
        case SUIVANT:
            if (!venu(boucle.p.suivant)) return true;
            boucle.phase = APPELER;
            break;
        }
    }
}

}  // namespace

// Called by the page (a timer, or its next turn): the loop goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void web_tour() {
    if (etat.rejeu) etat.derniere_cession = maintenant();
    else if (boucle.reveil && ms_page() > boucle.reveil) web_retard();
    boucle.reveil = 0;
    if (tourner()) return;
    boucle.tourne = false;
    // The game's shutdown after its loop never runs in a page (what it would free goes with
    // the page): the page is told the program is over.
    if (etat.rejeu) web_rejeu_fini(double(etat.trame));
    else web_fin_du_programme();
}

void pf_boucle(PasDuJeu pas, void* jeu) {
    demarrer();
    // One loop a page: its callbacks run below the first one's frame.
    if (boucle.tourne) hors_de_la_boucle("a second pf_boucle");
    boucle.pas = pas;
    boucle.jeu = jeu;
    boucle.tourne = true;
    boucle.pile = emscripten_stack_get_current();
    web_ceder_tour(boucle.pile);
    // The page's turn, for good: the program's stack stays as it is and what follows pf_boucle
    // never runs; the loop goes on from the page's calls.
    arreter();
}

Mix_Music* pf_charger_musique(const char* chemin) { return charger<Mix_Music>(chemin); }
void pf_liberer_musique(Mix_Music* m) {
    if (etat.musique == m) etat.musique = nullptr;
    liberer(m);
}
Mix_Chunk* pf_charger_son(const char* chemin) { return charger<Mix_Chunk>(chemin); }
void pf_liberer_son(Mix_Chunk* s) { liberer(s); }

void pf_jouer_musique(Mix_Music* m, int fois_en_plus) {
    if (!etat.rejeu) web_jouer_musique(id_de(m), fois_en_plus);
    if (!m) return;
    auto it = sons.find(m);
    const uint32_t duree = it != sons.end() ? it->second.duree : 0;
    etat.musique = m;
    etat.temps_musique = commencer_musique(pf_horloge(), duree, fois_en_plus);
}

int pf_musique_en_cours() { return etat.musique && musique_en_cours(etat.temps_musique, pf_horloge()) ? 1 : 0; }

void pf_fondu_musique(int ms) {
    if (!etat.rejeu) web_fondu_musique(ms);
    if (etat.musique) fondre_musique(&etat.temps_musique, pf_horloge(), ms);
}

void pf_jouer_son(int canal, Mix_Chunk* s, int fois_en_plus) {
    if (!etat.rejeu) web_jouer_son(canal, id_de(s), fois_en_plus);
}

void pf_fondu_canal(int canal, int ms) {
    if (!etat.rejeu) web_fondu_canal(canal, ms);
}

// ---- SDL_mixer's device, as the shell opens and closes it -------------------------------

extern "C" int Mix_OpenAudio(int, Uint16, int, int) {
    demarrer();
    if (etat.rejeu || web_audio()) return 0;
    SDL_SetError("this browser gives the page no Web Audio");
    return -1;
}

extern "C" void Mix_CloseAudio(void) {}

// ---- the replay's input, given by its script through the simulation's controls ----------

void sim_pousser_touche(SDLKey touche) { pousser_touche(touche); }

void sim_pousser_quitter() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    pousser(e);
}

void sim_tenir_touche(SDLKey touche, bool tenue) {
    if (touche > 0 && touche < SDLK_LAST) etat.touches[touche] = tenue ? 1 : 0;
}

void sim_brancher_manette(bool branchee) { etat.manette_branchee = branchee; }

void sim_pousser_bouton(int bouton, int manette) {
    if (manette == 0 && !(etat.manette_ouverte && etat.evenements_manette == SDL_ENABLE)) return;
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = static_cast<Uint8>(manette);
    e.jbutton.button = static_cast<Uint8>(bouton);
    e.jbutton.state = SDL_PRESSED;
    pousser(e);
}

void sim_tenir_bouton(int bouton, bool tenu) {
    if (bouton >= 0 && bouton < NB_BOUTONS) etat.boutons[bouton] = tenu ? 1 : 0;
}

void sim_fixer_chapeau(uint8_t bits) { etat.chapeau = bits; }

void sim_fixer_cout_trames(std::function<uint32_t(uint64_t)> cout) { etat.cout_trame = std::move(cout); }

void sim_fixer_pilote(std::function<void(uint64_t)> pilote) {
    etat.pilote = std::move(pilote);
    etat.pilote_lance = false;
}
