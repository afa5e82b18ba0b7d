// kestravel-timeline as docs/images.sh and a curious player run it: a timeline the
// simulator wrote is drawn; a CSV it cannot draw (values that are not finite or out of
// range, rows that are not five numbers, a line without end, a folder, a device, nothing
// to read) is one line naming the file and the line, status 1, and never a wait; a title
// that is not UTF-8 text is refused.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

#include "tests/commun/outils_test.h"

namespace {

using outils_test::Sortie;

// The program on the given arguments (already quoted), stdout and stderr together; a run
// that does not end within ten minutes, a ceiling against a hang only, is killed (status -1).
Sortie tracer(const std::string& arguments) {
    return outils_test::executer("timeout -s KILL 600 " + std::string(KESTRAVEL_BUILD) + "/kestravel-timeline " +
                                 arguments + " 2>&1");
}

// A file of the given bytes in the test's folder; its path.
std::string ecrire(const outils_test::DossierTemporaire& d, const std::string& nom, const std::string& octets) {
    std::ofstream(d / nom, std::ios::binary) << octets;
    return d / nom;
}

const std::string ENTETE = "game_ms,enemies,enemy_bullets,player_shots,score\n";
const std::string DEBUT = ENTETE + "0,0,0,0,0\n13,1,2,1,0\n";

using outils_test::entre_guillemets;

bool est_png(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::string debut(8, '\0');
    return f.read(debut.data(), 8) && debut == "\x89PNG\r\n\x1a\n";
}

TEST(Chronologie, DrawsATimelineAndItsExtremes) {
    const outils_test::DossierTemporaire d("chronologie");
    // A row at the top of the range, and values with spaces and a CRLF end, still drawn.
    for (const std::string& csv : {DEBUT + "26,3,4,5,100\n", DEBUT + "26, 3 ,4,5,1e12\r\n", DEBUT + "1e12,0,0,0,0"}) {
        SCOPED_TRACE(csv);
        const std::string image = d / "t.png";
        Sortie s = tracer(entre_guillemets(ecrire(d, "t.csv", csv)) + " " + entre_guillemets(image) + " 'Level 1'");
        EXPECT_EQ(s.statut, 0) << s.texte;
        EXPECT_EQ(s.texte, "");
        EXPECT_TRUE(est_png(image));
        std::filesystem::remove(image);
    }
    // Read from a pipe, as from a simulator's output.
    const std::string csv = ecrire(d, "t.csv", DEBUT);
    Sortie s = tracer("/dev/stdin " + entre_guillemets(d / "t.png") + " t < " + entre_guillemets(csv));
    EXPECT_EQ(s.statut, 0) << s.texte;
    EXPECT_TRUE(est_png(d / "t.png"));
}

TEST(Chronologie, RefusesWhatItCannotDrawInOneLine) {
    const outils_test::DossierTemporaire d("chronologie");
    struct Cas {
        const char* nom;
        std::string contenu;  // of the CSV written for the case
        std::string message;  // what follows "kestravel-timeline: FILE"
    };
    const std::string pas_cinq = ": it needs five numbers separated by commas\n";
    const Cas CAS[] = {
        // The axis would round to infinity and its steps never end.
        {"huge", DEBUT + "1000,1.7e308,2,3,4\n", " line 4: the value 1.7e308 is not a number from 0 to 1e12\n"},
        {"huge time", DEBUT + "1.7e308,1,2,3,4\n", " line 4: the value 1.7e308 is not a number from 0 to 1e12\n"},
        {"huge score", DEBUT + "26,1,2,3,1.7976931348623157e308\n",
         " line 4: the value 1.7976931348623157e308 is not a number from 0 to 1e12\n"},
        {"over the range", DEBUT + "26,1,2,1e12,1.000001e12\n", " line 4: the value 1.000001e12 is not a number from 0 to 1e12\n"},
        {"overflow", ENTETE + "0,1e400,0,0,0\n", " line 2: the value 1e400 is not a number from 0 to 1e12\n"},
        {"infinity", ENTETE + "0,inf,0,0,0\n", " line 2: the value inf is not a number from 0 to 1e12\n"},
        {"not a number", ENTETE + "0,0,nan,0,0\n", " line 2: the value nan is not a number from 0 to 1e12\n"},
        {"negative", ENTETE + "0,0,0,-1,0\n", " line 2: the value -1 is not a number from 0 to 1e12\n"},
        {"six columns", ENTETE + "0,1,2,3,4,5\n", " line 2: cannot read \"0,1,2,3,4,5\"" + pas_cinq},
        {"four columns", DEBUT + "26,1,2,3\n", " line 4: cannot read \"26,1,2,3\"" + pas_cinq},
        {"other separator", ENTETE + "0;1;2;3;4\n", " line 2: cannot read \"0;1;2;3;4\"" + pas_cinq},
        {"empty value", ENTETE + "0,,2,3,4\n", " line 2: cannot read \"0,,2,3,4\"" + pas_cinq},
        {"trailing letters", ENTETE + "0,1,2,3,4x\n", " line 2: cannot read \"0,1,2,3,4x\"" + pas_cinq},
        {"NUL byte", ENTETE + std::string("0,1,2\0,3,4\n", 11), " line 2: cannot read \"0,1,2\\x00,3,4\"" + pas_cinq},
        {"empty line", DEBUT + "\n26,1,1,1,1\n", " line 4: cannot read \"\"" + pas_cinq},
        {"line without end", DEBUT + std::string(5000, '7'), " line 4: longer than 4096 characters\n"},
        {"long header", std::string(4097, 'h') + "\n0,0,0,0,0\n", " line 1: longer than 4096 characters\n"},
        {"header only", ENTETE, " has no frame\n"},
        {"empty", "", " has no frame\n"},
    };
    for (const Cas& cas : CAS) {
        SCOPED_TRACE(cas.nom);
        const std::string csv = ecrire(d, "t.csv", cas.contenu);
        const std::string image = d / "t.png";
        Sortie s = tracer(entre_guillemets(csv) + " " + entre_guillemets(image) + " t");
        EXPECT_EQ(s.statut, 1) << s.texte;
        EXPECT_EQ(s.texte.rfind("kestravel-timeline: " + csv + cas.message, 0), 0u) << s.texte;
        EXPECT_EQ(std::count(s.texte.begin(), s.texte.end(), '\n'), 1) << s.texte;
        EXPECT_FALSE(std::filesystem::exists(image));
    }
}

// The title is drawn as UTF-8 text: a title that is not is refused in one line (cairo drew
// nothing after it, and the picture came out blank with status 0); one that is, accents and
// all, is drawn with the graphs below it.
TEST(Chronologie, TheTitleIsUtf8Text) {
    const outils_test::DossierTemporaire d("chronologie");
    const std::string csv = entre_guillemets(ecrire(d, "t.csv", DEBUT + "26,3,4,5,100\n"));
    const std::string image = d / "t.png";
    for (const char* titre : {"Niveau \xE9", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        SCOPED_TRACE(titre);
        Sortie s = tracer(csv + " " + entre_guillemets(image) + " " + entre_guillemets(titre));
        EXPECT_EQ(s.statut, 2);
        EXPECT_EQ(s.texte, "kestravel-timeline: the title is not UTF-8 text\n");
        EXPECT_FALSE(std::filesystem::exists(image));
    }
    Sortie s = tracer(csv + " " + entre_guillemets(image) + " 'Niveau \xC3\xA9 \xE2\x80\x94 \xF0\x9F\x9A\x80'");
    EXPECT_EQ(s.statut, 0) << s.texte;
    SDL_Surface* png = IMG_Load(image.c_str());
    ASSERT_NE(png, nullptr);
    // The title's row and the score graph's row both hold more than the background.
    for (int y : {10, 300}) {
        int dessines = 0;
        for (int x = 0; x < png->w; ++x) dessines += !(outils_test::lire_rgb(png, x, y) == outils_test::lire_rgb(png, 0, 0));
        EXPECT_GT(dessines, 0) << "row " << y;
    }
    SDL_FreeSurface(png);
}

// Inputs that are not a CSV file at all, and pictures that cannot be written.
TEST(Chronologie, SaysWhenItCannotReadOrWrite) {
    const outils_test::DossierTemporaire d("chronologie");
    const std::string csv = ecrire(d, "t.csv", DEBUT);
    const std::string image = entre_guillemets(d / "t.png");
    struct Cas {
        std::string arguments, message;
    };
    const Cas CAS[] = {
        {entre_guillemets(d.chemin()) + " " + image,
         "kestravel-timeline: cannot read " + d.chemin() + ": Is a directory\n"},
        {entre_guillemets(d / "nothing.csv") + " " + image,
         "kestravel-timeline: cannot read " + d / "nothing.csv" + ": No such file or directory\n"},
        {"/dev/zero " + image, "kestravel-timeline: /dev/zero line 1: longer than 4096 characters\n"},
        {"/dev/null " + image, "kestravel-timeline: /dev/null has no frame\n"},
        {entre_guillemets(csv) + " /dev/full", "kestravel-timeline: cannot write /dev/full\n"},
        {entre_guillemets(csv) + " " + entre_guillemets(d.chemin()),
         "kestravel-timeline: cannot write " + d.chemin() + "\n"},
        {entre_guillemets(csv) + " " + entre_guillemets(d / "nothing/t.png"),
         "kestravel-timeline: cannot write " + d / "nothing/t.png" + "\n"},
    };
    for (const Cas& cas : CAS) {
        SCOPED_TRACE(cas.arguments);
        Sortie s = tracer(cas.arguments + " t");
        EXPECT_EQ(s.statut, 1);
        EXPECT_EQ(s.texte, cas.message);
    }
}

}  // namespace
