// The level's frame: building the Niveau (display images and font through the arena, and
// every way that can fail), admission on time and within the slot array, hits in both
// directions with damage, score, gauge, lives and sounds, retiring, and the drawing of the
// frame on real pixels, in its order, for the normal and the final level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <random>

#include "objects/dessin.h"
#include "objects/ennemi.h"
#include "objects/mouvement.h"
#include "objects/niveau.h"
#include "tests/objects/outils_objets.h"

namespace {

using namespace outils;

// Every picture gets a colour of its own, so a pixel read back from the screen tells which picture
// was drawn last at that spot. Red and blue parts are multiples of 8 and green parts multiples of
// 4, values that a 16-bit 5-6-5 pixel holds exactly. Keep to that when adding a colour, and keep
// it different from the others.
constexpr Rgb C_JOUEUR{248, 248, 0};
constexpr Rgb C_ENNEMI{0, 128, 248};
constexpr Rgb C_FLASH{248, 252, 248};
constexpr Rgb C_TIR1{248, 0, 0};
constexpr Rgb C_TIR2{0, 252, 0};
constexpr Rgb C_TIR_ENNEMI{128, 0, 128};
constexpr Rgb C_CADRE{64, 64, 64};
constexpr Rgb C_1P{200, 100, 0};
constexpr Rgb C_VIE{0, 200, 0};
constexpr Rgb C_VIE2{0, 0, 200};
constexpr Rgb C_TRICHE{200, 200, 200};

// Digit d differs from its neighbours by 24 in red, so 0 gives (8, 100, 200) and 9 gives (224,
// 100, 200). The score test finds out which digit was drawn from the pixel alone.
Rgb couleur_chiffre(int d) { return Rgb{uint8_t(8 + 24 * d), 100, 200}; }
// Red carries the gauge state and blue tells the two strips apart. State 12 of the blue strip is
// (200, 48, 240), and the same state of the red strip is (200, 48, 16).
Rgb couleur_jauge(int etat, bool bleue) { return Rgb{uint8_t(8 + 16 * etat), 48, uint8_t(bleue ? 240 : 16)}; }
// Green carries the frame index: frame 0 is (136, 8, 8) and frame 12 is (136, 200, 8). The
// player's and the enemies' explosions share these colours, so a test that looks at one must not
// have the other on screen at the same spot.
Rgb couleur_explosion(int k) { return Rgb{136, uint8_t(8 + 16 * k), 8}; }

// File names of the digits, indexed by value. ecrire_fichiers paints file d with
// couleur_chiffre(d), so the creation test notices if two digits are loaded in the wrong order.
const char* const CHIFFRES[10] = {"Zero", "Un", "Deux", "Trois", "Quatre",
                                  "Cinq", "Six",  "Sept", "Huit",  "Neuf"};

// Runs a call inside a directory and comes back, even when the call unwinds.
struct DansLeDossier {
    // The directory to go back to, read before the change of directory.
    std::string avant;
    explicit DansLeDossier(const std::string& dossier) {
        char buf[4096];
        // If the current directory can't be read, "." is kept instead, which turns the return in
        // the destructor into a move to the same place.
        avant = getcwd(buf, sizeof buf) ? buf : ".";
        EXPECT_EQ(chdir(dossier.c_str()), 0);
    }
    // Runs during stack unwinding too, so a RepriseNiveau thrown by creer_niveau doesn't leave the
    // following cases in the wrong directory.
    ~DansLeDossier() { EXPECT_EQ(chdir(avant.c_str()), 0); }
};

// Holds one set of pictures, two sounds and one player ship. A test usually builds a level with
// niveau(), enemies with ennemi(), brings them in with en_jeu(), adds shots, then runs frames with
// image() and checks state and pixels.
class NiveauTest : public Fixture {
protected:
    // Temporary directory holding the Images folder. The level opens its files by relative path,
    // so creation has to run from inside it.
    std::string dossier;
    SDL_Surface *img_joueur{}, *explosion_joueur{}, *img_ennemi{}, *img_flash{}, *explosion{};
    SDL_Surface *tir1{}, *tir2{}, *tir_ennemi{}, *cadre{}, *barre{}, *barre_rouge{}, *barre_bleue{};
    SDL_Surface *img_1p{}, *vie{}, *vie2{}, *triche{};
    // The ship comes from the arena: after liberer_tout() this pointer is dead and must be
    // replaced or set to null, as recommencer() and the failure tests do.
    Vaisseau* joueur{};
    Rect plein_ecran = creer_rect(0, 0, 640, 480);
    Mix_Chunk *son_joueur{}, *son_ennemi{};

    void SetUp() override {
        // The base set-up comes first, because the rest of this method builds on what the base
        // fixture provides.
        Fixture::SetUp();
        dossier = outils_test::fichier_temporaire("niveau");
        ecrire_fichiers(dossier);
        img_joueur = unie(33, 45, C_JOUEUR);
        std::vector<Rgb> frames;
        // Thirteen frames, the same number as the step count given to the ship below. Explosion
        // step s shows frame s - 1, so step 1 shows frame 0.
        for (int k = 0; k < 13; ++k) frames.push_back(couleur_explosion(k));
        explosion_joueur = garder(bande(32, 30, frames));
        img_ennemi = unie(20, 16, C_ENNEMI);
        img_flash = unie(20, 16, C_FLASH);
        explosion = garder(bande(24, 20, {couleur_explosion(0), couleur_explosion(1), couleur_explosion(2)}));
        tir1 = unie(4, 8, C_TIR1);
        tir2 = unie(4, 8, C_TIR2);
        tir_ennemi = unie(6, 6, C_TIR_ENNEMI);
        // The overlay starts entirely black, which counts as see-through when the level draws it.
        // The two panels below leave a playing field from x = 139 to x = 501.
        cadre = unie(640, 480, NOIR);
        SDL_Rect gauche{0, 0, 139, 480}, droite{502, 0, 138, 480};
        SDL_FillRect(cadre, &gauche, SDL_MapRGB(cadre->format, C_CADRE.r, C_CADRE.g, C_CADRE.b));
        SDL_FillRect(cadre, &droite, SDL_MapRGB(cadre->format, C_CADRE.r, C_CADRE.g, C_CADRE.b));
        std::vector<Rgb> rouge, bleue;
        // Thirteen gauge pictures for the states 0 to 12.
        for (int k = 0; k < 13; ++k) {
            rouge.push_back(couleur_jauge(k, false));
            bleue.push_back(couleur_jauge(k, true));
        }
        // The plain strip has a single colour that no test looks for, so a level whose coloured
        // strips were not installed would fail the gauge test.
        barre = garder(bande(29, 198, std::vector<Rgb>(13, Rgb{8, 8, 8})));
        barre_rouge = garder(bande(29, 198, rouge));
        barre_bleue = garder(bande(29, 198, bleue));
        img_1p = unie(30, 14, C_1P);
        vie = unie(16, 12, C_VIE);
        vie2 = unie(16, 12, C_VIE2);
        triche = unie(60, 12, C_TRICHE);
        son_joueur = son("joueur_touche.wav");
        son_ennemi = son("ennemi_detruit.wav");
        // Three lives, thirty shot slots, thirteen explosion steps of 100 ms. The tests that count
        // lives, search the slots or time the explosion rest on these numbers, and recommencer()
        // repeats them, so change both together.
        joueur = creer_vaisseau(creer_rect(300, 400, 33, 45), 3, 30, img_joueur, ROUGE,
                                explosion_joueur, 13, 100, 7, 13);
        fixer_son_explosion(joueur, son_joueur);
    }
    // The level's own files, in distinct colours: the score label, ten digits and a font.
    void ecrire_fichiers(const std::string& racine) {
        ASSERT_EQ(system(("mkdir -p '" + racine + "/Images'").c_str()), 0);
        // Saves the surface under Images and frees it: ownership passes to this helper, and the
        // caller must not touch the surface afterwards.
        auto ecrire = [&](const std::string& nom, SDL_Surface* s) {
            ASSERT_EQ(SDL_SaveBMP(s, (racine + "/Images/" + nom).c_str()), 0) << SDL_GetError();
            SDL_FreeSurface(s);
        };
        ecrire("Score.bmp", image_unie(120, 30, Rgb{240, 240, 0}));
        for (int d = 0; d < 10; ++d) {
            SDL_Surface* s = image_unie(20, 36, couleur_chiffre(d));
            // The score test reads the screen under this corner and expects the side panel's
            // colour there, which shows that black digit pixels are skipped when drawing.
            SDL_Rect coin{0, 0, 2, 2};  // a black corner: see-through once loaded
            SDL_FillRect(s, &coin, 0);
            ecrire(std::string(CHIFFRES[d]) + ".bmp", s);
        }
        // The picture is 10 pixels high, and the creation test expects the loaded font to report a
        // height of 10. The white run on the top row lies on a magenta ground.
        SDL_Surface* police = image_unie(40, 10, Rgb{248, 0, 248});
        SDL_Rect glyphe{3, 0, 5, 1};
        SDL_FillRect(police, &glyphe, SDL_MapRGB(police->format, 255, 255, 255));
        ecrire("police.bmp", police);
    }

    Niveau* niveau(int32_t capacite = 50, uint32_t debut = 0) {
        // Lives until the end of the method, so the relative paths opened by creer_niveau resolve
        // in the test directory, and the old directory returns on both the normal and the throwing
        // way out.
        DansLeDossier ici(dossier);
        Niveau* n = creer_niveau(joueur, capacite, debut, barre, img_1p, vie, vie2, "Images/police.bmp");
        // Replaces the defaults left by creer_niveau, which would show the plain strip for both
        // colours and the second life icon as the cheat image. None of this runs when creation
        // throws.
        fixer_barres(n, barre_rouge, barre_bleue);
        fixer_image_triche(n, triche);
        return n;
    }
    Ennemi* ennemi(int32_t x, int32_t y, int32_t vie_ennemi = 5, int32_t couleur = ROUGE,
                   int32_t apparition = 0, int32_t points = 100) {
        // With no movement added, such an enemy stays where it was put, so a test can aim at fixed
        // pixels. Its picture covers 20 by 16 pixels from (x, y), and its explosion has three
        // steps of 50 ms.
        Ennemi* e = creer_ennemi({.position = creer_rect(x, y, 20, 16), .vie = vie_ennemi, .nb_tirs_max = 5,
                                  .image = img_ennemi, .couleur = couleur, .image_explosion = explosion,
                                  .nb_etapes_explosion = 3, .duree_etape = 50, .apparition = apparition,
                                  .nature = "GOLGOTH", .boucle = BOUCLE_REPETEE, .largeur_explosion = 24,
                                  .hauteur_explosion = 20, .demi_largeur = 8, .demi_hauteur = 6,
                                  .points = points});
        fixer_image_flash(e, img_flash);
        fixer_son_ennemi(e, son_ennemi);
        return e;
    }
    // A fresh arena, clock and player ship, for each case of a table.
    void recommencer(int32_t couleur = ROUGE) {
        // Releases the level, enemies, shots and ship of the previous case, so pointers to them
        // die here. The fixture's pictures and sounds survive and are used again for the new ship.
        // Call it before building anything for the next case.
        liberer_tout();
        sim_reinitialiser();
        joueur = creer_vaisseau(creer_rect(300, 400, 33, 45), 3, 30, img_joueur, couleur,
                                explosion_joueur, 13, 100, 7, 13);
        fixer_son_explosion(joueur, son_joueur);
    }
    // Adds enemies to a level and brings them all into play now, in a frame in which they
    // cannot touch the player.
    void en_jeu(Niveau* n, std::initializer_list<Ennemi*> liste) {
        std::vector<Ennemi*> v(liste);
        // ajouter_ennemi puts each enemy at the head of the list, so adding from last to first
        // leaves the list, and then the slots, in the order the test wrote.
        for (auto it = v.rbegin(); it != v.rend(); ++it) ajouter_ennemi(n, *it);
        const int32_t avant = n->nb_admis;
        // Makes debut + apparition equal to the present clock, the earliest instant at which an
        // enemy enters. With debut 1000 and the clock at 1500, apparition becomes 500.
        for (Ennemi* e : v) e->apparition = static_cast<int32_t>(pf_horloge()) - static_cast<int32_t>(n->debut);
        const int32_t invincibilite = joueur->invincibilite;
        // Any value above zero keeps the ship from being hit or absorbing a shot during the entry
        // frame. The former value is put back afterwards, which also hides the frame's own
        // countdown from the test.
        joueur->invincibilite = 1;
        // This is a complete frame: the enemies move, fire and may already retire, and shots
        // already in flight are tested too. Tests that need an untouched enemy therefore add their
        // shots after this call.
        image(n);
        joueur->invincibilite = invincibilite;
        // Fails if the slot array has no room for the whole list, or if an enemy that was already
        // waiting came in with it.
        ASSERT_EQ(n->nb_admis, avant + int32_t(v.size()));
    }
    // A player's shot standing still at (x, y).
    Tir* tir_joueur(int32_t x, int32_t y, int32_t type = TIR_ROUGE) {
        // Zero speed in both directions keeps the shot on its spot, so it can overlap the same
        // enemy for several frames.
        tirer(joueur, creer_tir_anime(creer_rect(x, y, 4, 8), tir1, tir2, type, 0, 0));
        // Searches the slots from the highest down and compares positions only. Of two shots at
        // the same place, the one in the higher slot is returned, so tests that need two pointers
        // place their shots a pixel apart.
        for (int k = joueur->nb_tirs_max - 1; k >= 0; --k)
            if (joueur->tirs[k] && joueur->tirs[k]->position.x == x && joueur->tirs[k]->position.y == y)
                return joueur->tirs[k];
        // Reached when no slot holds a shot at that position.
        return nullptr;
    }
    // An enemy shot standing still on the player's hitbox.
    void tir_sur_joueur(Ennemi* e, int32_t type) {
        // A 6 by 6 shot at (313, 419) has its centre at (316, 422), the middle of the 33 by 45
        // ship standing at (300, 400).
        tirer_ennemi(e, creer_tir(creer_rect(313, 419, 6, 6), tir_ennemi, type, 0, 0));
    }
    void image(Niveau* n, bool final = false) {
        // Wiping the screen first means that pixels found afterwards come from this frame and not
        // from an earlier one.
        effacer(ecran);
        if (final)
            gerer_niveau_final(n, cadre, &plein_ecran, ecran);
        else
            gerer_niveau(n, cadre, &plein_ecran, ecran);
    }
    // True when blocks, surfaces and fonts are all back to zero. It suits tests that first emptied
    // the arena, since the ship made in SetUp counts as well.
    bool arene_vide() { return arene_nb_blocs() == 0 && arene_nb_surfaces() == 0 && arene_nb_polices() == 0; }
};

// ---- building the level ------------------------------------------------------------------

TEST_F(NiveauTest, CreationLoadsTheDisplayAndStartsEmpty) {
    // Counts are taken before creation because the arena already holds what the fixture
    // registered; only the difference belongs to the level.
    const size_t surfaces_avant = arene_nb_surfaces();
    const size_t polices_avant = arene_nb_polices();
    // Unusual values for capacity and start time, so that a default or a swapped argument would
    // show.
    Niveau* n = niveau(120, 777);
    EXPECT_EQ(n->joueur, joueur);
    EXPECT_EQ(n->capacite, 120);
    EXPECT_EQ(n->debut, 777u);
    EXPECT_EQ(n->nb_admis, 0);
    EXPECT_EQ(n->nb_actifs, 0);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(n->actifs[i], nullptr);
    EXPECT_EQ(n->barre, barre);
    EXPECT_EQ(n->image_1p, img_1p);
    EXPECT_EQ(n->jauge, 0);
    EXPECT_TRUE(liste_vide(n->attente));
    EXPECT_EQ(n->score, 0);
    EXPECT_EQ(std::string(n->chiffres_texte, 10), "0123456789");
    // Digit d stands at x = 520 + 25 * d, which leaves 5 pixels between pictures 20 wide.
    const Rect attendus[4] = {creer_rect(520, 50, 20, 36), creer_rect(545, 50, 20, 36),
                              creer_rect(570, 50, 20, 36), creer_rect(595, 50, 20, 36)};
    for (int d = 0; d < 4; ++d) EXPECT_TRUE(meme_rect(n->rect_chiffre[d], attendus[d])) << d;
    EXPECT_TRUE(meme_rect(n->rect_score, creer_rect(512, 20, 120, 30)));
    EXPECT_EQ(n->reserve, 0);
    ASSERT_NE(n->police, nullptr);
    EXPECT_EQ(n->police->hauteur, 10);

    // Eleven pictures, each kept loaded and converted: black see-through, screen format.
    EXPECT_EQ(arene_nb_surfaces(), surfaces_avant + 22);
    EXPECT_EQ(arene_nb_polices(), polices_avant + 1);
    std::vector<SDL_Surface*> vues = {n->image_score};
    for (int d = 0; d < 10; ++d) vues.push_back(n->chiffres[d]);
    for (SDL_Surface* s : vues) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->format->BitsPerPixel, ecran->format->BitsPerPixel);
        EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
        EXPECT_EQ(s->format->colorkey, SDL_MapRGB(s->format, 0, 0, 0));
    }
    // Pixel (10, 10) is well outside the black 2 by 2 corner, so it shows the digit's own colour
    // and proves that file d ended up at index d.
    for (int d = 0; d < 10; ++d) EXPECT_EQ(lire(n->chiffres[d], 10, 10), couleur_chiffre(d)) << d;

    // The defaults that the setters replace.
    {
        DansLeDossier ici(dossier);
        // Calls creer_niveau directly, because niveau() would install the coloured strips and the
        // cheat image over the defaults checked here.
        n = creer_niveau(joueur, 1, 0, barre, img_1p, vie, vie2, "Images/police.bmp");
    }
    EXPECT_EQ(n->barre_rouge, barre);
    EXPECT_EQ(n->barre_bleue, barre);
    EXPECT_EQ(n->image_triche, vie2);
}

TEST_F(NiveauTest, EveryFailureWhileBuildingReleasesEverything) {
    liberer_tout();  // only what the level itself creates is left to count
    // The ship was released just above. Creation merely has to store the pointer, so a null one is
    // enough for this test.
    joueur = nullptr;
    // Fail each allocation and load in turn, until creation needs no more of them.
    int echecs = 0;
    // Operation k fails on pass k, so the failure point moves one step further each time. The loop
    // ends on the first pass where creation succeeds, which means that k has gone past its last
    // operation.
    for (uint64_t k = 1;; ++k) {
        arene_echouer_a(k);
        bool reprise = false;
        try {
            niveau();
        } catch (const RepriseNiveau&) {
            reprise = true;
        }
        // Zero switches the planned failure off. It is done before anything else, so that a
        // countdown left over from a successful pass can't strike a later operation.
        arene_echouer_a(0);
        if (!reprise) break;
        ++echecs;
        // The exception must leave nothing behind, however many pictures had been loaded before
        // it.
        EXPECT_TRUE(arene_vide()) << "failure at operation " << k;
    }
    // The 22 surfaces alone account for 22 points of failure; the level's memory and the font add
    // more.
    EXPECT_GT(echecs, 22);  // at least every load and registration can fail
    // The last pass succeeded, so a complete level is still in the arena.
    liberer_tout();
}

TEST_F(NiveauTest, AMissingFileOrAFailedConversionUnwinds) {
    liberer_tout();
    joueur = nullptr;
    // One file of each kind: the label, a digit from the middle of the series and the font.
    for (const char* manquant : {"Score.bmp", "Sept.bmp", "police.bmp"}) {
        const std::string chemin = dossier + "/Images/" + manquant;
        const std::string cache = chemin + ".cache";
        ASSERT_EQ(rename(chemin.c_str(), cache.c_str()), 0);
        EXPECT_THROW(niveau(), RepriseNiveau) << manquant;
        EXPECT_TRUE(arene_vide()) << manquant;
        // The file gets its name back before the next pass, so exactly one file is missing each
        // time.
        ASSERT_EQ(rename(cache.c_str(), chemin.c_str()), 0);
    }
    // Without a video mode there is no display format to convert to.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Restarting the video subsystem gives SDL back without setting a mode. Files can still be
    // loaded, but converting a picture to the screen format has nothing to convert to.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    EXPECT_THROW(niveau(), RepriseNiveau);
    EXPECT_TRUE(arene_vide());
    // Closing the video subsystem destroyed the old screen surface, so the fixture's pointer has
    // to be renewed before it is used again.
    ecran = ecran_de_jeu();
    ASSERT_NE(ecran, nullptr);
}

// ---- admission -----------------------------------------------------------------------------

TEST_F(NiveauTest, EnemiesEnterAtDebutPlusTheirAppearance) {
    Niveau* n = niveau(50, 1000);
    Ennemi* a = ennemi(200, 100, 5, ROUGE, 3000);
    Ennemi* b = ennemi(240, 100, 5, ROUGE, 3000);
    Ennemi* c = ennemi(280, 100, 5, ROUGE, 5000);
    ajouter_ennemi(n, c);  // latest first: the list puts each in front
    ajouter_ennemi(n, b);
    ajouter_ennemi(n, a);
    // Start 1000 plus appearance 3000 is 4000: nothing at 3999, both enemies at exactly 4000, in a
    // single frame. The third follows at 1000 + 5000 = 6000.
    const std::pair<uint32_t, int32_t> cas[] = {{0, 0}, {3999, 0}, {4000, 2}, {5999, 2}, {6000, 3}, {9000, 3}};
    for (auto [t, admis] : cas) {
        sim_regler_horloge(t);
        image(n);
        EXPECT_EQ(n->nb_admis, admis) << "at " << t;
        EXPECT_EQ(n->nb_actifs, admis) << "at " << t;
    }
    // Slots are filled in list order, so the head of the list takes slot 0.
    EXPECT_EQ(n->actifs[0], a);
    EXPECT_EQ(n->actifs[1], b);
    EXPECT_EQ(n->actifs[2], c);
    // The waiting list has been walked to its end once the last enemy is in.
    EXPECT_TRUE(fin_liste(n->attente));
}

TEST_F(NiveauTest, ADueEnemyWaitsBehindOneThatIsNot) {
    Niveau* n = niveau(50, 100);
    Ennemi* tete = ennemi(200, 100, 5, ROUGE, 48000);
    Ennemi* milieu = ennemi(240, 100, 5, ROUGE, 53000);
    Ennemi* queue = ennemi(280, 100, 5, ROUGE, 48000);
    ajouter_ennemi(n, queue);
    ajouter_ennemi(n, milieu);
    ajouter_ennemi(n, tete);
    // With start 100, head and tail are both due at 48100, but the middle one only at 53100.
    // Admission stops at the first enemy that isn't due, so the count stays at 1 until 53100 and
    // then jumps to 3. Level data must therefore be in order of appearance.
    const std::pair<uint32_t, int32_t> cas[] = {{48099, 0}, {48100, 1}, {53099, 1}, {53100, 3}};
    for (auto [t, admis] : cas) {
        sim_regler_horloge(t);
        image(n);
        EXPECT_EQ(n->nb_admis, admis) << "at " << t;
    }
    EXPECT_EQ(n->actifs[2], queue);
}

TEST_F(NiveauTest, AppearanceTimesCompareSigned) {
    // debut + apparition below zero is simply in the past.
    Niveau* n = niveau(50, 1000);
    // 1000 - 2000 is -1000. Read as an unsigned number it would be 4294966296, far in the future,
    // and the enemy would not enter on this frame.
    ajouter_ennemi(n, ennemi(200, 100, 5, ROUGE, -2000));
    image(n);
    EXPECT_EQ(n->nb_admis, 1);
}

TEST_F(NiveauTest, EnemiesBeyondTheSlotArrayKeepWaiting) {
    // Two slots for three enemies that are all due at once.
    Niveau* n = niveau(2);
    Ennemi* a = ennemi(200, 100);
    Ennemi* b = ennemi(240, 100);
    Ennemi* c = ennemi(280, 100);
    ajouter_ennemi(n, c);
    ajouter_ennemi(n, b);
    ajouter_ennemi(n, a);
    image(n);
    EXPECT_EQ(n->nb_admis, 2);
    EXPECT_EQ(n->nb_actifs, 2);
    ASSERT_FALSE(fin_liste(n->attente));
    EXPECT_EQ(courant_liste(n->attente), c);
    // A retired slot is never reused, so the third one never enters.
    a->boucle = 2;
    for (int f = 0; f < 5; ++f) image(n);
    EXPECT_EQ(n->actifs[0], nullptr);
    EXPECT_EQ(n->nb_actifs, 1);
    // nb_admis counts entries and isn't lowered by a departure; having reached the capacity of 2,
    // it keeps the door shut although only one enemy is active.
    EXPECT_EQ(n->nb_admis, 2);
    EXPECT_EQ(courant_liste(n->attente), c);
}

// ---- the player's shots against the enemies -----------------------------------------------

struct CasDegats {
    // vie_avant and vie_apres are the enemy's life before and after one frame of contact.
    int32_t type, couleur, vie_avant, vie_apres;
    // Whether the shot is still in its slot after the frame.
    bool tir_reste;
};

TEST_F(NiveauTest, DamageDependsOnShotTypeAndEnemyColour) {
    // A red or blue shot takes 1 from its own colour or a neutral enemy and 2 from the opposite
    // colour: red on blue goes from 5 to 3. Heavy takes 10 and piercing 3, whatever the colour.
    // The lives are high enough that no case destroys the enemy, because destruction changes what
    // happens to the shot.
    const CasDegats cas[] = {
        {TIR_ROUGE, ROUGE, 5, 4, false},   {TIR_ROUGE, BLEU, 5, 3, false},   {TIR_ROUGE, NEUTRE, 5, 4, false},
        {TIR_BLEU, BLEU, 5, 4, false},     {TIR_BLEU, ROUGE, 5, 3, false},   {TIR_BLEU, NEUTRE, 5, 4, false},
        {TIR_LOURD, ROUGE, 20, 10, false}, {TIR_LOURD, NEUTRE, 20, 10, false},
        {TIR_PERCANT, ROUGE, 5, 2, true},  {TIR_PERCANT, BLEU, 5, 2, true},
    };
    for (const CasDegats& c : cas) {
        SCOPED_TRACE(::testing::Message() << "shot " << c.type << " on colour " << c.couleur);
        recommencer();
        Niveau* n = niveau();
        Ennemi* e = ennemi(300, 200, c.vie_avant, c.couleur);
        en_jeu(n, {e});
        tir_joueur(308, 205, c.type);
        image(n);
        EXPECT_EQ(e->corps->vie, c.vie_apres);
        // A shot that hits without destroying is removed, except the piercing one.
        EXPECT_EQ(joueur->nb_tirs, c.tir_reste ? 1 : 0);
        // Hit but not destroyed: the flash shows on this very frame, and is spent.
        EXPECT_EQ(lire(ecran, 302, 202), C_FLASH);
        EXPECT_EQ(e->flash, 0);
        EXPECT_TRUE(sons_joues().empty());
    }
}

TEST_F(NiveauTest, APiercingShotHitsOnEveryFrameOfOverlap) {
    Niveau* n = niveau();
    Ennemi* e = ennemi(300, 200, 10, BLEU);
    en_jeu(n, {e});
    tir_joueur(308, 205, TIR_PERCANT);
    std::vector<int> vies;
    for (int f = 0; f < 4; ++f) {
        image(n);
        vies.push_back(e->corps->vie);
    }
    // 10 - 3 = 7, then 4, 1 and -2: life isn't clamped at zero, so a destroyed enemy may hold a
    // negative value.
    EXPECT_EQ(vies, (std::vector<int>{7, 4, 1, -2}));
    // The fourth hit brought life to zero or below and started the explosion at step 1.
    EXPECT_EQ(e->corps->etape_explosion, 1);
}

TEST_F(NiveauTest, AnEnemyTakesOneHitPerFrameFromTheLowestSlot) {
    Niveau* n = niveau();
    Ennemi* e = ennemi(300, 200, 10, ROUGE);
    en_jeu(n, {e});
    Tir* premier = tir_joueur(308, 205, TIR_LOURD);
    Tir* second = tir_joueur(309, 205, TIR_ROUGE);
    ASSERT_EQ(joueur->tirs[0], premier);
    image(n);
    // 10 - 10 = 0: exactly zero already counts as destroyed.
    EXPECT_EQ(e->corps->vie, 0);
    EXPECT_EQ(joueur->tirs[1], second);
    // The heavy shot destroyed it and flies on; the second shot was never tested.
    EXPECT_EQ(joueur->tirs[0], premier);
}

TEST_F(NiveauTest, OnlyTheFirstOverlappingShotCounts) {
    Niveau* n = niveau();
    Ennemi* e = ennemi(300, 200, 10, ROUGE);
    en_jeu(n, {e});
    tir_joueur(308, 205, TIR_ROUGE);
    Tir* second = tir_joueur(309, 205, TIR_ROUGE);
    image(n);
    EXPECT_EQ(e->corps->vie, 9);
    EXPECT_EQ(joueur->tirs[0], nullptr);
    EXPECT_EQ(joueur->tirs[1], second);
    // With slot 0 empty, the shot from slot 1 becomes the first overlapping one and lands its hit
    // one frame later.
    image(n);
    EXPECT_EQ(e->corps->vie, 8);
    EXPECT_EQ(joueur->nb_tirs, 0);
}

TEST_F(NiveauTest, ADestroyingShotFliesOnIntoTheNextEnemy) {
    Niveau* n = niveau();
    Ennemi* a = ennemi(300, 200, 1, ROUGE, 0, 40);
    // Two pixels away from the first enemy, so the shot at (308, 205) overlaps both. The different
    // points show whose destruction was counted.
    Ennemi* b = ennemi(302, 202, 5, ROUGE, 0, 70);
    en_jeu(n, {a, b});
    tir_joueur(308, 205, TIR_ROUGE);
    sim_regler_horloge(sim_horloge() + 123);
    image(n);
    EXPECT_EQ(a->corps->vie, 0);
    EXPECT_EQ(a->corps->etape_explosion, 1);
    // The explosion is timed from the clock of the frame in which the hit happened.
    EXPECT_EQ(a->corps->instant_etape, 123u);
    // Enemies are handled in slot order within the frame: the shot survives destroying the first,
    // then takes 1 from the second.
    EXPECT_EQ(b->corps->vie, 4);
    EXPECT_EQ(joueur->nb_tirs, 0);  // removed by the hit that did not destroy
    EXPECT_EQ(n->score, 40);
    EXPECT_EQ(n->jauge, 1);
    EXPECT_EQ(sons_joues(), (std::vector<Son>{{5, ecrire_wav("ennemi_detruit.wav"), 0}}));
    // Drawn in slot order: a's first explosion frame, then b flashing over it.
    EXPECT_EQ(lire(ecran, 300, 200), couleur_explosion(0));
    // (305, 205) is covered by the first enemy's explosion and by the second enemy's flash, so the
    // later drawing decides the colour.
    EXPECT_EQ(lire(ecran, 305, 205), C_FLASH);
}

TEST_F(NiveauTest, ScoreStopsAt9999AndTheGaugeAt12) {
    struct Cas {
        int32_t score, points, jauge, score_apres, jauge_apres;
    };
    // 9990 + 30 would be 10020 and is cut to 9999. Each destruction adds one to the gauge, 11 to
    // 12, and a gauge already at 12 stays there while the score keeps growing.
    const Cas cas[] = {{9990, 30, 11, 9999, 12}, {100, 30, 12, 130, 12}, {0, 9999, 0, 9999, 1}};
    for (const Cas& c : cas) {
        recommencer();
        Niveau* n = niveau();
        n->score = c.score;
        n->jauge = c.jauge;
        en_jeu(n, {ennemi(300, 200, 1, ROUGE, 0, c.points)});
        tir_joueur(308, 205, TIR_ROUGE);
        image(n);
        EXPECT_EQ(n->score, c.score_apres);
        EXPECT_EQ(n->jauge, c.jauge_apres);
    }
}

TEST_F(NiveauTest, ADepartedEnemyCanStillBeDestroyedWhileItsShotsFly) {
    Niveau* n = niveau();
    Ennemi* e = ennemi(300, 200, 1, ROUGE, 0, 50);
    // This standing shot keeps the enemy in its slot: without it the enemy would retire at once
    // and could not be hit.
    tirer_ennemi(e, creer_tir(creer_rect(200, 100, 6, 6), tir_ennemi, TIR_BLEU, 0, 0));
    // One past the last step, 3 + 1 = 4, marks an enemy that is no longer shown.
    e->corps->etape_explosion = e->corps->nb_etapes_explosion + 1;  // left the screen
    en_jeu(n, {e});
    tir_joueur(308, 205, TIR_ROUGE);
    image(n);
    EXPECT_EQ(n->score, 50);
    // The hit sends the step back from 4 to 1, so the explosion plays although the enemy had
    // already gone.
    EXPECT_EQ(e->corps->etape_explosion, 1);
}

// ---- the enemies against the player --------------------------------------------------------

struct CasContreJoueur {
    const char* nom;
    int32_t couleur_joueur;
    std::vector<int32_t> types;  // enemy shots on the player, in slot order
    bool corps;                  // the enemy's body on the player
    int32_t invincibilite;       // before the frame
    // Values read after the frame. tirs_restants counts the enemy's shots, and explosion_apres is
    // the player's explosion step, 0 when no hit landed.
    int32_t vie_apres, invincibilite_apres, jauge_apres, tirs_restants, explosion_apres;
    bool son;
};

TEST_F(NiveauTest, EnemyShotsAndBodiesAgainstThePlayer) {
    // Absorbing a shot of the ship's colour removes it and adds one to the gauge; a shot that hits
    // stays in its slot. Protection won by an absorption doesn't cover the enemy's next shot in
    // the same frame: "absorbs two" ends with gauge 2, and "absorbs, then the next shot hits"
    // still costs a life. A body hit comes before the shots, so the red shot there is left
    // unabsorbed. Invincibility 3 reads 2 because the frame takes one off.
    const CasContreJoueur cas[] = {
        {"red absorbs red", ROUGE, {TIR_ROUGE}, false, 0, 3, 4, 1, 0, 0, false},
        {"blue absorbs blue", BLEU, {TIR_BLEU}, false, 0, 3, 4, 1, 0, 0, false},
        {"red hit by blue", ROUGE, {TIR_BLEU}, false, 0, 2, 149, 0, 1, 1, true},
        {"red hit by heavy", ROUGE, {TIR_LOURD}, false, 0, 2, 149, 0, 1, 1, true},
        {"absorbs, then the next shot hits", ROUGE, {TIR_ROUGE, TIR_BLEU}, false, 0, 2, 149, 1, 1, 1, true},
        {"absorbs two", BLEU, {TIR_BLEU, TIR_BLEU}, false, 0, 3, 4, 2, 0, 0, false},
        {"body hits", ROUGE, {}, true, 0, 2, 149, 0, 0, 1, true},
        {"body before its shots", ROUGE, {TIR_ROUGE}, true, 0, 2, 149, 0, 1, 1, true},
        {"invincible: no hit", ROUGE, {TIR_BLEU}, true, 3, 3, 2, 0, 1, 0, false},
        {"invincible: no absorption", ROUGE, {TIR_ROUGE}, false, 3, 3, 2, 0, 1, 0, false},
    };
    for (const CasContreJoueur& c : cas) {
        SCOPED_TRACE(c.nom);
        recommencer(c.couleur_joueur);
        Niveau* n = niveau();
        // At (306, 414) the 20 by 16 enemy is centred on (316, 422), the middle of the ship; at
        // (200, 100) its body is far away and only its shots matter.
        Ennemi* e = c.corps ? ennemi(306, 414) : ennemi(200, 100);
        en_jeu(n, {e});
        for (int32_t t : c.types) tir_sur_joueur(e, t);
        // Set after en_jeu, which puts back the value it found and would otherwise run its frame
        // with this one replaced.
        joueur->invincibilite = c.invincibilite;
        sim_regler_horloge(sim_horloge() + 500);
        image(n);
        EXPECT_EQ(joueur->vie, c.vie_apres);
        EXPECT_EQ(joueur->invincibilite, c.invincibilite_apres);
        EXPECT_EQ(n->jauge, c.jauge_apres);
        EXPECT_EQ(e->corps->nb_tirs, c.tirs_restants);
        EXPECT_EQ(joueur->etape_explosion, c.explosion_apres);
        EXPECT_EQ(e->corps->vie, 5);  // touching the player never harms the enemy
        if (c.explosion_apres) {
            // The clock was moved forward by 500, so the value proves that the explosion takes its
            // start from the present frame.
            EXPECT_EQ(joueur->instant_etape, 500u);
        }
        const std::vector<Son> attendus =
            c.son ? std::vector<Son>{{2, ecrire_wav("joueur_touche.wav"), 0}} : std::vector<Son>{};
        EXPECT_EQ(sons_joues(), attendus);
    }
}

TEST_F(NiveauTest, AnExplodingPlayerOrADestroyedEnemyHurtsNoOne) {
    Niveau* n = niveau();
    Ennemi* e = ennemi(306, 414);
    en_jeu(n, {e});
    // A step other than zero is enough to keep the ship from being hit, even one past its thirteen
    // frames.
    joueur->etape_explosion = 14;  // explosion over, not yet back
    tir_sur_joueur(e, TIR_BLEU);
    image(n);
    EXPECT_EQ(joueur->vie, 3);

    joueur->etape_explosion = 0;
    // Takes away the shot from the first half, so that the destroyed enemy's body is the only
    // thing left touching the ship.
    supprimer_tir_ennemi(e, 0);
    e->corps->vie = 0;
    e->corps->etape_explosion = 1;
    // Started at the present instant, the enemy's explosion is still on its first step during the
    // frame that follows.
    e->corps->instant_etape = pf_horloge();
    image(n);
    EXPECT_EQ(joueur->vie, 3);
}

// ---- acting and retiring -------------------------------------------------------------------

TEST_F(NiveauTest, EnemiesLeavePlayOnceOverWithNoShotLeft) {
    Niveau* n = niveau();
    // Finishes its only step on its first frame: over and gone on that same frame.
    Ennemi* bref = ennemi(200, 100);
    bref->boucle = 0;
    // No movement, for a single frame. With boucle at 0 the list isn't started again, so the enemy
    // is over as soon as this step ends.
    ajouter_mouvement(bref, creer_mouvement(0, 0, 1));
    // Fires one shot then finishes; retired only when its shot has left the field.
    Ennemi* tireur = ennemi(250, 100);
    tireur->boucle = 0;
    // The volley ends with a null pointer. At 10 pixels per frame from y = 460, the shot reaches
    // the bottom of the 480-line screen in two moves.
    Tir* volee[] = {creer_tir(creer_rect(260, 460, 6, 6), tir_ennemi, TIR_ROUGE, 0, 10), nullptr};
    ajouter_mouvement(tireur, creer_mouvement_tirs(0, 0, 2, volee));
    // Leaves the screen on its first move.
    Ennemi* fuyard = ennemi(5, 100);
    ajouter_mouvement(fuyard, creer_mouvement(-10, 0, 100));
    en_jeu(n, {bref, tireur, fuyard});
    // en_jeu ran one frame already.
    EXPECT_EQ(n->actifs[0], nullptr);
    EXPECT_EQ(etendue(ecran, C_ENNEMI).w, 20);  // only the shooter is drawn
    EXPECT_EQ(n->actifs[2], nullptr);
    // Life is untouched, so leaving the screen isn't treated as a destruction; the empty sound
    // list at the end confirms it.
    EXPECT_EQ(fuyard->corps->vie, 5);
    EXPECT_EQ(n->nb_actifs, 1);
    std::vector<int> restants;
    for (int f = 0; f < 4; ++f) {
        image(n);
        restants.push_back(n->nb_actifs);
    }
    // The shot moves 460 -> 470 -> 480, is dropped, and the shooter leaves after it.
    EXPECT_EQ(restants, (std::vector<int>{1, 1, 0, 0}));
    // Retiring lowers nb_actifs but leaves the number of admissions as it was.
    EXPECT_EQ(n->nb_admis, 3);
    EXPECT_TRUE(sons_joues().empty());
}

TEST_F(NiveauTest, EnemiesMoveAndTheirShotsMoveEveryFrame) {
    Niveau* n = niveau();
    Ennemi* e = ennemi(200, 100);
    Tir* volee[] = {creer_tir(creer_rect(210, 120, 6, 6), tir_ennemi, TIR_ROUGE, 1, 4), nullptr};
    Mix_Chunk* s = son("motif.wav");
    ajouter_mouvement(e, creer_mouvement_son(3, 0, 50, volee, s));
    en_jeu(n, {e});
    image(n);
    // en_jeu and the second frame each moved it by 3: 200 + 6 = 206.
    EXPECT_EQ(e->corps->position.x, 206);
    ASSERT_NE(e->corps->tirs[0], nullptr);
    // Fired after the move of the first frame, then moved on that frame and the next.
    EXPECT_EQ(e->corps->tirs[0]->position.y, 128);
    // Two frames have run but the sound was played once, at the start of the movement.
    EXPECT_EQ(sons_joues(), (std::vector<Son>{{3, ecrire_wav("motif.wav"), 0}}));
    // The drawn rectangle matches the position after the move, so a frame moves first and draws
    // afterwards.
    EXPECT_EQ(texte(etendue(ecran, C_ENNEMI)), texte(SDL_Rect{206, 100, 20, 16}));
    EXPECT_EQ(texte(etendue(ecran, C_TIR_ENNEMI)), texte(SDL_Rect{212, 128, 6, 6}));
}

// ---- drawing --------------------------------------------------------------------------------

TEST_F(NiveauTest, PlayerShotsAnimateOnlyWithNoEnemyInPlay) {
    Niveau* n = niveau();
    tir_joueur(300, 300);
    std::string seul, accompagne;
    for (int f = 0; f < 8; ++f) {
        image(n);
        const Rgb c = lire(ecran, 301, 301);
        // Records which of the shot's two pictures is on screen, one character per frame; a
        // question mark stands for neither and would make the comparison fail.
        seul += c == C_TIR1 ? '1' : c == C_TIR2 ? '2' : '?';
    }
    EXPECT_EQ(seul, "22222212");
    // With an enemy in play the shot keeps its first picture for all eight frames. The enemy
    // stands at (200, 100), far from the shot, so no hit removes it.
    en_jeu(n, {ennemi(200, 100)});
    for (int f = 0; f < 8; ++f) {
        image(n);
        const Rgb c = lire(ecran, 301, 301);
        accompagne += c == C_TIR1 ? '1' : c == C_TIR2 ? '2' : '?';
    }
    EXPECT_EQ(accompagne, "11111111");
}

TEST_F(NiveauTest, TheFrameIsDrawnInItsOrder) {
    Niveau* n = niveau();
    joueur->invincibilite = 100;  // no hits in this test
    // This enemy covers x 320 to 339 and the ship x 300 to 332. At x = 322 both are present and
    // the ship wins; at x = 336 there is only the enemy.
    Ennemi* sous_le_joueur = ennemi(320, 430);
    // Covers x 120 to 139, so nearly all of it is behind the left panel, which ends at x = 138.
    Ennemi* sous_le_cadre = ennemi(120, 200);
    en_jeu(n, {sous_le_joueur, sous_le_cadre});
    image(n);
    EXPECT_EQ(lire(ecran, 322, 432), C_JOUEUR);  // the ship over the enemies
    EXPECT_EQ(lire(ecran, 336, 432), C_ENNEMI);  // where the ship is not
    EXPECT_EQ(lire(ecran, 125, 205), C_CADRE);   // the overlay over the field
    EXPECT_EQ(lire(ecran, 60, 260), couleur_jauge(0, false));  // the display over the overlay
    EXPECT_EQ(lire(ecran, 51, 31), C_1P);
    EXPECT_EQ(lire(ecran, 525, 55), couleur_chiffre(0));
}

TEST_F(NiveauTest, TheGaugeShowsItsStateInTheShipsColour) {
    struct Cas {
        int32_t jauge, couleur;
    };
    // Both ends of the range for red, the top for blue, and a middle state for each colour.
    for (const Cas& c : {Cas{0, ROUGE}, Cas{3, ROUGE}, Cas{12, ROUGE}, Cas{7, BLEU}, Cas{12, BLEU}}) {
        recommencer();
        Niveau* n = niveau();
        n->jauge = c.jauge;
        joueur->couleur = c.couleur;
        image(n);
        const Rgb attendu = couleur_jauge(c.jauge, c.couleur == BLEU);
        // The extent of the expected colour must be the whole 29 by 198 picture at (55, 250):
        // neighbouring frames of the strip must not show, nor the frame be cut.
        EXPECT_EQ(texte(etendue(ecran, attendu)), texte(SDL_Rect{55, 250, 29, 198}))
            << "gauge " << c.jauge << " colour " << c.couleur;
    }
}

TEST_F(NiveauTest, LivesShowAsIconsUpToSixThenTheCheatImage) {
    struct Cas {
        int32_t vie, couleur;
        Rgb icone;
        SDL_Rect etendue_icones;
        bool triche;
    };
    // Six icons start at x = 10, 30, 50, 70, 90 and 110. The last ends at 126, which gives an
    // extent of 116. Zero and negative lives draw nothing, and from 7 on the cheat image replaces
    // the icons.
    const Cas cas[] = {
        {6, ROUGE, C_VIE, {10, 55, 116, 12}, false},  // x 10 .. 110, 16 wide
        {6, BLEU, C_VIE2, {10, 55, 116, 12}, false},
        {1, ROUGE, C_VIE, {10, 55, 16, 12}, false},
        {0, ROUGE, C_VIE, {0, 0, 0, 0}, false},
        {-1, ROUGE, C_VIE, {0, 0, 0, 0}, false},
        {7, ROUGE, C_VIE, {0, 0, 0, 0}, true},
        {100000, BLEU, C_VIE2, {0, 0, 0, 0}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::Message() << c.vie << " lives, colour " << c.couleur);
        recommencer();
        Niveau* n = niveau();
        joueur->vie = c.vie;
        joueur->couleur = c.couleur;
        image(n);
        EXPECT_EQ(texte(etendue(ecran, c.icone)), texte(c.etendue_icones));
        const SDL_Rect t = etendue(ecran, C_TRICHE);
        // An extent of zero size means that the colour wasn't found anywhere on the screen.
        EXPECT_EQ(texte(t), texte(c.triche ? SDL_Rect{5, 55, 60, 12} : SDL_Rect{0, 0, 0, 0}));
        if (c.vie == 6) {
            for (int k = 0; k < 6; ++k) EXPECT_EQ(lire(ecran, 10 + 20 * k, 55), c.icone) << k;
            EXPECT_EQ(lire(ecran, 26 + 20 * 0, 55), C_CADRE);  // the gap between icons
        }
    }
}

TEST_F(NiveauTest, TheScoreIsDrawnAsFourDigits) {
    struct Cas {
        int32_t score;
        int chiffres[4];
    };
    // Four places are filled with leading zeros: 507 is shown as 0, 5, 0, 7.
    for (const Cas& c : {Cas{507, {0, 5, 0, 7}}, Cas{0, {0, 0, 0, 0}}, Cas{9999, {9, 9, 9, 9}},
                         Cas{1234, {1, 2, 3, 4}}}) {
        recommencer();
        Niveau* n = niveau();
        n->score = c.score;
        image(n);
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(texte(etendue(ecran, couleur_chiffre(c.chiffres[d]))).size() > 0, true);
            // 5 pixels right of and 10 below the digit's origin, clear of its black corner.
            EXPECT_EQ(lire(ecran, 525 + 25 * d, 60), couleur_chiffre(c.chiffres[d]))
                << "score " << c.score << " digit " << d;
            EXPECT_EQ(lire(ecran, 520 + 25 * d, 50), C_CADRE) << "the digit's corner is see-through";
        }
    }
}

TEST_F(NiveauTest, ThePlayersExplosionRunsItsFramesThenTheShipShowsAgain) {
    Niveau* n = niveau();
    sim_regler_horloge(sim_horloge() + 1000);
    joueur->etape_explosion = 1;
    joueur->instant_etape = 1000;
    std::vector<std::pair<int, Rgb>> vu;
    // The step changes once more than 100 ms have passed: not at 1100, but at 1101. Drawing comes
    // before the change, so that frame still shows picture 0 while the step already reads 2, and
    // picture 1 appears on the next one.
    for (uint32_t t : {1000u, 1100u, 1101u, 1150u}) {
        sim_regler_horloge(t);
        image(n);
        vu.push_back({joueur->etape_explosion, lire(ecran, 301, 401)});
    }
    EXPECT_EQ(vu[0], (std::pair<int, Rgb>{1, couleur_explosion(0)}));
    EXPECT_EQ(vu[1], (std::pair<int, Rgb>{1, couleur_explosion(0)}));
    EXPECT_EQ(vu[2], (std::pair<int, Rgb>{2, couleur_explosion(0)}));
    EXPECT_EQ(vu[3], (std::pair<int, Rgb>{2, couleur_explosion(1)}));
    EXPECT_EQ(texte(etendue(ecran, couleur_explosion(1))), texte(SDL_Rect{300, 400, 32, 30}));
    // The ship itself is hidden while its explosion plays.
    EXPECT_EQ(etendue(ecran, C_JOUEUR).w, 0);

    // 13 + 1, one past the last frame: the explosion is no longer drawn and the ship is.
    joueur->etape_explosion = 14;
    image(n);
    EXPECT_EQ(texte(etendue(ecran, C_JOUEUR)), texte(SDL_Rect{300, 400, 33, 45}));
}

TEST_F(NiveauTest, InvincibilityCountsDownOncePerFrame) {
    Niveau* n = niveau();
    joueur->invincibilite = 2;
    image(n);
    EXPECT_EQ(joueur->invincibilite, 1);
    // The final level's frame counts down in the same way as the normal one.
    image(n, true);
    EXPECT_EQ(joueur->invincibilite, 0);
    image(n);
    // The count stops at zero and doesn't become negative.
    EXPECT_EQ(joueur->invincibilite, 0);
}

TEST_F(NiveauTest, TheFinalLevelShowsOnlyTheGaugeAndAddsNoPoints) {
    Niveau* n = niveau();
    n->score = 507;
    n->jauge = 4;
    Ennemi* e = ennemi(300, 200, 1, ROUGE, 0, 100);
    // Added without en_jeu, so one single frame has to admit the enemy, test the shot against it
    // and start its explosion.
    ajouter_ennemi(n, e);
    tir_joueur(308, 205, TIR_ROUGE);
    joueur->invincibilite = 3;
    image(n, true);
    EXPECT_EQ(n->nb_admis, 1);
    EXPECT_EQ(e->corps->etape_explosion, 1);
    // The enemy was worth 100 points, but the score stays at 507, while the gauge still rises from
    // 4 to 5.
    EXPECT_EQ(n->score, 507);
    EXPECT_EQ(n->jauge, 5);
    EXPECT_EQ(joueur->invincibilite, 2);
    EXPECT_EQ(sons_joues().size(), 1u);
    EXPECT_EQ(texte(etendue(ecran, couleur_jauge(5, false))), texte(SDL_Rect{55, 250, 29, 198}));
    EXPECT_EQ(etendue(ecran, C_1P).w, 0);
    EXPECT_EQ(etendue(ecran, C_VIE).w, 0);
    for (int d = 0; d < 10; ++d) EXPECT_EQ(etendue(ecran, couleur_chiffre(d)).w, 0) << d;
    EXPECT_EQ(lire(ecran, 312, 412), C_JOUEUR);
}

// While enemies are in play a shot shows as its last draw of the frame left it: a shot
// drawn for the last enemy comes over one whose last draw was for an earlier enemy, whatever
// their slots.
TEST_F(NiveauTest, TheShotDrawnLastInTheFrameShowsOnTop) {
    SDL_Surface* dessus = unie(10, 10, Rgb{248, 128, 0});
    SDL_Surface* dessous = unie(10, 10, Rgb{0, 128, 0});
    for (bool tir_par_tir : {false, true}) {
        recommencer();
        Niveau* n = niveau();
        // True draws the shots anew for each enemy, false draws each shot once. Both ways have to
        // put the same shot on top.
        fixer_dessin_litteral(n->dessin, tir_par_tir);
        Ennemi* premier = ennemi(400, 100, 50);
        Ennemi* dernier = ennemi(300, 200, 50);
        en_jeu(n, {premier, dernier});
        tirer(joueur, creer_tir(creer_rect(200, 300, 10, 10), dessus, TIR_ROUGE, 0, 0));
        // The hit on the last enemy ends that enemy's pass over the slots at slot 1, so slot 2
        // isn't drawn again there. Slot 0 was already redrawn, which puts it above slot 2.
        tirer(joueur, creer_tir(creer_rect(306, 203, 4, 8), tir1, TIR_ROUGE, 0, 0));  // hits the last
        tirer(joueur, creer_tir(creer_rect(205, 305, 10, 10), dessous, TIR_ROUGE, 0, 0));
        image(n);
        EXPECT_EQ(dernier->corps->vie, 49);
        // Slot 2 was last drawn for the first enemy, slot 0 for the last one.
        EXPECT_EQ(lire(ecran, 207, 307), (Rgb{248, 128, 0})) << tir_par_tir;
        // (212, 312) belongs to slot 2 alone, which proves that this shot was drawn at all.
        EXPECT_EQ(lire(ecran, 212, 312), (Rgb{0, 128, 0})) << tir_par_tir;
    }
}

// The player's shots drawn once per enemy they pass, or only the last of those draws: the
// same screen and the same state on every frame of a busy fight.
TEST_F(NiveauTest, DrawingEachShotOnceGivesTheSameFramesAsDrawingItPerEnemy) {
    SDL_Surface* autre1 = unie(12, 16, Rgb{248, 128, 0});
    SDL_Surface* autre2 = unie(12, 16, Rgb{128, 248, 0});
    SDL_Surface* gros1 = unie(12, 16, C_TIR1);
    SDL_Surface* gros2 = unie(12, 16, C_TIR2);
    // Everything compared after a frame, besides the pixels, gathered in one list so that a single
    // comparison covers it.
    struct Etat {
        std::vector<int32_t> valeurs;
        bool operator==(const Etat&) const = default;
    };
    auto jouer = [&](bool tir_par_tir, uint32_t graine, std::vector<SDL_Surface*>& ecrans,
                     std::vector<Etat>& etats) {
        recommencer();
        // The same seed gives both runs the same enemies and shots, so a difference can only come
        // from the way of drawing. Draws of random numbers must not depend on tir_par_tir.
        std::mt19937 alea(graine);
        auto au_hasard = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
        // 200 slots for 40 enemies, so admission is never held up by lack of room.
        Niveau* n = niveau(200);
        fixer_dessin_litteral(n->dessin, tir_par_tir);
        std::vector<Ennemi*> ennemis;
        for (int i = 0; i < 40; ++i) {
            Ennemi* e = ennemi(au_hasard(180, 320), au_hasard(120, 300), au_hasard(1, 30),
                               au_hasard(0, 2), au_hasard(0, 200), 10);
            ajouter_mouvement(e, creer_mouvement(au_hasard(-1, 1), au_hasard(0, 2), au_hasard(5, 30)));
            ajouter_mouvement(e, creer_mouvement(au_hasard(-1, 1), au_hasard(-1, 1), au_hasard(5, 30)));
            ennemis.push_back(e);
        }
        // Latest first, because ajouter_ennemi puts each one at the head: the list then starts
        // with the earliest, as admission needs.
        std::sort(ennemis.begin(), ennemis.end(),
                  [](const Ennemi* a, const Ennemi* b) { return a->apparition > b->apparition; });
        for (Ennemi* e : ennemis) ajouter_ennemi(n, e);
        for (int f = 0; f < 60; ++f) {
            for (int k = 0; k < 3; ++k) {
                const bool anime = au_hasard(0, 1);
                tirer(joueur, creer_tir_anime(creer_rect(au_hasard(180, 330), au_hasard(120, 320), 12, 16),
                                              anime ? autre1 : gros1, anime ? autre2 : gros2,
                                              au_hasard(0, 3), au_hasard(-1, 1), -au_hasard(0, 3)));
            }
            // 60 frames of 13 ms cover 780 ms, well beyond the latest appearance at 200 ms.
            sim_regler_horloge(sim_horloge() + 13);
            image(n);
            // A copy is needed, since the screen is wiped and drawn again on the next frame. The
            // copies belong to the test, which frees them after comparing.
            ecrans.push_back(SDL_ConvertSurface(ecran, ecran->format, SDL_SWSURFACE));
            Etat e;
            e.valeurs = {n->nb_admis, n->nb_actifs, n->score, n->jauge, joueur->nb_tirs};
            for (int k = 0; k < joueur->nb_tirs_max; ++k)
                e.valeurs.push_back(joueur->tirs[k] ? joueur->tirs[k]->position.y : -99999);
            for (Ennemi* en : ennemis)
                for (int32_t v : {en->corps->vie, en->corps->etape_explosion, en->flash, en->compteur_anim})
                    e.valeurs.push_back(v);
            etats.push_back(e);
        }
    };
    for (uint32_t graine : {1u, 2u, 3u}) {
        std::vector<SDL_Surface*> ecrans_a, ecrans_b;
        std::vector<Etat> etats_a, etats_b;
        jouer(false, graine, ecrans_a, etats_a);
        jouer(true, graine, ecrans_b, etats_b);
        ASSERT_EQ(ecrans_a.size(), ecrans_b.size());
        for (size_t f = 0; f < ecrans_a.size(); ++f) {
            EXPECT_TRUE(memes_pixels(ecrans_a[f], ecrans_b[f])) << "seed " << graine << " frame " << f;
            EXPECT_TRUE(etats_a[f] == etats_b[f]) << "seed " << graine << " frame " << f;
        }
        for (SDL_Surface* s : ecrans_a) SDL_FreeSurface(s);
        for (SDL_Surface* s : ecrans_b) SDL_FreeSurface(s);
    }
}

// The overlay drawn in pieces around its see-through middle, or drawn whole: the same
// screen, whatever the overlay's shape, and even when its pixels change between frames;
// and the same whether the middle was found before play (the level's prologue) or on the
// first frame.
TEST_F(NiveauTest, TheOverlayLooksTheSameDrawnInPiecesOrWhole) {
    // Paints a rectangle; the rectangle is passed by value because SDL_FillRect writes the clipped
    // area back into it.
    auto remplir = [](SDL_Surface* s, SDL_Rect r, Rgb c) {
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
    };
    const Rgb gris{64, 64, 64}, bleu{0, 64, 200};
    struct Forme {
        const char* nom;
        std::function<void(SDL_Surface*)> dessiner;
    };
    const Forme formes[] = {
        {"side panels", [&](SDL_Surface* s) { remplir(s, {0, 0, 139, 480}, gris); remplir(s, {502, 0, 138, 480}, bleu); }},
        {"top and bottom bars", [&](SDL_Surface* s) { remplir(s, {0, 0, 640, 40}, gris); remplir(s, {0, 440, 640, 40}, bleu); }},
        {"a frame all round", [&](SDL_Surface* s) {
             remplir(s, {0, 0, 640, 480}, gris);
             // Black cuts the see-through hole: from x = 139 to 501 and from y = 20 to 459, closed
             // on all four sides.
             remplir(s, {139, 20, 363, 440}, NOIR);
         }},
        {"all opaque", [&](SDL_Surface* s) { remplir(s, {0, 0, 640, 480}, gris); }},
        {"all see-through", [&](SDL_Surface*) {}},
        {"one dot in the middle", [&](SDL_Surface* s) { remplir(s, {320, 240, 1, 1}, bleu); }},
    };
    // The second position pushes the overlay 30 pixels off the left edge and 12 down, so the
    // pieces have to be clipped and shifted just as the whole picture is.
    const Rect decalages[] = {creer_rect(0, 0, 640, 480), creer_rect(-30, 12, 640, 480)};
    for (const Forme& f : formes) {
        for (const Rect& ou : decalages) {
            for (bool prepare : {false, true}) {
                SCOPED_TRACE(::testing::Message() << f.nom << " at " << ou.x << "," << ou.y
                                                  << (prepare ? ", found before play" : ""));
                recommencer();
                SDL_Surface* forme = unie(640, 480, NOIR);
                f.dessiner(forme);
                Niveau* n = niveau();
                if (prepare) preparer_cadre(n->dessin, forme);
                // Neither enemy has a movement and the shot stands still away from both. The scene
                // must not change, because each comparison below runs two frames of the same level
                // one after the other.
                en_jeu(n, {ennemi(200, 100), ennemi(300, 300)});
                tir_joueur(250, 200);
                for (int k = 0; k < 4; ++k) {
                    // For the side panels this red square falls inside the see-through middle
                    // found earlier, so the drawing in pieces has to notice the change or the
                    // square would be missing.
                    if (k == 2) remplir(forme, {300, 10, 3, 3}, Rgb{248, 0, 0});  // the overlay changes
                    SDL_Surface* vues[2];
                    for (bool litteral : {false, true}) {
                        fixer_dessin_litteral(n->dessin, litteral);
                        // Nearly black instead of black: an overlay pixel painted where it should
                        // be see-through would give (0, 0, 0) and differ from the background.
                        effacer(ecran, Rgb{0, 0, 8});
                        gerer_niveau(n, forme, &ou, ecran);
                        vues[litteral] = SDL_ConvertSurface(ecran, ecran->format, SDL_SWSURFACE);
                    }
                    EXPECT_TRUE(memes_pixels(vues[0], vues[1])) << "frame " << k;
                    SDL_FreeSurface(vues[0]);
                    SDL_FreeSurface(vues[1]);
                }
            }
        }
    }
}

}  // namespace
