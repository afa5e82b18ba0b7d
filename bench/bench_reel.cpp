// The game on the real platform, for bench/bureau.sh: the game's own start-up and sequence
// (lancer_jeu), under whatever display and sound SDL is given, with every frame timed whole
// (processor time from the end of one flip to the end of the next, for the main thread and for
// the whole process with the libraries' own threads) and the flip alone.
//
//   kestravel-bench-reel --sdl                 the version of the SDL 1.2 this process loads
//   kestravel-bench-reel --copy                one 640 x 480 x 16 frame copied, hot (the same
//                                              buffers again) and cold (each copy from memory
//                                              no cache holds): the least a flip can cost
//   kestravel-bench-reel level NAME [SECONDS]  the intro and title passed at once (the title
//                                              with the hidden mode's code), then level NAME
//                                              (a name of kestravel-sim --list-levels) from
//                                              its start, in mode 2, as the game sequence
//                                              plays it when it starts there, flown by the
//                                              simulator's autopilot; Escape after SECONDS of
//                                              play (default 8)
//   kestravel-bench-reel screens won|lost [SECONDS]
//                                              every level ends at once, cleared (the intro,
//                                              title, interludes and ending) or lost (the
//                                              continue question refused, then the game-over
//                                              picture); each screen is left after SECONDS
//                                              (default 3), the intro's and ending's pictures
//                                              after a third of that each
//
// Prints one line per stage of the run (a screen, or a level's play) and one for the run:
//   stage NAME frames=N main_median=% main_p99=% main_worst=% main_over10=% process_median=%
//         ... flip_median=% flip_p99=% flip_worst=% seconds=S core_main=% core_process=%
//   run sdl=X.Y.Z startup_ms=MS rss_kib=K busy_cores=C cpus=N
// Frame figures are shares of the 13 ms period; over10 is the share of frames above 10 % of
// it; core_* the processor use over the stage's whole time as a share of one core;
// startup_ms the time from the program's start to the end of its first flip; busy_cores what
// the machine's other programs used meanwhile, in cores. A benchmark, not a test: it judges
// nothing.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/observation.h"
#include "engine/parametres.h"
#include "platform/plateforme.h"
#include "platform/reelle.h"
#include "shell/couture.h"
#include "shell/jeu.h"
#include "tools/sim/pilote_auto.h"

namespace {

double ms_horloge(clockid_t horloge) {
    timespec t{};
    clock_gettime(horloge, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double ms_principal() { return ms_horloge(CLOCK_THREAD_CPUTIME_ID); }
double ms_processus() { return ms_horloge(CLOCK_PROCESS_CPUTIME_ID); }
double ms_mur() { return ms_horloge(CLOCK_MONOTONIC); }

// What a stage of the run cost: each frame, and its whole time.
struct Stade {
    std::string nom;
    std::vector<double> principal, processus, flip;  // ms per frame
    double mur = 0, cpu_principal = 0, cpu_processus = 0;  // ms over the stage
};

std::vector<Stade> stades;
std::mutex verrou;                // the key thread reads the stage and pushes keys
std::string stade_courant;        // "" between stages
double debut_stade_mur = 0, debut_stade_principal = 0, debut_stade_processus = 0;
double debut_programme = 0, premiere_image = -1;

Stade& stade(const std::string& nom) {
    for (Stade& e : stades)
        if (e.nom == nom) return e;
    Stade e;
    e.nom = nom;
    stades.push_back(e);
    return stades.back();
}

// Closes the current stage (its time and processor use) and opens the next one ("" for none).
void changer_stade(const std::string& nom) {
    std::lock_guard<std::mutex> garde(verrou);
    const double mur = ms_mur(), p = ms_principal(), q = ms_processus();
    if (!stade_courant.empty()) {
        Stade& e = stade(stade_courant);
        e.mur += mur - debut_stade_mur;
        e.cpu_principal += p - debut_stade_principal;
        e.cpu_processus += q - debut_stade_processus;
    }
    stade_courant = nom;
    debut_stade_mur = mur;
    debut_stade_principal = p;
    debut_stade_processus = q;
}

// ---- frames: timed at every flip ----
double fin_principal = -1, fin_processus = -1, avant_flip = 0;
std::string nom_niveau;            // level mode: the level's name
double secondes_jeu = 8, secondes_ecran = 3;
double debut_jeu = -1;             // wall time play began (level mode)
bool echap_envoye = false;
uint64_t trame = 0;

void presser(SDLKey touche) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = touche;
    SDL_PushEvent(&e);
}
// SDL's own key state, which the game reads: nobody types on the benchmark's display.
void tenir(SDLKey touche, bool tenue) { SDL_GetKeyState(nullptr)[touche] = tenue ? 1 : 0; }
constexpr MainsPilote MAINS_REELLES{tenir, presser};

// The stage a level's frame counts under: its play (the frame loop and the end sequence), or
// the rest of the level call (title card, pause, slide-in, exit).
std::string stade_de_niveau(const ObservationNiveau* o) {
    if (!echap_envoye && o && o->etat && (o->etat->phase == PHASE_JEU || o->etat->phase == PHASE_FIN))
        return "level " + nom_niveau + " play";
    return "level";
}

void avant() { avant_flip = ms_principal(); }

void apres() {
    const double p = ms_principal(), q = ms_processus();
    if (premiere_image < 0) premiere_image = ms_mur() - debut_programme;
    std::string nom;
    {
        std::lock_guard<std::mutex> garde(verrou);
        nom = stade_courant;
    }
    if (!nom_niveau.empty() && nom.rfind("level", 0) == 0) {
        const std::string la = stade_de_niveau(observation_niveau());
        if (la != nom) changer_stade(la);  // this frame is the first of the stage
        nom = la;
    }
    {
        std::lock_guard<std::mutex> garde(verrou);
        if (!nom.empty() && fin_principal >= 0) {
            Stade& e = stade(nom);
            e.principal.push_back(p - fin_principal);
            e.processus.push_back(q - fin_processus);
            e.flip.push_back(p - avant_flip);
        }
    }
    // The autopilot decides the next frame's input from what this frame left.
    const ObservationNiveau* o = observation_niveau();
    if (o && o->etat && o->etat->phase == PHASE_JEU) {
        if (debut_jeu < 0) debut_jeu = ms_mur();
        piloter_auto(trame, ModePilote::NIVEAU, MAINS_REELLES);
        if (!echap_envoye && ms_mur() - debut_jeu >= secondes_jeu * 1000) {
            presser(SDLK_ESCAPE);
            echap_envoye = true;
            changer_stade("level");  // play ends here: the way out is not play
        }
    } else if (o) {
        piloter_auto(trame, ModePilote::NIVEAU, MAINS_REELLES);  // lets every key go
    }
    ++trame;
    fin_principal = ms_principal();
    fin_processus = ms_processus();
}

// ---- the sequence: which screen, and the keys that leave it ----
const char* nom_stade(StadeJeu e) {
    switch (e) {
    case STADE_INTRO: return "intro";
    case STADE_TITRE: return "title";
    case STADE_NIVEAU: return "level";
    case STADE_RESULTAT_NIVEAU: return "";
    case STADE_CONTINUE: return "continue";
    case STADE_GAME_OVER: return "game over";
    case STADE_INTERLUDE: return "interlude";
    case STADE_FIN: return "ending";
    }
    return "";
}

int32_t issue = RESULTAT_GAGNE;
int nb_titres = 0;

Resultat* resultat(int32_t statut, int32_t score) {
    auto* r = static_cast<Resultat*>(std::malloc(sizeof(Resultat)));
    if (r) *r = {statut, score};
    return r;
}

// Screens mode: every level ends at once.
Resultat* finir_le_niveau(const ParametresNiveau&, SDL_Surface*, int32_t, int32_t score, uint32_t, const Ressources*) {
    return resultat(issue, issue == RESULTAT_GAGNE ? score + 100 : 0);
}

std::atomic<bool> fini{false};

// The keys a player would press on the screens, from a thread of its own (the game-over
// picture never flips, so nothing at a flip would ever leave it). In level mode the intro and
// title are passed at once; in screens mode each screen is left after its seconds.
void presser_les_touches() {
    std::string vu;
    double depuis = 0, derniere = 0;
    while (!fini) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::string nom;
        {
            std::lock_guard<std::mutex> garde(verrou);
            nom = stade_courant;
        }
        const double maintenant = ms_mur();
        if (nom != vu) {
            vu = nom;
            depuis = derniere = maintenant;
        }
        if (nom.empty() || nom.rfind("level", 0) == 0 || nom == "interlude") continue;
        double pas = secondes_ecran * 1000;               // one key to leave the screen
        if (nom == "intro" || nom == "ending") pas /= 3;  // one per picture
        if (!nom_niveau.empty() || (issue == RESULTAT_PERDU && (nom == "intro" || nom == "title")))
            pas = 300;                                    // passed at once
        if (maintenant - derniere < pas || maintenant - depuis < pas) continue;
        derniere = maintenant;
        if (nom == "continue") {
            presser(SDLK_RIGHT);  // refuse: the game-over picture follows
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Level mode: the hidden mode's code before RETURN, so that the level is played in mode 2.
        if (!nom_niveau.empty() && nom == "title")
            for (int k = 0; k < 5; ++k) presser(SDLK_TAB);
        presser(SDLK_RETURN);
    }
}

void observer(const ObservationJeu& o) {
    if (o.stade == STADE_RESULTAT_NIVEAU) {
        changer_stade("");
        // Level mode: the game ends with its level. One cleared before its seconds of play were
        // over would go on into the next screen: Escape waits for the next level's first frame,
        // and nothing after counts as play.
        if (!nom_niveau.empty() && !echap_envoye) {
            presser(SDLK_ESCAPE);
            echap_envoye = true;
        }
        return;
    }
    if (o.stade == STADE_TITRE && ++nb_titres > 1) couture.arret_au_titre_demande = true;
    changer_stade(nom_stade(o.stade));
}

// ---- figures ----
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::ceil(q * v.size())) - (q > 0 ? 1 : 0));
    return v[i];
}
double pourcent(double ms) { return 100.0 * ms / PERIODE_NIVEAU_MS; }
double au_dessus(const std::vector<double>& v, double part) {
    if (v.empty()) return NAN;
    size_t n = 0;
    for (double x : v) n += x > part * PERIODE_NIVEAU_MS;
    return 100.0 * n / v.size();
}
void ecrire_serie(const char* nom, const std::vector<double>& v) {
    std::printf(" %s_median=%.2f %s_p99=%.2f %s_worst=%.2f %s_over10=%.1f", nom, pourcent(quantile(v, 0.5)), nom,
                pourcent(quantile(v, 0.99)), nom, pourcent(quantile(v, 1.0)), nom, au_dessus(v, 0.10));
}

// Busy and total jiffies of the whole machine (/proc/stat's first line).
std::pair<double, double> jiffies_machine() {
    std::ifstream f("/proc/stat");
    std::string cpu;
    f >> cpu;
    double total = 0, repos = 0, x;
    for (int i = 0; i < 10 && f >> x; ++i) {
        total += x;
        if (i == 3 || i == 4) repos += x;  // idle, iowait
    }
    return {total - repos, total};
}

long rss_max_kib() {
    std::ifstream f("/proc/self/status");
    for (std::string ligne; std::getline(f, ligne);)
        if (ligne.rfind("VmHWM:", 0) == 0) return std::atol(ligne.c_str() + 6);
    return -1;
}

// The copy of one frame: the median of many, hot and cold (a ring of frames far larger than
// any cache, each copied once in turn).
int mesurer_copie() {
    constexpr size_t IMAGE = 640 * 480 * 2, ANNEAU = 256;
    std::vector<uint8_t> sources(IMAGE * ANNEAU, 1), cible(IMAGE, 0);
    auto mediane_us = [&](bool froid) {
        std::vector<double> us;
        for (size_t i = 0; i < 4 * ANNEAU; ++i) {
            const uint8_t* s = sources.data() + (froid ? (i % ANNEAU) * IMAGE : 0);
            const double t = ms_mur();
            std::memcpy(cible.data(), s, IMAGE);
            us.push_back((ms_mur() - t) * 1000);
            if (cible[i % IMAGE] == 7) std::puts("");  // the copy is used
        }
        return quantile(us, 0.5);
    };
    const double chaud = mediane_us(false), froid = mediane_us(true);
    std::printf("copy hot_us=%.1f cold_us=%.1f\n", chaud, froid);
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: kestravel-bench-reel --sdl\n"
                 "       kestravel-bench-reel level NAME [SECONDS]\n"
                 "       kestravel-bench-reel screens won|lost [SECONDS]\n");
    return 2;
}

bool lire_secondes(const char* texte, double* s) {
    char* fin = nullptr;
    const double v = std::strtod(texte, &fin);
    if (!fin || *fin || !(v > 0 && v <= 3600)) return false;
    *s = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    debut_programme = ms_mur();
    if (argc == 2 && std::strcmp(argv[1], "--sdl") == 0) {
        const SDL_version* v = SDL_Linked_Version();
        std::printf("%d.%d.%d\n", v->major, v->minor, v->patch);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--copy") == 0) return mesurer_copie();
    if (argc < 3 || argc > 4) return usage();
    const std::string mode = argv[1];
    if (mode == "level") {
        nom_niveau = argv[2];
        bool connu = false;
        for (int n = 1; n <= NOMBRE_NIVEAUX; ++n) {
            if (nom_niveau != parametres_niveau(n)->nom) continue;
            connu = true;
            couture.numero_de_depart = n;   // the game chosen on the title starts there
        }
        if (!connu) {
            std::fprintf(stderr, "kestravel-bench-reel: no level is named %s\n", argv[2]);
            return 2;
        }
        if (argc == 4 && !lire_secondes(argv[3], &secondes_jeu)) return usage();
    } else if (mode == "screens" && (std::strcmp(argv[2], "won") == 0 || std::strcmp(argv[2], "lost") == 0)) {
        issue = std::strcmp(argv[2], "won") == 0 ? RESULTAT_GAGNE : RESULTAT_PERDU;
        if (argc == 4 && !lire_secondes(argv[3], &secondes_ecran)) return usage();
        couture.niveau_remplacant = finir_le_niveau;
    } else {
        return usage();
    }
    couture.observateur_jeu = observer;
    reel_guetter_flip({avant, apres});
    const double occupe0 = jiffies_machine().first;
    const double processus0 = ms_processus();
    std::thread touches(presser_les_touches);
    const int statut = lancer_jeu(argv[0]);
    changer_stade("");
    fini = true;
    touches.join();
    const double occupe1 = jiffies_machine().first;
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    // The machine's busy cores over the run, less this program's own.
    const double hz = sysconf(_SC_CLK_TCK);
    const double mur_s = (ms_mur() - debut_programme) / 1000;
    const double autres = ((occupe1 - occupe0) / hz - (ms_processus() - processus0) / 1000) / mur_s;

    for (const Stade& e : stades) {
        if (e.nom.empty()) continue;
        std::printf("stage %s frames=%zu", e.nom.c_str(), e.principal.size());
        ecrire_serie("main", e.principal);
        ecrire_serie("process", e.processus);
        ecrire_serie("flip", e.flip);
        std::printf(" seconds=%.2f core_main=%.1f core_process=%.1f\n", e.mur / 1000,
                    e.mur > 0 ? 100 * e.cpu_principal / e.mur : NAN, e.mur > 0 ? 100 * e.cpu_processus / e.mur : NAN);
    }
    const SDL_version* v = SDL_Linked_Version();
    std::printf("run sdl=%d.%d.%d startup_ms=%.0f rss_kib=%ld busy_cores=%.2f cpus=%ld status=%d\n", v->major, v->minor,
                v->patch, premiere_image, rss_max_kib(), std::max(0.0, autres), cpus, statut);
    std::fflush(stdout);
    pf_finir_comme_demande();
    return statut;
}
