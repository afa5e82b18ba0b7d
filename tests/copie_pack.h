// A throw-away copy of the asset pack of the build folder, made of links to its files, so
// that a test can take one file away or replace it without touching the real pack.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/outils_test.h"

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

