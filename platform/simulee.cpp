// The simulated platform: a virtual clock that only the waits advance, input from a
// pilot called at the start of every frame, a log of every music and sound call, music
// that lasts as long as its file, and blits that can be skipped on frames nobody looks at.
// Linked into the tests and the simulator instead of platform/reelle.cpp.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>

#include "platform/boucle_trames.h"
#include "platform/demarrage.h"
#include "platform/duree_son.h"
#include "platform/plateforme.h"
#include "platform/sdl_commun.h"
#include "platform/simulation.h"

namespace {

// The duration is worked out once, when the music is loaded. It stays 0 when the file is neither
// .ogg nor .wav, or cannot be measured.
struct MusiqueChargee {
    std::string chemin;
    uint32_t duree;  // ms
};

// Everything one simulated run changes, held in one value so that sim_reinitialiser can go back to
// the start by assigning a fresh one. The tables of loaded musics and sounds stay outside it,
// because their handles outlive a reset.
struct Etat {
    uint32_t horloge = 0;
    uint64_t trame = 0;
    bool pilote_lance = false;   // the pilot has been called for the current frame
    bool dans_un_pas = false;    // the frame loop is running one of the game's steps
    // Events wait here in order: the sim_pousser_* calls add at the back and pf_evenement takes
    // from the front.
    std::deque<SDL_Event> file;
    // Indexed by SDLKey, 1 while held. The game reads this very array through the pointer
    // pf_touches returns.
    uint8_t touches[SDLK_LAST] = {};
    bool manette_branchee = false;
    bool manette_ouverte = false;
    // Until the game sets this to SDL_ENABLE, button presses of joystick 0 are dropped, as
    // sim_pousser_bouton shows.
    int evenements_manette = SDL_IGNORE;
    uint8_t chapeau = 0;
    uint8_t boutons[32] = {};
    std::vector<AppelMixeur> journal;
    std::function<void(uint64_t)> pilote;
    std::function<void(uint64_t, SDL_Surface*)> capture;
    std::function<void(uint64_t)> fin_trame;
    // Gives the milliseconds a frame costs, added to the clock when the frame ends.
    std::function<uint32_t(uint64_t)> cout_trame;
    std::function<void(const Pas&)> suivi_pas;
    bool dessin = true;
    std::set<uint64_t> trames_dessinees;
    Mix_Music* musique = nullptr;
    MusiqueJouee temps_musique;  // how long the current music plays
    int arret = 0;             // the signal of an end asked for, 0 before
};

// The recording of every input given, as the lines of a script (see platform/simulation.h):
// presses when they come, holds when they end, each under the frame it starts at.
struct Enregistrement {
    bool actif = false;
    bool manette = false;
    // Each line is kept with its starting frame as a number, because holds are written when they
    // end and the script must be sorted by start.
    std::vector<std::pair<uint64_t, std::string>> lignes;
    std::map<int, uint64_t> touches, boutons;  // held since that frame
    uint8_t chapeau = 0;
    uint64_t chapeau_depuis = 0;
};

Etat etat;
Enregistrement enregistrement;
std::map<Mix_Music*, MusiqueChargee> musiques;
std::map<Mix_Chunk*, std::string> sons;
int faux_joystick;  // its address stands for the opened joystick

// Calls the pilot at most once per frame. Whichever comes first in a frame, an event read, a key
// read, a wait or a flip, triggers it. The flag is raised before the call, so a pilot that itself
// reads events or keys does not start itself again.
void lancer_pilote() {
    if (etat.pilote_lance) return;
    etat.pilote_lance = true;
    if (etat.pilote) etat.pilote(etat.trame);
}

// The order matters: the end-of-frame callback and the cost still get the number of the finished
// frame, and the pilot gets the new one. At frame 4 with the clock at 100 and a cost of 20,
// fin_trame gets 4, the clock goes to 120, the frame becomes 5 and the pilot is called with 5.
void nouvelle_trame() {
    if (etat.fin_trame) etat.fin_trame(etat.trame);
    if (etat.cout_trame) etat.horloge += etat.cout_trame(etat.trame);
    ++etat.trame;
    etat.pilote_lance = false;
    lancer_pilote();
}

// One loop owns every frame: a step that runs the frame loop itself (a level played by its
// blocking form inside another scene's step) is a fault of the game, stopped here where it
// happens.
[[noreturn]] void hors_du_pas(const char* appel) {
    std::fprintf(stderr,
                 "kestravel: %s inside a step of the frame loop (one loop owns every frame: a step returns, the "
                 "loop waits and flips)\n",
                 appel);
    std::abort();
}

// The step being run, for as long as it runs (also when it throws).
struct DansUnPas {
    DansUnPas() { etat.dans_un_pas = true; }
    ~DansUnPas() { etat.dans_un_pas = false; }
    // A copy would lower the flag when destroyed, while the step is still running.
    DansUnPas(const DansUnPas&) = delete;
    DansUnPas& operator=(const DansUnPas&) = delete;
};

// Stamps the call with the current clock and frame. The last value is a repeat count for plays and
// a time in ms for fades; channel -1 marks music.
void noter(AppelMixeur::Genre genre, int canal, const std::string& chemin, int valeur) {
    etat.journal.push_back({genre, etat.horloge, etat.trame, canal, chemin, valeur});
}

uint32_t duree_ogg(const char* chemin) {
    OggVorbis_File f;
    if (ov_fopen(chemin, &f) != 0) return 0;
    // Stream -1 asks for the length of the whole file. An error comes back negative, which the
    // test below turns into 0.
    double s = ov_time_total(&f, -1);
    ov_clear(&f);
    return s > 0 ? static_cast<uint32_t>(s * 1000.0) : 0;
}

// Reads the whole file into memory, since the duration is worked out from the bytes. A file that
// cannot be opened gives 0.
uint32_t duree_wav_fichier(const char* chemin) {
    FILE* f = std::fopen(chemin, "rb");
    if (!f) return 0;
    std::vector<uint8_t> octets;
    uint8_t tampon[1 << 16];
    for (size_t lu; (lu = std::fread(tampon, 1, sizeof tampon, f)) > 0;) octets.insert(octets.end(), tampon, tampon + lu);
    std::fclose(f);
    return ::duree_wav(octets.data(), octets.size());
}

bool fini_par(const std::string& s, const char* suffixe) {
    size_t n = std::strlen(suffixe);
    // Without this test a name shorter than the suffix would make the pointer below start before
    // the string.
    if (s.size() < n) return false;
    return strncasecmp(s.c_str() + s.size() - n, suffixe, n) == 0;
}

// Does not look at whether recording is on: the callers test that first. Frame 12 with "press 27"
// becomes "12 press 27".
void noter_ligne(uint64_t trame, const std::string& ligne) {
    enregistrement.lignes.push_back({trame, std::to_string(trame) + " " + ligne});
}

// A held input that changes: its hold is written when it ends.
void noter_tenue(std::map<int, uint64_t>& tenues, const char* action, int valeur, bool avant, bool apres) {
    // Repeating the same state changes nothing, so a hold keeps its first frame.
    if (!enregistrement.actif || avant == apres) return;
    if (apres) {
        tenues[valeur] = etat.trame;
        return;
    }
    const uint64_t debut = tenues[valeur];
    // The length counts the starting frame but not the one of release: key 32 held at frame 10 and
    // released at 15 gives "10 hold 32 5". A hold released in its own frame has length 0 and is
    // not written.
    if (etat.trame > debut)
        noter_ligne(debut, std::string(action) + " " + std::to_string(valeur) + " " + std::to_string(etat.trame - debut));
    tenues.erase(valeur);
}

// Directions come out in a fixed order joined by '+', so up and right together give "up+right". A
// centred hat gives an empty string.
std::string texte_chapeau(uint8_t bits) {
    std::string t;
    for (auto [bit, nom] : {std::pair{SDL_HAT_UP, "up"}, {SDL_HAT_DOWN, "down"}, {SDL_HAT_LEFT, "left"},
                            {SDL_HAT_RIGHT, "right"}}) {
        if (!(bits & bit)) continue;
        if (!t.empty()) t += '+';
        t += nom;
    }
    return t;
}

// Any change ends the previous position and starts the next. Up at frame 20, up+right at 23, then
// centred at 30 gives "20 hat up 3" and "23 hat up+right 7". The centred position is not written,
// nor one replaced within the same frame.
void noter_chapeau(uint8_t bits) {
    if (!enregistrement.actif || bits == enregistrement.chapeau) return;
    if (enregistrement.chapeau && etat.trame > enregistrement.chapeau_depuis)
        noter_ligne(enregistrement.chapeau_depuis, "hat " + texte_chapeau(enregistrement.chapeau) + " " +
                                                       std::to_string(etat.trame - enregistrement.chapeau_depuis));
    enregistrement.chapeau = bits;
    enregistrement.chapeau_depuis = etat.trame;
}

}  // namespace

// ---- the seam ---------------------------------------------------------------------------

SDL_Surface* pf_ouvrir_ecran(const char* titre) {
    SDL_Surface* ecran = SDL_SetVideoMode(LARGEUR_ECRAN, HAUTEUR_ECRAN, PROFONDEUR_ECRAN, SDL_FULLSCREEN | SDL_DOUBLEBUF);
    return ecran_montrable(ecran, titre);
}
void pf_ouvrir_son() { ouvrir_son_ou_silence(); }
bool pf_demarrer() { return demarrer_sdl(); }
void pf_fermer() { fermer_sdl(); }

uint32_t pf_horloge() { return etat.horloge; }

// Hands the loop its step, its wait, a call that makes sure the pilot has run, and its flip. No
// real time is spent: the wait moves the virtual clock instead of sleeping.
void pf_boucle(PasDuJeu pas, void* jeu) {
    if (etat.dans_un_pas) hors_du_pas("pf_boucle");
    derouler_trames(
        pas, jeu,
        [](PasDuJeu p, void* j) {
            // The guard lives only inside this lambda, so the flag is already down when suivi_pas
            // is told of the step.
            const Pas fait = [&] {
                DansUnPas garde;
                return p(j);
            }();
            if (etat.suivi_pas) etat.suivi_pas(fait);
            return fait;
        },
        [](uint32_t echeance) {
            // Once a stop has been asked for, waits no longer advance the clock.
            if (!etat.arret) etat.horloge += ms_jusqua(etat.horloge, echeance);
        },
        [] { lancer_pilote(); },
        [] {
            lancer_pilote();
            // A still frame shows the picture shown before, which nothing drew over.
            if (etat.capture) etat.capture(etat.trame, SDL_GetVideoSurface());
            // Comes after the capture, so the picture is given the number of the frame it was
            // shown on.
            nouvelle_trame();
        });
}

// Nothing to listen for here: a stop comes from sim_demander_arret.
void pf_ecouter_arret() {}
int pf_arret_demande() { return etat.arret; }
void pf_finir_comme_demande() {}
void pf_preparer_son() {}

// The simulator's joystick is its script's, but SDL still opens the devices it is told of.
void pf_ecarter_manettes_douteuses() { ecarter_manettes_douteuses(); }

// The pilot runs first, so an event it pushes for this frame can be read by the very first call of
// the frame.
int pf_evenement(SDL_Event* e) {
    lancer_pilote();
    if (etat.file.empty()) return 0;
    *e = etat.file.front();
    etat.file.pop_front();
    return 1;
}

const uint8_t* pf_touches() {
    lancer_pilote();
    return etat.touches;
}

int pf_nb_manettes() { return etat.manette_branchee ? 1 : 0; }
SDL_Joystick* pf_ouvrir_manette(int index) {
    if (!etat.manette_branchee || index != 0) return nullptr;
    etat.manette_ouverte = true;
    // Only a non-null handle is needed: this file tests it against null and never reads through
    // it.
    return reinterpret_cast<SDL_Joystick*>(&faux_joystick);
}
void pf_fermer_manette(SDL_Joystick* j) {
    if (j) etat.manette_ouverte = false;
}
void pf_evenements_manette(int e) { etat.evenements_manette = e; }
uint8_t pf_chapeau(SDL_Joystick* j, int chapeau) { return j && chapeau == 0 ? etat.chapeau : 0; }
uint8_t pf_bouton(SDL_Joystick* j, int bouton) {
    return j && bouton >= 0 && bouton < 32 ? etat.boutons[bouton] : 0;
}

void pf_blit(SDL_Surface* source, const SDL_Rect* zone, SDL_Surface* cible, int x, int y) {
    if (!source || !cible || !sim_dessin_actif()) return;
    blit_sur_copies(source, zone, cible, x, y);
}

void pf_remplir(SDL_Surface* cible, uint32_t couleur) {
    if (cible && sim_dessin_actif()) SDL_FillRect(cible, nullptr, couleur);
}

bool pf_dessin_actif() { return sim_dessin_actif(); }

// The file is really loaded by SDL_mixer, so one it refuses gives null here too. Only the duration
// is then needed, since playing goes by the clock.
Mix_Music* pf_charger_musique(const char* chemin) {
    Mix_Music* m = Mix_LoadMUS(chemin);
    if (!m) return nullptr;
    std::string c = chemin;
    uint32_t duree = fini_par(c, ".ogg") ? duree_ogg(chemin) : fini_par(c, ".wav") ? duree_wav_fichier(chemin) : 0;
    musiques[m] = {c, duree};
    return m;
}

void pf_liberer_musique(Mix_Music* m) {
    if (!m) return;
    // A freed music must no longer count as playing, and its record goes too, because a later load
    // may get the same address.
    if (etat.musique == m) etat.musique = nullptr;
    musiques.erase(m);
    Mix_FreeMusic(m);
}

Mix_Chunk* pf_charger_son(const char* chemin) {
    Mix_Chunk* s = charger_son_fichier(chemin);
    if (s) sons[s] = chemin;
    return s;
}

void pf_liberer_son(Mix_Chunk* s) {
    if (!s) return;
    sons.erase(s);
    Mix_FreeChunk(s);
}

// The call is logged even for a null or unknown music, the latter with an empty path. A null one
// then leaves the current music running.
void pf_jouer_musique(Mix_Music* m, int fois_en_plus) {
    auto it = musiques.find(m);
    noter(AppelMixeur::MUSIQUE, -1, it != musiques.end() ? it->second.chemin : "", fois_en_plus);
    if (!m) return;
    uint32_t duree = it != musiques.end() ? it->second.duree : 0;
    etat.musique = m;
    etat.temps_musique = commencer_musique(etat.horloge, duree, fois_en_plus);
}

// Nothing is heard: whether music still plays is worked out from its start, duration and repeats
// against the virtual clock.
int pf_musique_en_cours() { return etat.musique && musique_en_cours(etat.temps_musique, etat.horloge) ? 1 : 0; }

void pf_fondu_musique(int ms) {
    noter(AppelMixeur::FONDU_MUSIQUE, -1, "", ms);
    if (etat.musique) fondre_musique(&etat.temps_musique, etat.horloge, ms);
}

void pf_jouer_son(int canal, Mix_Chunk* s, int fois_en_plus) {
    auto it = sons.find(s);
    noter(AppelMixeur::SON, canal, it != sons.end() ? it->second : "", fois_en_plus);
}

void pf_fondu_canal(int canal, int ms) { noter(AppelMixeur::FONDU_CANAL, canal, "", ms); }

// ---- the simulation's own controls ------------------------------------------------------

void sim_reinitialiser() {
    // Also drops the pilot and every callback, so they must be set again after a reset.
    etat = Etat{};
    enregistrement = Enregistrement{};
}

uint32_t sim_horloge() { return etat.horloge; }
void sim_regler_horloge(uint32_t ms) { etat.horloge = ms; }
uint64_t sim_trame() { return etat.trame; }
uint64_t pf_trames() { return etat.trame; }
const std::vector<AppelMixeur>& sim_journal() { return etat.journal; }
void sim_vider_journal() { etat.journal.clear(); }

// Queues the press only. The held state in touches is left alone, which is the work of
// sim_tenir_touche.
void sim_pousser_touche(SDLKey touche) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = touche;
    etat.file.push_back(e);
    if (enregistrement.actif) noter_ligne(etat.trame, "press " + std::to_string(touche));
}

void sim_pousser_quitter() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    etat.file.push_back(e);
    if (enregistrement.actif) noter_ligne(etat.trame, "quit");
}

void sim_tenir_touche(SDLKey touche, bool tenue) {
    // Keeps the index inside the array; key 0 is SDL's unknown key.
    if (touche <= 0 || touche >= SDLK_LAST) return;
    // Must come before the new state is stored, since it compares the old state with the new.
    noter_tenue(enregistrement.touches, "hold", touche, etat.touches[touche], tenue);
    etat.touches[touche] = tenue ? 1 : 0;
}

void sim_brancher_manette(bool branchee) {
    etat.manette_branchee = branchee;
    // Stays set after the joystick is unplugged, and is set even while recording is off, so the
    // script still opens with its "joystick" line.
    if (branchee) enregistrement.manette = true;
}

void sim_pousser_bouton(int bouton, int manette) {
    // Recorded before the test below, so a press the game does not receive is still in the script.
    // Only joystick 0 is recorded, as the line carries no joystick number.
    if (enregistrement.actif && manette == 0) noter_ligne(etat.trame, "button " + std::to_string(bouton));
    // Button events come only from an opened joystick with its events enabled.
    if (manette == 0 && !(etat.manette_ouverte && etat.evenements_manette == SDL_ENABLE)) return;
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = static_cast<Uint8>(manette);
    e.jbutton.button = static_cast<Uint8>(bouton);
    e.jbutton.state = SDL_PRESSED;
    etat.file.push_back(e);
}

void sim_tenir_bouton(int bouton, bool tenu) {
    if (bouton < 0 || bouton >= 32) return;
    noter_tenue(enregistrement.boutons, "holdbutton", bouton, etat.boutons[bouton], tenu);
    etat.boutons[bouton] = tenu ? 1 : 0;
}

void sim_fixer_chapeau(uint8_t bits) {
    noter_chapeau(bits);
    etat.chapeau = bits;
}

void sim_demander_arret(int numero) { etat.arret = numero; }

// Goes through the ordinary calls so that every hold in progress gets its line in the recording.
void sim_relacher_tout() {
    for (int k = 1; k < SDLK_LAST; ++k)
        if (etat.touches[k]) sim_tenir_touche(static_cast<SDLKey>(k), false);
    for (int b = 0; b < 32; ++b)
        if (etat.boutons[b]) sim_tenir_bouton(b, false);
    sim_fixer_chapeau(0);
}

void sim_enregistrer(bool actif) { enregistrement.actif = actif; }

std::string sim_script_enregistre() {
    // What is still held is written as held up to the current frame included; the recording
    // itself goes on untouched.
    const Enregistrement garde = enregistrement;
    const bool actif = enregistrement.actif;
    // Forced on, or the calls below would write nothing once recording has been stopped.
    enregistrement.actif = true;
    // Moves one frame ahead so that the current frame counts: a key held since 10 at frame 14 is
    // written as 15 - 10 = 5 frames.
    ++etat.trame;
    for (const auto& [touche, depuis] : garde.touches)
        noter_tenue(enregistrement.touches, "hold", touche, true, false);
    for (const auto& [bouton, depuis] : garde.boutons)
        noter_tenue(enregistrement.boutons, "holdbutton", bouton, true, false);
    noter_chapeau(0);
    --etat.trame;
    // Stable, so lines that start at the same frame keep the order in which they were written.
    std::stable_sort(enregistrement.lignes.begin(), enregistrement.lignes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string texte = enregistrement.manette ? "joystick\n" : "";
    for (const auto& ligne : enregistrement.lignes) texte += ligne.second + "\n";
    enregistrement = garde;
    enregistrement.actif = actif;
    return texte;
}

void sim_fixer_pilote(std::function<void(uint64_t)> pilote) {
    etat.pilote = std::move(pilote);
    // Lets the new pilot be called for the current frame even if the previous one already was.
    etat.pilote_lance = false;
}

void sim_dessin(bool actif) { etat.dessin = actif; }
void sim_dessiner_trames(const std::set<uint64_t>& trames) { etat.trames_dessinees = trames; }
bool sim_dessin_actif() { return etat.dessin || etat.trames_dessinees.count(etat.trame) > 0; }
void sim_dessiner_aussi(uint64_t trame) {
    if (trame < etat.trame) return;
    // Frames already passed are dropped so that the set does not grow. At frame 50, {10, 49, 50,
    // 60} keeps 50 and 60.
    etat.trames_dessinees.erase(etat.trames_dessinees.begin(), etat.trames_dessinees.lower_bound(etat.trame));
    etat.trames_dessinees.insert(trame);
}
void sim_fixer_capture(std::function<void(uint64_t, SDL_Surface*)> capture) { etat.capture = std::move(capture); }
void sim_fixer_fin_trame(std::function<void(uint64_t)> fin) { etat.fin_trame = std::move(fin); }
void sim_fixer_cout_trames(std::function<uint32_t(uint64_t)> cout) { etat.cout_trame = std::move(cout); }
void sim_fixer_suivi_pas(std::function<void(const Pas&)> suivi) { etat.suivi_pas = std::move(suivi); }

uint32_t sim_duree_musique(Mix_Music* m) {
    auto it = musiques.find(m);
    return it != musiques.end() ? it->second.duree : 0;
}
