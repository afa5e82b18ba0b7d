// The desktop's frame loop (platform/reelle.cpp) over the steps a game took in the
// simulator: each line of the file given is one step, how it ended (0 no frame end, 1 a
// still picture, 2 a picture).
// The steps are given again at once, deadlines and all (nothing here waits), and the number
// of frames the desktop counted is printed, for tests/platform/test_trames.cpp to set beside the
// simulator's. Linked with the real platform, SDL's dummy video driver.
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/plateforme.h"

namespace {

struct Rejeu {
    std::vector<int> pas;
    size_t suivant = 0;
};

Pas rejouer(void* p) {
    Rejeu& r = *static_cast<Rejeu*>(p);
    if (r.suivant == r.pas.size()) return PAS_FINI;
    const uint32_t maintenant = pf_horloge();
    return {true, static_cast<FinPas>(r.pas[r.suivant++]), maintenant, maintenant};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestravel-trames-bureau STEPS\n");
        return 2;
    }
    Rejeu r;
    std::ifstream f(argv[1]);
    for (int fin; f >> fin;) {
        if (fin < PAS_SANS_TRAME || fin > PAS_IMAGE) return 2;
        r.pas.push_back(fin);
    }
    if (!f.eof() || r.pas.empty()) {
        std::fprintf(stderr, "kestravel-trames-bureau: %s: no steps, or a line that is not one\n", argv[1]);
        return 2;
    }
    if (!pf_ouvrir_ecran("Kestravel") || !pf_demarrer()) return 1;
    pf_boucle(rejouer, &r);
    std::printf("%llu\n", static_cast<unsigned long long>(pf_trames()));
    pf_fermer();
    return 0;
}
