// Decor: the background strips and the two-strip scroll step built on them. The strips come
// from the arena; the image belongs to the catalogue. How many steps a frame runs, and at
// what speed, is the level loop's business.
#include "objects/decor.h"

#include "objects/arene.h"
#include "platform/plateforme.h"

namespace {
constexpr int32_t LARGEUR = 640;
constexpr int32_t HAUTEUR = 480;
constexpr int16_t DERNIER_DECALAGE = 478;
}  // namespace

Decor* creer_decor(Rect position, SDL_Surface* image) {
    Decor* d = allouer_un<Decor>();
    d->position = position;
    d->image = image;
    return d;
}

void deplacer_decor(Decor* d, int32_t dx, int32_t dy) {
    d->position.x = static_cast<int16_t>(d->position.x + dx);
    d->position.y = static_cast<int16_t>(d->position.y + dy);
}

void placer_decor(Decor* d, Rect position) { d->position = position; }

Defilement creer_defilement(SDL_Surface* image) {
    Defilement d;
    d.bande1 = creer_decor(creer_rect(0, 0, LARGEUR, HAUTEUR), image);
    d.bande2 = creer_decor(creer_rect(0, 0, LARGEUR, 0), image);
    d.destination = creer_rect(0, 0, LARGEUR, 0);
    return d;
}

void pas_defilement(Defilement* d, int32_t v) {
    // Tested before moving: with v = 2 the reset lands exactly on the wrap.
    if (d->bande1->position.y == DERNIER_DECALAGE) {
        placer_decor(d->bande1, creer_rect(0, 0, LARGEUR, HAUTEUR));
        placer_decor(d->bande2, creer_rect(0, 0, LARGEUR, 0));
        d->destination = creer_rect(0, 0, LARGEUR, 0);
        return;
    }
    deplacer_decor(d->bande1, 0, v);
    const int32_t s = d->bande1->position.y;
    placer_decor(d->bande2, creer_rect(0, HAUTEUR - s, LARGEUR, s));
    d->destination = creer_rect(0, 0, LARGEUR, s);
}

void dessiner_defilement(const Defilement* d, SDL_Surface* image, SDL_Surface* ecran) {
    if (d->bande2->position.h > 0)
        pf_blit(image, &d->bande2->position, ecran, d->destination.x, d->destination.y);
    pf_blit(image, nullptr, ecran, d->bande1->position.x, d->bande1->position.y);
}
