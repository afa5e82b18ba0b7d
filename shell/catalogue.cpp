// The asset catalogue: group-by-group loading of the slot table into a Ressources record,
// colour keys, conversion to the display format, and release. Owns nothing but the record
// it returns; the pictures and sounds themselves come from the asset pack.
#include "shell/catalogue.h"

#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/plateforme.h"
#include "shell/formats.h"
#include "shell/table_ressources.h"

namespace {

int vivantes = 0;

void** case_de(Ressources* r, int slot) {
    if (slot < PREMIER_SLOT_MUSIQUE) return reinterpret_cast<void**>(&r->images[slot]);
    if (slot < PREMIER_SLOT_SON)
        return reinterpret_cast<void**>(&r->musiques[slot - PREMIER_SLOT_MUSIQUE]);
    return reinterpret_cast<void**>(&r->sons[slot - PREMIER_SLOT_SON]);
}

void* charger_selon(const EmplacementRessource& e) {
    switch (e.chargeur) {
        case CHARGEUR_PNG:
            return IMG_Load(e.chemin);
        case CHARGEUR_BMP: {
            // A missing file is told by the stream; the loader would only say "invalid".
            SDL_RWops* flux = SDL_RWFromFile(e.chemin, "rb");
            return flux ? SDL_LoadBMP_RW(flux, 1) : nullptr;
        }
        case CHARGEUR_MUSIQUE:
            return pf_charger_musique(e.chemin);
        case CHARGEUR_SON:
            return pf_charger_son(e.chemin);
    }
    return nullptr;
}

// The loaders take more than they should (a BMP for a PNG, an Ogg for a WAV, a sound cut
// short), so each file is first checked whole in the format of its name; a file that fails
// is reported like one that cannot be loaded, with the check's reason.
void* charger_fichier(const EmplacementRessource& e, std::string* raison) {
    FormatFichier format;
    if (!format_du_chemin(e.chemin, &format)) {
        *raison = "no loader for this kind of file";
        return nullptr;
    }
    *raison = defaut_fichier(e.chemin, format);
    if (!raison->empty()) return nullptr;
    void* actif = charger_selon(e);
    if (!actif) *raison = SDL_GetError();
    return actif;
}

// One line per file, for whoever starts the game: which file, and SDL's reason.
void signaler(const char* verbe, const char* chemin, const char* suite, const std::string& raison) {
    std::fprintf(stderr, "Kestravel: cannot %s \"%s\"%s: %s\n", verbe, chemin, suite, raison.c_str());
}

void echouer(Ressources* r) {
    liberer_ressources(r);
    std::free(r);
}

}  // namespace

int ressources_vivantes() { return vivantes; }

SDL_Surface* convertir_format_ecran(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* converti = SDL_DisplayFormat(s);
    SDL_FreeSurface(s);
    return converti;
}

namespace {

// The groups in order into the record; false once a group fails (each failure named). The
// slot being loaded is kept in *en_cours, for the caller to name if memory runs out.
bool charger_groupes(Ressources* r, int* en_cours) {
    for (const GroupeRessources& g : GROUPES_RESSOURCES) {
        // The reason is kept at once: the next load overwrites SDL's.
        std::string raisons[NB_SLOTS];
        for (int slot = g.premier; slot <= g.dernier; ++slot) {
            *en_cours = slot;
            void* actif = charger_fichier(TABLE_RESSOURCES[slot], &raisons[slot]);
            *case_de(r, slot) = actif;
            if (actif) {
                ++vivantes;
            } else if (manque_de_memoire(raisons[slot])) {
                // Whatever follows would fail the same way: one line says it.
                signaler("load", TABLE_RESSOURCES[slot].chemin, "", raisons[slot]);
                return false;
            }
        }
        *en_cours = -1;

        bool manque = false;
        for (int slot = g.premier; slot <= g.dernier; ++slot) {
            if (*case_de(r, slot)) continue;
            signaler("load", TABLE_RESSOURCES[slot].chemin, "", raisons[slot]);
            manque = true;
        }
        if (manque && g.testee) return false;

        for (int slot = g.premier; slot <= g.dernier && slot < PREMIER_SLOT_MUSIQUE; ++slot) {
            const EmplacementRessource& e = TABLE_RESSOURCES[slot];
            SDL_Surface* s = r->images[slot];
            if (s && e.a_cle)
                SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, e.cle_r, e.cle_g, e.cle_b));
        }

        bool conversions = false;
        for (int slot = g.premier; slot <= g.dernier && slot < PREMIER_SLOT_MUSIQUE; ++slot) {
            if (!TABLE_RESSOURCES[slot].format_ecran) continue;
            conversions = true;
            SDL_Surface* avant = r->images[slot];
            if (!avant) continue;  // already reported; the group fails below
            SDL_Surface* apres = convertir_format_ecran(avant);
            r->images[slot] = apres;
            if (!apres) {
                --vivantes;
                signaler("convert", TABLE_RESSOURCES[slot].chemin, " to the display format", SDL_GetError());
                break;  // the group fails below; its other pictures are freed as loaded
            }
        }
        if (conversions) {
            for (int slot = g.premier; slot <= g.dernier; ++slot)
                if (!*case_de(r, slot)) return false;
        }
        // A group that is neither tested nor converted cannot keep a hole: every
        // untested group is converted, so the check above covers it.
    }
    return true;
}

}  // namespace

namespace {

// The pack's two folders where the game looks (the current folder). False when one is
// missing: one line names the folder looked in, instead of a line for each file.
bool pack_present() {
    for (const char* dossier : {"Images", "Sound"}) {
        struct stat st {};
        if (stat(dossier, &st) == 0 && S_ISDIR(st.st_mode)) continue;
        char* ici = getcwd(nullptr, 0);
        std::fprintf(stderr, "Kestravel: no asset pack in %s: it has no %s/ folder\n", ici ? ici : "the current folder",
                     dossier);
        std::free(ici);
        return false;
    }
    return true;
}

}  // namespace

Ressources* charger_ressources() {
    if (!pack_present()) return nullptr;
    auto* r = static_cast<Ressources*>(std::calloc(1, sizeof(Ressources)));
    if (!r) {
        std::fputs("Kestravel: cannot load the assets: Out of memory\n", stderr);
        return nullptr;
    }
    int en_cours = -1;
    bool charge = false;
    try {
        charge = charger_groupes(r, &en_cours);
    } catch (const std::bad_alloc&) {
        // Memory ran out in the catalogue's own bookkeeping, not in a loader.
        if (en_cours >= 0)
            std::fprintf(stderr, "Kestravel: cannot load \"%s\": Out of memory\n", TABLE_RESSOURCES[en_cours].chemin);
        else
            std::fputs("Kestravel: cannot load the assets: Out of memory\n", stderr);
    }
    if (!charge) {
        echouer(r);
        return nullptr;
    }
    return r;
}

void liberer_ressources(Ressources* r) {
    if (!r) return;
    for (int slot = 0; slot < NB_SLOTS; ++slot) {
        void* actif = *case_de(r, slot);
        if (!actif) continue;
        if (slot < PREMIER_SLOT_MUSIQUE)
            SDL_FreeSurface(static_cast<SDL_Surface*>(actif));
        else if (slot < PREMIER_SLOT_SON)
            pf_liberer_musique(static_cast<Mix_Music*>(actif));
        else
            pf_liberer_son(static_cast<Mix_Chunk*>(actif));
        --vivantes;
    }
}

namespace {

// One of the levels' own files: whole, and loads (and converts, when its row says so). False
// after naming it.
bool verifier_fichier_de_niveau(const EmplacementRessource& e) {
    const FormatFichier format = e.chargeur == CHARGEUR_PNG ? FORMAT_PNG : FORMAT_BMP;
    std::string raison = defaut_fichier(e.chemin, format);
    if (raison.empty()) {
        SDL_Surface* s = nullptr;
        if (format == FORMAT_PNG) {
            s = IMG_Load(e.chemin);
        } else {
            SDL_RWops* flux = SDL_RWFromFile(e.chemin, "rb");
            s = flux ? SDL_LoadBMP_RW(flux, 1) : nullptr;
        }
        // The level keeps the score picture in the screen's format: that must work too.
        if (s && e.format_ecran) {
            s = convertir_format_ecran(s);
            if (!s) {
                signaler("convert", e.chemin, " to the display format", SDL_GetError());
                return false;
            }
        }
        if (!s) raison = SDL_GetError();
        SDL_FreeSurface(s);
    }
    if (!raison.empty()) {
        signaler("load", e.chemin, "", raison);
        return false;
    }
    return true;
}

}  // namespace

bool verifier_fichiers_des_niveaux() {
    // The levels load these themselves, where a failure only ends the level as if the player
    // had quit: a bad one would end the game at level 1 with no word said.
    for (const EmplacementRessource& e : FICHIERS_DE_NIVEAU) {
        try {
            if (!verifier_fichier_de_niveau(e)) return false;
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "Kestravel: cannot load \"%s\": Out of memory\n", e.chemin);
            return false;
        }
    }
    return true;
}
