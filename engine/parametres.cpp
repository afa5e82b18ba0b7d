// The six rows of the list of levels. Each row's roster is its level's scenario as built by
// the scenario interpreter; nothing else of the level's content is known here.
//
// To add a level: write its content (levels/contenuN.cpp, declared in levels/contenus.h),
// give it an entry point beside the others (engine/niveaux.h), put its row here in the
// order it is played, and raise NOMBRE_NIVEAUX (engine/parametres.h). The checks below the
// table stop the build if a row is missing or incomplete.
#include "engine/parametres.h"

#include <iterator>

#include "engine/niveaux.h"
#include "levels/contenus.h"

namespace {

// Level 1 starts from 0 and its entry takes no score.
Resultat* jouer_niveau_1_de_zero(SDL_Surface* ecran, int32_t mode, int32_t, uint32_t periode, const Ressources* r) {
    return jouer_niveau_1(ecran, mode, periode, r);
}

// Every field of every row is written out: a field left out stops the build.
#pragma GCC diagnostic error "-Wmissing-field-initializers"
constexpr ParametresNiveau TABLE[] = {
    // Level 1
    {
        .numero = 1,
        .nom = "1",
        .titre = "level 1",
        .jouer = jouer_niveau_1_de_zero,
        .scenario = scenario_1,
        .mode_impose = 0,
        .score_apporte = false,
        .carte_titre = IMG_LEVEL1,
        .fond = IMG_NUAGES_LEGER,
        .fond2 = SANS_SLOT,
        .fond_vieux = IMG_NUAGES_LEGER_VIEUX,
        .cadre = IMG_CONTOUR21_LEGER2,
        .gerer_final = false,
        .musique = MUS_SKY,
        .pas_par_image = 1,
        .regle_fond = FOND_FIXE,
        .seuil_phase1_ms = 0,
        .seuil_phase2_ms = 0,
        .alerte = true,
        .debut_alerte = 65000,
        .image_alerte = IMG_WARNING,
        .musique_boss = MUS_BOSS,
        .jauge_boss = true,
        .facteur_barre = 0.284,
        .nb_retires = 1,
        .invincibilite_fin = 200,
        .premier_fragment = 2,
        .limite_ms = 0,
        .verdict = false,
    },
    // Level 2
    {
        .numero = 2,
        .nom = "2",
        .titre = "level 2",
        .jouer = jouer_niveau_2,
        .scenario = scenario_2,
        .mode_impose = 0,
        .score_apporte = true,
        .carte_titre = IMG_LEVEL2,
        .fond = IMG_ROUGE,
        .fond2 = SANS_SLOT,
        .fond_vieux = IMG_ROUGE_VIEUX,
        .cadre = IMG_CONTOUR21_LEGER2,
        .gerer_final = false,
        .musique = MUS_NUAGES,
        .pas_par_image = 2,
        .regle_fond = FOND_FIXE,
        .seuil_phase1_ms = 0,
        .seuil_phase2_ms = 0,
        .alerte = true,
        .debut_alerte = 125000,
        .image_alerte = IMG_WARNING,
        .musique_boss = MUS_BOSS,
        .jauge_boss = true,
        .facteur_barre = 0.284,
        .nb_retires = 3,
        .invincibilite_fin = 200,
        .premier_fragment = 1,
        .limite_ms = 0,
        .verdict = false,
    },
    // Level 3
    {
        .numero = 3,
        .nom = "3",
        .titre = "level 3",
        .jouer = jouer_niveau_3,
        .scenario = scenario_3,
        .mode_impose = 0,
        .score_apporte = true,
        .carte_titre = IMG_LEVEL3,
        .fond = IMG_VILLE,
        .fond2 = SANS_SLOT,
        .fond_vieux = IMG_VILLE_VIEUX,
        .cadre = IMG_CONTOUR21_LEGER2,
        .gerer_final = false,
        .musique = MUS_VILLE,
        .pas_par_image = 2,
        .regle_fond = FOND_FIXE,
        .seuil_phase1_ms = 0,
        .seuil_phase2_ms = 0,
        .alerte = true,
        .debut_alerte = 81000,
        .image_alerte = IMG_BEHIND,
        .musique_boss = MUS_BOSS,
        .jauge_boss = true,
        .facteur_barre = 0.284,
        .nb_retires = 2,
        .invincibilite_fin = 450,
        .premier_fragment = 1,
        .limite_ms = 0,
        .verdict = false,
    },
    // Level 4
    {
        .numero = 4,
        .nom = "4",
        .titre = "level 4",
        .jouer = jouer_niveau_4,
        .scenario = scenario_4,
        .mode_impose = 0,
        .score_apporte = true,
        .carte_titre = IMG_LEVEL4,
        .fond = IMG_FILS,
        .fond2 = IMG_FILS1,
        .fond_vieux = IMG_FILS_VIEUX,
        .cadre = IMG_CONTOUR4,
        .gerer_final = false,
        .musique = MUS_MGS,
        .pas_par_image = 2,
        .regle_fond = FOND_BOSS,
        .seuil_phase1_ms = 0,
        .seuil_phase2_ms = 0,
        .alerte = true,
        .debut_alerte = 168000,
        .image_alerte = IMG_LUCK,
        .musique_boss = MUS_LAST2,
        .jauge_boss = true,
        .facteur_barre = 0.071,
        .nb_retires = 0,
        .invincibilite_fin = 400,
        .premier_fragment = 1,
        .limite_ms = 0,
        .verdict = false,
    },
    // Level 5
    {
        .numero = 5,
        .nom = "5",
        .titre = "level 5",
        .jouer = jouer_niveau_5,
        .scenario = scenario_5,
        .mode_impose = 0,
        .score_apporte = true,
        .carte_titre = IMG_LEVEL5,
        .fond = IMG_USINE,
        .fond2 = IMG_USINE2,
        .fond_vieux = IMG_USINE_VIEUX,
        .cadre = IMG_CONTOUR21_EXPLOSE,
        .gerer_final = false,
        .musique = MUS_REALITY,
        .pas_par_image = 2,
        .regle_fond = FOND_TEMPS,
        .seuil_phase1_ms = 39999,
        .seuil_phase2_ms = 119999,
        .alerte = true,
        .debut_alerte = 176000,
        .image_alerte = IMG_LUCK,
        .musique_boss = MUS_BYE_BOSS,
        .jauge_boss = true,
        .facteur_barre = 0.071,
        .nb_retires = 0,
        .invincibilite_fin = 450,
        .premier_fragment = 1,
        .limite_ms = 0,
        .verdict = false,
    },
    // Final level
    {
        .numero = 6,
        .nom = "final",
        .titre = "final level",
        .jouer = jouer_niveau_final,
        .scenario = scenario_final,
        .mode_impose = MODE_CHEAT,   // the final level is always played in the hidden mode
        .score_apporte = true,
        .carte_titre = IMG_NOIR,
        .fond = IMG_LEVEL_END,
        .fond2 = SANS_SLOT,
        .fond_vieux = IMG_LEVEL_END_VIEUX,
        .cadre = IMG_CONTOUR3,
        .gerer_final = true,
        .musique = MUS_ADIOS,
        .pas_par_image = 2,
        .regle_fond = FOND_FIXE,
        .seuil_phase1_ms = 0,
        .seuil_phase2_ms = 0,
        .alerte = false,
        .debut_alerte = 0,
        .image_alerte = SANS_SLOT,
        .musique_boss = SANS_SLOT,
        .jauge_boss = false,
        .facteur_barre = 0.0,
        .nb_retires = 0,
        .invincibilite_fin = 450,
        .premier_fragment = 1,
        .limite_ms = 78000,
        .verdict = true,
    },
};

// Every row is there, in its place, with a name of its own and a title, and the final
// level (the one the sequence ends on, with no interlude before it and its result not
// examined) is the last: a row left out stops the build here, as a field left out of a row
// (its entry, its scenario ...) stops it above.
constexpr bool rangee(const ParametresNiveau& p, int place) {
    return p.numero == place && p.nom && *p.nom && p.titre && *p.titre;
}
constexpr bool table_complete() {
    for (int i = 0; i < NOMBRE_NIVEAUX; ++i) {
        if (!rangee(TABLE[i], i + 1)) return false;
        for (int j = 0; j < i; ++j)
            if (std::char_traits<char>::compare(TABLE[i].nom, TABLE[j].nom,
                                                std::char_traits<char>::length(TABLE[i].nom) + 1) == 0)
                return false;
        if (TABLE[i].gerer_final != (i == NOMBRE_NIVEAUX - 1)) return false;
    }
    return true;
}
static_assert(std::size(TABLE) == NOMBRE_NIVEAUX, "the list of levels has NOMBRE_NIVEAUX rows");
static_assert(table_complete(), "every row has its place and a name of its own; the final level is the last row");

}  // namespace

const ParametresNiveau* parametres_niveau(int numero) {
    if (numero < 1 || numero > NOMBRE_NIVEAUX) return nullptr;
    return &TABLE[numero - 1];
}

const ParametresNiveau* niveau_nomme(const std::string& nom) {
    for (const ParametresNiveau& p : TABLE)
        if (nom == p.nom) return &p;
    return nullptr;
}

std::string noms_des_niveaux(const char* separateur) {
    std::string noms;
    for (const ParametresNiveau& p : TABLE) {
        if (!noms.empty()) noms += separateur;
        noms += p.nom;
    }
    return noms;
}

int32_t mode_du_niveau(const ParametresNiveau& par, int32_t mode) {
    return par.mode_impose ? par.mode_impose : mode;
}

Roster construire_roster(const ParametresNiveau& par, const Ressources* r) {
    return par.construire ? par.construire(r) : construire_scenario(par.scenario(), r);
}
