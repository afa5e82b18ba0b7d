// The floor of a level's frame: the level set up by the engine as it sets up itself (its own
// background, overlay and display images, its ship) but with an empty roster, and the frame
// loop's order without input (scroll, background, the Niveau's rules and drawing, flip).
// Timed frame by frame like --bench times a real level.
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

// No enemy, one Niveau slot.
Roster roster_vide(const Ressources*) { return Roster{allouer_tableau<Ennemi*>(1), 0, 1}; }

}  // namespace

std::vector<double> mesurer_plancher(const ParametresNiveau& ligne, const Ressources* r, SDL_Surface* ecran,
                                     int trames) {
    using Horloge = HorlogeCpu;
    std::vector<double> couts;
    ParametresNiveau vide = ligne;
    vide.construire = roster_vide;
    Partie p{};
    p.par = &vide;
    p.ecran = ecran;
    p.r = r;
    p.periode = PERIODE_NIVEAU_MS;
    p.etat.trame_fin = -1;
    try {
        construire_partie(p, mode_du_niveau(ligne, MODE_NORMAL), 0);
        couts.reserve(static_cast<size_t>(trames));
        for (int i = 0; i < trames && !signal_recu(); ++i) {   // Ctrl+C or SIGTERM ends it
            const Horloge::time_point debut = Horloge::now();
            for (int32_t k = 0; k < vide.pas_par_image; ++k) defiler(p, 2);
            dessiner_fond(p, p.etat.fond_courant);
            avancer(p);
            dessiner(p);
            pf_flip(ecran);
            couts.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
            pf_attendre(PERIODE_NIVEAU_MS);
        }
    } catch (const RepriseNiveau&) {
        couts.clear();
    }
    liberer_tout();
    return couts;
}
