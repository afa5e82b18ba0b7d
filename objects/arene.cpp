// The level arena: three registries (blocks, surfaces, fonts), newest first, emptied in one
// sweep by liberer_tout. A block or file that cannot be had empties them and throws
// RepriseNiveau to the running level's entry. Which level runs, and what it does with the
// objects, is not this file's business.
#include "objects/arene.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "objects/police.h"

namespace {

// Each block starts with this link to the previous block. Its size is a multiple of the
// strictest alignment, so the caller's area after it is as aligned as malloc's own result
// and holds any record, pointers included.
struct alignas(std::max_align_t) EnTete {
    EnTete* precedent;
};

struct MaillonSurface {
    MaillonSurface* precedent;
    SDL_Surface* surface;
};

struct MaillonPolice {
    MaillonPolice* precedent;
    Police* police;
};

EnTete* blocs = nullptr;
MaillonSurface* surfaces = nullptr;
MaillonPolice* polices = nullptr;
size_t nb_blocs = 0;
size_t nb_surfaces = 0;
size_t nb_polices = 0;

uint64_t operations = 0;    // allocations and loads since the program started
uint64_t operation_ratee = 0;  // the planted failure, 0 for none

// Counts one operation; true when it is the one planted to fail.
bool operation_echoue() {
    ++operations;
    return operation_ratee != 0 && operations == operation_ratee;
}

[[noreturn]] void derouler() {
    liberer_tout();
    throw RepriseNiveau{};
}

}  // namespace

void abandonner_niveau() { derouler(); }

void* allouer(size_t taille) {
    const bool ratee = operation_echoue();
    if (ratee || taille > SIZE_MAX - sizeof(EnTete)) derouler();
    void* memoire = std::calloc(1, sizeof(EnTete) + taille);
    if (!memoire) derouler();
    EnTete* bloc = new (memoire) EnTete{blocs};
    blocs = bloc;
    ++nb_blocs;
    return reinterpret_cast<unsigned char*>(bloc) + sizeof(EnTete);
}

SDL_Surface* charger_bmp(const char* chemin) {
    MaillonSurface* maillon = allouer_un<MaillonSurface>();
    SDL_Surface* surface = nullptr;
    if (!operation_echoue()) {
        SDL_RWops* source = SDL_RWFromFile(chemin, "rb");
        if (source) surface = SDL_LoadBMP_RW(source, 1);  // the load closes the source
    }
    if (!surface) derouler();
    maillon->precedent = surfaces;
    maillon->surface = surface;
    surfaces = maillon;
    ++nb_surfaces;
    return surface;
}

Police* charger_police(const char* chemin) {
    MaillonPolice* maillon = allouer_un<MaillonPolice>();
    Police* police = operation_echoue() ? nullptr : lire_police(chemin);
    if (!police) derouler();
    maillon->precedent = polices;
    maillon->police = police;
    polices = maillon;
    ++nb_polices;
    return police;
}

SDL_Surface* enregistrer_surface(SDL_Surface* surface) {
    MaillonSurface* maillon = nullptr;
    try {
        maillon = allouer_un<MaillonSurface>();
    } catch (const RepriseNiveau&) {
        SDL_FreeSurface(surface);  // not registered yet: nobody else would free it
        throw;
    }
    if (!surface) derouler();
    maillon->precedent = surfaces;
    maillon->surface = surface;
    surfaces = maillon;
    ++nb_surfaces;
    return surface;
}

void liberer_tout() {
    // Fonts and surfaces first: their entries live in blocks.
    for (MaillonPolice* e = polices; e; e = e->precedent) detruire_police(e->police);
    polices = nullptr;
    nb_polices = 0;
    for (MaillonSurface* e = surfaces; e; e = e->precedent) SDL_FreeSurface(e->surface);
    surfaces = nullptr;
    nb_surfaces = 0;
    while (blocs) {
        EnTete* precedent = blocs->precedent;
        std::free(blocs);
        blocs = precedent;
    }
    nb_blocs = 0;
}

size_t arene_nb_blocs() { return nb_blocs; }
size_t arene_nb_surfaces() { return nb_surfaces; }
size_t arene_nb_polices() { return nb_polices; }

void arene_echouer_a(uint64_t k) { operation_ratee = k == 0 ? 0 : operations + k; }
uint64_t arene_nb_operations() { return operations; }
