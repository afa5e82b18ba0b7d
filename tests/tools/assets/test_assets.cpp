// The asset pack as the game and its players meet it, read back from the build folder
// with the game's loaders: the colour rule on ships, shots, enemies and bullets; flash
// images brighter than their sprites; backgrounds that wrap; explosions that swell and
// fade; the generator giving the same bytes again; the checker (kestravel-assets --check)
// passing the pack and naming what is wrong in a broken copy, whatever stands in a file's
// place or the folder's; the review pictures (--sheet, --scenes) naming what they cannot read.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

#include "shell/table_ressources.h"
#include "tests/commun/pack_test.h"
#include "tests/commun/outils_test.h"

namespace {

struct Pixels {
    int w = 0, h = 0;
    std::vector<std::array<int, 3>> rgb;
    const std::array<int, 3>& at(int x, int y) const { return rgb[size_t(y) * w + x]; }
};

// Reads a picture of the pack the way the game loads it.
Pixels lire(const std::string& chemin) {
    SDL_Surface* s = outils_test::charger_image(chemin);
    Pixels p;
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* o = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            uint32_t v = 0;
            std::memcpy(&v, o, s->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(v, s->format, &r, &g, &b);
            p.rgb.push_back({r, g, b});
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

Pixels lire_slot(int slot) { return lire(TABLE_RESSOURCES[slot].chemin); }

bool est_cle(int slot, const std::array<int, 3>& c) {
    const EmplacementRessource& e = TABLE_RESSOURCES[slot];
    return e.a_cle && c[0] == e.cle_r && c[1] == e.cle_g && c[2] == e.cle_b;
}

// Mean colour and brightness of the picture itself: without its key, or for an unkeyed
// icon without the ground it sits on (its corner colour).
std::array<double, 4> moyenne_visible(int slot) {
    Pixels p = lire_slot(slot);
    std::array<double, 4> m{};
    int n = 0;
    if (p.rgb.empty()) return m;
    const std::array<int, 3> coin = p.rgb[0];
    for (const auto& c : p.rgb) {
        if (est_cle(slot, c) || (!TABLE_RESSOURCES[slot].a_cle && c == coin)) continue;
        for (int i = 0; i < 3; ++i) m[i] += c[i];
        m[3] += (c[0] + c[1] + c[2]) / 3.0;
        ++n;
    }
    for (double& v : m) v /= std::max(1, n);
    return m;
}

using outils_test::Sortie;

// The tool on the given arguments (quoted by the caller), stdout and stderr together. A
// tool that waits for ever (on a FIFO) is stopped after ten minutes, a ceiling against a
// hang only (a busy machine's slowest run is far below it): killed, status -1.
Sortie lancer_outil(const std::string& arguments) {
    return outils_test::executer("timeout -s KILL 600 " + std::string(KESTRAVEL_BUILD) + "/kestravel-assets " +
                                 arguments + " 2>&1");
}

using outils_test::contenu;

class Pack : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(outils_test::pack_complet()); }
};

// The colour rule read at a glance: what is red must look red, what is blue, blue.
TEST_F(Pack, RedAndBlueThingsLookRedAndBlue) {
    const int ROUGES[] = {IMG_VAISSEAU1, IMG_VAISSEAU1_GAUCHE, IMG_VAISSEAU1_DROITE, IMG_VAISSEAU1_TIR1, IMG_PHENIX,
                          IMG_VIE, IMG_BARRE_ROUGE, IMG_ENNEMI2_ROUGE, IMG_ENNEMI4_ROUGE, IMG_ENNEMI5_ROUGE,
                          IMG_ENNEMI8, IMG_TOUPIE1, IMG_ENNEMI12_ROUGE, IMG_OISEAU, IMG_OISEAU1,
                          IMG_TIR0_ROUGE_ENNEMI, IMG_TIR0A_ROUGE_ENNEMI, IMG_TIR1_ROUGE_ENNEMI, IMG_TIR1_ROUGE2_ENNEMI,
                          IMG_TIR1A_ROUGE2_ENNEMI, IMG_TIR3_ROUGE_ENNEMI};
    const int BLEUS[] = {IMG_VAISSEAU2, IMG_VAISSEAU2_GAUCHE, IMG_VAISSEAU2_DROITE, IMG_VAISSEAU2_TIR1, IMG_PHENIX1,
                         IMG_VIE2, IMG_BARRE_BLEU, IMG_ENNEMI2_BLEU, IMG_ENNEMI4_BLEU, IMG_ENNEMI5_BLEU,
                         IMG_ENNEMI12_BLEU, IMG_ENNEMI18A, IMG_PAPILLON2A, IMG_OISEAU1A, IMG_OISEAUA,
                         IMG_DELTA_ARAIGNEE_RB, IMG_DELTA_ARAIGNEE_BH, IMG_CHAT1, IMG_CHAT2,
                         IMG_TIR0_BLEU_ENNEMI, IMG_TIR0A_BLEU_ENNEMI, IMG_TIR1_BLEU_ENNEMI, IMG_TIR1A_BLEU_ENNEMI,
                         IMG_TIR3_BLEU_ENNEMI};
    for (int slot : ROUGES) {
        auto m = moyenne_visible(slot);
        EXPECT_GT(m[0], m[2] + 30) << TABLE_RESSOURCES[slot].chemin << " is not red enough";
    }
    for (int slot : BLEUS) {
        auto m = moyenne_visible(slot);
        EXPECT_GT(m[2], m[0] + 30) << TABLE_RESSOURCES[slot].chemin << " is not blue enough";
    }
}

TEST_F(Pack, FlashImagesAreClearlyBrighterThanTheirSprites) {
    const std::pair<int, int> PAIRES[] = {
        {IMG_ENNEMI2_BLEU, IMG_ENNEMI2_BLEU_FLASH}, {IMG_ENNEMI2_ROUGE, IMG_ENNEMI2_ROUGE_FLASH},
        {IMG_ENNEMI3, IMG_ENNEMI3_FLASH},           {IMG_ENNEMI4_ROUGE, IMG_ENNEMI4_ROUGE_FLASH},
        {IMG_ENNEMI5_BLEU, IMG_ENNEMI5_BLEU_FLASH}, {IMG_BOSS1, IMG_BOSS1_FLASH},
        {IMG_ENNEMI8, IMG_ENNEMI8_FLASH},           {IMG_TOUPIE1, IMG_TOUPIE1_FLASH},
        {IMG_ENNEMI10_ROUGE, IMG_ENNEMI10_FLASH},   {IMG_ENNEMI11, IMG_ENNEMI11_FLASH},
        {IMG_ENNEMI12_BLEU, IMG_ENNEMI12_BLEU_FLASH}, {IMG_ENNEMI13, IMG_ENNEMI13_FLASH},
        {IMG_ENNEMI14_ROUGE, IMG_ENNEMI14_FLASH},   {IMG_ENNEMI17A, IMG_ENNEMI17_FLASH},
        {IMG_ENNEMI19, IMG_ENNEMI19_FLASH},         {IMG_ENNEMI9A, IMG_ENNEMI9_FLASH},
        {IMG_DELTA_DEMI1, IMG_DELTA_DEMI_FLASH},    {IMG_KOVARO1, IMG_KOVARO_FLASH},
    };
    for (auto [plain, flash] : PAIRES)
        EXPECT_GT(moyenne_visible(flash)[3], moyenne_visible(plain)[3] + 40) << TABLE_RESSOURCES[flash].chemin;
}

// The scroll shows the bottom rows above the top ones: the seam must look like any
// other pair of neighbouring rows.
TEST_F(Pack, BackgroundsWrapWithoutASeam) {
    for (int slot : {IMG_NUAGES_LEGER, IMG_NUAGES_LEGER_VIEUX, IMG_ROUGE, IMG_ROUGE_VIEUX, IMG_VILLE, IMG_VILLE_VIEUX,
                     IMG_FILS, IMG_FILS1, IMG_FILS_VIEUX, IMG_USINE, IMG_USINE2, IMG_USINE_VIEUX, IMG_LEVEL_END,
                     IMG_LEVEL_END_VIEUX}) {
        Pixels p = lire_slot(slot);
        ASSERT_EQ(p.h, 480);
        auto ecart = [&](int y1, int y2) {
            double d = 0;
            for (int x = 0; x < p.w; ++x)
                for (int i = 0; i < 3; ++i) d += std::abs(p.at(x, y1)[i] - p.at(x, y2)[i]);
            return d / p.w;
        };
        double pire = 0;
        for (int y = 0; y + 1 < p.h; ++y) pire = std::max(pire, ecart(y, y + 1));
        EXPECT_LE(ecart(p.h - 1, 0), pire + 1) << TABLE_RESSOURCES[slot].chemin << ": the seam shows";
    }
}

// Frames left to right: the blast swells, then thins out and cools.
TEST_F(Pack, ExplosionsSwellThenFade) {
    for (auto [slot, images] : {std::pair{IMG_EXPLOSIONS1, 13}, std::pair{IMG_EXPLOSIONS2, 12},
                                std::pair{IMG_EXPLOSIONS3, 12}, std::pair{IMG_EXPLOSIONS4, 12}}) {
        Pixels p = lire_slot(slot);
        int fw = p.w / images;
        std::vector<int> visibles(images);
        std::vector<double> eclat(images);
        for (int f = 0; f < images; ++f) {
            for (int y = 0; y < p.h; ++y)
                for (int x = f * fw; x < (f + 1) * fw; ++x) {
                    const auto& c = p.at(x, y);
                    if (est_cle(slot, c)) continue;
                    ++visibles[f];
                    eclat[f] += c[0] + c[1] + c[2];
                }
            eclat[f] /= std::max(1, visibles[f]);
        }
        SCOPED_TRACE(TABLE_RESSOURCES[slot].chemin);
        EXPECT_GT(visibles[images / 2], visibles[0]) << "does not grow";
        EXPECT_LT(visibles[images - 1], visibles[images / 2 + 1]) << "does not thin out";
        EXPECT_LT(eclat[images - 1], eclat[0] - 100) << "does not cool down";
    }
}

// Also over what may stand at a file's name: a FIFO (which would hold the write for ever),
// a link into another folder (which must not be written through) and a folder (which cannot
// be replaced: said, status 1). Nothing of the writing is left beside the files.
TEST_F(Pack, TheGeneratorGivesTheSameBytesAgain) {
    const char* const FICHIERS[] = {"Images/Titre2.png", "Images/Explosions3.bmp", "Images/Contour4.png",
                                    "Images/font01.png", "Sound/Continue.ogg",     "Sound/Shot3.wav"};
    const outils_test::DossierTemporaire regenere("regenere");
    const std::filesystem::path d = regenere.chemin();
    std::filesystem::create_directories(d / "Images");
    std::filesystem::create_directories(d / "Sound");
    ASSERT_EQ(mkfifo((d / "Images/Titre2.png").c_str(), 0600), 0);
    std::ofstream(d / "autre") << "someone else's";
    std::filesystem::create_symlink(d / "autre", d / "Sound/Continue.ogg");
    std::string arguments = "'" + regenere.chemin() + "'";
    for (const char* f : FICHIERS) arguments += std::string(" ") + f;
    Sortie s = lancer_outil(arguments);
    EXPECT_EQ(s.statut, 0) << s.texte;
    for (const char* f : FICHIERS) {
        // Read only once it is a regular file: the test would wait on a FIFO left in place.
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(d / f))) << f;
        EXPECT_TRUE(contenu((d / f).string()) == contenu(f)) << f;
    }
    EXPECT_EQ(contenu((d / "autre").string()), "someone else's");

    std::filesystem::create_directory(d / "Sound/Shot1.wav");
    s = lancer_outil(arguments + " Sound/Shot1.wav");
    EXPECT_EQ(s.statut, 1);
    EXPECT_EQ(s.texte, "kestravel-assets: cannot write Sound/Shot1.wav\n");
    std::filesystem::remove(d / "Sound/Shot1.wav");

    std::vector<std::string> presents;
    for (const auto& e : std::filesystem::recursive_directory_iterator(d))
        presents.push_back(std::filesystem::relative(e.path(), d).string());
    std::sort(presents.begin(), presents.end());
    std::vector<std::string> attendus = {"Images", "Sound", "autre"};
    for (const char* f : FICHIERS) attendus.push_back(f);
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(presents, attendus);
}

TEST_F(Pack, TheCheckerPassesThePack) {
    Sortie s = lancer_outil("--check .");
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.texte, "");
}

// A BMP of w x h, black (the usual key) with the given pixels painted.
std::string bmp(int w, int h, const std::function<void(SDL_Surface*)>& peindre) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, 0);
    peindre(s);
    const std::string temporaire = outils_test::fichier_temporaire("image.bmp");
    SDL_SaveBMP(s, temporaire.c_str());
    SDL_FreeSurface(s);
    std::string octets = contenu(temporaire);
    std::filesystem::remove(temporaire);
    return octets;
}

void point(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect z{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    SDL_FillRect(s, &z, SDL_MapRGB(s->format, r, g, b));
}

std::string wav_8_bits_mono() {
    std::string w = "RIFF";
    auto mot = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) w += char((v >> (8 * i)) & 255);
    };
    mot(36 + 2205, 4);
    w += "WAVEfmt ";
    mot(16, 4), mot(1, 2), mot(1, 2), mot(22050, 4), mot(22050, 4), mot(1, 2), mot(8, 2);
    w += "data";
    mot(2205, 4);
    w += std::string(2205, char(128));
    return w;
}

std::string sans_la_fin(const std::string& octets, size_t n) { return octets.substr(0, octets.size() - n); }

// A FIFO, with no writer, in the place of a file of the copy.
void fifo(CopiePack& c, const std::string& chemin) {
    c.retirer(chemin);
    ASSERT_EQ(mkfifo(c.fichier(chemin).c_str(), 0600), 0);
}

// A symbolic link to cible in the place of a file of the copy.
void lien(CopiePack& c, const std::string& chemin, const std::string& cible) {
    c.retirer(chemin);
    std::filesystem::create_symlink(cible, c.fichier(chemin));
}

TEST_F(Pack, TheCheckerNamesWhatIsWrongInABrokenCopy) {
    struct Cas {
        const char* fichier;
        std::function<void(CopiePack&)> casser;
        const char* ligne;
    };
    const Cas CAS[] = {
        {"Images/Explosions2.bmp",
         [](CopiePack& c) {
             c.remplacer("Images/Explosions2.bmp", bmp(704, 60, [](SDL_Surface* s) {
                             for (int f = 0; f < 11; ++f) point(s, f * 64 + 30, 28, 4, 4, 255, 160, 40);
                         }));
         },
         "Images/Explosions2.bmp: is 704 x 60, the game needs 768 x 60 (12 frames of 64 x 60)"},
        {"Images/Explosions1.bmp",
         [](CopiePack& c) {
             c.remplacer("Images/Explosions1.bmp", bmp(416, 30, [](SDL_Surface* s) {
                             for (int f = 0; f < 12; ++f) point(s, f * 32 + 14, 12, 4, 4, 255, 160, 40);
                         }));
         },
         "Images/Explosions1.bmp: frame 12 is empty"},
        {"Images/Ennemi3.bmp",
         [](CopiePack& c) {
             c.remplacer("Images/Ennemi3.bmp", bmp(32, 32, [](SDL_Surface* s) {
                             point(s, 8, 8, 16, 16, 200, 160, 60);
                             point(s, 12, 12, 4, 4, 5, 2, 6);  // dark, but not black
                         }));
         },
         "Images/Ennemi3.bmp: 16 visible pixels become the key (0, 0, 0) in the 16-bit display format"},
        {"Images/Contour4.png", [](CopiePack& c) { c.remplacer("Images/Contour4.png", contenu("Images/Level1.png")); },
         "Images/Contour4.png: no pixel is its key colour (255, 255, 0)"},
        {"Images/Titre2.png", [](CopiePack& c) { c.remplacer("Images/Titre2.png", "not a picture"); },
         "Images/Titre2.png: not a PNG file"},
        // What the game's own whole-file check refuses, though the loaders would take it.
        {"Images/Level1.png",
         [](CopiePack& c) { c.remplacer("Images/Level1.png", sans_la_fin(contenu("Images/Level1.png"), 12)); },
         "Images/Level1.png: truncated PNG file (no end chunk)"},
        {"Sound/Shot3.wav",
         [](CopiePack& c) { c.remplacer("Sound/Shot3.wav", sans_la_fin(contenu("Sound/Shot3.wav"), 100)); },
         "Sound/Shot3.wav: truncated WAV file"},
        // Something else than a regular file in a file's place, for each kind of loader:
        // said for what it is, and never opened (a FIFO would hold the checker for ever).
        {"Images/Titre_Cheat.png", [](CopiePack& c) { fifo(c, "Images/Titre_Cheat.png"); },
         "Images/Titre_Cheat.png: a FIFO, not a regular file"},
        {"Images/Coin.bmp", [](CopiePack& c) { fifo(c, "Images/Coin.bmp"); }, "Images/Coin.bmp: a FIFO, not a regular file"},
        {"Sound/Bye.ogg", [](CopiePack& c) { fifo(c, "Sound/Bye.ogg"); }, "Sound/Bye.ogg: a FIFO, not a regular file"},
        {"Sound/Super.wav", [](CopiePack& c) { fifo(c, "Sound/Super.wav"); }, "Sound/Super.wav: a FIFO, not a regular file"},
        {"Images/font01.png", [](CopiePack& c) { fifo(c, "Images/font01.png"); },
         "Images/font01.png: a FIFO, not a regular file"},
        {"Images/Bad.png", [](CopiePack& c) { lien(c, "Images/Bad.png", "/dev/zero"); },
         "Images/Bad.png: a character device, not a regular file"},
        {"Sound/Cold1.wav",
         [](CopiePack& c) {
             c.retirer("Sound/Cold1.wav");
             std::filesystem::create_directory(c.fichier("Sound/Cold1.wav"));
         },
         "Sound/Cold1.wav: a folder, not a regular file"},
        {"Images/Noir.png", [](CopiePack& c) { lien(c, "Images/Noir.png", c.fichier("Images/Noir.png")); },
         "Images/Noir.png: a symbolic link loop"},
        {"Images/Score.bmp", [](CopiePack& c) { lien(c, "Images/Score.bmp", c.fichier("Images/nothing.bmp")); },
         "Images/Score.bmp: missing (a symbolic link to nothing)"},
        {"Sound/Warning.wav", [](CopiePack& c) { c.retirer("Sound/Warning.wav"); }, "Sound/Warning.wav: missing"},
        {"Sound/Shot1.wav", [](CopiePack& c) { c.remplacer("Sound/Shot1.wav", wav_8_bits_mono()); },
         "the game plays PCM 16-bit 44100 Hz stereo"},
        {"Sound/Sky.ogg", [](CopiePack& c) { c.remplacer("Sound/Sky.ogg", contenu("Sound/Continue.ogg")); },
         "Sound/Sky.ogg: lasts 10.0 s, it should last 60 to 70 s"},
        {"Images/font01.png", [](CopiePack& c) { c.remplacer("Images/font01.png", contenu("Images/Noir.png")); },
         "Images/font01.png: its top row marks 0 glyphs"},
    };
    for (const Cas& cas : CAS) {
        SCOPED_TRACE(cas.fichier);
        CopiePack copie;
        cas.casser(copie);
        Sortie s = lancer_outil("--check " + copie.dossier());
        EXPECT_EQ(s.statut, 1);
        EXPECT_NE(s.texte.find(cas.ligne), std::string::npos) << s.texte;
        // Only the broken file is blamed.
        std::istringstream lignes(s.texte);
        for (std::string l; std::getline(lignes, l);) {
            if (l.find(": ") != std::string::npos) {
                EXPECT_EQ(l.rfind(cas.fichier, 0), 0u) << l;
            }
        }
    }
}

using outils_test::entre_guillemets;

// A path as the tool prints it: whole up to 160 characters; a longer one (a temporary folder
// deep in the file system, a package build's) as its first and last 70 characters around
// "..." and its length.
std::string chemin_dit(const std::string& chemin) {
    if (chemin.size() <= 160) return chemin;
    return chemin.substr(0, 70) + "..." + chemin.substr(chemin.size() - 70) + " (" + std::to_string(chemin.size()) +
           " characters)";
}

// Whether the text holds a line that ends with the name and its reason ("NAME: WHY"), the
// name being the end of a path that the tool may have shortened ("NAME (N characters): WHY").
bool dit(const std::string& texte, const std::string& ligne) {
    if (texte.find(ligne) != std::string::npos) return true;
    const size_t deux_points = ligne.find(": ");
    if (deux_points == 0 || deux_points == std::string::npos) return false;
    const std::string nom = ligne.substr(0, deux_points) + " (", reste = " characters)" + ligne.substr(deux_points);
    for (size_t i = texte.find(nom); i != std::string::npos; i = texte.find(nom, i + 1)) {
        size_t j = i + nom.size();
        while (j < texte.size() && texte[j] >= '0' && texte[j] <= '9') ++j;
        if (j > i + nom.size() && texte.compare(j, reste.size(), reste) == 0) return true;
    }
    return false;
}

// A pack folder, or one of its two, that cannot be read at all is one problem, said for
// what it is: not one line per file, not an abort.
TEST_F(Pack, TheCheckerCallsAnUnreadableFolderOneProblem) {
    struct Cas {
        const char* nom;
        std::function<std::string(CopiePack&)> dossier;  // sets the copy up, gives the folder to check
        std::string ligne;
    };
    const std::string long_ = [] {
        std::string s;
        for (int i = 0; i < 2100; ++i) s += "a/";
        return s;
    }();
    const Cas CAS[] = {
        {"missing", [](CopiePack& c) { return c.fichier("nothing"); }, "nothing: missing\n"},
        {"a file", [](CopiePack& c) { return c.fichier("Images/Level1.png"); }, "Level1.png: a regular file, not a folder\n"},
        {"a FIFO",
         [](CopiePack& c) {
             EXPECT_EQ(mkfifo(c.fichier("fifo").c_str(), 0600), 0);
             return c.fichier("fifo");
         },
         "fifo: a FIFO, not a folder\n"},
        {"a link loop",
         [](CopiePack& c) {
             std::filesystem::create_symlink(c.fichier("circulaire"), c.fichier("circulaire"));
             return c.fichier("circulaire");
         },
         "circulaire: a symbolic link loop\n"},
        {"a path over the system's length", [&](CopiePack& c) { return c.fichier(long_); },
         " characters): its path is too long for the system\n"},
        {"a name over the system's length", [](CopiePack& c) { return c.fichier(std::string(300, 'n')); },
         ": its path is too long for the system\n"},
        {"Images missing",
         [](CopiePack& c) {
             std::filesystem::remove_all(c.fichier("Images"));
             return c.dossier();
         },
         "Images: missing (none of its files can be read)\n"},
        {"Sound a file",
         [](CopiePack& c) {
             std::filesystem::remove_all(c.fichier("Sound"));
             std::ofstream(c.fichier("Sound")) << "x";
             return c.dossier();
         },
         "Sound: a regular file, not a folder (none of its files can be read)\n"},
    };
    for (const Cas& cas : CAS) {
        SCOPED_TRACE(cas.nom);
        CopiePack copie;
        Sortie s = lancer_outil("--check " + entre_guillemets(cas.dossier(copie)));
        EXPECT_EQ(s.statut, 1);
        EXPECT_TRUE(dit(s.texte, cas.ligne)) << s.texte.substr(0, 2000);
        EXPECT_TRUE(s.texte.ends_with("\n1 problem\n")) << s.texte.substr(0, 2000);
    }
}

// A PNG's width and height, from its header; 0 x 0 when the file is no PNG.
std::pair<int, int> taille_png(const std::string& chemin) {
    std::string o = contenu(chemin);
    if (o.size() < 24 || o.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t i) { return int(uint8_t(o[i]) << 24 | uint8_t(o[i + 1]) << 16 | uint8_t(o[i + 2]) << 8 | uint8_t(o[i + 3])); };
    return {be32(16), be32(20)};
}

// The review pictures: a folder without pictures is one line and no picture; a file that
// cannot be read (never opened when it is not a regular file) is named, the status is 1,
// and the picture still shows the rest.
TEST_F(Pack, TheReviewPicturesNameWhatTheyCannotRead) {
    struct Cas {
        const char* commande;
        std::pair<int, int> taille;  // of the picture drawn
        const char* fichier;         // a picture it draws
    };
    for (const Cas& cas : {Cas{"--sheet", {2040, 2400}, "Images/Level1.png"},
                           Cas{"--scenes", {1920, 960}, "Images/Vaisseau1.bmp"}}) {
        SCOPED_TRACE(cas.commande);
        CopiePack copie;
        const std::string image = copie.fichier("revue.png");
        auto lancer = [&](const std::string& dossier) {
            return lancer_outil(std::string(cas.commande) + " " + entre_guillemets(image) + " " + entre_guillemets(dossier));
        };
        Sortie s = lancer(copie.dossier());
        EXPECT_EQ(s.statut, 0) << s.texte;
        EXPECT_EQ(s.texte, "");
        EXPECT_EQ(taille_png(image), cas.taille);
        std::filesystem::remove(image);

        for (const std::string& illisible : {copie.fichier("nothing"), copie.fichier("Sound/Shot1.wav")}) {
            s = lancer(illisible);
            EXPECT_EQ(s.statut, 1);
            EXPECT_EQ(std::count(s.texte.begin(), s.texte.end(), '\n'), 1) << s.texte;
            EXPECT_EQ(s.texte.rfind("kestravel-assets: " + chemin_dit(illisible) + ": ", 0), 0u) << s.texte;
            EXPECT_FALSE(std::filesystem::exists(image)) << illisible;
        }

        fifo(copie, cas.fichier);
        lien(copie, "Images/Score.bmp", "/dev/zero");
        s = lancer(copie.dossier());
        EXPECT_EQ(s.statut, 1);
        EXPECT_NE(s.texte.find(std::string("kestravel-assets: ") + cas.fichier + ": a FIFO, not a regular file\n"),
                  std::string::npos)
            << s.texte;
        EXPECT_EQ(taille_png(image), cas.taille) << "the picture shows what could be read";
        std::filesystem::remove(image);

        std::filesystem::remove_all(copie.fichier("Images"));
        s = lancer(copie.dossier());
        EXPECT_EQ(s.statut, 1);
        EXPECT_EQ(s.texte, "kestravel-assets: " + chemin_dit(copie.fichier("Images")) + ": missing\n");
        EXPECT_FALSE(std::filesystem::exists(image));
    }
}

}  // namespace
