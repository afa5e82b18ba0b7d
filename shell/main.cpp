// The game binary: the whole life of the program is lancer_jeu (shell/jeu.h). Ended by
// Ctrl+C or SIGTERM, it dies of that signal once everything is released. Whatever escapes
// the game (memory running out where nothing else catches it) is one line and status 1,
// not an abort.
#include <cstdio>
#include <exception>
#include <new>

#include "platform/plateforme.h"
#include "shell/jeu.h"

int main(int argc, char** argv) {
    (void)argc;
    int statut = 1;
    try {
        statut = lancer_jeu(argv[0]);
    } catch (const std::bad_alloc&) {
        std::fputs("Kestravel: Out of memory\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Kestravel: %s\n", e.what());
    }
    pf_finir_comme_demande();
    return statut;
}
