// The catalogue record: every shared picture, music track and sound effect of the game
// in its fixed slot. The record is filled once at start-up by the catalogue loader
// (shell/catalogue) and only read by screens and levels.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// The slots, named after their files, in the manifest's order (objects/manifeste.def):
// the pictures, then the music tracks, then the sound effects (the build checks the order,
// shell/table_ressources.cpp).
enum Slot : int {
#define IMAGE(slot, ...) slot,
#define MUSIQUE(slot, ...) slot,
#define SON(slot, ...) slot,
#include "objects/manifeste.def"
};

constexpr int NB_IMAGES = 0
#define IMAGE(...) +1
#include "objects/manifeste.def"
    ;
constexpr int NB_MUSIQUES = 0
#define MUSIQUE(...) +1
#include "objects/manifeste.def"
    ;
constexpr int NB_SONS = 0
#define SON(...) +1
#include "objects/manifeste.def"
    ;
constexpr int NB_SLOTS = NB_IMAGES + NB_MUSIQUES + NB_SONS;
constexpr int PREMIER_SLOT_MUSIQUE = NB_IMAGES;
constexpr int PREMIER_SLOT_SON = NB_IMAGES + NB_MUSIQUES;

// The files every level loads for itself besides the catalogue's (and the ten digits,
// slots IMG_ZERO to IMG_NEUF, loaded again): the font the level hands to creer_niveau and
// the score label that creer_niveau loads.
#define FICHIER_DE_NIVEAU(nom, fichier, ...) constexpr const char* nom = fichier;
#include "objects/manifeste.def"
constexpr int NB_FICHIERS_DE_NIVEAU = 0
#define FICHIER_DE_NIVEAU(...) +1
#include "objects/manifeste.def"
    ;

struct Ressources {
    SDL_Surface* images[NB_IMAGES];   // slots 0 to PREMIER_SLOT_MUSIQUE - 1
    Mix_Music* musiques[NB_MUSIQUES];  // slots PREMIER_SLOT_MUSIQUE to PREMIER_SLOT_SON - 1
    Mix_Chunk* sons[NB_SONS];          // slots PREMIER_SLOT_SON to NB_SLOTS - 1
};

inline SDL_Surface* image(const Ressources* r, int slot) { return r->images[slot]; }
inline Mix_Music* musique(const Ressources* r, int slot) { return r->musiques[slot - PREMIER_SLOT_MUSIQUE]; }
inline Mix_Chunk* son(const Ressources* r, int slot) { return r->sons[slot - PREMIER_SLOT_SON]; }
