// kestravel-sim against what a caller may hand it: no drivers set, input paths that are no
// script (a folder, a FIFO, a device, a missing or huge file), outputs that cannot be
// written, relative paths while it changes folder, screenshots of frames that never come,
// and option values it must refuse with a word that says what it wants.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/outils_test.h"

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed with everything in it when the test ends, pass or fail.
struct Dossier {
    std::string chemin;
    Dossier() {
        const char* tmp = std::getenv("TMPDIR");
        std::string modele = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestravel-sim-entrees-XXXXXX";
        chemin = mkdtemp(modele.data()) ? modele : "";
    }
    ~Dossier() {
        std::error_code ignore;
        if (!chemin.empty()) fs::remove_all(chemin, ignore);
    }
    std::string operator/(const std::string& nom) const { return chemin + "/" + nom; }
};

std::string lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
}

struct Sortie {
    int statut = -1;
    std::string sortie, erreurs;
};

// Runs the simulator from the folder `ici` with the environment prefix `env` (e.g. "env -u
// SDL_AUDIODRIVER") and these arguments; standard output goes to `vers` when given. Stopped
// after ten minutes, a ceiling against a hang only, so that a run that waits for ever fails
// instead of hanging the suite (status 124).
Sortie lancer(const Dossier& d, const std::string& ici, const std::string& env, const std::string& arguments,
              const std::string& vers = "") {
    const std::string out = d / "stdout.txt", err = d / "stderr.txt";
    const std::string commande = "cd '" + ici + "' && " + env + " timeout 600 " + KESTRAVEL_BUILD +
                                 "/kestravel-sim " + arguments + " > " + (vers.empty() ? "'" + out + "'" : vers) +
                                 " 2> '" + err + "' < /dev/null";
    Sortie s;
    const int w = std::system(commande.c_str());
    s.statut = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    s.sortie = lire(out);
    s.erreurs = lire(err);
    std::error_code ignore;
    fs::remove(out, ignore);
    fs::remove(err, ignore);
    return s;
}

size_t lignes(const std::string& t) {
    size_t n = 0;
    for (char c : t) n += c == '\n';
    return n;
}

// A short whole game: the intro, the title and the first frames of level 1.
const std::string PARTIE_COURTE = "--game --mode 2 --max-frames 120";
const std::string NIVEAU = "--level 1 --mode 2 --autopilot --no-draw";

}  // namespace

// Whoever starts it, the simulator needs no display and no sound card; drivers the caller
// names are the ones it uses.
TEST(SimulateurEntrees, RunsHeadlessUnlessTheCallerNamesOtherDrivers) {
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    struct Cas {
        const char* env;
        std::string arguments;
        int statut;
    };
    const std::string sans = "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER DISPLAY= XDG_RUNTIME_DIR=";
    for (const Cas& c : {Cas{sans.c_str(), PARTIE_COURTE, 0}, Cas{sans.c_str(), NIVEAU, 0},
                         Cas{"env SDL_VIDEODRIVER=aucun", PARTIE_COURTE, 1}, Cas{"env SDL_VIDEODRIVER=aucun", NIVEAU, 1},
                         Cas{"env SDL_AUDIODRIVER=aucun", NIVEAU, 1}}) {
        SCOPED_TRACE(std::string(c.env) + " " + c.arguments);
        const Sortie s = lancer(d, d.chemin, c.env, c.arguments);
        EXPECT_EQ(s.statut, c.statut) << s.erreurs;
        if (c.statut == 0) {
            EXPECT_EQ(lignes(s.sortie), 1u) << s.sortie;
            EXPECT_EQ(s.erreurs, "");
        } else {
            EXPECT_NE(s.erreurs.find("aucun"), std::string::npos) << s.erreurs;
        }
    }
}

// Only a regular file of at most 64 MB is read, as a script or as checkpoints; anything else
// is one line and the usage errors' status, at once (a FIFO with no writer is not waited on).
TEST(SimulateurEntrees, InputThatIsNoScriptFileIsRefusedInOneLine) {
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    fs::create_directory(d / "un_dossier");
    ASSERT_EQ(mkfifo((d / "tube").c_str(), 0600), 0);
    {
        std::ofstream(d / "enorme.input");
    }
    fs::resize_file(d / "enorme.input", 64ull * 1024 * 1024 + 1);   // sparse: no disk used
    {
        std::ofstream f(d / "juste.input");
        f << "# exactly at the limit is still read\n";
    }
    fs::resize_file(d / "juste.input", 64ull * 1024 * 1024);
    struct Cas {
        std::string chemin, pourquoi;
    };
    for (const Cas& c : {Cas{d / "un_dossier", "a folder, not a regular file"},
                         Cas{d / "tube", "a FIFO, not a regular file"},
                         Cas{"/dev/zero", "a device, not a regular file"},
                         Cas{d / "absent.input", "No such file or directory"},
                         Cas{d / "enorme.input", "larger than 64 MB"}}) {
        for (const std::string& mode : {NIVEAU, std::string("--game")}) {
            for (const char* option : {" --input '", " --check '"}) {
                SCOPED_TRACE(mode + option + c.chemin);
                const Sortie s = lancer(d, d.chemin, "", mode + option + c.chemin + "'");
                EXPECT_EQ(s.statut, 2);
                EXPECT_EQ(s.sortie, "");
                EXPECT_EQ(s.erreurs, "kestravel-sim: cannot read " + c.chemin + ": " + c.pourquoi + "\n");
            }
        }
    }
    // At the limit the file is read: it then fails as a script (its NUL bytes), not as a file.
    const Sortie s = lancer(d, d.chemin, "", NIVEAU + " --input '" + (d / "juste.input") + "'");
    EXPECT_EQ(s.statut, 2);
    EXPECT_EQ(s.erreurs.find("cannot read " + (d / "juste.input") + ":"), std::string::npos) << s.erreurs;
}

// Every output that cannot be written fails the run, in both modes.
TEST(SimulateurEntrees, OutputsThatCannotBeWrittenFailTheRun) {
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    const std::string absent = d / "absent";
    struct Cas {
        std::string arguments, vers;
        int statut;
        std::string dit;
    };
    for (const Cas& c : {
             Cas{PARTIE_COURTE + " --out " + absent, "", 1, "cannot write " + absent + "/00000003_intro.png"},
             Cas{NIVEAU + " --shot 10 --out " + absent, "", 1, "could not be written"},
             Cas{PARTIE_COURTE, "/dev/full", 1, "the summary could not be written"},
             Cas{NIVEAU, "/dev/full", 1, "the summary could not be written"},
             Cas{PARTIE_COURTE + " --record /dev/full", "", 2, "cannot write /dev/full"},
             Cas{PARTIE_COURTE + " --record " + absent + "/partie.input", "", 2, "cannot write " + absent},
             Cas{PARTIE_COURTE + " --checkpoints /dev/full", "", 1, "cannot write /dev/full"},
             Cas{NIVEAU + " --checkpoints /dev/full", "", 1, "cannot write /dev/full"},
             Cas{NIVEAU + " --timeline /dev/full", "", 1, "could not be written"},
         }) {
        SCOPED_TRACE(c.arguments + " > " + c.vers);
        const Sortie s = lancer(d, d.chemin, "", c.arguments, c.vers);
        EXPECT_EQ(s.statut, c.statut) << s.erreurs;
        EXPECT_NE(s.erreurs.find(c.dit), std::string::npos) << s.erreurs;
    }
}

// A screenshot asked of a frame the run never shows (past the level's or the game's end) is
// a failure that names the frame; one that comes is written and the run passes.
TEST(SimulateurEntrees, ScreenshotOfAFrameThatNeverComesFailsTheRun) {
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    struct Cas {
        std::string arguments;
        int statut;
        const char* photo;
    };
    for (const Cas& c : {Cas{NIVEAU + " --shot 90000000", 1, nullptr},
                         Cas{PARTIE_COURTE + " --shot 90000000", 1, nullptr},
                         Cas{NIVEAU + " --shot 30", 0, "frame_000030.png"},
                         Cas{PARTIE_COURTE + " --shot 30", 0, "00000030_frame.png"}}) {
        SCOPED_TRACE(c.arguments);
        const Sortie s = lancer(d, d.chemin, "", c.arguments + " --out " + d.chemin);
        EXPECT_EQ(s.statut, c.statut) << s.erreurs;
        EXPECT_EQ(lignes(s.sortie), 1u) << "the summary is still given";
        if (c.photo) {
            EXPECT_GT(fs::file_size(d / c.photo), 1000u);
        } else {
            EXPECT_NE(s.erreurs.find("no screenshot of frame 90000000: it was never shown"), std::string::npos)
                << s.erreurs;
        }
    }
}

// What the tools read from a run, at the frame and in the column they expect: the whole
// game's screenshot of each screen (3 frames in, a level's once its title card is over, 600
// frames in) and the timeline's columns of level 1 as the autopilot flies it in mode 2.
TEST(SimulateurEntrees, ScreenshotsAndTimelineRowsAreWhereTheToolsLook) {
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    fs::create_directory(d / "photos");
    const Sortie partie = lancer(d, d.chemin, "", "--game --mode 2 --max-frames 800 --out photos");
    EXPECT_EQ(partie.statut, 0) << partie.erreurs;
    std::vector<std::string> photos;
    for (const auto& f : fs::directory_iterator(d / "photos")) photos.push_back(f.path().filename().string());
    std::sort(photos.begin(), photos.end());
    EXPECT_EQ(photos, (std::vector<std::string>{"00000003_intro.png", "00000045_title.png", "00000656_level_1.png"}));

    const Sortie niveau = lancer(d, d.chemin, "", NIVEAU + " --timeline ligne.csv");
    EXPECT_EQ(niveau.statut, 0) << niveau.erreurs;
    const std::string csv = lire(d / "ligne.csv");
    EXPECT_EQ(csv.rfind("game_ms,enemies,enemy_bullets,player_shots,score\n0,0,0,0,0\n", 0), 0u) << csv.substr(0, 80);
    // A moment with five enemies in play, one of their bullets, seven of the ship's shots, 45 points.
    EXPECT_NE(csv.find("\n13936,5,1,7,45\n"), std::string::npos);
}

// The simulator plays from the pack's folder: files named relative to the caller's folder
// still land there, and the checkpoints to compare with are read from there.
TEST(SimulateurEntrees, RelativePathsAreTheCallersFolder) {
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    fs::create_directory(d / "photos");
    const std::string nom = "entrees_relatif_" + std::to_string(getpid());
    struct Cas {
        std::string partie, sorties;
        std::vector<std::string> fichiers;
    };
    for (const Cas& c : {
             Cas{NIVEAU, " --timeline " + nom + ".csv --checkpoints " + nom + ".checkpoints --shot 30 --out photos",
                 {nom + ".csv", nom + ".checkpoints", "photos/frame_000030.png"}},
             Cas{PARTIE_COURTE, " --checkpoints " + nom + ".checkpoints --record " + nom + ".input --shot 30 --out photos",
                 {nom + ".checkpoints", nom + ".input", "photos/00000030_frame.png"}},
         }) {
        SCOPED_TRACE(c.partie + c.sorties);
        const Sortie s = lancer(d, d.chemin, "", c.partie + c.sorties);
        EXPECT_EQ(s.statut, 0) << s.erreurs;
        for (const std::string& f : c.fichiers) {
            EXPECT_TRUE(fs::is_regular_file(d / f)) << f;
            const std::string ailleurs = std::string(KESTRAVEL_BUILD) + "/" + f;
            EXPECT_FALSE(fs::exists(ailleurs)) << f << " landed in the build folder";
            std::error_code ignore;
            fs::remove(ailleurs, ignore);
        }
        // The same run compared with what it wrote, named the same relative way.
        const Sortie v = lancer(d, d.chemin, "", c.partie + " --check " + nom + ".checkpoints");
        EXPECT_EQ(v.statut, 0) << v.erreurs;
        for (const std::string& f : c.fichiers) fs::remove(d / f);
    }
}

// A replay that parts, checked from the caller's folder with a relative script: the
// reference simulator (here the same one) plays that script from its own folder and gives
// the same screen, and it writes nothing of this run's (its timeline stays this run's).
TEST(SimulateurEntrees, TheReferenceSimulatorGetsTheCallersScript) {
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    fs::copy_file(std::string(KESTRAVEL_SOURCE) + "/tests/replays/niveau1_clavier.input", d / "rejeu.input");
    const std::string nom = "entrees_reference_" + std::to_string(getpid());
    const std::string partie = "--level 1 --mode 1 --no-draw --input rejeu.input";
    ASSERT_EQ(lancer(d, d.chemin, "", partie + " --checkpoints vrais.checkpoints").statut, 0);
    // The screen hash of the twelfth checkpoint changed: the run parts there.
    std::ifstream f(d / "vrais.checkpoints");
    std::ofstream faux(d / "faux.checkpoints");
    int k = 0;
    for (std::string l; std::getline(f, l);) {
        if (l[0] != '#' && ++k == 12) l[l.size() - 20] = l[l.size() - 20] == '0' ? '1' : '0';
        faux << l << "\n";
    }
    faux.close();
    const Sortie s = lancer(d, d.chemin, "", partie + " --check faux.checkpoints --parted-png ecart.png --timeline " + nom +
                                                 ".csv --reference " + KESTRAVEL_BUILD + "/kestravel-sim");
    EXPECT_EQ(s.statut, 3) << s.erreurs;
    EXPECT_NE(s.erreurs.find("left: the reference"), std::string::npos) << s.erreurs;
    SDL_Surface* png = IMG_Load((d / "ecart.png").c_str());
    ASSERT_NE(png, nullptr) << s.erreurs;
    int pareils = 0;
    for (int y = 0; y < 480; y += 16)
        for (int x = 0; x < 640; x += 16) pareils += outils_test::lire_rgb(png, x, y) == outils_test::lire_rgb(png, x + 640, y);
    EXPECT_EQ(pareils, 40 * 30);
    SDL_FreeSurface(png);
    EXPECT_TRUE(fs::is_regular_file(d / (nom + ".csv")));
    const std::string ailleurs = std::string(KESTRAVEL_BUILD) + "/" + nom + ".csv";
    EXPECT_FALSE(fs::exists(ailleurs)) << "the reference wrote the timeline in its folder";
    std::error_code ignore;
    fs::remove(ailleurs, ignore);
}

// Option values out of range say what they take; a missing value says it is needed.
TEST(SimulateurEntrees, OptionMessagesSayWhatIsWanted) {
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    struct Cas {
        const char* arguments;
        const char* dit;
    };
    for (const Cas& c : {Cas{"--game --max-frames 0", "kestravel-sim: --max-frames is a number of frames, 1 or more\n"},
                         Cas{"--game --max-frames -3", "kestravel-sim: --max-frames is a number of frames, 1 or more\n"},
                         Cas{"--game --max-frames", "kestravel-sim: --max-frames needs a value\n"},
                         Cas{"--game --input", "kestravel-sim: --input needs a value\n"},
                         Cas{"--level", "kestravel-sim: --level needs a value\n"},
                         Cas{"--level 1 --autopilot --timeline", "kestravel-sim: --timeline needs a value\n"},
                         Cas{"--level 1 --input", "kestravel-sim: --input needs a value\n"},
                         Cas{"--level 1 --autopilot --check", "kestravel-sim: --check needs a value\n"}}) {
        SCOPED_TRACE(c.arguments);
        const Sortie s = lancer(d, d.chemin, "", c.arguments);
        EXPECT_EQ(s.statut, 2);
        EXPECT_EQ(s.erreurs.substr(0, s.erreurs.find('\n') + 1), c.dit);
    }
}
