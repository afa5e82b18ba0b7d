#include "tools/sim/chemins.h"

#include "shell/formats.h"

#include <cstdlib>
#include <vector>

#include <unistd.h>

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
    // The game's own reader: a FIFO or a device is never waited on, even one swapped in
    // while the path is looked at.
    std::vector<uint8_t> octets;
    std::string pourquoi = lire_fichier_entier(chemin.c_str(), &octets, TAILLE_MAX_ENTREE);
    if (trop_grand(pourquoi)) pourquoi = "larger than " + std::to_string(TAILLE_MAX_ENTREE / (1024 * 1024)) + " MB";
    if (!pourquoi.empty()) {
        *erreur = "cannot read " + chemin + ": " + pourquoi;
        return false;
    }
    texte->assign(octets.begin(), octets.end());
    return true;
}
