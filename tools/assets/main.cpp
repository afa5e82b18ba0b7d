// kestravel-assets: makes the game's asset pack from code, checks any folder of assets
// against what the game needs, draws review pictures and measures itself.
//   kestravel-assets DIR [FILE...]        write the pack (or only the named files) into DIR;
//                                         the whole pack also writes the icon DIR/kestravel.png
//                                         and the desktop's icons under DIR/icons/
//   kestravel-assets --check DIR          one line per problem, exit status 1 if any
//   kestravel-assets --sheet FILE.png DIR every image of DIR with its slot number
//   kestravel-assets --scenes FILE.png DIR one mock frame per level, for judging the look
//   kestravel-assets --bench DIR          generation time and size, catalogue load time
// A pack folder that cannot be read is one line and status 1; the sheet and the scenes name
// each file they could not read on stderr (status 1) and still draw what they could.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "platform/plateforme.h"
#include "shell/catalogue.h"
#include "shell/table_ressources.h"
#include "tools/assets/icones.h"
#include "tools/assets/pack.h"
#include "tools/assets/surfaces.h"

namespace fs = std::filesystem;

// Under the leak checker: fontconfig's caches and SDL's per-thread error buffers (the
// generator's worker threads write BMPs through SDL) live until exit by design.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libSDL2\n"; }

namespace {

struct Travail {
    std::string chemin;
    int slot;              // -1 for a file a level loads for itself
    int fichier_de_niveau;  // then its index in FICHIERS_DE_NIVEAU
    double cout;
};

// Where a file of the pack is written before it takes its name: a folder of this run's own
// beside the name, so the file keeps its own name (an Ogg's title is its name) and the
// rename stays on one file system.
fs::path atelier(const fs::path& cible) { return cible.parent_path() / (PREFIXE_ATELIER + std::to_string(getpid())); }


// Writes the file under its name by a rename: whatever stood there (a FIFO that would hold
// the write for ever, a link into another pack that would be written through) is replaced,
// and a generation stopped half-way leaves no half-written file under a name the game reads.
bool ecrire_en_place(const fs::path& cible, const std::function<bool(const std::string&)>& ecrire) {
    std::error_code ec;
    fs::create_directory(atelier(cible), ec);
    const fs::path temporaire = atelier(cible) / cible.filename();
    bool ok = ecrire(temporaire.string());
    if (ok) {
        fs::rename(temporaire, cible, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temporaire, ec);
    return ok;
}

bool ecrire_un(const std::string& sortie, const Travail& t) {
    const EmplacementRessource& e = t.slot < 0 ? FICHIERS_DE_NIVEAU[t.fichier_de_niveau] : TABLE_RESSOURCES[t.slot];
    switch (e.chargeur) {
        case CHARGEUR_PNG:
        case CHARGEUR_BMP: {
            Image im = t.slot < 0 ? dessiner_fichier_de_niveau(t.fichier_de_niveau) : dessiner_slot(t.slot);
            return e.chargeur == CHARGEUR_PNG ? ecrire_png(im, sortie) : ecrire_bmp(im, sortie);
        }
        case CHARGEUR_MUSIQUE:
            if (t.chemin.ends_with(".wav")) return ecrire_wav(synthetiser_slot(t.slot), sortie);
            return ecrire_ogg(synthetiser_slot(t.slot), sortie, serie_ogg(t.slot));
        case CHARGEUR_SON: return ecrire_wav(synthetiser_slot(t.slot), sortie);
    }
    return false;
}

uintmax_t taille_pack(const std::string& dossier) {
    uintmax_t total = 0;
    for (const EmplacementRessource& e : TABLE_RESSOURCES) total += fs::file_size(fs::path(dossier) / e.chemin);
    for (const EmplacementRessource& e : FICHIERS_DE_NIVEAU) total += fs::file_size(fs::path(dossier) / e.chemin);
    return total;
}

int usage() {
    std::fprintf(stderr,
                 "usage: kestravel-assets DIR [FILE...]\n"
                 "       kestravel-assets --check DIR\n"
                 "       kestravel-assets --sheet FILE.png DIR\n"
                 "       kestravel-assets --scenes FILE.png DIR\n"
                 "       kestravel-assets --bench DIR\n");
    return 2;
}

}  // namespace

std::vector<std::string> ateliers_laisses(const std::string& dossier, bool seulement_morts) {
    std::vector<std::string> laisses;
    std::vector<std::string> dossiers = {".", "Images", "Sound"};
    for (const IconeBureau& icone : icones_bureau()) dossiers.push_back(fs::path(icone.chemin).parent_path().string());
    for (const std::string& sous : dossiers) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(dossier) / sous, ec)) {
            const std::string nom = e.path().filename().string();
            if (!nom.starts_with(PREFIXE_ATELIER)) continue;
            if (seulement_morts) {
                const std::string pid = nom.substr(std::strlen(PREFIXE_ATELIER));
                char* fin = nullptr;
                const long n = std::strtol(pid.c_str(), &fin, 10);
                const bool vivant = !pid.empty() && *fin == '\0' && n > 0 && (kill(pid_t(n), 0) == 0 || errno == EPERM);
                if (vivant) continue;
            }
            laisses.push_back((fs::path(sous) / nom).lexically_normal().string());
        }
    }
    return laisses;
}

bool generer_pack(const std::string& dossier, const std::vector<std::string>& seulement, int fils) {
    verifier_police();
    if (!verifier_dessins()) return false;
    // Ctrl+C or SIGTERM: the files being written are finished, no other is started, the
    // scratch folders are removed, and the run ends by that signal (a second one kills at
    // once; the next generation removes what that leaves).
    pf_ecouter_arret();
    // What a generation killed outright left (half-written files): never part of a pack.
    for (const std::string& laisse : ateliers_laisses(dossier, true)) {
        std::error_code ec;
        fs::remove_all(fs::path(dossier) / laisse, ec);
    }
    std::vector<Travail> travaux;
    for (const EmplacementRessource& e : TABLE_RESSOURCES) {
        const DureeMusique* d = duree_musique(e.slot);
        travaux.push_back({e.chemin, e.slot, -1, d ? d->cible_s : 0.5});
    }
    for (int i = 0; i < NB_FICHIERS_DE_NIVEAU; ++i) travaux.push_back({FICHIERS_DE_NIVEAU[i].chemin, -1, i, 0.5});
    if (!seulement.empty()) {
        std::erase_if(travaux, [&](const Travail& t) {
            return std::find(seulement.begin(), seulement.end(), t.chemin) == seulement.end();
        });
        if (travaux.size() != seulement.size()) {
            std::fprintf(stderr, "kestravel-assets: some of the named files are not in the pack\n");
            return false;
        }
    }
    // The long tracks first, so that the threads finish together.
    std::stable_sort(travaux.begin(), travaux.end(), [](const Travail& a, const Travail& b) { return a.cout > b.cout; });
    std::error_code ec;
    fs::create_directories(fs::path(dossier) / "Images", ec);
    fs::create_directories(fs::path(dossier) / "Sound", ec);
    std::atomic<size_t> suivant{0};
    std::atomic<bool> ok{true};
    std::mutex sortie;
    auto ouvrier = [&]() {
        for (size_t i; !pf_arret_demande() && (i = suivant++) < travaux.size();) {
            const fs::path cible = fs::path(dossier) / travaux[i].chemin;
            if (!ecrire_en_place(cible, [&](const std::string& chemin) { return ecrire_un(chemin, travaux[i]); })) {
                std::lock_guard<std::mutex> verrou(sortie);
                std::fprintf(stderr, "kestravel-assets: cannot write %s\n", travaux[i].chemin.c_str());
                ok = false;
            }
        }
    };
    std::vector<std::thread> groupe;
    for (int i = 0; i < std::max(1, fils); ++i) groupe.emplace_back(ouvrier);
    for (std::thread& t : groupe) t.join();
    if (seulement.empty() && !pf_arret_demande() &&
        !ecrire_en_place(fs::path(dossier) / "kestravel.png", [](const std::string& c) { return ecrire_icone(c); })) {
        std::fprintf(stderr, "kestravel-assets: cannot write kestravel.png\n");
        ok = false;
    }
    // The desktop's icons, at each size of the icon theme (tools/assets/icones.cpp).
    for (const IconeBureau& icone : icones_bureau()) {
        if (!seulement.empty() || pf_arret_demande()) break;
        const fs::path cible = fs::path(dossier) / icone.chemin;
        fs::create_directories(cible.parent_path(), ec);
        if (!ecrire_en_place(cible, [&](const std::string& chemin) { return ecrire_icone(chemin, icone.cote); })) {
            std::fprintf(stderr, "kestravel-assets: cannot write %s\n", icone.chemin.c_str());
            ok = false;
        }
        fs::remove_all(atelier(cible), ec);
    }
    for (const char* sous : {"Images", "Sound", "."}) fs::remove_all(atelier(fs::path(dossier) / sous / "x"), ec);
    pf_finir_comme_demande();
    return ok;
}

namespace {

int executer(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string commande = argv[1];
    int fils = int(std::max(1u, std::thread::hardware_concurrency()));

    if (commande == "--check") {
        if (argc != 3) return usage();
        if (!demarrer_sdl(false)) return 1;
        int n = verifier_pack(argv[2]);
        arreter_sdl();
        if (n) std::printf("%d problem%s\n", n, n > 1 ? "s" : "");
        return n ? 1 : 0;
    }
    if (commande == "--sheet" || commande == "--scenes") {
        if (argc != 4) return usage();
        // Both read Images/ only: without it there is nothing to draw.
        const std::string dossier = argv[3];
        for (const std::string& d : {dossier, (fs::path(dossier) / "Images").string()}) {
            if (std::string defaut = defaut_dossier(d); !defaut.empty()) {
                std::fprintf(stderr, "kestravel-assets: %s: %s\n", chemin_affiche(d).c_str(), defaut.c_str());
                return 1;
            }
        }
        if (!demarrer_sdl(false)) return 1;
        std::vector<std::string> illisibles;
        bool ok = commande == "--sheet" ? dessiner_planche(dossier, argv[2], &illisibles)
                                        : dessiner_scenes(dossier, argv[2], &illisibles);
        arreter_sdl();
        for (const std::string& l : illisibles) std::fprintf(stderr, "kestravel-assets: %s\n", l.c_str());
        if (!ok) std::fprintf(stderr, "kestravel-assets: cannot write %s\n", argv[2]);
        return ok && illisibles.empty() ? 0 : 1;
    }
    if (commande == "--bench") {
        if (argc != 3) return usage();
        std::string dossier = argv[2];
        auto t0 = std::chrono::steady_clock::now();
        if (!generer_pack(dossier, {}, fils)) return 1;
        double generation = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("generation: %.2f s on %d threads\n", generation, fils);
        std::printf("pack size: %.1f MB (%ju bytes, %d files)\n", taille_pack(dossier) / 1e6, taille_pack(dossier),
                    NB_SLOTS + NB_FICHIERS_DE_NIVEAU);
        if (!demarrer_sdl(true)) return 1;
        fs::current_path(dossier);
        double meilleur = 1e9, somme = 0;
        const int ESSAIS = 5;
        for (int i = 0; i < ESSAIS; ++i) {
            auto a = std::chrono::steady_clock::now();
            Ressources* r = charger_ressources();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
            if (!r) {
                std::printf("catalogue: failed to load\n");
                return 1;
            }
            liberer_ressources(r);
            std::free(r);
            meilleur = std::min(meilleur, ms);
            somme += ms;
        }
        std::printf("catalogue load: best %.1f ms, mean %.1f ms over %d loads (goal: under 300 ms)\n", meilleur,
                    somme / ESSAIS, ESSAIS);
        arreter_sdl();
        return 0;
    }
    if (commande.starts_with("-")) return usage();
    std::vector<std::string> seulement(argv + 2, argv + argc);
    return generer_pack(commande, seulement, fils) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The last word on anything thrown (no memory, a folder the benchmark cannot enter):
    // one line and status 1, not an abort.
    try {
        return executer(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "kestravel-assets: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestravel-assets: %s\n", e.what());
    }
    return 1;
}
