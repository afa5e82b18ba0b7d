// The boss phase and the end of a level (see engine/boss.h).
#include "engine/boss.h"

#include "objects/canaux.h"
#include "objects/rect.h"
#include "objects/vaisseau.h"
#include "platform/plateforme.h"

namespace {

constexpr int16_t X_BANNIERE = 220;
constexpr int16_t Y_BANNIERE = 225;
constexpr int16_t X_JAUGE = 529;
constexpr int16_t Y_JAUGE = 138;
constexpr int32_t HAUTEUR_JAUGE = 19;
constexpr uint32_t DUREE_FENETRE = 1000;   // each warning stage has one second to happen

void dessiner_bilan(Partie& p) {
    pf_blit(image(p.r, IMG_TABLEAU_SCORE), nullptr, p.ecran, 195, 112);
    // The score never leaves 0 .. 9999 in play; the digits stay in range whatever came in.
    int32_t score = p.niveau->score;
    if (score < 0) score = 0;
    if (score > SCORE_MAX) score = SCORE_MAX;
    const int32_t chiffres[4] = {score / 1000, score / 100 % 10, score / 10 % 10, score % 10};
    for (int k = 0; k < 4; ++k) {
        pf_blit(p.niveau->chiffres[chiffres[k]], nullptr, p.ecran, 270 + 25 * k, 290);
    }
}

}  // namespace

void avertir(Partie& p) {
    if (!p.par->alerte) return;
    EtatBoucle& etat = p.etat;
    const uint32_t e = ms_depuis(p.niveau->debut, pf_horloge());
    for (int32_t k = 0; k < 4; ++k) {
        const uint32_t debut = p.par->debut_alerte + DUREE_FENETRE * static_cast<uint32_t>(k);
        if (etat.alerte == k && e >= debut && e <= debut + DUREE_FENETRE - 1) {
            if (k < 3) pf_jouer_son(CANAL_ALERTES, son(p.r, SON_WARNING), 0);
            etat.alerte = k + 1;
            break;
        }
    }
    // Each music plays once: the boss music waits for the level's to end, then comes back
    // each time it ends itself.
    if (etat.alerte == 4 && !pf_musique_en_cours()) {
        pf_jouer_musique(musique(p.r, p.par->musique_boss), 0);
        if (p.par->regle_fond == FOND_BOSS && etat.phase_fond == 0) {
            etat.phase_fond = 1;
            etat.fond_courant = image(p.r, p.par->fond2);
        }
    }
}

void dessiner_alerte(Partie& p) {
    if (!p.par->alerte) return;
    if (p.etat.alerte >= 1 && p.etat.alerte <= 3) {
        pf_blit(image(p.r, p.par->image_alerte), nullptr, p.ecran, X_BANNIERE, Y_BANNIERE);
    }
}

int32_t largeur_jauge(int32_t vie, double facteur) {
    const double v = vie < 0 ? 0.0 : static_cast<double>(vie);
    double w = v * facteur;
    // Past the image's width the whole gauge shows anyway; keep the Rect's 16 bits whole.
    if (w > 60000.0) w = 60000.0;
    if (w < 0.0) w = 0.0;
    return static_cast<int32_t>(w) + 5;
}

void dessiner_jauge_boss(Partie& p) {
    if (!p.par->jauge_boss) return;
    const int32_t vie = p.boss ? p.boss->corps->vie : 0;
    const Rect zone = creer_rect(0, 0, largeur_jauge(vie, p.par->facteur_barre), HAUTEUR_JAUGE);
    pf_blit(image(p.r, IMG_BARRE_BOSS_VIDE), nullptr, p.ecran, X_JAUGE, Y_JAUGE);
    pf_blit(image(p.r, IMG_BARRE_BOSS_PLEINE), &zone, p.ecran, X_JAUGE, Y_JAUGE);
}

void nettoyer_escortes(Partie& p) {
    const int32_t n_ennemis = p.etat.nb_ennemis;
    Niveau* n = p.niveau;
    if (p.par->nb_retires <= 0 || p.etat.boss_entre || n_ennemis < 1) return;
    // Slots are filled in order and never reused: the boss's slot is taken once the
    // Niveau has admitted the whole roster.
    if (n->nb_admis < n_ennemis) return;
    for (int32_t k = n_ennemis - 2; k >= n_ennemis - 1 - p.par->nb_retires && k >= 0; --k) {
        if (n->actifs[k]) {
            n->actifs[k] = nullptr;
            --n->nb_actifs;   // keeps the count of occupied slots true
        }
    }
    p.etat.boss_entre = true;
}

void commencer_sequence_fin(Partie& p) {
    p.etat.phase = PHASE_FIN;
    // A fade nobody will hear once an end is asked for: the shutdown frees the music at once.
    if (!pf_arret_demande()) pf_fondu_musique(1000);
    fixer_invincibilite(p.niveau->joueur, p.par->invincibilite_fin);
    fixer_image(p.niveau->joueur, image(p.r, IMG_VAISSEAU_FINISH));
}

void avancer_trame_fin(Partie& p, int32_t i) {
    p.etat.trame_fin = i;
    defiler(p, 1);
    p.fond_montre = image(p.r, p.par->fond_vieux);
    avancer(p);
    if (i == TRAME_SON_FIN) pf_jouer_son(CANAL_ALERTES, son(p.r, SON_TRXRR3), 0);
}

void dessiner_trame_fin(Partie& p, int32_t i) {
    dessiner_fond(p, p.fond_montre);
    dessiner(p);
    if (i > TRAME_BILAN) {
        if (p.par->verdict) {
            pf_blit(image(p.r, p.etat.temps_depasse ? IMG_TOO_BAD : IMG_GREAT), nullptr, p.ecran,
                    X_BANNIERE, Y_BANNIERE);
        } else {
            dessiner_bilan(p);
        }
    }
}

void finir_sequence_fin(Partie& p, Resultat* res) {
    res->statut = RESULTAT_GAGNE;
    res->score = p.niveau->score;
}
