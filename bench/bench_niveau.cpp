// Benchmark of the level's frame: gerer_niveau on a heavy synthetic level (9000 slots,
// about 2800 enemies admitted of which about 150 alive and firing, 30 player shots in
// flight), timed call by call with its drawing, on the simulated platform. Prints the
// median, 99th percentile and worst cost as a share of the 13 ms frame. It judges nothing:
// the figures are for people to read. The files a Niveau loads are written to a scratch
// folder in TMPDIR (/tmp when unset), removed as soon as the levels are built.
//   kestravel-bench-niveau [--help]
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "objects/arene.h"
#include "objects/dessin.h"
#include "objects/ennemi.h"
#include "objects/mouvement.h"
#include "objects/niveau.h"
#include "platform/plateforme.h"
#include "platform/simulation.h"

namespace {

constexpr double PERIODE_MS = PERIODE_NIVEAU_MS;
constexpr int CAPACITE = 9000;
constexpr int ADMIS = 2800;
constexpr int VIVANTS = 150;
constexpr int EN_ATTENTE = 1000;
constexpr int ECHAUFFEMENT = 300;
constexpr int MESURES = 5000;

// A keyed sprite: a filled disc (or a filled box) of one colour on see-through black.
SDL_Surface* sprite(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool disque = true) {
    SDL_Surface* ecran = SDL_GetVideoSurface();
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, ecran->format->Rmask,
                                          ecran->format->Gmask, ecran->format->Bmask, 0);
    SDL_FillRect(s, nullptr, 0);
    const Uint32 c = SDL_MapRGB(s->format, r, g, b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            if (!disque || dx * dx + dy * dy < 0.25) {
                SDL_Rect p{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
                SDL_FillRect(s, &p, c);
            }
        }
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);
    SDL_Surface* d = SDL_DisplayFormat(s);
    SDL_FreeSurface(s);
    return d;
}

// The files a Niveau loads itself, written to a scratch folder of the temporary folder; ""
// when it cannot be made (it said why).
std::string ecrire_fichiers() {
    const char* tmp = std::getenv("TMPDIR");
    std::string modele = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestravel-bench-XXXXXX";
    if (!mkdtemp(modele.data())) {
        std::fprintf(stderr, "kestravel-bench-niveau: cannot make a folder in %s: %s\n",
                     tmp && *tmp ? tmp : "/tmp", std::strerror(errno));
        return "";
    }
    const std::string racine = modele;
    const std::string images = racine + "/Images";
    if (mkdir(images.c_str(), 0755) != 0) {
        std::fprintf(stderr, "kestravel-bench-niveau: cannot make %s: %s\n", images.c_str(), std::strerror(errno));
        std::filesystem::remove_all(racine);
        return "";
    }
    const char* noms[] = {"Score", "Zero", "Un",  "Deux", "Trois", "Quatre",
                          "Cinq",  "Six",  "Sept", "Huit", "Neuf",  "police"};
    for (const char* nom : noms) {
        SDL_Surface* s = sprite(20, 36, 200, 200, 40, false);
        SDL_SaveBMP(s, (images + "/" + nom + ".bmp").c_str());
        SDL_FreeSurface(s);
    }
    return racine;
}

struct Chiffres {
    double mediane, p99, pire;
};

Chiffres mesurer(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)], us.back()};
}

// One level of the benchmark, built the same way for every variant.
struct Banc {
    Banc(const char* t, bool d, bool l) : titre(t), dessin(d), litteral(l) {}
    const char* titre;
    bool dessin;
    bool litteral;
    Vaisseau* joueur = nullptr;
    Niveau* n = nullptr;
    std::mt19937 alea{1};
    std::vector<double> us;
};

struct Images {
    SDL_Surface *joueur, *ennemi, *ennemi2, *flash, *tir_ennemi, *tir1, *tir2, *explosion, *barre,
        *petit, *cadre;
};

Images faire_images() {
    Images i;
    i.joueur = sprite(33, 45, 240, 240, 240);
    i.ennemi = sprite(32, 32, 40, 120, 240);
    i.ennemi2 = sprite(32, 32, 40, 160, 240);
    i.flash = sprite(32, 32, 255, 255, 255);
    i.tir_ennemi = sprite(8, 8, 240, 40, 40);
    i.tir1 = sprite(6, 20, 255, 255, 120, false);
    i.tir2 = sprite(6, 20, 255, 200, 60, false);
    i.explosion = sprite(64 * 12, 60, 255, 128, 0, false);
    i.barre = sprite(29 * 13, 198, 60, 200, 60, false);
    i.petit = sprite(16, 16, 200, 60, 60);
    // Two side panels; the play field shows through the middle.
    i.cadre = sprite(640, 480, 90, 90, 110, false);
    SDL_Rect milieu{139, 0, 363, 480};
    SDL_FillRect(i.cadre, &milieu, 0);
    return i;
}

int au_hasard(Banc& b, int a, int z) { return std::uniform_int_distribution<int>(a, z)(b.alea); }

bool construire(Banc& b, const Images& img, const std::string& dossier) {
    b.joueur = creer_vaisseau(creer_rect(300, 400, 33, 45), 3, 30, img.joueur, ROUGE, img.explosion,
                              13, 100, 7, 13);
    {
        char ici[4096];
        if (!getcwd(ici, sizeof ici) || chdir(dossier.c_str()) != 0) return false;
        b.n = creer_niveau(b.joueur, CAPACITE, 0, img.barre, img.ennemi, img.petit, img.petit,
                           "Images/police.bmp");
        if (chdir(ici) != 0) return false;
    }
    fixer_barres(b.n, img.barre, img.barre);

    // A loop that keeps an enemy on screen, firing two shots downwards every 30 frames.
    Tir* volee[] = {creer_tir(creer_rect(0, 0, 8, 8), img.tir_ennemi, TIR_BLEU, 0, 3),
                    creer_tir(creer_rect(0, 0, 8, 8), img.tir_ennemi, TIR_ROUGE, 1, 3), nullptr};
    std::vector<Ennemi*> roster;
    std::vector<bool> vivant(ADMIS, false);
    for (int k = 0; k < VIVANTS; ++k) vivant[size_t(au_hasard(b, 0, ADMIS - 1))] = true;
    for (int i = 0; i < ADMIS; ++i) {
        const int x = au_hasard(b, 150, 460), y = au_hasard(b, 20, 300);
        const bool v = vivant[size_t(i)];
        Ennemi* e = creer_ennemi({.position = creer_rect(x, y, 32, 32), .vie = v ? 1000000000 : 1,
                                  .nb_tirs_max = 8, .image = img.ennemi, .couleur = i % 3,
                                  .image_explosion = img.explosion, .nb_etapes_explosion = 12,
                                  .duree_etape = 75, .apparition = 0, .nature = "GOLGOTH",
                                  .boucle = v ? BOUCLE_REPETEE : BOUCLE_UNE_FOIS, .largeur_explosion = 64,
                                  .hauteur_explosion = 60, .demi_largeur = 12, .demi_hauteur = 12,
                                  .points = 10});
        fixer_image2(e, img.ennemi2);
        fixer_image_flash(e, img.flash);
        if (v) {
            // Each volley starts at the enemy's own place, as the scripts compute it.
            volee[0]->position = creer_rect(x + 12, y + 30, 8, 8);
            volee[1]->position = creer_rect(x + 4, y + 30, 8, 8);
            ajouter_mouvement(e, creer_mouvement_tirs(1, 0, 15, volee));
            ajouter_mouvement(e, creer_mouvement(-1, 0, 15));
            // Already firing when the timing starts.
            for (int t = 0; t < 8; ++t)
                tirer_ennemi(e, creer_tir(creer_rect(x + au_hasard(b, -40, 40), y + 40 + 20 * t, 8, 8),
                                          img.tir_ennemi, t % 2, au_hasard(b, -1, 1), 3));
        } else {
            ajouter_mouvement(e, creer_mouvement(0, 0, 1));  // over on its first frame
        }
        roster.push_back(e);
    }
    for (int i = 0; i < EN_ATTENTE; ++i)
        ajouter_ennemi(b.n, creer_ennemi({.position = creer_rect(300, 10, 32, 32), .vie = 1,
                                          .nb_tirs_max = 8, .image = img.ennemi, .couleur = ROUGE,
                                          .image_explosion = img.explosion, .nb_etapes_explosion = 12,
                                          .duree_etape = 75, .apparition = 10000000, .nature = "GOLGOTH",
                                          .boucle = BOUCLE_UNE_FOIS, .largeur_explosion = 64,
                                          .hauteur_explosion = 60, .demi_largeur = 12, .demi_hauteur = 12,
                                          .points = 10}));
    for (auto it = roster.rbegin(); it != roster.rend(); ++it) ajouter_ennemi(b.n, *it);
    return true;
}

// One frame of one variant; only the call itself is timed.
void image(Banc& b, const Images& img, SDL_Surface* ecran, bool compter) {
    sim_dessin(b.dessin);
    fixer_dessin_litteral(b.n->dessin, b.litteral);
    // The player keeps 30 shots in flight and stays out of harm's way.
    fixer_invincibilite(b.joueur, 1000);
    while (b.joueur->nb_tirs < b.joueur->nb_tirs_max)
        tirer(b.joueur, creer_tir_anime(creer_rect(au_hasard(b, 150, 480), au_hasard(b, 40, 460), 6, 20),
                                        img.tir1, img.tir2, TIR_ROUGE, 0, -9));
    pf_remplir(ecran, 0);
    const Rect plein = creer_rect(0, 0, 640, 480);
    const auto t0 = std::chrono::steady_clock::now();
    gerer_niveau(b.n, img.cadre, &plein, ecran);
    const auto t1 = std::chrono::steady_clock::now();
    if (compter) b.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
}

void decrire(const Banc& b) {
    int tirs = 0;
    for (int i = 0; i < b.n->nb_admis; ++i)
        if (b.n->actifs[i]) tirs += b.n->actifs[i]->corps->nb_tirs;
    std::printf("level: %d slots, %d admitted, %d in play with %d shots in flight, %d player shots\n",
                b.n->capacite, b.n->nb_admis, b.n->nb_actifs, tirs, b.joueur->nb_tirs);
}

void rapport(const char* titre, const Chiffres& c) {
    std::printf("%-44s median %7.1f us (%5.2f %%)  p99 %7.1f us (%5.2f %%)  worst %7.1f us (%5.2f %%)\n",
                titre, c.mediane, 100 * c.mediane / (PERIODE_MS * 1000), c.p99,
                100 * c.p99 / (PERIODE_MS * 1000), c.pire, 100 * c.pire / (PERIODE_MS * 1000));
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: kestravel-bench-niveau\n"
                        "  times the level's frame (gerer_niveau) on a heavy synthetic level, with and without\n"
                        "  its drawing, and prints the median, 99th percentile and worst cost of a frame\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "kestravel-bench-niveau: takes no argument (\"%s\")\n%s", argv[1], usage);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // SDL made Ctrl+C and SIGTERM a window close that nothing here reads: they kill again.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    SDL_Surface* ecran = SDL_SetVideoMode(640, 480, 16, SDL_SWSURFACE);
    if (!ecran) return 1;
    const std::string dossier = ecrire_fichiers();
    if (dossier.empty()) return 1;
    const Images img = faire_images();
    sim_reinitialiser();
    // The variants take their frames in turn, so that whatever else the machine is doing
    // weighs on all of them alike.
    Banc bancs[] = {{"with drawing", true, false},
                    {"with drawing, every blit as asked", true, true},
                    {"without drawing (the logic alone)", false, false}};
    bool construits = true;
    for (Banc& b : bancs) construits = construits && construire(b, img, dossier);
    std::filesystem::remove_all(dossier);   // the levels have loaded what they need
    if (!construits) {
        std::fprintf(stderr, "kestravel-bench-niveau: cannot go into %s and back: %s\n", dossier.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // The frames are stepped by the platform's frame loop, which flips and waits the period.
    struct Course {
        std::span<Banc> bancs;
        const Images* img;
        SDL_Surface* ecran;
        int f = 0;
    } course{bancs, &img, ecran};
    pf_boucle(
        [](void* c) {
            Course& k = *static_cast<Course*>(c);
            if (k.f == ECHAUFFEMENT + MESURES) return PAS_FINI;
            for (Banc& b : k.bancs) image(b, *k.img, k.ecran, k.f >= ECHAUFFEMENT);
            if (k.f == ECHAUFFEMENT) decrire(k.bancs[0]);
            ++k.f;
            const uint32_t t = pf_horloge();
            return pas_image(t, t + PERIODE_NIVEAU_MS);
        },
        &course);
    std::printf("gerer_niveau, one call, over %d frames (the %u ms frame is 100 %%):\n", MESURES, PERIODE_NIVEAU_MS);
    for (const Banc& b : bancs) rapport(b.titre, mesurer(b.us));
    liberer_tout();
    SDL_Quit();
    return 0;
}
