// The scenes: making each, stepping whichever it is, and releasing what it holds. The
// screens' own steps are in shell/ecrans.cpp; a level's are the engine's (engine/boucle.h).
#include "shell/scene.h"

#include <cstdlib>

#include "engine/boucle.h"
#include "shell/ecrans.h"
#include "shell/couture.h"

namespace {

Scene nouvelle(SorteScene sorte, SDL_Surface* ecran, const Ressources* r) {
    Scene s;
    s.sorte = sorte;
    s.ecran = ecran;
    s.r = r;
    return s;
}

// A level: its own steps, one frame each, from its title card to the release of what it
// built. A stand-in level (the tests', the screen benchmark's) gives its record at once, in
// one step that ends no frame.
Pas pas_niveau_scene(Scene* s) {
    if (!s->commencee) {
        s->commencee = true;
        if (couture.niveau_remplacant) {
            s->resultat = couture.niveau_remplacant(*s->par, s->ecran, s->mode, s->score, PERIODE_NIVEAU_MS, s->r);
            s->finie = true;
            return pas_sans_trame(pf_horloge());
        }
        s->en_cours = commencer_niveau(*s->par, s->ecran, s->mode, s->score, PERIODE_NIVEAU_MS, s->r);
        if (!s->en_cours) {  // no memory even for that: the level reports nothing
            s->finie = true;
            return pas_sans_trame(pf_horloge());
        }
    }
    const Pas pas = pas_niveau(s->en_cours);
    if (niveau_termine(s->en_cours)) {
        s->resultat = finir_niveau(s->en_cours);
        s->en_cours = nullptr;
        s->finie = true;
    }
    return pas;
}

}  // namespace

Scene scene_intro(SDL_Surface* ecran, const Ressources* r) { return nouvelle(SCENE_INTRO, ecran, r); }
Scene scene_titre(SDL_Surface* ecran, const Ressources* r) { return nouvelle(SCENE_TITRE, ecran, r); }
Scene scene_continue(SDL_Surface* ecran, const Ressources* r) { return nouvelle(SCENE_CONTINUE, ecran, r); }
Scene scene_game_over(SDL_Surface* ecran) { return nouvelle(SCENE_GAME_OVER, ecran, nullptr); }
Scene scene_interlude(SDL_Surface* ecran, const Ressources* r) { return nouvelle(SCENE_INTERLUDE, ecran, r); }

Scene scene_fin(SDL_Surface* ecran, int32_t score, const Ressources* r) {
    Scene s = nouvelle(SCENE_FIN, ecran, r);
    s.score = score;
    return s;
}

Scene scene_niveau(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode, int32_t score,
                   const Ressources* r) {
    Scene s = nouvelle(SCENE_NIVEAU, ecran, r);
    s.par = &par;
    s.mode = mode;
    s.score = score;
    return s;
}

Pas pas_scene(Scene* s) {
    switch (s->sorte) {
    case SCENE_INTRO: return pas_intro(s);
    case SCENE_TITRE: return pas_titre(s);
    case SCENE_NIVEAU: return pas_niveau_scene(s);
    case SCENE_INTERLUDE: return pas_interlude(s);
    case SCENE_CONTINUE: return pas_continue(s);
    case SCENE_GAME_OVER: return pas_game_over(s);
    case SCENE_FIN: return pas_fin(s);
    }
    s->finie = true;
    return pas_sans_trame(pf_horloge());
}

void liberer_scene(Scene* s) {
    if (s->tenue) SDL_FreeSurface(s->tenue);
    s->tenue = nullptr;
    if (s->en_cours) std::free(finir_niveau(s->en_cours));
    s->en_cours = nullptr;
}

int32_t jouer_scene(Scene* s) {
    pf_boucle(
        [](void* p) {
            Scene* scene = static_cast<Scene*>(p);
            return scene->finie ? PAS_FINI : pas_scene(scene);
        },
        s);
    liberer_scene(s);
    return s->issue;
}
