// What makes each of the six levels its own, seen the way a player sees and hears it: one
// whole run per level on the simulated platform (tests/engine/moteur_test.h), from the title card
// to the last frame of the end sequence, read back through the screen's pixels and the
// sound log. The expected values are written out here, level by level; nothing is read
// back from the level table.
#include <algorithm>

#include "engine/boss.h"
#include "tests/engine/moteur_test.h"

using namespace moteur_test;

namespace {

struct Ligne {
    int numero;
    int carte_titre;
    int cadre;
    int fond;
    int fond_vieux;
    int musique;
    int pixels_par_trame;     // scroll speed at the start of play
    uint32_t alerte_ms;       // play time at which the warning starts; 0: no warning
    int banniere;
    int musique_boss;
    int32_t jauge;            // gauge width with a boss of 100 hit points; 0: no gauge
    int32_t invincibilite;    // end-sequence frames before enemy bodies can hit the ship
    int32_t fragments;        // special-attack fragments (the piercing shot comes on top)
    bool score_apporte;       // the level goes on from the score carried in
    bool bilan;               // tally board at the end (else the verdict picture)
};

const Ligne LIGNES[] = {
    {1, IMG_LEVEL1, IMG_CONTOUR21_LEGER2, IMG_NUAGES_LEGER, IMG_NUAGES_LEGER_VIEUX, MUS_SKY, 2,
     65000, IMG_WARNING, MUS_BOSS, 33, 200, 7, false, true},
    {2, IMG_LEVEL2, IMG_CONTOUR21_LEGER2, IMG_ROUGE, IMG_ROUGE_VIEUX, MUS_NUAGES, 4, 125000,
     IMG_WARNING, MUS_BOSS, 33, 200, 8, true, true},
    {3, IMG_LEVEL3, IMG_CONTOUR21_LEGER2, IMG_VILLE, IMG_VILLE_VIEUX, MUS_VILLE, 4, 81000,
     IMG_BEHIND, MUS_BOSS, 33, 450, 8, true, true},
    {4, IMG_LEVEL4, IMG_CONTOUR4, IMG_FILS, IMG_FILS_VIEUX, MUS_MGS, 4, 168000, IMG_LUCK,
     MUS_LAST2, 12, 400, 8, true, true},
    {5, IMG_LEVEL5, IMG_CONTOUR21_EXPLOSE, IMG_USINE, IMG_USINE_VIEUX, MUS_REALITY, 4, 176000,
     IMG_LUCK, MUS_BYE_BOSS, 12, 450, 8, true, true},
    {6, IMG_NOIR, IMG_CONTOUR3, IMG_LEVEL_END, IMG_LEVEL_END_VIEUX, MUS_ADIOS, 4, 0, -1, -1, 0,
     450, 8, true, false},
};

// The first play frame that starts at or after ms of play.
uint64_t premiere_trame_a(uint32_t ms) {
    uint64_t k = 0;
    while (temps_de_jeu(k) < ms) ++k;
    return k;
}

void PrintTo(const Ligne& l, std::ostream* o) {
    *o << (l.numero == 6 ? std::string("final level") : "level " + std::to_string(l.numero));
}

class ParNiveau : public TestMoteur, public ::testing::WithParamInterface<Ligne> {};

constexpr uint64_t TRAME_ATTAQUE = 25;   // play frame of the special-attack press
constexpr int32_t SCORE_APPORTE = 500;

}  // namespace

// One run: title card, slide-in under the overlay, the level's music, background and speed,
// the display, the gauge and the special attack early on; the warning's first frame with
// its banner and sound, then the boss music; the boss falls a few frames later (the final
// level runs out of time instead); the end sequence shows the old background and the tally
// or the verdict, and the ship stays out of reach of a body parked on it for as long as
// the level's end invincibility lasts.
TEST_P(ParNiveau, EverythingTheLevelShowsAndPlays) {
    const Ligne& l = GetParam();
    const DureeMusique courte(catalogue, l.musique, 1000);

    const uint64_t k_alerte = l.alerte_ms ? premiere_trame_a(l.alerte_ms) : 0;
    const uint64_t k_boss = l.alerte_ms ? premiere_trame_a(l.alerte_ms + 3000) : 0;
    const uint64_t k_chute = k_boss + 5;   // the boss's hit points go to 0 at this frame's flip

    Gabarit boss = boss_lointain();   // never in play: nothing it does blurs what is looked at
    boss.vie = 100;
    // A body on the ship's place that enters play during the end sequence, a second after
    // the boss fell or the time ran out.
    Gabarit bloqueur{290, 395, 60, 80};
    bloqueur.vie = 50000;
    bloqueur.apparition = static_cast<int32_t>(l.alerte_ms ? temps_de_jeu(k_chute) + 1000 : 79000);
    roster_courant() = {bloqueur, boss};

    Options o;
    o.score = SCORE_APPORTE;
    o.dessinees = {0, 1};
    for (uint64_t k = 0; k <= 20; ++k) o.dessinees.insert(trame_de_jeu(k));
    if (l.alerte_ms) o.dessinees.insert({trame_de_jeu(k_alerte - 1), trame_de_jeu(k_alerte)});

    uint16_t carte = 0, cadre_arrivee = 0, cadre_jeu = 0, hud = 0;
    int fond = -1, fond_vieux = -1;
    std::vector<uint16_t> jauge;
    std::vector<int> decalages;
    int32_t tirs_attaque = -1;
    std::map<uint64_t, bool> banniere;
    uint64_t f0 = 0;
    uint16_t tableau = 0, verdict = 0;

    const Course c = jouer(
        ligne(l.numero), r(), MODE_NORMAL,
        [&](uint64_t i) {
            if (!en_jeu()) return;
            if (i == trame_de_jeu(TRAME_ATTAQUE)) {
                niveau_courant()->jauge = 12;
                sim_pousser_touche(SDLK_d);
            }
        },
        [&](uint64_t i, SDL_Surface* e) {
            const EtatBoucle* etat = etat_courant();
            // After the flip, before the frame's end test.
            if (l.alerte_ms && i == trame_de_jeu(k_chute)) boss_courant()->corps->vie = 0;
            if (i == 0) carte = pixel(e, 320, 240);
            if (i == 1) cadre_arrivee = pixel(e, 620, 470);
            if (i == trame_de_jeu(0)) {
                cadre_jeu = pixel(e, 620, 470);
                hud = pixel(e, 55, 35);
                fond = slot_du_pixel_fond(pixel(e, 320, 479));
                for (int x = 529; x < 612; ++x) jauge.push_back(pixel(e, x, 145));
            }
            if (i >= trame_de_jeu(0) && i <= trame_de_jeu(20)) decalages.push_back(decalage(e));
            if (i == trame_de_jeu(TRAME_ATTAQUE)) tirs_attaque = niveau_courant()->joueur->nb_tirs;
            if (l.alerte_ms && (i == trame_de_jeu(k_alerte - 1) || i == trame_de_jeu(k_alerte)))
                banniere[i] = pixel(e, 320, 250) == pixel_slot(l.banniere);
            if (etat && etat->phase == PHASE_FIN && etat->trame_fin == 0 && f0 == 0) {
                f0 = i;
                sim_dessiner_trames({f0 + 1, f0 + TRAME_BILAN + 1});
            }
            if (f0 && i == f0 + 1) fond_vieux = slot_du_pixel_fond(pixel(e, 320, 479));
            if (f0 && i == f0 + TRAME_BILAN + 1) {
                tableau = pixel(e, 196, 113);
                verdict = pixel(e, 320, 250);
            }
        },
        o);

    // Before play: the title card, then the overlay over the slide-in.
    EXPECT_EQ(carte, pixel_slot(l.carte_titre));
    EXPECT_EQ(cadre_arrivee, pixel_slot(l.cadre));

    // The first frames of play.
    EXPECT_EQ(cadre_jeu, pixel_slot(l.cadre));
    EXPECT_EQ(fond, l.fond);
    EXPECT_EQ(hud == pixel_slot(IMG_1P), l.bilan) << "lives and score are shown in levels 1 to 5 only";
    ASSERT_EQ(jauge.size(), 83u);
    for (int x = 0; x < 83; ++x) {
        const int slot = l.jauge == 0 ? l.cadre : x < l.jauge ? IMG_BARRE_BOSS_PLEINE : IMG_BARRE_BOSS_VIDE;
        EXPECT_EQ(jauge[x], pixel_slot(slot)) << x;
    }
    // One 2-pixel step per slide-in frame: play starts from 92; the wrap at 478 comes
    // before each step.
    ASSERT_EQ(decalages.size(), 21u);
    int s = 92;
    for (size_t k = 0; k < decalages.size(); ++k) {
        for (int n = 0; n < l.pixels_par_trame / 2; ++n) s = s == 478 ? 0 : s + 2;
        EXPECT_EQ(decalages[k], s) << k;
    }
    EXPECT_EQ(tirs_attaque, l.fragments + 1);

    // Sounds and music.
    const auto musiques = appels(c, AppelMixeur::MUSIQUE, -1);
    ASSERT_FALSE(musiques.empty());
    EXPECT_EQ(slot_appel(musiques[0]), l.musique);
    EXPECT_EQ(musiques[0].t, DEBUT);
    const auto sons_alerte = appels(c, AppelMixeur::SON, SON_WARNING);
    if (l.alerte_ms) {
        ASSERT_EQ(sons_alerte.size(), 3u);
        EXPECT_EQ(sons_alerte[0].trame, trame_de_jeu(k_alerte));
        EXPECT_EQ(sons_alerte[0].t, DEBUT + temps_de_jeu(k_alerte));
        EXPECT_FALSE(banniere[trame_de_jeu(k_alerte - 1)]);
        EXPECT_TRUE(banniere[trame_de_jeu(k_alerte)]);
        ASSERT_EQ(musiques.size(), 2u);
        EXPECT_EQ(slot_appel(musiques[1]), l.musique_boss);
        EXPECT_EQ(musiques[1].trame, trame_de_jeu(k_boss));
    } else {
        EXPECT_TRUE(sons_alerte.empty());
        EXPECT_EQ(musiques.size(), 1u) << "no boss music";
    }

    // The end: the boss fell in its frame, or the time ran out after 78000 ms of play.
    EXPECT_EQ(c.statut, RESULTAT_GAGNE);
    EXPECT_EQ(c.score, l.score_apporte ? SCORE_APPORTE : 0);
    EXPECT_EQ(f0, l.alerte_ms ? trame_de_jeu(k_chute) + 1 : trame_de_jeu(premiere_trame_a(78001)) + 1);
    EXPECT_EQ(c.trames, f0 + TRAMES_FIN);
    EXPECT_EQ(fond_vieux, l.fond_vieux);
    EXPECT_EQ(tableau == pixel_slot(IMG_TABLEAU_SCORE), l.bilan);
    EXPECT_EQ(verdict, pixel_slot(l.bilan ? IMG_TABLEAU_SCORE : IMG_TOO_BAD));
    const auto coups = appels(c, AppelMixeur::SON, SON_EXPLOSION1);
    ASSERT_FALSE(coups.empty());
    EXPECT_EQ(coups[0].trame, f0 + static_cast<uint64_t>(l.invincibilite));
}

INSTANTIATE_TEST_SUITE_P(Niveaux, ParNiveau, ::testing::ValuesIn(LIGNES),
                         [](const ::testing::TestParamInfo<Ligne>& i) {
                             return i.param.numero == 6 ? std::string("Final")
                                                        : "Level" + std::to_string(i.param.numero);
                         });
