// The level arena: every block, surface and font a level creates comes from here and is
// released in one sweep by liberer_tout. When memory or a file cannot be had, the arena
// releases everything and throws RepriseNiveau, which the running level's entry catches:
// nothing between the failure and the level entry runs any further.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

struct Police;

struct RepriseNiveau {};

void* allouer(size_t taille);             // zero-filled, aligned for any record
SDL_Surface* charger_bmp(const char* chemin);
Police* charger_police(const char* chemin);
// Hands a surface made from an arena image (a converted copy) to the arena as well; a
// null surface (the conversion failed) unwinds like a failed load.
SDL_Surface* enregistrer_surface(SDL_Surface* surface);
void liberer_tout();
// Releases everything and unwinds to the level's entry as a failed allocation does, for
// content that the level cannot be played with.
[[noreturn]] void abandonner_niveau();

// One record of type T from the arena, zero-filled.
template <class T>
T* allouer_un() { return static_cast<T*>(allouer(sizeof(T))); }
template <class T>
T* allouer_tableau(size_t n) { return static_cast<T*>(allouer(sizeof(T) * n)); }

// For the tests: what the registries hold, and a failure planted at the k-th operation
// (allocation or load) counted from now; 0 removes it.
size_t arene_nb_blocs();
size_t arene_nb_surfaces();
size_t arene_nb_polices();
void arene_echouer_a(uint64_t k);
uint64_t arene_nb_operations();
