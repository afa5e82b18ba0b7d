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
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/commun/outils_test.h"

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed with everything in it when the test ends, pass or fail.
using Dossier = outils_test::DossierTemporaire;

using outils_test::contenu;

struct Sortie {
    int statut = -1;
    std::string sortie, erreurs;
};

// Runs the simulator from the folder `ici` with the environment prefix `env` (e.g. "env -u
// SDL_AUDIODRIVER") and these arguments; standard output goes to `vers` when given ("-":
// closed). Stopped after ten minutes, a ceiling against a hang only, so that a run that
// waits for ever fails instead of hanging the suite (status 124).
Sortie lancer(const Dossier& d, const std::string& ici, const std::string& env, const std::string& arguments,
              const std::string& vers = "") {
    const std::string out = d / "stdout.txt", err = d / "stderr.txt";
    const std::string sortie = vers == "-" ? ">&-" : " > " + (vers.empty() ? "'" + out + "'" : vers);
    const std::string commande = "cd '" + ici + "' && " + env + " timeout 600 " + KESTRAVEL_BUILD +
                                 "/kestravel-sim " + arguments + sortie + " 2> '" + err + "' < /dev/null";
    Sortie s;
    const int w = std::system(commande.c_str());
    s.statut = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    s.sortie = contenu(out);
    s.erreurs = contenu(err);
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
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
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
        const Sortie s = lancer(d, d.chemin(), c.env, c.arguments);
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
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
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
                const Sortie s = lancer(d, d.chemin(), "", mode + option + c.chemin + "'");
                EXPECT_EQ(s.statut, 2);
                EXPECT_EQ(s.sortie, "");
                EXPECT_EQ(s.erreurs, "kestravel-sim: cannot read " + c.chemin + ": " + c.pourquoi + "\n");
            }
        }
    }
    // At the limit the file is read: it then fails as a script (its NUL bytes), not as a file.
    const Sortie s = lancer(d, d.chemin(), "", NIVEAU + " --input '" + (d / "juste.input") + "'");
    EXPECT_EQ(s.statut, 2);
    EXPECT_EQ(s.erreurs.find("cannot read " + (d / "juste.input") + ":"), std::string::npos) << s.erreurs;
}

// Every output that cannot be written fails the run, in both modes; one whose folder cannot
// be made or written in is refused in one line before anything plays (no summary), and a
// missing --out folder is made.
TEST(SimulateurEntrees, OutputsThatCannotBeWrittenFailTheRun) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    const std::string absent = d / "absent", fichier = d / "fichier";
    std::ofstream(fichier) << "a file, not a folder\n";
    struct Cas {
        std::string arguments, vers;
        int statut;
        std::string dit;
    };
    for (const Cas& c : {
             Cas{PARTIE_COURTE + " --out " + fichier + "/photos", "", 2,
                 "kestravel-sim: --out " + fichier + "/photos: cannot make the folder: Not a directory\n"},
             Cas{NIVEAU + " --shot 10 --out " + fichier, "", 2, "kestravel-sim: --out " + fichier + ": not a folder\n"},
             Cas{PARTIE_COURTE, "/dev/full", 1, "the summary could not be written"},
             Cas{NIVEAU, "/dev/full", 1, "the summary could not be written"},
             Cas{PARTIE_COURTE + " --record /dev/full", "", 2, "cannot write /dev/full"},
             Cas{PARTIE_COURTE + " --record " + absent + "/partie.input", "", 2,
                 "kestravel-sim: --record " + absent + "/partie.input: cannot write in " + absent +
                     ": No such file or directory\n"},
             Cas{NIVEAU + " --timeline " + absent + "/t.csv", "", 2, "kestravel-sim: --timeline " + absent + "/t.csv"},
             Cas{NIVEAU + " --checkpoints " + d.chemin(), "", 2, "--checkpoints " + d.chemin() + ": a folder, not a file\n"},
             Cas{PARTIE_COURTE + " --checkpoints /dev/full", "", 1, "cannot write /dev/full"},
             Cas{NIVEAU + " --checkpoints /dev/full", "", 1, "cannot write /dev/full"},
             Cas{NIVEAU + " --timeline /dev/full", "", 1, "could not be written"},
         }) {
        SCOPED_TRACE(c.arguments + " > " + c.vers);
        const Sortie s = lancer(d, d.chemin(), "", c.arguments, c.vers);
        EXPECT_EQ(s.statut, c.statut) << s.erreurs;
        EXPECT_NE(s.erreurs.find(c.dit), std::string::npos) << s.erreurs;
        if (c.statut == 2) {
            EXPECT_EQ(s.sortie, "") << "refused before playing";
            EXPECT_EQ(s.erreurs.rfind("kestravel-sim: ", 0), 0u) << s.erreurs;
        }
    }
    EXPECT_FALSE(fs::exists(absent));
    // A folder that is not there yet is made, with the folders above it.
    for (const std::string& mode : {PARTIE_COURTE, NIVEAU}) {
        SCOPED_TRACE(mode);
        const Sortie s = lancer(d, d.chemin(), "", mode + " --shot 30 --out nouveau/photos");
        EXPECT_EQ(s.statut, 0) << s.erreurs;
        EXPECT_EQ(std::distance(fs::directory_iterator(d / "nouveau/photos"), fs::directory_iterator{}) > 0, true);
        fs::remove_all(d / "nouveau");
    }
}

// Standard output closed: the summary has nowhere to go, and the first file the run opened
// would take its place (the summary written into a timeline or a checkpoint file, status 0).
// Refused at once, in both modes.
TEST(SimulateurEntrees, ClosedStandardOutputIsRefusedAtOnce) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    for (const std::string& arguments :
         {NIVEAU + " --timeline t.csv --checkpoints c.checkpoints", PARTIE_COURTE + " --checkpoints c.checkpoints",
          std::string("--list-levels")}) {
        SCOPED_TRACE(arguments);
        const Sortie s = lancer(d, d.chemin(), "", arguments, "-");
        EXPECT_EQ(s.statut, 2);
        EXPECT_EQ(s.erreurs, "kestravel-sim: standard output is closed: there would be no summary\n");
        EXPECT_FALSE(fs::exists(d / "t.csv"));
        EXPECT_FALSE(fs::exists(d / "c.checkpoints"));
    }
}

// From a current folder that was removed, a relative path cannot be made absolute: kept
// relative once the simulator has entered its own folder, it named a file of the pack
// (--timeline Images/Titre2.png wrote the CSV over the title picture, status 0). Every path
// option is refused in one line, and nothing is written anywhere.
TEST(SimulateurEntrees, RelativePathsFromARemovedFolderAreRefused) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    const std::string nom = "entrees_perdu_" + std::to_string(getpid());
    struct Cas {
        std::string partie, option;
    };
    for (const Cas& c : {Cas{NIVEAU, "--timeline"}, Cas{NIVEAU + " --shot 30", "--out"}, Cas{NIVEAU, "--checkpoints"},
                         Cas{NIVEAU, "--input"}, Cas{PARTIE_COURTE, "--record"},
                         Cas{PARTIE_COURTE + " --shot 30", "--out"}, Cas{PARTIE_COURTE, "--checkpoints"},
                         Cas{PARTIE_COURTE, "--input"}}) {
        SCOPED_TRACE(c.partie + " " + c.option);
        const std::string parti = d / "parti";
        fs::create_directory(parti);
        const Sortie s = lancer(d, parti, "rmdir '" + parti + "' &&", c.partie + " " + c.option + " " + nom);
        EXPECT_EQ(s.statut, 2);
        EXPECT_EQ(s.sortie, "");
        EXPECT_EQ(s.erreurs.substr(0, s.erreurs.find('\n') + 1),
                  "kestravel-sim: " + c.option + " " + nom +
                      ": the current folder cannot be found (was it removed?); give an absolute path\n");
        const std::string ailleurs = std::string(KESTRAVEL_BUILD) + "/" + nom;
        EXPECT_FALSE(fs::exists(ailleurs)) << "written in the pack's folder";
        std::error_code ignore;
        fs::remove_all(ailleurs, ignore);
    }
}

// A screenshot asked of a frame the run never shows (past the level's or the game's end) is
// a failure that names the frame; one that comes is written and the run passes.
TEST(SimulateurEntrees, ScreenshotOfAFrameThatNeverComesFailsTheRun) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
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
        const Sortie s = lancer(d, d.chemin(), "", c.arguments + " --out " + d.chemin());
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
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    fs::create_directory(d / "photos");
    const Sortie partie = lancer(d, d.chemin(), "", "--game --mode 2 --max-frames 800 --out photos");
    EXPECT_EQ(partie.statut, 0) << partie.erreurs;
    std::vector<std::string> photos;
    for (const auto& f : fs::directory_iterator(d / "photos")) photos.push_back(f.path().filename().string());
    std::sort(photos.begin(), photos.end());
    EXPECT_EQ(photos, (std::vector<std::string>{"00000003_intro.png", "00000045_title.png", "00000656_level_1.png"}));

    const Sortie un_niveau = lancer(d, d.chemin(), "", NIVEAU + " --timeline ligne.csv");
    EXPECT_EQ(un_niveau.statut, 0) << un_niveau.erreurs;
    const std::string csv = contenu(d / "ligne.csv");
    EXPECT_EQ(csv.rfind("game_ms,enemies,enemy_bullets,player_shots,score\n0,0,0,0,0\n", 0), 0u) << csv.substr(0, 80);
    // A moment with five enemies in play, one of their bullets, seven of the ship's shots, 45 points.
    EXPECT_NE(csv.find("\n13936,5,1,7,45\n"), std::string::npos);
}

// The simulator plays from the pack's folder: files named relative to the caller's folder
// still land there, and the checkpoints to compare with are read from there.
TEST(SimulateurEntrees, RelativePathsAreTheCallersFolder) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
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
        const Sortie s = lancer(d, d.chemin(), "", c.partie + c.sorties);
        EXPECT_EQ(s.statut, 0) << s.erreurs;
        for (const std::string& f : c.fichiers) {
            EXPECT_TRUE(fs::is_regular_file(d / f)) << f;
            const std::string ailleurs = std::string(KESTRAVEL_BUILD) + "/" + f;
            EXPECT_FALSE(fs::exists(ailleurs)) << f << " landed in the build folder";
            std::error_code ignore;
            fs::remove(ailleurs, ignore);
        }
        // The same run compared with what it wrote, named the same relative way.
        const Sortie v = lancer(d, d.chemin(), "", c.partie + " --check " + nom + ".checkpoints");
        EXPECT_EQ(v.statut, 0) << v.erreurs;
        for (const std::string& f : c.fichiers) fs::remove(d / f);
    }
}

// A replay that parts, checked from the caller's folder with a relative script: the
// reference simulator (here the same one) plays that script from its own folder and gives
// the same screen, and it writes nothing of this run's (its timeline stays this run's).
TEST(SimulateurEntrees, TheReferenceSimulatorGetsTheCallersScript) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    fs::copy_file(std::string(KESTRAVEL_SOURCE) + "/tests/replays/niveau1_clavier.input", d / "rejeu.input");
    const std::string nom = "entrees_reference_" + std::to_string(getpid());
    const std::string partie = "--level 1 --mode 1 --no-draw --input rejeu.input";
    ASSERT_EQ(lancer(d, d.chemin(), "", partie + " --checkpoints vrais.checkpoints").statut, 0);
    // The screen hash of the twelfth checkpoint changed: the run parts there.
    std::ifstream f(d / "vrais.checkpoints");
    std::ofstream faux(d / "faux.checkpoints");
    int k = 0;
    for (std::string l; std::getline(f, l);) {
        if (l[0] != '#' && ++k == 12) l[l.size() - 20] = l[l.size() - 20] == '0' ? '1' : '0';
        faux << l << "\n";
    }
    faux.close();
    const Sortie s = lancer(d, d.chemin(), "", partie + " --check faux.checkpoints --parted-png ecart.png --timeline " + nom +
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

namespace {

// In d: level 1's keyboard replay (rejeu.input), its checkpoints with the second one's screen
// hash changed (faux.checkpoints: a run parts there at once and asks its reference), and a
// reference simulator that never ends (reference.sh, which writes its pid in reference.pid).
void rejeu_qui_part(const Dossier& d) {
    fs::copy_file(std::string(KESTRAVEL_SOURCE) + "/tests/replays/niveau1_clavier.input", d / "rejeu.input");
    std::ifstream f(std::string(KESTRAVEL_SOURCE) + "/tests/replays/niveau1_clavier.checkpoints");
    std::ofstream faux(d / "faux.checkpoints");
    int k = 0;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l[0] != '#' && ++k == 2) l[l.size() - 20] = l[l.size() - 20] == '0' ? '1' : '0';
        faux << l << "\n";
    }
    std::ofstream(d / "reference.sh") << "#!/bin/sh\necho $$ > '" << (d / "reference.pid") << "'\nexec sleep 100000\n";
    fs::permissions(d / "reference.sh", fs::perms::owner_all);
}

}  // namespace

// A reference simulator that never ends is not waited on for ever: past twenty times the
// run's own time (half a minute at least) it is stopped with what it started, the parted
// screen is written with no reference side, and the run still says where it parted.
TEST(SimulateurEntrees, AReferenceThatNeverEndsIsStopped) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    rejeu_qui_part(d);
    const Sortie s = lancer(d, d.chemin(), "",
                            "--level 1 --mode 1 --no-draw --input rejeu.input --check faux.checkpoints --parted-png "
                            "ecart.png --reference '" + (d / "reference.sh") + "'");
    EXPECT_EQ(s.statut, 3) << s.erreurs;
    EXPECT_NE(s.erreurs.find("the replay parted at checkpoint 2"), std::string::npos) << s.erreurs;
    // The limit is twenty times this run's own time, never under 30 s: a busy machine makes it longer.
    const std::string avant = "kestravel-sim: the reference " + (d / "reference.sh") + " did not end within ";
    const size_t a = s.erreurs.find(avant);
    ASSERT_NE(a, std::string::npos) << s.erreurs;
    size_t lus = 0;
    const int secondes = std::stoi(s.erreurs.substr(a + avant.size()), &lus);
    EXPECT_GE(secondes, 30) << s.erreurs;
    EXPECT_EQ(s.erreurs.compare(a + avant.size() + lus, 12, " s: stopped\n"), 0) << s.erreurs;
    EXPECT_NE(s.erreurs.find("left: no reference given"), std::string::npos) << s.erreurs;
    pid_t reference = 0;
    std::ifstream(d / "reference.pid") >> reference;
    ASSERT_GT(reference, 0);
    EXPECT_NE(kill(reference, 0), 0) << "the reference simulator was left running";
}

// Option values out of range say what they take; a missing value says it is needed.
TEST(SimulateurEntrees, OptionMessagesSayWhatIsWanted) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    struct Cas {
        const char* arguments;
        const char* dit;
    };
    for (const Cas& c : {Cas{"--game --max-frames 0", "kestravel-sim: --max-frames is a number of frames, 1 or more\n"},
                         Cas{"--game --max-frames -3", "kestravel-sim: --max-frames is a number of frames, 1 or more\n"},
                         Cas{"--game --max-frames", "kestravel-sim: --max-frames needs a value\n"},
                         Cas{"--game --input", "kestravel-sim: --input needs a value\n"},
                         // The whole game draws only what it photographs: no option that does nothing.
                         Cas{"--game --no-draw",
                             "kestravel-sim: --no-draw is for --level: the whole game draws only the frames of --shot\n"},
                         Cas{"--level", "kestravel-sim: --level needs a value\n"},
                         Cas{"--level 1 --autopilot --timeline", "kestravel-sim: --timeline needs a value\n"},
                         Cas{"--level 1 --input", "kestravel-sim: --input needs a value\n"},
                         Cas{"--level 1 --autopilot --check", "kestravel-sim: --check needs a value\n"},
                         Cas{"--level 1 --floor 0", "kestravel-sim: --floor takes 1 to 1000000 frames\n"},
                         Cas{"--level 1 --floor 1000001", "kestravel-sim: --floor takes 1 to 1000000 frames\n"},
                         Cas{"--level 1 --floor -5", "kestravel-sim: --floor takes 1 to 1000000 frames\n"},
                         Cas{"--level 1 --autopilot --max-frames 0", "kestravel-sim: --max-frames takes 1 to 1000000000 frames\n"},
                         Cas{"--level 1 --autopilot --score 9999", "kestravel-sim: --score: level 1 always starts from 0\n"}}) {
        SCOPED_TRACE(c.arguments);
        const Sortie s = lancer(d, d.chemin(), "", c.arguments);
        EXPECT_EQ(s.statut, 2);
        EXPECT_EQ(s.erreurs.substr(0, s.erreurs.find('\n') + 1), c.dit);
    }
}

// --help asks for the usage: on standard output, status 0, in both modes (it was "cannot read
// argument" and "unknown argument", status 2).
TEST(SimulateurEntrees, HelpGivesTheUsage) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    struct Cas {
        const char* arguments;
        const char* debut;
    };
    for (const Cas& c : {Cas{"--help", "usage: kestravel-sim --level "}, Cas{"-h", "usage: kestravel-sim --level "},
                         Cas{"--level 1 --help", "usage: kestravel-sim --level "},
                         Cas{"--game --help", "usage: kestravel-sim --game "},
                         Cas{"--game --mode 2 -h", "usage: kestravel-sim --game "}}) {
        SCOPED_TRACE(c.arguments);
        const Sortie s = lancer(d, d.chemin(), "", c.arguments);
        EXPECT_EQ(s.statut, 0);
        EXPECT_EQ(s.sortie.rfind(c.debut, 0), 0u) << s.sortie;
        EXPECT_NE(s.sortie.find("--max-frames N"), std::string::npos);
        EXPECT_EQ(s.erreurs, "");
    }
}

namespace {

// The simulator started in the background with SIGINT and SIGTERM at their default actions
// (as a shell in a terminal leaves them), its output in files of d.
pid_t demarrer(const Dossier& d, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {std::string(KESTRAVEL_BUILD) + "/kestravel-sim"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        if (chdir(d.chemin().c_str()) != 0 || !std::freopen((d / "stdout.txt").c_str(), "w", stdout) ||
            !std::freopen((d / "stderr.txt").c_str(), "w", stderr) || !std::freopen("/dev/null", "r", stdin))
            _exit(127);
        std::vector<char*> av;
        for (std::string& a : args) av.push_back(a.data());
        av.push_back(nullptr);
        execv(av[0], av.data());
        _exit(127);
    }
    return pid;
}

// Waits until `pret` holds (true) or the process ended first (false), however long it takes.
bool attendre_que(pid_t pid, const std::function<bool()>& pret) {
    while (!pret()) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        usleep(20 * 1000);
    }
    return true;
}

// The process's end: its wait status, or -1 after 300 s (it was killed: it ignored the signal).
int fin_de(pid_t pid) {
    for (int i = 0; i < 300 * 50; ++i) {
        int w = 0;
        if (waitpid(pid, &w, WNOHANG) == pid) return w;
        usleep(20 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

bool remplie(const std::string& chemin, uintmax_t taille) {
    std::error_code e;
    return fs::file_size(chemin, e) > taille && !e;
}

}  // namespace

// Ctrl+C and SIGTERM end a run where it is, by that signal (the shell's status 130 or 143):
// a level that never ends, a whole game of twenty games, and the wait for a reference
// simulator that never ends (which goes with it). A run cut short writes no summary, no
// record and no checkpoints, and leaves no folder of its own. Each run is signalled once it
// is seen playing.
TEST(SimulateurEntrees, CtrlCAndSigtermEndARunByTheirSignal) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    std::ofstream(d / "rien.input") << "# nothing but a comment: the level never ends\n";
    rejeu_qui_part(d);
    fs::create_directory(d / "tmp");
    setenv("TMPDIR", (d / "tmp").c_str(), 1);   // the simulator's own folders land where they are seen

    struct Cas {
        std::vector<std::string> arguments;
        std::function<bool()> en_route;
        std::vector<std::string> jamais;   // files a run cut short must not write
        bool apres_le_bilan;   // the signal comes once the run and its summary are over
    };
    const std::vector<Cas> cas = {
        {{"--level", "1", "--mode", "2", "--input", "rien.input", "--max-frames", "1000000000", "--timeline", "t.csv",
          "--checkpoints", "c.checkpoints"},
         [&] { return remplie(d / "t.csv", 1000); },
         {"c.checkpoints"},
         false},
        {{"--game", "--mode", "2", "--games", "20", "--record", "r.input", "--out", "photos"},
         [&] { return fs::exists(d / "photos/00000045_title.png"); },
         {"r.input"},
         false},
        {{"--level", "1", "--mode", "1", "--no-draw", "--input", "rejeu.input", "--check", "faux.checkpoints",
          "--parted-png", "ecart.png", "--reference", d / "reference.sh"},
         [&] { return remplie(d / "reference.pid", 0); },
         {"ecart.png"},
         true},
    };
    for (int numero : {SIGINT, SIGTERM}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1] + ", signal " + std::to_string(numero));
            const pid_t pid = demarrer(d, c.arguments);
            ASSERT_GT(pid, 0);
            ASSERT_TRUE(attendre_que(pid, c.en_route)) << contenu(d / "stderr.txt");
            pid_t reference = 0;
            std::ifstream(d / "reference.pid") >> reference;
            kill(pid, numero);
            const int w = fin_de(pid);
            EXPECT_TRUE(WIFSIGNALED(w) && WTERMSIG(w) == numero) << "wait status " << w << ": " << contenu(d / "stderr.txt");
            if (!c.apres_le_bilan) {
                EXPECT_EQ(contenu(d / "stdout.txt"), "") << "no summary of a run cut short";
            }
            for (const std::string& f : c.jamais) EXPECT_FALSE(fs::exists(d / f)) << f;
            if (reference > 0) {
                EXPECT_NE(kill(reference, 0), 0) << "the reference simulator was left running";
            }
            EXPECT_TRUE(fs::is_empty(d / "tmp")) << "a folder of the run was left";
            for (const char* f : {"t.csv", "reference.pid", "photos"}) fs::remove_all(d / f);
        }
    }
    unsetenv("TMPDIR");
}

// Every run has a frame limit: a level nobody ends (a script of one comment) is ended by
// Escape at frame 100000 with one line and status 1, instead of playing for ever; a limit
// the caller sets ends it quietly; a soak that a frame limit cut short says so.
TEST(SimulateurEntrees, ARunThatNeverEndsStopsAtItsFrameLimit) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    std::ofstream(d / "rien.input") << "# nothing but a comment: the level never ends\n";
    struct Cas {
        std::string arguments;
        int statut;
        std::string dit;
        uint64_t de, a;   // the frames the run took, from .. to
    };
    for (const Cas& c : {Cas{"--level 1 --mode 2 --no-draw --input rien.input", 1,
                             "kestravel-sim: the level did not end by itself: Escape was pressed at frame 100000, the "
                             "frame limit (--max-frames, 100000 when not given)\n",
                             100000, 100100},
                         Cas{"--level 1 --mode 2 --no-draw --input rien.input --max-frames 600", 0, "", 600, 700},
                         Cas{"--game --mode 2 --soak --max-frames 300", 1,
                             "kestravel-sim: stopped at frame 300, the frame limit (--max-frames; 600000 for each game "
                             "asked when not given): the soak proved nothing\n",
                             300, 400}}) {
        SCOPED_TRACE(c.arguments);
        const Sortie s = lancer(d, d.chemin(), "", c.arguments);
        EXPECT_EQ(s.statut, c.statut);
        EXPECT_EQ(s.erreurs, c.dit);
        const size_t k = s.sortie.find("\"frames\":");
        ASSERT_NE(k, std::string::npos) << s.sortie;
        const uint64_t trames = std::stoull(s.sortie.substr(k + 9));
        EXPECT_GE(trames, c.de);
        EXPECT_LT(trames, c.a);
    }
}

// With no pack where it is started nor beside it, a level run names both folders it looked
// in, and the whole game (which looks only beside the program, as the game does) its own, in
// one line instead of a line for each file it could not load.
TEST(SimulateurEntrees, AMissingPackNamesTheFoldersSearched) {
    Dossier d{"sim-entrees"};
    ASSERT_FALSE(d.chemin().empty());
    fs::create_directory(d / "bin");
    fs::copy_file(std::string(KESTRAVEL_BUILD) + "/kestravel-sim", d / "bin/kestravel-sim");
    for (const std::string& mode : {NIVEAU, PARTIE_COURTE}) {
        SCOPED_TRACE(mode);
        const bool un_niveau = mode == NIVEAU;
        const std::string commande = "cd '" + d.chemin() + "' && timeout 600 bin/kestravel-sim " + mode + " > '" +
                                     (d / "out.txt") + "' 2> '" + (d / "err.txt") + "'";
        const int w = std::system(commande.c_str());
        EXPECT_TRUE(WIFEXITED(w) && WEXITSTATUS(w) == 1) << w;
        const std::string erreurs = contenu(d / "err.txt");
        if (un_niveau) {
            EXPECT_NE(erreurs.find(d.chemin() + " "), std::string::npos) << erreurs;
        }
        EXPECT_NE(erreurs.find(d / "bin"), std::string::npos) << erreurs;
        EXPECT_EQ(lignes(erreurs), 1u) << erreurs;
    }
}
