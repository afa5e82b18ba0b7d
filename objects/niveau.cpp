// Niveau: building the level state (with the score display images and the font it loads
// through the arena), the rules of one frame of the level's action (admission, hits in both
// directions, the enemies' patterns and shots, retiring, the looks the bodies show), and the
// drawing of everything the level owns on screen, in its order, from what the rules left.
// How few blits that drawing can take (the player's shots, the frame overlay) is
// objects/dessin.cpp's business; the frame loop, the controls and the boss phase are the
// engine's.
#include "objects/niveau.h"

#include <algorithm>

#include "objects/arene.h"
#include "objects/canaux.h"
#include "objects/collision.h"
#include "objects/dessin.h"
#include "objects/ressources.h"
#include "platform/plateforme.h"

namespace {

const char* const FICHIERS_CHIFFRES[10] = {
    "Images/Zero.bmp", "Images/Un.bmp",   "Images/Deux.bmp", "Images/Trois.bmp",
    "Images/Quatre.bmp", "Images/Cinq.bmp", "Images/Six.bmp",  "Images/Sept.bmp",
    "Images/Huit.bmp", "Images/Neuf.bmp",
};

// A display image of the level: black is see-through, and it is kept in the screen's
// format. The loaded picture and the converted one both stay with the arena.
SDL_Surface* preparer_image(const char* chemin) {
    SDL_Surface* chargee = charger_bmp(chemin);
    SDL_SetColorKey(chargee, SDL_SRCCOLORKEY, SDL_MapRGB(chargee->format, 0, 0, 0));
    return enregistrer_surface(SDL_DisplayFormat(chargee));
}

void augmenter_jauge(Niveau* n) {
    if (n->jauge <= JAUGE_PLEINE - 1) ++n->jauge;
}

void toucher_joueur(Vaisseau* j) {
    j->invincibilite = 150;
    --j->vie;
    j->etape_explosion = 1;
    j->instant_etape = pf_horloge();
    if (j->son_explosion) pf_jouer_son(CANAL_ALERTES, j->son_explosion, 0);
}

// The player's shots against every enemy in play; the shots show where they stand, once for
// every enemy they do not hit. Returns whether an enemy was in play.
bool tirs_du_joueur(Niveau* n, bool compter_score) {
    if (n->nb_actifs <= 0) {
        n->dessin->tirs.nombre = 0;
        return false;
    }
    Vaisseau* j = n->joueur;
    commencer_tirs_joueur(n->dessin, j, n->nb_actifs);
    bool vu = false;
    for (int32_t i = 0; i < n->nb_admis; ++i) {
        Ennemi* e = n->actifs[i];
        if (!e) continue;
        vu = true;
        Vaisseau* c = e->corps;
        for (int32_t k = 0; k < j->nb_tirs_max; ++k) {
            Tir* s = j->tirs[k];
            if (!s) continue;
            if (!(collision_tir(s, c) && c->vie > 0)) {
                montrer_tir_joueur(n->dessin, k, s);
                continue;
            }
            if (s->type == TIR_PERCANT) {
                c->vie -= 3;
                montrer_tir_joueur(n->dessin, k, s);
            } else if (s->type == TIR_LOURD) {
                c->vie -= 10;
            } else {
                c->vie -= (c->couleur == s->type || c->couleur == NEUTRE) ? 1 : 2;
            }
            if (c->vie <= 0) {
                // Destroyed: the shot flies on and may hit another enemy this frame.
                if (compter_score) {
                    n->score = static_cast<int32_t>(
                        std::min<int64_t>(static_cast<int64_t>(n->score) + e->points, SCORE_MAX));
                }
                augmenter_jauge(n);
                c->etape_explosion = 1;
                c->instant_etape = pf_horloge();
                if (c->son_explosion) pf_jouer_son(CANAL_EXPLOSIONS, c->son_explosion, 0);
            } else {
                e->flash = 1;
                if (s->type != TIR_PERCANT) supprimer_tir(j, k);
            }
            break;  // one hit per enemy per frame
        }
    }
    finir_tirs_joueur(n->dessin, j);
    return vu;
}

// Enemy bodies and shots against the player; a shot of the ship's own colour is absorbed.
void ennemis_contre_joueur(Niveau* n) {
    Vaisseau* j = n->joueur;
    if (j->invincibilite != 0 || j->etape_explosion != 0 || n->nb_actifs <= 0) return;
    for (int32_t i = 0; i < n->nb_admis; ++i) {
        Ennemi* e = n->actifs[i];
        if (!e) continue;
        Vaisseau* c = e->corps;
        if (collision_vaisseaux(j, c) && c->vie > 0) {
            toucher_joueur(j);
            return;
        }
        if (c->nb_tirs <= 0) continue;  // no shot in flight: every slot is empty
        for (int32_t k = 0; k < c->nb_tirs_max; ++k) {
            Tir* s = c->tirs[k];
            if (!s || !collision_tir(s, j)) continue;
            if (j->couleur == s->type) {
                supprimer_tir_ennemi(e, k);
                j->invincibilite = 5;
                augmenter_jauge(n);
                continue;
            }
            toucher_joueur(j);
            return;
        }
    }
}

// Patterns run, enemy shots move, and enemies that are over with no shot left leave play.
void ennemis_agissent(Niveau* n) {
    if (n->nb_actifs <= 0) return;
    for (int32_t i = 0; i < n->nb_admis; ++i) {
        Ennemi* e = n->actifs[i];
        if (!e) continue;
        Vaisseau* c = e->corps;
        if (e->boucle != BOUCLE_FINIE && c->etape_explosion == 0) avancer_ennemi(e);
        if (c->nb_tirs > 0) {
            deplacer_tirs_ennemi(e);
        } else if (c->etape_explosion > c->nb_etapes_explosion || e->boucle == BOUCLE_FINIE) {
            n->actifs[i] = nullptr;
            --n->nb_actifs;
        }
    }
}

// What the player's ship shows this frame: its explosion's frame (the explosion moves on once
// its step's time has passed) or its image.
void animer_joueur(Vaisseau* j) {
    if (j->etape_explosion > 0 && j->etape_explosion <= j->nb_etapes_explosion) {
        const Rect zone = creer_rect(32 * (j->etape_explosion - 1), 0, 32, 30);
        const uint32_t maintenant = pf_horloge();
        if (ms_depuis(j->instant_etape, maintenant) > static_cast<uint32_t>(j->duree_etape)) {
            ++j->etape_explosion;
            j->instant_etape = maintenant;
        }
        j->apparence = apparence_partielle(j->image_explosion, zone, j->position.x, j->position.y);
    } else {
        j->apparence = apparence_entiere(j->image, j->position.x, j->position.y);
    }
}

void dessiner_vies(const Niveau* n, SDL_Surface* ecran) {
    const Vaisseau* j = n->joueur;
    if (j->vie > 6) {
        pf_blit(n->image_triche, nullptr, ecran, 5, 55);
        return;
    }
    SDL_Surface* icone = (j->couleur == ROUGE) ? n->image_vie : n->image_vie2;
    for (int32_t v = 1; v <= j->vie; ++v) pf_blit(icone, nullptr, ecran, 10 + 20 * (v - 1), 55);
}

void dessiner_score(const Niveau* n, SDL_Surface* ecran) {
    // The score never leaves 0 .. 9999; the clamp only keeps the digit lookup in bounds
    // should a level hand in anything else.
    const int32_t s = std::clamp(n->score, 0, SCORE_MAX);
    const int32_t chiffres[4] = {s / 1000, (s % 1000) / 100, (s % 100) / 10, s % 10};
    for (int d = 0; d < 4; ++d) {
        pf_blit(n->chiffres[chiffres[d]], nullptr, ecran, n->rect_chiffre[d].x, n->rect_chiffre[d].y);
    }
}

// The rules of one frame, in their order: admission, the hit pass, the enemies against the
// player, the enemies' patterns and shots and their retiring, the player's shots moving, then
// the look each body shows this frame, and the invincibility counting down.
void avancer_trame(Niveau* n, bool niveau_final) {
    Vaisseau* j = n->joueur;

    // Admission: the waiting list is in order of appearance and stops at the first enemy
    // not yet due. A full slot array keeps the rest waiting rather than overflow it.
    const uint32_t t = pf_horloge();
    if (!liste_vide(n->attente) && !fin_liste(n->attente)) {
        while (!fin_liste(n->attente) && n->nb_admis < n->capacite) {
            Ennemi* e = static_cast<Ennemi*>(courant_liste(n->attente));
            // Level time, signed: a clock still short of debut is before every appearance.
            if (static_cast<int32_t>(ms_depuis(n->debut, t)) < e->apparition) break;
            n->attente = supprimer_liste(n->attente, 0);
            n->actifs[n->nb_admis++] = e;
            ++n->nb_actifs;
        }
        debut_liste(n->attente);
    }

    const bool vu = tirs_du_joueur(n, !niveau_final);
    ennemis_contre_joueur(n);
    ennemis_agissent(n);
    if (j->nb_tirs > 0) deplacer_tirs(j);

    // The enemies shown are those in play now, whatever leaves play later in the frame.
    Dessin* d = n->dessin;
    d->nb_montres = 0;
    if (n->nb_actifs > 0) {
        for (int32_t i = 0; i < n->nb_admis; ++i) {
            Ennemi* e = n->actifs[i];
            if (!e) continue;
            animer_ennemi(e);
            d->montres[d->nb_montres++] = e;
        }
    }
    d->tirs_animes = !vu && j->nb_tirs > 0;
    if (d->tirs_animes) animer_tirs(j);
    animer_joueur(j);
    if (j->invincibilite > 0) --j->invincibilite;
}

// The drawing of one frame, from what the rules left: the shots of the hit pass, the enemies
// and their shots, the player's own shots when no enemy was in play, the ship, the overlay,
// then the display over it.
void dessiner_trame(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran,
                    bool niveau_final) {
    const Vaisseau* j = n->joueur;
    const Dessin* d = n->dessin;
    dessiner_tirs_joueur(d, ecran);
    for (int32_t k = 0; k < d->nb_montres; ++k) dessiner_ennemi(d->montres[k], ecran);
    if (d->tirs_animes) dessiner_tirs(j, ecran);
    dessiner_apparence(j->apparence, ecran);

    dessiner_cadre(n->dessin, cadre, rect_cadre, ecran);
    const Rect zone_jauge = creer_rect(29 * n->jauge, 0, 29, 198);
    pf_blit(j->couleur == ROUGE ? n->barre_rouge : n->barre_bleue, &zone_jauge, ecran, 55, 250);
    if (!niveau_final) {
        pf_blit(n->image_1p, nullptr, ecran, 50, 30);
        dessiner_vies(n, ecran);
        dessiner_score(n, ecran);
    }
}

}  // namespace

Niveau* creer_niveau(Vaisseau* joueur, int32_t capacite, uint32_t debut, SDL_Surface* barre,
                     SDL_Surface* image_1p, SDL_Surface* image_vie, SDL_Surface* image_vie2,
                     const char* chemin_police) {
    Niveau* n = allouer_un<Niveau>();
    n->joueur = joueur;
    n->nb_admis = 0;
    n->capacite = std::max(capacite, 0);
    n->nb_actifs = 0;
    n->actifs = allouer_tableau<Ennemi*>(static_cast<size_t>(n->capacite));
    n->debut = debut;
    n->barre = barre;
    n->barre_rouge = barre;
    n->barre_bleue = barre;
    n->image_1p = image_1p;
    n->image_vie = image_vie;
    n->image_vie2 = image_vie2;
    n->image_score = preparer_image(FICHIER_SCORE_NIVEAU);
    n->image_triche = image_vie2;
    n->jauge = 0;
    n->attente = nullptr;
    n->police = charger_police(chemin_police);
    n->score = 0;
    n->chiffres_texte = allouer_tableau<char>(10);
    for (int d = 0; d < 10; ++d) n->chiffres_texte[d] = static_cast<char>('0' + d);
    n->chiffres = allouer_tableau<SDL_Surface*>(10);
    for (int d = 0; d < 10; ++d) n->chiffres[d] = preparer_image(FICHIERS_CHIFFRES[d]);
    for (int d = 0; d < 4; ++d) n->rect_chiffre[d] = creer_rect(520 + 25 * d, 50, 20, 36);
    n->rect_score = creer_rect(512, 20, 120, 30);
    n->reserve = 0;
    n->dessin = creer_dessin(n->capacite);
    return n;
}

void fixer_barres(Niveau* n, SDL_Surface* rouge, SDL_Surface* bleue) {
    n->barre_rouge = rouge;
    n->barre_bleue = bleue;
}

void fixer_image_triche(Niveau* n, SDL_Surface* image) { n->image_triche = image; }

void ajouter_ennemi(Niveau* n, Ennemi* e) { n->attente = inserer_liste(n->attente, e); }

void avancer_niveau(Niveau* n) { avancer_trame(n, false); }
void avancer_niveau_final(Niveau* n) { avancer_trame(n, true); }

void dessiner_niveau(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran) {
    dessiner_trame(n, cadre, rect_cadre, ecran, false);
}
void dessiner_niveau_final(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran) {
    dessiner_trame(n, cadre, rect_cadre, ecran, true);
}

void gerer_niveau(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran) {
    avancer_niveau(n);
    dessiner_niveau(n, cadre, rect_cadre, ecran);
}

void gerer_niveau_final(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran) {
    avancer_niveau_final(n);
    dessiner_niveau_final(n, cadre, rect_cadre, ecran);
}
