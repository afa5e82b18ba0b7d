// The player's controls and weapons inside a level, read from what a player would notice:
// the joystick's hat and each of its buttons (fire, the colour switch, the special attack; a
// second joystick's buttons and buttons past 3 do nothing), the colour switch while the ship
// explodes or slides back in (the life icons and the gauge strip change at once), normal
// fire's interval (on slow frames too), the ship's reachable box and which way it leans,
// the slide back in after a lost life, and the special attack (its fragments, and when it
// is refused). Played on the simulated platform (tests/engine/moteur_test.h): the sound log
// says which sound played on which channel, the ship's record where it is and its colour,
// the pixels what is drawn. The joystick's values are the game's rules as a player meets
// them, written out here, not read from the code's own constants.
#include <string>

#include "objects/manette.h"
#include "tests/engine/moteur_test.h"

using namespace moteur_test;

namespace {

// The sounds the log holds for one frame, as (slot, channel).
std::vector<std::pair<int, int>> sons_de_la_trame(const Course& c, uint64_t trame) {
    std::vector<std::pair<int, int>> v;
    for (const AppelMixeur& e : c.journal)
        if (e.genre == AppelMixeur::SON && e.trame == trame) v.emplace_back(slot_appel(e), e.canal);
    return v;
}

void tenir_depuis(uint64_t i, uint64_t debut, SDLKey t) {
    if (i == debut) sim_tenir_touche(t, true);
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

TEST_F(TestMoteur, NormalFireNeverTwiceWithin100Ms) {
    roster_courant() = {boss_lointain()};
    const Course c = jouer(ligne(1), r(), MODE_NORMAL, [](uint64_t i) {
        tenir_depuis(i, 0, SDLK_g);
        if (i == trame_de_jeu(400)) sim_pousser_touche(SDLK_ESCAPE);
    });
    const auto tirs = appels(c, AppelMixeur::SON, SON_SHOT1);
    ASSERT_GT(tirs.size(), 40u);
    EXPECT_EQ(tirs[0].t, DEBUT);   // the interval counts from before the 3-second pause
    for (size_t k = 1; k < tirs.size(); ++k) {
        EXPECT_EQ(tirs[k].t - tirs[k - 1].t, 8 * PERIODE) << k;   // one shot every 8 frames
        EXPECT_EQ(tirs[k].canal, 0);
    }
}

// How far the ship flies each way, from the start and after coming back from a lost life.
TEST_F(TestMoteur, TheShipsReachableBox) {
    struct Cas {
        bool apres_retour;
        SDLKey touche;
        int16_t Rect::*axe;
        int16_t borne;
    };
    const Cas cas[] = {
        {false, SDLK_LEFT, &Rect::x, 138},  {false, SDLK_RIGHT, &Rect::x, 471},
        {false, SDLK_UP, &Rect::y, -1},     {false, SDLK_DOWN, &Rect::y, 437},
        {true, SDLK_LEFT, &Rect::x, 139},   {true, SDLK_RIGHT, &Rect::x, 472},
        {true, SDLK_UP, &Rect::y, 1},       {true, SDLK_DOWN, &Rect::y, 436},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(::testing::Message() << k.apres_retour << " " << k.touche);
        roster_courant() = {boss_lointain()};
        if (k.apres_retour) roster_courant() = {passant(), boss_lointain()};
        int16_t vu = 0;
        bool pret = false;
        uint64_t depart = 0;
        jouer(ligne(1), r(), MODE_CHEAT,
              [&](uint64_t i) {
                  if (!en_jeu()) return;
                  const Vaisseau* j = niveau_courant()->joueur;
                  const bool sous_controle = j->etape_explosion == 0 && !etat_courant()->reapparition;
                  if (!pret && sous_controle && (!k.apres_retour || j->vie < VIES_TRICHE)) {
                      pret = true;
                      depart = i;
                      sim_tenir_touche(k.touche, true);
                  }
                  if (pret && i == depart + 170) sim_pousser_touche(SDLK_ESCAPE);
              },
              [&](uint64_t, SDL_Surface*) {
                  if (pret) vu = niveau_courant()->joueur->position.*k.axe;
              });
        EXPECT_EQ(vu, k.borne);
    }
}

TEST_F(TestMoteur, TheShipSlidesBackIn22FramesWith200FramesOfInvincibility) {
    roster_courant() = {passant(), boss_lointain()};
    struct Vue {
        int16_t y;
        bool retour;
        int32_t invincibilite;
        SDL_Surface* image;
    };
    std::vector<Vue> vues;
    jouer(ligne(1), r(), MODE_CHEAT,
          [&](uint64_t i) { if (i == trame_de_jeu(800)) sim_pousser_touche(SDLK_ESCAPE); },
          [&](uint64_t, SDL_Surface*) {
              if (!en_jeu()) return;
              const Vaisseau* j = niveau_courant()->joueur;
              vues.push_back({j->position.y, etat_courant()->reapparition, j->invincibilite, j->image});
          });
    const auto debut = std::find_if(vues.begin(), vues.end(), [](const Vue& v) { return v.retour; });
    ASSERT_NE(debut, vues.end());
    const size_t p = static_cast<size_t>(debut - vues.begin());
    ASSERT_GT(vues.size(), p + 201);
    EXPECT_EQ(vues[p].y, 480);
    EXPECT_EQ(vues[p].invincibilite, 199);   // 200, less this frame's
    EXPECT_EQ(vues[p].image, image(r(), IMG_VAISSEAU1_B));
    for (size_t k = 1; k <= 22; ++k) EXPECT_EQ(vues[p + k].y, 480 - 2 * static_cast<int>(k)) << k;
    EXPECT_TRUE(vues[p + 21].retour);
    EXPECT_FALSE(vues[p + 22].retour);        // at 436 control comes back
    EXPECT_EQ(vues[p + 198].invincibilite, 1);
    EXPECT_EQ(vues[p + 199].invincibilite, 0);
    EXPECT_EQ(vues[p + 199].image, image(r(), IMG_VAISSEAU1_B));   // chosen before the update
    EXPECT_EQ(vues[p + 200].image, image(r(), IMG_VAISSEAU1));
}

// The special attack: seven fragments in level 1 (none straight up), eight elsewhere, then
// the piercing shot of the ship's colour; a press with the gauge short of full does nothing.
TEST_F(TestMoteur, SpecialAttackFragments) {
    struct Cas {
        int numero;
        int32_t jauge;
        bool bleu;
        int32_t fragments;
    };
    for (const Cas& cas : {Cas{1, 12, false, 7}, Cas{2, 12, true, 8}, Cas{1, 11, false, 0}}) {
        SCOPED_TRACE(cas.numero);
        roster_courant() = {boss_lointain()};
        std::vector<Tir> tirs;
        int32_t jauge_apres = -1;
        const uint64_t appui = trame_de_jeu(10);
        const Course c = jouer(ligne(cas.numero), r(), MODE_NORMAL,
                               [&](uint64_t i) {
                                   if (i == appui) {
                                       niveau_courant()->jauge = cas.jauge;
                                       if (cas.bleu) sim_pousser_touche(SDLK_f);
                                       sim_pousser_touche(SDLK_d);
                                   }
                                   if (i == appui + 1) sim_pousser_touche(SDLK_ESCAPE);
                               },
                               [&](uint64_t i, SDL_Surface*) {
                                   if (i != appui) return;
                                   const Vaisseau* j = niveau_courant()->joueur;
                                   for (int32_t k = 0; k < j->nb_tirs_max; ++k)
                                       if (j->tirs[k]) tirs.push_back(*j->tirs[k]);
                                   jauge_apres = niveau_courant()->jauge;
                               });
        const auto sons = appels(c, AppelMixeur::SON, SON_SUPER);
        if (cas.fragments == 0) {
            EXPECT_TRUE(tirs.empty());
            EXPECT_TRUE(sons.empty());
            EXPECT_EQ(jauge_apres, 11);
            continue;
        }
        ASSERT_EQ(tirs.size(), static_cast<size_t>(cas.fragments + 1));
        ASSERT_EQ(sons.size(), 1u);
        EXPECT_EQ(sons[0].canal, 1);
        EXPECT_EQ(jauge_apres, 0);
        // Fired from the ship at (300, 410), each has moved once.
        std::vector<std::pair<int, int>> attendues = {{316 + 7, 406 - 7}, {300 - 7, 406 - 7},
                                                      {316 + 7, 418},     {300 - 7, 418},
                                                      {309, 430 + 7},     {316 + 7, 430 + 7},
                                                      {300 - 7, 430 + 7}};
        if (cas.fragments == 8) attendues.insert(attendues.begin(), {309, 406 - 7});
        for (int32_t k = 0; k < cas.fragments; ++k) {
            EXPECT_EQ(tirs[k].type, TIR_LOURD);
            EXPECT_EQ(tirs[k].position.x, attendues[k].first) << k;
            EXPECT_EQ(tirs[k].position.y, attendues[k].second) << k;
        }
        const Tir& phenix = tirs.back();
        EXPECT_EQ(phenix.type, TIR_PERCANT);
        EXPECT_EQ(phenix.position.x, 300 - 63);
        EXPECT_EQ(phenix.position.y, 410 - 40 - 7);
        EXPECT_EQ(phenix.image1, image(r(), cas.bleu ? IMG_PHENIX1 : IMG_PHENIX));
    }
}

// The ship's picture and place after one frame with the given directions held. Each
// direction is tested on its own and the picture set last wins: right over left over the
// vertical ones; a direction that cannot move the ship sets no picture.
TEST_F(TestMoteur, WhichWayTheShipLeans) {
    struct Cas {
        const char* nom;
        std::vector<SDLKey> avant;   // held during the 60 frames before, to reach a place
        std::vector<SDLKey> tenues;  // held in the frame looked at
        bool bleu;
        bool invincible;
        int image;
        int16_t x, y;
    };
    const Cas cas[] = {
        {"nothing", {}, {}, false, false, IMG_VAISSEAU1, 300, 410},
        {"left", {}, {SDLK_LEFT}, false, false, IMG_VAISSEAU1_GAUCHE, 297, 410},
        {"right", {}, {SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 303, 410},
        {"left and right", {}, {SDLK_LEFT, SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 300, 410},
        {"up and left", {}, {SDLK_UP, SDLK_LEFT}, false, false, IMG_VAISSEAU1_GAUCHE, 297, 407},
        {"down, left and right", {}, {SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 300, 413},
        {"up and down", {}, {SDLK_UP, SDLK_DOWN}, false, false, IMG_VAISSEAU1, 300, 410},
        {"blue, left and right", {}, {SDLK_LEFT, SDLK_RIGHT}, true, false, IMG_VAISSEAU2_DROITE, 300, 410},
        {"blue, left", {}, {SDLK_LEFT}, true, false, IMG_VAISSEAU2_GAUCHE, 297, 410},
        {"invincible, left and right", {}, {SDLK_LEFT, SDLK_RIGHT}, false, true, IMG_VAISSEAU1_B_DROITE, 300, 410},
        {"invincible, left", {}, {SDLK_LEFT}, false, true, IMG_VAISSEAU1_B_GAUCHE, 297, 410},
        {"invincible, up", {}, {SDLK_UP}, true, true, IMG_VAISSEAU1_B, 300, 407},
        // At the left bound (138) left cannot move the ship: no lean.
        {"left at the left bound", {SDLK_LEFT}, {SDLK_LEFT}, false, false, IMG_VAISSEAU1, 138, 410},
        {"left and right at the left bound", {SDLK_LEFT}, {SDLK_LEFT, SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 141, 410},
        // At the right bound (471) left moves first, and then right has room again.
        {"left and right at the right bound", {SDLK_RIGHT}, {SDLK_LEFT, SDLK_RIGHT}, false, false, IMG_VAISSEAU1_DROITE, 471, 410},
        {"right at the right bound", {SDLK_RIGHT}, {SDLK_RIGHT}, false, false, IMG_VAISSEAU1, 471, 410},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        roster_courant() = {boss_lointain()};
        const uint64_t vue = trame_de_jeu(k.avant.empty() ? 0 : 60);
        uint16_t au_centre = 0;
        int16_t x = 0, y = 0;
        Options o;
        o.dessinees = {vue};
        jouer(ligne(2), r(), MODE_NORMAL,
              [&](uint64_t i) {
                  if (i == trame_de_jeu(0))
                      for (SDLKey t : k.avant) sim_tenir_touche(t, true);
                  if (i == vue) {
                      sim_relacher_tout();
                      for (SDLKey t : k.tenues) sim_tenir_touche(t, true);
                      if (k.bleu) sim_pousser_touche(SDLK_f);
                      if (k.invincible) niveau_courant()->joueur->invincibilite = 10;
                  }
                  if (i == vue + 1) sim_pousser_touche(SDLK_ESCAPE);
              },
              [&](uint64_t i, SDL_Surface* e) {
                  if (i != vue) return;
                  x = niveau_courant()->joueur->position.x;
                  y = niveau_courant()->joueur->position.y;
                  au_centre = pixel(e, x + 16, y + 22);
              },
              o);
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(y, k.y);
        EXPECT_EQ(au_centre, pixel_slot(k.image));
    }
}

// The special attack is refused while the ship explodes, once its explosion has run out
// and while it slides back in; the refused press is not kept for later. Back under
// control it fires, still invincible or not.
TEST_F(TestMoteur, SpecialAttackOnlyUnderControl) {
    struct Cas {
        const char* nom;
        std::function<bool(const Vaisseau*, const EtatBoucle*)> quand;
        bool permise;
    };
    const Cas cas[] = {
        {"exploding, first step",
         [](const Vaisseau* j, const EtatBoucle*) { return j->etape_explosion == 1; }, false},
        {"exploding, last step",
         [](const Vaisseau* j, const EtatBoucle*) { return j->etape_explosion == 13; }, false},
        {"explosion run out",
         [](const Vaisseau* j, const EtatBoucle*) { return j->etape_explosion == 14; }, false},
        {"sliding back in",
         [](const Vaisseau* j, const EtatBoucle* e) { return e->reapparition && j->position.y == 470; }, false},
        {"on the last frame of the slide",
         [](const Vaisseau* j, const EtatBoucle* e) { return e->reapparition && j->position.y == 438; }, false},
        {"back under control, invincible",
         [](const Vaisseau* j, const EtatBoucle* e) {
             return !e->reapparition && j->etape_explosion == 0 && j->vie < VIES_TRICHE && j->invincibilite > 100;
         },
         true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        roster_courant() = {passant(), boss_lointain()};
        uint64_t appui = 0;
        int32_t jauge = -1;
        int32_t tirs = -1;
        const Course c = jouer(ligne(2), r(), MODE_CHEAT,
                               [&](uint64_t i) {
                                   if (!en_jeu()) return;
                                   if (appui == 0 && k.quand(niveau_courant()->joueur, etat_courant())) {
                                       appui = i;
                                       niveau_courant()->jauge = 12;
                                       sim_pousser_touche(SDLK_d);
                                   }
                                   if (appui && i == appui + 60) sim_pousser_touche(SDLK_ESCAPE);
                               },
                               [&](uint64_t i, SDL_Surface*) {
                                   if (appui == 0 || i != appui) return;
                                   jauge = niveau_courant()->jauge;
                                   tirs = niveau_courant()->joueur->nb_tirs;
                               });
        ASSERT_NE(appui, 0u);
        const auto sons = appels(c, AppelMixeur::SON, SON_SUPER);
        if (k.permise) {
            ASSERT_EQ(sons.size(), 1u);
            EXPECT_EQ(sons[0].trame, appui);
            EXPECT_EQ(jauge, 0);
            EXPECT_EQ(tirs, 9);
        } else {
            EXPECT_TRUE(sons.empty());   // neither then nor once the ship is back
            EXPECT_EQ(jauge, 12);
            EXPECT_EQ(tirs, 0);
        }
    }
}

// Held fire shoots once more than 100 ms have passed since the last shot, counted on the
// clock: the slower the frames, the fewer frames between shots.
TEST_F(TestMoteur, FireIntervalOnSlowFrames) {
    struct Cas {
        uint32_t ms;        // every frame of play
        uint64_t trames;    // frames from one shot to the next
    };
    for (const Cas& k : {Cas{13, 8}, Cas{20, 6}, Cas{25, 5}, Cas{50, 3}, Cas{100, 2}, Cas{101, 1}}) {
        SCOPED_TRACE(k.ms);
        roster_courant() = {boss_lointain()};
        Options o;
        o.cout = par_trame_de_jeu([&k](uint64_t) { return k.ms; });
        const Course c = jouer(ligne(2), r(), MODE_NORMAL,
                               [](uint64_t i) {
                                   if (i == 0) sim_tenir_touche(SDLK_g, true);
                                   if (i == trame_de_jeu(60)) sim_pousser_touche(SDLK_ESCAPE);
                               },
                               {}, o);
        const auto tirs = appels(c, AppelMixeur::SON, SON_SHOT1);
        ASSERT_GT(tirs.size(), 6u);
        EXPECT_EQ(tirs[0].trame, trame_de_jeu(0));
        for (size_t j = 1; j < tirs.size(); ++j) EXPECT_EQ(tirs[j].trame - tirs[j - 1].trame, k.trames) << j;
    }
}
