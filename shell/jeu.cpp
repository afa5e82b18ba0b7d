// The program's whole life: start-up, the intro, the chain of title, levels and screens,
// and shutdown. It owns the screen and the catalogue for the whole run and lends them to
// every screen and level; it is the only place that decides when the program ends. The
// screens themselves are in shell/ecrans.cpp, the levels in the list of engine/parametres.h.
//
// No check of the system's kernel version is made before start-up: the versions such a
// check would refuse have no counterpart where this game runs.
#include "shell/jeu.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/parametres.h"
#include "platform/plateforme.h"
#include "shell/catalogue.h"
#include "shell/ecrans.h"
#include "shell/manette.h"
#include "shell/observation.h"

NiveauRemplacant niveau_remplacant = nullptr;

std::function<void(const ObservationJeu&)> observateur_jeu;
bool arret_au_titre_demande = false;

namespace {

void observer(const ObservationJeu& o) {
    if (observateur_jeu) observateur_jeu(o);
}

// The asset folders sit beside the program, so the program's own directory becomes the
// current one, wherever the player started it from.
void aller_au_dossier_du_programme(const char* chemin_programme) {
    char lu[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", lu, sizeof lu - 1);
    std::string chemin;
    if (n > 0) {
        lu[n] = '\0';
        chemin = lu;
    } else if (chemin_programme) {
        chemin = chemin_programme;
    }
    std::string dossier = dossier_de(chemin);
    if (!dossier.empty() && chdir(dossier.c_str()) != 0)
        std::fprintf(stderr, "Kestravel: cannot enter %s\n", dossier.c_str());
}

// One level of the list, in the mode it is played in when the player chose mode.
Resultat* appeler_niveau(const ParametresNiveau& par, SDL_Surface* ecran, int32_t mode_choisi, int32_t score,
                         const Ressources* r) {
    const int32_t niveau = par.niveau, mode = mode_du_niveau(par, mode_choisi);
    observer({.etape = ETAPE_NIVEAU, .niveau = niveau, .mode = mode, .score = score});
    Resultat* res = niveau_remplacant ? niveau_remplacant(par, ecran, mode, score, PERIODE_NIVEAU_MS, r)
                                      : par.entree(ecran, mode, score, PERIODE_NIVEAU_MS, r);
    observer({.etape = ETAPE_RESULTAT_NIVEAU, .niveau = niveau, .mode = mode,
              .score = res ? res->score : 0, .statut = res ? res->statut : 0, .sans_resultat = !res});
    return res;
}

// One game, from the first level of the list to the ending. False when the program must end
// (the player quit a level, a level could not run, or the player refused to continue).
bool jouer_partie(SDL_Surface* ecran, int32_t mode, const Ressources* r) {
    int32_t score = 0;
    // Every level before the final one: a lost level asks whether to continue, a cleared one
    // carries its score into the next, with the interlude between (none before the final level).
    for (int32_t niveau = 1; niveau < NOMBRE_NIVEAUX;) {
        Resultat* res = appeler_niveau(*parametres_niveau(niveau), ecran, mode, score, r);
        if (!res || res->statut == RESULTAT_QUITTER || pf_arret_demande()) {
            std::free(res);
            return false;
        }
        if (res->statut == RESULTAT_PERDU) {
            std::free(res);
            observer({.etape = ETAPE_CONTINUE});
            const int choix = ecran_continue(ecran, r);
            if (pf_arret_demande()) return false;
            if (choix == -1) {
                observer({.etape = ETAPE_GAME_OVER});
                ecran_game_over(ecran);
                return false;
            }
            score = 0;  // a continue replays the same level from nothing
            continue;
        }
        score = res->score;
        std::free(res);
        if (niveau + 1 < NOMBRE_NIVEAUX) {
            observer({.etape = ETAPE_INTERLUDE});
            ecran_niveau_termine(ecran, r);
            if (pf_arret_demande()) return false;
        }
        ++niveau;
    }
    // The final level (the last row, flown in the mode its row forces): however it ends, the
    // ending follows, with whatever score it gave back.
    Resultat* res = appeler_niveau(*parametres_niveau(NOMBRE_NIVEAUX), ecran, mode, score, r);
    if (pf_arret_demande()) {
        std::free(res);
        return false;
    }
    if (res) {
        observer({.etape = ETAPE_FIN, .score = res->score});
        ecran_fin(ecran, res->score, r);
        std::free(res);
    }
    return true;
}

void derouler_jeu(SDL_Surface* ecran, const Ressources* r) {
    for (;;) {
        if (pf_arret_demande()) return;
        observer({.etape = ETAPE_TITRE});
        if (arret_au_titre_demande) return;
        int32_t mode = ecran_titre(ecran, r);
        if (pf_arret_demande() || (mode != MODE_NORMAL && mode != MODE_CHEAT)) return;
        if (!jouer_partie(ecran, mode, r)) return;
    }
}

void fermer(Ressources* r) {
    if (r) {
        liberer_ressources(r);
        std::free(r);
    }
    fermer_manette();
    pf_fermer();
}

}  // namespace

std::string dossier_de(const std::string& chemin) {
    size_t barre = chemin.rfind('/');
    if (barre == std::string::npos) return "";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

int lancer_jeu(const char* chemin_programme) {
    arret_au_titre_demande = false;
    aller_au_dossier_du_programme(chemin_programme);
    // Before SDL starts: SDL would make Ctrl+C and SIGTERM a window close, which a level
    // ignores.
    pf_ecouter_arret();
    pf_ecarter_manettes_douteuses();

    // The screen, the mixer, then SDL itself: each says why when it cannot be had.
    SDL_Surface* ecran = pf_ouvrir_ecran("Kestravel");
    if (!ecran) return 1;
    pf_ouvrir_son();
    if (!pf_demarrer()) return 1;
    ouvrir_manette();

    // The catalogue says which file it could not load; the game cannot go on without it.
    // The levels' own two files are checked here too: a level that cannot load them ends
    // as if the player had quit, which would stop the game at level 1 without a word.
    Ressources* r = charger_ressources();
    if (!r || !verifier_fichiers_des_niveaux()) {
        fermer(r);
        return 1;
    }
    observer({.etape = ETAPE_INTRO});
    ecran_intro(ecran, r);
    derouler_jeu(ecran, r);
    fermer(r);
    return 0;
}
