// The real platform: SDL's clock, event queue, key state and joystick, SDL's blit and flip,
// and SDL_mixer. Linked into the game binary and the asset tool.
#include <dlfcn.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <initializer_list>

#include "platform/boucle_trames.h"
#include "platform/demarrage.h"
#include "platform/ecran_reel.h"
#include "platform/plateforme.h"
#include "platform/reelle.h"
#include "platform/sdl_commun.h"

namespace {

volatile std::sig_atomic_t signal_recu = 0;
uint64_t trames = 0;  // frames ended

void noter_signal(int numero) { signal_recu = numero; }

// Long waits (the level's 3-second pause, the fades, the title's passes) sleep in slices, so
// that an end asked for ends them at once, whichever of the program's threads the signal
// reached; a frame's wait is one sleep, the game-over picture's two periods too.
constexpr uint32_t TRANCHE_MS = 2 * PERIODE_NIVEAU_MS;

GuetteurFlip guetteur{};
SDL_Surface* ecran_du_jeu = nullptr;  // the screen pf_ouvrir_ecran gave

// Shows what the game drew (platform/ecran_reel.h), watched by the benchmark when it asks.
void montrer(SDL_Surface* ecran) {
    if (guetteur.avant) guetteur.avant();
    montrer_ecran_reel(ecran);
    if (guetteur.apres) guetteur.apres();
}

// Sleeps until tick time `echeance`, cut short once an end is asked for.
void dormir_jusqua(uint32_t echeance) {
    for (;;) {
        if (signal_recu) return;
        const uint32_t reste = ms_jusqua(SDL_GetTicks(), echeance);
        if (reste == 0) return;
        SDL_Delay(std::min(reste, TRANCHE_MS));
    }
}

}  // namespace

void reel_guetter_flip(GuetteurFlip g) { guetteur = g; }

// The screen is shown whole on any display, with or without a window manager, and SDL is set
// up before it starts so that a flip costs what it must (platform/ecran_reel.h).
SDL_Surface* pf_ouvrir_ecran(const char* titre) {
    regler_sdl_avant_demarrage();
    SDL_Surface* ecran = ecran_montrable(ouvrir_ecran_reel(SDL_FULLSCREEN | SDL_DOUBLEBUF), titre);
    if (!ecran) fermer_ecran_reel();  // SDL is closed again: nothing of it is kept
    ecran_du_jeu = ecran;
    return ecran;
}
void pf_ouvrir_son() { ouvrir_son_ou_silence(); }
bool pf_demarrer() {
    if (demarrer_sdl()) return true;
    ecran_du_jeu = nullptr;
    fermer_ecran_reel();
    return false;
}
void pf_fermer() {
    ecran_du_jeu = nullptr;
    fermer_ecran_reel();
    fermer_sdl();
}

uint32_t pf_horloge() { return SDL_GetTicks(); }

void pf_boucle(PasDuJeu pas, void* jeu) {
    derouler_trames(
        pas, jeu,
        [](PasDuJeu p, void* j) {
            Pas fait = p(j);
            // A still frame shows nothing at its end: it ends at once, and the loop sleeps once,
            // to the next step (the game-over picture's frames would otherwise wake twice).
            if (fait.fin == PAS_TRAME) fait.montrer = SDL_GetTicks();
            return fait;
        },
        dormir_jusqua,
        [] {
            if (ecran_du_jeu) montrer(ecran_du_jeu);
        },
        [] {
            // A still picture is not flipped again, unless the window lost it meanwhile.
            if (ecran_du_jeu && ecran_reel_a_remontrer()) montrer(ecran_du_jeu);
            ++trames;
        });
}

uint64_t pf_trames() { return trames; }

void pf_ecouter_arret() {
    for (int numero : {SIGINT, SIGTERM}) {
        struct sigaction avant {};
        if (sigaction(numero, nullptr, &avant) != 0 || avant.sa_handler == SIG_IGN) continue;
        struct sigaction a {};
        a.sa_handler = noter_signal;
        sigemptyset(&a.sa_mask);
        a.sa_flags = SA_RESETHAND;  // the second one is not ours: it kills
        sigaction(numero, &a, nullptr);
    }
}

int pf_arret_demande() { return signal_recu; }

namespace {

// ALSA's error handler (snd_lib_error_handler_t), here saying nothing.
extern "C" void alsa_muet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void pf_preparer_son() {
    // The library SDL will load, loaded first and kept: the handler set here is the one SDL's
    // opening meets. Without ALSA on the machine there is nothing to quiet.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Gestionnaire = void (*)(const char*, int, const char*, int, const char*, ...);
    auto fixer = reinterpret_cast<int (*)(Gestionnaire)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (fixer) fixer(alsa_muet);
}

void pf_finir_comme_demande() {
    const int numero = signal_recu;
    if (!numero) return;
    std::fflush(nullptr);  // dying by a signal flushes nothing itself
    std::signal(numero, SIG_DFL);
    std::raise(numero);
}

void pf_ecarter_manettes_douteuses() { ecarter_manettes_douteuses(); }
int pf_evenement(SDL_Event* e) {
    const int n = SDL_PollEvent(e);
    // A window uncovered or shown again may have lost its picture.
    if (n && (e->type == SDL_VIDEOEXPOSE || (e->type == SDL_ACTIVEEVENT && e->active.gain))) reafficher_ecran_reel();
    return n;
}
const uint8_t* pf_touches() { return SDL_GetKeyState(nullptr); }
int pf_nb_manettes() { return SDL_NumJoysticks(); }
SDL_Joystick* pf_ouvrir_manette(int index) { return SDL_JoystickOpen(index); }
void pf_fermer_manette(SDL_Joystick* j) {
    if (j) SDL_JoystickClose(j);
}
void pf_evenements_manette(int etat) { SDL_JoystickEventState(etat); }
uint8_t pf_chapeau(SDL_Joystick* j, int chapeau) {
    if (!j || chapeau >= SDL_JoystickNumHats(j)) return 0;
    return SDL_JoystickGetHat(j, chapeau);
}
uint8_t pf_bouton(SDL_Joystick* j, int bouton) {
    if (!j || bouton >= SDL_JoystickNumButtons(j)) return 0;
    return SDL_JoystickGetButton(j, bouton);
}

void pf_blit(SDL_Surface* source, const SDL_Rect* zone, SDL_Surface* cible, int x, int y) {
    if (!source || !cible) return;
    blit_sur_copies(source, zone, cible, x, y);
}
void pf_remplir(SDL_Surface* cible, uint32_t couleur) {
    if (cible) SDL_FillRect(cible, nullptr, couleur);
}
bool pf_dessin_actif() { return true; }

Mix_Music* pf_charger_musique(const char* chemin) { return Mix_LoadMUS(chemin); }
void pf_liberer_musique(Mix_Music* m) {
    if (!m) return;
    // SDL_mixer frees a fading music only once its fade is over, in 100 ms sleeps; after an
    // end was asked for nobody will hear that fade, so the music stops at once.
    if (signal_recu && Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
    Mix_FreeMusic(m);
}
Mix_Chunk* pf_charger_son(const char* chemin) { return charger_son_fichier(chemin); }
void pf_liberer_son(Mix_Chunk* s) {
    if (s) Mix_FreeChunk(s);
}
void pf_jouer_musique(Mix_Music* m, int fois_en_plus) { Mix_PlayMusic(m, fois_en_plus); }
int pf_musique_en_cours() { return Mix_PlayingMusic(); }
void pf_fondu_musique(int ms) { Mix_FadeOutMusic(ms); }
void pf_jouer_son(int canal, Mix_Chunk* s, int fois_en_plus) { Mix_PlayChannelTimed(canal, s, fois_en_plus, -1); }
void pf_fondu_canal(int canal, int ms) { Mix_FadeOutChannel(canal, ms); }
