// The whole-file checks of shell/formats against the generated pack: every file the game
// reads passes; the same files cut short at any point, given in another format, or with a
// damaged byte where the format keeps a checksum or a length do not. Also what the catalogue
// and the start-up check make of such files: one line naming the file, nothing loaded.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/simulation.h"
#include "tests/commun/outils_test.h"
#include "shell/catalogue.h"
#include "shell/formats.h"
#include "shell/scene.h"
#include "shell/table_ressources.h"
#include "tests/commun/pack_test.h"

namespace fs = std::filesystem;

namespace {

using outils_test::contenu;

const char* defaut(const std::string& octets, FormatFichier format) {
    return defaut_contenu(reinterpret_cast<const uint8_t*>(octets.data()), octets.size(), format);
}

// One file of each format from the pack, and one of the big ones for each audio kind.
struct Exemple {
    const char* chemin;
    FormatFichier format;
};
const Exemple EXEMPLES[] = {
    {"Images/Phenix.png", FORMAT_PNG}, {"Images/font01.png", FORMAT_PNG}, {"Images/Coin.bmp", FORMAT_BMP},
    {"Images/Score.bmp", FORMAT_BMP},  {"Sound/Continue.ogg", FORMAT_OGG}, {"Sound/Shot1.wav", FORMAT_WAV},
    {"Sound/Boss.wav", FORMAT_WAV},
};

class Formats : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(outils_test::pack_complet());
    }
};

TEST_F(Formats, EveryFileTheGameReadsIsWholeInTheFormatOfItsName) {
    std::vector<std::string> chemins;
    for (const EmplacementRessource& e : TABLE_RESSOURCES) chemins.push_back(e.chemin);
    chemins.push_back(FICHIER_POLICE_NIVEAU);
    chemins.push_back(FICHIER_SCORE_NIVEAU);
    for (const std::string& c : chemins) {
        FormatFichier f;
        ASSERT_TRUE(format_du_chemin(c.c_str(), &f)) << c;
        EXPECT_EQ(defaut_fichier(c.c_str(), f), "") << c;
    }
}

TEST_F(Formats, TheNameGivesTheFormatInAnyCase) {
    struct {
        const char* chemin;
        bool connu;
        FormatFichier format;
    } cas[] = {{"a.png", true, FORMAT_PNG}, {"Images/X.BMP", true, FORMAT_BMP}, {"s.Ogg", true, FORMAT_OGG},
               {"s.wav", true, FORMAT_WAV}, {"s.mp3", false, FORMAT_PNG},    {"png", false, FORMAT_PNG},
               {"", false, FORMAT_PNG}};
    for (const auto& c : cas) {
        FormatFichier f = FORMAT_PNG;
        EXPECT_EQ(format_du_chemin(c.chemin, &f), c.connu) << c.chemin;
        if (c.connu) {
            EXPECT_EQ(f, c.format) << c.chemin;
        }
    }
}

// Cut anywhere, from nothing to one byte short: libpng loads a PNG short of its end chunk
// and the mixer plays a sound cut in half, so every cut must be caught here.
TEST_F(Formats, AFileCutShortAnywhereIsRefused) {
    for (const Exemple& e : EXEMPLES) {
        const std::string entier = contenu(e.chemin);
        ASSERT_GT(entier.size(), 64u) << e.chemin;
        ASSERT_EQ(defaut(entier, e.format), nullptr) << e.chemin;
        std::vector<size_t> coupes = {0, 1, 4, 8, 12, 16, 26, 44, 58, entier.size() / 2, entier.size() - 1};
        for (size_t i = 1; i < 64; ++i) coupes.push_back(entier.size() * i / 64);
        for (size_t k = 1; k <= 16 && k < entier.size(); ++k) coupes.push_back(entier.size() - k);
        for (size_t c : coupes) {
            if (c >= entier.size()) continue;
            EXPECT_NE(defaut(entier.substr(0, c), e.format), nullptr) << e.chemin << " cut to " << c << " bytes";
        }
    }
}

TEST_F(Formats, AGoodFileOfAnotherFormatIsRefused) {
    for (const Exemple& donne : EXEMPLES) {
        const std::string octets = contenu(donne.chemin);
        for (FormatFichier attendu : {FORMAT_PNG, FORMAT_BMP, FORMAT_OGG, FORMAT_WAV}) {
            if (attendu == donne.format) continue;
            const char* d = defaut(octets, attendu);
            ASSERT_NE(d, nullptr) << donne.chemin << " taken as format " << attendu;
            EXPECT_EQ(std::string(d).rfind("not a", 0), 0u) << d;
        }
    }
    EXPECT_NE(defaut_contenu(nullptr, 0, FORMAT_PNG), nullptr);
}

// One byte changed where the format keeps a checksum or a length: the chunk or page
// checksums of PNG and Ogg, the sizes of BMP and WAV.
TEST_F(Formats, ADamagedChecksumOrLengthIsRefused) {
    struct {
        const char* chemin;
        FormatFichier format;
        size_t octet;  // counted from the start; past the end: counted back from the end
        const char* raison;
    } cas[] = {
        {"Images/Phenix.png", FORMAT_PNG, 20, "damaged PNG file (chunk checksum)"},   // inside IHDR
        {"Images/Phenix.png", FORMAT_PNG, 40, "damaged PNG file"},                    // next chunk
        {"Sound/Continue.ogg", FORMAT_OGG, 30, "damaged Ogg file (page checksum)"},   // first page body
        {"Sound/Continue.ogg", FORMAT_OGG, 5, "damaged Ogg file"},                    // first page flags
        {"Images/Coin.bmp", FORMAT_BMP, 22, "truncated BMP file"},                    // height
        {"Sound/Shot1.wav", FORMAT_WAV, 5, "truncated WAV file"},                     // RIFF size
    };
    for (const auto& c : cas) {
        std::string octets = contenu(c.chemin);
        octets[c.octet] = static_cast<char>(octets[c.octet] ^ 0x40);
        const char* d = defaut(octets, c.format);
        ASSERT_NE(d, nullptr) << c.chemin << " byte " << c.octet;
        EXPECT_EQ(std::string(d).rfind(c.raison, 0), 0u) << c.chemin << " byte " << c.octet << ": " << d;
    }
}

// A folder of the temporary folder holding one path of each kind that is not a regular
// file, removed with all it holds when the test ends, also when it fails.
class PasDesFichiers {
public:
    PasDesFichiers() {
        std::string modele = (fs::temp_directory_path() / "kestravel-formats-XXXXXX").string();
        if (mkdtemp(modele.data())) dossier_ = modele;
    }
    ~PasDesFichiers() {
        std::error_code ec;
        if (!dossier_.empty()) fs::remove_all(dossier_, ec);
    }
    PasDesFichiers(const PasDesFichiers&) = delete;
    PasDesFichiers& operator=(const PasDesFichiers&) = delete;
    bool pret() const { return !dossier_.empty(); }
    std::string chemin(const std::string& nom) const { return (dossier_ / nom).string(); }

private:
    fs::path dossier_;
};

enum Nature { TUBE, DOSSIER, PERIPHERIQUE, PRISE, LIENS_CIRCULAIRES, LIEN_PERDU, ABSENT, TROP_LONG };

// Puts at the path (which must not exist) a thing of the kind; true when it could.
bool creer(const std::string& chemin, Nature n) {
    std::error_code ec;
    switch (n) {
    case TUBE: return mkfifo(chemin.c_str(), 0600) == 0;
    case DOSSIER: return fs::create_directory(chemin, ec);
    case PERIPHERIQUE: fs::create_symlink("/dev/zero", chemin, ec); return !ec;
    case PRISE: {
        // Bound through a descriptor of its folder: a socket's address holds 107 bytes, and a
        // build folder deep in the file system (a package build's) makes longer paths.
        const fs::path p(chemin);
        const int dossier = open(p.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dossier < 0) return false;
        const std::string court = "/proc/self/fd/" + std::to_string(dossier) + "/" + p.filename().string();
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        bool lie = false;
        if (court.size() < sizeof adresse.sun_path) {
            std::memcpy(adresse.sun_path, court.c_str(), court.size() + 1);
            const int prise = socket(AF_UNIX, SOCK_STREAM, 0);
            lie = prise >= 0 && bind(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
            if (prise >= 0) close(prise);  // the socket file stays
        }
        close(dossier);
        return lie;
    }
    case LIENS_CIRCULAIRES:
        fs::create_symlink(chemin + ".circulaire", chemin, ec);
        if (!ec) fs::create_symlink(chemin, chemin + ".circulaire", ec);
        return !ec;
    case LIEN_PERDU: fs::create_symlink(chemin + ".nulle-part", chemin, ec); return !ec;
    case ABSENT:
    case TROP_LONG: return true;
    }
    return false;
}

struct NonFichier {
    Nature nature;
    const char* nom;
    const char* raison;
};
const NonFichier NON_FICHIERS[] = {
    {TUBE, "tube.png", "a FIFO, not a regular file"},
    {DOSSIER, "dossier.png", "a folder, not a regular file"},
    {PERIPHERIQUE, "zero.wav", "a device, not a regular file"},
    {PRISE, "prise.ogg", "a socket, not a regular file"},
    {LIENS_CIRCULAIRES, "circulaire.bmp", "Too many levels of symbolic links"},
    {LIEN_PERDU, "perdu.png", "No such file or directory"},
    {ABSENT, "absent.png", "No such file or directory"},
    {TROP_LONG, "", "File name too long"},  // a name of 300 characters
};

TEST_F(Formats, APathThatIsNoRegularFileIsRefusedWithoutOpeningIt) {
    PasDesFichiers d;
    ASSERT_TRUE(d.pret());
    for (const NonFichier& c : NON_FICHIERS) {
        const std::string chemin = c.nature == TROP_LONG ? d.chemin(std::string(300, 'x') + ".png") : d.chemin(c.nom);
        SCOPED_TRACE(chemin);
        ASSERT_TRUE(creer(chemin, c.nature));
        FormatFichier format;
        ASSERT_TRUE(format_du_chemin(chemin.c_str(), &format));
        EXPECT_EQ(defaut_nature(chemin.c_str()), c.raison);
        // Without a writer, a FIFO opened to be read would wait here for ever.
        EXPECT_EQ(defaut_fichier(chemin.c_str(), format), c.raison);
    }
    // The real devices themselves, and a regular file through a link, as the pack copies are.
    EXPECT_EQ(defaut_fichier("/dev/zero", FORMAT_WAV), "a device, not a regular file");
    EXPECT_EQ(defaut_fichier("/dev/null", FORMAT_PNG), "a device, not a regular file");
    const std::string lien = d.chemin("lien.png");
    fs::create_symlink(fs::absolute("Images/Titre2.png"), lien);
    EXPECT_EQ(defaut_nature(lien.c_str()), "");
    EXPECT_EQ(defaut_fichier(lien.c_str(), FORMAT_PNG), "");
    EXPECT_EQ(defaut_nature("Images/Titre2.png"), "");
}

TEST_F(Formats, AFileThatCannotBeOpenedOrReadSaysWhy) {
    EXPECT_EQ(defaut_fichier("Images/no-such-file.png", FORMAT_PNG), "No such file or directory");
    PasDesFichiers d;
    ASSERT_TRUE(d.pret());
    const std::string ferme = d.chemin("ferme.png");
    std::ofstream(ferme, std::ios::binary) << contenu("Images/Titre2.png");
    fs::permissions(ferme, fs::perms::none);
    if (geteuid() != 0) {  // root reads it all the same
        EXPECT_EQ(defaut_fichier(ferme.c_str(), FORMAT_PNG), "Permission denied");
    }
    EXPECT_EQ(defaut_nature(ferme.c_str()), "");  // looking at it needs no right on it
}

// Opens the FIFO for writing whenever a reader waits on it, once the time given has passed:
// a check that waits on a FIFO is then released (and its test fails) instead of hanging
// the suite. Stops when destroyed.
class Liberateur {
public:
    Liberateur(std::string tube, int secondes) : tube_(std::move(tube)), secondes_(secondes) {
        fil_ = std::thread([this] { veiller(); });
    }
    ~Liberateur() {
        fini_ = true;
        fil_.join();
    }
    bool a_libere() const { return libere_; }

private:
    void veiller() {
        for (int dixiemes = 0; !fini_; ++dixiemes) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (dixiemes < secondes_ * 10) continue;
            const int fd = open(tube_.c_str(), O_WRONLY | O_NONBLOCK);  // fails while no reader waits
            if (fd >= 0) {
                libere_ = true;
                close(fd);
            }
        }
    }
    std::string tube_;
    int secondes_;
    std::atomic<bool> fini_{false}, libere_{false};
    std::thread fil_;
};

// The file swapped for a FIFO and back while it is checked, over and over: whenever the
// FIFO comes between the look and the opening, it must be refused as a FIFO, not waited
// on, nor read as an empty file.
TEST_F(Formats, AFifoPutInTheFilesPlaceWhileItIsCheckedIsRefusedNotWaitedOn) {
    PasDesFichiers d;
    ASSERT_TRUE(d.pret());
    const std::string chemin = d.chemin("Titre2.png"), tube = d.chemin("tube"), bon = d.chemin("bon");
    std::ofstream(bon, std::ios::binary) << contenu("Images/Titre2.png");
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    ASSERT_EQ(link(bon.c_str(), chemin.c_str()), 0);
    std::atomic<bool> fini{false};
    std::thread echangeur([&] {
        // A link to the one FIFO or the one file, renamed over the path: never absent.
        for (uint64_t i = 0; !fini; ++i) {
            const std::string provisoire = chemin + ".nouveau";
            unlink(provisoire.c_str());  // a rename onto a link of the same file leaves it
            if (link(i % 2 ? tube.c_str() : bon.c_str(), provisoire.c_str()) == 0) rename(provisoire.c_str(), chemin.c_str());
        }
    });
    std::map<std::string, int> vus;
    {
        Liberateur liberateur(tube, 30);
        for (int i = 0; i < 20000 && !liberateur.a_libere(); ++i) ++vus[defaut_fichier(chemin.c_str(), FORMAT_PNG)];
        fini = true;
        echangeur.join();
        EXPECT_FALSE(liberateur.a_libere()) << "the check waited on the FIFO";
    }
    for (const auto& [raison, fois] : vus)
        EXPECT_TRUE(raison == "" || raison == "a FIFO, not a regular file") << fois << " times: " << raison;
    EXPECT_GT(vus["a FIFO, not a regular file"], 0);
    EXPECT_GT(vus[""], 0);
}

// ---- what the catalogue and the start-up check make of such files ----------------------


// The ways the loaders would have taken a bad file: the other-format and cut cases that
// IMG_Load and the mixer accept.
struct Remplacement {
    const char* chemin;
    const char* par;   // a pack file put in its place, or "" for a cut to half its size
    const char* raison;
};
const Remplacement REMPLACEMENTS[] = {
    {"Images/Titre2.png", "Images/Coin.bmp", "not a PNG file"},
    {"Images/Kovaro_Flash.png", "", "truncated PNG file"},
    {"Sound/Sky.ogg", "Sound/Shot1.wav", "not an Ogg file"},
    {"Sound/Adios.ogg", "", "truncated Ogg file"},
    {"Sound/Boss.wav", "Sound/Continue.ogg", "not a WAV file"},
    {"Sound/Shot1.wav", "Sound/Continue.ogg", "not a WAV file"},
    {"Sound/trxrr3.wav", "", "truncated WAV file"},
};

void remplacer(CopiePack& copie, const Remplacement& r) {
    std::string octets = contenu(r.chemin);
    copie.remplacer(r.chemin, *r.par ? contenu(r.par) : octets.substr(0, octets.size() / 2));
}

class FormatsAuChargement : public Formats {
protected:
    void SetUp() override {
        Formats::SetUp();
        ASSERT_TRUE(outils_test::ecran_et_son_test()) << SDL_GetError();
        sim_reinitialiser();
    }
};

TEST_F(FormatsAuChargement, TheCatalogueRefusesAFileTheLoaderWouldTakeAndNamesIt) {
    for (const Remplacement& r : REMPLACEMENTS) {
        SCOPED_TRACE(r.chemin);
        CopiePack copie;
        remplacer(copie, r);
        copie.entrer();
        testing::internal::CaptureStderr();
        Ressources* res = charger_ressources();
        std::string erreurs = testing::internal::GetCapturedStderr();
        EXPECT_EQ(res, nullptr);
        if (res) {
            liberer_ressources(res);
            std::free(res);
        }
        EXPECT_EQ(erreurs, std::string("Kestravel: cannot load \"") + r.chemin + "\": " + r.raison + "\n");
        EXPECT_EQ(ressources_vivantes(), 0);
    }
}

TEST_F(FormatsAuChargement, TheLevelsOwnTwoFilesAreCheckedAtStartUp) {
    {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(verifier_fichiers_des_niveaux());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    struct {
        const char* chemin;
        const char* contenu;  // null: removed; "" : cut to half; otherwise a pack file
        const char* raison;
    } cas[] = {
        {FICHIER_POLICE_NIVEAU, nullptr, "No such file or directory"},
        {FICHIER_POLICE_NIVEAU, "", "truncated PNG file"},
        {FICHIER_POLICE_NIVEAU, "Images/Coin.bmp", "not a PNG file"},
        {FICHIER_SCORE_NIVEAU, nullptr, "No such file or directory"},
        {FICHIER_SCORE_NIVEAU, "", "truncated BMP file"},
        {FICHIER_SCORE_NIVEAU, "Images/Titre2.png", "not a BMP file"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.chemin) + " <- " + (c.contenu ? c.contenu : "(removed)"));
        CopiePack copie;
        if (!c.contenu) {
            copie.retirer(c.chemin);
        } else {
            std::string octets = contenu(*c.contenu ? c.contenu : c.chemin);
            copie.remplacer(c.chemin, *c.contenu ? octets : octets.substr(0, octets.size() / 2));
        }
        copie.entrer();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(verifier_fichiers_des_niveaux());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Kestravel: cannot load \"") + c.chemin + "\": " + c.raison + "\n");
    }
}

// Slots of every loader (the first, the last and one between of each), slots of the groups
// that are only checked after their conversion, and the levels' own two files: each made a
// FIFO, a folder, a device, a socket or a loop of links. Each start must stop at that file,
// in one line, before anything opened it: a loader that opened the FIFO would wait for ever
// (the Liberateur then releases it and the case fails).
TEST_F(FormatsAuChargement, APackPathThatIsNoRegularFileStopsTheStartAtThatFile) {
    struct Cas {
        std::string chemin;
        Nature nature;
        bool fichier_de_niveau;  // one of the levels' own files
    };
    std::vector<Cas> cas;
    const Nature NATURES[] = {TUBE, DOSSIER, PERIPHERIQUE};
    for (Chargeur c : {CHARGEUR_PNG, CHARGEUR_BMP, CHARGEUR_MUSIQUE, CHARGEUR_SON}) {
        std::vector<int> slots;
        for (const EmplacementRessource& e : TABLE_RESSOURCES)
            if (e.chargeur == c) slots.push_back(e.slot);
        ASSERT_FALSE(slots.empty());
        const int choisis[] = {slots.front(), slots[slots.size() / 2], slots.back()};
        for (int k = 0; k < 3; ++k) cas.push_back({TABLE_RESSOURCES[choisis[k]].chemin, NATURES[(k + c) % 3], false});
    }
    // The groups of the backgrounds, the game-over picture and the tally board are checked
    // only after their conversion.
    cas.push_back({TABLE_RESSOURCES[IMG_VILLE_VIEUX].chemin, TUBE, false});
    cas.push_back({TABLE_RESSOURCES[IMG_BAD].chemin, PRISE, false});
    cas.push_back({TABLE_RESSOURCES[IMG_TABLEAU_SCORE].chemin, LIENS_CIRCULAIRES, false});
    for (Nature n : NATURES) {
        cas.push_back({FICHIER_POLICE_NIVEAU, n, true});
        cas.push_back({FICHIER_SCORE_NIVEAU, n, true});
    }
    cas.push_back({FICHIER_SCORE_NIVEAU, PRISE, true});

    for (const Cas& c : cas) {
        const NonFichier* attendu = nullptr;
        for (const NonFichier& n : NON_FICHIERS)
            if (n.nature == c.nature) attendu = &n;
        SCOPED_TRACE(c.chemin + " made " + attendu->raison);
        CopiePack copie;
        copie.retirer(c.chemin);
        ASSERT_TRUE(creer(copie.fichier(c.chemin), c.nature));
        copie.entrer();
        Liberateur liberateur(copie.fichier(c.chemin), 30);
        testing::internal::CaptureStderr();
        bool bon;
        if (c.fichier_de_niveau) {
            bon = verifier_fichiers_des_niveaux();
        } else {
            Ressources* res = charger_ressources();
            bon = res != nullptr;
            if (res) {
                liberer_ressources(res);
                std::free(res);
            }
        }
        const std::string erreurs = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(bon);
        EXPECT_FALSE(liberateur.a_libere()) << "a loader waited on the FIFO";
        EXPECT_EQ(erreurs, "Kestravel: cannot load \"" + c.chemin + "\": " + attendu->raison + "\n");
        EXPECT_EQ(ressources_vivantes(), 0);
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// In the child of a death test: the catalogue and the levels' two files loaded with the
// address space limited to the process's size and the margin; exits 0 when all loaded,
// 1 when the catalogue failed, 2 when the levels' files did.
void charger_sous_limite(int marge_mo) {
    long taille_ko = 0;
    std::ifstream etat("/proc/self/status");
    for (std::string ligne; std::getline(etat, ligne);)
        if (ligne.rfind("VmSize:", 0) == 0) taille_ko = std::atol(ligne.c_str() + 7);
    etat.close();
    const rlimit limite{rlim_t(taille_ko + marge_mo * 1024L) * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limite);
    Ressources* r = charger_ressources();
    const bool niveaux = r && verifier_fichiers_des_niveaux();
    std::fflush(stderr);
    std::_Exit(niveaux ? 0 : r ? 2 : 1);
}
#endif

// The catalogue, then the levels' two files, loaded under an address-space limit a little
// above what the process holds, in a child of its own, for a spread of margins: whatever
// runs out (a loader, the display conversion, the whole-file check, the catalogue's own
// bookkeeping), the load ends with one line saying which file ran out of memory, never an
// abort or a line per file. A margin wide enough loads everything, silently.
TEST_F(FormatsAuChargement, RunningOutOfMemoryWhileLoadingIsOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves more address space than any limit leaves";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* UNE_LIGNE =
        "^(Kestravel: cannot (load|convert) \"[^\"]*\"( to the display format)?: Out of memory\n)?$";
    std::map<int, int> statuts;
    for (int marge_mo : {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(std::to_string(marge_mo) + " MB above the process's size");
        const auto compter = [&](int statut) {
            ++statuts[WIFEXITED(statut) ? WEXITSTATUS(statut) : -WTERMSIG(statut)];
            return WIFEXITED(statut) && WEXITSTATUS(statut) <= 2;
        };
        EXPECT_EXIT(charger_sous_limite(marge_mo), compter, UNE_LIGNE);
    }
    EXPECT_GT(statuts[1], 0) << "no margin ran out of memory in the catalogue";
    EXPECT_GT(statuts[0], 0) << "no margin was wide enough to load everything";
#endif
}

// The game-over screen loads its picture anew, long after start-up: made a FIFO meanwhile,
// the picture is not waited on; the screen is black and still leaves on Return.
TEST_F(FormatsAuChargement, TheGameOverPictureMadeAFifoAfterStartUpIsNotWaitedOn) {
    CopiePack copie;
    copie.retirer("Images/Bad.png");
    ASSERT_TRUE(creer(copie.fichier("Images/Bad.png"), TUBE));
    copie.entrer();
    SDL_Surface* ecran = outils_test::ecran_test();
    ASSERT_NE(ecran, nullptr);
    SDL_FillRect(ecran, nullptr, SDL_MapRGB(ecran->format, 255, 255, 255));
    sim_fixer_pilote([](uint64_t trame) {
        if (trame == 3) sim_pousser_touche(SDLK_RETURN);
    });
    {
        Liberateur liberateur(copie.fichier("Images/Bad.png"), 30);
        Scene game_over = scene_game_over(ecran);
        jouer_scene(&game_over);
        EXPECT_FALSE(liberateur.a_libere()) << "the game-over screen waited on the FIFO";
    }
    sim_fixer_pilote(nullptr);
    EXPECT_GE(sim_trame(), 3u);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{639, 479}})
        EXPECT_EQ(outils_test::lire_rgb(ecran, x, y), (outils_test::RGB{0, 0, 0})) << x << ", " << y;
}

}  // namespace
