// The level as a scene stepped by the platform's loop: the entry prologue (Resultat, title
// card, ship, roster, Niveau, strips), the 3-second pause, the music, the slide-in, the play
// frames, the exits with their waits and fades, and the steps shared with the end-of-level
// sequence. Each step runs at most one frame, never waits and never loops for input: the
// waits are the deadlines it hands back (Pas). Within a frame the rules run first, then the
// drawing of what they left. The controls are in engine/commandes.cpp, the boss phase and
// the end sequence in engine/boss.cpp.
#include "engine/boucle.h"

#include <cstdlib>

#include "engine/boss.h"
#include "engine/commandes.h"
#include "engine/observation.h"
#include "engine/partie.h"
#include "objects/arene.h"
#include "objects/decor.h"
#include "objects/dessin.h"
#include "objects/niveau.h"
#include "objects/rect.h"
#include "platform/plateforme.h"

namespace {

constexpr uint32_t PAUSE_DEPART = 3000;
constexpr int16_t Y_ARRIVEE_DEBUT = 500;
constexpr int16_t Y_ARRIVEE_FIN = 410;
constexpr uint32_t PAUSE_ARRET = 100;
constexpr int FONDU = 1000;

// Where the level stands between two steps: what the next step does.
enum Stade : int32_t {
    STADE_CARTE,          // the title card
    STADE_CONSTRUCTION,   // ship, roster, Niveau, strips; then the pause
    STADE_ARRIVEE,        // one slide-in picture (the first starts the music)
    STADE_JEU,            // one frame of play
    STADE_SORTIE,         // the exit the loop ended on
    STADE_FIN,            // one frame of the end-of-level sequence
    STADE_LIBERATION,     // the arena released: the level is over
    STADE_TERMINEE,
};

}  // namespace

struct NiveauEnCours {
    Partie p;
    ObservationNiveau obs;
    Resultat* res;
    int32_t mode;
    int32_t score;
    Stade stade;
    int16_t y_arrivee;        // the slide-in picture to come
    int32_t trame_fin;        // the end-sequence frame to come
    bool premiere_trame;      // the next play frame is the first
    bool cadence;             // the step before drew a paced frame: its wait is now over
    uint32_t t_trame;         // the clock at the start of the last play frame
};

namespace {

Pas image_montree(uint32_t suivant) { return Pas{true, PAS_IMAGE, pf_horloge(), suivant}; }
Pas attente(uint32_t ms) {
    const uint32_t t = pf_horloge();
    return Pas{true, PAS_SANS_TRAME, t, t + ms};
}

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

// The rules of one frame of play (frame steps 1 to 10 less the drawing). False when Escape
// (or an end asked for) cut the frame short after the controls.
bool regles_trame(Partie& p, uint32_t t) {
    EtatBoucle& etat = p.etat;
    if (p.par->regle_fond == FOND_TEMPS) phase_fond_temps(p, t);
    for (int32_t i = 0; i < p.par->pas_par_image + etat.phase_fond; ++i) defiler(p, 2);
    p.fond_montre = etat.fond_courant;

    lire_evenements(p);
    commander_vaisseau(p.niveau, &etat, lire_commandes(), p.r);
    if (etat.fin_boucle) return false;   // Escape: nothing more of this frame

    avancer(p);

    const Vaisseau* j = p.niveau->joueur;
    if (j->etape_explosion > j->nb_etapes_explosion && j->vie <= 0) {
        etat.fin_boucle = true;
        etat.perdu = true;
    }
    avertir(p);
    nettoyer_escortes(p);
    return true;
}

// The drawing of one frame of play, from what its rules left. A frame cut short by Escape
// shows only its background, never flipped.
void dessin_trame(Partie& p, bool complete) {
    dessiner_fond(p, p.fond_montre);
    if (!complete) return;
    dessiner(p);
    if (p.etat.perdu) pf_blit(image(p.r, IMG_GAME_OVER), nullptr, p.ecran, 220, 225);
    dessiner_alerte(p);
    dessiner_jauge_boss(p);
}

// What follows the wait of the frame just shown (frame step 13): the boss destroyed, the
// time limit run out. True when the loop ends there.
bool fin_de_trame(NiveauEnCours* n) {
    Partie& p = n->p;
    EtatBoucle& etat = p.etat;
    if (p.boss && p.boss->corps->vie <= 0) etat.fin_boucle = true;
    if (p.par->limite_ms > 0 && ms_depuis(p.niveau->debut, n->t_trame) > p.par->limite_ms) {
        etat.fin_boucle = true;
        etat.temps_depasse = true;
    }
    return etat.fin_boucle;
}

Pas pas_carte(NiveauEnCours* n) {
    Partie& p = n->p;
    pf_blit(image(p.r, p.par->carte_titre), nullptr, p.ecran, 0, 0);
    n->stade = STADE_CONSTRUCTION;
    return image_montree(pf_horloge());
}

Pas pas_construction(NiveauEnCours* n) {
    Partie& p = n->p;
    construire_partie(p, n->mode, n->score);
    n->obs.niveau = p.niveau;
    n->obs.boss = p.boss;
    p.etat.dernier_tir = pf_horloge();
    p.etat.phase = PHASE_PAUSE;
    n->y_arrivee = Y_ARRIVEE_DEBUT;
    n->stade = STADE_ARRIVEE;
    return attente(PAUSE_DEPART);
}

// The slide-in is neither paced nor listens: what the player presses meanwhile waits in the
// queue for the first frame.
Pas pas_arrivee(NiveauEnCours* n) {
    Partie& p = n->p;
    const Ressources* r = p.r;
    if (n->y_arrivee == Y_ARRIVEE_DEBUT) {
        pf_jouer_musique(musique(r, p.par->musique), 0);
        p.etat.phase = PHASE_ARRIVEE;
    }
    defiler(p, 2);
    SDL_Surface* fond = image(r, p.par->fond);
    dessiner_fond(p, fond);
    pf_blit(image(r, IMG_VAISSEAU1), nullptr, p.ecran, 300, n->y_arrivee);
    pf_blit(image(r, p.par->cadre), nullptr, p.ecran, 0, 0);
    n->y_arrivee = static_cast<int16_t>(n->y_arrivee - 2);
    if (n->y_arrivee < Y_ARRIVEE_FIN) {
        n->stade = STADE_JEU;
        n->premiere_trame = true;
    }
    return image_montree(pf_horloge());
}

Pas pas_jeu(NiveauEnCours* n) {
    Partie& p = n->p;
    EtatBoucle& etat = p.etat;
    if (n->premiere_trame) {
        n->premiere_trame = false;
        p.niveau->debut = pf_horloge();
        // The first frame never waits, whatever the clock reads.
        etat.echeance = p.niveau->debut;
        etat.phase = PHASE_JEU;
    } else if (fin_de_trame(n)) {
        n->stade = STADE_SORTIE;
        return attente(PAUSE_ARRET);
    }

    n->t_trame = pf_horloge();
    const bool complete = regles_trame(p, n->t_trame);
    dessin_trame(p, complete);
    if (!complete) {
        n->stade = STADE_SORTIE;
        return attente(0);
    }
    n->cadence = true;
    return image_montree(echeance_trame(p));
}

void retirer(NiveauEnCours* n) {
    n->obs.niveau = nullptr;
    n->obs.boss = nullptr;
    publier_observation(nullptr);
    n->stade = STADE_TERMINEE;
}

Pas pas_liberation(NiveauEnCours* n) {
    n->obs.niveau = nullptr;   // withdrawn before the arena it points into goes
    n->obs.boss = nullptr;
    liberer_tout();
    retirer(n);
    return Pas{true, PAS_SANS_TRAME, pf_horloge(), pf_horloge()};
}

// One frame of the end-of-level sequence; after the last, the Resultat.
Pas pas_fin(NiveauEnCours* n) {
    Partie& p = n->p;
    const int32_t i = n->trame_fin;
    if (i >= TRAMES_FIN || pf_arret_demande()) {
        // Cut short by an end asked for, the level reports quitting.
        if (i >= TRAMES_FIN) finir_sequence_fin(p, n->res);
        p.etat.phase = PHASE_SORTIE;
        return pas_liberation(n);
    }
    avancer_trame_fin(p, i);
    dessiner_trame_fin(p, i);
    n->trame_fin = i + 1;
    n->cadence = true;
    return image_montree(echeance_trame(p));
}

Pas pas_sortie(NiveauEnCours* n) {
    Partie& p = n->p;
    EtatBoucle& etat = p.etat;
    // Fades nobody will hear once an end is asked for: the shutdown frees the music at once.
    const bool fondre = !pf_arret_demande();
    if (etat.perdu) {
        etat.phase = PHASE_SORTIE;
        if (fondre) pf_fondu_musique(FONDU);
        n->res->statut = RESULTAT_PERDU;
        n->stade = STADE_LIBERATION;
        return attente(FONDU);
    }
    if (etat.echap) {
        etat.phase = PHASE_SORTIE;
        if (fondre) {
            pf_fondu_canal(-1, FONDU);
            pf_fondu_musique(FONDU);
        }
        n->stade = STADE_LIBERATION;
        return attente(FONDU);
    }
    commencer_sequence_fin(p);
    n->trame_fin = 0;
    n->stade = STADE_FIN;
    return pas_fin(n);
}

Pas pas_stade(NiveauEnCours* n) {
    switch (n->stade) {
    case STADE_CARTE: return pas_carte(n);
    case STADE_CONSTRUCTION: return pas_construction(n);
    case STADE_ARRIVEE: return pas_arrivee(n);
    case STADE_JEU: return pas_jeu(n);
    case STADE_SORTIE: return pas_sortie(n);
    case STADE_FIN: return pas_fin(n);
    case STADE_LIBERATION: return pas_liberation(n);
    case STADE_TERMINEE: break;
    }
    return Pas{true, PAS_SANS_TRAME, pf_horloge(), pf_horloge()};
}

// The blocking form's step: the level's own until it is over.
Pas pas_jusqua_la_fin(void* en_cours) {
    NiveauEnCours* n = static_cast<NiveauEnCours*>(en_cours);
    return niveau_termine(n) ? PAS_FINI : pas_niveau(n);
}

}  // namespace

void construire_partie(Partie& p, int32_t mode, int32_t score) {
    const ParametresNiveau& par = *p.par;
    const Ressources* r = p.r;
    EtatBoucle& etat = p.etat;

    p.plein_ecran = creer_rect(0, 0, 640, 480);
    Vaisseau* joueur = creer_joueur(mode, r);
    // The roster brings the Niveau slots its level asks for, never fewer than its enemies.
    const Roster roster = construire_roster(par, r);
    Niveau* niveau = creer_niveau(joueur, roster.capacite, pf_horloge(), image(r, IMG_BARRE),
                                  image(r, IMG_1P), image(r, IMG_VIE), image(r, IMG_VIE2),
                                  FICHIER_POLICE_NIVEAU);
    if (par.score_apporte) niveau->score = score;
    fixer_image_triche(niveau, image(r, IMG_CHEAT));
    fixer_barres(niveau, image(r, IMG_BARRE_ROUGE), image(r, IMG_BARRE_BLEU));
    remettre_roster(niveau, roster);
    p.niveau = niveau;
    p.boss = roster.nombre > 0 ? roster.ennemis[roster.nombre - 1] : nullptr;
    etat.nb_ennemis = roster.nombre;

    preparer_cadre(niveau->dessin, image(r, par.cadre));

    SDL_Surface* fond = image(r, par.fond);
    etat.fond_courant = fond;
    etat.defilement = creer_defilement(fond);
}

void defiler(Partie& p, int32_t v) { pas_defilement(&p.etat.defilement, v); }

void dessiner_fond(Partie& p, SDL_Surface* fond) {
    dessiner_defilement(&p.etat.defilement, fond, p.ecran);
}

void avancer(Partie& p) {
    if (p.par->gerer_final) {
        avancer_niveau_final(p.niveau);
    } else {
        avancer_niveau(p.niveau);
    }
}

void dessiner(Partie& p) {
    SDL_Surface* cadre = image(p.r, p.par->cadre);
    if (p.par->gerer_final) {
        dessiner_niveau_final(p.niveau, cadre, &p.plein_ecran, p.ecran);
    } else {
        dessiner_niveau(p.niveau, cadre, &p.plein_ecran, p.ecran);
    }
}

// The deadline is one period after the frame's start (reprendre_cadence set it then; the
// first frame's is the start itself): the frame waits for what is left of that period.
uint32_t echeance_trame(const Partie& p) { return p.etat.echeance; }

void reprendre_cadence(Partie& p) { p.etat.echeance = pf_horloge() + p.periode; }

NiveauEnCours* commencer_niveau(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode,
                                int32_t score, uint32_t periode, const Ressources* r) {
    NiveauEnCours* n = static_cast<NiveauEnCours*>(std::calloc(1, sizeof(NiveauEnCours)));
    if (!n) return nullptr;
    n->res = static_cast<Resultat*>(std::malloc(sizeof(Resultat)));
    n->mode = mode;
    n->score = score;
    n->stade = STADE_TERMINEE;
    if (!n->res) return n;   // not even the Resultat: the level is over before it began
    n->res->statut = RESULTAT_QUITTER;
    n->res->score = 0;

    Partie& p = n->p;
    p.par = &par;
    p.ecran = ecran;
    p.r = r;
    p.periode = periode;
    p.etat.phase = PHASE_CONSTRUCTION;
    p.etat.trame_fin = -1;
    n->obs = ObservationNiveau{&par, mode, nullptr, nullptr, &p.etat};
    publier_observation(&n->obs);
    n->stade = STADE_CARTE;
    return n;
}

Pas pas_niveau(NiveauEnCours* n) {
    if (n->cadence) {
        n->cadence = false;
        reprendre_cadence(n->p);
    }
    try {
        return pas_stade(n);
    } catch (const RepriseNiveau&) {
        // The arena has already released everything; the level reports quitting.
        n->res->statut = RESULTAT_QUITTER;
        n->res->score = 0;
        retirer(n);
        return Pas{true, PAS_SANS_TRAME, pf_horloge(), pf_horloge()};
    }
}

bool niveau_termine(const NiveauEnCours* n) { return n->stade == STADE_TERMINEE; }

Resultat* finir_niveau(NiveauEnCours* n) {
    if (!n) return nullptr;
    if (n->stade != STADE_TERMINEE) {
        // Left before its end: what it built goes with it.
        if (n->stade != STADE_CARTE) liberer_tout();
        retirer(n);
    }
    Resultat* res = n->res;
    std::free(n);
    return res;
}

Resultat* jouer_ligne(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode,
                       int32_t score, uint32_t periode, const Ressources* r) {
    NiveauEnCours* n = commencer_niveau(par, ecran, mode, score, periode, r);
    if (!n) return nullptr;
    pf_boucle(pas_jusqua_la_fin, n);
    return finir_niveau(n);
}
