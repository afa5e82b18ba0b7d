// The program's whole life: start-up, the intro, the chain of title, levels and screens,
// and shutdown. It owns the screen and the catalogue for the whole run and lends them to
// every screen and level; it is the only place that decides when the program ends. The
// chain is one table (SUITES): which scene follows which, for each way a scene can end. The
// platform's frame loop steps the game; each step steps the scene being shown, and hands
// over to the next one once it has ended. The screens themselves are in shell/ecrans.cpp,
// the levels in the list of engine/parametres.h.
//
// No check of the system's kernel version is made before start-up: the versions such a
// check would refuse have no counterpart where this game runs.
#include "shell/jeu.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/parametres.h"
#include "objects/manette.h"
#include "platform/plateforme.h"
#include "shell/catalogue.h"
#include "shell/couture.h"
#include "shell/scene.h"

Couture couture;

namespace {

void observer(const ObservationJeu& o) {
    if (couture.observateur_jeu) couture.observateur_jeu(o);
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

// How a scene ended, as the chain reads it.
enum IssueScene {
    ISSUE_VUE,             // a screen that only shows: it is over
    ISSUE_JOUER,           // title: a mode was chosen
    ISSUE_QUITTER,         // title left; a level quit, could not run or gave no record
    ISSUE_PERDU,           // a level before the final one was lost
    ISSUE_GAGNE,           // a level before the last but one was cleared
    ISSUE_GAGNE_AVANT_FINAL,  // the level before the final one was cleared
    ISSUE_FINAL_JOUE,      // the final level gave a record, however it ended
    ISSUE_FINAL_SANS_RESULTAT,  // the final level gave no record
    ISSUE_CONTINUER,       // continue: yes (or left with ESCAPE or a window close)
    ISSUE_REFUS,           // continue: no
};

// Which level the next scene plays.
enum QuelNumero { NUMERO_MEME, NUMERO_PREMIER, NUMERO_SUIVANT };

struct Suite {
    SorteScene depuis;
    IssueScene issue;
    bool arreter;          // the program ends
    SorteScene vers;
    QuelNumero numero;     // when vers is a level
    bool score_a_zero;     // when vers is a level: it starts from score 0
};

// The game's chain. Quitting a level or the title, or refusing to continue after the
// game-over picture, ends the program; the final level always leads to the ending when it
// gives a record (whatever its statut), and the ending back to a new title. A continue
// replays the same level from score 0 in the same mode, as often as the player likes; a
// cleared level carries its score into the next, with the interlude between (none before
// the final level). An end asked for from outside ends the program at any hand-over.
constexpr Suite SUITES[] = {
    {SCENE_INTRO, ISSUE_VUE, false, SCENE_TITRE, NUMERO_MEME, false},
    {SCENE_TITRE, ISSUE_JOUER, false, SCENE_NIVEAU, NUMERO_PREMIER, true},
    {SCENE_TITRE, ISSUE_QUITTER, true, SCENE_TITRE, NUMERO_MEME, false},
    {SCENE_NIVEAU, ISSUE_QUITTER, true, SCENE_TITRE, NUMERO_MEME, false},
    {SCENE_NIVEAU, ISSUE_PERDU, false, SCENE_CONTINUE, NUMERO_MEME, false},
    {SCENE_NIVEAU, ISSUE_GAGNE, false, SCENE_INTERLUDE, NUMERO_MEME, false},
    {SCENE_NIVEAU, ISSUE_GAGNE_AVANT_FINAL, false, SCENE_NIVEAU, NUMERO_SUIVANT, false},
    {SCENE_NIVEAU, ISSUE_FINAL_JOUE, false, SCENE_FIN, NUMERO_MEME, false},
    {SCENE_NIVEAU, ISSUE_FINAL_SANS_RESULTAT, false, SCENE_TITRE, NUMERO_MEME, false},
    {SCENE_CONTINUE, ISSUE_CONTINUER, false, SCENE_NIVEAU, NUMERO_MEME, true},
    {SCENE_CONTINUE, ISSUE_REFUS, false, SCENE_GAME_OVER, NUMERO_MEME, false},
    {SCENE_GAME_OVER, ISSUE_VUE, true, SCENE_TITRE, NUMERO_MEME, false},
    {SCENE_INTERLUDE, ISSUE_VUE, false, SCENE_NIVEAU, NUMERO_SUIVANT, false},
    {SCENE_FIN, ISSUE_VUE, false, SCENE_TITRE, NUMERO_MEME, false},
};

// The game being run: the scene shown and what the chain carries from scene to scene.
struct Jeu {
    SDL_Surface* ecran;
    const Ressources* r;
    Scene scene;
    bool fini = false;    // no more steps: the program shuts down
    int32_t mode = 0;     // chosen on the title
    int32_t numero = 1;   // the number of the level played last, or next
    int32_t score = 0;    // carried into the next level, or shown by the ending
};

// Entering a scene: the watcher is told, then the scene is made; its first step comes next.
void entrer(Jeu& j, SorteScene sorte) {
    switch (sorte) {
    case SCENE_INTRO:
        observer({.stade = STADE_INTRO});
        j.scene = scene_intro(j.ecran, j.r);
        return;
    case SCENE_TITRE:
        observer({.stade = STADE_TITRE});
        if (couture.arret_au_titre_demande) {
            j.fini = true;
            return;
        }
        j.scene = scene_titre(j.ecran, j.r);
        return;
    case SCENE_NIVEAU: {
        // The level of the list, in the mode it is played in when the player chose j.mode.
        const ParametresNiveau& par = *parametres_niveau(j.numero);
        const int32_t mode = mode_du_niveau(par, j.mode);
        observer({.stade = STADE_NIVEAU, .numero = j.numero, .mode = mode, .score = j.score});
        j.scene = scene_niveau(par, j.ecran, mode, j.score, j.r);
        return;
    }
    case SCENE_INTERLUDE:
        observer({.stade = STADE_INTERLUDE});
        j.scene = scene_interlude(j.ecran, j.r);
        return;
    case SCENE_CONTINUE:
        observer({.stade = STADE_CONTINUE});
        j.scene = scene_continue(j.ecran, j.r);
        return;
    case SCENE_GAME_OVER:
        observer({.stade = STADE_GAME_OVER});
        j.scene = scene_game_over(j.ecran);
        return;
    case SCENE_FIN:
        observer({.stade = STADE_FIN, .score = j.score});
        j.scene = scene_fin(j.ecran, j.score, j.r);
        return;
    }
}

// How the scene that has just ended ended. A level's record is read, told to the watcher
// and freed here; its score is carried on.
IssueScene issue_de(Jeu& j) {
    const Scene& s = j.scene;
    switch (s.sorte) {
    case SCENE_TITRE: {
        if (s.issue != MODE_NORMAL && s.issue != MODE_CHEAT) return ISSUE_QUITTER;
        j.mode = s.issue;
        return ISSUE_JOUER;
    }
    case SCENE_CONTINUE: return s.issue == -1 ? ISSUE_REFUS : ISSUE_CONTINUER;
    case SCENE_NIVEAU: {
        Resultat* res = s.resultat;
        observer({.stade = STADE_RESULTAT_NIVEAU, .numero = j.numero, .mode = s.mode,
                  .score = res ? res->score : 0, .statut = res ? res->statut : 0, .sans_resultat = !res});
        IssueScene issue;
        if (j.numero == NOMBRE_NIVEAUX) {
            // The final level's statut is not looked at: the ending shows whatever score it gave.
            issue = res ? ISSUE_FINAL_JOUE : ISSUE_FINAL_SANS_RESULTAT;
            if (res) j.score = res->score;
        } else if (!res || res->statut == RESULTAT_QUITTER) {
            issue = ISSUE_QUITTER;
        } else if (res->statut == RESULTAT_PERDU) {
            issue = ISSUE_PERDU;
        } else {  // any other statut counts as cleared
            issue = j.numero + 1 < NOMBRE_NIVEAUX ? ISSUE_GAGNE : ISSUE_GAGNE_AVANT_FINAL;
            j.score = res->score;
        }
        std::free(res);
        j.scene.resultat = nullptr;
        return issue;
    }
    case SCENE_INTRO:
    case SCENE_INTERLUDE:
    case SCENE_GAME_OVER:
    case SCENE_FIN: break;
    }
    return ISSUE_VUE;
}

// From the scene that has ended to the next, by the chain's table.
void passer_la_main(Jeu& j) {
    const IssueScene issue = issue_de(j);
    liberer_scene(&j.scene);
    if (pf_arret_demande()) {
        j.fini = true;
        return;
    }
    for (const Suite& suite : SUITES) {
        if (suite.depuis != j.scene.sorte || suite.issue != issue) continue;
        if (suite.arreter) {
            j.fini = true;
            return;
        }
        if (suite.vers == SCENE_NIVEAU) {
            if (suite.numero == NUMERO_PREMIER)
                j.numero = parametres_niveau(couture.numero_de_depart) ? couture.numero_de_depart : 1;
            else if (suite.numero == NUMERO_SUIVANT) ++j.numero;
            if (suite.score_a_zero) j.score = 0;
        }
        entrer(j, suite.vers);
        return;
    }
    j.fini = true;  // a way of ending the table does not know: nothing can follow it
}

// One step of the game: the scene's, or the hand-over to the next scene first.
Pas pas_jeu(void* p) {
    Jeu& j = *static_cast<Jeu*>(p);
    while (!j.fini) {
        if (!j.scene.finie) return pas_scene(&j.scene);
        passer_la_main(j);
    }
    return PAS_FINI;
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
    couture.arret_au_titre_demande = false;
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
    Jeu jeu{ecran, r, scene_intro(ecran, r)};
    entrer(jeu, SCENE_INTRO);
    pf_boucle(pas_jeu, &jeu);
    liberer_scene(&jeu.scene);
    fermer(r);
    return 0;
}
