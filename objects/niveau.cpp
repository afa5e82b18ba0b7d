// Niveau: building the level state (with the score display images and the font it loads
// through the arena) and running one frame of the level's action: admission, hits in both
// directions, the enemies' patterns and shots, retiring, and the drawing of everything the
// level owns on screen. The frame loop, the controls and the boss phase are the engine's.
#include "objects/niveau.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "objects/arene.h"
#include "objects/collision.h"
#include "platform/plateforme.h"

namespace {

constexpr int CANAL_JOUEUR_TOUCHE = 2;
constexpr int CANAL_EXPLOSIONS = 5;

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
    if (j->son_explosion) pf_jouer_son(CANAL_JOUEUR_TOUCHE, j->son_explosion, 0);
}

bool dessin_litteral = false;

// While enemies are in play, every player shot is drawn once for each enemy it does not
// hit. Those draws all land on the screen before anything else is drawn, and a shot's
// position and image do not change meanwhile, so with plain colour-keyed blits (each
// pixel overwritten, never blended) the screen ends up exactly as if only the last of the
// draws of each shot had been made, in the order of those last draws. The trace keeps,
// for each slot, when its shot was last drawn; blended images are drawn as they come.
constexpr int32_t TRACE_MAX = 64;


struct TraceTirs {
    bool differe;
    uint32_t ordre;
    uint32_t dernier[TRACE_MAX];  // 0: not drawn this frame
    Tir* tir[TRACE_MAX];
};

void commencer_trace(TraceTirs& tr, const Vaisseau* j) {
    tr.differe = !dessin_litteral && j->nb_tirs_max <= TRACE_MAX;
    for (int32_t k = 0; tr.differe && k < j->nb_tirs_max; ++k) {
        const Tir* s = j->tirs[k];
        if (s && s->image1 && (s->image1->flags & SDL_SRCALPHA)) tr.differe = false;
    }
    tr.ordre = 0;
    if (tr.differe) {
        for (int32_t k = 0; k < j->nb_tirs_max; ++k) {
            tr.dernier[k] = 0;
            tr.tir[k] = nullptr;
        }
    }
}

void dessiner_tir_vu(TraceTirs& tr, int32_t k, Tir* s, SDL_Surface* ecran) {
    if (!tr.differe) {
        pf_blit(s->image1, nullptr, ecran, s->position.x, s->position.y);
        return;
    }
    tr.dernier[k] = ++tr.ordre;
    tr.tir[k] = s;
}

void finir_trace(TraceTirs& tr, const Vaisseau* j, SDL_Surface* ecran) {
    if (!tr.differe || tr.ordre == 0) return;
    int32_t rang[TRACE_MAX];
    int32_t nb = 0;
    for (int32_t k = 0; k < j->nb_tirs_max; ++k) {
        if (tr.dernier[k] != 0) rang[nb++] = k;
    }
    std::sort(rang, rang + nb, [&](int32_t a, int32_t b) { return tr.dernier[a] < tr.dernier[b]; });
    for (int32_t r = 0; r < nb; ++r) {
        const Tir* s = tr.tir[rang[r]];
        pf_blit(s->image1, nullptr, ecran, s->position.x, s->position.y);
    }
}

// The player's shots against every enemy in play. Returns whether an enemy was in play.
bool tirs_du_joueur(Niveau* n, bool compter_score, SDL_Surface* ecran) {
    if (n->nb_actifs <= 0) return false;
    Vaisseau* j = n->joueur;
    TraceTirs trace;
    commencer_trace(trace, j);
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
                dessiner_tir_vu(trace, k, s, ecran);
                continue;
            }
            if (s->type == TIR_PERCANT) {
                c->vie -= 3;
                dessiner_tir_vu(trace, k, s, ecran);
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
    finir_trace(trace, j, ecran);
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
        if (e->boucle != 2 && c->etape_explosion == 0) avancer_ennemi(e);
        if (c->nb_tirs > 0) {
            deplacer_tirs_ennemi(e);
        } else if (c->etape_explosion > c->nb_etapes_explosion || e->boucle == 2) {
            n->actifs[i] = nullptr;
            --n->nb_actifs;
        }
    }
}

// The frame overlay covers the whole screen but shows the play field through a see-through
// middle, and blitting see-through pixels writes nothing. So the overlay is drawn in the
// pieces around its largest see-through band of whole columns (or whole rows). The band is
// found once per overlay and checked again on every frame (a check is far cheaper than a
// blit); when the check fails the overlay is drawn whole and the band is looked for again.
struct BandeVide {
    const SDL_Surface* image = nullptr;
    int32_t debut = 0, fin = 0;  // the see-through columns (or rows) debut .. fin - 1
    bool colonnes = true;
};

BandeVide bande_cadre;

// A row of key pixels to compare the overlay's rows with.
constexpr size_t OCTETS_LIGNE_MAX = 8192;

bool cadre_decoupable(const SDL_Surface* s) {
    return s && (s->flags & SDL_SRCCOLORKEY) && !(s->flags & (SDL_SRCALPHA | SDL_RLEACCEL)) &&
           !SDL_MUSTLOCK(s) && (s->format->BytesPerPixel == 2 || s->format->BytesPerPixel == 4) &&
           size_t(s->w) * s->format->BytesPerPixel <= OCTETS_LIGNE_MAX;
}

// Whether every pixel of columns x0 .. x1 - 1, rows y0 .. y1 - 1 is the key.
bool transparente(const SDL_Surface* s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    static uint8_t cles[OCTETS_LIGNE_MAX];
    static uint32_t cle_remplie = 0;
    static int octets_remplis = 0;
    const int octets = s->format->BytesPerPixel;
    const uint32_t cle = s->format->colorkey;
    if (cle != cle_remplie || octets != octets_remplis) {
        for (size_t k = 0; k + octets <= OCTETS_LIGNE_MAX; k += size_t(octets)) {
            if (octets == 2) {
                const uint16_t c = static_cast<uint16_t>(cle);
                std::memcpy(cles + k, &c, 2);
            } else {
                std::memcpy(cles + k, &cle, 4);
            }
        }
        cle_remplie = cle;
        octets_remplis = octets;
    }
    const size_t longueur = size_t(x1 - x0) * size_t(octets);
    for (int32_t y = y0; y < y1; ++y) {
        const uint8_t* ligne = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x0 * octets;
        if (std::memcmp(ligne, cles, longueur) != 0) return false;
    }
    return true;
}

// The longest run of see-through columns, and of see-through rows; the larger wins. One
// pass over the picture marks every column and row that holds a visible pixel.
BandeVide chercher_bande(const SDL_Surface* s) {
    BandeVide b;
    b.image = s;
    std::vector<bool> colonne_vue(size_t(s->w), false), ligne_vue(size_t(s->h), false);
    const int octets = s->format->BytesPerPixel;
    const uint32_t cle = s->format->colorkey;
    for (int32_t y = 0; y < s->h; ++y) {
        const uint8_t* ligne = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int32_t x = 0; x < s->w; ++x) {
            uint32_t v = 0;
            if (octets == 2) {
                uint16_t c;
                std::memcpy(&c, ligne + x * 2, 2);
                v = c;
            } else {
                std::memcpy(&v, ligne + x * 4, 4);
            }
            if (v != (octets == 2 ? uint32_t(uint16_t(cle)) : cle)) {
                colonne_vue[size_t(x)] = true;
                ligne_vue[size_t(y)] = true;
            }
        }
    }
    auto plus_longue = [](const std::vector<bool>& vue) {
        const int32_t n = static_cast<int32_t>(vue.size());
        int32_t meilleur_debut = 0, meilleure_fin = 0, debut = 0;
        for (int32_t k = 0; k <= n; ++k) {
            if (k < n && !vue[size_t(k)]) continue;
            if (k - debut > meilleure_fin - meilleur_debut) {
                meilleur_debut = debut;
                meilleure_fin = k;
            }
            debut = k + 1;
        }
        return std::pair{meilleur_debut, meilleure_fin};
    };
    const auto [c0, c1] = plus_longue(colonne_vue);
    const auto [l0, l1] = plus_longue(ligne_vue);
    if (int64_t{c1 - c0} * s->h >= int64_t{l1 - l0} * s->w) {
        b.debut = c0;
        b.fin = c1;
        b.colonnes = true;
    } else {
        b.debut = l0;
        b.fin = l1;
        b.colonnes = false;
    }
    return b;
}

void dessiner_cadre(SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran) {
    const int32_t x = rect_cadre ? rect_cadre->x : 0;
    const int32_t y = rect_cadre ? rect_cadre->y : 0;
    if (dessin_litteral || !cadre_decoupable(cadre)) {
        pf_blit(cadre, nullptr, ecran, x, y);
        return;
    }
    BandeVide& b = bande_cadre;
    const bool valable = b.image == cadre && b.fin > b.debut &&
                         (b.colonnes ? transparente(cadre, b.debut, 0, b.fin, cadre->h)
                                     : transparente(cadre, 0, b.debut, cadre->w, b.fin));
    if (!valable) {
        pf_blit(cadre, nullptr, ecran, x, y);
        b = chercher_bande(cadre);
        return;
    }
    if (b.colonnes) {
        const Rect gauche = creer_rect(0, 0, b.debut, cadre->h);
        const Rect droite = creer_rect(b.fin, 0, cadre->w - b.fin, cadre->h);
        if (gauche.w > 0) pf_blit(cadre, &gauche, ecran, x, y);
        if (droite.w > 0) pf_blit(cadre, &droite, ecran, x + b.fin, y);
    } else {
        const Rect haut = creer_rect(0, 0, cadre->w, b.debut);
        const Rect bas = creer_rect(0, b.fin, cadre->w, cadre->h - b.fin);
        if (haut.h > 0) pf_blit(cadre, &haut, ecran, x, y);
        if (bas.h > 0) pf_blit(cadre, &bas, ecran, x, y + b.fin);
    }
}

void dessiner_joueur(Vaisseau* j, SDL_Surface* ecran) {
    if (j->etape_explosion > 0 && j->etape_explosion <= j->nb_etapes_explosion) {
        const Rect zone = creer_rect(32 * (j->etape_explosion - 1), 0, 32, 30);
        const uint32_t maintenant = pf_horloge();
        if (maintenant > j->instant_etape + static_cast<uint32_t>(j->duree_etape)) {
            ++j->etape_explosion;
            j->instant_etape = maintenant;
        }
        pf_blit(j->image_explosion, &zone, ecran, j->position.x, j->position.y);
    } else {
        pf_blit(j->image, nullptr, ecran, j->position.x, j->position.y);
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

void jouer_image(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran,
                 bool niveau_final) {
    Vaisseau* j = n->joueur;

    // Admission: the waiting list is in order of appearance and stops at the first enemy
    // not yet due. A full slot array keeps the rest waiting rather than overflow it.
    const uint32_t t = pf_horloge();
    if (!liste_vide(n->attente) && !fin_liste(n->attente)) {
        while (!fin_liste(n->attente) && n->nb_admis < n->capacite) {
            Ennemi* e = static_cast<Ennemi*>(courant_liste(n->attente));
            if (static_cast<int64_t>(t) < static_cast<int64_t>(n->debut) + e->apparition) break;
            n->attente = supprimer_liste(n->attente, 0);
            n->actifs[n->nb_admis++] = e;
            ++n->nb_actifs;
        }
        debut_liste(n->attente);
    }

    const bool vu = tirs_du_joueur(n, !niveau_final, ecran);
    ennemis_contre_joueur(n);
    ennemis_agissent(n);
    if (j->nb_tirs > 0) deplacer_tirs(j);

    if (n->nb_actifs > 0) {
        for (int32_t i = 0; i < n->nb_admis; ++i) {
            if (n->actifs[i]) afficher_ennemi(n->actifs[i], ecran);
        }
    }
    if (!vu && j->nb_tirs > 0) afficher_tirs(j, ecran);
    dessiner_joueur(j, ecran);

    dessiner_cadre(cadre, rect_cadre, ecran);
    const Rect zone_jauge = creer_rect(29 * n->jauge, 0, 29, 198);
    pf_blit(j->couleur == ROUGE ? n->barre_rouge : n->barre_bleue, &zone_jauge, ecran, 55, 250);
    if (!niveau_final) {
        pf_blit(n->image_1p, nullptr, ecran, 50, 30);
        dessiner_vies(n, ecran);
    }
    if (j->invincibilite > 0) --j->invincibilite;
    if (!niveau_final) dessiner_score(n, ecran);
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
    n->image_score = preparer_image("Images/Score.bmp");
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
    return n;
}

void fixer_barres(Niveau* n, SDL_Surface* rouge, SDL_Surface* bleue) {
    n->barre_rouge = rouge;
    n->barre_bleue = bleue;
}

void fixer_image_triche(Niveau* n, SDL_Surface* image) { n->image_triche = image; }

void ajouter_ennemi(Niveau* n, Ennemi* e) { n->attente = inserer_liste(n->attente, e); }

void preparer_cadre(SDL_Surface* cadre) {
    if (cadre_decoupable(cadre) && bande_cadre.image != cadre) bande_cadre = chercher_bande(cadre);
}

void fixer_dessin_litteral(bool actif) { dessin_litteral = actif; }

void gerer_niveau(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran) {
    jouer_image(n, cadre, rect_cadre, ecran, false);
}

void gerer_niveau_final(Niveau* n, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran) {
    jouer_image(n, cadre, rect_cadre, ecran, true);
}
