// The player's controls and weapons. Held inputs are read once per frame; presses arrive
// through the frame's event drain (engine/boucle.cpp), which calls changer_couleur and
// super_coup itself.
#include "engine/commandes.h"

#include "engine/resultat.h"
#include "objects/canaux.h"
#include "objects/champ.h"
#include "objects/manette.h"
#include "objects/rect.h"
#include "objects/tir.h"
#include "platform/plateforme.h"

namespace {

// The bounds of the play field are tested with the ship's nominal size, not its Rect.
constexpr int32_t HAUTEUR_NOMINALE = 45;
constexpr int32_t LARGEUR_NOMINALE = 33;
// Pixels moved per frame on each axis, so a diagonal covers 3 on both.
constexpr int32_t PAS = 3;

// ox and oy place a fragment relative to the ship's top-left corner; dx and dy are the motion
// handed to creer_tir, negative dy going up.
struct Fragment {
    int16_t ox, oy;
    int32_t dx, dy;
};

// The eight fragments of the special attack, straight up first.
constexpr Fragment FRAGMENTS[8] = {
    {9, -4, 0, -7},  {16, -4, 7, -7}, {0, -4, -7, -7}, {16, 8, 7, 0},
    {0, 8, -7, 0},   {9, 20, 0, 7},   {16, 20, 7, 7},  {0, 20, -7, 7},
};

// The colour at the moment of firing picks both the picture and the shot type. The 9-pixel shot
// sits centred on the 33-pixel ship: 12 + 9 + 12.
void tir_normal(Vaisseau* v, EtatBoucle* etat, const Ressources* r) {
    const bool rouge = v->couleur == ROUGE;
    Tir* t = creer_tir(creer_rect(v->position.x + 12, v->position.y - 2, 9, 25),
                       image(r, rouge ? IMG_VAISSEAU1_TIR1 : IMG_VAISSEAU2_TIR1),
                       rouge ? TIR_ROUGE : TIR_BLEU, 0, -6);
    tirer(v, t);
    // The interval and the sound count the attempt, even when every slot was taken.
    etat->dernier_tir = pf_horloge();
    pf_jouer_son(CANAL_JOUEUR, son(r, SON_SHOT1), 0);
}

}  // namespace

Vaisseau* creer_joueur(int32_t mode, const Ressources* r) {
    // Same spot as the last slide-in picture (300, 410), so the ship does not jump when play
    // begins.
    Vaisseau* v = creer_vaisseau(creer_rect(300, 410, 33, 45),
                                 mode == MODE_CHEAT ? VIES_TRICHE : VIES_NORMALES, 30,
                                 image(r, IMG_VAISSEAU1), ROUGE, image(r, IMG_EXPLOSIONS1), 13,
                                 100, 7, 13);
    fixer_son_explosion(v, son(r, SON_EXPLOSION1));
    return v;
}

Commandes lire_commandes() {
    // This array is indexed by SDLK key symbols, not by scancodes.
    const uint8_t* touches = pf_touches();
    const Manette* m = lire_manette();
    Commandes c;
    c.haut = touches[SDLK_UP] || m->haut;
    c.bas = touches[SDLK_DOWN] || m->bas;
    c.gauche = touches[SDLK_LEFT] || m->gauche;
    c.droite = touches[SDLK_RIGHT] || m->droite;
    // Fire is a held input, so it repeats at the pace commander_vaisseau allows; buttons 1 to 3
    // act on presses, in the event drain.
    c.feu = touches[SDLK_g] || m->bouton[0];
    return c;
}

SDL_Surface* image_joueur(const Vaisseau* v, int inclinaison, const Ressources* r) {
    static constexpr int SLOTS[3][3] = {
        // left, straight, right
        {IMG_VAISSEAU1_B_GAUCHE, IMG_VAISSEAU1_B, IMG_VAISSEAU1_B_DROITE},  // invincible
        {IMG_VAISSEAU1_GAUCHE, IMG_VAISSEAU1, IMG_VAISSEAU1_DROITE},        // red
        {IMG_VAISSEAU2_GAUCHE, IMG_VAISSEAU2, IMG_VAISSEAU2_DROITE},        // any other colour
    };
    // Invincibility wins over colour. A red ship without it, tilted left (-1), gives SLOTS[1][0];
    // a tilt outside -1 to 1 would read beyond the row.
    const int ligne = v->invincibilite > 0 ? 0 : (v->couleur == ROUGE ? 1 : 2);
    return image(r, SLOTS[ligne][inclinaison + 1]);
}

// Three cases: under control, the ship moves and fires; while it explodes, nothing happens here;
// past the last explosion step, it is put back below the field and slides up, deaf to the controls
// until it arrives.
void commander_vaisseau(Niveau* n, EtatBoucle* etat, const Commandes& c, const Ressources* r) {
    Vaisseau* v = n->joueur;
    if (v->etape_explosion == 0 && !etat->reapparition) {
        bool bouge = false;
        if (c.haut && v->position.y > 1) {
            deplacer_vaisseau(v, 0, -PAS);
            fixer_image(v, image_joueur(v, 0, r));
            bouge = true;
        }
        if (c.bas && v->position.y + HAUTEUR_NOMINALE <= 480) {
            deplacer_vaisseau(v, 0, PAS);
            fixer_image(v, image_joueur(v, 0, r));
            bouge = true;
        }
        // The 3-pixel steps stop the ship on the field's first column (from x 300) or on
        // the next one (from the respawn's x 304).
        if (c.gauche && v->position.x > CHAMP_X0 + 1) {
            // Sideways moves come after vertical ones, so their tilted image replaces the straight
            // one on a diagonal.
            deplacer_vaisseau(v, -PAS, 0);
            fixer_image(v, image_joueur(v, -1, r));
            bouge = true;
        }
        if (c.droite && v->position.x + LARGEUR_NOMINALE <= CHAMP_X1) {
            deplacer_vaisseau(v, PAS, 0);
            fixer_image(v, image_joueur(v, 1, r));
            bouge = true;
        }
        if (c.feu && ms_depuis(etat->dernier_tir, pf_horloge()) > INTERVALLE_TIR) {
            tir_normal(v, etat, r);
        }
        // Set again even at rest, so that a change of colour or the end of invincibility shows.
        if (!bouge) fixer_image(v, image_joueur(v, 0, r));
    } else if (v->etape_explosion > v->nb_etapes_explosion || etat->reapparition) {
        // Named directly because on the first of these frames the invincibility is not set yet.
        fixer_image(v, image(r, IMG_VAISSEAU1_B));
        if (etat->reapparition) {
            deplacer_vaisseau(v, 0, -2);
            // The test is an equality: 480 to 436 in steps of 2 takes 22 frames, and an odd
            // distance would never stop.
            if (v->position.y == Y_RETOUR_FIN) etat->reapparition = false;
        } else {
            etat->reapparition = true;
            placer_vaisseau(v, creer_rect(X_RETOUR, Y_RETOUR_DEPART, 33, 45));
            fixer_invincibilite(v, INVINCIBILITE_RETOUR);
            fixer_explosion(v, 0);
        }
    }
}

void super_coup(Niveau* n, const EtatBoucle* etat, int32_t premier_fragment,
                const Ressources* r) {
    Vaisseau* v = n->joueur;
    if (n->jauge != JAUGE_PLEINE || v->etape_explosion != 0 || etat->reapparition) return;
    const int32_t x = v->position.x;
    const int32_t y = v->position.y;
    // premier_fragment counts from 1: 1 fires all eight, 2 starts at index 1 and fires seven.
    for (int32_t i = premier_fragment < 1 ? 0 : premier_fragment - 1; i < 8; ++i) {
        const Fragment& f = FRAGMENTS[i];
        tirer(v, creer_tir(creer_rect(x + f.ox, y + f.oy, 16, 16), image(r, IMG_SUPER_COUP),
                           TIR_LOURD, f.dx, f.dy));
    }
    tirer(v, creer_tir(creer_rect(x - 63, y - 40, 158, 125),
                       image(r, v->couleur == ROUGE ? IMG_PHENIX : IMG_PHENIX1), TIR_PERCANT, 0,
                       -7));
    // Emptied at once, so a second press drained in the same frame fails the gauge test above.
    n->jauge = 0;
    pf_jouer_son(CANAL_SUPER_COUP, son(r, SON_SUPER), 0);
}
