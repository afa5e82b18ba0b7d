// The sizes of the desktop's icons: the ones a menu, a panel, a file manager and a software
// centre ask the hicolor theme for.
#include "tools/assets/icones.h"

const std::vector<IconeBureau>& icones_bureau() {
    static const std::vector<IconeBureau> icones = [] {
        std::vector<IconeBureau> liste;
        for (int cote : {16, 32, 48, 64, 128, 256}) {
            const std::string taille = std::to_string(cote) + "x" + std::to_string(cote);
            liste.push_back({cote, "icons/hicolor/" + taille + "/apps/kestravel.png"});
        }
        return liste;
    }();
    return icones;
}
