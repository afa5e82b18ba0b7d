// What the player's inputs do inside a level, read from what a player would notice: the
// joystick's hat and each of its buttons (fire, the colour switch, the special attack; a
// second joystick's buttons and buttons past 3 do nothing), and the colour switch while the
// ship explodes or slides back in (the life icons and the gauge strip change at once). Played
// on the simulated platform (tests/engine/moteur_test.h): the sound log says which sound played on
// which channel, the ship's record where it is and its colour, the pixels what is drawn. The
// values are the game's rules as a player meets them, written out here, not read from the
// code's own constants.
#include <string>

#include "objects/manette.h"
#include "tests/engine/moteur_test.h"

using namespace moteur_test;

namespace {

// The sounds the log holds for one frame, as (slot, channel).
std::vector<std::pair<int, int>> sons_de_la_trame(const Course& c, uint64_t trame) {
    std::vector<std::pair<int, int>> v;
    for (const EntreeJournal& e : c.journal)
        if (e.genre == EntreeJournal::SON && e.trame == trame) v.emplace_back(slot_entree(e), e.canal);
    return v;
}

}  // namespace

// One frame of play with the joystick alone: a full gauge, then what the hat or a button does
// in that frame. Button 0 held fires (Shot1, slot 200, on channel 0); button 1 pressed
// switches the colour; buttons 2 and 3 pressed fire the special attack (Super, slot 203, on
// channel 1) and empty the gauge; the hat moves the ship 3 pixels a frame from (300, 410).
TEST_F(TestMoteur, EachJoystickButtonAndTheHatInALevel) {
    struct Cas {
        const char* nom;
        uint8_t chapeau;
        std::vector<int> tenus;                       // buttons held in that frame
        std::vector<std::pair<int, int>> appuis;      // (button, joystick) pressed in that frame
        int16_t x, y;
        int32_t couleur;
        int32_t jauge;
        std::vector<std::pair<int, int>> sons;        // (slot, channel) played in that frame
    };
    const std::vector<std::pair<int, int>> TIR = {{200, 0}}, SUPER = {{203, 1}};
    const Cas cas[] = {
        {"nothing", SDL_HAT_CENTERED, {}, {}, 300, 410, 0, 12, {}},
        {"button 0 held fires", SDL_HAT_CENTERED, {0}, {}, 300, 410, 0, 12, TIR},
        {"button 0 pressed but not held does not fire", SDL_HAT_CENTERED, {}, {{0, 0}}, 300, 410, 0, 12, {}},
        {"button 1 switches the colour", SDL_HAT_CENTERED, {}, {{1, 0}}, 300, 410, 1, 12, {}},
        {"button 1 held without a press switches nothing", SDL_HAT_CENTERED, {1}, {}, 300, 410, 0, 12, {}},
        {"button 1 twice switches back", SDL_HAT_CENTERED, {}, {{1, 0}, {1, 0}}, 300, 410, 0, 12, {}},
        {"button 2 fires the special attack", SDL_HAT_CENTERED, {}, {{2, 0}}, 300, 410, 0, 0, SUPER},
        {"button 3 fires the special attack", SDL_HAT_CENTERED, {}, {{3, 0}}, 300, 410, 0, 0, SUPER},
        {"button 2 or 3 held without a press fires nothing", SDL_HAT_CENTERED, {2, 3}, {}, 300, 410, 0, 12, {}},
        {"buttons 4 to 7 do nothing", SDL_HAT_CENTERED, {4, 5}, {{4, 0}, {5, 0}, {6, 0}, {7, 0}}, 300, 410, 0, 12, {}},
        {"a second joystick's buttons do nothing", SDL_HAT_CENTERED, {}, {{1, 1}, {2, 1}, {3, 1}}, 300, 410, 0, 12, {}},
        {"hat up", SDL_HAT_UP, {}, {}, 300, 407, 0, 12, {}},
        {"hat down", SDL_HAT_DOWN, {}, {}, 300, 413, 0, 12, {}},
        {"hat left", SDL_HAT_LEFT, {}, {}, 297, 410, 0, 12, {}},
        {"hat right", SDL_HAT_RIGHT, {}, {}, 303, 410, 0, 12, {}},
        {"hat up and left, firing", SDL_HAT_LEFTUP, {0}, {}, 297, 407, 0, 12, TIR},
        {"button 1 then 3: the attack in blue", SDL_HAT_CENTERED, {}, {{1, 0}, {3, 0}}, 300, 410, 1, 0, SUPER},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        roster_courant() = {boss_lointain()};
        const uint64_t appui = PREMIERE_TRAME + 10;
        int16_t x = 0, y = 0;
        int32_t couleur = -1, jauge = -1;
        const Course c = jouer(ligne(2), r(), MODE_NORMAL,
                               [&](uint64_t i) {
                                   if (i == 0) {
                                       sim_brancher_manette(true);
                                       ouvrir_manette();
                                   }
                                   if (i == appui) {
                                       niveau_courant()->jauge = 12;
                                       sim_fixer_chapeau(k.chapeau);
                                       for (int b : k.tenus) sim_tenir_bouton(b, true);
                                       for (auto [b, m] : k.appuis) sim_pousser_bouton(b, m);
                                   }
                                   if (i == appui + 1) sim_pousser_touche(SDLK_ESCAPE);
                               },
                               [&](uint64_t i, SDL_Surface*) {
                                   if (i != appui) return;
                                   const Vaisseau* j = niveau_courant()->joueur;
                                   x = j->position.x;
                                   y = j->position.y;
                                   couleur = j->couleur;
                                   jauge = niveau_courant()->jauge;
                               });
        fermer_manette();
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(y, k.y);
        EXPECT_EQ(couleur, k.couleur);
        EXPECT_EQ(jauge, k.jauge);
        EXPECT_EQ(sons_de_la_trame(c, appui), k.sons);
    }
}

// The colour switch has no condition: pressed (F, or the joystick's button 1) while the ship
// explodes or slides back in, it changes the ship's colour in that very frame, and with it
// the life icons ("Images/Vie2.bmp", slot 26, instead of slot 25) and the gauge strip
// ("Images/Barre_Bleu.bmp", slot 30, instead of slot 29). The ship itself, invincible after
// its respawn, shows the blue picture ("Images/Vaisseau2.bmp", slot 17) only once its
// invincibility has run out.
TEST_F(TestMoteur, TheColourSwitchWorksWhileTheShipExplodesOrSlidesBackIn) {
    struct Cas {
        const char* nom;
        bool manette;   // button 1 instead of F
        bool glisse;    // pressed while sliding back in instead of while exploding
    };
    const Cas cas[] = {
        {"F while exploding", false, false},
        {"button 1 while exploding", true, false},
        {"F while sliding back in", false, true},
        {"button 1 while sliding back in", true, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        roster_courant() = {boss_lointain()};
        const uint64_t coup = PREMIERE_TRAME + 10;
        uint64_t appui = 0, fin = 0;
        int32_t couleur = -1, etape = -1;
        bool glissait = false;
        uint16_t icone = 0, barre = 0, vaisseau_fin = 0;
        Options o;
        o.tout_dessiner = true;
        const Course c = jouer(
            ligne(2), r(), MODE_NORMAL,
            [&](uint64_t i) {
                if (i == 0) {
                    sim_brancher_manette(true);
                    ouvrir_manette();
                }
                Vaisseau* j = en_jeu() ? niveau_courant()->joueur : nullptr;
                if (i == coup) {
                    // Hit as an enemy shot would hit it: a life lost, the explosion started.
                    j->vie -= 1;
                    j->invincibilite = 150;
                    j->etape_explosion = 1;
                    j->instant_etape = sim_horloge();
                }
                const bool moment = k.glisse ? (j && etat_courant()->reapparition && j->position.y == 470)
                                             : (i == coup + 4);
                if (!appui && i > coup && moment) {
                    appui = i;
                    if (k.manette) sim_pousser_bouton(1);
                    else sim_pousser_touche(SDLK_f);
                }
                if (appui && !fin && j && j->invincibilite == 0 && !etat_courant()->reapparition) fin = i + 1;
                if (fin && i == fin + 1) sim_pousser_touche(SDLK_ESCAPE);
            },
            [&](uint64_t i, SDL_Surface* e) {
                if (appui && i == appui) {
                    const Vaisseau* j = niveau_courant()->joueur;
                    couleur = j->couleur;
                    etape = j->etape_explosion;
                    glissait = etat_courant()->reapparition;
                    icone = pixel(e, 12, 57);    // the first life icon, at (10, 55)
                    barre = pixel(e, 60, 300);   // the gauge strip, at (55, 250)
                }
                if (fin && i == fin) {
                    const Vaisseau* j = niveau_courant()->joueur;
                    vaisseau_fin = pixel(e, j->position.x + 16, j->position.y + 22);
                }
            },
            o);
        fermer_manette();
        ASSERT_NE(appui, 0u) << "the moment to press never came";
        ASSERT_NE(fin, 0u) << "the ship never came back under control";
        EXPECT_EQ(couleur, 1);
        if (k.glisse) {
            EXPECT_TRUE(glissait);
        } else {
            EXPECT_GE(etape, 1);
            EXPECT_LE(etape, 13);
        }
        EXPECT_EQ(icone, pixel_slot(26));
        EXPECT_EQ(barre, pixel_slot(30));
        EXPECT_EQ(vaisseau_fin, pixel_slot(17));
        EXPECT_EQ(c.statut, 0);  // left with Escape, not lost
    }
}
