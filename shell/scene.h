// A scene: one front-end screen or one level being shown, stepped by the platform's frame
// loop (platform/plateforme.h). Its step runs one frame of it, or one hand-over, and
// returns what the loop does next; it never sleeps and never waits for input: the screens'
// waits (a pass's frame period, the title's 250 ms, the interlude's 100 ms, the fades) are
// deadlines given to the loop, and their deaf passes are counted. Once its last step has
// run, `finie` is set and `issue` says how it ended; which scene follows is the game
// sequence's business (shell/jeu.cpp), not the scene's.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/parametres.h"
#include "engine/resultat.h"
#include "objects/ressources.h"
#include "platform/plateforme.h"

struct NiveauEnCours;

enum SorteScene : int32_t {
    SCENE_INTRO,      // programmer, resources and keyboard pictures
    SCENE_TITRE,      // the title, with its hidden code
    SCENE_NIVEAU,     // one level of the list
    SCENE_INTERLUDE,  // the score board animation between two levels
    SCENE_CONTINUE,   // the question after a lost level
    SCENE_GAME_OVER,  // the picture after the refusal
    SCENE_FIN,        // the cleared picture with the score, thanks and farewell
};

struct Scene {
    SorteScene sorte;
    SDL_Surface* ecran;      // lent
    const Ressources* r;     // lent
    bool commencee = false;  // its first step has run
    bool finie = false;      // its last step has run
    // title: MODE_NORMAL, MODE_CHEAT, 0 to quit; continue: 1 continue, -1 refuse, 0 left with
    // ESCAPE or a window close; the others: 1 (the interlude 0)
    int32_t issue = 0;

    // The screens.
    int32_t image = 0;          // intro, ending: which of the three pictures
    int32_t passe = -1;         // the pass of the picture drawn last (-1: none yet)
    uint32_t debut_passe = 0;   // when the last pass was shown: the next is due a frame period later
    int32_t phase = 1;          // title: blink phase 1 to 4 (1, 2 show the coin); interlude: wave 1 to 4
    int32_t tabs = 0;           // title: TAB presses counted, up to the code's length
    int32_t choix = 1;          // continue: 1 continue, -1 refuse
    bool partir = false;        // continue: this pass ends the screen (ESCAPE, window close); the
                                // events after ESCAPE are read once its second is over
    SDL_Surface* tenue = nullptr;  // the picture that stays: a copy in the screen's format, or the
                                   // game-over picture; the scene's own
    int32_t vue = -1;           // which picture of the screen the last pass showed (-1: none yet)
    bool dessinee = false;      // and whether its drawing reached the screen

    // A level, and the ending's score.
    const ParametresNiveau* par = nullptr;
    int32_t mode = 0;
    int32_t score = 0;          // level: carried in; ending: shown
    NiveauEnCours* en_cours = nullptr;  // the level while it runs; the scene's own
    Resultat* resultat = nullptr;  // what the level gave back (the sequence frees it); may be null
};

// The scenes, each before its first step. The screen and the catalogue are lent.
Scene scene_intro(SDL_Surface* ecran, const Ressources* r);
Scene scene_titre(SDL_Surface* ecran, const Ressources* r);
Scene scene_continue(SDL_Surface* ecran, const Ressources* r);
Scene scene_game_over(SDL_Surface* ecran);
Scene scene_interlude(SDL_Surface* ecran, const Ressources* r);
Scene scene_fin(SDL_Surface* ecran, int32_t score, const Ressources* r);
// The level of row par, played in `mode` (the mode its row forces, already applied) from `score`.
Scene scene_niveau(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode, int32_t score,
                   const Ressources* r);

// One step of the scene (it must not be finie).
Pas pas_scene(Scene* s);
// Releases what the scene still holds of its own (a picture, a level left before its end);
// never the Resultat of a level that ended, which is the sequence's. Harmless twice.
void liberer_scene(Scene* s);

// The scene alone, through the platform's frame loop from its first step to its last, then
// released: its issue. For the tests and the benchmarks.
int32_t jouer_scene(Scene* s);
