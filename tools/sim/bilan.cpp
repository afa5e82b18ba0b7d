// The tally of a level run, read from outside the level (see tools/sim/bilan.h).
#include "tools/sim/bilan.h"

#include <algorithm>

#include "engine/observation.h"
#include "objects/collision.h"
#include "platform/simulation.h"
#include "shell/table_ressources.h"

void suivre_bilan(BilanCourse* b) {
    const ObservationNiveau* o = observation_niveau();
    if (!o || !o->niveau) {
        // Between levels (or before the Niveau exists) there is nothing to follow; the
        // next level starts its follow-up afresh and keeps adding to the counts.
        b->joueur_vu = false;
        b->slots_vus = 0;
        b->intacts.clear();
        b->tirs.clear();
        b->joueur_vulnerable = false;
        return;
    }
    const Niveau* n = o->niveau;
    const Vaisseau* j = n->joueur;

    if (b->joueur_vu && j->vie < b->vie_precedente) b->vies_perdues += b->vie_precedente - j->vie;
    b->joueur_vu = true;
    b->vie_precedente = j->vie;

    // Bullets absorbed in the frame that just ended: the Niveau removes an absorbed bullet
    // from its enemy's slot while it overlaps the ship and has the ship's colour. The ship
    // does not move and keeps its colour inside the Niveau's update, so its state now is the
    // one the bullets were tested against.
    if (b->joueur_vulnerable) {
        for (const BilanCourse::TirSuivi& s : b->tirs) {
            if (s.ennemi->corps->tirs[s.slot] == s.tir) continue;   // still in flight
            if (s.copie.type == j->couleur && collision_tir(&s.copie, j)) ++b->absorbes;
        }
    }

    for (; b->slots_vus < n->nb_admis; ++b->slots_vus) {
        ++b->admis;
        const Ennemi* e = n->actifs[b->slots_vus];
        if (e) b->intacts.push_back(e);
    }
    // Only a kill starts an enemy's explosion.
    auto detruit = [](const Ennemi* e) { return e->corps->etape_explosion != 0; };
    const auto fin = std::remove_if(b->intacts.begin(), b->intacts.end(), detruit);
    b->detruits += static_cast<int32_t>(b->intacts.end() - fin);
    b->intacts.erase(fin, b->intacts.end());

    // What the next frame's update will test the ship against.
    b->joueur_vulnerable = j->invincibilite == 0 && j->etape_explosion == 0;
    b->tirs.clear();
    if (!b->joueur_vulnerable) return;
    for (int32_t i = 0; i < n->nb_admis; ++i) {
        const Ennemi* e = n->actifs[i];
        if (!e || e->corps->nb_tirs <= 0) continue;
        for (int32_t k = 0; k < e->corps->nb_tirs_max; ++k) {
            const Tir* t = e->corps->tirs[k];
            if (t) b->tirs.push_back({e, k, t, *t});
        }
    }
}

int slot_du_fichier(const std::string& chemin) {
    for (const EmplacementRessource& e : TABLE_RESSOURCES) {
        if (chemin == e.chemin) return e.slot;
    }
    return -1;
}

Journal lire_journal() {
    Journal jo;
    for (const AppelMixeur& e : sim_journal()) {
        if (e.genre == AppelMixeur::SON) {
            const int slot = slot_du_fichier(e.chemin);
            ++jo.sons[slot];
            if (slot == SON_SHOT1 && e.canal == 0) ++jo.tirs;
        } else if (e.genre == AppelMixeur::MUSIQUE) {
            ++jo.musiques[slot_du_fichier(e.chemin)];
        }
    }
    return jo;
}
