// The suite's one helper for the asset pack the build folder holds (the pack target makes
// it there, and the tests run there): whether it is all there, a file's bytes, a picture
// loaded as the game loads it, and a throw-away copy made of links to its files, so that a
// test can take one file away or replace it without touching the real pack.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "shell/table_ressources.h"
#include "tests/commun/outils_test.h"

namespace outils_test {

// Every file of the manifest (the catalogue's and the levels' own) is in the current folder.
inline ::testing::AssertionResult pack_complet() {
    auto absent = [](const EmplacementRessource& e) { return !std::filesystem::exists(e.chemin); };
    for (const EmplacementRessource& e : TABLE_RESSOURCES)
        if (absent(e)) return ::testing::AssertionFailure() << e.chemin << " is missing: the pack target makes the pack in the build folder";
    for (const EmplacementRessource& e : FICHIERS_DE_NIVEAU)
        if (absent(e)) return ::testing::AssertionFailure() << e.chemin << " is missing: the pack target makes the pack in the build folder";
    return ::testing::AssertionSuccess();
}

// The picture at chemin loaded as the game loads it: IMG_Load for a PNG, SDL_LoadBMP_RW on
// the file's stream for a BMP. Null when it cannot be loaded.
inline SDL_Surface* charger_image(const std::string& chemin) {
    if (chemin.ends_with(".png")) return IMG_Load(chemin.c_str());
    SDL_RWops* f = SDL_RWFromFile(chemin.c_str(), "rb");
    return f ? SDL_LoadBMP_RW(f, 1) : nullptr;
}

}  // namespace outils_test

class CopiePack {
public:
    CopiePack() {
        dossier_ = outils_test::creer_dossier_temporaire("pack");
        source_ = std::filesystem::current_path();
        for (const char* sous : {"Images", "Sound"}) {
            std::filesystem::create_directories(dossier_ / sous);
            for (const auto& f : std::filesystem::directory_iterator(source_ / sous))
                std::filesystem::create_symlink(f.path(), dossier_ / sous / f.path().filename());
        }
    }
    ~CopiePack() {
        std::error_code ec;
        std::filesystem::current_path(source_, ec);
        std::filesystem::remove_all(dossier_, ec);
    }
    void retirer(const std::string& chemin) { std::filesystem::remove(dossier_ / chemin); }
    void remplacer(const std::string& chemin, const std::string& contenu) {
        retirer(chemin);
        std::ofstream(dossier_ / chemin, std::ios::binary) << contenu;
    }
    std::string dossier() const { return dossier_.string(); }
    std::string fichier(const std::string& chemin) const { return (dossier_ / chemin).string(); }
    // The catalogue reads paths relative to the current folder, as the game does.
    void entrer() { std::filesystem::current_path(dossier_); }

private:
    std::filesystem::path dossier_, source_;
};
