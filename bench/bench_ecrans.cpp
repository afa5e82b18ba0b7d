// The front-end screens on the real platform, for bench/bureau.sh: the game's own start-up
// and sequence (lancer_jeu) with levels that end at once, so that every screen comes within
// seconds under a real display: "perdu" loses level 1 (then the continue question and, once
// refused, the game-over picture), "gagne" clears every level (the interludes, then the
// ending). Each screen or level entered is printed on standard output as it begins.
// kestravel-bench-ecrans --sdl prints the version of the SDL 1.2 it loads.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/plateforme.h"
#include "shell/couture.h"
#include "shell/jeu.h"

namespace {

int32_t issue = RESULTAT_GAGNE;

Resultat* finir(int32_t score) {
    auto* r = static_cast<Resultat*>(std::malloc(sizeof(Resultat)));
    if (r) *r = {issue, issue == RESULTAT_GAGNE ? score + 100 : 0};
    return r;
}
Resultat* finir_niveau(const ParametresNiveau&, SDL_Surface*, int32_t, int32_t score, uint32_t, const Ressources*) {
    return finir(score);
}

const char* nom(StadeJeu e) {
    switch (e) {
    case STADE_INTRO: return "intro";
    case STADE_TITRE: return "title";
    case STADE_NIVEAU: return "level";
    case STADE_RESULTAT_NIVEAU: return "result";
    case STADE_CONTINUE: return "continue";
    case STADE_GAME_OVER: return "game-over";
    case STADE_INTERLUDE: return "interlude";
    case STADE_FIN: return "ending";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--sdl") == 0) {  // the SDL 1.2 this process loaded
        const SDL_version* v = SDL_Linked_Version();
        std::printf("%d.%d.%d\n", v->major, v->minor, v->patch);
        return 0;
    }
    if (argc != 2 || (std::strcmp(argv[1], "perdu") != 0 && std::strcmp(argv[1], "gagne") != 0)) {
        std::fprintf(stderr, "usage: kestravel-bench-ecrans perdu|gagne\n");
        return 2;
    }
    issue = std::strcmp(argv[1], "perdu") == 0 ? RESULTAT_PERDU : RESULTAT_GAGNE;
    couture.niveau_remplacant = finir_niveau;
    couture.observateur_jeu = [](const ObservationJeu& o) {
        std::printf("%s\n", nom(o.stade));
        std::fflush(stdout);
    };
    const int statut = lancer_jeu(argv[0]);
    pf_finir_comme_demande();
    return statut;
}
