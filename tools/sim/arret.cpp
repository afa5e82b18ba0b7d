#include "tools/sim/arret.h"

#include <signal.h>

#include <cstdio>

#include "platform/simulation.h"

namespace {

volatile sig_atomic_t recu = 0;

void noter(int numero) { recu = numero; }

}  // namespace

void ecouter_signaux() {
    for (int numero : {SIGINT, SIGTERM}) {
        struct sigaction avant {};
        if (sigaction(numero, nullptr, &avant) != 0 || avant.sa_handler == SIG_IGN) continue;
        struct sigaction a {};
        a.sa_handler = noter;
        sigemptyset(&a.sa_mask);
        // No SA_RESTART: a wait for a child (the reference simulator) returns to look.
        a.sa_flags = SA_RESETHAND;   // the second one is not ours: it kills
        sigaction(numero, &a, nullptr);
    }
}

int signal_recu() { return recu; }

void transmettre_signal() {
    if (recu) sim_demander_arret(recu);
}

void finir_si_signal() {
    const int numero = recu;
    if (!numero) return;
    std::fflush(nullptr);
    signal(numero, SIG_DFL);
    raise(numero);
}
