// The bitmap font: slicing a font image made here (marker runs in its top row), raw pixel
// access and its diagnostics, and the pixels that drawn text leaves on a surface.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "objects/police.h"
#include "tests/commun/outils_test.h"
#include "platform/simulation.h"

namespace {

using outils_test::creer_surface_test;
using outils_test::dans_le_format;
using outils_test::lire_rgb;
using outils_test::RGB;

constexpr RGB MARQUEUR{255, 0, 255};
constexpr RGB CLE{0, 0, 0};  // bottom-left pixel: the transparent colour
constexpr RGB BLANC{255, 255, 255};
constexpr RGB ROUGE{255, 0, 0};
constexpr RGB VERT{0, 255, 0};
constexpr RGB BLEU{0, 0, 255};
constexpr RGB FOND{64, 64, 64};

void poser(SDL_Surface* s, int x, int y, RGB c) {
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// A font image: the top row is the marker colour except for the runs [debut, fin] given,
// the rest is the key colour.
SDL_Surface* image_police(int largeur, int hauteur, const std::vector<std::pair<int, int>>& runs) {
    SDL_Surface* s = creer_surface_test(largeur, hauteur, CLE);
    SDL_Rect rang{0, 0, static_cast<Uint16>(largeur), 1};
    SDL_FillRect(s, &rang, SDL_MapRGB(s->format, MARQUEUR.r, MARQUEUR.g, MARQUEUR.b));
    for (auto [debut, fin] : runs)
        for (int x = debut; x <= fin; ++x) poser(s, x, 0, BLANC);
    return s;
}

// Three glyphs on a 10 x 4 image: "!" columns 1-2, "\"" column 4, "#" columns 8-9 (to the
// right edge). Their bodies (rows 1 to 3) hold a few coloured pixels over the key.
SDL_Surface* image_trois_glyphes() {
    SDL_Surface* s = image_police(10, 4, {{1, 2}, {4, 4}, {8, 9}});
    poser(s, 1, 1, ROUGE);
    poser(s, 1, 2, ROUGE);
    poser(s, 2, 2, ROUGE);
    poser(s, 4, 1, VERT);
    poser(s, 8, 1, BLEU);
    poser(s, 9, 3, BLEU);
    return s;
}

class PoliceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(outils_test::ecran_test(), nullptr) << SDL_GetError();
        sim_reinitialiser();
        fixer_police_courante(nullptr);
    }
    void TearDown() override {
        for (SDL_Surface* s : cibles) SDL_FreeSurface(s);
        for (Police* p : polices) detruire_police(p);
    }

    // Slices an image, checking that no pixel outside it was asked for.
    Police* decouper(SDL_Surface* image) {
        ::testing::internal::CaptureStdout();
        Police* p = police_depuis_surface(image);
        std::fflush(stdout);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        if (p) polices.push_back(p);
        return p;
    }
    SDL_Surface* cible(int w, int h) {
        SDL_Surface* s = creer_surface_test(w, h, FOND);
        cibles.push_back(s);
        return s;
    }
    // Columns of row y that are no longer the background.
    static std::vector<int> colonnes_dessinees(SDL_Surface* s, int y) {
        std::vector<int> v;
        const RGB fond = dans_le_format(s, FOND);
        for (int x = 0; x < s->w; ++x)
            if (!(lire_rgb(s, x, y) == fond)) v.push_back(x);
        return v;
    }

    std::vector<SDL_Surface*> cibles;
    std::vector<Police*> polices;
};

TEST_F(PoliceTest, SlicesTheGlyphs) {
    Police* p = decouper(image_trois_glyphes());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(police_courante(), p);
    EXPECT_EQ(p->hauteur, 4);
    const struct {
        int code, x, y, w, h;
    } attendus[] = {
        {33, 1, 1, 2, 4}, {34, 4, 1, 1, 4},
        {35, 8, 1, 2, 4},   // reaches the right edge: ends at the width
        {32, 0, 0, 2, 4},   // the space: as wide as "!"
        {36, 0, 0, 0, 0}, {255, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {31, 0, 0, 0, 0},
    };
    for (const auto& a : attendus) {
        const Rect& g = p->glyphes[a.code];
        EXPECT_EQ((std::vector<int>{g.x, g.y, g.w, g.h}), (std::vector<int>{a.x, a.y, a.w, a.h})) << a.code;
    }
    EXPECT_TRUE(p->image->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(p->image->format->colorkey, SDL_MapRGB(p->image->format, CLE.r, CLE.g, CLE.b));
}

TEST_F(PoliceTest, MoreThan223Runs) {
    // 230 one-pixel runs at odd columns: codes 33 to 255 take the first 223, the rest are
    // ignored.
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < 230; ++i) runs.push_back({1 + 2 * i, 1 + 2 * i});
    Police* p = decouper(image_police(1 + 2 * 230 + 1, 3, runs));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->glyphes[33].x, 1);
    EXPECT_EQ(p->glyphes[254].x, 1 + 2 * 221);
    EXPECT_EQ(p->glyphes[255].x, 1 + 2 * 222);
    EXPECT_EQ(p->glyphes[255].w, 1);
    for (int code = 33; code <= 255; ++code) EXPECT_EQ(p->glyphes[code].w, 1) << code;
}

TEST_F(PoliceTest, RunsAtTheRightEdge) {
    const struct {
        const char* nom;
        int largeur;
        std::vector<std::pair<int, int>> runs;
        std::vector<std::pair<int, int>> glyphes;  // (x, w) of codes 33, 34, ...
    } cas[] = {
        {"une seule run jusqu'au bord", 6, {{1, 5}}, {{1, 5}}},
        {"derniere run au bord", 8, {{1, 1}, {3, 7}}, {{1, 1}, {3, 5}}},
        // A lone pixel in the last column is not a glyph: the scan stops before it.
        {"pixel seul en derniere colonne", 5, {{1, 2}, {4, 4}}, {{1, 2}}},
        {"image d'une colonne", 1, {}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Police* p = decouper(image_police(c.largeur, 3, c.runs));
        ASSERT_NE(p, nullptr);
        for (size_t i = 0; i < c.glyphes.size(); ++i) {
            EXPECT_EQ(p->glyphes[33 + i].x, c.glyphes[i].first) << i;
            EXPECT_EQ(p->glyphes[33 + i].w, c.glyphes[i].second) << i;
        }
        EXPECT_EQ(p->glyphes[33 + c.glyphes.size()].w, 0);
    }
}

TEST_F(PoliceTest, GetPixelOutsideThePicture) {
    SDL_Surface* s = cible(4, 3);
    poser(s, 3, 2, ROUGE);
    const struct {
        int x, y;
        const char* sortie;
    } cas[] = {
        {-1, 0, "x too small in GetPixel!\n"},
        {-100, 1, "x too small in GetPixel!\n"},
        {4, 0, "x too big in GetPixel!\n"},
        {1000, 2, "x too big in GetPixel!\n"},
        {0, -1, ""},  // rows outside the surface read 0 too, without a line
        {0, 3, ""},
        {2, 1000, ""},
    };
    for (const auto& c : cas) {
        ::testing::internal::CaptureStdout();
        const uint32_t v = GetPixel(s, c.x, c.y);
        std::fflush(stdout);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.sortie) << c.x << "," << c.y;
        EXPECT_EQ(v, 0u) << c.x << "," << c.y;
    }
    EXPECT_EQ(GetPixel(s, 3, 2), SDL_MapRGB(s->format, 255, 0, 0));
    PutPixel(s, -1, 0, 0xFFFF);  // ignored, not written before the surface's memory
    PutPixel(s, 0, 3, 0xFFFF);
}

TEST_F(PoliceTest, PixelsAtEveryDepth) {
    // PutPixel then GetPixel give the value back, and the surface holds the colour asked for.
    const struct {
        int bits;
        Uint32 r, g, b;
    } formats[] = {
        {8, 0, 0, 0},
        {16, 0xF800, 0x07E0, 0x001F},
        {24, 0xFF0000, 0x00FF00, 0x0000FF},
        {24, 0x0000FF, 0x00FF00, 0xFF0000},
        {32, 0x00FF0000, 0x0000FF00, 0x000000FF},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.bits);
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 4, f.bits, f.r, f.g, f.b, 0);
        ASSERT_NE(s, nullptr);
        cibles.push_back(s);
        const RGB couleur{200, 100, 40};
        const uint32_t v = SDL_MapRGB(s->format, couleur.r, couleur.g, couleur.b);
        PutPixel(s, 3, 2, v);
        EXPECT_EQ(GetPixel(s, 3, 2), v);
        EXPECT_EQ(GetPixel(s, 2, 2), SDL_MapRGB(s->format, 0, 0, 0));  // the neighbours untouched
        EXPECT_EQ(GetPixel(s, 4, 2), SDL_MapRGB(s->format, 0, 0, 0));
        if (f.bits > 8) {
            EXPECT_EQ(lire_rgb(s, 3, 2), dans_le_format(s, couleur));
        }
    }
}

TEST_F(PoliceTest, TextIsDrawn) {
    Police* p = decouper(image_trois_glyphes());
    SDL_Surface* s = cible(20, 5);
    // "!", a code without a glyph, "\"", a space, "#": x advances 2, 0, 1, 2, 2.
    const char texte[] = "!A\" #";
    EXPECT_EQ(largeur_texte(p, texte), 7);
    EXPECT_EQ(dessiner_texte(p, s, 3, 1, texte), 7);
    const RGB fond = dans_le_format(s, FOND);
    const struct {
        int x, y;
        RGB c;
    } pixels[] = {
        {3, 1, ROUGE}, {4, 1, FOND}, {3, 2, ROUGE}, {4, 2, ROUGE}, {3, 3, FOND},  // "!"
        {5, 1, VERT}, {5, 2, FOND},                                              // "\""
        {6, 1, FOND}, {7, 1, FOND},                                              // the space
        {8, 1, BLEU}, {9, 3, BLEU}, {9, 1, FOND},                                // "#"
        {3, 0, FOND}, {3, 4, FOND},  // the marker row is not part of a glyph
    };
    for (const auto& px : pixels) EXPECT_EQ(lire_rgb(s, px.x, px.y), dans_le_format(s, px.c)) << px.x << "," << px.y;
    for (int x = 10; x < 20; ++x)
        for (int y = 0; y < 5; ++y) ASSERT_EQ(lire_rgb(s, x, y), fond) << x << "," << y;
}

TEST_F(PoliceTest, ACharacterWithoutAGlyph) {
    Police* p = decouper(image_trois_glyphes());
    SDL_Surface* s = cible(10, 5);
    for (int code : {0, 31, 65, 255}) {
        EXPECT_EQ(largeur_caractere(p, code), 0);
        EXPECT_EQ(dessiner_caractere(p, s, 2, 0, code), 0) << code;
    }
    EXPECT_EQ(dessiner_caractere(p, s, 2, 0, ' '), 2);  // advanced over, not drawn
    for (int y = 0; y < 5; ++y) EXPECT_EQ(colonnes_dessinees(s, y), std::vector<int>{}) << y;
}

TEST_F(PoliceTest, AlignmentsOnOneLine) {
    Police* p = decouper(image_trois_glyphes());
    // Row 1 of each glyph: "!" draws its column 0, "#" its column 0 as well.
    const struct {
        const char* nom;
        void (*dessiner)(const Police*, SDL_Surface*, int32_t, const char*);
        const char* texte;
        std::vector<int> colonnes;
    } cas[] = {
        {"gauche", texte_gauche, "!#", {0, 2}},
        {"centre", texte_centre, "!#", {8, 10}},    // 21 / 2 - 4 / 2 = 8
        {"droite", texte_droite, "!#", {16, 18}},   // 21 - 4 - 1 = 16
        // 21 - 6 = 15 spare pixels on one space: "#" ends on the last column.
        {"justifie", texte_justifie, "! #", {0, 19}},
        // Two spaces share 21 - 10 = 11: 6 then 5.
        {"justifie reste", texte_justifie, "! ! #", {0, 10, 19}},
        {"justifie sans espace", texte_justifie, "!#", {0, 2}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        SDL_Surface* s = cible(21, 4);
        c.dessiner(p, s, 0, c.texte);
        EXPECT_EQ(colonnes_dessinees(s, 0), c.colonnes);
    }
    // Too wide to justify: drawn from x = 0.
    SDL_Surface* etroite = cible(5, 4);
    texte_justifie(p, etroite, 0, "! ##");
    EXPECT_EQ(colonnes_dessinees(etroite, 0), (std::vector<int>{0, 4}));
}

TEST_F(PoliceTest, TheCurrentFontAndFormattedText) {
    Police* p = decouper(image_trois_glyphes());
    ASSERT_EQ(police_courante(), p);
    EXPECT_EQ(hauteur_police(), 4);
    fixer_hauteur_police(9);
    EXPECT_EQ(hauteur_police(p), 9);
    fixer_hauteur_police(p, 4);
    EXPECT_EQ(largeur_caractere('#'), 2);
    EXPECT_EQ(largeur_texte("!!"), 4);

    SDL_Surface* s = cible(21, 4);
    texte_droite_f(s, 0, "%s%c", "!", '#');
    EXPECT_EQ(colonnes_dessinees(s, 0), (std::vector<int>{16, 18}));
    // The shared buffer holds 1023 characters: a longer text is cut.
    const std::string long_texte(2000, '"');
    EXPECT_EQ(dessiner_texte_f(s, 0, 0, "%s", long_texte.c_str()), 1023);
    EXPECT_EQ(dessiner_texte_f(s, 0, 0, "%d", 7), 0);  // no glyph for digits

    fixer_police_courante(nullptr);  // no font: nothing drawn, nothing measured
    SDL_Surface* vide = cible(21, 4);
    texte_gauche_f(vide, 0, "!");
    EXPECT_EQ(largeur_texte("!!"), 0);
    EXPECT_EQ(colonnes_dessinees(vide, 0), std::vector<int>{});
}

TEST_F(PoliceTest, TextToASurface) {
    Police* p = decouper(image_trois_glyphes());
    SDL_Surface* t = texte_vers_surface(p, "!\"");
    ASSERT_NE(t, nullptr);
    cibles.push_back(t);
    EXPECT_EQ(t->w, 3);
    EXPECT_EQ(t->h, 4);
    EXPECT_EQ(t->format->BitsPerPixel, p->image->format->BitsPerPixel);
    EXPECT_TRUE(t->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(t->format->colorkey, p->image->format->colorkey);
    EXPECT_EQ(lire_rgb(t, 0, 0), dans_le_format(t, ROUGE));
    EXPECT_EQ(lire_rgb(t, 1, 0), dans_le_format(t, CLE));
    EXPECT_EQ(lire_rgb(t, 2, 0), dans_le_format(t, VERT));
    EXPECT_EQ(lire_rgb(t, 1, 1), dans_le_format(t, ROUGE));
    // Its key makes the gaps transparent when it is drawn in turn.
    SDL_Surface* s = cible(3, 4);
    SDL_BlitSurface(t, nullptr, s, nullptr);
    EXPECT_EQ(colonnes_dessinees(s, 0), (std::vector<int>{0, 2}));
}

TEST_F(PoliceTest, ATintedCopy) {
    Police* p = decouper(image_trois_glyphes());
    Police* t = copie_teintee(p, 255, 128, 0);
    ASSERT_NE(t, nullptr);
    polices.push_back(t);
    EXPECT_EQ(police_courante(), p);
    EXPECT_NE(t->image, p->image);
    EXPECT_EQ(t->hauteur, p->hauteur);
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(t->glyphes[code].x, p->glyphes[code].x);
        EXPECT_EQ(t->glyphes[code].w, p->glyphes[code].w);
    }
    SDL_Surface* img = t->image;
    const RGB blanc = dans_le_format(img, BLANC);
    const RGB teinte = dans_le_format(img, RGB{blanc.r, uint8_t(blanc.g * 128 / 255), 0});
    EXPECT_EQ(lire_rgb(img, 1, 0), teinte);                          // a marker-row run
    EXPECT_EQ(lire_rgb(img, 1, 1), dans_le_format(img, ROUGE));       // red keeps its red
    EXPECT_EQ(lire_rgb(img, 4, 1), dans_le_format(img, {0, uint8_t(dans_le_format(img, VERT).g * 128 / 255), 0}));
    EXPECT_EQ(lire_rgb(img, 8, 1), dans_le_format(img, CLE));         // blue times 0: black
    EXPECT_EQ(lire_rgb(img, 2, 1), dans_le_format(img, CLE));         // key pixels stay the key
    EXPECT_EQ(img->format->colorkey, p->image->format->colorkey);
    EXPECT_EQ(lire_rgb(p->image, 1, 0), blanc);  // the original is untouched
}

TEST_F(PoliceTest, ReadsAFontFromAFile) {
    SDL_Surface* image = image_trois_glyphes();
    const std::string chemin = outils_test::fichier_temporaire("police_trois_glyphes.bmp");
    ASSERT_EQ(SDL_SaveBMP(image, chemin.c_str()), 0);
    SDL_FreeSurface(image);
    struct Effacer {
        std::string chemin;
        ~Effacer() { std::remove(chemin.c_str()); }
    } effacer{chemin};

    EXPECT_EQ(lire_police((chemin + ".absent").c_str()), nullptr);
    EXPECT_EQ(police_courante(), nullptr);
    ::testing::internal::CaptureStdout();
    Police* p = lire_police(chemin.c_str());
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(p, nullptr);
    polices.push_back(p);
    EXPECT_EQ(police_courante(), p);
    EXPECT_EQ(p->glyphes[35].x, 8);
    EXPECT_EQ(p->glyphes[35].w, 2);
    SDL_Surface* s = cible(10, 4);
    dessiner_texte(s, 0, 0, "!#");
    EXPECT_EQ(lire_rgb(s, 0, 0), dans_le_format(s, ROUGE));
    EXPECT_EQ(lire_rgb(s, 2, 0), dans_le_format(s, BLEU));
    detruire_police(p);
    polices.pop_back();
    EXPECT_EQ(police_courante(), nullptr);
}

}  // namespace
