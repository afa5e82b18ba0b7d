// Benchmark: how long each level of the list takes to build its roster before its first
// frame (construire_scenario into the arena, released between builds). Prints the median of
// several builds per level; the content itself is made once, on first use, and timed apart.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/parametres.h"
#include "levels/modele.h"
#include "levels/scenario.h"
#include "objects/arene.h"

namespace {

using Horloge = std::chrono::steady_clock;

double ms_depuis(Horloge::time_point debut) {
    return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int nb_constructions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // Small stand-in pictures: building reads only the slots, never the pixels.
    Ressources r{};
    for (SDL_Surface*& s : r.images) s = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0, 0, 0, 0);

    std::printf("level   enemies   content (first use) ms   build ms (median of %d)   min   max\n",
                nb_constructions);
    for (int numero = 1; numero <= NOMBRE_NIVEAUX; ++numero) {
        const ParametresNiveau& par = *parametres_niveau(numero);
        Horloge::time_point t = Horloge::now();
        const Scenario& s = par.scenario();
        const double contenu = ms_depuis(t);
        std::vector<double> durees;
        int32_t ennemis = 0;
        for (int i = 0; i < nb_constructions; ++i) {
            t = Horloge::now();
            ennemis = construire_scenario(s, &r).nombre;
            durees.push_back(ms_depuis(t));
            liberer_tout();
        }
        std::sort(durees.begin(), durees.end());
        std::printf("%-7s %7d   %22.2f   %24.2f   %5.2f %5.2f\n", par.nom, ennemis, contenu,
                    durees[durees.size() / 2], durees.front(), durees.back());
    }
    for (SDL_Surface* s : r.images) SDL_FreeSurface(s);
    return 0;
}
