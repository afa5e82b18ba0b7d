// The game binary: the whole life of the program is lancer_jeu (shell/jeu.h). Ended by
// Ctrl+C or SIGTERM, it dies of that signal once everything is released.
#include "platform/plateforme.h"
#include "shell/jeu.h"

int main(int argc, char** argv) {
    (void)argc;
    const int statut = lancer_jeu(argv[0]);
    pf_finir_comme_demande();
    return statut;
}
