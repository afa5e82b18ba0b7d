// Vaisseau: a flying body and the shots it has in flight: firing copies of templates into
// free slots, moving the shots and dropping those that left the play field, drawing them.
// Hits and explosions are decided by the level (objects/niveau.cpp).
#include "objects/vaisseau.h"

#include "objects/arene.h"
#include "objects/champ.h"
#include "platform/plateforme.h"

namespace {

// Positions wrap at 16 bits, as a Rect's coordinates do.
Sint16 ajouter_16(Sint16 a, int32_t b) {
    return static_cast<Sint16>(static_cast<uint16_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)));
}

// A shot stays while it is strictly inside the play field: on its first column it is
// already gone. Piercing shots may cross the panels.
bool tir_dans_le_champ(const Tir* t) {
    const int32_t x = t->position.x;
    const int32_t y = t->position.y;
    if (y <= 0 || y >= 480) return false;
    if (t->type == TIR_PERCANT) return true;
    return x > CHAMP_X0 && x < CHAMP_X1;
}

}  // namespace

Vaisseau* creer_vaisseau(Rect position, int32_t vie, int32_t nb_tirs_max, SDL_Surface* image,
                         int32_t couleur, SDL_Surface* image_explosion,
                         int32_t nb_etapes_explosion, int32_t duree_etape,
                         int32_t demi_largeur, int32_t demi_hauteur) {
    Vaisseau* v = allouer_un<Vaisseau>();
    // A negative slot count would make the slot scans read nothing and the array huge.
    if (nb_tirs_max < 0) nb_tirs_max = 0;
    v->position = position;
    v->vie = vie;
    v->nb_tirs_max = nb_tirs_max;
    v->nb_tirs = 0;
    v->tirs = allouer_tableau<Tir*>(static_cast<size_t>(nb_tirs_max));
    v->image = image;
    v->couleur = couleur;
    v->image_explosion = image_explosion;
    v->etape_explosion = 0;
    v->nb_etapes_explosion = nb_etapes_explosion;
    v->duree_etape = duree_etape;
    v->instant_etape = 0;
    v->invincibilite = 0;
    v->son_explosion = nullptr;
    v->demi_largeur = demi_largeur;
    v->demi_hauteur = demi_hauteur;
    v->apparence = apparence_entiere(nullptr, 0, 0);
    return v;
}

void fixer_son_explosion(Vaisseau* v, Mix_Chunk* son) { v->son_explosion = son; }
void placer_vaisseau(Vaisseau* v, Rect position) { v->position = position; }
void fixer_vie(Vaisseau* v, int32_t vie) { v->vie = vie; }
void fixer_image(Vaisseau* v, SDL_Surface* image) { v->image = image; }
void fixer_explosion(Vaisseau* v, int32_t etape) { v->etape_explosion = etape; }
void fixer_invincibilite(Vaisseau* v, int32_t frames) { v->invincibilite = frames; }

void deplacer_vaisseau(Vaisseau* v, int32_t dx, int32_t dy) {
    v->position.x = ajouter_16(v->position.x, dx);
    v->position.y = ajouter_16(v->position.y, dy);
}

void changer_couleur(Vaisseau* v) { v->couleur = (v->couleur == ROUGE) ? BLEU : ROUGE; }

void tirer(Vaisseau* v, const Tir* modele) {
    for (int32_t i = 0; i < v->nb_tirs_max; ++i) {
        if (v->tirs[i]) continue;
        // A fresh copy: the template keeps its own counter and stays usable.
        v->tirs[i] = creer_tir_anime(modele->position, modele->image1, modele->image2,
                                     modele->type, modele->dx, modele->dy);
        ++v->nb_tirs;
        return;
    }
    // Every slot taken: the shot is lost.
}

void supprimer_tir(Vaisseau* v, int32_t i) {
    if (i < 0 || i >= v->nb_tirs_max || !v->tirs[i]) return;  // keeps nb_tirs honest
    v->tirs[i] = nullptr;
    --v->nb_tirs;
}

void deplacer_tirs(Vaisseau* v) {
    for (int32_t i = 0; i < v->nb_tirs_max; ++i) {
        Tir* t = v->tirs[i];
        if (!t) continue;
        // Tested where it stands, so a shot is seen one last frame beyond the limit.
        if (!tir_dans_le_champ(t)) {
            supprimer_tir(v, i);
            continue;
        }
        t->position.x = ajouter_16(t->position.x, t->dx);
        t->position.y = ajouter_16(t->position.y, t->dy);
    }
}

void animer_tirs(Vaisseau* v) {
    for (int32_t i = 0; i < v->nb_tirs_max; ++i) {
        Tir* t = v->tirs[i];
        if (!t) continue;
        if (t->compteur <= t->seuil1) {
            t->image_montree = t->image2;
        } else {
            t->image_montree = t->image1;
            t->compteur = 1;
        }
        if (++t->compteur > t->seuil2) t->compteur = 0;
    }
}

void dessiner_tirs(const Vaisseau* v, SDL_Surface* ecran) {
    for (int32_t i = 0; i < v->nb_tirs_max; ++i) {
        const Tir* t = v->tirs[i];
        if (t) pf_blit(t->image_montree, nullptr, ecran, t->position.x, t->position.y);
    }
}

void afficher_tirs(Vaisseau* v, SDL_Surface* ecran) {
    animer_tirs(v);
    dessiner_tirs(v, ecran);
}
