// The frame loop that the desktop and the simulator share (what it does is said in
// platform/plateforme.h): each platform gives its own step call, wait, flip and frame end,
// and the frames are cut at the same steps on both. Private to platform/.
#pragma once

#include "platform/plateforme.h"

// appeler(pas, jeu) runs one step; attendre_jusqua(t) waits for tick time t (no wait when it
// has come, none at all once an end is asked for); montrer() flips the screen; finir_trame()
// ends the frame.
template <class Appeler, class Attendre, class Montrer, class FinirTrame>
void derouler_trames(PasDuJeu pas, void* jeu, Appeler appeler, Attendre attendre_jusqua, Montrer montrer,
                     FinirTrame finir_trame) {
    for (;;) {
        const Pas p = appeler(pas, jeu);
        if (!p.continuer) return;
        attendre_jusqua(p.montrer);
        if (p.fin == PAS_IMAGE) montrer();
        if (p.fin != PAS_SANS_TRAME) finir_trame();
        attendre_jusqua(p.suivant);
    }
}
