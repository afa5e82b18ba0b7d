// Replay checkpoints (see tools/sim/reperes.h): what is hashed, when, and how a run is
// compared with the checkpoints it must give.
#include "tools/sim/reperes.h"

#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/observation.h"
#include "platform/simulation.h"
#include "tools/sim/arret.h"
#include "tools/sim/bilan.h"
#include "tools/sim/chemins.h"
#include "tools/sim/image_png.h"

namespace {

// 64-bit FNV-1a over words: the same input gives the same hash on every machine and build.
struct Hache {
    // FNV's usual 64-bit start. A Hache that took in nothing still holds it, so a checkpoint with
    // no new sound shows cbf29ce484222325, not 0.
    uint64_t h = 14695981039346656037ULL;
    void mot(uint64_t v) {
        h ^= v;
        h *= 1099511628211ULL;
        // The multiplication carries a difference towards the high bits alone; this folds them
        // back into the low ones, so that a change high in one word reaches the whole hash.
        h ^= h >> 29;
    }
    // Full words go through memcpy because c may not be aligned for a 64-bit read.
    void octets(const void* p, size_t n) {
        const unsigned char* c = static_cast<const unsigned char*>(p);
        for (; n >= 8; n -= 8, c += 8) {
            uint64_t v;
            std::memcpy(&v, c, 8);
            mot(v);
        }
        // The 0 to 7 bytes left over go into a zeroed word, with their number in the top byte, so
        // that trailing zero bytes differ from missing ones. Ten bytes make one full word, then a
        // word with two bytes and 2 << 56.
        uint64_t reste = 0;
        std::memcpy(&reste, c, n);
        mot(reste ^ (uint64_t(n) << 56));
    }
    void texte(const std::string& s) {
        // The length goes first, so that "ab" then "c" does not hash like "a" then "bc".
        mot(s.size());
        octets(s.data(), s.size());
    }
};

// The pixels of a surface, row by row (the pitch may hold padding).
uint64_t pixels(SDL_Surface* s) {
    // 0 stands for no picture, the value noter also writes for a screen it was not given.
    if (!s) return 0;
    Hache h;
    // Size and depth come before the pixels: a 2x8 and an 8x2 picture of the same bytes must
    // differ.
    h.mot(uint64_t(s->w) << 32 | uint32_t(s->h));
    h.mot(s->format->BitsPerPixel);
    const bool verrou = SDL_MUSTLOCK(s);
    // If the lock fails the pixels cannot be read, and the hash covers size and depth alone.
    if (verrou && SDL_LockSurface(s) != 0) return h.h;
    const size_t ligne = size_t(s->w) * s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) h.octets(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch, ligne);
    if (verrou) SDL_UnlockSurface(s);
    return h.h;
}

// A picture is named by its pixels, not its address: addresses change from run to run.
// The pictures a level shows are the catalogue's, which live as long as the run; the
// hashes are still forgotten between levels, in case a surface was freed and another took
// its address.
struct Images {
    std::unordered_map<const SDL_Surface*, uint64_t> vues;
    const Niveau* niveau = nullptr;
    // Pixels are hashed the first time an address is met, then remembered, which spares rereading
    // each sprite at every checkpoint. A surface redrawn in place would keep its old hash until
    // the table is cleared. Null is remembered too, as 0.
    uint64_t de(SDL_Surface* s) {
        auto it = vues.find(s);
        if (it != vues.end()) return it->second;
        return vues[s] = pixels(s);
    }
};
Images images_vues;

void hacher_rect(Hache& h, const Rect& r) {
    // The casts to uint16_t keep a negative coordinate in its own 16 bits: x = -1 gives 0xFFFF
    // instead of filling the word with ones and hiding y, w and h. The uint32_t casts below do the
    // same for halves of a word.
    h.mot(uint64_t(uint16_t(r.x)) | uint64_t(uint16_t(r.y)) << 16 | uint64_t(r.w) << 32 | uint64_t(r.h) << 48);
}

void hacher_tir(Hache& h, Images& im, const Tir* t) {
    hacher_rect(h, t->position);
    h.mot(uint64_t(uint32_t(t->type)) << 32 | uint32_t(t->compteur));
    h.mot(uint64_t(uint32_t(t->dx)) << 32 | uint32_t(t->dy));
    h.mot(im.de(t->image1));
    h.mot(im.de(t->image2));
}

void hacher_vaisseau(Hache& h, Images& im, const Vaisseau* v) {
    hacher_rect(h, v->position);
    h.mot(uint64_t(uint32_t(v->vie)) << 32 | uint32_t(v->couleur));
    h.mot(uint64_t(uint32_t(v->etape_explosion)) << 32 | uint32_t(v->invincibilite));
    h.mot(v->instant_etape);
    h.mot(im.de(v->image));
    h.mot(uint32_t(v->nb_tirs));
    // The walk covers nb_tirs_max slots, not nb_tirs, because empty slots can lie between shots.
    // The slot number is hashed as well, so the same shot in another slot counts as a difference.
    for (int32_t i = 0; i < v->nb_tirs_max; ++i) {
        if (!v->tirs[i]) continue;
        h.mot(uint32_t(i));
        hacher_tir(h, im, v->tirs[i]);
    }
}

void hacher_ennemi(Hache& h, Images& im, const Ennemi* e) {
    // An enemy's body is a Vaisseau, so its position, life, picture and shots are covered by the
    // same code as the player's.
    hacher_vaisseau(h, im, e->corps);
    h.mot(uint64_t(uint32_t(e->etape)) << 32 | uint32_t(e->repetition));
    h.mot(uint64_t(uint32_t(e->boucle)) << 32 | uint32_t(e->a_tire));
    h.mot(uint64_t(uint32_t(e->compteur_anim)) << 32 | uint32_t(e->flash));
    h.mot(uint64_t(uint32_t(e->points)) << 32 | uint32_t(e->apparition));
}

// These names are written into checkpoint files and compared as text: renaming one makes existing
// files part from the run at the first checkpoint in that phase.
const char* nom_phase(PhaseNiveau p) {
    switch (p) {
    case PHASE_CONSTRUCTION: return "card";
    case PHASE_PAUSE: return "pause";
    case PHASE_ARRIVEE: return "slide-in";
    case PHASE_JEU: return "play";
    case PHASE_FIN: return "end";
    case PHASE_SORTIE: return "leaving";
    }
    return "?";
}

// Names the place from the caller's stage and, while a level is observed, its phase. "level 3" in
// play gives "level_3/play"; an empty stage gives "level/play" inside a level and "start" outside
// one.
std::string lieu_courant(const Reperes& r) {
    std::string l = r.stade;
    if (const ObservationNiveau* o = observation_niveau()) {
        // A stage name left from another screen gives way once a level is running.
        if (l.find("level") == std::string::npos) l = "level";
        l += "/";
        l += nom_phase(o->etat->phase);
    }
    if (l.empty()) l = "start";
    // lire_repere splits its line at blanks, so a space in the place would shift the fields after
    // it.
    for (char& c : l)
        if (c == ' ') c = '_';
    return l;
}

// Hashes the log entries added since the previous call and moves the read position past them.
// Calling it twice at the same point therefore gives two different results: noter calls it once
// per checkpoint.
uint64_t hacher_sons(Reperes* r) {
    const std::vector<AppelMixeur>& j = sim_journal();
    if (j.size() < r->journal_taille) r->journal_lu = 0;   // emptied meanwhile
    Hache h;
    for (size_t i = r->journal_lu; i < j.size(); ++i) {
        const AppelMixeur& e = j[i];
        h.mot(uint64_t(e.genre) << 32 | uint32_t(e.canal));
        h.mot(uint64_t(e.t) << 32 | uint32_t(e.valeur));
        h.mot(e.trame);
        // A file with a slot is hashed by its number, so its path does not matter; one without a
        // slot falls back on the path's text.
        const int slot = slot_du_fichier(e.chemin);
        if (slot >= 0) h.mot(uint32_t(slot));
        else h.texte(e.chemin);
    }
    r->journal_lu = r->journal_taille = j.size();
    return h.h;
}

// Later frames are drawn over the screen surface, so the one at the first difference has to be
// copied. The copy belongs to Reperes and is freed by liberer_reperes.
SDL_Surface* copie_ecran(SDL_Surface* e) {
    if (!e) return nullptr;
    return SDL_ConvertSurface(e, e->format, SDL_SWSURFACE);
}

// Takes one checkpoint and, when comparing, sets ecart at the first mismatch. Recording goes on
// after that, so obtenus covers the whole run, but ecart and its screen stay those of the first
// difference.
void noter(Reperes* r, uint64_t trame, SDL_Surface* ecran, const char* lieu = nullptr) {
    Repere p;
    p.trame = trame;
    p.lieu = lieu ? lieu : lieu_courant(*r);
    p.horloge = sim_horloge();
    // Outside a level the four readable values keep their -1.
    if (const ObservationNiveau* o = observation_niveau(); o && o->niveau) {
        p.score = o->niveau->score;
        p.vies = o->niveau->joueur->vie;
        p.jauge = o->niveau->jauge;
        p.ennemis = o->niveau->nb_actifs;
    }
    p.etat = hacher_etat();
    p.ecran = ecran ? hacher_ecran(ecran) : 0;
    p.son = hacher_sons(r);
    r->obtenus.push_back(p);
    if (!r->comparer || r->ecart >= 0) return;
    const size_t k = r->obtenus.size() - 1;
    // Compared as written text, since the expected ones come from a file: two checkpoints are
    // alike exactly when their lines are. A checkpoint beyond the end of the expected list counts
    // as different.
    const bool pareil = k < r->attendus.size() && texte_repere(r->attendus[k]) == texte_repere(p);
    if (!pareil) {
        r->ecart = static_cast<long>(k);
        r->ecran_ecart = copie_ecran(ecran);
    }
}

}  // namespace

uint64_t hacher_ecran(SDL_Surface* ecran) { return pixels(ecran); }

uint64_t hacher_etat() {
    Hache h;
    h.mot(sim_horloge());
    const ObservationNiveau* o = observation_niveau();
    // Outside a level the state is the clock alone.
    if (!o) return h.h;
    Images& im = images_vues;
    // This must come before the first im.de below, or a picture of the new level could get the
    // hash of an old one that had the same address.
    if (im.niveau != o->niveau) {
        im.vues.clear();
        im.niveau = o->niveau;
    }
    const EtatBoucle& e = *o->etat;
    h.mot(uint64_t(uint32_t(e.phase)) << 32 | uint32_t(e.alerte));
    // One bit per flag: with echap and boss_entre alone set, the word is 2 + 16 = 18.
    h.mot(uint64_t(e.fin_boucle) | uint64_t(e.echap) << 1 | uint64_t(e.perdu) << 2 | uint64_t(e.reapparition) << 3 |
          uint64_t(e.boss_entre) << 4 | uint64_t(e.temps_depasse) << 5);
    h.mot(uint64_t(e.echeance) << 32 | e.dernier_tir);
    h.mot(uint64_t(uint32_t(e.phase_fond)) << 32 | uint32_t(e.trame_fin));
    h.mot(im.de(e.fond_courant));
    if (e.defilement.bande1) hacher_rect(h, e.defilement.bande1->position);
    if (e.defilement.bande2) hacher_rect(h, e.defilement.bande2->position);
    hacher_rect(h, e.defilement.destination);
    const Niveau* n = o->niveau;
    // The loop can be observed before its Niveau exists; the hash then stops at the loop's own
    // state.
    if (!n) return h.h;
    h.mot(uint64_t(n->debut) << 32 | uint32_t(sim_horloge() - n->debut));
    h.mot(uint64_t(uint32_t(n->score)) << 32 | uint32_t(n->jauge));
    h.mot(uint64_t(uint32_t(n->nb_admis)) << 32 | uint32_t(n->nb_actifs));
    hacher_vaisseau(h, im, n->joueur);
    for (int32_t i = 0; i < n->nb_admis; ++i) {
        if (!n->actifs[i]) continue;
        h.mot(uint32_t(i));
        hacher_ennemi(h, im, n->actifs[i]);
    }
    // Enemies still waiting count by their number alone; their details enter the hash once they
    // are in actifs.
    uint64_t attente = 0;
    for (const Maillon* m = n->attente ? n->attente->premier : nullptr; m; m = m->suivant) ++attente;
    h.mot(attente);
    return h.h;
}

// The line format shared by the file, the comparison and the report; lire_repere must read back
// whatever is changed here. Frame 120 on the title at 4000 ms starts "120 title 4000 - - - -",
// then come three hashes of 16 hex digits.
std::string texte_repere(const Repere& r) {
    char t[256];
    auto champ = [](int32_t v) { return v < 0 ? std::string("-") : std::to_string(v); };
    std::snprintf(t, sizeof t, "%" PRIu64 " %s %u %s %s %s %s %016" PRIx64 " %016" PRIx64 " %016" PRIx64, r.trame,
                  r.lieu.c_str(), r.horloge, champ(r.score).c_str(), champ(r.vies).c_str(), champ(r.jauge).c_str(),
                  champ(r.ennemis).c_str(), r.etat, r.ecran, r.son);
    return t;
}

// On false, *r may be partly filled. Blank lines and comments also give false, so a caller that
// wants to tell them from malformed lines has to test for them first.
bool lire_repere(const std::string& ligne, Repere* r) {
    if (ligne.empty() || ligne[0] == '#') return false;
    std::istringstream f(ligne);
    std::string score, vies, jauge, ennemis, etat, ecran, son;
    if (!(f >> r->trame >> r->lieu >> r->horloge >> score >> vies >> jauge >> ennemis >> etat >> ecran >> son))
        return false;
    auto champ = [](const std::string& s, int32_t* v) {
        if (s == "-") {
            *v = -1;
            return true;
        }
        char* fin = nullptr;
        const long n = std::strtol(s.c_str(), &fin, 10);
        *v = static_cast<int32_t>(n);
        // The whole field must be a number from 0 to INT32_MAX: "12x" and "-5" are refused, and -1
        // is written "-".
        return fin && *fin == '\0' && n >= 0 && n <= INT32_MAX;
    };
    auto hache = [](const std::string& s, uint64_t* v) {
        char* fin = nullptr;
        *v = std::strtoull(s.c_str(), &fin, 16);
        // Exactly 16 digits, as texte_repere pads them, so a hash cut short is not taken for a
        // small number.
        return s.size() == 16 && fin && *fin == '\0';
    };
    return champ(score, &r->score) && champ(vies, &r->vies) && champ(jauge, &r->jauge) &&
           champ(ennemis, &r->ennemis) && hache(etat, &r->etat) && hache(ecran, &r->ecran) && hache(son, &r->son);
}

void demarrer_reperes(Reperes* r) {
    r->debut_reel = std::chrono::steady_clock::now();
    r->prochain = sim_trame();
    // Sounds logged before the start are skipped, so the first checkpoint does not depend on what
    // came before the run.
    r->journal_lu = r->journal_taille = sim_journal().size();
    sim_dessiner_aussi(r->prochain);
}

void nouveau_stade_reperes(Reperes* r, const std::string& stade) {
    r->stade = stade;
    r->prochain = sim_trame();
    sim_dessiner_aussi(r->prochain);
}

// Checkpoints fall on multiples of PAS_REPERES, plus one after each change of place. A phase that
// changes during frame 130 brings the next checkpoint forward from 180 to 131; once 131 is noted,
// 131 / 60 + 1 = 3 leads back to 180.
void fin_trame_reperes(Reperes* r, uint64_t trame) {
    const std::string lieu = lieu_courant(*r);
    if (trame == r->prochain) {
        noter(r, trame, SDL_GetVideoSurface());
        r->prochain = (trame / PAS_REPERES + 1) * PAS_REPERES;
    } else if (lieu != r->lieu_precedent) {
        // The level changed phase during this frame: the next frame, drawn whole, is a
        // checkpoint.
        r->prochain = std::min(r->prochain, trame + 1);
    }
    // Updated at each frame, checkpoint or not, so that one change of place asks for one extra
    // checkpoint.
    r->lieu_precedent = lieu;
    // The request has to be in place before the frame is drawn, and prochain may be the very next
    // one.
    sim_dessiner_aussi(r->prochain);
}

void oublier_sons_hashes(Reperes* r) {
    // Entries not hashed yet must stay for the next checkpoint.
    if (r->journal_lu != sim_journal().size()) return;
    sim_vider_journal();
    // Both positions go back with the log. If 40 stayed here and 50 new sounds came before the
    // next checkpoint, hacher_sons would see no shrinking and skip the first 40.
    r->journal_lu = r->journal_taille = 0;
}

// Call it after the last fin_trame_reperes: its checkpoint also takes in the sounds logged since
// the previous one. With 10 expected and 8 obtained, all 8 alike, ecart becomes 8, the first one
// that never came.
void terminer_reperes(Reperes* r) {
    // The last frame may not have been drawn: this one says nothing of the screen.
    noter(r, sim_trame(), nullptr, "end");
    // A replay that expects more checkpoints ended too soon.
    if (r->comparer && r->ecart < 0 && r->obtenus.size() < r->attendus.size())
        r->ecart = static_cast<long>(r->obtenus.size());
}

void liberer_reperes(Reperes* r) {
    if (r->ecran_ecart) SDL_FreeSurface(r->ecran_ecart);
    r->ecran_ecart = nullptr;
}

bool lire_fichier_reperes(const std::string& chemin, std::vector<Repere>* reperes, std::string* erreur) {
    std::string texte;
    if (!lire_fichier_donne(chemin, &texte, erreur)) return false;
    std::istringstream f(texte);
    int numero = 0;
    for (std::string ligne; std::getline(f, ligne);) {
        // Comments and blank lines are counted too, so that the number in the error is the one an
        // editor shows.
        ++numero;
        if (ligne.empty() || ligne[0] == '#') continue;
        Repere r;
        if (!lire_repere(ligne, &r)) {
            *erreur = chemin + ": line " + std::to_string(numero) + ": not a checkpoint";
            return false;
        }
        reperes->push_back(r);
    }
    return true;
}

bool ecrire_fichier_reperes(const std::string& chemin, const std::vector<Repere>& reperes) {
    FILE* f = std::fopen(chemin.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "# frame place clock_ms score lives gauge enemies state screen sound (every %" PRIu64
                    " frames and after each change of place)\n", PAS_REPERES);
    for (const Repere& r : reperes) std::fprintf(f, "%s\n", texte_repere(r).c_str());
    // Read before fclose, after which f may not be used. fclose can fail as well, when it flushes
    // the last lines, and it comes first in the return so that the file is closed even after a
    // write error.
    const bool ecrit = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ecrit;
}

std::string rapport_ecart(const Reperes& r) {
    if (r.ecart < 0) return "";
    const size_t k = static_cast<size_t>(r.ecart);
    // At least one of the two holds: both for a mismatch, a alone when the run ended early, o
    // alone when it outlasted the replay.
    const bool a = k < r.attendus.size(), o = k < r.obtenus.size();
    std::string t = "the replay parted at checkpoint " + std::to_string(k + 1);
    char ligne[512];
    if (a && o) {
        const Repere& x = r.attendus[k];
        const Repere& y = r.obtenus[k];
        std::snprintf(ligne, sizeof ligne, ", frame %" PRIu64 " (%s)", y.trame, y.lieu.c_str());
        t += ligne;
        if (x.trame != y.trame || x.lieu != y.lieu) {
            std::snprintf(ligne, sizeof ligne, ": expected at frame %" PRIu64 " (%s)", x.trame, x.lieu.c_str());
            t += ligne;
        }
        std::string quoi;
        // The clock is reported under "state" because hacher_etat mixes it in.
        if (x.etat != y.etat || x.horloge != y.horloge) quoi += quoi.empty() ? "state" : ", state";
        if (x.ecran != y.ecran) quoi += quoi.empty() ? "screen" : ", screen";
        if (x.son != y.son) quoi += quoi.empty() ? "sound" : ", sound";
        if (!quoi.empty()) t += "; differs: " + quoi;
        t += "\n  expected: " + texte_repere(x) + "\n  obtained: " + texte_repere(y);
        if (k > 0) t += "\n  last checkpoint alike: frame " + std::to_string(r.obtenus[k - 1].trame);
    } else if (a) {
        t += ": the run ended before it\n  expected: " + texte_repere(r.attendus[k]);
    } else {
        t += ": the replay has no more checkpoints\n  obtained: " + texte_repere(r.obtenus[k]);
    }
    return t;
}

// True means that the option belongs here, even when its value is bad: the caller must look at
// erreur as well. On false, *i has not moved.
bool lire_option_reperes(int argc, char** argv, int* i, OptionsReperes* o, std::string* erreur) {
    const std::string a = argv[*i];
    std::string* cible = a == "--checkpoints" ? &o->ecrire
                         : a == "--check"     ? &o->verifier
                         : a == "--parted-png" ? &o->png
                         : a == "--reference" ? &o->reference
                                              : nullptr;
    if (!cible) return false;
    if (*i + 1 >= argc || argv[*i + 1][0] == '\0') {
        *erreur = a + " needs a value";
        return true;
    }
    // From the caller's folder: the run may change folder before it reads or writes them.
    if (o->dossier_appel.empty()) o->dossier_appel = dossier_courant();
    *cible = argv[++*i];
    chemin_de_l_appel(a, cible, erreur);
    return true;
}

bool preparer_reperes(const OptionsReperes& o, Reperes* r, std::string* erreur) {
    if ((!o.png.empty() || !o.reference.empty()) && o.verifier.empty()) {
        *erreur = "--parted-png and --reference go with --check";
        return false;
    }
    // Output paths are checked before the run, so that a long replay is not played for a file that
    // cannot be written.
    if (!verifier_fichier_sortie("--checkpoints", o.ecrire, erreur) || !verifier_fichier_sortie("--parted-png", o.png, erreur))
        return false;
    if (o.verifier.empty()) return true;
    r->comparer = true;
    if (!lire_fichier_reperes(o.verifier, &r->attendus, erreur)) return false;
    // With an empty list, the very first checkpoint would be reported as a difference.
    if (r->attendus.empty()) {
        *erreur = o.verifier + " holds no checkpoint";
        return false;
    }
    return true;
}

namespace {

// Waits for the reference simulator, for at most `secondes` of real time and only until a
// Ctrl+C or SIGTERM comes: past that it is stopped with everything it started. True when it
// ended by itself.
bool attendre_reference(pid_t pid, const std::string& sim, double secondes) {
    using Horloge = std::chrono::steady_clock;
    const Horloge::time_point limite =
        Horloge::now() + std::chrono::duration_cast<Horloge::duration>(std::chrono::duration<double>(secondes));
    for (;;) {
        int statut = 0;
        const pid_t w = waitpid(pid, &statut, WNOHANG);
        // However it ended, its exit status is not examined: the caller judges by whether a
        // screenshot can be loaded.
        if (w == pid) return true;
        if (w < 0 && errno != EINTR) return false;
        if (signal_recu() || Horloge::now() >= limite) break;
        usleep(20 * 1000);
    }
    if (!signal_recu())
        std::fprintf(stderr, "kestravel-sim: the reference %s did not end within %.0f s: stopped\n", sim.c_str(),
                     secondes);
    kill(-pid, SIGKILL);   // its own process group: whatever it started goes with it
    // The killed process still has to be collected, or it would remain a zombie; a signal may
    // interrupt the wait, hence the loop.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
}

// The reference simulator's screen at one frame: the same arguments, minus the
// checkpoint options, plus a screenshot of that frame into a private folder.
SDL_Surface* ecran_de_reference(const std::string& sim, uint64_t trame, int argc, char** argv,
                                const std::string& dossier_appel, double secondes) {
    const char* tmp = std::getenv("TMPDIR");
    std::string dossier_modele = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestravel-reference-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> d(dossier_modele.begin(), dossier_modele.end());
    d.push_back('\0');
    if (!mkdtemp(d.data())) return nullptr;
    const std::string dossier = d.data();
    std::vector<std::string> args = {sim};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // What this run writes is this run's: the reference writes only its screenshot.
        if (a == "--checkpoints" || a == "--check" || a == "--parted-png" || a == "--reference" || a == "--out" ||
            a == "--timeline" || a == "--record") {
            // Each of these options takes a value, which is skipped with it.
            ++i;
            continue;
        }
        args.push_back(a);
        // The reference plays in its own folder: the script is named from the caller's.
        if (a == "--input" && i + 1 < argc) args.push_back(chemin_absolu(argv[++i], dossier_appel));
    }
    args.push_back("--shot");
    args.push_back(std::to_string(trame));
    args.push_back("--out");
    args.push_back(dossier);
    // Filled once args is complete: a later push_back could move the strings these pointers refer
    // to.
    std::vector<char*> av;
    for (std::string& s : args) av.push_back(s.data());
    av.push_back(nullptr);
    SDL_Surface* s = nullptr;
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        // The default actions again: a signal ignored by this run is not the reference's.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        // The reference plays with its own asset pack, beside it, and reads nothing from here.
        const std::string ici = sim.substr(0, sim.find_last_of('/') == std::string::npos ? 0 : sim.find_last_of('/'));
        if (!ici.empty() && chdir(ici.c_str()) != 0) _exit(127);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "r", stdin)) _exit(127);
        execv(av[0], av.data());
        // Reached when execv fails. _exit leaves without running the exit handlers or flushing the
        // output buffers copied from the parent.
        _exit(127);
    }
    // Without a group of its own, the kill(-pid) in attendre_reference would find nothing to stop.
    // Setting it on both sides means it exists whichever process runs first.
    if (pid > 0) setpgid(pid, pid);   // either side may come first
    if (pid > 0 && attendre_reference(pid, sim, secondes)) {
        char n1[64], n2[64];
        // The screenshot is looked for under two names: for frame 131, frame_000131.png, then
        // 00000131_frame.png.
        std::snprintf(n1, sizeof n1, "/frame_%06" PRIu64 ".png", trame);
        std::snprintf(n2, sizeof n2, "/%08" PRIu64 "_frame.png", trame);
        s = IMG_Load((dossier + n1).c_str());
        if (!s) s = IMG_Load((dossier + n2).c_str());
    }
    std::error_code ignore;
    // Done whether or not the reference finished; the picture is already in memory. The error_code
    // form keeps a failed removal from throwing.
    std::filesystem::remove_all(dossier, ignore);
    return s;
}

// Twenty times as long as this run played (the reference may be a slower build), and half a
// minute at least.
double duree_de_reference(const Reperes& r) {
    const double joue = std::chrono::duration<double>(std::chrono::steady_clock::now() - r.debut_reel).count();
    // A run of 1 s gives 30 s, one of 3 s gives 60 s.
    return std::max(30.0, 20.0 * joue);
}

// Either side may be null and then stays in the fill colour: the left without a reference screen,
// the right when the first difference had no screen, as at the end of a run.
bool ecrire_cote_a_cote(const std::string& chemin, SDL_Surface* gauche, SDL_Surface* droite) {
    // In the screen's own format: the screenshot read back into it gives its pixels exactly.
    const SDL_PixelFormat* f = droite ? droite->format : nullptr;
    SDL_Surface* s = f ? SDL_CreateRGBSurface(SDL_SWSURFACE, 1280, 480, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0)
                       : SDL_CreateRGBSurface(SDL_SWSURFACE, 1280, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 66, 0, 66));   // a side nobody drew
    SDL_Rect g{0, 0, 640, 480}, d{640, 0, 640, 480};
    if (gauche) SDL_BlitSurface(gauche, nullptr, s, &g);
    if (droite) SDL_BlitSurface(droite, nullptr, s, &d);
    const bool ok = ecrire_png(s, chemin);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

// The recording is written first, so it is kept even when the run parted. A difference then sets 3
// over an earlier 1, and a PNG that cannot be written is reported without changing that 3.
int conclure_reperes(const OptionsReperes& o, Reperes* r, int argc, char** argv) {
    int statut = 0;
    if (!o.ecrire.empty() && !ecrire_fichier_reperes(o.ecrire, r->obtenus)) {
        std::fprintf(stderr, "kestravel-sim: cannot write %s\n", o.ecrire.c_str());
        statut = 1;
    }
    if (r->comparer && r->ecart >= 0) {
        std::fprintf(stderr, "%s\n", rapport_ecart(*r).c_str());
        if (!o.png.empty()) {
            const size_t k = static_cast<size_t>(r->ecart);
            SDL_Surface* reference = nullptr;
            // The reference needs a frame number to capture; when the run ended before the
            // expected checkpoint, obtenus has none at k.
            if (!o.reference.empty() && k < r->obtenus.size())
                reference = ecran_de_reference(o.reference, r->obtenus[k].trame, argc, argv, o.dossier_appel,
                                               duree_de_reference(*r));
            if (signal_recu()) {   // Ctrl+C or SIGTERM during the wait: the caller ends by it
                if (reference) SDL_FreeSurface(reference);
                liberer_reperes(r);
                return 1;
            }
            if (!ecrire_cote_a_cote(o.png, reference, r->ecran_ecart)) {
                std::fprintf(stderr, "kestravel-sim: cannot write %s\n", o.png.c_str());
            } else {
                std::fprintf(stderr, "  screens: %s (left: %s, right: this run)\n", o.png.c_str(),
                             reference ? "the reference" : "no reference given");
            }
            if (reference) SDL_FreeSurface(reference);
        }
        statut = 3;
    }
    liberer_reperes(r);
    return statut;
}
