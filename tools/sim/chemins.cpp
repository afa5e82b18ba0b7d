#include "tools/sim/chemins.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const char* nature(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a FIFO";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    if (S_ISSOCK(m)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::string dossier_courant() {
    char* ici = getcwd(nullptr, 0);
    const std::string r = ici ? ici : "";
    std::free(ici);
    return r;
}

std::string chemin_absolu(const std::string& chemin, const std::string& depuis) {
    if (chemin.empty() || chemin[0] == '/') return chemin;
    const std::string base = depuis.empty() ? dossier_courant() : depuis;
    return base.empty() ? chemin : base + "/" + chemin;
}

bool lire_fichier_entree(const std::string& chemin, std::string* texte, std::string* erreur) {
    auto refuser = [&](const std::string& pourquoi) {
        *erreur = "cannot read " + chemin + ": " + pourquoi;
        return false;
    };
    // Looked at before it is opened, and again once open (it may have been swapped): a FIFO
    // opened without O_NONBLOCK would wait for a writer.
    struct stat s {};
    if (stat(chemin.c_str(), &s) != 0) return refuser(std::strerror(errno));
    if (!S_ISREG(s.st_mode)) return refuser(std::string(nature(s.st_mode)) + ", not a regular file");
    const int fd = open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuser(std::strerror(errno));
    auto fermer_et_refuser = [&](const std::string& pourquoi) {
        close(fd);
        return refuser(pourquoi);
    };
    if (fstat(fd, &s) != 0) return fermer_et_refuser(std::strerror(errno));
    if (!S_ISREG(s.st_mode)) return fermer_et_refuser(std::string(nature(s.st_mode)) + ", not a regular file");
    const std::string trop = "larger than " + std::to_string(TAILLE_MAX_ENTREE / (1024 * 1024)) + " MB";
    if (static_cast<uint64_t>(s.st_size) > TAILLE_MAX_ENTREE) return fermer_et_refuser(trop);
    texte->clear();
    texte->reserve(static_cast<size_t>(s.st_size));
    char tampon[65536];
    for (;;) {
        const ssize_t n = read(fd, tampon, sizeof tampon);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fermer_et_refuser(std::strerror(errno));
        }
        // A file that grows while it is read is held to the same limit.
        if (texte->size() + static_cast<size_t>(n) > TAILLE_MAX_ENTREE) return fermer_et_refuser(trop);
        texte->append(tampon, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}
