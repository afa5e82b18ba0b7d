// The whole-file checks of shell/formats against the generated pack: every file the game
// reads passes; the same files cut short at any point, given in another format, or with a
// damaged byte where the format keeps a checksum or a length do not. Also what the catalogue
// and the start-up check make of such files: one line naming the file, nothing loaded.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/simulation.h"
#include "tests/outils_test.h"
#include "shell/catalogue.h"
#include "shell/formats.h"
#include "shell/table_ressources.h"
#include "tests/copie_pack.h"

namespace fs = std::filesystem;

namespace {

std::string lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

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
        ASSERT_TRUE(fs::exists("Images/Titre2.png")) << "the pack is made in the build folder by the pack target";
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
        const std::string entier = lire(e.chemin);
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
        const std::string octets = lire(donne.chemin);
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
        std::string octets = lire(c.chemin);
        octets[c.octet] = static_cast<char>(octets[c.octet] ^ 0x40);
        const char* d = defaut(octets, c.format);
        ASSERT_NE(d, nullptr) << c.chemin << " byte " << c.octet;
        EXPECT_EQ(std::string(d).rfind(c.raison, 0), 0u) << c.chemin << " byte " << c.octet << ": " << d;
    }
}

TEST_F(Formats, AFileThatCannotBeOpenedOrReadSaysWhy) {
    EXPECT_EQ(defaut_fichier("Images/no-such-file.png", FORMAT_PNG), "No such file or directory");
    EXPECT_EQ(defaut_fichier("Images", FORMAT_PNG).rfind("cannot be read: ", 0), 0u);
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
    std::string octets = lire(r.chemin);
    copie.remplacer(r.chemin, *r.par ? lire(r.par) : octets.substr(0, octets.size() / 2));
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
            std::string octets = lire(*c.contenu ? c.contenu : c.chemin);
            copie.remplacer(c.chemin, *c.contenu ? octets : octets.substr(0, octets.size() / 2));
        }
        copie.entrer();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(verifier_fichiers_des_niveaux());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Kestravel: cannot load \"") + c.chemin + "\": " + c.raison + "\n");
    }
}

}  // namespace
