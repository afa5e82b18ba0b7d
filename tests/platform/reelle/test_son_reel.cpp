// The real platform's mixer calls (platform/reelle.cpp), on SDL's dummy audio driver: a sound
// plays on the channel the game names and on no other, a new sound on a busy channel cuts
// only that channel's, a channel's fade fades that channel alone, and the music plays and
// fades. Every other test links the simulated platform, whose sound log stands in for the
// mixer: this is where the real mixer is held to the same channel rules. The sounds last a
// minute, far longer than any check here takes, however slow the machine.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/plateforme.h"
#include "tests/commun/sons_test.h"

namespace {

constexpr int CANAUX = 8;  // SDL_mixer's channels, as the game opens the mixer

// The path of a sound file of this test in the temporary folder.
std::string chemin_temporaire(const std::string& nom) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/kestravel-reelle-" + std::to_string(getpid()) + "-" + nom +
           ".wav";
}

class SonReel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048), 0) << Mix_GetError();
        ASSERT_EQ(Mix_AllocateChannels(-1), CANAUX);
        for (int i = 0; i < 3; ++i) {
            const std::string chemin = outils_test::ecrire_wav(chemin_temporaire("son" + std::to_string(i)), 60000);
            sons[i] = pf_charger_son(chemin.c_str());
            std::remove(chemin.c_str());   // a sound is read whole when loaded
            ASSERT_NE(sons[i], nullptr) << Mix_GetError();
        }
        fichier_musique = outils_test::ecrire_wav(chemin_temporaire("musique"), 60000);
        musique = pf_charger_musique(fichier_musique.c_str());
        ASSERT_NE(musique, nullptr) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (Mix_Chunk*& s : sons) pf_liberer_son(s), s = nullptr;
        pf_liberer_musique(musique);
        musique = nullptr;
        std::remove(fichier_musique.c_str());   // a music is read as it plays: kept until now
        Mix_CloseAudio();
        SDL_Quit();
    }
    void SetUp() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // The channels playing, in order.
    static std::vector<int> canaux_qui_jouent() {
        std::vector<int> v;
        for (int c = 0; c < CANAUX; ++c)
            if (Mix_Playing(c)) v.push_back(c);
        return v;
    }
    static inline Mix_Chunk* sons[3] = {};
    static inline Mix_Music* musique = nullptr;
    static inline std::string fichier_musique;
};

TEST_F(SonReel, ASoundPlaysOnTheChannelItIsGivenAndNoOther) {
    for (int canal = 0; canal < CANAUX; ++canal) {
        SCOPED_TRACE(canal);
        Mix_HaltChannel(-1);
        pf_jouer_son(canal, sons[0], 0);
        EXPECT_EQ(canaux_qui_jouent(), std::vector<int>{canal});
        EXPECT_EQ(Mix_GetChunk(canal), sons[0]);
    }
}

// The player's shots on channel 0 and the enemies' explosions on channel 5 both playing, a new
// shot cuts the shot before it and leaves the explosion alone; a free channel is not taken.
TEST_F(SonReel, ANewSoundCutsOnlyTheOneOnItsOwnChannel) {
    pf_jouer_son(0, sons[0], 0);
    pf_jouer_son(5, sons[1], 0);
    pf_jouer_son(0, sons[2], 0);
    EXPECT_EQ(canaux_qui_jouent(), (std::vector<int>{0, 5}));
    EXPECT_EQ(Mix_GetChunk(0), sons[2]);
    EXPECT_EQ(Mix_GetChunk(5), sons[1]);
    // The same sound again on its channel starts again there, still alone.
    pf_jouer_son(5, sons[1], 0);
    EXPECT_EQ(canaux_qui_jouent(), (std::vector<int>{0, 5}));
}

TEST_F(SonReel, AChannelsFadeFadesThatChannelAlone) {
    pf_jouer_son(1, sons[0], 0);
    pf_jouer_son(2, sons[1], 0);
    pf_fondu_canal(2, 5000);
    EXPECT_EQ(Mix_FadingChannel(2), MIX_FADING_OUT);
    EXPECT_EQ(Mix_FadingChannel(1), MIX_NO_FADING);
    EXPECT_EQ(canaux_qui_jouent(), (std::vector<int>{1, 2}));   // a fade of 5 s has only begun
}

TEST_F(SonReel, TheMusicPlaysAndFades) {
    EXPECT_EQ(pf_musique_en_cours(), 0);
    pf_jouer_musique(musique, 0);
    EXPECT_EQ(pf_musique_en_cours(), 1);
    EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
    EXPECT_TRUE(canaux_qui_jouent().empty()) << "the music takes no sound channel";
    pf_fondu_musique(5000);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_EQ(pf_musique_en_cours(), 1);
}

}  // namespace
