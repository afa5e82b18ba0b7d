// The asset catalogue: loads the 211 shared pictures, music tracks and sound effects into
// one Ressources record at start-up, all or nothing, and releases them at shutdown. The
// list of files, loaders and colour keys is the slot table (shell/table_ressources.h);
// what the files contain is the asset pack's business (tools/assets).
#pragma once

#include <SDL.h>

#include "objects/ressources.h"

// A new record with all 211 slots filled, or null when any file cannot be loaded or
// converted (each such file is then named on standard error, with SDL's reason, and
// everything loaded so far is freed). Needs the video mode set and the audio device open.
Ressources* charger_ressources();

// Frees every asset of the record (null slots are skipped), not the record itself.
void liberer_ressources(Ressources* r);

// The surface converted to the display format, or null; the given surface is freed
// whatever the outcome. Null gives null.
SDL_Surface* convertir_format_ecran(SDL_Surface* s);

// Assets currently held by catalogue records (loaded and not yet released): lets the
// tests prove that a failed load leaves nothing behind.
int ressources_vivantes();
