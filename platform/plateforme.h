// The one choke point between the game and the outside world: the clock, the player's
// input (events, held keys, the joystick), drawing onto the screen, the flip and the
// mixer. The game calls these and never SDL's own time, input, blit, flip or mixer
// functions.
//
// Three implementations exist and the choice is made at link time:
//   - platform/reelle.cpp calls SDL and SDL_mixer (the game binary);
//   - platform/simulee.cpp runs on a virtual clock with scripted input and a log of every
//     sound (the tests and the simulator; see platform/simulation.h);
//   - platform/web/web.cpp runs in a browser page (the web build, `make web`): the page's
//     clock, keyboard, gamepad, canvas and Web Audio.
// Surfaces, colour keys and display-format conversion are plain SDL in all three, so the
// pictures the game draws are real pixels either way; in the browser, platform/web/sdl_web.cpp
// is that part of SDL, following SDL's own pixel rules.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

// The game's frame period in milliseconds: the sequence gives it to every level, which paces
// its frames on it, and the screens between levels and the browser's pictures keep to it
// too. The game's own value, not the platform's choice: it is here because every part of
// the game, the platforms included, needs the one value.
constexpr uint32_t PERIODE_NIVEAU_MS = 13;

// Start-up and shutdown, in the game's order: the screen, the mixer, SDL itself; and at the
// end, the mixer and SDL closed. The game calls no SDL start-up function of its own.
//   pf_ouvrir_ecran: the game's screen (640 x 480 pixels, 16 bits per pixel, full screen,
//     double-buffered; SDL starts its video for it), `titre` as the window's and the icon's
//     title. Null when there is no screen to show the game on (no video mode, or only a
//     driver that shows nothing and was not asked for by name): one line on standard error
//     says why, SDL is closed again, and the program ends with status 1. On the desktop the
//     picture is shown whole on a display of any size, with or without a window manager
//     (platform/ecran_reel.h).
//   pf_ouvrir_son: the mixer, 44100 Hz, 16-bit big-endian samples, stereo, 2048-sample
//     buffer. Without a sound card: "Warning: Couldn't set 44100 Hz 16-bit audio\n Reason: ..."
//     on standard output, then the mixer on SDL's silent driver, so the game plays silently.
//   pf_demarrer: SDL with its timer, audio, video and joystick; the mouse pointer hidden and
//     SDL closed again at the process's exit. False when SDL cannot start: "Unable to init
//     SDL: ..." on standard output, the mixer and SDL closed; the program ends with status 1.
//   pf_fermer: the mixer closed, SDL quit.
constexpr int LARGEUR_ECRAN = 640, HAUTEUR_ECRAN = 480, PROFONDEUR_ECRAN = 16;
SDL_Surface* pf_ouvrir_ecran(const char* titre);
void pf_ouvrir_son();
bool pf_demarrer();
void pf_fermer();

// Time
uint32_t pf_horloge();            // milliseconds since start (SDL_GetTicks)
// The game never sleeps: every wait is a deadline handed to the frame loop below.

// Milliseconds from tick time `avant` to the later tick time `maintenant`. The tick count
// starts again at 0 after 49.7 days (and reads negative as a signed number after 24.8), so
// the game never compares two tick times, nor a tick time plus a delay, directly: it
// compares what this gives, which counts across the wrap as anywhere else, for times up to
// 49.7 days apart.
constexpr uint32_t ms_depuis(uint32_t avant, uint32_t maintenant) { return maintenant - avant; }
// Milliseconds from `maintenant` to the tick time `echeance`; 0 when it has come (a deadline
// more than 24.8 days ahead reads as one that has come: no wait of the game is that long).
constexpr uint32_t ms_jusqua(uint32_t maintenant, uint32_t echeance) {
    const uint32_t reste = ms_depuis(maintenant, echeance);
    return reste < 0x80000000u ? reste : 0;
}

// The frame loop. The platform owns it: it calls the game's step, waits for the deadlines
// the step gives, shows the picture and ends the frame; the game never sleeps and never
// waits for input itself. A step runs one frame of the game (or one hand-over from a scene
// to the next, or the moment before an exit) and says what the loop does next:
//   PAS_IMAGE      at `montrer` the screen is flipped and the frame ends;
//   PAS_TRAME      at `montrer` the frame ends with nothing new to show (a still picture);
//   PAS_SANS_TRAME no frame ends: the next step follows at `suivant` within the same frame.
// After the frame's end, the loop waits until `suivant` and calls the step again; a step
// with `continuer` false ends the loop. Waits are never caught up: a deadline that has
// passed is no wait at all, and each step reads the clock afresh. Once an end is asked for
// (Ctrl+C, SIGTERM) the waits end at once; the game leaves by its quitting path.
// In the simulator a frame is exactly one step that ends a frame: its number moves on, its
// cost is charged and the pilot is called there (platform/simulation.h).
enum FinPas : int32_t { PAS_SANS_TRAME, PAS_TRAME, PAS_IMAGE };
struct Pas {
    bool continuer;   // false: the game is over, no more steps
    FinPas fin;
    uint32_t montrer; // tick time at which the frame ends (the loop waits until then)
    uint32_t suivant; // tick time at which the next step is due (waited for after the frame's end)
};
using PasDuJeu = Pas (*)(void* jeu);

constexpr Pas pas_image(uint32_t montrer, uint32_t suivant) { return {true, PAS_IMAGE, montrer, suivant}; }
constexpr Pas pas_trame(uint32_t montrer, uint32_t suivant) { return {true, PAS_TRAME, montrer, suivant}; }
constexpr Pas pas_sans_trame(uint32_t suivant) { return {true, PAS_SANS_TRAME, suivant, suivant}; }
constexpr Pas PAS_FINI{false, PAS_SANS_TRAME, 0, 0};

// Steps `pas` over `jeu` until a step says the game is over. The picture shown at a
// PAS_IMAGE is the screen opened by pf_ouvrir_ecran (in the simulator, SDL's video surface).
// The one loop of every program, the game's, the tools' and the tests': a step never runs it
// itself (the simulator stops a step that does).
void pf_boucle(PasDuJeu pas, void* jeu);
// Frames ended since the program started, by the frame loop.
uint64_t pf_trames();

// Ending from outside the window: Ctrl+C (SIGINT) or SIGTERM. From pf_ecouter_arret on (called
// before SDL starts), such a signal neither kills the program at once nor becomes a window
// close: pf_arret_demande gives its number (0 until one came), waits end early, and the game
// leaves whatever screen or level it is in by its quitting path and shuts down as usual. A
// signal that was ignored when the program started stays ignored; a second one of the same
// kind kills at once. pf_finir_comme_demande, after the shutdown, ends the process by that
// signal, so that the shell sees what it asked for (status 130 or 143); without one it
// returns.
void pf_ecouter_arret();
int pf_arret_demande();
void pf_finir_comme_demande();

// Input
// Before SDL starts: the joystick devices named by SDL_JOYSTICK_DEVICE that SDL could not open
// without waiting for ever (a FIFO, a folder) are set aside, in one line on stderr.
void pf_ecarter_manettes_douteuses();
int pf_evenement(SDL_Event* e);   // next pending event, 0 when the queue is empty (SDL_PollEvent)
const uint8_t* pf_touches();      // held keys, indexed by SDL key code (SDL_GetKeyState)
int pf_nb_manettes();             // joysticks connected (SDL_NumJoysticks)
SDL_Joystick* pf_ouvrir_manette(int index);  // SDL_JoystickOpen; null when it cannot
void pf_fermer_manette(SDL_Joystick* j);     // SDL_JoystickClose; null is ignored
void pf_evenements_manette(int etat);        // SDL_JoystickEventState
uint8_t pf_chapeau(SDL_Joystick* j, int chapeau);  // hat bits; 0 for a null handle
uint8_t pf_bouton(SDL_Joystick* j, int bouton);    // 1 while held; 0 for a null handle

// Drawing. The rectangles are read, never written: a clipped blit does not change the
// caller's record (SDL_BlitSurface would). zone null means the whole source.
void pf_blit(SDL_Surface* source, const SDL_Rect* zone, SDL_Surface* cible, int x, int y);
void pf_remplir(SDL_Surface* cible, uint32_t couleur);  // fill the whole surface
// The screen is flipped by the frame loop alone, at a PAS_IMAGE.
// Whether what is drawn now reaches the screen: always on the desktop and in the browser;
// the simulator skips the drawing of frames nobody looks at. A picture that stays on screen
// and is drawn once is drawn again while this was false when it was drawn.
bool pf_dessin_actif();

// Before the audio device is first opened: the system's sound library (ALSA, which SDL
// loads to reach a sound card) keeps its own error messages to itself, so that a machine
// without a sound card is told so by the game's warning alone. Nothing elsewhere.
void pf_preparer_son();

// Mixer. Every music and sound the game plays goes through here.
Mix_Music* pf_charger_musique(const char* chemin);  // Mix_LoadMUS; null on failure
void pf_liberer_musique(Mix_Music* m);
Mix_Chunk* pf_charger_son(const char* chemin);      // Mix_LoadWAV_RW on the file; null on failure
void pf_liberer_son(Mix_Chunk* s);
// fois_en_plus: how many times a music or sound plays again after the first, -1 for ever.
void pf_jouer_musique(Mix_Music* m, int fois_en_plus);  // Mix_PlayMusic
int pf_musique_en_cours();                          // Mix_PlayingMusic
void pf_fondu_musique(int ms);                      // Mix_FadeOutMusic
void pf_jouer_son(int canal, Mix_Chunk* s, int fois_en_plus);  // Mix_PlayChannel (no time limit)
void pf_fondu_canal(int canal, int ms);             // Mix_FadeOutChannel
