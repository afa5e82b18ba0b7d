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

// What the lines read so far ask for.
struct Script {
    std::vector<Action> actions;
    bool manette = false;
    std::map<uint64_t, Cout> couts;   // by first frame, never overlapping
};

// The line being read: its number, its words (the comment left out) and, once read, its frame.
struct LigneScript {
    uint64_t numero = 0;
    std::string texte;
    std::vector<std::string> mots;
    uint64_t trame = 0;
    std::string* erreur = nullptr;
};

// Says why the line is refused, with its number; false, for the caller to return.
bool refuser(const LigneScript& l, const std::string& pourquoi) {
    if (l.erreur) *l.erreur = "line " + std::to_string(l.numero) + ": " + pourquoi;
    return false;
}

bool lire_forme(const LigneScript& l, size_t mots, const char* attendu) {
    if (l.mots.size() == mots) return true;
    return refuser(l, std::string("expected: FRAME ") + attendu);
}

// How many frames a hold or a cost lasts: one or more, ending within the frame count.
bool lire_duree(const LigneScript& l, const std::string& s, uint64_t* n) {
    if (!lire_nombre(s, UINT64_MAX, n) || *n == 0)
        return refuser(l, "the length \"" + extrait(s) + "\" is not a number of frames, 1 or more");
    if (*n > UINT64_MAX - l.trame) return refuser(l, "it would end past the last frame, " + std::to_string(UINT64_MAX));
    return true;
}

bool lire_touche_de(const LigneScript& l, const std::string& s, SDLKey* k) {
    if (lire_touche(s, k)) return true;
    return refuser(l, "\"" + extrait(s) + "\" is not a key (up down left right g f d escape return tab space, "
                   "or an SDL key code from 1 to " + std::to_string(SDLK_LAST - 1) + ")");
}

bool lire_bouton(const LigneScript& l, const std::string& s, uint64_t* b) {
    if (lire_nombre(s, 31, b)) return true;
    return refuser(l, "\"" + extrait(s) + "\" is not a button (0 to 31)");
}

// The words of a line, between white space.
std::vector<std::string> mots_de(const std::string& ligne) {
    std::stringstream mots(ligne);
    std::vector<std::string> m;
    for (std::string w; mots >> w;) m.push_back(w);
    return m;
}

// One instruction, FRAME ACTION ..., added to the script. False when it is refused (it said why).
bool lire_instruction(const LigneScript& l, Script* script) {
    const std::vector<std::string>& m = l.mots;
    const std::string& action = m[1];
    const uint64_t trame = l.trame;
    std::vector<Action>& actions = script->actions;
    SDLKey k = SDLK_UNKNOWN;
    uint64_t n = 0, b = 0;
    uint8_t bits = 0;
    if (action == "press") {
        if (!lire_forme(l, 3, "press KEY") || !lire_touche_de(l, m[2], &k)) return false;
        actions.push_back({Action::APPUI, trame, k});
    } else if (action == "hold") {
        if (!lire_forme(l, 4, "hold KEY FRAMES") || !lire_touche_de(l, m[2], &k) || !lire_duree(l, m[3], &n))
            return false;
        actions.push_back({Action::TENUE, trame, k});
        actions.push_back({Action::RELACHE, trame + n, k});
    } else if (action == "button") {
        if (!lire_forme(l, 3, "button B") || !lire_bouton(l, m[2], &b)) return false;
        actions.push_back({Action::BOUTON, trame, int(b)});
    } else if (action == "holdbutton") {
        if (!lire_forme(l, 4, "holdbutton B FRAMES") || !lire_bouton(l, m[2], &b) || !lire_duree(l, m[3], &n))
            return false;
        actions.push_back({Action::TENUE_BOUTON, trame, int(b)});
        actions.push_back({Action::RELACHE_BOUTON, trame + n, int(b)});
    } else if (action == "hat") {
        if (!lire_forme(l, 4, "hat DIR[+DIR] FRAMES")) return false;
        if (!lire_chapeau(m[2], &bits))
            return refuser(l, "\"" + extrait(m[2]) + "\" is not a hat position (up, down, left, right, joined by +)");
        if (!lire_duree(l, m[3], &n)) return false;
        actions.push_back({Action::CHAPEAU, trame, bits});
        actions.push_back({Action::CHAPEAU_LACHE, trame + n, 0});
    } else if (action == "cost") {
        if (!lire_forme(l, 4, "cost MS FRAMES")) return false;
        if (!lire_nombre(m[2], 60000, &n))
            return refuser(l, "the cost \"" + extrait(m[2]) + "\" is not a number of milliseconds from 0 to 60000");
        if (!lire_duree(l, m[3], &b)) return false;
        peindre_cout(&script->couts, trame, trame + b, static_cast<uint32_t>(n));
    } else if (action == "quit") {
        if (!lire_forme(l, 2, "quit")) return false;
        actions.push_back({Action::QUITTER, trame, 0});
    } else {
        return refuser(l, "cannot read \"" + extrait(l.texte) + "\"");
    }
    return true;
}

// One line of the script: blank, a comment, "joystick" or an instruction. False when it is
// refused (it said why).
bool lire_ligne(LigneScript* l, Script* script) {
    // A script is text: a NUL byte would end a word early and go unseen.
    if (l->texte.find('\0') != std::string::npos) return refuser(*l, "a NUL byte in the line");
    l->texte = l->texte.substr(0, l->texte.find('#'));
    l->mots = mots_de(l->texte);
    const std::vector<std::string>& m = l->mots;
    if (m.empty()) return true;
    if (m.size() == 1 && m[0] == "joystick") {
        script->manette = true;
        return true;
    }
    if (m.size() < 2) return refuser(*l, "expected: FRAME ACTION ...");
    if (!lire_nombre(m[0], UINT64_MAX, &l->trame))
        return refuser(*l, "the frame \"" + extrait(m[0]) + "\" is not a number from 0 to " + std::to_string(UINT64_MAX));
    return lire_instruction(*l, script);
}

// The frames' costs, as the simulation asks for them frame by frame.
std::function<uint32_t(uint64_t)> cout_des_trames(std::map<uint64_t, Cout> couts) {
    return [couts = std::move(couts)](uint64_t trame) -> uint32_t {
        auto it = couts.upper_bound(trame);
        if (it == couts.begin()) return 0;
        --it;
        return trame < it->second.fin ? it->second.ms : 0;
    };
}

// The pilot of the actions. It only touches what the script names: at the first frame of a
// hold it presses, at the frame after its last one it releases.
std::function<void(uint64_t)> pilote_des_actions(std::vector<Action> actions) {
    // By frame, and in the script's order within a frame (a release written before a press
    // of the same key at that frame comes first, as it reads).
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) { return a.trame < b.trame; });
    return [actions = std::move(actions)](uint64_t trame) {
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
}

}  // namespace

bool sim_compiler_script(const std::string& texte, std::function<void(uint64_t)>* pilote,
                         std::string* erreur) {
    Script script;
    std::stringstream lignes(texte);
    LigneScript l;
    l.erreur = erreur;
    while (std::getline(lignes, l.texte)) {
        ++l.numero;
        if (!lire_ligne(&l, &script)) return false;
    }
    // Only a script read whole plugs the joystick in or sets the frames' costs.
    if (script.manette) sim_brancher_manette(true);
    if (!script.couts.empty()) sim_fixer_cout_trames(cout_des_trames(std::move(script.couts)));
    *pilote = pilote_des_actions(std::move(script.actions));
    return true;
}

bool sim_lire_script(const std::string& texte, std::string* erreur) {
    std::function<void(uint64_t)> pilote;
    if (!sim_compiler_script(texte, &pilote, erreur)) return false;
    sim_fixer_pilote(std::move(pilote));
    return true;
}
