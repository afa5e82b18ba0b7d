// The level loop: entry prologue (Resultat, resume point, title card, ship, roster, Niveau,
// strips, pause, music, slide-in), the frame, the exits, and the steps shared with the
// end-of-level sequence. The controls are in engine/commandes.cpp, the boss phase and the
// end sequence in engine/boss.cpp.
#include "engine/boucle.h"

#include <cstdlib>

#include "engine/boss.h"
#include "engine/commandes.h"
#include "engine/partie.h"
#include "objects/arene.h"
#include "objects/decor.h"
#include "objects/dessin.h"
#include "objects/niveau.h"
#include "objects/rect.h"
#include "platform/plateforme.h"

namespace {

constexpr uint32_t PAUSE_DEPART = 3000;
constexpr int16_t Y_ENTREE_DEBUT = 500;
constexpr int16_t Y_ENTREE_FIN = 410;
constexpr uint32_t PAUSE_ARRET = 100;
constexpr int FONDU = 1000;

// Frame step 2's phase rule of level 5: the second image, then faster, at fixed play times.
void phase_fond_temps(Partie& p, uint32_t t) {
    EtatBoucle& etat = p.etat;
    const uint32_t e = ms_depuis(p.niveau->debut, t);
    if (etat.phase_fond == 0 && e > p.par->seuil_phase1_ms) {
        etat.fond_courant = image(p.r, p.par->fond2);
        etat.phase_fond = 1;
    }
    if (etat.phase_fond == 1 && e > p.par->seuil_phase2_ms) etat.phase_fond = 2;
}

// Frame step 3: every pending event; only presses of the game's keys and of joystick 0's
// buttons count.
void lire_evenements(Partie& p) {
    // An end asked for from outside the window (Ctrl+C, SIGTERM) leaves like ESCAPE.
    if (pf_arret_demande()) {
        p.etat.echap = true;
        p.etat.fin_boucle = true;
    }
    SDL_Event e;
    while (pf_evenement(&e)) {
        bool couleur = false;
        bool attaque = false;
        if (e.type == SDL_KEYDOWN) {
            switch (e.key.keysym.sym) {
            case SDLK_ESCAPE:
                p.etat.echap = true;
                p.etat.fin_boucle = true;
                break;
            case SDLK_f: couleur = true; break;
            case SDLK_d: attaque = true; break;
            default: break;
            }
        } else if (e.type == SDL_JOYBUTTONDOWN && e.jbutton.which == 0) {
            couleur = e.jbutton.button == 1;
            attaque = e.jbutton.button == 2 || e.jbutton.button == 3;
        }
        if (couleur) changer_couleur(p.niveau->joueur);
        if (attaque) super_coup(p.niveau, &p.etat, p.par->premier_fragment, p.r);
    }
}

// One frame of play (frame steps 1 to 13).
void jouer_trame(Partie& p) {
    EtatBoucle& etat = p.etat;
    const uint32_t t = pf_horloge();

    if (p.par->regle_fond == FOND_TEMPS) phase_fond_temps(p, t);
    for (int32_t i = 0; i < p.par->pas_par_image + etat.phase_fond; ++i) defiler(p, 2);
    dessiner_fond(p, etat.fond_courant);

    lire_evenements(p);
    commander_vaisseau(p.niveau, &etat, lire_commandes(), p.r);
    if (etat.fin_boucle) return;   // Escape: nothing more of this frame

    gerer(p);

    const Vaisseau* j = p.niveau->joueur;
    if (j->etape_explosion > j->nb_etapes_explosion && j->vie <= 0) {
        pf_blit(image(p.r, IMG_GAME_OVER), nullptr, p.ecran, 220, 225);
        etat.fin_boucle = true;
        etat.perdu = true;
    }

    avertir(p);
    dessiner_jauge_boss(p);
    nettoyer_entree_boss(p);
    pf_flip(p.ecran);
    cadencer(p);

    if (p.boss && p.boss->corps->vie <= 0) etat.fin_boucle = true;
    if (p.par->limite_ms > 0 && ms_depuis(p.niveau->debut, t) > p.par->limite_ms) {
        etat.fin_boucle = true;
        etat.temps_depasse = true;
    }
    if (etat.fin_boucle) pf_attendre(PAUSE_ARRET);
}

// Everything between the resume point and the release of the arena.
void jouer(Partie& p, ObservationNiveau& obs, int32_t mode, int32_t score, Resultat* res) {
    const ParametresNiveau& par = *p.par;
    const Ressources* r = p.r;
    EtatBoucle& etat = p.etat;

    pf_blit(image(r, par.carte_titre), nullptr, p.ecran, 0, 0);
    pf_flip(p.ecran);

    p.plein_ecran = creer_rect(0, 0, 640, 480);
    Vaisseau* joueur = creer_joueur(mode, r);

    // The roster brings the Niveau slots its level asks for, never fewer than its enemies.
    const Roster roster = construire_roster(par, r);
    Niveau* n = creer_niveau(joueur, roster.capacite, pf_horloge(), image(r, IMG_BARRE),
                             image(r, IMG_1P), image(r, IMG_VIE), image(r, IMG_VIE2),
                             FICHIER_POLICE_NIVEAU);
    if (par.score_apporte) n->score = score;
    fixer_image_triche(n, image(r, IMG_CHEAT));
    fixer_barres(n, image(r, IMG_BARRE_ROUGE), image(r, IMG_BARRE_BLEU));
    remettre_roster(n, roster);
    p.niveau = n;
    p.boss = roster.nombre > 0 ? roster.ennemis[roster.nombre - 1] : nullptr;
    etat.nb_ennemis = roster.nombre;
    obs.niveau = n;
    obs.boss = p.boss;

    preparer_cadre(n->dessin, image(r, par.cadre));

    SDL_Surface* fond = image(r, par.fond);
    etat.fond_courant = fond;
    etat.defilement = creer_defilement(fond);

    etat.dernier_tir = pf_horloge();
    etat.phase = PHASE_PAUSE;
    pf_attendre(PAUSE_DEPART);
    pf_jouer_musique(musique(r, par.musique), 0);

    // The slide-in is neither paced nor listens: what the player presses meanwhile waits
    // in the queue for the first frame.
    etat.phase = PHASE_ENTREE;
    for (int16_t y = Y_ENTREE_DEBUT; y >= Y_ENTREE_FIN; y -= 2) {
        defiler(p, 2);
        dessiner_fond(p, fond);
        pf_blit(image(r, IMG_VAISSEAU1), nullptr, p.ecran, 300, y);
        pf_blit(image(r, par.cadre), nullptr, p.ecran, 0, 0);
        pf_flip(p.ecran);
    }
    n->debut = pf_horloge();
    // The first frame never waits, whatever the clock reads.
    etat.echeance = n->debut;

    etat.phase = PHASE_JEU;
    do {
        jouer_trame(p);
    } while (!etat.fin_boucle);

    if (etat.perdu) {
        etat.phase = PHASE_SORTIE;
        pf_fondu_musique(FONDU);
        pf_attendre(FONDU);
        res->statut = RESULTAT_PERDU;
    } else if (etat.echap) {
        etat.phase = PHASE_SORTIE;
        pf_fondu_canal(-1, FONDU);
        pf_fondu_musique(FONDU);
        pf_attendre(FONDU);
    } else {
        sequence_fin(p, res);
        etat.phase = PHASE_SORTIE;
    }
    obs.niveau = nullptr;
    obs.boss = nullptr;
    liberer_tout();
}

}  // namespace

void defiler(Partie& p, int32_t v) { pas_defilement(&p.etat.defilement, v); }

void dessiner_fond(Partie& p, SDL_Surface* fond) {
    dessiner_defilement(&p.etat.defilement, fond, p.ecran);
}

void gerer(Partie& p) {
    SDL_Surface* cadre = image(p.r, p.par->cadre);
    if (p.par->gerer_final) {
        gerer_niveau_final(p.niveau, cadre, &p.plein_ecran, p.ecran);
    } else {
        gerer_niveau(p.niveau, cadre, &p.plein_ecran, p.ecran);
    }
}

void cadencer(Partie& p) {
    const uint32_t maintenant = pf_horloge();
    // The deadline is one period after the previous frame's end: the frame waits for what
    // is left of that period.
    const uint32_t ecoule = ms_depuis(p.etat.echeance - p.periode, maintenant);
    if (ecoule < p.periode) {
        pf_attendre(p.periode - ecoule);
        p.etat.echeance = pf_horloge() + p.periode;
    } else {
        p.etat.echeance = maintenant + p.periode;
    }
}

Resultat* jouer_ligne(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode,
                       int32_t score, uint32_t periode, const Ressources* r) {
    Resultat* res = static_cast<Resultat*>(std::malloc(sizeof(Resultat)));
    if (!res) return nullptr;
    res->statut = RESULTAT_QUITTER;
    res->score = 0;

    Partie p{};
    p.par = &par;
    p.ecran = ecran;
    p.r = r;
    p.periode = periode;
    p.etat.phase = PHASE_CONSTRUCTION;
    p.etat.trame_fin = -1;
    ObservationNiveau obs{&par, mode, nullptr, nullptr, &p.etat};
    publier_observation(&obs);
    try {
        jouer(p, obs, mode, score, res);
    } catch (const RepriseNiveau&) {
        // The arena has already released everything; the level reports quitting.
        publier_observation(nullptr);
        res->statut = RESULTAT_QUITTER;
        res->score = 0;
        return res;
    }
    publier_observation(nullptr);
    return res;
}
