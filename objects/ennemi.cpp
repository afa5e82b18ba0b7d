// Ennemi: an enemy's body, its pattern interpreter, its look in each frame (explosion, flash
// or two-frame animation, then its shots) and the drawing of that look. When an enemy acts, and what hits it, is the
// level's business (objects/niveau.cpp).
#include "objects/ennemi.h"

#include <algorithm>
#include <cstring>

#include "objects/arene.h"
#include "objects/canaux.h"
#include "platform/plateforme.h"

namespace {

constexpr int32_t PLACES_INITIALES = 4;

}  // namespace

Ennemi* creer_ennemi(const DescriptionEnnemi& d) {
    Ennemi* e = allouer_un<Ennemi>();
    e->corps = creer_vaisseau(d.position, d.vie, d.nb_tirs_max, d.image, d.couleur,
                              d.image_explosion, d.nb_etapes_explosion, d.duree_etape,
                              d.demi_largeur, d.demi_hauteur);
    e->apparition = d.apparition;
    e->nature = d.nature;
    e->nb_mouvements_max = MOUVEMENTS_PAR_ENNEMI;
    e->places_mouvements = PLACES_INITIALES;
    e->mouvements = allouer_tableau<Mouvement*>(PLACES_INITIALES);  // all null
    e->etape = 0;
    e->repetition = 0;
    e->a_tire = 0;
    e->boucle = d.boucle;
    e->largeur_explosion = d.largeur_explosion;
    e->hauteur_explosion = d.hauteur_explosion;
    e->points = d.points;
    e->images = allouer_tableau<SDL_Surface*>(2);
    e->images[0] = d.image;
    e->images[1] = d.image;
    e->compteur_anim = 0;
    e->seuil_anim1 = 10;
    e->seuil_anim2 = 20;
    e->flash = 0;
    e->image_flash = d.image;
    e->explosion_centree = d.nature && std::strcmp(d.nature, NATURE_MALIN) == 0;
    return e;
}

void ajouter_mouvement(Ennemi* e, Mouvement* m) {
    int32_t n = 0;
    while (n < e->places_mouvements && e->mouvements[n]) ++n;
    if (n >= MOUVEMENTS_PAR_ENNEMI) return;  // a full pattern ignores further steps
    if (n + 1 >= e->places_mouvements && e->places_mouvements < MOUVEMENTS_PAR_ENNEMI) {
        // Keep a null after the last step: twice the room, up to the 500 a pattern holds.
        const int32_t places = std::min(2 * e->places_mouvements, MOUVEMENTS_PAR_ENNEMI);
        Mouvement** table = allouer_tableau<Mouvement*>(static_cast<size_t>(places));
        std::memcpy(table, e->mouvements, sizeof(Mouvement*) * static_cast<size_t>(n));
        e->mouvements = table;
        e->places_mouvements = places;
    }
    e->mouvements[n] = m;
}

void fixer_son_ennemi(Ennemi* e, Mix_Chunk* son) { fixer_son_explosion(e->corps, son); }
void fixer_image2(Ennemi* e, SDL_Surface* image) { e->images[1] = image; }
void fixer_image_flash(Ennemi* e, SDL_Surface* image) { e->image_flash = image; }
void fixer_animation(Ennemi* e, int32_t seuil1, int32_t seuil2) {
    e->seuil_anim1 = seuil1;
    e->seuil_anim2 = seuil2;
}

void tirer_ennemi(Ennemi* e, const Tir* modele) { tirer(e->corps, modele); }
void supprimer_tir_ennemi(Ennemi* e, int32_t i) { supprimer_tir(e->corps, i); }
void deplacer_tirs_ennemi(Ennemi* e) { deplacer_tirs(e->corps); }
void afficher_tirs_ennemi(Ennemi* e, SDL_Surface* ecran) { afficher_tirs(e->corps, ecran); }

void deplacer_ennemi(Ennemi* e, int32_t dx, int32_t dy) {
    Vaisseau* c = e->corps;
    deplacer_vaisseau(c, dx, dy);
    const int32_t x = c->position.x;
    // y read unsigned: anything above the top edge counts as off screen.
    const uint32_t y = static_cast<uint16_t>(c->position.y);
    if (x < 1 || x > 639 || y > 479) {
        // Gone, not destroyed: no score, no sound; it is dropped once its shots are gone.
        c->etape_explosion = c->nb_etapes_explosion + 1;
    }
}

void avancer_ennemi(Ennemi* e) {
    if (e->etape < 0 || e->etape >= MOUVEMENTS_PAR_ENNEMI) return;
    const Mouvement* m = e->mouvements[e->etape];
    if (!m) return;
    deplacer_ennemi(e, m->dx, m->dy);
    ++e->repetition;
    if (e->repetition == m->duree) {
        ++e->etape;
        e->repetition = 0;
        e->a_tire = 0;
        if (e->etape >= MOUVEMENTS_PAR_ENNEMI || !e->mouvements[e->etape]) {
            if (e->boucle == BOUCLE_REPETEE) {
                e->etape = 0;
            } else {
                e->boucle = BOUCLE_FINIE;
            }
        }
        return;  // the frame that ends a step fires nothing
    }
    if (e->a_tire == 0) {
        for (const Tir* t : m->tirs) {
            if (!t) break;
            tirer_ennemi(e, t);
        }
        if (m->son) pf_jouer_son(CANAL_MOTIFS, m->son, 0);
        e->a_tire = 1;
    }
}

void animer_ennemi(Ennemi* e) {
    Vaisseau* c = e->corps;
    c->apparence = apparence_entiere(nullptr, c->position.x, c->position.y);
    if (c->etape_explosion > 0) {
        const int64_t source_x = int64_t{e->largeur_explosion} * (c->etape_explosion - 1);
        const uint32_t maintenant = pf_horloge();
        if (ms_depuis(c->instant_etape, maintenant) > static_cast<uint32_t>(c->duree_etape)) {
            ++c->etape_explosion;
            c->instant_etape = maintenant;
        }
        int32_t x = c->position.x;
        int32_t y = c->position.y;
        if (e->explosion_centree) {
            x = x + c->position.w / 2 - e->largeur_explosion / 2;
            y = y + c->position.h / 2 - e->hauteur_explosion / 2;
        }
        // A frame past the end of the strip shows nothing. The strip offset is checked
        // before it is narrowed to a Rect, so a long-finished explosion whose shots are
        // still flying never wraps back onto a real frame.
        const int64_t largeur_strip = c->image_explosion ? c->image_explosion->w : 0;
        if (source_x >= 0 && source_x < largeur_strip) {
            const Rect zone = creer_rect(static_cast<int32_t>(source_x), 0, e->largeur_explosion,
                                         e->hauteur_explosion);
            c->apparence = apparence_partielle(c->image_explosion, zone, x, y);
        }
    } else if (e->boucle == BOUCLE_FINIE) {
        // Pattern over: the body is no longer shown.
    } else if (e->flash == 1) {
        c->apparence.image = e->image_flash;
        e->flash = 0;
    } else {
        c->apparence.image = (e->compteur_anim < e->seuil_anim1) ? e->images[0] : e->images[1];
        if (++e->compteur_anim > e->seuil_anim2) e->compteur_anim = 0;
    }
    if (c->nb_tirs > 0) animer_tirs(c);
}

void dessiner_ennemi(const Ennemi* e, SDL_Surface* ecran) {
    const Vaisseau* c = e->corps;
    dessiner_apparence(c->apparence, ecran);
    if (c->nb_tirs > 0) dessiner_tirs(c, ecran);
}

void afficher_ennemi(Ennemi* e, SDL_Surface* ecran) {
    animer_ennemi(e);
    dessiner_ennemi(e, ecran);
}
