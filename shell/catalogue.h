// The asset catalogue: loads the shared pictures, music tracks and sound effects (NB_SLOTS)
// into one Ressources record at start-up, all or nothing, and releases them at shutdown.
// The list of files, loaders, colour keys and load groups is the slot table
// (shell/table_ressources.h, from the manifest objects/manifeste.def); what the files
// contain is the asset pack's business (tools/assets).
#pragma once

#include <SDL.h>

#include "objects/ressources.h"

// A new record with all NB_SLOTS slots filled, or null when any file cannot be loaded or
// converted (each such file is then named on standard error, with the reason, and
// everything loaded so far is freed). A file that is not whole in the format of its name
// (.png, .bmp, .ogg, .wav) counts as one that cannot be loaded. Needs the video mode set and the audio device open.
Ressources* charger_ressources();

// Checks at start-up that the files every level loads for itself besides the catalogue
// (FICHIERS_DE_NIVEAU: FICHIER_POLICE_NIVEAU and FICHIER_SCORE_NIVEAU) are whole and load
// (the score picture also in the display format); false after naming the first bad one on
// standard error in the catalogue's words. Loads nothing that stays.
bool verifier_fichiers_des_niveaux();

// Frees every asset of the record (null slots are skipped), not the record itself.
void liberer_ressources(Ressources* r);

// The surface converted to the display format, or null; the given surface is freed
// whatever the outcome. Null gives null.
SDL_Surface* convertir_format_ecran(SDL_Surface* s);

// Assets currently held by catalogue records (loaded and not yet released): lets the
// tests prove that a failed load leaves nothing behind.
int ressources_vivantes();
