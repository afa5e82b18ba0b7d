// The two hit tests of the game: ship against ship, shot against ship. Both compare the
// distance between hitbox centres with the sum of half-extents, strictly, horizontal first.
// Who is tested against whom is the Niveau's business.
#include "objects/collision.h"

#include <cstdlib>

#include "objects/tir.h"
#include "objects/vaisseau.h"

namespace {
// Centre of a Rect in 32-bit arithmetic: x and y signed, w and h unsigned, halves truncated.
int32_t centre_x(const Rect& r) { return int32_t{r.x} + int32_t{r.w} / 2; }
int32_t centre_y(const Rect& r) { return int32_t{r.y} + int32_t{r.h} / 2; }
}  // namespace

bool collision_vaisseaux(const Vaisseau* a, const Vaisseau* b) {
    const int32_t dx = centre_x(a->position) - centre_x(b->position);
    if (std::abs(dx) >= a->demi_largeur + b->demi_largeur) return false;
    const int32_t dy = centre_y(a->position) - centre_y(b->position);
    return std::abs(dy) < a->demi_hauteur + b->demi_hauteur;
}

bool collision_tir(const Tir* t, const Vaisseau* v) {
    const int32_t dx = centre_x(t->position) - centre_x(v->position);
    if (std::abs(dx) >= int32_t{t->position.w} / 2 + v->demi_largeur) return false;
    const int32_t dy = centre_y(t->position) - centre_y(v->position);
    return std::abs(dy) < int32_t{t->position.h} / 2 + v->demi_hauteur;
}
