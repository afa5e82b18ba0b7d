// The autopilot's decisions (see tools/sim/pilote_auto.h). It reads the level only through
// the observation view and acts only through the hands it is given (the simulated
// platform's input, or the real platform's in its benchmark).
#include "tools/sim/pilote_auto.h"

#include <cstdlib>
#include <initializer_list>

#include "engine/observation.h"

namespace {

constexpr int32_t Y_CROISIERE = 410;   // the ship's start line: room to dodge both ways
constexpr int32_t JEU_HORIZONTAL = 2;  // no chasing a target closer than this

int32_t centre_x(const Rect& r) { return r.x + r.w / 2; }
int32_t centre_y(const Rect& r) { return r.y + r.h / 2; }

bool vivant(const Ennemi* e) { return e && e->corps->vie > 0 && e->corps->etape_explosion == 0; }

// The boss once it is in play, otherwise the living enemy nearest to the ship.
const Ennemi* cible(const ObservationNiveau* o) {
    const Niveau* n = o->niveau;
    for (int32_t i = 0; i < n->nb_admis; ++i) {
        if (n->actifs[i] == o->boss && vivant(o->boss)) return o->boss;
    }
    const Vaisseau* j = n->joueur;
    const Ennemi* meilleur = nullptr;
    int64_t distance = 0;
    for (int32_t i = 0; i < n->nb_admis; ++i) {
        const Ennemi* e = n->actifs[i];
        if (!vivant(e)) continue;
        const int64_t dx = centre_x(e->corps->position) - centre_x(j->position);
        const int64_t dy = centre_y(e->corps->position) - centre_y(j->position);
        const int64_t d = dx * dx + dy * dy;
        if (!meilleur || d < distance) {
            meilleur = e;
            distance = d;
        }
    }
    return meilleur;
}

// The type of the enemy bullet nearest to the ship, -1 when none is red or blue.
int32_t couleur_balle_proche(const Niveau* n) {
    const Vaisseau* j = n->joueur;
    int32_t type = -1;
    int64_t distance = 0;
    for (int32_t i = 0; i < n->nb_admis; ++i) {
        const Ennemi* e = n->actifs[i];
        if (!e || e->corps->nb_tirs <= 0) continue;
        for (int32_t k = 0; k < e->corps->nb_tirs_max; ++k) {
            const Tir* t = e->corps->tirs[k];
            if (!t || (t->type != TIR_ROUGE && t->type != TIR_BLEU)) continue;
            const int64_t dx = centre_x(t->position) - centre_x(j->position);
            const int64_t dy = centre_y(t->position) - centre_y(j->position);
            const int64_t d = dx * dx + dy * dy;
            if (type < 0 || d < distance) {
                type = t->type;
                distance = d;
            }
        }
    }
    return type;
}

void relacher(const MainsPilote& mains) {
    for (SDLKey touche : {SDLK_g, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}) mains.tenir(touche, false);
}

}  // namespace

void piloter_auto(uint64_t trame, ModePilote mode, const MainsPilote& mains) {
    const ObservationNiveau* o = observation_niveau();
    if (!o) {
        relacher(mains);
        if (mode == ModePilote::JEU && trame % PERIODE_RETURN == 0) mains.presser(SDLK_RETURN);
        return;
    }
    if (!o->niveau || o->etat->phase != PHASE_JEU) {
        relacher(mains);
        return;
    }
    const auto tenir = mains.tenir;
    const Niveau* n = o->niveau;
    const Vaisseau* j = n->joueur;
    tenir(SDLK_g, true);

    const Ennemi* e = cible(o);
    const int32_t x = centre_x(j->position);
    const int32_t vise = e ? centre_x(e->corps->position) : 320;
    tenir(SDLK_LEFT, vise < x - JEU_HORIZONTAL);
    tenir(SDLK_RIGHT, vise > x + JEU_HORIZONTAL);
    tenir(SDLK_UP, j->position.y > Y_CROISIERE + 1);
    tenir(SDLK_DOWN, j->position.y < Y_CROISIERE - 1);

    // A press acts at once, in this frame's event drain.
    const int32_t balle = couleur_balle_proche(n);
    if (balle >= 0 && balle != j->couleur) mains.presser(SDLK_f);
    if (n->jauge == JAUGE_PLEINE && j->etape_explosion == 0 && !o->etat->reapparition) {
        mains.presser(SDLK_d);
    }
}
