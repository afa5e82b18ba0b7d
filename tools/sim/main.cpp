// kestravel-sim: plays one level headless on the simulated platform, in virtual time, with
// input from a script file and/or the autopilot, and prints a one-line JSON summary on
// standard output. It can write PNG screenshots of chosen frames, skip the drawing of the
// others, and measure its own speed (--bench, on standard error only: frame costs, speed
// against real time, peak memory). --timeline writes one CSV row per frame of play (game
// time, enemies in play, bullets in flight, score) for tools/timeline to draw. --floor
// measures, instead of playing, the level's cheapest possible frame (tools/sim/plancher.h).
// With --game it hands over to the whole-game simulation.
//
// --list-levels prints the list of levels, one line each: the name --level takes, then the
// level's title ("final final level"), for the scripts that loop over every level.
//
//   kestravel-sim --level 1|2|3|4|5|final [--mode 1|2] [--score N]
//                 (--input FILE | --autopilot | both) [--no-draw] [--max-frames N]
//                 [--shot FRAME ... --out DIR] [--bench] [--timeline FILE.csv]
//   kestravel-sim --level 1|2|3|4|5|final --floor [FRAMES]
//   kestravel-sim --list-levels
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/parametres.h"
#include "engine/observation.h"
#include "objects/manette.h"
#include "platform/plateforme.h"
#include "platform/simulation.h"
#include "shell/catalogue.h"
#include "shell/scene.h"
#include "tools/sim/arret.h"
#include "tools/sim/horloge_cpu.h"
#include "tools/sim/bilan.h"
#include "tools/sim/chemins.h"
#include "tools/sim/image_png.h"
#include "tools/sim/jeu_complet.h"
#include "tools/sim/pilote_auto.h"
#include "tools/sim/plancher.h"
#include "tools/sim/reperes.h"

namespace {

using Horloge = std::chrono::steady_clock;

constexpr uint32_t PERIODE = PERIODE_NIVEAU_MS;
// Past this frame Escape is pressed until the level ends, unless --max-frames says otherwise:
// no level played lasts a tenth of it (about 22 minutes of play).
constexpr uint64_t TRAMES_MAX_NIVEAU = 100000;

struct Options {
    const ParametresNiveau* par = nullptr;     // the row of the list of levels
    int32_t mode = 0;         // 0: the game's own choice
    int32_t score = 0;
    std::string fichier_script;
    bool autopilote = false;
    bool sans_dessin = false;
    std::set<uint64_t> captures;
    std::string dossier;
    bool mesure = false;
    std::string chronologie;  // --timeline FILE.csv
    int plancher = 0;         // --floor: frames to measure, 0 to play instead
    uint64_t trames_max = TRAMES_MAX_NIVEAU;
    bool trames_max_donne = false;
    OptionsReperes reperes;
};

// The usage, after what is wrong (on standard error, status 2) or asked for with --help
// (pourquoi null: on standard output, status 0).
int usage(const char* pourquoi) {
    const std::string niveaux = noms_des_niveaux("|");
    if (pourquoi) std::fprintf(stderr, "kestravel-sim: %s\n", pourquoi);
    std::fprintf(pourquoi ? stderr : stdout,
                 "usage: kestravel-sim --level %s [--mode 1|2] [--score N]\n"
                 "                     (--input FILE | --autopilot) [--no-draw] [--max-frames N]\n"
                 "                     [--shot FRAME ... --out DIR] [--bench] [--timeline FILE.csv]\n"
                 "                     [--checkpoints FILE] [--check FILE [--parted-png FILE.png [--reference SIM]]]\n"
                 "       kestravel-sim --level %s --floor [FRAMES]\n"
                 "       kestravel-sim --list-levels\n"
                 "       kestravel-sim --game ... (kestravel-sim --game --help)\n"
                 "  --max-frames N  past frame N, Escape is pressed until the level ends (default %llu)\n"
                 "  --floor FRAMES  1 to 1000000 frames (default 3000)\n",
                 niveaux.c_str(), niveaux.c_str(), static_cast<unsigned long long>(TRAMES_MAX_NIVEAU));
    return pourquoi ? 2 : 0;
}

bool entier(const char* texte, long min, long max, long* n) {
    char* fin = nullptr;
    errno = 0;
    const long v = std::strtol(texte, &fin, 10);
    if (errno != 0 || !fin || *fin != '\0' || fin == texte || v < min || v > max) return false;
    *n = v;
    return true;
}

// Returns an empty string when the arguments are good, otherwise what is wrong.
std::string lire_options(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool suivant = i + 1 < argc;
        long n = 0;
        std::string manque;
        if (lire_option_reperes(argc, argv, &i, &o->reperes, &manque)) {
            if (!manque.empty()) return manque;
        } else if (a == "--level" && suivant) {
            o->par = niveau_nomme(argv[++i]);
            if (!o->par) return "--level takes " + noms_des_niveaux(", ");
        } else if (a == "--mode" && suivant) {
            if (!entier(argv[++i], 1, 2, &n)) return "--mode takes 1 or 2";
            o->mode = static_cast<int32_t>(n);
        } else if (a == "--score" && suivant) {
            if (!entier(argv[++i], 0, 9999, &n)) return "--score takes 0 to 9999";
            o->score = static_cast<int32_t>(n);
        } else if (a == "--input" && suivant) {
            o->fichier_script = argv[++i];
        } else if (a == "--autopilot") {
            o->autopilote = true;
        } else if (a == "--no-draw") {
            o->sans_dessin = true;
        } else if (a == "--shot" && suivant) {
            bool un = false;
            while (i + 1 < argc && entier(argv[i + 1], 0, 100000000L, &n)) {
                o->captures.insert(static_cast<uint64_t>(n));
                ++i;
                un = true;
            }
            if (!un) return "--shot takes one or more frame numbers";
        } else if (a == "--out" && suivant) {
            o->dossier = argv[++i];
        } else if (a == "--bench") {
            o->mesure = true;
        } else if (a == "--timeline" && suivant) {
            o->chronologie = argv[++i];
        } else if (a == "--floor") {
            o->plancher = 3000;
            // A number after it is its count of frames, which must be in range.
            if (i + 1 < argc && argv[i + 1][0] != '\0' && std::strchr("-+0123456789", argv[i + 1][0]) &&
                std::strncmp(argv[i + 1], "--", 2) != 0) {
                if (!entier(argv[++i], 1, 1000000L, &n)) return "--floor takes 1 to 1000000 frames";
                o->plancher = static_cast<int>(n);
            }
        } else if (a == "--max-frames" && suivant) {
            if (!entier(argv[++i], 1, 1000000000L, &n)) return "--max-frames takes 1 to 1000000000 frames";
            o->trames_max = static_cast<uint64_t>(n);
            o->trames_max_donne = true;
        } else if (!suivant && (a == "--level" || a == "--mode" || a == "--score" || a == "--input" ||
                                a == "--shot" || a == "--out" || a == "--timeline" || a == "--max-frames")) {
            return a + " needs a value";
        } else {
            return "cannot read argument \"" + a + "\"";
        }
    }
    if (!o->par) return "--level is needed";
    if (o->score != 0 && !o->par->score_apporte)
        return std::string("--score: ") + o->par->titre + " always starts from 0";
    if (o->plancher > 0) return "";
    if (o->fichier_script.empty() && !o->autopilote) return "--input FILE or --autopilot is needed";
    if (!o->captures.empty() && o->dossier.empty()) return "--shot needs --out DIR";
    return "";
}

// The asset pack is where the simulator is started, or beside the simulator itself. False
// when neither has it (it said which folders it looked in).
bool trouver_pack() {
    if (access("Images", F_OK) == 0 && access("Sound", F_OK) == 0) return true;
    const std::string ici = dossier_courant();
    char chemin[4096];
    const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    std::string beside;
    if (n > 0) {
        chemin[n] = '\0';
        if (char* barre = std::strrchr(chemin, '/')) {
            *barre = '\0';
            beside = chemin;
            if (chdir(chemin) == 0 && access("Images", F_OK) == 0 && access("Sound", F_OK) == 0) return true;
        }
    }
    std::fprintf(stderr, "kestravel-sim: no asset pack (Images/ and Sound/) in %s or in %s\n",
                 ici.empty() ? "the current folder" : ici.c_str(), beside.empty() ? "the simulator's folder" : beside.c_str());
    return false;
}

void ecrire_table(const char* nom, const std::map<int, int32_t>& t) {
    std::printf(",\"%s\":{", nom);
    bool premier = true;
    for (const auto& [slot, n] : t) {
        std::printf("%s\"%d\":%d", premier ? "" : ",", slot, n);
        premier = false;
    }
    std::printf("}");
}

// What the run opened, closed once whichever way main returns: the catalogue (when loaded),
// the joystick, the mixer and SDL, in that order.
struct Fermeture {
    Ressources* r = nullptr;
    Fermeture() = default;
    Fermeture(const Fermeture&) = delete;
    Fermeture& operator=(const Fermeture&) = delete;
    ~Fermeture() {
        if (r) {
            liberer_ressources(r);
            std::free(r);   // the catalogue frees the assets; the record is the caller's
        }
        fermer_manette();
        Mix_CloseAudio();
        SDL_Quit();
    }
};

double centile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[k];
}

// --list-levels: the name --level takes and the level's title, one line each.
int lister_niveaux() {
    for (int i = 1; i <= NOMBRE_NIVEAUX; ++i)
        std::printf("%s %s\n", parametres_niveau(i)->nom, parametres_niveau(i)->titre);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// The options, the level's mode and the input script's text. False when something is wrong
// (it said what).
bool lire_demande(int argc, char** argv, Options* o, std::string* script) {
    const std::string erreur = lire_options(argc, argv, o);
    if (!erreur.empty()) {
        usage(erreur.c_str());
        return false;
    }
    if (o->mode == 0) o->mode = mode_du_niveau(*o->par, MODE_NORMAL);
    // The simulator may enter its own folder: what it reads and writes is named from the caller's.
    std::string pourquoi;
    if (!chemin_de_l_appel("--input", &o->fichier_script, &pourquoi) || !chemin_de_l_appel("--out", &o->dossier, &pourquoi) ||
        !chemin_de_l_appel("--timeline", &o->chronologie, &pourquoi) ||
        !preparer_dossier_sortie("--out", o->dossier, &pourquoi) ||
        !verifier_fichier_sortie("--timeline", o->chronologie, &pourquoi)) {
        std::fprintf(stderr, "kestravel-sim: %s\n", pourquoi.c_str());
        return false;
    }
    if (!o->fichier_script.empty()) {
        if (!lire_fichier_donne(o->fichier_script, script, &pourquoi)) {
            std::fprintf(stderr, "kestravel-sim: %s\n", pourquoi.c_str());
            return false;
        }
    }
    return true;
}

// The screen, the mixer, SDL and the catalogue, as the game opens them; what is opened is
// the guard's to close. Null when the run cannot go on (it said why).
SDL_Surface* ouvrir_plateforme(Fermeture* fermeture) {
    pf_ecarter_manettes_douteuses();
    SDL_Surface* ecran = SDL_SetVideoMode(640, 480, 16, SDL_FULLSCREEN | SDL_DOUBLEBUF);
    if (!ecran) {
        std::fprintf(stderr, "kestravel-sim: no video: %s\n", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048) != 0) {
        std::fprintf(stderr, "kestravel-sim: no audio: %s\n", Mix_GetError());
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "kestravel-sim: cannot start SDL: %s\n", SDL_GetError());
        return nullptr;
    }
    fermeture->r = charger_ressources();
    if (!fermeture->r) {
        std::fprintf(stderr, "kestravel-sim: the asset pack cannot be loaded\n");
        return nullptr;
    }
    return ecran;
}

// --floor: measures the level's cheapest frame instead of playing it; the exit status.
int rapporter_plancher(const Options& o, Ressources* r, SDL_Surface* ecran) {
    const std::vector<double> couts = mesurer_plancher(*o.par, r, ecran, o.plancher);
    finir_si_signal();
    if (couts.empty()) {
        std::fprintf(stderr, "kestravel-sim: the floor frame could not be set up\n");
        return 1;
    }
    std::fprintf(stderr, "floor: %zu frames; frame cost of the %u ms period: median %.3f%%, "
                 "99th percentile %.3f%%, worst %.3f%%\n", couts.size(), PERIODE,
                 100.0 * centile(couts, 0.5) / PERIODE, 100.0 * centile(couts, 0.99) / PERIODE,
                 100.0 * *std::max_element(couts.begin(), couts.end()) / PERIODE);
    return 0;
}

// --timeline: the file, with its header line. False when it cannot be written (it said so).
bool ouvrir_chronologie(const std::string& fichier, FILE** f) {
    if (fichier.empty()) return true;
    *f = std::fopen(fichier.c_str(), "w");
    if (!*f) {
        std::fprintf(stderr, "kestravel-sim: cannot write %s\n", fichier.c_str());
        return false;
    }
    std::fprintf(*f, "game_ms,enemies,enemy_bullets,player_shots,score\n");
    return true;
}

// Who presses the keys (the script, the autopilot or both), what is drawn, and the
// checkpoints. False when the script or the checkpoints are wrong (it said so). At the start
// of every frame a Ctrl+C or SIGTERM received is passed to the game, and past the frame
// limit Escape is pressed (*limite_atteinte set).
bool installer_pilotes(const Options& o, const std::string& script, Reperes* reperes, bool* limite_atteinte) {
    std::function<void(uint64_t)> pilote_script;
    if (!o.fichier_script.empty()) {
        std::string pourquoi;
        if (!sim_compiler_script(script, &pilote_script, &pourquoi)) {
            std::fprintf(stderr, "kestravel-sim: %s: %s\n", o.fichier_script.c_str(), pourquoi.c_str());
            return false;
        }
    }
    reperes->stade = o.par->titre;
    {
        std::string pourquoi;
        if (!preparer_reperes(o.reperes, reperes, &pourquoi)) {
            std::fprintf(stderr, "kestravel-sim: %s\n", pourquoi.c_str());
            return false;
        }
    }
    ouvrir_manette();   // after the script: it may have plugged a joystick in
    sim_fixer_pilote([pilote_script, autopilote = o.autopilote, max = o.trames_max, limite_atteinte](uint64_t trame) {
        transmettre_signal();
        if (pilote_script) pilote_script(trame);
        if (trame >= max) {
            *limite_atteinte = true;
            sim_pousser_touche(SDLK_ESCAPE);
            return;
        }
        if (autopilote) piloter_auto(trame, ModePilote::NIVEAU);
    });
    if (o.sans_dessin) {
        sim_dessin(false);
        sim_dessiner_trames(o.captures);
    }
    if (o.reperes.actives()) {
        demarrer_reperes(reperes);
        sim_fixer_fin_trame([reperes](uint64_t trame) { fin_trame_reperes(reperes, trame); });
    }
    return true;
}

bool en_jeu(const ObservationNiveau* ob) {
    return ob && (ob->etat->phase == PHASE_JEU || ob->etat->phase == PHASE_FIN);
}

// One --timeline row: game time, enemies in play, their bullets in flight, the ship's shots, score.
void ecrire_ligne_chronologie(FILE* f, const ObservationNiveau* ob) {
    const Niveau* n = ob->niveau;
    int32_t balles = 0;
    for (int32_t k = 0; k < n->nb_admis; ++k)
        if (n->actifs[k]) balles += n->actifs[k]->corps->nb_tirs;
    std::fprintf(f, "%u,%d,%d,%d,%d\n", pf_horloge() - n->debut, n->nb_actifs, balles, n->joueur->nb_tirs, n->score);
}

// The one-line summary on standard output. False when it was lost (a full disk, a closed pipe).
bool ecrire_bilan(const Resultat* res, const BilanCourse& bilan) {
    const Journal jo = lire_journal();
    std::printf("{\"result\":%d,\"score\":%d,\"frames\":%llu,\"game_ms\":%u,\"admitted\":%d,"
                "\"destroyed\":%d,\"lives_lost\":%d,\"shots_fired\":%d,\"absorbed\":%d",
                res ? res->statut : 0, res ? res->score : 0,
                static_cast<unsigned long long>(sim_trame()), sim_horloge(), bilan.admis,
                bilan.detruits, bilan.vies_perdues, jo.tirs, bilan.absorbes);
    ecrire_table("sounds", jo.sons);
    ecrire_table("music", jo.musiques);
    std::printf("}\n");
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// --bench, on standard error: the frames' cost against the period, speed, peak memory.
void rapporter_mesure(const std::vector<double>& couts, double ms_reelles) {
    const double virtuelles = sim_horloge();
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const size_t pire = couts.empty() ? 0 : size_t(std::max_element(couts.begin(), couts.end()) - couts.begin());
    std::fprintf(stderr,
                 "bench: %zu frames of play; frame cost of the %u ms period: median %.2f%%, "
                 "99th percentile %.2f%%, worst %.2f%% (frame %zu of play); %.0f ms of game in "
                 "%.0f ms: %.1f times real time; peak memory %ld kB\n",
                 couts.size(), PERIODE, 100.0 * centile(couts, 0.5) / PERIODE,
                 100.0 * centile(couts, 0.99) / PERIODE,
                 100.0 * (couts.empty() ? 0.0 : *std::max_element(couts.begin(), couts.end())) / PERIODE,
                 pire, virtuelles, ms_reelles, ms_reelles > 0 ? virtuelles / ms_reelles : 0.0,
                 usage.ru_maxrss);
}

// What the run saw, frame by frame: the summary's counts, the frames' costs (--bench), the
// timeline's rows, the screenshots that came and whether one could not be written.
struct Course {
    BilanCourse bilan;
    FILE* chronologie = nullptr;   // --timeline
    bool capture_ratee = false;
    std::set<uint64_t> vues;       // the --shot frames that came
    std::vector<double> couts;     // ms of real time per frame of play
    HorlogeCpu::time_point fin_capture = HorlogeCpu::now();
};

// Each frame: its cost, the summary's counts, the timeline's row, the screenshots.
void installer_capture(const Options& o, Course* c) {
    c->fin_capture = HorlogeCpu::now();
    sim_fixer_capture([&o, c](uint64_t trame, SDL_Surface* e) {
        const HorlogeCpu::time_point debut = HorlogeCpu::now();
        const ObservationNiveau* ob = observation_niveau();
        if (o.mesure && en_jeu(ob))
            c->couts.push_back(std::chrono::duration<double, std::milli>(debut - c->fin_capture).count());
        suivre_bilan(&c->bilan);
        if (c->chronologie && ob && ob->niveau && en_jeu(ob)) ecrire_ligne_chronologie(c->chronologie, ob);
        if (o.captures.count(trame)) {
            char nom[64];
            std::snprintf(nom, sizeof nom, "/frame_%06llu.png", static_cast<unsigned long long>(trame));
            c->vues.insert(trame);
            if (!ecrire_png(e, o.dossier + nom)) c->capture_ratee = true;
        }
        c->fin_capture = HorlogeCpu::now();
    });
}

// The level as the game plays it: a scene stepped by the frame loop. Its result (the
// caller's to free) and the real milliseconds it took; the run's hooks are taken off after.
Resultat* jouer_niveau(const Options& o, SDL_Surface* ecran, Ressources* r, double* ms_reelles) {
    const Horloge::time_point debut_reel = Horloge::now();
    Scene scene = scene_niveau(*o.par, ecran, o.mode, o.score, r);
    jouer_scene(&scene);
    *ms_reelles = std::chrono::duration<double, std::milli>(Horloge::now() - debut_reel).count();
    sim_fixer_capture({});
    sim_fixer_fin_trame({});
    sim_fixer_pilote({});
    return scene.resultat;
}

// After the level: the summary, --bench's figures, the checkpoints' verdict and what went
// wrong; the exit status.
int conclure_course(const Options& o, const Course& c, Reperes* reperes, Resultat* res, double ms_reelles,
                    bool limite_atteinte, int argc, char** argv) {
    const bool bilan_perdu = !ecrire_bilan(res, c.bilan);
    if (o.mesure) rapporter_mesure(c.couts, ms_reelles);
    const int statut_reperes = o.reperes.actives() ? conclure_reperes(o.reperes, reperes, argc, argv) : 0;
    finir_si_signal();   // during the wait for the reference simulator
    std::free(res);
    const bool manquee = captures_manquees(o.captures, c.vues, sim_trame());
    if (c.capture_ratee) std::fprintf(stderr, "kestravel-sim: a screenshot or the timeline could not be written\n");
    if (bilan_perdu) std::fprintf(stderr, "kestravel-sim: the summary could not be written\n");
    // A limit nobody asked for stopped a level that did not end by itself.
    const bool limite_cachee = limite_atteinte && !o.trames_max_donne;
    if (limite_cachee)
        std::fprintf(stderr, "kestravel-sim: the level did not end by itself: Escape was pressed at frame %llu, "
                     "the frame limit (--max-frames, %llu when not given)\n",
                     static_cast<unsigned long long>(o.trames_max), static_cast<unsigned long long>(TRAMES_MAX_NIVEAU));
    if (c.capture_ratee || manquee || bilan_perdu || limite_cachee) return 1;
    return statut_reperes;
}

// What is answered before a level is asked for: the whole game (--game), the usage
// (--help), a closed standard output, the list of levels. True when one of them answered
// (*statut is the exit status).
bool repondre_sans_niveau(int argc, char** argv, int* statut) {
    auto repondu = [statut](int s) {
        *statut = s;
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0) return repondu(simuler_jeu(argc, argv));
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return repondu(usage(nullptr));
    }
    if (!sortie_standard_ouverte()) {
        std::fprintf(stderr, "kestravel-sim: standard output is closed: there would be no summary\n");
        return repondu(2);
    }
    if (argc == 2 && std::strcmp(argv[1], "--list-levels") == 0) return repondu(lister_niveaux());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Always headless, whatever the caller's desktop: SDL's dummy drivers unless asked for others.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int statut = 0;
    if (repondre_sans_niveau(argc, argv, &statut)) return statut;
    ecouter_signaux();
    Options o;
    std::string script;
    if (!lire_demande(argc, argv, &o, &script)) return 2;
    if (!trouver_pack()) return 1;

    Fermeture fermeture;
    SDL_Surface* ecran = ouvrir_plateforme(&fermeture);
    if (!ecran) return 1;
    Ressources* r = fermeture.r;
    sim_reinitialiser();
    if (o.plancher > 0) return rapporter_plancher(o, r, ecran);
    Course course;
    if (!ouvrir_chronologie(o.chronologie, &course.chronologie)) return 2;
    Reperes reperes;
    bool limite_atteinte = false;
    if (!installer_pilotes(o, script, &reperes, &limite_atteinte)) return 2;
    installer_capture(o, &course);

    double ms_reelles = 0;
    Resultat* res = jouer_niveau(o, ecran, r, &ms_reelles);
    if (course.chronologie && std::fclose(course.chronologie) != 0) course.capture_ratee = true;
    // Stopped by Ctrl+C or SIGTERM: no summary and no checkpoints of a run cut short.
    finir_si_signal();
    if (o.reperes.actives()) terminer_reperes(&reperes);
    return conclure_course(o, course, &reperes, res, ms_reelles, limite_atteinte, argc, argv);
}
