// The front-end screens on the simulated platform: what each draws pass by pass (read back
// from the captured screen), which keys it takes and when, the sounds and music it plays,
// and how long it lasts on the virtual clock. The catalogue here is a small fixture of
// pictures that tell each slot apart, so a wrong slot or a wrong place shows in the pixels.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resultat.h"
#include "platform/plateforme.h"
#include "platform/simulation.h"
#include "shell/ecrans.h"
#include "shell/scene.h"
#include "shell/table_ressources.h"
#include "tests/commun/outils_test.h"
#include "tests/commun/pack_test.h"
#include "tests/commun/sons_test.h"

namespace {

// A key-down at a pass, or a window close (touche 0).
struct Appui {
    int passe;
    SDLKey touche;
};
constexpr SDLKey FERMER = SDLK_UNKNOWN;

struct Pose {
    int slot, x, y;
};

class Ecrans : public ::testing::Test {
protected:
    static inline Ressources r{};
    static inline std::string dossier;
    static inline std::map<int, std::string> fichiers;  // sound and music slot -> file

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(640, 480, 16, 0), nullptr) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048), 0) << Mix_GetError();
        dossier = outils_test::creer_dossier_temporaire("ecrans");
        for (int slot = 0; slot < PREMIER_SLOT_MUSIQUE; ++slot) r.images[slot] = faire_image(slot);
        for (int slot : {MUS_CONTINUE, MUS_BYE}) {
            fichiers[slot] = ecrire_wav(slot, 3000);
            r.musiques[slot - PREMIER_SLOT_MUSIQUE] = pf_charger_musique(fichiers[slot].c_str());
            ASSERT_NE(musique(&r, slot), nullptr) << Mix_GetError();
        }
        for (int slot : {SON_COLD1, SON_COLD4}) {
            fichiers[slot] = ecrire_wav(slot, 100);
            r.sons[slot - PREMIER_SLOT_SON] = pf_charger_son(fichiers[slot].c_str());
            ASSERT_NE(son(&r, slot), nullptr) << Mix_GetError();
        }
    }
    static void TearDownTestSuite() {
        for (SDL_Surface*& s : r.images) SDL_FreeSurface(s), s = nullptr;
        for (Mix_Music*& m : r.musiques) pf_liberer_musique(m), m = nullptr;
        for (Mix_Chunk*& c : r.sons) pf_liberer_son(c), c = nullptr;
        Mix_CloseAudio();
        SDL_Quit();
        std::error_code e;
        std::filesystem::remove_all(dossier, e);
    }

    // Every picture has a colour of its own. The blinking coin, the digits and the
    // interlude's waves are smaller and colour-keyed on black like the real ones, so what
    // lies under them shows around them.
    static uint32_t couleur(int slot) { return 0x101010u + uint32_t(slot) * 0x050B13u; }
    static SDL_Surface* faire_image(int slot) {
        int w = 640, h = 480;
        if (slot == IMG_COIN) w = 48, h = 24;
        if (slot >= IMG_ZERO && slot <= IMG_NEUF) w = 20, h = 30;
        if (slot == IMG_SCORE_BILAN_VAGUE1 || slot == IMG_SCORE_BILAN_VAGUE2) h = 120;
        SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
        uint32_t c = couleur(slot);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        SDL_Rect dedans{2, 2, Uint16(w - 4), Uint16(h - 4)};
        SDL_FillRect(s, &dedans, SDL_MapRGB(s->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c)));
        if (w < 640 || h < 480) SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 0, 0, 0));
        return s;
    }
    static std::string ecrire_wav(int slot, uint32_t ms) {
        return outils_test::ecrire_wav(dossier + "/slot" + std::to_string(slot) + ".wav", ms);
    }

    SDL_Surface* ecran() { return SDL_GetVideoSurface(); }
    // A screen alone, through the frame loop from its first step to its last: its issue. A
    // step that ran the frame loop itself would stop the simulator.
    static int32_t jouer(Scene s) { return jouer_scene(&s); }
    // The same, the screen made from the catalogue; null stands for the game over, played in
    // the temporary folder, where it finds no picture of its own (so it is black).
    static void jouer_ecran(Scene (*scene)(SDL_Surface*, const Ressources*)) {
        if (scene) {
            jouer(scene(SDL_GetVideoSurface(), &r));
            return;
        }
        const std::string ici = std::filesystem::current_path();
        std::filesystem::current_path(dossier);
        jouer(scene_game_over(SDL_GetVideoSurface()));
        std::filesystem::current_path(ici);
    }

    // The screen as each frame's end left it (a new picture or a still one), by frame; frame
    // n shows pass n on the screens that end a frame once a pass.
    std::map<uint64_t, SDL_Surface*> vues;
    std::map<uint64_t, uint32_t> debuts;  // the virtual time of each frame's start
    std::map<uint64_t, uint32_t> flips;   // the virtual time of the flip that ended each frame, if one did
    FinPas fin_du_pas = PAS_SANS_TRAME;   // how the last step ended
    std::vector<uint32_t> fins;           // the virtual time of each frame's end, flipped or not
    std::vector<Appui> appuis;

    void SetUp() override {
        sim_reinitialiser();
        SDL_FillRect(ecran(), nullptr, SDL_MapRGB(ecran()->format, 255, 255, 255));
        // Keys pushed at the start of frame n+1 are read by the drain of pass n. Far past
        // any expected end, window closes end every screen that reads input.
        sim_fixer_pilote([this](uint64_t trame) {
            debuts.emplace(trame, sim_horloge());
            for (const Appui& a : appuis)
                if (uint64_t(a.passe) + 1 == trame) {
                    if (a.touche == FERMER) sim_pousser_quitter();
                    else sim_pousser_touche(a.touche);
                }
            if (trame > 5000) sim_pousser_quitter();
        });
        sim_fixer_fin_trame([this](uint64_t) { fins.push_back(sim_horloge()); });
        sim_fixer_suivi_pas([this](const Pas& p) { fin_du_pas = p.fin; });
        sim_fixer_capture([this](uint64_t trame, SDL_Surface* e) {
            if (fin_du_pas == PAS_IMAGE) flips.emplace(trame, sim_horloge());
            if (vues.count(trame) || vues.size() > 400) return;
            vues[trame] = SDL_ConvertSurface(e, e->format, 0);
        });
    }
    // Also between the runs of one test: what a run saw is gone before the next one starts.
    void TearDown() override {
        for (auto& [trame, s] : vues) SDL_FreeSurface(s);
        vues.clear();
        debuts.clear();
        flips.clear();
        fins.clear();
        fin_du_pas = PAS_SANS_TRAME;
        sim_reinitialiser();
    }

    // What the screen must show: these pictures blitted in order onto what was there.
    SDL_Surface* composer(std::initializer_list<Pose> poses, const Ressources* depuis = &r) {
        SDL_Surface* s = SDL_ConvertSurface(ecran(), ecran()->format, 0);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
        for (const Pose& p : poses) {
            SDL_Rect d{Sint16(p.x), Sint16(p.y), 0, 0};
            SDL_BlitSurface(image(depuis, p.slot), nullptr, s, &d);
        }
        return s;
    }
    // Whether frame n shows exactly these pictures.
    ::testing::AssertionResult montre(uint64_t n, std::initializer_list<Pose> poses) {
        if (!vues.count(n)) return ::testing::AssertionFailure() << "no frame " << n << " ended";
        SDL_Surface* voulu = composer(poses);
        bool ok = outils_test::memes_pixels(vues[n], voulu);
        SDL_FreeSurface(voulu);
        if (ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "frame " << n << " shows something else";
    }
    static uint16_t pixel(SDL_Surface* s, int x, int y) {
        return static_cast<uint16_t*>(s->pixels)[y * s->pitch / 2 + x];
    }
    // The four digits of the ending, read from the middle of each digit's place.
    std::string lire_chiffres(uint64_t n) {
        std::string lu;
        for (int x : {425, 450, 475, 500}) {  // where the ending draws its digits, at y 280
            uint16_t p = pixel(vues.at(n), x + 10, 280 + 15);
            char c = '?';
            for (int d = 0; d < 10; ++d)
                if (p == pixel(image(&r, IMG_ZERO + d), 10, 15)) c = char('0' + d);
            lu += c;
        }
        return lu;
    }
    // The sounds played, as slots, with their channel and loop count checked on the way.
    std::vector<int> sons_joues() {
        std::vector<int> slots;
        for (const AppelMixeur& e : sim_journal()) {
            if (e.genre != AppelMixeur::SON) continue;
            EXPECT_EQ(e.canal, 0);
            EXPECT_EQ(e.valeur, 0);
            int slot = -1;
            for (auto& [s, f] : fichiers)
                if (f == e.chemin) slot = s;
            slots.push_back(slot);
        }
        return slots;
    }
    std::vector<AppelMixeur> du_genre(AppelMixeur::Genre g) {
        std::vector<AppelMixeur> v;
        for (const AppelMixeur& e : sim_journal())
            if (e.genre == g) v.push_back(e);
        return v;
    }
};

// ---- frames ----------------------------------------------------------------------------

// Each screen's frames end at its own deadlines: a pass's first picture at once, then one
// frame period per pass (the pictures, the continue question), 250 ms (the title), 100 ms
// (the interlude), or two periods for the still game-over picture; what follows a screen's
// last frame (RETURN's or ESCAPE's second, the title's last step, a pass's period) is its
// own wait before the next screen.
struct CasTrames {
    const char* nom;
    Scene (*scene)(SDL_Surface*, const Ressources*);
    std::vector<Appui> appuis;
    std::vector<uint32_t> fins;  // when each frame ends
    size_t images;               // of them, frames that show a new picture (the others are still)
    uint32_t fin_ms;             // the clock once the screen is over
    std::vector<uint32_t> sons;  // when each sound plays
};

void PrintTo(const CasTrames& c, std::ostream* o) { *o << c.nom; }

class Trames : public Ecrans, public ::testing::WithParamInterface<CasTrames> {};

std::vector<uint32_t> tous_les(uint32_t pas, size_t n) {
    std::vector<uint32_t> v;
    for (size_t i = 0; i < n; ++i) v.push_back(uint32_t(i) * pas);
    return v;
}

TEST_P(Trames, EndAtTheScreensDeadlines) {
    const CasTrames& c = GetParam();
    appuis = c.appuis;
    jouer_ecran(c.scene);
    EXPECT_EQ(fins, c.fins);
    EXPECT_EQ(sim_trame(), c.fins.size());
    EXPECT_EQ(flips.size(), c.images);
    EXPECT_EQ(sim_horloge(), c.fin_ms);
    std::vector<uint32_t> sons;
    for (const AppelMixeur& e : du_genre(AppelMixeur::SON)) sons.push_back(e.t);
    EXPECT_EQ(sons, c.sons);
}

Scene titre(SDL_Surface* e, const Ressources* r) { return scene_titre(e, r); }
Scene intro(SDL_Surface* e, const Ressources* r) { return scene_intro(e, r); }
Scene interlude(SDL_Surface* e, const Ressources* r) { return scene_interlude(e, r); }
Scene question(SDL_Surface* e, const Ressources* r) { return scene_continue(e, r); }
Scene fin(SDL_Surface* e, const Ressources* r) { return scene_fin(e, 0, r); }

INSTANTIATE_TEST_SUITE_P(
    Ecrans, Trames,
    ::testing::Values(
                // The coin is lit two passes of four: every other pass shows nothing new.
        CasTrames{"TitleQuitsAfterItsPassesWait", titre, {{3, SDLK_ESCAPE}}, {0, 250, 500, 750}, 2, 1000, {}},
        CasTrames{"TitleStartsAtOnceOnReturn", titre, {{1, SDLK_TAB}, {2, SDLK_RETURN}}, {0, 250, 500}, 2, 500, {}},
        CasTrames{"IntroPicturesOneFramePeriodEach", intro,
                  {{11, SDLK_RETURN}, {23, SDLK_RETURN}, {35, SDLK_RETURN}}, tous_les(13, 36), 3, 36 * 13, {}},
        CasTrames{"EndingPicturesOneFramePeriodEach", fin,
                  {{11, SDLK_RETURN}, {23, SDLK_RETURN}, {35, SDLK_RETURN}}, tous_les(13, 36), 3, 36 * 13, {}},
        CasTrames{"InterludeFiftyPicturesOf100Ms", interlude, {}, tous_les(100, 50), 50, 5000, {}},
        CasTrames{"ContinueAnswersASecondAfterReturn", question, {{2, SDLK_RETURN}}, {0, 13, 26}, 1, 1026, {26}},
        // The keys after ESCAPE in the same batch are read once its second is over.
        CasTrames{"ContinueReadsOnAfterEscapesSecond", question, {{1, SDLK_ESCAPE}, {1, SDLK_RIGHT}}, {0, 13}, 1,
                  1013, {1013}},
        // One picture, then frames of two periods with the keys read at their start.
        CasTrames{"GameOverFlipsOnceThenTwoPeriodsAFrame", nullptr, {{4, SDLK_RETURN}}, {0, 13, 39, 65, 91}, 1,
                  117, {}}),
    [](const auto& i) { return std::string(i.param.nom); });

// ---- still pictures ---------------------------------------------------------------------

// A picture the screen already holds is neither drawn nor flipped again: only a pass that
// shows something new draws and flips; the other passes end their frame with nothing new
// to show. The screen is painted white after every frame's end, so each frame's end shows
// what its own step drew, and white where it drew nothing. With drawing off but for one still
// frame (the simulator's frames nobody looks at), that frame draws the picture held, and the
// same frames flip.
struct CasImmobile {
    const char* nom;
    Scene (*scene)(SDL_Surface*, const Ressources*);  // null: the game over (no picture: black)
    std::vector<Appui> appuis;
    std::vector<uint64_t> nouvelles;  // the frames that show a new picture
    uint64_t listee;                  // a still frame, drawn when drawing is off
};

void PrintTo(const CasImmobile& c, std::ostream* o) { *o << c.nom; }

class Immobiles : public Ecrans, public ::testing::WithParamInterface<CasImmobile> {
protected:
    bool blanc(SDL_Surface* s) {
        const uint16_t b = uint16_t(SDL_MapRGB(s->format, 255, 255, 255));
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (pixel(s, x, y) != b) return false;
        return true;
    }
};


TEST_P(Immobiles, OnlyWhatIsNewIsDrawnAndFlipped) {
    const CasImmobile& c = GetParam();
    SDL_Surface* tenue = nullptr;  // drawing on: the picture the screen holds at the listed frame
    for (bool dessin : {true, false}) {
        SCOPED_TRACE(dessin ? "drawing on" : "drawing off but for frame " + std::to_string(c.listee));
        TearDown();
        SetUp();
        appuis = c.appuis;
        if (!dessin) {
            sim_dessin(false);
            sim_dessiner_trames({c.listee});
        }
        uint64_t derniere_nouvelle = 0;
        for (uint64_t n : c.nouvelles)
            if (n <= c.listee) derniere_nouvelle = n;
        std::vector<uint64_t> dessinees;
        SDL_Surface* listee = nullptr;
        sim_fixer_fin_trame([&](uint64_t trame) {
            if (dessin && trame == derniere_nouvelle) tenue = SDL_ConvertSurface(ecran(), ecran()->format, 0);
            if (!dessin && trame == c.listee) listee = SDL_ConvertSurface(ecran(), ecran()->format, 0);
            if (!blanc(ecran())) dessinees.push_back(trame);
            SDL_FillRect(ecran(), nullptr, SDL_MapRGB(ecran()->format, 255, 255, 255));
        });
        jouer_ecran(c.scene);
        std::vector<uint64_t> flippees;
        for (const auto& [trame, t] : flips) flippees.push_back(trame);
        EXPECT_EQ(flippees, c.nouvelles);
        EXPECT_EQ(dessinees, dessin ? c.nouvelles : std::vector<uint64_t>{c.listee});
        if (!dessin) {
            ASSERT_NE(listee, nullptr);
            ASSERT_NE(tenue, nullptr);
            EXPECT_TRUE(outils_test::memes_pixels(listee, tenue)) << "frame " << c.listee << " shows another picture";
            SDL_FreeSurface(listee);
        }
    }
    SDL_FreeSurface(tenue);
}

std::vector<uint64_t> trames_de(uint64_t premiere, uint64_t n) {
    std::vector<uint64_t> v;
    for (uint64_t i = 0; i < n; ++i) v.push_back(premiere + i);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Ecrans, Immobiles,
    ::testing::Values(
        // Each picture at its first pass only.
        CasImmobile{"IntroPictures", intro, {{11, SDLK_RETURN}, {23, SDLK_RETURN}, {35, SDLK_RETURN}}, {0, 12, 24}, 5},
        CasImmobile{"EndingPictures", fin, {{11, SDLK_RETURN}, {23, SDLK_RETURN}, {35, SDLK_RETURN}}, {0, 12, 24},
                    17},
        // The coin goes out at pass 2 and is lit again at 4; the fifth TAB, read in pass 5,
        // changes the title's picture; the coin goes out at 6.
        CasImmobile{"TitleBlinkAndHiddenCode",
                    titre,
                    {{0, SDLK_TAB}, {1, SDLK_TAB}, {2, SDLK_TAB}, {3, SDLK_TAB}, {4, SDLK_TAB}, {7, SDLK_RETURN}},
                    {0, 2, 4, 5, 6},
                    3},
        // A second RIGHT changes nothing, so shows nothing new.
        CasImmobile{"ContinueChoice",
                    question,
                    {{2, SDLK_RIGHT}, {3, SDLK_RIGHT}, {5, SDLK_LEFT}, {8, SDLK_RETURN}},
                    {0, 3, 6},
                    4},
        CasImmobile{"GameOverPicture", nullptr, {{6, SDLK_RETURN}}, {0}, 3},
        // Every pass of the interlude shows a wave other than the last one's.
        CasImmobile{"InterludeEveryPass", interlude, {}, trames_de(0, 50), 7}),
    [](const auto& i) { return std::string(i.param.nom); });

// ---- title ------------------------------------------------------------------------------

struct CasTitre {
    const char* nom;
    std::vector<Appui> appuis;
    int resultat;
    std::vector<int> sons;
    uint32_t duree_ms;
};

// A case prints as its name, in test names and in failure messages alike.
void PrintTo(const CasTitre& c, std::ostream* o) { *o << c.nom; }

class Titre : public Ecrans, public ::testing::WithParamInterface<CasTitre> {};

TEST_P(Titre, AnswersItsKeys) {
    const CasTitre& c = GetParam();
    appuis = c.appuis;
    EXPECT_EQ(jouer(scene_titre(ecran(), &r)), c.resultat);
    EXPECT_EQ(sons_joues(), c.sons);
    EXPECT_EQ(sim_horloge(), c.duree_ms);
    EXPECT_TRUE(du_genre(AppelMixeur::MUSIQUE).empty());
}

const SDLKey TAB = SDLK_TAB, RET = SDLK_RETURN, ESC = SDLK_ESCAPE;

INSTANTIATE_TEST_SUITE_P(
    Ecrans, Titre,
    ::testing::Values(
        // RETURN from the third pass on; it returns before that pass's wait.
        CasTitre{"ReturnStartsNormal", {{2, RET}}, MODE_NORMAL, {}, 500},
        CasTitre{"ReturnInFirstTwoPassesIsLost", {{0, RET}, {1, RET}, {3, RET}}, MODE_NORMAL, {}, 750},
        CasTitre{"FiveTabsGiveTheHiddenModeWithOneSound",
                 {{0, TAB}, {0, TAB}, {1, TAB}, {1, TAB}, {1, TAB}, {1, TAB}, {1, TAB}, {2, RET}},
                 MODE_CHEAT, {SON_COLD4}, 500},
        CasTitre{"FourTabsAreNotEnough", {{0, TAB}, {1, TAB}, {2, TAB}, {3, TAB}, {4, RET}}, MODE_NORMAL, {}, 1000},
        CasTitre{"EscapeQuitsAfterTheWait", {{0, ESC}}, 0, {}, 250},
        CasTitre{"WindowCloseQuitsAfterTheWait", {{3, FERMER}}, 0, {}, 1000},
        CasTitre{"ReturnInTheSameBatchWinsOverQuit", {{2, ESC}, {2, RET}}, MODE_NORMAL, {}, 500},
        CasTitre{"OtherKeysDoNothing", {{2, SDLK_SPACE}, {2, SDLK_LEFT}, {3, RET}}, MODE_NORMAL, {}, 750}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(Ecrans, TitleBlinksTwoPassesOnTwoOffAndChangesPictureOnTheFifthTab) {
    appuis = {{0, TAB}, {1, TAB}, {2, TAB}, {3, TAB}, {4, TAB}, {9, RET}};
    ASSERT_EQ(jouer(scene_titre(ecran(), &r)), MODE_CHEAT);
    const Pose coin{IMG_COIN, 160, 400};  // the blinking picture's place, as the title is drawn
    for (int passe = 0; passe <= 9; ++passe) {
        int fond = passe >= 5 ? IMG_TITRE_CHEAT : IMG_TITRE2;
        bool allume = passe % 4 < 2;
        if (allume) {
            EXPECT_TRUE(montre(passe, {{fond, 0, 0}, coin})) << "pass " << passe;
        } else {
            EXPECT_TRUE(montre(passe, {{fond, 0, 0}})) << "pass " << passe;
        }
    }
    auto sons = du_genre(AppelMixeur::SON);
    ASSERT_EQ(sons.size(), 1u);
    EXPECT_EQ(sons[0].t, 4u * 250u);  // the fifth press, read in pass 4
}

// ---- intro and ending: one picture per RETURN, window close skips one ------------------

TEST_F(Ecrans, IntroTakesReturnFromPassElevenOfEachPicture) {
    // Picture 1: RETURN at pass 10 is lost, the one at 11 leaves (frames 0 to 11); picture 2
    // starts at frame 12 and its own pass 11 is frame 23; picture 3 from frame 24.
    appuis = {{10, RET}, {11, RET}, {12, RET}, {22, RET}, {23, RET}, {35, RET}};
    EXPECT_EQ(jouer(scene_intro(ecran(), &r)), 1);
    EXPECT_TRUE(montre(11, {{IMG_PROGRAMMER, 0, 0}}));
    EXPECT_TRUE(montre(12, {{IMG_RESOURCES, 0, 0}}));
    EXPECT_TRUE(montre(23, {{IMG_RESOURCES, 0, 0}}));
    EXPECT_TRUE(montre(24, {{IMG_KEYBOARD, 0, 0}}));
    EXPECT_TRUE(montre(35, {{IMG_KEYBOARD, 0, 0}}));
    EXPECT_EQ(vues.size(), 36u);
    // No delay of its own, but every pass lasts one frame period, the last of each picture
    // too: the 36 frames end 13 ms apart, and each picture is flipped once, at its first pass.
    EXPECT_EQ(fins, tous_les(13, 36));
    EXPECT_EQ(flips, (std::map<uint64_t, uint32_t>{{0, 0}, {12, 12 * 13}, {24, 24 * 13}}));
    EXPECT_EQ(sim_horloge(), 36u * 13u);
    EXPECT_TRUE(sim_journal().empty());
}

TEST_F(Ecrans, IntroWindowCloseSkipsOnlyTheCurrentPicture) {
    appuis = {{0, FERMER}, {1, ESC}, {1, SDLK_SPACE}, {20, RET}};
    EXPECT_EQ(jouer(scene_intro(ecran(), &r)), 1);
    EXPECT_TRUE(montre(0, {{IMG_PROGRAMMER, 0, 0}}));
    // ESCAPE does nothing: the second picture stays until its RETURN at pass 19.
    EXPECT_TRUE(montre(1, {{IMG_RESOURCES, 0, 0}}));
    EXPECT_TRUE(montre(20, {{IMG_RESOURCES, 0, 0}}));
    EXPECT_TRUE(montre(21, {{IMG_KEYBOARD, 0, 0}}));
}

// The intro and ending pictures of the real pack are kept as loaded (24 bits) and shown
// through a copy in the screen's format: the screen must show exactly what blitting the
// loaded picture itself gives.
TEST_F(Ecrans, PackPicturesShowTheSamePixelsAsTheirOwnBlit) {
    const int slots[] = {IMG_PROGRAMMER, IMG_RESOURCES, IMG_KEYBOARD, IMG_CLEARED, IMG_THANKS, IMG_KOVARO_BYE};
    Ressources pack = r;
    for (int slot : slots) {
        const std::string chemin = std::string(KESTRAVEL_BUILD "/") + TABLE_RESSOURCES[slot].chemin;
        pack.images[slot] = outils_test::charger_image(chemin);
        ASSERT_NE(pack.images[slot], nullptr) << chemin << ": " << IMG_GetError();
        ASSERT_GT(pack.images[slot]->format->BitsPerPixel, 16) << chemin;
    }
    // Each picture takes the RETURN of its pass 11: picture k shows frames 12k to 12k + 11.
    appuis = {{11, RET}, {23, RET}, {35, RET}, {47, RET}, {59, RET}, {71, RET}};
    jouer(scene_intro(ecran(), &pack));
    jouer(scene_fin(ecran(), 0, &pack));
    for (int k = 0; k < 6; ++k) {
        SDL_Surface* voulu = composer({{slots[k], 0, 0}}, &pack);
        SDL_Surface* vu = vues.at(12 * k + 5);
        // The ending's digits lie below this line on its first picture.
        const int lignes = slots[k] == IMG_CLEARED ? FIN_Y_CHIFFRES : 480;
        EXPECT_TRUE(outils_test::memes_pixels(vu, voulu, lignes)) << TABLE_RESSOURCES[slots[k]].chemin;
        SDL_FreeSurface(voulu);
    }
    for (int slot : slots) SDL_FreeSurface(pack.images[slot]);
}

// The title's pictures of the real pack are kept as loaded too and shown through a copy,
// made again when the hidden code changes the picture: each pass shows what blitting the
// loaded picture and the coin gives.
TEST_F(Ecrans, TitlePackPicturesShowTheSamePixelsAsTheirOwnBlit) {
    Ressources pack = r;
    for (int slot : {IMG_TITRE2, IMG_TITRE_CHEAT}) {
        const std::string chemin = std::string(KESTRAVEL_BUILD "/") + TABLE_RESSOURCES[slot].chemin;
        pack.images[slot] = outils_test::charger_image(chemin);
        ASSERT_NE(pack.images[slot], nullptr) << chemin << ": " << IMG_GetError();
        ASSERT_GT(pack.images[slot]->format->BitsPerPixel, 16) << chemin;
    }
    // The fifth TAB is read in pass 5: passes 0 to 4 show the title, 5 to 7 the hidden mode's.
    appuis = {{0, TAB}, {1, TAB}, {2, TAB}, {3, TAB}, {4, TAB}, {7, RET}};
    ASSERT_EQ(jouer(scene_titre(ecran(), &pack)), MODE_CHEAT);
    const Pose coin{IMG_COIN, 160, 400};
    for (int passe = 0; passe <= 7; ++passe) {
        const Pose fond{passe >= 5 ? IMG_TITRE_CHEAT : IMG_TITRE2, 0, 0};
        SDL_Surface* voulu = passe % 4 < 2 ? composer({fond, coin}, &pack) : composer({fond}, &pack);
        EXPECT_TRUE(outils_test::memes_pixels(vues.at(passe), voulu)) << "pass " << passe;
        SDL_FreeSurface(voulu);
    }
    for (int slot : {IMG_TITRE2, IMG_TITRE_CHEAT}) SDL_FreeSurface(pack.images[slot]);
}

struct CasFin {
    int32_t score;
    const char* chiffres;
};

void PrintTo(const CasFin& c, std::ostream* o) { *o << "score " << c.score << " shown as " << c.chiffres; }

class Fin : public Ecrans, public ::testing::WithParamInterface<CasFin> {};

TEST_P(Fin, ShowsTheScoreInFourDigitsThenThanksAndFarewell) {
    appuis = {{11, RET}, {23, RET}, {35, RET}};
    EXPECT_EQ(jouer(scene_fin(ecran(), GetParam().score, &r)), 1);
    EXPECT_EQ(lire_chiffres(0), GetParam().chiffres);
    EXPECT_EQ(lire_chiffres(11), GetParam().chiffres);
    std::string c = GetParam().chiffres;
    EXPECT_TRUE(montre(11, {{IMG_CLEARED, 0, 0},
                            {IMG_ZERO + c[0] - '0', 425, 280},
                            {IMG_ZERO + c[1] - '0', 450, 280},
                            {IMG_ZERO + c[2] - '0', 475, 280},
                            {IMG_ZERO + c[3] - '0', 500, 280}}));
    EXPECT_TRUE(montre(12, {{IMG_THANKS, 0, 0}}));
    EXPECT_TRUE(montre(24, {{IMG_KOVARO_BYE, 0, 0}}));
    EXPECT_EQ(vues.size(), 36u);
    // Its music starts with it and is left fading as it returns.
    auto musiques = du_genre(AppelMixeur::MUSIQUE);
    ASSERT_EQ(musiques.size(), 1u);
    EXPECT_EQ(musiques[0].chemin, fichiers[MUS_BYE]);
    EXPECT_EQ(musiques[0].valeur, 0);
    auto fondus = du_genre(AppelMixeur::FONDU_MUSIQUE);
    ASSERT_EQ(fondus.size(), 1u);
    EXPECT_EQ(fondus[0].valeur, 500);
    EXPECT_TRUE(sim_journal().back().genre == AppelMixeur::FONDU_MUSIQUE);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, Fin,
                         ::testing::Values(CasFin{9999, "9999"}, CasFin{0, "0000"}, CasFin{70, "0070"},
                                           CasFin{1234, "1234"}, CasFin{5081, "5081"},
                                           // a score past the cap still picks digit pictures
                                           CasFin{123456, "9999"}, CasFin{-3, "0000"}),
                         [](const auto& i) {
                             const int32_t s = i.param.score;
                             return (s < 0 ? "ScoreMinus" + std::to_string(-s) : "Score" + std::to_string(s)) +
                                    "Shows" + i.param.chiffres;
                         });

TEST_F(Ecrans, EndingWindowCloseSkipsOnePictureAndReturnIsLostEarly) {
    appuis = {{3, FERMER}, {4, RET}, {14, RET}, {15, RET}, {16, FERMER}};
    EXPECT_EQ(jouer(scene_fin(ecran(), 42, &r)), 1);
    EXPECT_EQ(lire_chiffres(3), "0042");
    EXPECT_TRUE(montre(4, {{IMG_THANKS, 0, 0}}));   // RETURN at its pass 0 is lost
    EXPECT_TRUE(montre(15, {{IMG_THANKS, 0, 0}}));  // and at its pass 10; its pass 11 takes it
    EXPECT_TRUE(montre(16, {{IMG_KOVARO_BYE, 0, 0}}));
    EXPECT_EQ(vues.size(), 17u);
}

// ---- continue ---------------------------------------------------------------------------

struct CasContinue {
    const char* nom;
    std::vector<Appui> appuis;
    int resultat;
    std::vector<int> sons;
    bool fondu;
    uint32_t duree_ms;
};

void PrintTo(const CasContinue& c, std::ostream* o) { *o << c.nom; }

class Continue : public Ecrans, public ::testing::WithParamInterface<CasContinue> {};

TEST_P(Continue, AnswersItsKeys) {
    const CasContinue& c = GetParam();
    appuis = c.appuis;
    EXPECT_EQ(jouer(scene_continue(ecran(), &r)), c.resultat);
    EXPECT_EQ(sons_joues(), c.sons);
    auto musiques = du_genre(AppelMixeur::MUSIQUE);
    ASSERT_EQ(musiques.size(), 1u);
    EXPECT_EQ(musiques[0].chemin, fichiers[MUS_CONTINUE]);
    EXPECT_EQ(musiques[0].valeur, 0);
    auto fondus = du_genre(AppelMixeur::FONDU_MUSIQUE);
    EXPECT_EQ(fondus.size(), c.fondu ? 1u : 0u);
    if (c.fondu) {
        EXPECT_EQ(fondus[0].valeur, 1000);
    }
    EXPECT_EQ(sim_horloge(), c.duree_ms);
}

const SDLKey DROITE = SDLK_RIGHT, GAUCHE = SDLK_LEFT;

INSTANTIATE_TEST_SUITE_P(
    Ecrans, Continue,
    ::testing::Values(
        CasContinue{"ReturnAloneContinues", {{0, RET}}, 1, {SON_COLD1}, true, 1000},
        CasContinue{"RightThenReturnRefuses", {{2, DROITE}, {5, RET}}, -1, {SON_COLD4, SON_COLD1}, true, 1065},
        CasContinue{"RightLeftReturnContinues", {{1, DROITE}, {2, GAUCHE}, {3, RET}}, 1,
                    {SON_COLD4, SON_COLD4, SON_COLD1}, true, 1039},
        CasContinue{"MovesPastTheEndPlayNothing", {{0, GAUCHE}, {1, DROITE}, {2, DROITE}, {3, RET}}, -1,
                    {SON_COLD4, SON_COLD1}, true, 1039},
        // Passes last a frame period each; the one that waits a second is not made longer.
        CasContinue{"EscapeLeavesAfterAOneSecondFade", {{4, ESC}}, 0, {}, true, 4 * 13 + 1000},
        CasContinue{"WindowCloseLeavesWithoutFade", {{4, FERMER}}, 0, {}, false, 5 * 13},
        CasContinue{"ReturnInTheSameBatchEndsBeforeLaterKeys", {{1, DROITE}, {1, RET}, {1, GAUCHE}}, -1,
                    {SON_COLD4, SON_COLD1}, true, 13 + 1000}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(Ecrans, ContinueShowsTheChoice) {
    appuis = {{2, DROITE}, {4, GAUCHE}, {6, RET}};
    EXPECT_EQ(jouer(scene_continue(ecran(), &r)), 1);
    EXPECT_TRUE(montre(2, {{IMG_CONTINUE1, 0, 0}}));
    EXPECT_TRUE(montre(3, {{IMG_CONTINUE2, 0, 0}}));
    EXPECT_TRUE(montre(4, {{IMG_CONTINUE2, 0, 0}}));
    EXPECT_TRUE(montre(5, {{IMG_CONTINUE1, 0, 0}}));
}

// ---- game over --------------------------------------------------------------------------

class GameOver : public Ecrans {
protected:
    std::string ici;
    void SetUp() override {
        Ecrans::SetUp();
        char* c = getcwd(nullptr, 0);
        ici = c;
        std::free(c);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(ici.c_str()), 0);
        Ecrans::TearDown();
    }
    // A folder holding "Images/Bad.png" (or not) becomes the current one, as the program's is.
    void aller_dans(bool avec_image) {
        std::string d = dossier + (avec_image ? "/avec" : "/sans");
        mkdir(d.c_str(), 0755);
        mkdir((d + "/Images").c_str(), 0755);
        if (avec_image) {
            ASSERT_EQ(SDL_SaveBMP(image(&r, IMG_BAD), (d + "/Images/Bad.png").c_str()), 0);
        }
        ASSERT_EQ(chdir(d.c_str()), 0);
    }
};

struct CasGameOver {
    const char* nom;
    SDLKey touche;
};

void PrintTo(const CasGameOver& c, std::ostream* o) { *o << c.nom; }

class GameOverTouches : public GameOver, public ::testing::WithParamInterface<CasGameOver> {};

TEST_P(GameOverTouches, ShowsItsPictureUntilItsKey) {
    aller_dans(true);
    // Other keys first: they are drained and change nothing.
    appuis = {{1, SDLK_TAB}, {2, SDLK_SPACE}, {3, SDLK_LEFT}, {9, GetParam().touche}};
    jouer(scene_game_over(ecran()));
    EXPECT_TRUE(montre(0, {{IMG_BAD, 0, 0}}));
    EXPECT_TRUE(montre(8, {{IMG_BAD, 0, 0}}));
    EXPECT_EQ(flips.size(), 1u);  // one flip, then the picture stays
    EXPECT_GE(sim_trame(), 9u);
    EXPECT_LE(sim_trame(), 11u);
    // Every drain after the flip takes a frame period: the screen does not spin.
    for (uint64_t n = 2; n <= 9; ++n) EXPECT_GE(debuts.at(n) - debuts.at(n - 1), 13u) << "frame " << n;
    EXPECT_TRUE(sim_journal().empty());
}

INSTANTIATE_TEST_SUITE_P(Ecrans, GameOverTouches,
                         ::testing::Values(CasGameOver{"Return", RET}, CasGameOver{"Escape", ESC},
                                           CasGameOver{"WindowClose", FERMER}),
                         [](const auto& i) { return std::string(i.param.nom); });

// The picture is drawn once: what is put on the screen over it afterwards stays there. When
// its drawing did not reach the screen (the simulator's frames nobody looks at), it is drawn
// on the first frame that does: a frame listed to be drawn shows it.
TEST_F(GameOver, ItsPictureIsDrawnOnceYetShowsOnAnyFrameListedToBeDrawn) {
    aller_dans(true);
    for (bool dessin : {true, false}) {
        SCOPED_TRACE(dessin ? "drawing on" : "drawing off but for frame 4");
        sim_reinitialiser();
        SetUp();
        if (!dessin) {
            sim_dessin(false);
            sim_dessiner_trames({4});
        }
        appuis = {{8, RET}};
        SDL_Surface* vue4 = nullptr;
        sim_fixer_fin_trame([&](uint64_t trame) {
            if (dessin && trame == 2) SDL_FillRect(ecran(), nullptr, SDL_MapRGB(ecran()->format, 255, 255, 255));
            if (trame == 4) vue4 = SDL_ConvertSurface(ecran(), ecran()->format, 0);
        });
        jouer(scene_game_over(ecran()));
        ASSERT_NE(vue4, nullptr);
        SDL_Surface* voulu = composer(dessin ? std::initializer_list<Pose>{} : std::initializer_list<Pose>{{IMG_BAD, 0, 0}});
        EXPECT_TRUE(outils_test::memes_pixels(vue4, voulu));
        SDL_FreeSurface(voulu);
        SDL_FreeSurface(vue4);
        TearDown();
    }
}

TEST_F(GameOver, WithoutItsPictureShowsBlackAndStillWaits) {
    aller_dans(false);
    appuis = {{30, RET}};
    jouer(scene_game_over(ecran()));
    ASSERT_EQ(flips.size(), 1u);
    SDL_Surface* noir = composer({});
    SDL_FillRect(noir, nullptr, 0);
    EXPECT_TRUE(outils_test::memes_pixels(vues[0], noir));
    SDL_FreeSurface(noir);
    EXPECT_GE(sim_trame(), 30u);
}

// ---- interlude --------------------------------------------------------------------------

TEST_F(Ecrans, InterludeRunsFiftyPassesWhateverIsPressedAndKeepsTheKeys) {
    appuis = {{0, RET}, {3, ESC}, {7, FERMER}, {12, RET}};
    EXPECT_EQ(jouer(scene_interlude(ecran(), &r)), 0);
    EXPECT_EQ(vues.size(), 50u);
    EXPECT_EQ(sim_horloge(), 5000u);
    const Pose fond{IMG_SCORE_BILAN, 0, 0}, vague1{IMG_SCORE_BILAN_VAGUE1, 0, 0},
        vague2{IMG_SCORE_BILAN_VAGUE2, 0, 0};
    for (int passe : {0, 4, 48}) EXPECT_TRUE(montre(passe, {fond})) << passe;
    for (int passe : {1, 3, 5, 49}) EXPECT_TRUE(montre(passe, {fond, vague1})) << passe;
    for (int passe : {2, 6, 46}) EXPECT_TRUE(montre(passe, {fond, vague2})) << passe;
    EXPECT_TRUE(sim_journal().empty());
    // What was pressed is still queued for the level that follows.
    sim_fixer_pilote(nullptr);
    std::vector<int> restes;
    SDL_Event e;
    while (pf_evenement(&e)) restes.push_back(e.type == SDL_KEYDOWN ? int(e.key.keysym.sym) : -int(e.type));
    EXPECT_EQ(restes, (std::vector<int>{RET, ESC, -SDL_QUIT, RET}));
}

}  // namespace
