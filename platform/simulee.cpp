// The simulated platform: a virtual clock that only pf_attendre advances, input from a
// pilot called at the start of every frame, a log of every music and sound call, music
// that lasts as long as its file, and blits that can be skipped on frames nobody looks at.
// Linked into the tests and the simulator instead of platform/reelle.cpp.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>

#include "platform/plateforme.h"
#include "platform/sdl_commun.h"
#include "platform/simulation.h"

namespace {

struct MusiqueChargee {
    std::string chemin;
    uint32_t duree;  // ms
};

struct Etat {
    uint32_t horloge = 0;
    uint64_t image = 0;
    bool pilote_lance = false;   // the pilot has been called for the current frame
    bool drain_vide = false;     // an empty drain already ended in this frame
    std::deque<SDL_Event> file;
    uint8_t touches[SDLK_LAST] = {};
    bool manette_branchee = false;
    bool manette_ouverte = false;
    int evenements_manette = SDL_IGNORE;
    uint8_t chapeau = 0;
    uint8_t boutons[32] = {};
    std::vector<EntreeJournal> journal;
    std::function<void(uint64_t)> pilote;
    std::function<void(uint64_t, SDL_Surface*)> capture;
    std::function<void(uint64_t)> fin_image;
    std::function<uint32_t(uint64_t)> cout_image;
    bool dessin = true;
    std::set<uint64_t> images_dessinees;
    Mix_Music* musique = nullptr;
    uint32_t fin_musique = 0;  // the virtual time at which the current music stops
};

Etat etat;
std::map<Mix_Music*, MusiqueChargee> musiques;
std::map<Mix_Chunk*, std::string> sons;
int faux_joystick;  // its address stands for the opened joystick

void lancer_pilote() {
    if (etat.pilote_lance) return;
    etat.pilote_lance = true;
    if (etat.pilote) etat.pilote(etat.image);
}

void nouvelle_image() {
    if (etat.fin_image) etat.fin_image(etat.image);
    if (etat.cout_image) etat.horloge += etat.cout_image(etat.image);
    ++etat.image;
    etat.drain_vide = false;
    etat.pilote_lance = false;
    lancer_pilote();
}

void noter(EntreeJournal::Genre genre, int canal, const std::string& chemin, int valeur) {
    etat.journal.push_back({genre, etat.horloge, etat.image, canal, chemin, valeur});
}

uint32_t duree_ogg(const char* chemin) {
    OggVorbis_File f;
    if (ov_fopen(chemin, &f) != 0) return 0;
    double s = ov_time_total(&f, -1);
    ov_clear(&f);
    return s > 0 ? static_cast<uint32_t>(s * 1000.0) : 0;
}

uint32_t lire32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

uint32_t duree_wav(const char* chemin) {
    FILE* f = std::fopen(chemin, "rb");
    if (!f) return 0;
    unsigned char entete[12];
    uint32_t octets_par_seconde = 0, duree = 0;
    if (std::fread(entete, 1, 12, f) == 12 && std::memcmp(entete, "RIFF", 4) == 0 &&
        std::memcmp(entete + 8, "WAVE", 4) == 0) {
        unsigned char bloc[8];
        while (std::fread(bloc, 1, 8, f) == 8) {
            uint32_t taille = lire32(bloc + 4);
            if (std::memcmp(bloc, "fmt ", 4) == 0 && taille >= 16) {
                unsigned char fmt[16];
                if (std::fread(fmt, 1, 16, f) != 16) break;
                octets_par_seconde = lire32(fmt + 8);
                if (std::fseek(f, long(taille - 16 + (taille & 1)), SEEK_CUR) != 0) break;
            } else if (std::memcmp(bloc, "data", 4) == 0) {
                if (octets_par_seconde > 0)
                    duree = static_cast<uint32_t>(uint64_t(taille) * 1000 / octets_par_seconde);
                break;
            } else if (std::fseek(f, long(taille + (taille & 1)), SEEK_CUR) != 0) {
                break;
            }
        }
    }
    std::fclose(f);
    return duree;
}

bool fini_par(const std::string& s, const char* suffixe) {
    size_t n = std::strlen(suffixe);
    if (s.size() < n) return false;
    return strncasecmp(s.c_str() + s.size() - n, suffixe, n) == 0;
}

}  // namespace

// ---- the seam ---------------------------------------------------------------------------

uint32_t pf_horloge() { return etat.horloge; }
void pf_attendre(uint32_t ms) { etat.horloge += ms; }

int pf_evenement(SDL_Event* e) {
    lancer_pilote();
    if (!etat.file.empty()) {
        *e = etat.file.front();
        etat.file.pop_front();
        return 1;
    }
    // An empty drain ends the frame only when the loop did not flip since the last one.
    if (etat.drain_vide)
        nouvelle_image();
    else
        etat.drain_vide = true;
    return 0;
}

const uint8_t* pf_touches() {
    lancer_pilote();
    return etat.touches;
}

int pf_nb_manettes() { return etat.manette_branchee ? 1 : 0; }
SDL_Joystick* pf_ouvrir_manette(int index) {
    if (!etat.manette_branchee || index != 0) return nullptr;
    etat.manette_ouverte = true;
    return reinterpret_cast<SDL_Joystick*>(&faux_joystick);
}
void pf_fermer_manette(SDL_Joystick* j) {
    if (j) etat.manette_ouverte = false;
}
void pf_evenements_manette(int e) { etat.evenements_manette = e; }
uint8_t pf_chapeau(SDL_Joystick* j, int chapeau) { return j && chapeau == 0 ? etat.chapeau : 0; }
uint8_t pf_bouton(SDL_Joystick* j, int bouton) {
    return j && bouton >= 0 && bouton < 32 ? etat.boutons[bouton] : 0;
}

void pf_blit(SDL_Surface* source, const SDL_Rect* zone, SDL_Surface* cible, int x, int y) {
    if (!source || !cible || !sim_dessin_actif()) return;
    blit_sur_copies(source, zone, cible, x, y);
}

void pf_remplir(SDL_Surface* cible, uint32_t couleur) {
    if (cible && sim_dessin_actif()) SDL_FillRect(cible, nullptr, couleur);
}

void pf_flip(SDL_Surface* ecran) {
    lancer_pilote();
    if (etat.capture) etat.capture(etat.image, ecran);
    nouvelle_image();
}

Mix_Music* pf_charger_musique(const char* chemin) {
    Mix_Music* m = Mix_LoadMUS(chemin);
    if (!m) return nullptr;
    std::string c = chemin;
    uint32_t duree = fini_par(c, ".ogg") ? duree_ogg(chemin) : fini_par(c, ".wav") ? duree_wav(chemin) : 0;
    musiques[m] = {c, duree};
    return m;
}

void pf_liberer_musique(Mix_Music* m) {
    if (!m) return;
    if (etat.musique == m) etat.musique = nullptr;
    musiques.erase(m);
    Mix_FreeMusic(m);
}

Mix_Chunk* pf_charger_son(const char* chemin) {
    Mix_Chunk* s = charger_son_fichier(chemin);
    if (s) sons[s] = chemin;
    return s;
}

void pf_liberer_son(Mix_Chunk* s) {
    if (!s) return;
    sons.erase(s);
    Mix_FreeChunk(s);
}

void pf_jouer_musique(Mix_Music* m, int boucles) {
    auto it = musiques.find(m);
    noter(EntreeJournal::MUSIQUE, -1, it != musiques.end() ? it->second.chemin : "", boucles);
    if (!m) return;
    uint32_t duree = it != musiques.end() ? it->second.duree : 0;
    etat.musique = m;
    etat.fin_musique = boucles < 0 ? UINT32_MAX
                                   : static_cast<uint32_t>(std::min<uint64_t>(
                                         UINT32_MAX, etat.horloge + uint64_t(duree) * (boucles + 1)));
}

int pf_musique_en_cours() { return etat.musique && etat.horloge < etat.fin_musique ? 1 : 0; }

void pf_fondu_musique(int ms) {
    noter(EntreeJournal::FONDU_MUSIQUE, -1, "", ms);
    if (pf_musique_en_cours())
        etat.fin_musique = std::min(etat.fin_musique, etat.horloge + static_cast<uint32_t>(std::max(ms, 0)));
}

void pf_jouer_son(int canal, Mix_Chunk* s, int boucles) {
    auto it = sons.find(s);
    noter(EntreeJournal::SON, canal, it != sons.end() ? it->second : "", boucles);
}

void pf_fondu_canal(int canal, int ms) { noter(EntreeJournal::FONDU_CANAL, canal, "", ms); }

// ---- the simulation's own controls ------------------------------------------------------

void sim_reinitialiser() { etat = Etat{}; }

uint32_t sim_horloge() { return etat.horloge; }
uint64_t sim_image() { return etat.image; }
const std::vector<EntreeJournal>& sim_journal() { return etat.journal; }
void sim_vider_journal() { etat.journal.clear(); }

void sim_pousser_touche(SDLKey touche) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = touche;
    etat.file.push_back(e);
}

void sim_pousser_quitter() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    etat.file.push_back(e);
}

void sim_tenir_touche(SDLKey touche, bool tenue) {
    if (touche > 0 && touche < SDLK_LAST) etat.touches[touche] = tenue ? 1 : 0;
}

void sim_brancher_manette(bool branchee) { etat.manette_branchee = branchee; }

void sim_pousser_bouton(int bouton, int manette) {
    // Button events come only from an opened joystick with its events enabled.
    if (manette == 0 && !(etat.manette_ouverte && etat.evenements_manette == SDL_ENABLE)) return;
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = static_cast<Uint8>(manette);
    e.jbutton.button = static_cast<Uint8>(bouton);
    e.jbutton.state = SDL_PRESSED;
    etat.file.push_back(e);
}

void sim_tenir_bouton(int bouton, bool tenu) {
    if (bouton >= 0 && bouton < 32) etat.boutons[bouton] = tenu ? 1 : 0;
}

void sim_fixer_chapeau(uint8_t bits) { etat.chapeau = bits; }

void sim_relacher_tout() {
    std::memset(etat.touches, 0, sizeof etat.touches);
    std::memset(etat.boutons, 0, sizeof etat.boutons);
    etat.chapeau = 0;
}

void sim_fixer_pilote(std::function<void(uint64_t)> pilote) {
    etat.pilote = std::move(pilote);
    etat.pilote_lance = false;
}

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
    uint64_t image;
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
        unsigned long long image = std::strtoull(m[0].c_str(), &fin, 10);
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
            suite.push_back({Instruction::APPUI, image, 0, touche});
        } else if (action == "hold" && m.size() == 4 && lire_touche(m[2], &touche) && nombre(m[3], &n)) {
            suite.push_back({Instruction::TENUE, image, n, touche});
        } else if (action == "button" && m.size() == 3 && nombre(m[2], &b) && b < 32) {
            suite.push_back({Instruction::BOUTON, image, 0, int(b)});
        } else if (action == "holdbutton" && m.size() == 4 && nombre(m[2], &b) && b < 32 && nombre(m[3], &n)) {
            suite.push_back({Instruction::TENUE_BOUTON, image, n, int(b)});
        } else if (action == "hat" && m.size() == 4 && lire_chapeau(m[2], &bits) && nombre(m[3], &n)) {
            suite.push_back({Instruction::CHAPEAU, image, n, bits});
        } else if (action == "cost" && m.size() == 4 && nombre(m[2], &n) && n <= 60000 && nombre(m[3], &b) &&
                   b > 0) {
            couts.push_back({image, image + b, static_cast<uint32_t>(n)});
        } else if (action == "quit" && m.size() == 2) {
            suite.push_back({Instruction::QUITTER, image, 0, 0});
        } else {
            return refuser("cannot read \"" + ligne + "\"");
        }
    }
    if (manette) sim_brancher_manette(true);
    if (!couts.empty()) {
        sim_fixer_cout_images([couts](uint64_t image) {
            uint32_t ms = 0;
            for (const Cout& c : couts)
                if (image >= c.debut && image < c.fin) ms = c.ms;   // the last line that names a frame wins
            return ms;
        });
    }
    // The pilot only touches what the script names: at the first frame of a hold it presses,
    // at the frame after its last one it releases.
    *pilote = [suite](uint64_t image) {
        for (const Instruction& i : suite) {
            bool debut = image == i.image, fin = i.duree > 0 && image == i.image + i.duree;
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

void sim_dessin(bool actif) { etat.dessin = actif; }
void sim_dessiner_images(const std::set<uint64_t>& images) { etat.images_dessinees = images; }
bool sim_dessin_actif() { return etat.dessin || etat.images_dessinees.count(etat.image) > 0; }
void sim_dessiner_aussi(uint64_t image) {
    if (image < etat.image) return;
    etat.images_dessinees.erase(etat.images_dessinees.begin(), etat.images_dessinees.lower_bound(etat.image));
    etat.images_dessinees.insert(image);
}
void sim_fixer_capture(std::function<void(uint64_t, SDL_Surface*)> capture) { etat.capture = std::move(capture); }
void sim_fixer_fin_image(std::function<void(uint64_t)> fin) { etat.fin_image = std::move(fin); }
void sim_fixer_cout_images(std::function<uint32_t(uint64_t)> cout) { etat.cout_image = std::move(cout); }

uint32_t sim_duree_musique(Mix_Music* m) {
    auto it = musiques.find(m);
    return it != musiques.end() ? it->second.duree : 0;
}
