// The cursor list of waiting enemies: order, removal, the cursor, and the assertion report
// that ends the game when a precondition is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/arene.h"
#include "objects/liste.h"

namespace {

class ListeTest : public ::testing::Test {
protected:
    void TearDown() override { liberer_tout(); }

    // Everything from the start, leaving the cursor back at the start.
    static std::vector<void*> contenu(Liste* l) {
        std::vector<void*> v;
        for (debut_liste(l); !fin_liste(l); suivant_liste(l)) v.push_back(courant_liste(l));
        debut_liste(l);
        return v;
    }

    int e1 = 1, e2 = 2, e3 = 3;
};

TEST_F(ListeTest, InsertingIntoANullHead) {
    EXPECT_TRUE(liste_vide(nullptr));
    Liste* l = inserer_liste(nullptr, &e1);
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(liste_vide(l));
    EXPECT_FALSE(fin_liste(l));
    EXPECT_EQ(courant_liste(l), &e1);
    EXPECT_EQ(l->premier->suivant, nullptr);
}

TEST_F(ListeTest, ComesOutInReverseOrder) {
    Liste* l = nullptr;
    for (int* e : {&e1, &e2, &e3}) {
        Liste* suivante = inserer_liste(l, e);
        if (l) {
            EXPECT_EQ(suivante, l);  // a live head is kept
        }
        l = suivante;
        EXPECT_EQ(courant_liste(l), e);  // the cursor is on the newest element
    }
    EXPECT_EQ(contenu(l), (std::vector<void*>{&e3, &e2, &e1}));
}

TEST_F(ListeTest, CursorAtTheEndOfTheList) {
    Liste* l = inserer_liste(inserer_liste(nullptr, &e1), &e2);
    suivant_liste(l);
    suivant_liste(l);
    EXPECT_TRUE(fin_liste(l));
    suivant_liste(l);  // stays at the end
    EXPECT_TRUE(fin_liste(l));
    debut_liste(l);
    modifier_liste(l, &e3);
    EXPECT_EQ(contenu(l), (std::vector<void*>{&e3, &e1}));
}

TEST_F(ListeTest, Removals) {
    struct Cas {
        int index;
        std::vector<int> reste;  // which of e3, e2, e1 (by value) remain
    };
    const Cas cas[] = {{0, {2, 1}}, {1, {3, 1}}, {2, {3, 2}}};
    for (const Cas& c : cas) {
        Liste* l = inserer_liste(inserer_liste(inserer_liste(nullptr, &e1), &e2), &e3);
        suivant_liste(l);  // the cursor away from the start, to see it come back
        EXPECT_EQ(supprimer_liste(l, c.index), l);
        ASSERT_FALSE(fin_liste(l)) << c.index;
        EXPECT_EQ(l->courant, l->premier) << c.index;
        std::vector<int> reste;
        for (void* e : contenu(l)) reste.push_back(*static_cast<int*>(e));
        EXPECT_EQ(reste, c.reste) << c.index;
    }
}

TEST_F(ListeTest, RemoveAllThenInsertAgain) {
    Liste* l = inserer_liste(nullptr, &e1);
    supprimer_liste(l, 0);
    EXPECT_EQ(l->premier, nullptr);
    EXPECT_FALSE(liste_vide(l));  // the head is still there
    EXPECT_TRUE(fin_liste(l));
    Liste* neuve = inserer_liste(l, &e2);
    EXPECT_NE(neuve, l);  // the emptied head is abandoned
    EXPECT_EQ(contenu(neuve), (std::vector<void*>{&e2}));
}

TEST_F(ListeTest, NodesComeFromTheArena) {
    const size_t avant = arene_nb_blocs();
    Liste* l = inserer_liste(nullptr, &e1);  // a head and a node
    inserer_liste(l, &e2);                   // a node
    EXPECT_EQ(arene_nb_blocs() - avant, 3u);
}

// A broken precondition prints the list's assertion line, then "Program aborted", on
// standard error and ends the program with status 20.
struct Echec {
    const char* nom;
    void (*action)();
    const char* rapport;  // regular expression for the whole of standard error
};

int element = 7;

Liste* videe() {
    Liste* l = inserer_liste(nullptr, &element);
    supprimer_liste(l, 0);
    return l;
}

const Echec echecs[] = {
    {"fin_liste sans tete", [] { fin_liste(nullptr); },
     "^liste\\.cpp:50: failed assertion `l != NULL'\nProgram aborted\n$"},
    {"courant_liste en fin", [] { courant_liste(videe()); },
     "^liste\\.cpp:57: failed assertion `!fin_liste \\(l\\)'\nProgram aborted\n$"},
    {"modifier_liste en fin", [] { modifier_liste(videe(), &element); },
     "^liste\\.cpp:64: failed assertion `!fin_liste \\(l\\)'\nProgram aborted\n$"},
    {"supprimer l'element 0 sans tete", [] { supprimer_liste(nullptr, 0); },
     "^liste\\.cpp:99: failed assertion `l != NULL'\nProgram aborted\n$"},
    {"supprimer au-dela de la fin", [] { supprimer_liste(inserer_liste(nullptr, &element), 3); },
     "^liste\\.cpp:109: failed assertion `!fin_liste \\(l\\)'\nProgram aborted\n$"},
    // Index 1 of a one-element list: element 0 is there, element 1 is not.
    {"supprimer le dernier plus un", [] { supprimer_liste(inserer_liste(nullptr, &element), 1); },
     "^liste\\.cpp:109: failed assertion `!fin_liste \\(l\\)'\nProgram aborted\n$"},
    {"supprimer l'element 0 d'une tete videe", [] { supprimer_liste(videe(), 0); },
     "^liste\\.cpp:109: failed assertion `!fin_liste \\(l\\)'\nProgram aborted\n$"},
    {"supprimer un index negatif", [] { supprimer_liste(inserer_liste(nullptr, &element), -1); },
     "^liste\\.cpp:109: failed assertion `!fin_liste \\(l\\)'\nProgram aborted\n$"},
    // A walk on no list at all fails on the head check of fin_liste.
    {"supprimer l'element 2 sans tete", [] { supprimer_liste(nullptr, 2); },
     "^liste\\.cpp:50: failed assertion `l != NULL'\nProgram aborted\n$"},
};

TEST(ListeAssertions, ReportAndStatus20) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Echec& e : echecs) {
        SCOPED_TRACE(e.nom);
        EXPECT_EXIT(e.action(), ::testing::ExitedWithCode(20), e.rapport);
    }
}

}  // namespace
