// kestravel-sim as the players' stand-in: level 1 cleared by the autopilot in mode 2, the
// same summary and the same screenshot bytes with and without drawing, and its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/commun/outils_test.h"

namespace {

using outils_test::Sortie;

// The simulator on the given arguments, its summary on standard output.
Sortie lancer(const std::string& arguments) {
    // The simulator is named relative to the build folder, hence the cd first. Its stderr is
    // dropped, so texte holds standard output alone and can be compared whole.
    return outils_test::executer(std::string("cd ") + KESTRAVEL_BUILD +
                                 " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./kestravel-sim " + arguments +
                                 " 2>/dev/null");
}

}  // namespace

TEST(Simulateur, AutopilotClearsLevelOneTheSameWithAndWithoutDrawing) {
    // Both runs give their screenshots the same file names, so each needs its own folder or the
    // second would overwrite the first.
    const outils_test::DossierTemporaire avec_dessin("sim-dessin"), sans_dessin("sim-sans-dessin");
    const std::string& dossier_a = avec_dessin.chemin();
    const std::string& dossier_b = sans_dessin.chemin();
    const Sortie avec = lancer("--level 1 --mode 2 --autopilot --shot 600 5100 --out " + dossier_a);
    const Sortie sans = lancer("--level 1 --mode 2 --autopilot --no-draw --shot 600 5100 --out " + dossier_b);
    // Checked before any comparison, since two runs that failed alike could also print the same
    // text.
    ASSERT_EQ(avec.statut, 0);
    ASSERT_EQ(sans.statut, 0);
    EXPECT_EQ(avec.texte, sans.texte);
    EXPECT_NE(avec.texte.find("{\"result\":1,\"score\":"), std::string::npos) << avec.texte;
    // The comma makes this match a score of exactly 0: "score":10, does not contain it.
    EXPECT_EQ(avec.texte.find("\"score\":0,"), std::string::npos) << avec.texte;
    for (const char* photo : {"/frame_000600.png", "/frame_005100.png"}) {
        const std::string a = outils_test::contenu(dossier_a + photo);
        // Two empty contents would compare equal below, so a picture of real size is required
        // first.
        ASSERT_GT(a.size(), 1000u) << photo;
        EXPECT_EQ(a, outils_test::contenu(dossier_b + photo)) << photo;
    }
}

TEST(Simulateur, RefusesWhatItCannotPlay) {
    for (const char* arguments : {"--level 7 --autopilot", "--level 1", "--level 1 --mode 3 --autopilot",
                                  "--level 2 --score 10000 --autopilot", "--level 1 --autopilot --shot 5",
                                  "--level 1 --input /nonexistent/script"}) {
        SCOPED_TRACE(arguments);
        const Sortie s = lancer(arguments);
        // Any non-zero status counts as a refusal, and nothing may reach standard output.
        EXPECT_NE(s.statut, 0);
        EXPECT_TRUE(s.texte.empty());
    }
}
