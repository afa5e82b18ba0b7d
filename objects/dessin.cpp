// Dessin: what the level's frame hands from its rules to its drawing, the blits that drawing
// can leave out without changing a pixel (see objects/dessin.h), and the record that keeps,
// for one level, what they found.
#include "objects/dessin.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "objects/arene.h"

namespace {

// The overlay can be cut when its see-through pixels are plain key pixels in memory that
// can be read as they are.
bool cadre_decoupable(const SDL_Surface* s) {
    return s && (s->flags & SDL_SRCCOLORKEY) && !(s->flags & (SDL_SRCALPHA | SDL_RLEACCEL)) &&
           !SDL_MUSTLOCK(s) && (s->format->BytesPerPixel == 2 || s->format->BytesPerPixel == 4) &&
           size_t(s->w) * s->format->BytesPerPixel <= OCTETS_LIGNE_MAX;
}

// Whether every pixel of columns x0 .. x1 - 1, rows y0 .. y1 - 1 is the key.
bool transparente(Dessin* d, const SDL_Surface* s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int octets = s->format->BytesPerPixel;
    const uint32_t cle = s->format->colorkey;
    if (cle != d->cle || octets != d->octets) {
        for (size_t k = 0; k + octets <= OCTETS_LIGNE_MAX; k += size_t(octets)) {
            if (octets == 2) {
                const uint16_t c = static_cast<uint16_t>(cle);
                std::memcpy(d->cles + k, &c, 2);
            } else {
                std::memcpy(d->cles + k, &cle, 4);
            }
        }
        d->cle = cle;
        d->octets = octets;
    }
    const size_t longueur = size_t(x1 - x0) * size_t(octets);
    for (int32_t y = y0; y < y1; ++y) {
        const uint8_t* ligne = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x0 * octets;
        if (std::memcmp(ligne, d->cles, longueur) != 0) return false;
    }
    return true;
}

// The longest run of see-through columns, and of see-through rows; the larger wins. One
// pass over the picture marks every column and row that holds a visible pixel.
void chercher_bande(Dessin* d, const SDL_Surface* s) {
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
    d->cadre = s;
    d->colonnes = int64_t{c1 - c0} * s->h >= int64_t{l1 - l0} * s->w;
    d->debut = d->colonnes ? c0 : l0;
    d->fin = d->colonnes ? c1 : l1;
}

}  // namespace

Dessin* creer_dessin(int32_t capacite) {
    Dessin* d = allouer_un<Dessin>();  // zero-filled: shortcuts on, no band, no key row
    d->montres = allouer_tableau<Ennemi*>(static_cast<size_t>(std::max(capacite, 0)));
    return d;
}

void fixer_dessin_litteral(Dessin* d, bool litteral) { d->litteral = litteral; }

// With plain colour-keyed blits (each pixel overwritten, never blended) and no other draw
// between them, the screen ends up exactly as if only the last draw of each shot had been
// made, in the order of those last draws. Blended images are drawn as they come.
void commencer_tirs_joueur(Dessin* d, const Vaisseau* j, int32_t nb_ennemis) {
    TirsDuJoueur* t = &d->tirs;
    t->differe = !d->litteral && j->nb_tirs_max <= TIRS_RETENUS_MAX;
    for (int32_t k = 0; t->differe && k < j->nb_tirs_max; ++k) {
        const Tir* s = j->tirs[k];
        if (s && s->image1 && (s->image1->flags & SDL_SRCALPHA)) t->differe = false;
    }
    t->ordre = 0;
    t->nombre = 0;
    if (t->differe) {
        for (int32_t k = 0; k < j->nb_tirs_max; ++k) {
            t->dernier[k] = 0;
            t->tir[k] = nullptr;
        }
        return;
    }
    // Each enemy shows at most every shot in flight when the pass starts.
    const int64_t besoin = int64_t{std::max(nb_ennemis, 0)} * std::max(j->nb_tirs, 0);
    if (besoin > t->capacite_demandes) {
        const int64_t places = std::max<int64_t>(besoin, 2 * int64_t{t->capacite_demandes});
        t->demandes = allouer_tableau<TraceTir>(static_cast<size_t>(places));
        t->capacite_demandes = static_cast<int32_t>(places);
    }
}

void finir_tirs_joueur(Dessin* d, const Vaisseau* j) {
    TirsDuJoueur* t = &d->tirs;
    if (!t->differe) return;
    int32_t rang[TIRS_RETENUS_MAX];
    int32_t nb = 0;
    for (int32_t k = 0; k < j->nb_tirs_max && t->ordre != 0; ++k) {
        if (t->dernier[k] != 0) rang[nb++] = k;
    }
    std::sort(rang, rang + nb, [t](int32_t a, int32_t b) { return t->dernier[a] < t->dernier[b]; });
    for (int32_t r = 0; r < nb; ++r) {
        const Tir* s = t->tir[rang[r]];
        t->ranges[r] = TraceTir{s->image1, s->position.x, s->position.y};
    }
    t->nombre = nb;
}

void dessiner_tirs_joueur(const Dessin* d, SDL_Surface* ecran) {
    const TirsDuJoueur* t = &d->tirs;
    const TraceTir* traces = t->differe ? t->ranges : t->demandes;
    for (int32_t k = 0; k < t->nombre; ++k) pf_blit(traces[k].image, nullptr, ecran, traces[k].x, traces[k].y);
}

// The band is found once per overlay and checked again on every frame (a check is far
// cheaper than a blit); when the check fails the overlay is drawn whole and the band is
// looked for again.
void dessiner_cadre(Dessin* d, SDL_Surface* cadre, const Rect* rect_cadre, SDL_Surface* ecran) {
    const int32_t x = rect_cadre ? rect_cadre->x : 0;
    const int32_t y = rect_cadre ? rect_cadre->y : 0;
    if (d->litteral || !cadre_decoupable(cadre)) {
        pf_blit(cadre, nullptr, ecran, x, y);
        return;
    }
    const bool valable = d->cadre == cadre && d->fin > d->debut &&
                         (d->colonnes ? transparente(d, cadre, d->debut, 0, d->fin, cadre->h)
                                      : transparente(d, cadre, 0, d->debut, cadre->w, d->fin));
    if (!valable) {
        pf_blit(cadre, nullptr, ecran, x, y);
        chercher_bande(d, cadre);
        return;
    }
    if (d->colonnes) {
        const Rect gauche = creer_rect(0, 0, d->debut, cadre->h);
        const Rect droite = creer_rect(d->fin, 0, cadre->w - d->fin, cadre->h);
        if (gauche.w > 0) pf_blit(cadre, &gauche, ecran, x, y);
        if (droite.w > 0) pf_blit(cadre, &droite, ecran, x + d->fin, y);
    } else {
        const Rect haut = creer_rect(0, 0, cadre->w, d->debut);
        const Rect bas = creer_rect(0, d->fin, cadre->w, cadre->h - d->fin);
        if (haut.h > 0) pf_blit(cadre, &haut, ecran, x, y);
        if (bas.h > 0) pf_blit(cadre, &bas, ecran, x, y + d->fin);
    }
}

void preparer_cadre(Dessin* d, SDL_Surface* cadre) {
    if (cadre_decoupable(cadre) && d->cadre != cadre) chercher_bande(d, cadre);
}
