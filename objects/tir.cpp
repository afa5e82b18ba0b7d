// Tir: building shots and shot templates. Firing, moving and drawing shots belong to the
// ship that carries them (objects/vaisseau.cpp).
#include "objects/tir.h"

#include "objects/arene.h"

Tir* creer_tir(Rect position, SDL_Surface* image, int32_t type, int32_t dx, int32_t dy) {
    return creer_tir_anime(position, image, image, type, dx, dy);
}

Tir* creer_tir_anime(Rect position, SDL_Surface* image1, SDL_Surface* image2, int32_t type,
                     int32_t dx, int32_t dy) {
    Tir* t = allouer_un<Tir>();
    t->position = position;
    t->image1 = image1;
    t->image2 = image2;
    t->compteur = 0;
    t->seuil1 = 5;
    t->seuil2 = 10;
    t->type = type;
    t->dx = dx;
    t->dy = dy;
    t->image_montree = nullptr;
    return t;
}
