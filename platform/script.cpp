// Input scripts: the written form of a player's input, frame by frame, compiled into a pilot
// that pushes and holds through the simulation's input controls (platform/simulation.h).
// Linked beside every platform that plays scripts: the simulated one and the browser's replay.
//
// A line is read whole or refused with its number and why: numbers are plain decimal digits
// that fit in 64 bits, a hold lasts at least one frame and ends within the frame count.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "platform/simulation.h"

namespace {

// A decimal number of digits only (no sign, no space) no larger than max.
bool lire_nombre(const std::string& s, uint64_t max, uint64_t* n) {
    if (s.empty() || s.size() > 20) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        const uint64_t chiffre = static_cast<uint64_t>(c - '0');
        if (v > (max - chiffre) / 10) return false;
        v = v * 10 + chiffre;
    }
    *n = v;
    return true;
}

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
    uint64_t n = 0;
    if (!lire_nombre(nom, SDLK_LAST - 1, &n) || n == 0) return false;
    *touche = static_cast<SDLKey>(n);
    return true;
}

// Directions joined by '+': up, down, left, right, none of them empty.
bool lire_chapeau(const std::string& texte, uint8_t* bits) {
    *bits = 0;
    size_t debut = 0;
    for (;;) {
        const size_t plus = texte.find('+', debut);
        const std::string part = texte.substr(debut, plus == std::string::npos ? std::string::npos : plus - debut);
        if (part == "up") *bits |= SDL_HAT_UP;
        else if (part == "down") *bits |= SDL_HAT_DOWN;
        else if (part == "left") *bits |= SDL_HAT_LEFT;
        else if (part == "right") *bits |= SDL_HAT_RIGHT;
        else return false;
        if (plus == std::string::npos) return true;
        debut = plus + 1;
    }
}

// What the pilot does at one frame: the start or the end of an instruction.
struct Action {
    enum Genre { APPUI, TENUE, RELACHE, BOUTON, TENUE_BOUTON, RELACHE_BOUTON, CHAPEAU, CHAPEAU_LACHE, QUITTER } genre;
    uint64_t trame;
    int valeur;  // key code, button number or hat bits
};

// A run of frames that all take the same time.
struct Cout {
    uint64_t fin;   // the frame after the run's last
    uint32_t ms;
};

// Frames debut .. fin - 1 take ms each, over whatever earlier lines said of them.
void peindre_cout(std::map<uint64_t, Cout>* runs, uint64_t debut, uint64_t fin, uint32_t ms) {
    // The run that starts before debut and reaches into it is cut at debut; its part past
    // fin, if any, stays after the new run.
    auto it = runs->lower_bound(debut);
    if (it != runs->begin()) {
        auto avant = std::prev(it);
        if (avant->second.fin > debut) {
            const Cout reste = avant->second;
            avant->second.fin = debut;
            if (reste.fin > fin) (*runs)[fin] = reste;
        }
    }
    // Runs that start inside the new one go, except a part past fin.
    it = runs->lower_bound(debut);
    while (it != runs->end() && it->first < fin) {
        const Cout c = it->second;
        it = runs->erase(it);
        if (c.fin > fin) (*runs)[fin] = c;
    }
    (*runs)[debut] = {fin, ms};
}

std::string extrait(const std::string& ligne) {
    constexpr size_t MAX = 60;
    return ligne.size() <= MAX ? ligne : ligne.substr(0, MAX) + "...";
}

}  // namespace

bool sim_compiler_script(const std::string& texte, std::function<void(uint64_t)>* pilote,
                         std::string* erreur) {
    std::vector<Action> actions;
    bool manette = false;
    std::map<uint64_t, Cout> couts;   // by first frame, never overlapping
    std::stringstream lignes(texte);
    std::string ligne;
    uint64_t numero = 0;
    auto refuser = [&](const std::string& pourquoi) {
        if (erreur) *erreur = "line " + std::to_string(numero) + ": " + pourquoi;
        return false;
    };
    while (std::getline(lignes, ligne)) {
        ++numero;
        // A script is text: a NUL byte would end a word early and go unseen.
        if (ligne.find('\0') != std::string::npos) return refuser("a NUL byte in the line");
        ligne = ligne.substr(0, ligne.find('#'));
        std::stringstream mots(ligne);
        std::vector<std::string> m;
        for (std::string w; mots >> w;) m.push_back(w);
        if (m.empty()) continue;
        if (m.size() == 1 && m[0] == "joystick") {
            manette = true;
            continue;
        }
        if (m.size() < 2) return refuser("expected: FRAME ACTION ...");
        uint64_t trame = 0;
        if (!lire_nombre(m[0], UINT64_MAX, &trame))
            return refuser("the frame \"" + extrait(m[0]) + "\" is not a number from 0 to " + std::to_string(UINT64_MAX));
        const std::string& action = m[1];
        auto forme = [&](size_t mots, const char* attendu) {
            if (m.size() == mots) return true;
            refuser(std::string("expected: FRAME ") + attendu);
            return false;
        };
        // How many frames a hold or a cost lasts: one or more, ending within the frame count.
        auto duree = [&](const std::string& s, uint64_t* n) {
            if (!lire_nombre(s, UINT64_MAX, n) || *n == 0)
                return refuser("the length \"" + extrait(s) + "\" is not a number of frames, 1 or more");
            if (*n > UINT64_MAX - trame) return refuser("it would end past the last frame, " + std::to_string(UINT64_MAX));
            return true;
        };
        auto touche = [&](const std::string& s, SDLKey* k) {
            if (lire_touche(s, k)) return true;
            return refuser("\"" + extrait(s) + "\" is not a key (up down left right g f d escape return tab space, "
                           "or an SDL key code from 1 to " + std::to_string(SDLK_LAST - 1) + ")");
        };
        auto bouton = [&](const std::string& s, uint64_t* b) {
            if (lire_nombre(s, 31, b)) return true;
            return refuser("\"" + extrait(s) + "\" is not a button (0 to 31)");
        };
        SDLKey k = SDLK_UNKNOWN;
        uint64_t n = 0, b = 0;
        uint8_t bits = 0;
        if (action == "press") {
            if (!forme(3, "press KEY") || !touche(m[2], &k)) return false;
            actions.push_back({Action::APPUI, trame, k});
        } else if (action == "hold") {
            if (!forme(4, "hold KEY FRAMES") || !touche(m[2], &k) || !duree(m[3], &n)) return false;
            actions.push_back({Action::TENUE, trame, k});
            actions.push_back({Action::RELACHE, trame + n, k});
        } else if (action == "button") {
            if (!forme(3, "button B") || !bouton(m[2], &b)) return false;
            actions.push_back({Action::BOUTON, trame, int(b)});
        } else if (action == "holdbutton") {
            if (!forme(4, "holdbutton B FRAMES") || !bouton(m[2], &b) || !duree(m[3], &n)) return false;
            actions.push_back({Action::TENUE_BOUTON, trame, int(b)});
            actions.push_back({Action::RELACHE_BOUTON, trame + n, int(b)});
        } else if (action == "hat") {
            if (!forme(4, "hat DIR[+DIR] FRAMES")) return false;
            if (!lire_chapeau(m[2], &bits))
                return refuser("\"" + extrait(m[2]) + "\" is not a hat position (up, down, left, right, joined by +)");
            if (!duree(m[3], &n)) return false;
            actions.push_back({Action::CHAPEAU, trame, bits});
            actions.push_back({Action::CHAPEAU_LACHE, trame + n, 0});
        } else if (action == "cost") {
            if (!forme(4, "cost MS FRAMES")) return false;
            if (!lire_nombre(m[2], 60000, &n))
                return refuser("the cost \"" + extrait(m[2]) + "\" is not a number of milliseconds from 0 to 60000");
            if (!duree(m[3], &b)) return false;
            peindre_cout(&couts, trame, trame + b, static_cast<uint32_t>(n));
        } else if (action == "quit") {
            if (!forme(2, "quit")) return false;
            actions.push_back({Action::QUITTER, trame, 0});
        } else {
            return refuser("cannot read \"" + extrait(ligne) + "\"");
        }
    }
    if (manette) sim_brancher_manette(true);
    if (!couts.empty()) {
        sim_fixer_cout_trames([couts = std::move(couts)](uint64_t trame) -> uint32_t {
            auto it = couts.upper_bound(trame);
            if (it == couts.begin()) return 0;
            --it;
            return trame < it->second.fin ? it->second.ms : 0;
        });
    }
    // By frame, and in the script's order within a frame (a release written before a press
    // of the same key at that frame comes first, as it reads).
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) { return a.trame < b.trame; });
    // The pilot only touches what the script names: at the first frame of a hold it presses,
    // at the frame after its last one it releases.
    *pilote = [actions = std::move(actions)](uint64_t trame) {
        auto it = std::lower_bound(actions.begin(), actions.end(), trame,
                                   [](const Action& a, uint64_t t) { return a.trame < t; });
        for (; it != actions.end() && it->trame == trame; ++it) {
            switch (it->genre) {
            case Action::APPUI: sim_pousser_touche(static_cast<SDLKey>(it->valeur)); break;
            case Action::TENUE: sim_tenir_touche(static_cast<SDLKey>(it->valeur), true); break;
            case Action::RELACHE: sim_tenir_touche(static_cast<SDLKey>(it->valeur), false); break;
            case Action::BOUTON: sim_pousser_bouton(it->valeur); break;
            case Action::TENUE_BOUTON: sim_tenir_bouton(it->valeur, true); break;
            case Action::RELACHE_BOUTON: sim_tenir_bouton(it->valeur, false); break;
            case Action::CHAPEAU: sim_fixer_chapeau(static_cast<uint8_t>(it->valeur)); break;
            case Action::CHAPEAU_LACHE: sim_fixer_chapeau(0); break;
            case Action::QUITTER: sim_pousser_quitter(); break;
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
