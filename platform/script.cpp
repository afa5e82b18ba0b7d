// Input scripts: the written form of a player's input, frame by frame, compiled into a pilot
// that pushes and holds through the simulation's input controls (platform/simulation.h).
// Linked beside every platform that plays scripts: the simulated one and the browser's replay.
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "platform/simulation.h"

namespace {

bool lire_touche(const std::string& nom, SDLKey* touche) {
    static const std::map<std::string, SDLKey> noms = {
        {"up", SDLK_UP},       {"down", SDLK_DOWN},     {"left", SDLK_LEFT}, {"right", SDLK_RIGHT},
        {"g", SDLK_g},         {"f", SDLK_f},           {"d", SDLK_d},       {"escape", SDLK_ESCAPE},
        {"return", SDLK_RETURN}, {"tab", SDLK_TAB},     {"space", SDLK_SPACE}};
    auto it = noms.find(nom);
    if (it != noms.end()) {
        *touche = it->second;
        return true;
    }
    char* fin = nullptr;
    long n = std::strtol(nom.c_str(), &fin, 10);
    if (fin && *fin == '\0' && !nom.empty() && n > 0 && n < SDLK_LAST) {
        *touche = static_cast<SDLKey>(n);
        return true;
    }
    return false;
}

bool lire_chapeau(const std::string& texte, uint8_t* bits) {
    *bits = 0;
    std::stringstream flux(texte);
    std::string part;
    while (std::getline(flux, part, '+')) {
        if (part == "up") *bits |= SDL_HAT_UP;
        else if (part == "down") *bits |= SDL_HAT_DOWN;
        else if (part == "left") *bits |= SDL_HAT_LEFT;
        else if (part == "right") *bits |= SDL_HAT_RIGHT;
        else return false;
    }
    return *bits != 0;
}

// One instruction of a script, at its frame.
struct Instruction {
    enum Genre { APPUI, TENUE, BOUTON, TENUE_BOUTON, CHAPEAU, QUITTER } genre;
    uint64_t trame;
    uint64_t duree;
    int valeur;  // key code, button number or hat bits
};

}  // namespace

bool sim_compiler_script(const std::string& texte, std::function<void(uint64_t)>* pilote,
                         std::string* erreur) {
    std::vector<Instruction> suite;
    bool manette = false;
    struct Cout {
        uint64_t debut, fin;   // frames debut .. fin - 1
        uint32_t ms;
    };
    std::vector<Cout> couts;
    std::stringstream lignes(texte);
    std::string ligne;
    int numero = 0;
    auto refuser = [&](const std::string& pourquoi) {
        if (erreur) *erreur = "line " + std::to_string(numero) + ": " + pourquoi;
        return false;
    };
    while (std::getline(lignes, ligne)) {
        ++numero;
        ligne = ligne.substr(0, ligne.find('#'));
        std::stringstream mots(ligne);
        std::vector<std::string> m;
        for (std::string w; mots >> w;) m.push_back(w);
        if (m.empty()) continue;
        if (m.size() == 1 && m[0] == "joystick") {
            manette = true;
            continue;
        }
        char* fin = nullptr;
        unsigned long long trame = std::strtoull(m[0].c_str(), &fin, 10);
        if (!fin || *fin != '\0' || m.size() < 2) return refuser("expected: FRAME ACTION ...");
        auto nombre = [&](const std::string& s, uint64_t* n) {
            char* f = nullptr;
            *n = std::strtoull(s.c_str(), &f, 10);
            return f && *f == '\0' && !s.empty() && s[0] != '-';
        };
        const std::string& action = m[1];
        SDLKey touche;
        uint64_t n = 0, b = 0;
        uint8_t bits = 0;
        if (action == "press" && m.size() == 3 && lire_touche(m[2], &touche)) {
            suite.push_back({Instruction::APPUI, trame, 0, touche});
        } else if (action == "hold" && m.size() == 4 && lire_touche(m[2], &touche) && nombre(m[3], &n)) {
            suite.push_back({Instruction::TENUE, trame, n, touche});
        } else if (action == "button" && m.size() == 3 && nombre(m[2], &b) && b < 32) {
            suite.push_back({Instruction::BOUTON, trame, 0, int(b)});
        } else if (action == "holdbutton" && m.size() == 4 && nombre(m[2], &b) && b < 32 && nombre(m[3], &n)) {
            suite.push_back({Instruction::TENUE_BOUTON, trame, n, int(b)});
        } else if (action == "hat" && m.size() == 4 && lire_chapeau(m[2], &bits) && nombre(m[3], &n)) {
            suite.push_back({Instruction::CHAPEAU, trame, n, bits});
        } else if (action == "cost" && m.size() == 4 && nombre(m[2], &n) && n <= 60000 && nombre(m[3], &b) &&
                   b > 0) {
            couts.push_back({trame, trame + b, static_cast<uint32_t>(n)});
        } else if (action == "quit" && m.size() == 2) {
            suite.push_back({Instruction::QUITTER, trame, 0, 0});
        } else {
            return refuser("cannot read \"" + ligne + "\"");
        }
    }
    if (manette) sim_brancher_manette(true);
    if (!couts.empty()) {
        sim_fixer_cout_trames([couts](uint64_t trame) {
            uint32_t ms = 0;
            for (const Cout& c : couts)
                if (trame >= c.debut && trame < c.fin) ms = c.ms;   // the last line that names a frame wins
            return ms;
        });
    }
    // The pilot only touches what the script names: at the first frame of a hold it presses,
    // at the frame after its last one it releases.
    *pilote = [suite](uint64_t trame) {
        for (const Instruction& i : suite) {
            bool debut = trame == i.trame, fin = i.duree > 0 && trame == i.trame + i.duree;
            switch (i.genre) {
            case Instruction::APPUI:
                if (debut) sim_pousser_touche(static_cast<SDLKey>(i.valeur));
                break;
            case Instruction::TENUE:
                if (debut && i.duree > 0) sim_tenir_touche(static_cast<SDLKey>(i.valeur), true);
                if (fin) sim_tenir_touche(static_cast<SDLKey>(i.valeur), false);
                break;
            case Instruction::BOUTON:
                if (debut) sim_pousser_bouton(i.valeur);
                break;
            case Instruction::TENUE_BOUTON:
                if (debut && i.duree > 0) sim_tenir_bouton(i.valeur, true);
                if (fin) sim_tenir_bouton(i.valeur, false);
                break;
            case Instruction::CHAPEAU:
                if (debut && i.duree > 0) sim_fixer_chapeau(static_cast<uint8_t>(i.valeur));
                if (fin) sim_fixer_chapeau(0);
                break;
            case Instruction::QUITTER:
                if (debut) sim_pousser_quitter();
                break;
            }
        }
    };
    return true;
}

bool sim_lire_script(const std::string& texte, std::string* erreur) {
    std::function<void(uint64_t)> pilote;
    if (!sim_compiler_script(texte, &pilote, erreur)) return false;
    sim_fixer_pilote(std::move(pilote));
    return true;
}
