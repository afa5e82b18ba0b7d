// The list of levels (engine/parametres.h) as the game sequence and the tools use it: each
// row's entry plays that row, with the mode and score it was given (level 1 always starts
// from 0, the final level is always flown in the hidden mode), and each row is found again
// by the name the tools give it. That every tool knows every level is checked from outside
// by tests/tools/liste_niveaux_outils.sh.
#include "engine/parametres.h"
#include "tests/engine/moteur_test.h"

using namespace moteur_test;

namespace {

class ListeNiveaux : public TestMoteur {};

// What one call of a row's entry showed once its Niveau was built.
struct Vu {
    const ParametresNiveau* parametres = nullptr;
    int32_t mode = -1;
    int32_t score = -1;
    int32_t vies = -1;
};

Vu appeler(const ParametresNiveau& par, int32_t mode, int32_t score, const Ressources* r) {
    Vu vu;
    sim_reinitialiser();
    sim_dessin(false);
    sim_fixer_pilote([&](uint64_t trame) {
        const ObservationNiveau* o = observation_niveau();
        if (o && o->niveau && !vu.parametres) {
            vu = {o->parametres, o->mode, o->niveau->score, o->niveau->joueur->vie};
            sim_pousser_touche(SDLK_ESCAPE);
        }
        if (trame == 2000) sim_pousser_touche(SDLK_ESCAPE);   // never hangs
    });
    std::free(par.jouer(outils_test::ecran_test(), mode, score, PERIODE, r));
    sim_fixer_pilote({});
    return vu;
}

}  // namespace

TEST_F(ListeNiveaux, EachRowsEntryPlaysThatRowWithTheModeAndScoreItWasGiven) {
    for (int numero = 1; numero <= NOMBRE_NIVEAUX; ++numero) {
        const ParametresNiveau& par = *parametres_niveau(numero);
        SCOPED_TRACE(par.titre);
        for (int32_t mode : {MODE_NORMAL, MODE_CHEAT}) {
            const int32_t joue = mode_du_niveau(par, mode);
            const Vu vu = appeler(par, joue, 777, r());
            EXPECT_EQ(vu.parametres, &par);
            EXPECT_EQ(vu.mode, joue);
            EXPECT_EQ(vu.score, par.score_apporte ? 777 : 0);
            EXPECT_EQ(vu.vies, joue == MODE_CHEAT ? 100000 : 6);
        }
    }
}

TEST_F(ListeNiveaux, OnlyTheFinalLevelForcesTheHiddenModeAndItIsTheLastRow) {
    for (int numero = 1; numero <= NOMBRE_NIVEAUX; ++numero) {
        const ParametresNiveau& par = *parametres_niveau(numero);
        SCOPED_TRACE(par.titre);
        const bool final = numero == NOMBRE_NIVEAUX;
        EXPECT_EQ(par.gerer_final, final);
        EXPECT_EQ(mode_du_niveau(par, MODE_NORMAL), final ? MODE_CHEAT : MODE_NORMAL);
        EXPECT_EQ(mode_du_niveau(par, MODE_CHEAT), MODE_CHEAT);
    }
    EXPECT_STREQ(parametres_niveau(NOMBRE_NIVEAUX)->nom, "final");
    EXPECT_EQ(parametres_niveau(0), nullptr);
    EXPECT_EQ(parametres_niveau(NOMBRE_NIVEAUX + 1), nullptr);
}

TEST_F(ListeNiveaux, EachRowIsFoundByItsNameAndNoOtherNameFindsOne) {
    std::string noms;
    for (int numero = 1; numero <= NOMBRE_NIVEAUX; ++numero) {
        const ParametresNiveau* par = parametres_niveau(numero);
        EXPECT_EQ(niveau_nomme(par->nom), par) << par->nom;
        EXPECT_NE(std::string(par->titre).find("level"), std::string::npos) << par->titre;
        noms += (numero > 1 ? "|" : "") + std::string(par->nom);
    }
    EXPECT_EQ(noms_des_niveaux("|"), noms);
    for (const char* autre : {"", "0", "6", "7", "Final", "final ", "level 1", "01"})
        EXPECT_EQ(niveau_nomme(autre), nullptr) << '"' << autre << '"';
}
