// The tests' temporary files: a process's own folder outlives a child forked from it (a
// death test's child runs the same exit handlers), and goes with the process that made it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/commun/outils_test.h"

namespace fs = std::filesystem;

TEST(DossierDuProcessus, AForkedChildLeavesItToItsParentWhoRemovesIt) {
    const std::string fichier = outils_test::fichier_temporaire("garde.txt");
    std::ofstream(fichier) << "kept";
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        outils_test::retirer_dossier_du_processus();  // what exit() would run in the child
        _exit(0);
    }
    int fin = 0;
    ASSERT_EQ(waitpid(enfant, &fin, 0), enfant);
    EXPECT_TRUE(fs::exists(fichier)) << "the child removed its parent's folder";
    // The process that made it does remove it; the tests after this one still need it.
    outils_test::retirer_dossier_du_processus();
    EXPECT_FALSE(fs::exists(outils_test::dossier_du_processus()));
    fs::create_directory(outils_test::dossier_du_processus());
}
