// Replay checkpoints through kestravel-sim: the same with and without drawing, unchanged
// summaries, and a replay that parts names the checkpoint, its frame and place, and which of
// state, screen or sound differs; --parted-png shows the reference's screen beside this one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/commun/outils_test.h"

namespace {

struct Sortie {
    std::string texte, erreurs;
    int statut;
};

Sortie simuler(const std::string& arguments, const outils_test::DossierTemporaire& d) {
    const std::string erreurs = d / "stderr.txt";
    const outils_test::Sortie sortie = outils_test::executer(
        std::string("cd ") + KESTRAVEL_BUILD + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./kestravel-sim " +
        arguments + " 2>" + erreurs);
    return {sortie.texte, outils_test::contenu(erreurs), sortie.statut};
}

std::vector<std::string> lignes(const std::string& chemin) {
    std::vector<std::string> v;
    std::ifstream f(chemin);
    for (std::string l; std::getline(f, l);) v.push_back(l);
    return v;
}

void ecrire(const std::string& chemin, const std::vector<std::string>& v) {
    std::ofstream f(chemin);
    for (const std::string& l : v) f << l << "\n";
}

std::string mot(const std::string& ligne, int k) {
    std::istringstream f(ligne);
    std::string m;
    for (int i = 0; i <= k; ++i) f >> m;
    return m;
}

// Level 1 on the keyboard, lost in about 2500 frames: play, deaths, slide-ins, sounds.
const std::string REJEU = std::string("--level 1 --mode 1 --input ") + KESTRAVEL_SOURCE +
                          "/tests/replays/niveau1_clavier.input";

}  // namespace

TEST(Reperes, TheSameWithAndWithoutDrawingAndTheSummaryUnchanged) {
    const outils_test::DossierTemporaire d("reperes");
    const Sortie seul = simuler(REJEU + " --no-draw", d);
    const Sortie sans = simuler(REJEU + " --no-draw --checkpoints " + (d / "sans"), d);
    const Sortie avec = simuler(REJEU + " --checkpoints " + (d / "avec"), d);
    ASSERT_EQ(seul.statut, 0) << seul.erreurs;
    ASSERT_EQ(sans.statut, 0) << sans.erreurs;
    ASSERT_EQ(avec.statut, 0) << avec.erreurs;
    EXPECT_EQ(sans.texte, seul.texte);
    EXPECT_EQ(avec.texte, seul.texte);
    const std::vector<std::string> a = lignes(d / "avec"), b = lignes(d / "sans");
    ASSERT_GT(a.size(), 40u);
    EXPECT_EQ(a, b);
    // Every 60 frames, and the first whole frame after each change of place.
    for (const char* attendu : {"0 level_1/card ", "2 level_1/slide-in ", "48 level_1/play ", "60 level_1/play "}) {
        bool vu = false;
        for (const std::string& l : a) vu = vu || l.rfind(attendu, 0) == 0;
        EXPECT_TRUE(vu) << attendu;
    }
    EXPECT_EQ(mot(a.back(), 1), "end");

    // The whole game as well: screens and levels, drawn for screenshots or not.
    const std::string jeu = "--game --autopilot --mode 2 --max-frames 900 --checkpoints ";
    const Sortie jeu_sans = simuler(jeu + (d / "jeu_sans"), d);
    std::filesystem::create_directory(d / "photos");
    const Sortie jeu_avec = simuler(jeu + (d / "jeu_avec") + " --out " + (d / "photos"), d);
    ASSERT_EQ(jeu_sans.statut, 0) << jeu_sans.erreurs;
    ASSERT_EQ(jeu_avec.statut, 0) << jeu_avec.erreurs;
    EXPECT_EQ(jeu_avec.texte, jeu_sans.texte);
    EXPECT_EQ(lignes(d / "jeu_avec"), lignes(d / "jeu_sans"));
    const std::vector<std::string> j = lignes(d / "jeu_sans");
    for (const char* lieu : {"intro", "title", "level_1/card", "level_1/play"}) {
        bool vu = false;
        for (const std::string& l : j) vu = vu || mot(l, 1) == lieu;
        EXPECT_TRUE(vu) << lieu;
    }
}

TEST(Reperes, APartedReplaySaysWhereAndWhat) {
    const outils_test::DossierTemporaire d("reperes");
    ASSERT_EQ(simuler(REJEU + " --no-draw --checkpoints " + (d / "vrais"), d).statut, 0);
    const std::vector<std::string> vrais = lignes(d / "vrais");
    ASSERT_GT(vrais.size(), 20u);
    EXPECT_EQ(simuler(REJEU + " --no-draw --check " + (d / "vrais"), d).statut, 0);

    // Checkpoint 12 (line 12 after the heading) altered in one field, or the list cut short
    // or made longer.
    const size_t k = 12;
    const std::string frame = mot(vrais[k], 0), lieu = mot(vrais[k], 1);
    auto changer = [&](int champ) {
        std::vector<std::string> v = vrais;
        std::istringstream f(v[k]);
        std::vector<std::string> m;
        for (std::string x; f >> x;) m.push_back(x);
        m[champ] = m[champ] == "0000000000000001" ? "0000000000000002" : "0000000000000001";
        std::string l;
        for (const std::string& x : m) l += (l.empty() ? "" : " ") + x;
        v[k] = l;
        return v;
    };
    struct Cas {
        const char* nom;
        std::vector<std::string> fichier;
        std::string dit;
    };
    std::vector<std::string> court(vrais.begin(), vrais.end() - 1), long_ = vrais;
    long_.push_back(vrais.back());
    const std::vector<Cas> cas = {
        {"state", changer(7), "checkpoint 12, frame " + frame + " (" + lieu + "); differs: state\n"},
        {"screen", changer(8), "checkpoint 12, frame " + frame + " (" + lieu + "); differs: screen\n"},
        {"sound", changer(9), "checkpoint 12, frame " + frame + " (" + lieu + "); differs: sound\n"},
        {"more expected", long_, "the run ended before it"},
        {"fewer expected", court, "the replay has no more checkpoints"},
    };
    for (const Cas& c : cas) {
        ecrire(d / "faux", c.fichier);
        const Sortie s = simuler(REJEU + " --no-draw --check " + (d / "faux"), d);
        EXPECT_EQ(s.statut, 3) << c.nom;
        EXPECT_NE(s.erreurs.find(c.dit), std::string::npos) << c.nom << ": " << s.erreurs;
        // The summary is still printed: the run played to its end.
        EXPECT_NE(s.texte.find("{\"result\":-1"), std::string::npos) << c.nom;
    }

    // The two screens side by side: the reference simulator (here the same one) on the left.
    ecrire(d / "faux", changer(8));
    const Sortie s = simuler(REJEU + " --no-draw --check " + (d / "faux") + " --parted-png " + (d / "ecart.png") +
                                 " --reference " + KESTRAVEL_BUILD + "/kestravel-sim",
                             d);
    EXPECT_EQ(s.statut, 3) << s.erreurs;
    SDL_Surface* png = IMG_Load((d / "ecart.png").c_str());
    ASSERT_NE(png, nullptr) << s.erreurs;
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 480);
    int pareils = 0, vus = 0;
    for (int y = 0; y < 480; y += 16) {
        for (int x = 0; x < 640; x += 16) {
            const outils_test::RGB g = outils_test::lire_rgb(png, x, y), dr = outils_test::lire_rgb(png, x + 640, y);
            pareils += g == dr;
            vus += !(g == outils_test::RGB{66, 0, 66});
        }
    }
    EXPECT_EQ(pareils, 40 * 30);
    EXPECT_EQ(vus, 40 * 30);   // no side left unpainted
    SDL_FreeSurface(png);
}
