// The two overlap tests that decide every hit of the game. Both compare hitbox centres
// with strict bounds: boxes that only touch do not collide.
#pragma once

struct Tir;
struct Vaisseau;

bool collision_vaisseaux(const Vaisseau* a, const Vaisseau* b);
bool collision_tir(const Tir* t, const Vaisseau* v);
