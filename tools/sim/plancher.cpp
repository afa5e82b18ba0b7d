// The floor of a level's frame: the level's own background, overlay and display images,
// a Niveau with an empty roster, and the frame loop's drawing order (scroll, background,
// gerer_niveau, flip). Timed frame by frame like --bench times a real level.
#include "tools/sim/plancher.h"

#include <chrono>

#include "engine/commandes.h"
#include "engine/parametres.h"
#include "objects/arene.h"
#include "tools/sim/arret.h"
#include "tools/sim/horloge_cpu.h"
#include "objects/decor.h"
#include "objects/dessin.h"
#include "objects/niveau.h"
#include "objects/ressources.h"
#include "platform/plateforme.h"

std::vector<double> mesurer_plancher(const ParametresNiveau& ligne, const Ressources* r, SDL_Surface* ecran,
                                     int trames) {
    using Horloge = HorlogeCpu;
    std::vector<double> couts;
    const ParametresNiveau* par = &ligne;
    try {
        Vaisseau* joueur = creer_joueur(mode_du_niveau(ligne, MODE_NORMAL), r);
        Niveau* n = creer_niveau(joueur, 1, pf_horloge(), image(r, IMG_BARRE), image(r, IMG_1P),
                                 image(r, IMG_VIE), image(r, IMG_VIE2), FICHIER_POLICE_NIVEAU);
        fixer_barres(n, image(r, IMG_BARRE_ROUGE), image(r, IMG_BARRE_BLEU));
        SDL_Surface* fond = image(r, par->fond);
        SDL_Surface* cadre = image(r, par->cadre);
        Defilement d = creer_defilement(fond);
        const Rect plein_ecran = creer_rect(0, 0, 640, 480);
        preparer_cadre(n->dessin, cadre);
        couts.reserve(static_cast<size_t>(trames));
        for (int i = 0; i < trames && !signal_recu(); ++i) {   // Ctrl+C or SIGTERM ends it
            const Horloge::time_point debut = Horloge::now();
            for (int32_t k = 0; k < par->pas_par_image; ++k) pas_defilement(&d, 2);
            dessiner_defilement(&d, fond, ecran);
            if (par->gerer_final) gerer_niveau_final(n, cadre, &plein_ecran, ecran);
            else gerer_niveau(n, cadre, &plein_ecran, ecran);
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
