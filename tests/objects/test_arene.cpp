// The level arena: registries, alignment, the sweep, and the unwinding of a failed
// allocation or load back to the level's entry with everything released.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "objects/arene.h"
#include "objects/police.h"
#include "tests/commun/outils_test.h"

namespace {

using outils_test::creer_surface_test;

class AreneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(outils_test::ecran_test(), nullptr) << SDL_GetError();
        // A small picture and a small font (two glyphs), written as BMP files.
        SDL_Surface* image = creer_surface_test(8, 6, {200, 10, 10});
        bmp = outils_test::fichier_temporaire("arene_image.bmp");
        ASSERT_EQ(SDL_SaveBMP(image, bmp.c_str()), 0);
        SDL_FreeSurface(image);
        SDL_Surface* fonte = creer_surface_test(7, 5, {0, 0, 0});
        SDL_Rect glyphe{1, 0, 2, 1};
        SDL_FillRect(fonte, &glyphe, SDL_MapRGB(fonte->format, 255, 255, 255));
        glyphe.x = 4;
        SDL_FillRect(fonte, &glyphe, SDL_MapRGB(fonte->format, 255, 255, 255));
        police = outils_test::fichier_temporaire("arene_police.bmp");
        ASSERT_EQ(SDL_SaveBMP(fonte, police.c_str()), 0);
        SDL_FreeSurface(fonte);
    }
    static void TearDownTestSuite() {
        std::remove(bmp.c_str());
        std::remove(police.c_str());
    }
    void SetUp() override { liberer_tout(); }
    void TearDown() override {
        arene_echouer_a(0);
        liberer_tout();
    }

    static void vide() {
        EXPECT_EQ(arene_nb_blocs(), 0u);
        EXPECT_EQ(arene_nb_surfaces(), 0u);
        EXPECT_EQ(arene_nb_polices(), 0u);
    }

    static std::string bmp, police;
};
std::string AreneTest::bmp, AreneTest::police;

TEST_F(AreneTest, BlocksAreAlignedAndZeroed) {
    struct Enregistrement {
        void* pointeur;
        long double grand;
        int16_t petit;
    };
    for (size_t taille : {size_t{0}, size_t{1}, size_t{3}, size_t{17}, sizeof(Enregistrement), size_t{4096}}) {
        auto* octets = static_cast<unsigned char*>(allouer(taille));
        ASSERT_NE(octets, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(octets) % alignof(std::max_align_t), 0u) << taille;
        for (size_t i = 0; i < taille; ++i) ASSERT_EQ(octets[i], 0) << taille << " @" << i;
        for (size_t i = 0; i < taille; ++i) octets[i] = 0xAB;  // the whole area is the caller's
    }
    Enregistrement* e = allouer_un<Enregistrement>();
    e->pointeur = e;
    e->grand = 1.5L;
    EXPECT_EQ(arene_nb_blocs(), 7u);
    int32_t* tableau = allouer_tableau<int32_t>(100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(tableau[i], 0);
}

TEST_F(AreneTest, LibererToutEmptiesEverything) {
    liberer_tout();  // empty registries: nothing happens
    vide();
    allouer(10);
    SDL_Surface* s = charger_bmp(bmp.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 8);
    EXPECT_EQ(s->h, 6);
    EXPECT_EQ(s->flags & SDL_SRCCOLORKEY, 0u);  // no key: the callers set it
    Police* p = charger_police(police.c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->hauteur, 5);
    EXPECT_EQ(p->glyphes[33].w, 2);
    EXPECT_EQ(police_courante(), p);
    // One block of the caller's, one entry block for the surface and one for the font.
    EXPECT_EQ(arene_nb_blocs(), 3u);
    EXPECT_EQ(arene_nb_surfaces(), 1u);
    EXPECT_EQ(arene_nb_polices(), 1u);
    liberer_tout();
    vide();
    EXPECT_EQ(police_courante(), nullptr);  // never left pointing at a freed font
    liberer_tout();  // twice in a row: nothing left to release
    vide();
}

// A level's entry as the levels write it: build, then sweep; an unwinding comes straight
// back here with everything already released.
struct Issue {
    int statut;
    int stades;  // how many of the building steps completed
};

Issue jouer(const std::string& bmp, const std::string& police) {
    int stades = 0;
    try {
        allouer(16);
        ++stades;
        allouer_tableau<void*>(8);
        ++stades;
        charger_bmp(bmp.c_str());  // two operations: the entry, then the load
        ++stades;
        charger_police(police.c_str());  // two operations as well
        ++stades;
        charger_bmp(bmp.c_str());
        ++stades;
        allouer(1);
        ++stades;
    } catch (const RepriseNiveau&) {
        return {0, stades};
    }
    liberer_tout();
    return {1, stades};
}

TEST_F(AreneTest, FailsAtTheKthOperation) {
    // Operation k falls in building step stade_rate; everything before it is released.
    const struct {
        uint64_t k;
        int stade_rate;
    } cas[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}, {9, 5}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.k);
        arene_echouer_a(c.k);
        const Issue issue = jouer(bmp, police);
        EXPECT_EQ(issue.statut, 0);
        EXPECT_EQ(issue.stades, c.stade_rate);
        vide();
    }
    // The planted failure fires once: the next run is whole.
    const uint64_t avant = arene_nb_operations();
    const Issue issue = jouer(bmp, police);
    EXPECT_EQ(issue.statut, 1);
    EXPECT_EQ(issue.stades, 6);
    EXPECT_EQ(arene_nb_operations() - avant, 9u);
    vide();
}

TEST_F(AreneTest, FilesThatCannotBeFound) {
    const std::string absent = outils_test::fichier_temporaire("absent.bmp");
    const std::string pas_une_image = outils_test::fichier_temporaire("pas_une_image.bmp");
    {
        SDL_RWops* f = SDL_RWFromFile(pas_une_image.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        SDL_RWwrite(f, "BMnot really", 1, 12);
        SDL_RWclose(f);
    }
    for (const std::string& chemin : {absent, pas_une_image}) {
        allouer(32);
        charger_bmp(bmp.c_str());
        EXPECT_THROW(charger_bmp(chemin.c_str()), RepriseNiveau) << chemin;
        vide();
        allouer(32);
        EXPECT_THROW(charger_police(chemin.c_str()), RepriseNiveau) << chemin;
        vide();
    }
    std::remove(pas_une_image.c_str());
}

TEST_F(AreneTest, AConvertedSurfaceIsRecorded) {
    SDL_Surface* image = charger_bmp(bmp.c_str());
    SDL_Surface* copie = enregistrer_surface(SDL_DisplayFormat(image));
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(arene_nb_surfaces(), 2u);
    // A copy made but not yet registered when the entry cannot be had is freed all the same
    // (the leak checker of the sanitizer build sees it otherwise).
    arene_echouer_a(1);
    EXPECT_THROW(enregistrer_surface(SDL_DisplayFormat(image)), RepriseNiveau);
    vide();
    image = charger_bmp(bmp.c_str());
    EXPECT_THROW(enregistrer_surface(nullptr), RepriseNiveau);  // a failed conversion
    vide();
}

TEST_F(AreneTest, AnAllocationThatCannotBeMade) {
    allouer(8);
    EXPECT_THROW(allouer(SIZE_MAX), RepriseNiveau);
    EXPECT_THROW(allouer(SIZE_MAX - 8), RepriseNiveau);
    vide();
}

TEST_F(AreneTest, ThePlannedFailureCanBeWithdrawn) {
    arene_echouer_a(2);
    arene_echouer_a(0);
    allouer(1);
    allouer(1);
    allouer(1);
    EXPECT_EQ(arene_nb_blocs(), 3u);
}

}  // namespace
