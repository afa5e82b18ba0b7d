// The floor of a level's frame: the level set up by the engine as it sets up itself (its own
// background, overlay and display images, its ship) but with an empty roster, and the frame
// loop's order without input (scroll, background, the Niveau's rules and drawing), stepped
// by the platform's frame loop, which flips. Timed frame by frame like --bench times a real
// level.
#include "tools/sim/plancher.h"

#include <chrono>

#include "engine/parametres.h"
#include "engine/partie.h"
#include "objects/arene.h"
#include "objects/ressources.h"
#include "platform/plateforme.h"
#include "tools/sim/arret.h"
#include "tools/sim/horloge_cpu.h"

namespace {

using Horloge = HorlogeCpu;

// No enemy, one Niveau slot.
Roster roster_vide(const Ressources*) { return Roster{allouer_tableau<Ennemi*>(1), 0, 1}; }

// The floor being measured: a frame's cost runs from the start of its step to the start of
// the next one, so that it holds the frame's flip and end as the platform's loop makes them.
struct Plancher {
    Partie p;
    int trames;
    std::vector<double> couts;
    bool mesure = false;          // a frame was begun and its cost is still to be taken
    bool reprise = false;         // the arena failed: no figure
    Horloge::time_point debut;
};

Pas pas_plancher(void* plancher) {
    Plancher& f = *static_cast<Plancher*>(plancher);
    const Horloge::time_point maintenant = Horloge::now();
    if (f.mesure) f.couts.push_back(std::chrono::duration<double, std::milli>(maintenant - f.debut).count());
    // Ctrl+C or SIGTERM ends it
    if (static_cast<int>(f.couts.size()) >= f.trames || signal_recu()) return PAS_FINI;
    f.mesure = true;
    f.debut = maintenant;
    try {
        for (int32_t k = 0; k < f.p.par->pas_par_image; ++k) defiler(f.p, 2);
        dessiner_fond(f.p, f.p.etat.fond_courant);
        avancer(f.p);
        dessiner(f.p);
    } catch (const RepriseNiveau&) {
        f.reprise = true;
        return PAS_FINI;
    }
    const uint32_t t = pf_horloge();
    return pas_image(t, t + PERIODE_NIVEAU_MS);
}

}  // namespace

std::vector<double> mesurer_plancher(const ParametresNiveau& ligne, const Ressources* r, SDL_Surface* ecran,
                                     int trames) {
    ParametresNiveau vide = ligne;
    vide.construire = roster_vide;
    Plancher f{};
    f.p.par = &vide;
    f.p.ecran = ecran;
    f.p.r = r;
    f.p.periode = PERIODE_NIVEAU_MS;
    f.p.etat.trame_fin = -1;
    f.trames = trames;
    try {
        construire_partie(f.p, mode_du_niveau(ligne, MODE_NORMAL), 0);
    } catch (const RepriseNiveau&) {
        f.reprise = true;
    }
    if (!f.reprise) {
        f.couts.reserve(static_cast<size_t>(trames));
        pf_boucle(pas_plancher, &f);
    }
    liberer_tout();
    if (f.reprise) f.couts.clear();
    return f.couts;
}
