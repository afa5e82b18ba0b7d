// The asset catalogue against the generated pack in the build folder: every slot
// filled, keys and display formats as the slot table says, and every way of failing
// (a missing or broken file in each kind of group, a conversion that cannot be made)
// giving null, one line naming the file, and nothing left loaded.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/simulation.h"
#include "tests/commun/pack_test.h"
#include "tests/commun/outils_test.h"
#include "shell/catalogue.h"
#include "shell/table_ressources.h"

namespace fs = std::filesystem;

namespace {


// Loads the catalogue and returns what it wrote on standard error.
std::string charger_en_echec() {
    testing::internal::CaptureStderr();
    Ressources* r = charger_ressources();
    std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, nullptr);
    if (r) {
        liberer_ressources(r);
        std::free(r);
    }
    return erreurs;
}

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(outils_test::ecran_et_son_test()) << SDL_GetError();
        sim_reinitialiser();
        ASSERT_TRUE(outils_test::pack_complet());
    }
};

TEST_F(Catalogue, LoadsTheWholePackWithKeysAndFormatsOfTheSlotTable) {
    Ressources* r = charger_ressources();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(ressources_vivantes(), NB_SLOTS);
    const SDL_PixelFormat* ecran = SDL_GetVideoSurface()->format;
    for (const EmplacementRessource& e : TABLE_RESSOURCES) {
        SCOPED_TRACE(e.chemin);
        if (e.slot >= PREMIER_SLOT_SON) {
            EXPECT_NE(son(r, e.slot), nullptr);
            continue;
        }
        if (e.slot >= PREMIER_SLOT_MUSIQUE) {
            EXPECT_NE(musique(r, e.slot), nullptr);
            continue;
        }
        SDL_Surface* s = image(r, e.slot);
        ASSERT_NE(s, nullptr);
        // The pictures the table keeps as loaded (the intro's, the title's and the ending's)
        // stay 24-bit, the others are in the screen's format.
        if (e.format_ecran)
            EXPECT_EQ(s->format->BitsPerPixel, ecran->BitsPerPixel);
        else
            EXPECT_EQ(s->format->BitsPerPixel, 24);
        EXPECT_EQ((s->flags & SDL_SRCCOLORKEY) != 0, e.a_cle);
        EXPECT_EQ(s->flags & SDL_RLEACCEL, 0u);
        if (e.a_cle) {
            EXPECT_EQ(s->format->colorkey, SDL_MapRGB(s->format, e.cle_r, e.cle_g, e.cle_b));
        }
    }
    // Boss.wav is a music track, with its length read from the file.
    EXPECT_GT(sim_duree_musique(musique(r, MUS_BOSS)), 20000u);
    liberer_ressources(r);
    std::free(r);
    EXPECT_EQ(ressources_vivantes(), 0);
}

// One missing file in each kind of group: the first group, a group that nothing reads,
// a group tested only after its conversion, the lone Bad.png, music and sounds.
TEST_F(Catalogue, AMissingFileFailsTheLoadNamesTheFileAndFreesEverything) {
    const char* const MANQUANTS[] = {
        "Images/Titre2.png",  "Images/Coin.bmp",   "Images/Ennemi1.bmp", "Images/Level1.png",
        "Images/Usine2.png",  "Images/Bad.png",    "Images/Tableau_Score.png", "Images/Kovaro_Flash.png",
        "Sound/Boss.wav",     "Sound/Adios.ogg",   "Sound/trxrr3.wav",
    };
    for (const char* chemin : MANQUANTS) {
        SCOPED_TRACE(chemin);
        CopiePack copie;
        copie.retirer(chemin);
        copie.entrer();
        std::string erreurs = charger_en_echec();
        std::string attendu = std::string("Kestravel: cannot load \"") + chemin + "\": ";
        EXPECT_EQ(erreurs.rfind(attendu, 0), 0u) << erreurs;
        EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
        EXPECT_GT(erreurs.size(), attendu.size() + 1) << "SDL's reason is missing";
        EXPECT_EQ(ressources_vivantes(), 0);
    }
}

TEST_F(Catalogue, AFileThatCannotBeDecodedFailsTheLoadLikeAMissingOne) {
    for (const char* chemin : {"Images/Phenix.png", "Images/Explosions4.bmp", "Sound/Sky.ogg", "Sound/Shot1.wav"}) {
        SCOPED_TRACE(chemin);
        CopiePack copie;
        copie.remplacer(chemin, "not a picture nor a sound");
        copie.entrer();
        std::string erreurs = charger_en_echec();
        EXPECT_NE(erreurs.find(std::string("cannot load \"") + chemin + "\""), std::string::npos) << erreurs;
        EXPECT_EQ(ressources_vivantes(), 0);
    }
}

// Without a video mode every file still loads but none can be converted: the first
// group with conversions fails, naming the first picture it could not convert.
TEST_F(Catalogue, APictureThatLoadsButCannotBeConvertedFailsTheLoad) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(SDL_GetVideoSurface(), nullptr);
    std::string erreurs = charger_en_echec();
    EXPECT_EQ(erreurs.rfind("Kestravel: cannot convert \"Images/Vaisseau1.bmp\" to the display format: ", 0), 0u)
        << erreurs;
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
    EXPECT_EQ(erreurs.find("cannot load"), std::string::npos) << erreurs;
    EXPECT_EQ(ressources_vivantes(), 0);
    ASSERT_NE(SDL_SetVideoMode(640, 480, 16, 0), nullptr);
}

TEST_F(Catalogue, ConversionGivesTheScreenFormatKeepsTheKeyAndFreesTheOriginal) {
    EXPECT_EQ(convertir_format_ecran(nullptr), nullptr);
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(s, nullptr);
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 0, 0, 0));
    s->refcount++;  // keeps it alive past the conversion so the test can see it was freed
    SDL_Surface* c = convertir_format_ecran(s);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->refcount, 1) << "the loaded surface must be freed";
    SDL_FreeSurface(s);
    EXPECT_EQ(c->format->BitsPerPixel, SDL_GetVideoSurface()->format->BitsPerPixel);
    EXPECT_TRUE(c->flags & SDL_SRCCOLORKEY);
    SDL_FreeSurface(c);
}

}  // namespace
