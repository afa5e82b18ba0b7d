/*
 * Resolves relative paths against the current folder and tests output places on the file system
 * before anything is written there. The functions returning bool put a message in *erreur when
 * they refuse. An empty output path passes both output checks, and only preparer_dossier_sortie
 * creates folders.
 */
#include "tools/sim/chemins.h"

#include "shell/formats.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// getcwd allocates the buffer itself when given null and 0, hence the free; a failure gives an
// empty string, which callers must test.
std::string dossier_courant() {
    char* ici = getcwd(nullptr, 0);
    const std::string r = ici ? ici : "";
    std::free(ici);
    return r;
}

// Purely textual: "a/b" from "/x" gives "/x/a/b", and ".." is kept. The result stays relative if
// no base folder is found.
std::string chemin_absolu(const std::string& chemin, const std::string& depuis) {
    if (chemin.empty() || chemin[0] == '/') return chemin;
    const std::string base = depuis.empty() ? dossier_courant() : depuis;
    return base.empty() ? chemin : base + "/" + chemin;
}

// Rewrites *chemin in place; unlike chemin_absolu, it refuses when the current folder is unknown,
// leaving *chemin as it was.
bool chemin_de_l_appel(const std::string& option, std::string* chemin, std::string* erreur) {
    if (chemin->empty() || (*chemin)[0] == '/') return true;
    const std::string ici = dossier_courant();
    if (ici.empty()) {
        *erreur = option + " " + *chemin + ": the current folder cannot be found (was it removed?); give an absolute path";
        return false;
    }
    *chemin = ici + "/" + *chemin;
    return true;
}

namespace {

// The folder a file is written in: "/" for a file at the root.
std::string dossier_parent(const std::string& fichier) {
    const size_t barre = fichier.find_last_of('/');
    // "/a/b" gives "/a" and "/a" gives "/". A name without a slash also gives "/", so pass
    // absolute paths.
    return barre == 0 || barre == std::string::npos ? "/" : fichier.substr(0, barre);
}

// Makes the folder and the folders above it that are missing (mkdir -p).
bool faire_dossier(const std::string& dossier) {
    struct stat st {};
    if (stat(dossier.c_str(), &st) == 0) return true;
    if (errno != ENOENT) return false;
    if (dossier != "/" && !faire_dossier(dossier_parent(dossier))) return false;
    // EEXIST counts as success: another process may have just made it, or "/a/b/" had its parent
    // "/a/b" made by the recursion. It may be a plain file, so the caller checks the type.
    return mkdir(dossier.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

bool preparer_dossier_sortie(const std::string& option, const std::string& dossier, std::string* erreur) {
    if (dossier.empty()) return true;
    struct stat st {};
    if (!faire_dossier(dossier) || stat(dossier.c_str(), &st) != 0) {
        *erreur = option + " " + dossier + ": cannot make the folder: " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *erreur = option + " " + dossier + ": not a folder";
        return false;
    }
    // Creating an entry in a folder takes both write and search permission.
    if (access(dossier.c_str(), W_OK | X_OK) != 0) {
        *erreur = option + " " + dossier + ": cannot write in the folder: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool verifier_fichier_sortie(const std::string& option, const std::string& fichier, std::string* erreur) {
    if (fichier.empty()) return true;
    struct stat st {};
    // A failed stat is accepted here, since the file need not exist yet; its folder must.
    if (stat(fichier.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        *erreur = option + " " + fichier + ": a folder, not a file";
        return false;
    }
    const std::string dossier = dossier_parent(fichier);
    std::string pourquoi;
    if (stat(dossier.c_str(), &st) != 0) pourquoi = std::strerror(errno);
    else if (!S_ISDIR(st.st_mode)) pourquoi = "not a folder";
    else if (access(dossier.c_str(), W_OK | X_OK) != 0) pourquoi = std::strerror(errno);
    if (!pourquoi.empty()) {
        *erreur = option + " " + fichier + ": cannot write in " + dossier + ": " + pourquoi;
        return false;
    }
    return true;
}

// Only EBADF means the descriptor is closed.
bool sortie_standard_ouverte() { return fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF; }

bool lire_fichier_donne(const std::string& chemin, std::string* texte, std::string* erreur) {
    // The game's own reader: a FIFO or a device is never waited on, even one swapped in
    // while the path is looked at.
    std::vector<uint8_t> octets;
    std::string pourquoi = lire_fichier_entier(chemin.c_str(), &octets, TAILLE_MAX_FICHIER_DONNE);
    if (trop_grand(pourquoi)) pourquoi = "larger than " + std::to_string(TAILLE_MAX_FICHIER_DONNE / (1024 * 1024)) + " MB";
    if (!pourquoi.empty()) {
        *erreur = "cannot read " + chemin + ": " + pourquoi;
        return false;
    }
    texte->assign(octets.begin(), octets.end());
    return true;
}
