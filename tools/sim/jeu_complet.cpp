// kestravel-sim --game: runs lancer_jeu on the simulated platform, driven by an input script,
// the autopilot or both, and prints one JSON summary: the screens and levels visited in
// order, each level's result, and how the program ended. It stops when the title comes back
// after the last ending asked for (--games), or when the program ends by itself.
// The levels' own flying is the level autopilot's; this file only drives the screens.
#include "tools/sim/jeu_complet.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC ships no header for the allocator's counters; the sanitizer runtime has them.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "engine/parametres.h"
#include "objects/arene.h"
#include "platform/simulation.h"
#include "shell/couture.h"
#include "shell/jeu.h"
#include "tools/sim/arret.h"
#include "tools/sim/chemins.h"
#include "tools/sim/image_png.h"
#include "tools/sim/pilote_auto.h"
#include "tools/sim/pilote_ecrans.h"
#include "tools/sim/reperes.h"

namespace {

// The frame limit for each game asked when --max-frames is not given: a whole game played
// by the autopilot takes about 70,000 frames.
constexpr uint64_t TRAMES_PAR_PARTIE = 600000;

const char* USAGE =
    "usage: kestravel-sim --game [--input FILE] [--autopilot] [--mode 1|2] [--games N]\n"
    "                     [--max-frames N] [--out DIR [--shot FRAME ...]]\n"
    "  --input FILE   the input script (frames counted from the program's start)\n"
    "  --autopilot    press what a player would on the screens and fly the levels (the\n"
    "                 default without --input; with it, both drive)\n"
    "  --mode 1|2     the mode the autopilot picks on every title (2: the hidden mode)\n"
    "  --games N      stop at the title after the N-th ending (default 1)\n"
    "  --max-frames N past this frame, ESCAPE and window close are pressed until the end\n"
    "                 (default 600000 for each game asked; reaching that default fails the run)\n"
    "  --out DIR      PNG screenshots: one soon after each screen or level begins, and the\n"
    "                 frames given with --shot\n"
    "  --continues L  answers to the continue questions in turn, comma-separated: 1 continue,\n"
    "                 -1 refuse, 0 ESCAPE (then: continue)\n"
    "  --idle-levels  nobody flies the levels (in mode 1 the ship is soon lost)\n"
    "  --checkpoints FILE, --check FILE, --parted-png FILE.png, --reference SIM\n"
    "                 replay checkpoints, as for one level\n"
    "  --record FILE  writes every input given (script and autopilot) to FILE as an input\n"
    "                 script that plays the same game again (a script's frame costs are not\n"
    "                 part of it)\n"
    "  --soak         checks that every level leaves the arena empty and that the heap in use\n"
    "                 is no higher after the last game (or the last continue question) than\n"
    "                 after the first; exit status 1 when it is\n";

struct Options {
    std::string fichier_script;   // --input
    std::string script;
    bool script_donne = false;
    bool autopilote = false;
    int32_t mode = MODE_NORMAL;
    int parties = 1;
    uint64_t trames_max = 0;      // 0: TRAMES_PAR_PARTIE for each game asked
    bool trames_max_donne = false;
    std::string dossier_photos;
    std::set<uint64_t> photos;
    std::deque<int32_t> continues;
    bool niveaux_libres = false;  // --idle-levels
    bool endurance = false;       // --soak
    OptionsReperes reperes;
    std::string enregistrement;   // --record
};

// The heap in use, in bytes: the sanitizer's own count under AddressSanitizer, the C
// library's otherwise. Both count exactly what is allocated and not yet freed.
size_t memoire_en_usage() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

bool lire_reponses(const char* texte, std::deque<int32_t>* reponses) {
    if (!texte || !*texte) return false;
    std::stringstream flux(texte);
    for (std::string mot; std::getline(flux, mot, ',');) {
        if (mot != "1" && mot != "-1" && mot != "0") return false;
        reponses->push_back(std::stoi(mot));
    }
    return true;
}

bool lire_nombre(const char* texte, uint64_t* n) {
    char* fin = nullptr;
    if (!texte || !*texte || *texte == '-') return false;
    *n = std::strtoull(texte, &fin, 10);
    return fin && *fin == '\0';
}

// The options that are a word alone: what each turns on. False when a is none of them.
bool lire_drapeau(const std::string& a, Options* o) {
    static const struct {
        const char* nom;
        bool Options::*drapeau;   // null: nothing to turn on
    } DRAPEAUX[] = {{"--game", nullptr},
                    {"--autopilot", &Options::autopilote},
                    {"--idle-levels", &Options::niveaux_libres},
                    {"--soak", &Options::endurance}};
    for (const auto& d : DRAPEAUX) {
        if (a != d.nom) continue;
        if (d.drapeau) o->*d.drapeau = true;
        return true;
    }
    return false;
}

// An option followed by one value (valeur: the next argument, null when there is none).
// False when a is none of them; otherwise *erreur says what is wrong with the value, and
// stays empty when it is right.
bool lire_option_a_valeur(const std::string& a, const char* valeur, Options* o, std::string* erreur) {
    uint64_t n = 0;
    if (a == "--input" || a == "--record" || a == "--max-frames" || a == "--out") {
        if (!valeur) {
            *erreur = a + " needs a value";
        } else if (a == "--input") {
            o->fichier_script = valeur;
            o->script_donne = true;
        } else if (a == "--record") {
            o->enregistrement = valeur;
        } else if (a == "--out") {
            o->dossier_photos = valeur;
        } else if (!lire_nombre(valeur, &n) || n == 0) {
            *erreur = "--max-frames is a number of frames, 1 or more";
        } else {
            o->trames_max = n;
            o->trames_max_donne = true;
        }
    } else if (a == "--mode") {
        if (!lire_nombre(valeur, &n) || (n != 1 && n != 2)) *erreur = "--mode is 1 or 2";
        else o->mode = static_cast<int32_t>(n);
    } else if (a == "--games") {
        if (!lire_nombre(valeur, &n) || n < 1 || n > 1000) *erreur = "--games is a number from 1 to 1000";
        else o->parties = static_cast<int>(n);
    } else if (a == "--continues") {
        if (!lire_reponses(valeur, &o->continues)) *erreur = "--continues takes answers 1, -1 or 0, comma-separated";
    } else {
        return false;
    }
    return true;
}

// --shot: the frame numbers after it, one or more. False when there is none.
bool lire_photos(int argc, char** argv, int* i, Options* o) {
    bool un = false;
    uint64_t n = 0;
    while (*i + 1 < argc && lire_nombre(argv[*i + 1], &n)) {
        o->photos.insert(n);
        ++*i;
        un = true;
    }
    return un;
}

// False when the arguments are wrong (*erreur says what) or ask for the usage (*erreur empty).
bool lire_options(int argc, char** argv, Options* o, std::string* erreur) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (lire_option_reperes(argc, argv, &i, &o->reperes, erreur)) {
            if (!erreur->empty()) return false;
        } else if (lire_drapeau(a, o)) {
        } else if (lire_option_a_valeur(a, i + 1 < argc ? argv[i + 1] : nullptr, o, erreur)) {
            if (!erreur->empty()) return false;
            ++i;
        } else if (a == "--shot") {
            if (!lire_photos(argc, argv, &i, o)) {
                *erreur = "--shot takes one or more frame numbers";
                return false;
            }
        } else if (a == "--no-draw") {
            // The whole game already draws only the frames it photographs.
            *erreur = "--no-draw is for --level: the whole game draws only the frames of --shot";
            return false;
        } else if (a == "--help" || a == "-h") {
            *erreur = "";
            return false;
        } else {
            *erreur = "unknown argument " + a;
            return false;
        }
    }
    if (!o->script_donne) o->autopilote = true;
    if (o->trames_max == 0) o->trames_max = TRAMES_PAR_PARTIE * static_cast<uint64_t>(o->parties);
    if (!o->photos.empty() && o->dossier_photos.empty()) {
        *erreur = "--shot needs --out DIR";
        return false;
    }
    return true;
}

const char* nom_stade(const ObservationJeu& o) {
    switch (o.stade) {
    case STADE_INTRO: return "intro";
    case STADE_TITRE: return "title";
    case STADE_NIVEAU: {
        const ParametresNiveau* par = parametres_niveau(o.numero);
        return par ? par->titre : "level ?";
    }
    case STADE_CONTINUE: return "continue";
    case STADE_GAME_OVER: return "game over";
    case STADE_INTERLUDE: return "interlude";
    case STADE_FIN: return "ending";
    case STADE_RESULTAT_NIVEAU: break;
    }
    return "?";
}

struct NiveauJoue {
    int32_t numero, mode, score_apporte, statut, score;
    bool sans_resultat;
    uint64_t trame_debut, trame_fin;
};

// The sequence as the run saw it, for the summary.
struct Parcours {
    std::vector<std::string> suite;
    std::vector<uint64_t> debuts;  // the frame at which each step of the sequence began
    std::vector<NiveauJoue> niveaux;
    std::vector<int32_t> fins;
};

// --soak: the arena after each level, and the heap at each title after an ending and at
// each continue question.
struct Endurance {
    std::vector<std::string> arenes_pleines;
    std::vector<size_t> memoire_titres, memoire_continues;
};

// The screenshots: the next one of a screen or level's beginning, and what became of them.
struct Photos {
    uint64_t suivante = UINT64_MAX;
    std::string nom;
    std::set<uint64_t> vues;   // the --shot frames that came
    bool ratee = false;
};

// --soak: the C library counts blocks kept in its per-thread caches as in use, which blurs
// the soak's readings: the program starts again with those caches off. False when it could
// not (it said so); true when there is nothing to do.
bool sans_caches_de_l_allocateur(const Options& o, char** argv) {
#if !defined(__SANITIZE_ADDRESS__)
    const char* reglages = std::getenv("GLIBC_TUNABLES");
    if (o.endurance && (!reglages || !std::strstr(reglages, "glibc.malloc.tcache_count=0"))) {
        std::string r;
        if (reglages && *reglages) {
            r.append(reglages);
            r.push_back(':');
        }
        r.append("glibc.malloc.tcache_count=0");
        setenv("GLIBC_TUNABLES", r.c_str(), 1);
        execv("/proc/self/exe", argv);
        std::fprintf(stderr, "kestravel-sim: cannot start again without the allocator's caches\n");
        return false;
    }
#else
    (void)o;
    (void)argv;
#endif
    return true;
}

// The input script (read and compiled) and the checkpoints; the paths given are made absolute.
// False when one of them is wrong (it said which).
bool preparer_script_et_reperes(Options* o, std::function<void(uint64_t)>* pilote_script, Reperes* reperes) {
    std::string erreur;
    // The game makes its own directory the current one: paths given here are fixed first,
    // and what will be written is known to be writable before the game plays.
    if (!chemin_de_l_appel("--input", &o->fichier_script, &erreur) ||
        !chemin_de_l_appel("--out", &o->dossier_photos, &erreur) ||
        !chemin_de_l_appel("--record", &o->enregistrement, &erreur) ||
        !preparer_dossier_sortie("--out", o->dossier_photos, &erreur) ||
        !verifier_fichier_sortie("--record", o->enregistrement, &erreur) ||
        (o->script_donne && !lire_fichier_donne(o->fichier_script, &o->script, &erreur))) {
        std::fprintf(stderr, "kestravel-sim: %s\n", erreur.c_str());
        return false;
    }

    sim_reinitialiser();
    if (o->script_donne && !sim_compiler_script(o->script, pilote_script, &erreur)) {
        std::fprintf(stderr, "kestravel-sim: the input script: %s\n", erreur.c_str());
        return false;
    }
    if (!preparer_reperes(o->reperes, reperes, &erreur)) {
        std::fprintf(stderr, "kestravel-sim: %s\n", erreur.c_str());
        return false;
    }
    return true;
}

// The summary's own lists are reserved before the game so that they do not count as its growth.
void reserver_pour_endurance(Parcours* p, Endurance* e) {
    p->suite.reserve(4096);
    p->debuts.reserve(4096);
    p->niveaux.reserve(1024);
    p->fins.reserve(1024);
    e->memoire_titres.reserve(1024);
    e->memoire_continues.reserve(1024);
    e->arenes_pleines.reserve(1024);
}

void relever_endurance(const ObservationJeu& ob, bool apres_une_fin, Endurance* e) {
    sim_vider_journal();  // the sound log is the simulator's, not the game's
    if (ob.stade == STADE_RESULTAT_NIVEAU && (arene_nb_blocs() || arene_nb_surfaces() || arene_nb_polices())) {
        char texte[128];
        std::snprintf(texte, sizeof texte, "level %d left %zu blocks, %zu surfaces, %zu fonts", ob.numero,
                      arene_nb_blocs(), arene_nb_surfaces(), arene_nb_polices());
        e->arenes_pleines.push_back(texte);
    }
    if (ob.stade == STADE_TITRE && apres_une_fin) e->memoire_titres.push_back(memoire_en_usage());
    if (ob.stade == STADE_CONTINUE) e->memoire_continues.push_back(memoire_en_usage());
}

// A level's result completes its line (false: it is no new step); any other step is added
// to the sequence.
bool noter_etape(const ObservationJeu& ob, Parcours* p) {
    if (ob.stade == STADE_RESULTAT_NIVEAU) {
        NiveauJoue& n = p->niveaux.back();
        n.statut = ob.statut;
        n.score = ob.score;
        n.sans_resultat = ob.sans_resultat;
        n.trame_fin = sim_trame();
        return false;
    }
    p->suite.push_back(nom_stade(ob));
    p->debuts.push_back(sim_trame());
    if (ob.stade == STADE_NIVEAU) p->niveaux.push_back({ob.numero, ob.mode, ob.score, 0, 0, false, sim_trame(), 0});
    if (ob.stade == STADE_FIN) p->fins.push_back(ob.score);
    return true;
}

// A level shows its title card first, then plays: the shot waits for play.
void viser_photo(const ObservationJeu& ob, Photos* ph) {
    ph->suivante = sim_trame() + (ob.stade == STADE_NIVEAU ? 600 : 3);
    ph->nom = nom_stade(ob);
    for (char& c : ph->nom)
        if (c == ' ') c = '_';
}

// The script first, then the autopilot: the screens' presses, or the level's flying.
void installer_pilote(const Options& o, const std::function<void(uint64_t)>* pilote_script, PiloteEcrans* ecrans,
                      bool* limite_atteinte) {
    sim_fixer_pilote([&o, pilote_script, ecrans, limite_atteinte](uint64_t trame) {
        transmettre_signal();   // a Ctrl+C or SIGTERM received ends the game by its quitting path
        if (*pilote_script) (*pilote_script)(trame);
        if (trame >= o.trames_max) {
            // Whatever is running, this ends it: levels and the title quit on ESCAPE, pictures
            // are skipped by a window close.
            *limite_atteinte = true;
            sim_pousser_touche(SDLK_ESCAPE);
            sim_pousser_quitter();
            return;
        }
        if (!o.autopilote) return;
        if (ecrans->en_niveau()) {
            if (!o.niveaux_libres) piloter_auto(trame, ModePilote::NIVEAU);
        } else {
            ecrans->piloter(trame);
        }
    });
}

// With --out, each frame that is a shot is written as a PNG; without, nothing is drawn.
void installer_photos(const Options& o, Photos* ph) {
    if (o.dossier_photos.empty()) {
        sim_dessin(false);  // nobody looks: skip the drawing, the game plays the same
        return;
    }
    sim_fixer_capture([&o, ph](uint64_t trame, SDL_Surface* ecran) {
        std::string nom;
        if (trame == ph->suivante) nom = ph->nom;
        else if (o.photos.count(trame)) nom = "frame";
        else return;
        if (o.photos.count(trame)) ph->vues.insert(trame);
        char chemin[64];
        std::snprintf(chemin, sizeof chemin, "/%08llu_", static_cast<unsigned long long>(trame));
        if (!ecrire_png(ecran, o.dossier_photos + chemin + nom + ".png")) {
            std::fprintf(stderr, "kestravel-sim: cannot write %s%s%s.png\n", o.dossier_photos.c_str(), chemin,
                         nom.c_str());
            ph->ratee = true;
        }
    });
}

// Nothing in a whole game reads the sound log but the checkpoints: it is emptied as soon as
// they have hashed it (a long run would otherwise keep every sound it played).
void installer_fin_trame(const Options& o, Reperes* reperes) {
    if (o.reperes.actives()) demarrer_reperes(reperes);
    sim_fixer_fin_trame([&o, reperes](uint64_t trame) {
        if (!o.reperes.actives()) {
            sim_vider_journal();
            return;
        }
        fin_trame_reperes(reperes, trame);
        oublier_sons_hashes(reperes);
    });
}

// --record: every input given, as a script. False when it could not be written (it said so).
bool ecrire_enregistrement(const std::string& fichier) {
    std::ofstream f(fichier);
    f << "# Recorded by kestravel-sim --game\n" << sim_script_enregistre();
    f.close();   // a full disk shows only once the last of it is written
    if (f.fail()) {
        std::fprintf(stderr, "kestravel-sim: cannot write %s\n", fichier.c_str());
        return false;
    }
    return true;
}

// Numbers as a JSON list.
template <typename T>
std::string liste_json(const std::vector<T>& v) {
    std::string t = "[";
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) t += ',';
        t += std::to_string(v[i]);
    }
    return t + "]";
}

// The summary up to the soak's part: how the run ended, the sequence, the levels, the endings.
std::string json_parcours(int statut, const char* arret, const Parcours& p) {
    std::string j = "{\"exit_status\":" + std::to_string(statut);
    j += ",\"stopped\":\"";
    j += arret;
    j += "\",\"frames\":" + std::to_string(sim_trame());
    j += ",\"time_ms\":" + std::to_string(sim_horloge());
    j += ",\"sequence\":[";
    for (size_t i = 0; i < p.suite.size(); ++i) j += (i ? ",\"" : "\"") + p.suite[i] + "\"";
    j += "],\"entered_at\":" + liste_json(p.debuts);
    j += ",\"levels\":[";
    for (size_t i = 0; i < p.niveaux.size(); ++i) {
        const NiveauJoue& n = p.niveaux[i];
        if (i) j += ",";
        j += "{\"level\":" + std::to_string(n.numero) + ",\"mode\":" + std::to_string(n.mode) +
             ",\"score_in\":" + std::to_string(n.score_apporte);
        if (n.sans_resultat) j += ",\"result\":null";
        else j += ",\"status\":" + std::to_string(n.statut) + ",\"score\":" + std::to_string(n.score);
        j += ",\"frames\":" + std::to_string(n.trame_fin - n.trame_debut) + "}";
    }
    j += "],\"endings\":" + liste_json(p.fins);
    return j;
}

// The soak's verdict: every arena left empty, and the heap no higher at the last reading of
// a moment than at the first.
bool endurance_ratee(const Endurance& e, bool limite_atteinte) {
    // Growth between two readings of the same moment: after the first game (or the first
    // loss) and after the last.
    auto croit = [](const std::vector<size_t>& v) { return v.size() >= 2 && v.back() > v.front(); };
    // A soak that stopped at the frame limit, or saw no moment twice, proved nothing.
    const bool compare = e.memoire_titres.size() >= 2 || e.memoire_continues.size() >= 2;
    return !e.arenes_pleines.empty() || croit(e.memoire_titres) || croit(e.memoire_continues) || !compare ||
           limite_atteinte;
}

// The summary's soak part.
std::string json_endurance(const Endurance& e, bool ratee) {
    std::string j = ",\"soak\":{\"passed\":" + std::string(ratee ? "false" : "true");
    j += ",\"heap_at_titles\":" + liste_json(e.memoire_titres);
    j += ",\"heap_at_continues\":" + liste_json(e.memoire_continues);
    j += ",\"arenas_left_full\":[";
    for (size_t i = 0; i < e.arenes_pleines.size(); ++i) {
        j += i ? ",\"" : "\"";
        j += e.arenes_pleines[i];
        j += '"';
    }
    j += "]}";
    return j;
}

// What the run saw of the game: the sequence, the soak's readings, the screenshots, the
// checkpoints, and whether the frame limit stopped it.
struct PartieSuivie {
    Parcours parcours;
    Endurance endurance;
    Photos photos;
    Reperes reperes;
    bool limite_atteinte = false;
};

// Before the game: the options (or the usage), a standard output to write the summary on,
// the allocator for the soak, the signals. False when the run ends here (*statut says how).
bool preparer_course(int argc, char** argv, Options* o, int* statut) {
    std::string erreur;
    *statut = 2;
    if (!lire_options(argc, argv, o, &erreur)) {
        if (erreur.empty()) *statut = std::fputs(USAGE, stdout) == EOF || std::fflush(stdout) != 0;   // --help
        else std::fprintf(stderr, "kestravel-sim: %s\n%s", erreur.c_str(), USAGE);
        return false;
    }
    if (!sortie_standard_ouverte()) {
        std::fprintf(stderr, "kestravel-sim: standard output is closed: there would be no summary\n");
        return false;
    }
    if (!sans_caches_de_l_allocateur(*o, argv)) return false;
    ecouter_signaux();
    return true;
}

// The sequence's watcher: the screens' pilot, the soak's readings, the summary's steps, the
// checkpoints' places, the stop at the title after the last ending asked for, the next
// screenshot.
void observer_partie(const Options& o, PiloteEcrans* ecrans, PartieSuivie* p) {
    couture.observateur_jeu = [&o, ecrans, p](const ObservationJeu& ob) {
        ecrans->observer(ob);
        if (o.endurance) relever_endurance(ob, !p->parcours.fins.empty(), &p->endurance);
        if (!noter_etape(ob, &p->parcours)) return;
        if (o.reperes.actives()) nouveau_stade_reperes(&p->reperes, nom_stade(ob));
        if (ob.stade == STADE_TITRE && static_cast<int>(p->parcours.fins.size()) >= o.parties)
            couture.arret_au_titre_demande = true;
        viser_photo(ob, &p->photos);
    };
}

// After the game: the summary, the checkpoints' verdict and what went wrong; the exit status.
int conclure_partie(const Options& o, int statut, bool arrete, PartieSuivie* p, int argc, char** argv) {
    std::string j = json_parcours(statut, p->limite_atteinte ? "frame limit" : arrete ? "title" : "exit", p->parcours);
    const bool endurance_perdue = o.endurance && endurance_ratee(p->endurance, p->limite_atteinte);
    if (o.endurance) j += json_endurance(p->endurance, endurance_perdue);
    j += "}";
    std::printf("%s\n", j.c_str());
    // A summary lost on a full disk or a closed pipe is a failed run.
    const bool bilan_perdu = std::fflush(stdout) != 0 || std::ferror(stdout);
    const int statut_reperes = o.reperes.actives() ? conclure_reperes(o.reperes, &p->reperes, argc, argv) : 0;
    finir_si_signal();   // during the wait for the reference simulator
    const bool manquee = captures_manquees(o.photos, p->photos.vues, sim_trame());
    if (p->photos.ratee) std::fprintf(stderr, "kestravel-sim: screenshots could not be written\n");
    if (bilan_perdu) std::fprintf(stderr, "kestravel-sim: the summary could not be written\n");
    // A limit the caller did not set stopped a game that was still going: said, and a failure.
    const bool limite_cachee = p->limite_atteinte && !o.trames_max_donne;
    if (p->limite_atteinte && (limite_cachee || o.endurance))
        std::fprintf(stderr, "kestravel-sim: stopped at frame %llu, the frame limit (--max-frames; %llu for each game "
                     "asked when not given)%s\n", static_cast<unsigned long long>(o.trames_max),
                     static_cast<unsigned long long>(TRAMES_PAR_PARTIE), o.endurance ? ": the soak proved nothing" : "");
    // The game itself could not start (it said why): the run proved nothing.
    if (statut != 0 || endurance_perdue || p->photos.ratee || manquee || bilan_perdu || limite_cachee) return 1;
    return statut_reperes;
}

}  // namespace

int simuler_jeu(int argc, char** argv) {
    Options o;
    int statut = 0;
    if (!preparer_course(argc, argv, &o, &statut)) return statut;
    std::function<void(uint64_t)> pilote_script;
    PartieSuivie p;
    if (!preparer_script_et_reperes(&o, &pilote_script, &p.reperes)) return 2;

    ReponsesEcrans reponses;
    reponses.mode_par_defaut = o.mode;
    reponses.continues = o.continues;
    PiloteEcrans ecrans(reponses);
    if (o.endurance) reserver_pour_endurance(&p.parcours, &p.endurance);
    observer_partie(o, &ecrans, &p);
    installer_pilote(o, &pilote_script, &ecrans, &p.limite_atteinte);
    installer_photos(o, &p.photos);
    installer_fin_trame(o, &p.reperes);

    sim_enregistrer(!o.enregistrement.empty());
    statut = lancer_jeu(argv[0]);
    // Stopped by Ctrl+C or SIGTERM: no record, summary or checkpoints of a run cut short.
    finir_si_signal();
    if (!o.enregistrement.empty() && !ecrire_enregistrement(o.enregistrement)) return 2;
    const bool arrete = couture.arret_au_titre_demande;
    couture.observateur_jeu = nullptr;
    sim_fixer_fin_trame({});
    if (o.reperes.actives()) terminer_reperes(&p.reperes);
    return conclure_partie(o, statut, arrete, &p, argc, argv);
}
