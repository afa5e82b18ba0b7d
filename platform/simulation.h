// The simulated platform's own controls, for the tests and the headless simulator. Linked
// instead of the real platform, it gives the game:
//   - a virtual clock that only the frame loop's waits advance (and sim_regler_horloge);
//   - input from a pilot (a script or the autopilot) called at the start of every frame;
//   - a log of every music and sound call with its channel, file and virtual time;
//   - music that "plays" exactly as long as its file lasts;
//   - blits that draw for real, or do nothing on frames nobody will look at.
//
// A frame is one step of the game's frame loop (pf_boucle) that ends a frame: a step that
// shows a picture (PAS_IMAGE) or a still one (PAS_TRAME). The game says where its frames
// end; nothing is guessed from how it reads its input. At each frame's end, in this order:
// the capture (of a picture just shown or a still one), the end-of-frame call, the frame's cost, the frame number
// moves on, and the pilot is called for the next frame; only then the loop waits for the
// next step. Frame numbers start at 0.
//
// The game has no sleep and no flip of its own: the loop waits and flips. A step that runs the
// frame loop itself (pf_boucle inside a step) is a fault of the game, and the simulator stops
// there (a line on standard error, then abort).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/plateforme.h"

struct AppelMixeur {
    enum Genre { SON, MUSIQUE, FONDU_MUSIQUE, FONDU_CANAL };
    Genre genre;
    uint32_t t;          // virtual milliseconds
    uint64_t trame;      // frame number
    int canal;           // SON and FONDU_CANAL; -1 otherwise
    std::string chemin;  // SON and MUSIQUE: the file the sound or music was loaded from
    int valeur;          // SON and MUSIQUE: times played again (fois_en_plus); fades: milliseconds
};

// Back to the start: clock 0, frame 0, no pending event, nothing held, no joystick, no
// music, empty log, drawing on, no pilot, no capture, no end asked for.
void sim_reinitialiser();

uint32_t sim_horloge();
// Sets the virtual clock (after sim_reinitialiser, which starts it at 0): a run can start just
// short of the tick count's wrap at 2^32 ms, as the real clock reads after 49.7 days, and a
// test of the objects alone moves time on without a frame loop.
void sim_regler_horloge(uint32_t ms);
uint64_t sim_trame();
const std::vector<AppelMixeur>& sim_journal();
void sim_vider_journal();

// Input, usually called by a pilot at the start of a frame.
void sim_pousser_touche(SDLKey touche);       // a key-down event
void sim_pousser_quitter();                   // the window-close event
void sim_tenir_touche(SDLKey touche, bool tenue);
void sim_brancher_manette(bool branchee);     // a joystick is connected (device 0)
void sim_pousser_bouton(int bouton, int manette = 0);  // a joystick button-down event
void sim_tenir_bouton(int bouton, bool tenu);
void sim_fixer_chapeau(uint8_t bits);         // SDL_HAT_* bits of hat 0
// An end asked for from outside the window, as Ctrl+C (SIGINT) or SIGTERM would: from now
// on pf_arret_demande gives this number. The simulated pf_finir_comme_demande never kills.
void sim_demander_arret(int numero);
void sim_relacher_tout();                     // every key, button and the hat released

// The pilot is called with the frame number at the start of every frame (frame 0 at the
// first input call after sim_reinitialiser).
void sim_fixer_pilote(std::function<void(uint64_t trame)> pilote);

// A written input script, one instruction per line ('#' starts a comment):
//   joystick                      a joystick is connected from the start
//   F press KEY                   key-down event at frame F
//   F hold KEY N                  KEY held during frames F .. F+N-1
//   F button B                    joystick button-down event at frame F
//   F holdbutton B N              joystick button B held during N frames
//   F hat DIR[+DIR] N             hat held (up, down, left, right) during N frames
//   F quit                        window-close event at frame F
//   F cost MS N                   frames F .. F+N-1 take MS milliseconds each (a slow machine)
// KEY is one of: up down left right g f d escape return tab space, or a number (SDL key code).
// Numbers are decimal digits only; F, N fit in 64 bits, N is 1 or more and F+N-1 is a frame
// there is; B is 0 to 31, MS 0 to 60000. Lines that touch one key at one frame act in the
// order they are written; of cost lines naming one frame, the last one wins.
// Returns false and fills erreur ("line N: why") when a line cannot be read.
bool sim_lire_script(const std::string& texte, std::string* erreur);
// The same, giving the script's pilot instead of installing it (to combine it with another).
bool sim_compiler_script(const std::string& texte, std::function<void(uint64_t trame)>* pilote,
                         std::string* erreur);

// Drawing: with drawing off, blits and fills do nothing except on the frames listed.
void sim_dessin(bool actif);
void sim_dessiner_trames(const std::set<uint64_t>& trames);
bool sim_dessin_actif();  // whether the current frame draws
// One more frame to draw for real, when drawing is off (a frame already past is ignored).
void sim_dessiner_aussi(uint64_t trame);
// Called at the end of every frame with its frame number and the screen as it is shown then:
// the picture just shown (the loop's flip), or at a still frame the one shown before, which
// nothing drew over. Which frames showed a new picture, the frame loop's
// steps say (sim_fixer_suivi_pas).
void sim_fixer_capture(std::function<void(uint64_t trame, SDL_Surface* ecran)> capture);
// Called at the end of every frame, with a picture or a still one, after the capture and
// before the frame counter moves on.
void sim_fixer_fin_trame(std::function<void(uint64_t trame)> fin);

// Called after every step of the frame loop with what the step returned.
void sim_fixer_suivi_pas(std::function<void(const Pas& pas)> suivi);

// Frames that take time, as on a slow machine: at the end of every frame the virtual clock
// advances by cout(frame) milliseconds, before the frame counter moves on. What the game
// then sleeps is what is left of its period. Empty: frames take no time.
void sim_fixer_cout_trames(std::function<uint32_t(uint64_t trame)> cout);

// How long a loaded music lasts, in milliseconds (read from its file).
uint32_t sim_duree_musique(Mix_Music* m);

// Recording: from sim_enregistrer(true) on, every input given through the controls above
// (by a script, the autopilot or a test) is kept, and sim_script_enregistre writes it as a
// script that gives the same input at the same frames (inputs still held count as held up
// to the current frame). Keys and buttons are written by number.
void sim_enregistrer(bool actif);
std::string sim_script_enregistre();
