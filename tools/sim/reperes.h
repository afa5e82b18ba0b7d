// Replay checkpoints: every few dozen frames, and on the first whole frame after the game
// moves to another screen or level phase, three hashes of what a player sees and hears:
// the game state (the ship, every enemy and shot in play, score, lives, gauge, background
// offsets, the level's clock), the screen's pixels, and the sound log since the previous
// checkpoint. A replay keeps them in NAME.checkpoints beside its input script; played
// again, the first checkpoint that differs says at which frame, where, and in which of the
// three the game parted.
//
// The simulator draws only the frames it checkpoints (a frame redraws the whole screen, so
// a frame drawn alone is complete): checkpoints are the same with and without drawing.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// A checkpoint every this many frames.
constexpr uint64_t PAS_REPERES = 60;

struct Repere {
    uint64_t trame = 0;     // frame number
    std::string lieu;       // screen or level and phase, no spaces: "title", "level_3/play"
    uint32_t horloge = 0;   // virtual ms
    // Readable beside the hashes, to tell a reader what moved: -1 outside a level.
    int32_t score = -1, vies = -1, jauge = -1, ennemis = -1;
    uint64_t etat = 0, ecran = 0, son = 0;   // ecran 0: the frame was not looked at (the last one)
};

std::string texte_repere(const Repere& r);
// False when the line is not a checkpoint (a comment or a malformed line).
bool lire_repere(const std::string& ligne, Repere* r);

// Follows a run on the simulated platform. The caller says where the game is (the screen
// the sequence entered; levels add their phase themselves), calls fin_trame_reperes at the end of
// every frame, and terminer once the run is over.
struct Reperes {
    std::vector<Repere> obtenus;
    std::string stade;                 // the screen the sequence is on; "" in a one-level run
    std::string lieu_precedent;
    uint64_t prochain = 0;             // the next checkpoint's frame
    size_t journal_lu = 0;             // sound log entries already hashed
    size_t journal_taille = 0;         // to notice a log emptied by someone else
    // Comparison with a replay's checkpoints, as they come.
    std::vector<Repere> attendus;
    bool comparer = false;
    long ecart = -1;                   // index of the first checkpoint that differs, -1: none yet
    SDL_Surface* ecran_ecart = nullptr;  // the screen at that checkpoint, kept for --parted-png
    // When the run began, in real time: the reference simulator, playing the same replay, is
    // given twenty times as long as this run took (half a minute at least).
    std::chrono::steady_clock::time_point debut_reel = std::chrono::steady_clock::now();
};

// Starts following from the current frame (a checkpoint at the first frame).
void demarrer_reperes(Reperes* r);
// The sequence enters a screen or level: its first frame is a checkpoint.
void nouveau_stade_reperes(Reperes* r, const std::string& stade);
// At the end of every frame (the simulated platform's end-of-frame hook).
void fin_trame_reperes(Reperes* r, uint64_t trame);
// Empties the sound log when the checkpoints have hashed all of it, so that a long run keeps
// only the sounds the next checkpoint is due to hash.
void oublier_sons_hashes(Reperes* r);
// Once the run is over: a last checkpoint of state and sound, with no screen.
void terminer_reperes(Reperes* r);
void liberer_reperes(Reperes* r);

bool lire_fichier_reperes(const std::string& chemin, std::vector<Repere>* reperes, std::string* erreur);
bool ecrire_fichier_reperes(const std::string& chemin, const std::vector<Repere>& reperes);

// What the first difference is, in a few lines for a person: empty when none.
std::string rapport_ecart(const Reperes& r);

// The hashes themselves, for the tests.
uint64_t hacher_ecran(SDL_Surface* ecran);
uint64_t hacher_etat();

// The simulator's checkpoint options, the same in level and whole-game runs:
//   --checkpoints FILE   write the run's checkpoints (recording a replay)
//   --check FILE         compare the run with these; the first difference is reported on
//                        standard error and the exit status is 3
//   --parted-png FILE    with --check: the screen at the first difference, as a PNG; with
//   --reference SIM      another simulator (the build before a change), its screen at the
//                        same frame on the left and this one's on the right
struct OptionsReperes {
    std::string ecrire, verifier, png, reference;
    std::string dossier_appel;   // the caller's folder, where relative paths start
    bool actives() const { return !ecrire.empty() || !verifier.empty(); }
};
// Reads the option at argv[*i] (and its value) when it is one of these: true, with *i on
// the value. erreur is filled when the option lacks its value, or when its path is relative
// and the current folder cannot be found (chemin_de_l_appel).
bool lire_option_reperes(int argc, char** argv, int* i, OptionsReperes* o, std::string* erreur);
// Before the run: the checkpoints to compare with. False (erreur filled) when unreadable.
bool preparer_reperes(const OptionsReperes& o, Reperes* r, std::string* erreur);
// After the run: writes, compares and reports. Returns 0, 1 when a file cannot be written,
// or 3 when the run parted from the replay. argv: the simulator's own arguments, to run the
// reference simulator on the same replay.
int conclure_reperes(const OptionsReperes& o, Reperes* r, int argc, char** argv);
