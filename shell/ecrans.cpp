// The front-end screens: drawing, pacing and keys of each. They own nothing beyond one
// call: the pictures and sounds are the catalogue's (only the game-over picture is loaded
// here, and freed here). Time, input, drawing and sound go through the platform seam.
// An end asked for from outside (Ctrl+C, SIGTERM) makes every screen return at its next
// pass, with the value it gives when the player leaves it.
#include "shell/ecrans.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/resultat.h"
#include "objects/canaux.h"
#include "platform/plateforme.h"
#include "shell/formats.h"
#include "shell/jeu.h"

namespace {

// RETURN is lost during a picture's first passes, so that a key still held from the
// previous screen does not skip this one.
constexpr int32_t PASSES_SOURDES_IMAGE = 11;
constexpr int32_t PASSES_SOURDES_TITRE = 2;
constexpr uint32_t PAS_TITRE_MS = 250;
constexpr int32_t TABS_CODE = 5;
constexpr uint32_t FONDU_CONTINUE_MS = 1000;
constexpr int32_t PASSES_INTERLUDE = 50;
constexpr uint32_t PAS_INTERLUDE_MS = 100;
constexpr int FONDU_FIN_MS = 500;

// The screens that have no delay of their own (the intro, continue and ending pictures, the
// game-over picture) give every pass at least one frame period from the start of the
// previous one: a flip need not wait for the display, and a screen that spun would take
// the processor for nothing. A pass that already took longer is not made longer.
struct Cadence {
    uint32_t debut_passe = pf_horloge();
};

void finir_passe(Cadence& c) {
    const uint32_t ecoule = ms_depuis(c.debut_passe, pf_horloge());
    if (ecoule < PERIODE_NIVEAU_MS) pf_attendre(PERIODE_NIVEAU_MS - ecoule);
    c.debut_passe = pf_horloge();
}

void dessiner(SDL_Surface* ecran, const Ressources* r, int slot, int x = 0, int y = 0) {
    pf_blit(image(r, slot), nullptr, ecran, x, y);
}

// A picture that stays on screen pass after pass, copied once into the screen's format:
// the catalogue keeps the intro and ending pictures as loaded (24 bits), and blitting one
// onto the 16-bit screen would convert every pixel again on every pass. SDL makes the copy
// with the same conversion as the blit, so the screen shows the same pixels. A picture with
// per-pixel alpha (which blends with what lies under it), or a copy that cannot be had, is
// blitted as it is.
struct ImageTenue {
    SDL_Surface* source;
    SDL_Surface* copie;
    explicit ImageTenue(SDL_Surface* s)
        : source(s), copie(s && !(s->flags & SDL_SRCALPHA) ? SDL_DisplayFormat(s) : nullptr) {}
    ~ImageTenue() {
        if (copie) SDL_FreeSurface(copie);
    }
    ImageTenue(const ImageTenue&) = delete;
    ImageTenue& operator=(const ImageTenue&) = delete;
    void dessiner(SDL_Surface* ecran) const { pf_blit(copie ? copie : source, nullptr, ecran, 0, 0); }
};

bool touche(const SDL_Event& e, SDLKey k) { return e.type == SDL_KEYDOWN && e.key.keysym.sym == k; }

// One picture of the intro or the ending: drawn and flipped every pass until RETURN (once
// the first passes are over) or a window close.
template <class Dessin>
void tenir_image(SDL_Surface* ecran, Dessin dessin) {
    Cadence cadence;
    for (int32_t passe = 0;; ++passe) {
        dessin();
        pf_flip(ecran);
        bool partir = false;
        SDL_Event e;
        while (pf_evenement(&e)) {
            if (e.type == SDL_QUIT) partir = true;
            else if (touche(e, SDLK_RETURN) && passe >= PASSES_SOURDES_IMAGE) partir = true;
        }
        finir_passe(cadence);
        if (partir || pf_arret_demande()) return;
    }
}

}  // namespace

int ecran_intro(SDL_Surface* ecran, const Ressources* r) {
    for (int slot : {IMG_PROGRAMMER, IMG_RESOURCES, IMG_KEYBOARD}) {
        const ImageTenue tenue(image(r, slot));
        tenir_image(ecran, [&] { tenue.dessiner(ecran); });
    }
    return 1;
}

int ecran_titre(SDL_Surface* ecran, const Ressources* r) {
    bool quitter = false;
    int32_t phase = 1;  // 1, 2: the blinking picture shows; 3, 4: it hides
    int32_t tabs = 0;   // stops counting at the code's length: more presses change nothing
    for (int32_t passe = 0;; ++passe) {
        dessiner(ecran, r, tabs >= TABS_CODE ? IMG_TITRE_CHEAT : IMG_TITRE2);
        if (phase <= 2) dessiner(ecran, r, IMG_COIN, TITRE_X_CLIGNOTANT, TITRE_Y_CLIGNOTANT);
        pf_flip(ecran);
        SDL_Event e;
        while (pf_evenement(&e)) {
            if (e.type == SDL_QUIT || touche(e, SDLK_ESCAPE)) {
                quitter = true;
            } else if (touche(e, SDLK_RETURN) && passe >= PASSES_SOURDES_TITRE) {
                // RETURN wins over a quit asked earlier in the same batch.
                return tabs >= TABS_CODE ? MODE_CHEAT : MODE_NORMAL;
            } else if (touche(e, SDLK_TAB) && tabs < TABS_CODE) {
                if (tabs == TABS_CODE - 1) pf_jouer_son(CANAL_JOUEUR, son(r, SON_COLD4), 0);
                ++tabs;
            }
        }
        pf_attendre(PAS_TITRE_MS);
        phase = phase % 4 + 1;
        if (quitter || pf_arret_demande()) return 0;
    }
}

int ecran_continue(SDL_Surface* ecran, const Ressources* r) {
    pf_jouer_musique(musique(r, MUS_CONTINUE), 0);
    int32_t choix = 1;
    Cadence cadence;
    for (;;) {
        dessiner(ecran, r, choix == 1 ? IMG_CONTINUE1 : IMG_CONTINUE2);
        pf_flip(ecran);
        bool partir = false;
        SDL_Event e;
        while (pf_evenement(&e)) {
            if (e.type == SDL_QUIT) {
                partir = true;
            } else if (touche(e, SDLK_ESCAPE)) {
                pf_fondu_musique(FONDU_CONTINUE_MS);
                partir = true;
                pf_attendre(FONDU_CONTINUE_MS);
            } else if (touche(e, SDLK_RIGHT) && choix == 1) {
                choix = -1;
                pf_jouer_son(CANAL_JOUEUR, son(r, SON_COLD4), 0);
            } else if (touche(e, SDLK_LEFT) && choix == -1) {
                choix = 1;
                pf_jouer_son(CANAL_JOUEUR, son(r, SON_COLD4), 0);
            } else if (touche(e, SDLK_RETURN)) {
                pf_jouer_son(CANAL_JOUEUR, son(r, SON_COLD1), 0);
                pf_fondu_musique(FONDU_CONTINUE_MS);
                pf_attendre(FONDU_CONTINUE_MS);
                return choix;
            }
        }
        finir_passe(cadence);
        if (partir || pf_arret_demande()) return 0;
    }
}

void ecran_game_over(SDL_Surface* ecran) {
    // Loaded anew rather than read from the catalogue; when it cannot be had the screen is
    // black, and the player still leaves it with a key. Only a regular file is opened: a
    // FIFO put in its place since start-up would make the loader wait for ever.
    constexpr const char* FICHIER = "Images/Bad.png";
    SDL_Surface* chargee = defaut_nature(FICHIER).empty() ? IMG_Load(FICHIER) : nullptr;
    SDL_Surface* picture = chargee ? SDL_DisplayFormat(chargee) : nullptr;
    if (chargee) SDL_FreeSurface(chargee);
    auto dessiner_fond = [&] {
        if (picture) pf_blit(picture, nullptr, ecran, 0, 0);
        else pf_remplir(ecran, SDL_MapRGB(ecran->format, 0, 0, 0));
    };
    Cadence cadence;
    dessiner_fond();
    pf_flip(ecran);
    for (bool partir = false; !partir && !pf_arret_demande();) {
        dessiner_fond();
        SDL_Event e;
        while (pf_evenement(&e))
            if (e.type == SDL_QUIT || touche(e, SDLK_ESCAPE) || touche(e, SDLK_RETURN)) partir = true;
        finir_passe(cadence);
    }
    if (picture) SDL_FreeSurface(picture);
}

int ecran_niveau_termine(SDL_Surface* ecran, const Ressources* r) {
    // Events are left queued: they reach the next level.
    int32_t phase = 1;
    for (int32_t passe = 0; passe < PASSES_INTERLUDE && !pf_arret_demande(); ++passe) {
        dessiner(ecran, r, IMG_SCORE_BILAN);
        if (phase == 2 || phase == 4) dessiner(ecran, r, IMG_SCORE_BILAN_VAGUE1);
        else if (phase == 3) dessiner(ecran, r, IMG_SCORE_BILAN_VAGUE2);
        pf_flip(ecran);
        pf_attendre(PAS_INTERLUDE_MS);
        phase = phase % 4 + 1;
    }
    return 0;
}

int ecran_fin(SDL_Surface* ecran, int32_t score, const Ressources* r) {
    pf_jouer_musique(musique(r, MUS_BYE), 0);
    // Levels cap the score at 9999; a score outside 0..9999 must still pick digit pictures.
    int32_t s = std::clamp<int32_t>(score, 0, 9999);
    const int32_t chiffres[4] = {s / 1000, s / 100 % 10, s / 10 % 10, s % 10};
    {
        const ImageTenue fond(image(r, IMG_CLEARED));
        tenir_image(ecran, [&] {
            fond.dessiner(ecran);
            for (int i = 0; i < 4; ++i) dessiner(ecran, r, IMG_ZERO + chiffres[i], FIN_X_CHIFFRES[i], FIN_Y_CHIFFRES);
        });
    }
    for (int slot : {IMG_THANKS, IMG_KOVARO_BYE}) {
        const ImageTenue tenue(image(r, slot));
        tenir_image(ecran, [&] { tenue.dessiner(ecran); });
    }
    pf_fondu_musique(FONDU_FIN_MS);
    return 1;
}
