// The game binary: the whole life of the program is lancer_jeu (shell/jeu.h).
#include "shell/jeu.h"

int main(int argc, char** argv) {
    (void)argc;
    return lancer_jeu(argv[0]);
}
