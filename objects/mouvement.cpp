// Mouvement: building the steps of an enemy's pattern. Running them is the enemy's
// business (objects/ennemi.cpp).
#include "objects/mouvement.h"

#include "objects/arene.h"

Mouvement* creer_mouvement(int32_t dx, int32_t dy, int32_t duree) {
    Mouvement* m = allouer_un<Mouvement>();
    m->dx = dx;
    m->dy = dy;
    m->duree = duree;
    for (Tir*& t : m->tirs) t = nullptr;
    m->son = nullptr;
    return m;
}

Mouvement* creer_mouvement_tirs(int32_t dx, int32_t dy, int32_t duree, Tir* const* modeles) {
    Mouvement* m = creer_mouvement(dx, dy, duree);
    if (modeles) {
        for (Tir* const* p = modeles; *p; ++p) ajouter_tir_mouvement(m, *p);
    }
    return m;
}

Mouvement* creer_mouvement_son(int32_t dx, int32_t dy, int32_t duree, Tir* const* modeles,
                               Mix_Chunk* son) {
    Mouvement* m = creer_mouvement_tirs(dx, dy, duree, modeles);
    fixer_son_mouvement(m, son);
    return m;
}

void ajouter_tir_mouvement(Mouvement* m, const Tir* modele) {
    for (Tir*& t : m->tirs) {
        if (t) continue;
        // The step keeps its own copy: the script may reuse or change its template.
        t = creer_tir_anime(modele->position, modele->image1, modele->image2, modele->type,
                            modele->dx, modele->dy);
        return;
    }
    // Ten shots already: the extra one is ignored.
}

void fixer_son_mouvement(Mouvement* m, Mix_Chunk* son) { m->son = son; }
