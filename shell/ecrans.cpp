// The front-end screens: drawing, pacing and keys of each, one frame per step. They own
// nothing beyond their scene: the pictures and sounds are the catalogue's (only the
// game-over picture is loaded here, and freed with its scene). Time, input, drawing and
// sound go through the platform seam; every wait is a deadline handed to the frame loop.
// An end asked for from outside (Ctrl+C, SIGTERM) makes every screen leave at its next
// pass, with the value it gives when the player leaves it.
//
// A pass is one picture shown: its step draws it and the loop shows it at the pass's
// deadline; the events that came meanwhile are read by the next step, as the pass's own.
#include "shell/ecrans.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/resultat.h"
#include "objects/canaux.h"
#include "platform/plateforme.h"
#include "shell/formats.h"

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
constexpr int32_t IMAGES_INTRO[3] = {IMG_PROGRAMMER, IMG_RESOURCES, IMG_KEYBOARD};
constexpr int32_t IMAGES_FIN[3] = {IMG_CLEARED, IMG_THANKS, IMG_KOVARO_BYE};

// The screens that have no delay of their own (the intro, continue and ending pictures, the
// game-over picture) show every pass at least one frame period after the previous one: a
// flip need not wait for the display, and a screen that spun would take the processor for
// nothing. A pass that already took longer is shown at once, and the next counts from it.
uint32_t fin_de_passe(Scene* s, uint32_t maintenant) {
    const uint32_t montrer =
        ms_depuis(s->debut_passe, maintenant) < PERIODE_NIVEAU_MS ? s->debut_passe + PERIODE_NIVEAU_MS : maintenant;
    s->debut_passe = montrer;
    return montrer;
}

void dessiner(const Scene* s, int slot, int x = 0, int y = 0) { pf_blit(image(s->r, slot), nullptr, s->ecran, x, y); }

// A pass shows the screen's picture `vue` (each screen numbers its own: which picture, which
// choice, the coin lit or not). A picture the screen already holds is neither drawn nor
// flipped again: the frame ends with nothing new to show, so a still screen costs the
// platform no copy and no comparison. It is drawn again, still without a flip, only when its
// last drawing did not reach the screen (the simulator skips the drawing of frames nobody
// looks at), so that any frame shows it.
template <class Dessin>
Pas montrer_vue(Scene* s, int32_t vue, uint32_t montrer, uint32_t suivant, Dessin dessiner_vue) {
    const bool nouvelle = vue != s->vue;
    if (nouvelle || !s->dessinee) {
        dessiner_vue();
        s->dessinee = pf_dessin_actif();
    }
    s->vue = vue;
    return nouvelle ? pas_image(montrer, suivant) : pas_trame(montrer, suivant);
}

bool touche(const SDL_Event& e, SDLKey k) { return e.type == SDL_KEYDOWN && e.key.keysym.sym == k; }

// A picture that stays on screen pass after pass is copied once into the screen's format:
// the catalogue keeps the intro, title and ending pictures as loaded (24 bits), and blitting
// one onto the 16-bit screen would convert every pixel again each time it is drawn. SDL makes the copy
// with the same conversion as the blit, so the screen shows the same pixels. A picture with
// per-pixel alpha (which blends with what lies under it), or a copy that cannot be had, is
// blitted as it is.
void tenir(Scene* s, int slot) {
    SDL_Surface* source = image(s->r, slot);
    s->tenue = source && !(source->flags & SDL_SRCALPHA) ? SDL_DisplayFormat(source) : nullptr;
}

void lacher(Scene* s) {
    if (s->tenue) SDL_FreeSurface(s->tenue);
    s->tenue = nullptr;
}

void dessiner_tenue(const Scene* s, int slot) {
    pf_blit(s->tenue ? s->tenue : image(s->r, slot), nullptr, s->ecran, 0, 0);
}

// The ending's first picture carries the score in four digits, leading zeros drawn.
void dessiner_image(const Scene* s, const int32_t* slots) {
    dessiner_tenue(s, slots[s->image]);
    if (s->sorte != SCENE_FIN || s->image != 0) return;
    // Levels cap the score at 9999; a score outside 0..9999 must still pick digit pictures.
    const int32_t v = std::clamp<int32_t>(s->score, 0, 9999);
    const int32_t chiffres[4] = {v / 1000, v / 100 % 10, v / 10 % 10, v % 10};
    for (int i = 0; i < 4; ++i) dessiner(s, IMG_ZERO + chiffres[i], FIN_X_CHIFFRES[i], FIN_Y_CHIFFRES);
}

// The three pictures of the intro or the ending, each shown pass after pass until RETURN
// (once its first passes are over) or a window close.
Pas pas_images(Scene* s, const int32_t* slots) {
    const uint32_t maintenant = pf_horloge();
    if (s->image == 3) {
        if (s->sorte == SCENE_FIN) pf_fondu_musique(FONDU_FIN_MS);  // it finishes during the next screen
        s->finie = true;
        s->issue = 1;
        return pas_sans_trame(maintenant);
    }
    if (s->passe < 0) {  // a picture's first pass is shown at once
        tenir(s, slots[s->image]);
        s->passe = 0;
        s->debut_passe = maintenant;
        return montrer_vue(s, s->image, maintenant, maintenant, [s, slots] { dessiner_image(s, slots); });
    }
    bool partir = false;
    SDL_Event e;
    while (pf_evenement(&e)) {
        if (e.type == SDL_QUIT) partir = true;
        else if (touche(e, SDLK_RETURN) && s->passe >= PASSES_SOURDES_IMAGE) partir = true;
    }
    const uint32_t montrer = fin_de_passe(s, maintenant);
    if (partir || pf_arret_demande()) {
        // The next picture's first pass is shown in the same frame, once this pass's time is up.
        lacher(s);
        ++s->image;
        s->passe = -1;
        return pas_sans_trame(montrer);
    }
    ++s->passe;
    return montrer_vue(s, s->image, montrer, montrer, [s, slots] { dessiner_image(s, slots); });
}

// The title's picture and whether the coin is lit: two passes of four show the same. The
// picture, kept as loaded like the intro's, is drawn through its copy (tenir), made again
// once the hidden code changes it.
Pas montrer_titre(Scene* s, uint32_t montrer) {
    const bool triche = s->tabs >= TABS_CODE, allume = s->phase <= 2;
    return montrer_vue(s, (triche ? 2 : 0) + (allume ? 1 : 0), montrer, montrer, [s, triche, allume] {
        const int slot = triche ? IMG_TITRE_CHEAT : IMG_TITRE2;
        if (!s->tenue) tenir(s, slot);
        dessiner_tenue(s, slot);
        if (allume) dessiner(s, IMG_COIN, TITRE_X_CLIGNOTANT, TITRE_Y_CLIGNOTANT);
    });
}

}  // namespace

Pas pas_intro(Scene* s) { return pas_images(s, IMAGES_INTRO); }

Pas pas_fin(Scene* s) {
    if (!s->commencee) {
        s->commencee = true;
        pf_jouer_musique(musique(s->r, MUS_BYE), 0);
    }
    return pas_images(s, IMAGES_FIN);
}

// Each pass: the title's picture and the blinking coin, then the events, then 250 ms before
// the next pass. RETURN leaves at once; a quit leaves once the 250 ms are over.
Pas pas_titre(Scene* s) {
    const uint32_t maintenant = pf_horloge();
    if (s->passe < 0) {
        s->passe = 0;
        return montrer_titre(s, maintenant);
    }
    bool quitter = false;
    SDL_Event e;
    while (pf_evenement(&e)) {
        if (e.type == SDL_QUIT || touche(e, SDLK_ESCAPE)) {
            quitter = true;
        } else if (touche(e, SDLK_RETURN) && s->passe >= PASSES_SOURDES_TITRE) {
            // RETURN wins over a quit asked earlier in the same batch.
            s->finie = true;
            s->issue = s->tabs >= TABS_CODE ? MODE_CHEAT : MODE_NORMAL;
            return pas_sans_trame(maintenant);
        } else if (touche(e, SDLK_TAB) && s->tabs < TABS_CODE) {
            // The count stops at the code's length: more presses change nothing.
            if (s->tabs == TABS_CODE - 1) {
                pf_jouer_son(CANAL_JOUEUR, son(s->r, SON_COLD4), 0);
                lacher(s);  // the copy of the title's picture: the hidden mode's is shown from now on
            }
            ++s->tabs;
        }
    }
    const uint32_t montrer = maintenant + PAS_TITRE_MS;
    s->phase = s->phase % 4 + 1;
    if (quitter || pf_arret_demande()) {
        s->finie = true;
        s->issue = 0;
        return pas_sans_trame(montrer);
    }
    ++s->passe;
    return montrer_titre(s, montrer);
}

// Each pass: the picture of the choice, then the events. ESCAPE fades the music out and
// leaves a second later (the events after it in the same batch are read then); RETURN
// sounds, fades and answers a second later.
Pas pas_continue(Scene* s) {
    const uint32_t maintenant = pf_horloge();
    if (!s->commencee) {
        s->commencee = true;
        pf_jouer_musique(musique(s->r, MUS_CONTINUE), 0);
        s->debut_passe = maintenant;
        return montrer_vue(s, s->choix, maintenant, maintenant, [s] { dessiner(s, IMG_CONTINUE1); });
    }
    SDL_Event e;
    while (pf_evenement(&e)) {
        if (e.type == SDL_QUIT) {
            s->partir = true;
        } else if (touche(e, SDLK_ESCAPE)) {
            pf_fondu_musique(FONDU_CONTINUE_MS);
            s->partir = true;
            return pas_sans_trame(maintenant + FONDU_CONTINUE_MS);
        } else if (touche(e, SDLK_RIGHT) && s->choix == 1) {
            s->choix = -1;
            pf_jouer_son(CANAL_JOUEUR, son(s->r, SON_COLD4), 0);
        } else if (touche(e, SDLK_LEFT) && s->choix == -1) {
            s->choix = 1;
            pf_jouer_son(CANAL_JOUEUR, son(s->r, SON_COLD4), 0);
        } else if (touche(e, SDLK_RETURN)) {
            pf_jouer_son(CANAL_JOUEUR, son(s->r, SON_COLD1), 0);
            pf_fondu_musique(FONDU_CONTINUE_MS);
            s->finie = true;
            s->issue = s->choix;
            return pas_sans_trame(maintenant + FONDU_CONTINUE_MS);
        }
    }
    const uint32_t montrer = fin_de_passe(s, maintenant);
    if (s->partir || pf_arret_demande()) {
        s->finie = true;
        s->issue = 0;
        return pas_sans_trame(montrer);
    }
    return montrer_vue(s, s->choix, montrer, montrer,
                       [s] { dessiner(s, s->choix == 1 ? IMG_CONTINUE1 : IMG_CONTINUE2); });
}

// The picture is flipped once and stays; then each frame is two frame periods with the
// events read at its start, until a key that leaves (one more period, and the screen ends).
// It is drawn once (montrer_vue).
Pas pas_game_over(Scene* s) {
    const uint32_t maintenant = pf_horloge();
    auto dessiner_fond = [s] {
        if (s->tenue) pf_blit(s->tenue, nullptr, s->ecran, 0, 0);
        else pf_remplir(s->ecran, SDL_MapRGB(s->ecran->format, 0, 0, 0));
    };
    if (!s->commencee) {
        s->commencee = true;
        // Loaded anew rather than read from the catalogue; when it cannot be had the screen
        // is black, and the player still leaves it with a key. Only a regular file is opened:
        // a FIFO put in its place since start-up would make the loader wait for ever.
        constexpr const char* FICHIER = "Images/Bad.png";
        SDL_Surface* chargee = defaut_nature(FICHIER).empty() ? IMG_Load(FICHIER) : nullptr;
        s->tenue = chargee ? SDL_DisplayFormat(chargee) : nullptr;
        if (chargee) SDL_FreeSurface(chargee);
        return montrer_vue(s, 0, maintenant, maintenant, dessiner_fond);
    }
    const Pas pas =
        montrer_vue(s, 0, maintenant + PERIODE_NIVEAU_MS, maintenant + 2 * PERIODE_NIVEAU_MS, dessiner_fond);
    bool partir = false;
    SDL_Event e;
    while (pf_evenement(&e))
        if (e.type == SDL_QUIT || touche(e, SDLK_ESCAPE) || touche(e, SDLK_RETURN)) partir = true;
    if (partir || pf_arret_demande()) {
        lacher(s);
        s->finie = true;
        s->issue = 1;
        return pas_sans_trame(maintenant + PERIODE_NIVEAU_MS);
    }
    return pas;
}

// 50 passes of 100 ms: the board, and over it the wave of the phase. Events are left
// queued: they reach the next level.
Pas pas_interlude(Scene* s) {
    const uint32_t maintenant = pf_horloge();
    uint32_t montrer = maintenant;
    if (s->passe >= 0) {
        montrer = maintenant + PAS_INTERLUDE_MS;
        s->phase = s->phase % 4 + 1;
        if (s->passe + 1 >= PASSES_INTERLUDE || pf_arret_demande()) {
            s->finie = true;
            s->issue = 0;
            return pas_sans_trame(montrer);
        }
    }
    ++s->passe;
    // Phases 2 and 4 show the same, but never one after the other: every pass is new.
    return montrer_vue(s, s->phase, montrer, montrer, [s] {
        dessiner(s, IMG_SCORE_BILAN);
        if (s->phase == 2 || s->phase == 4) dessiner(s, IMG_SCORE_BILAN_VAGUE1);
        else if (s->phase == 3) dessiner(s, IMG_SCORE_BILAN_VAGUE2);
    });
}
