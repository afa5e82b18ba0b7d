// Liste: the cursor list that holds a level's enemies until they enter play. Heads and nodes
// come from the level arena and are never freed here. Broken preconditions stop the game with
// the list's own assertion report; what the list holds is the Niveau's business.
#include "objects/liste.h"

#include <cstdio>
#include <cstdlib>

#include "objects/arene.h"

namespace {

// The list's assertion report names its module and the place of each check as they have
// always read, so the report does not move when this file is edited.
struct Verification {
    unsigned ligne;
    const char* condition;
};
constexpr Verification TETE_PRESENTE = {50, "l != NULL"};          // fin_liste
constexpr Verification LIRE_COURANT = {57, "!fin_liste (l)"};      // courant_liste
constexpr Verification MODIFIER_COURANT = {64, "!fin_liste (l)"};  // modifier_liste
constexpr Verification TETE_A_VIDER = {99, "l != NULL"};           // supprimer_liste, index 0
constexpr Verification PAS_DU_PARCOURS = {109, "!fin_liste (l)"};  // supprimer_liste, the walk

[[noreturn]] void echec(const Verification& v) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%u: failed assertion `%s'\n", "liste.cpp", v.ligne, v.condition);
    std::fputs("Program aborted\n", stderr);
    std::fflush(stderr);
    std::exit(20);
}

void verifier(bool condition, const Verification& v) {
    if (!condition) echec(v);
}

}  // namespace

Maillon* nouveau_maillon(void* donnee) {
    Maillon* m = allouer_un<Maillon>();
    m->donnee = donnee;
    m->suivant = nullptr;
    return m;
}

Liste* creer_liste(void* donnee) {
    Liste* l = allouer_un<Liste>();
    l->premier = nouveau_maillon(donnee);
    l->courant = l->premier;
    return l;
}

bool liste_vide(const Liste* l) { return l == nullptr; }

void debut_liste(Liste* l) {
    if (l) l->courant = l->premier;
}

bool fin_liste(const Liste* l) {
    verifier(l != nullptr, TETE_PRESENTE);
    return l->courant == nullptr;
}

void suivant_liste(Liste* l) {
    if (!fin_liste(l)) l->courant = l->courant->suivant;
}

void* courant_liste(const Liste* l) {
    verifier(!fin_liste(l), LIRE_COURANT);
    return l->courant->donnee;
}

void modifier_liste(Liste* l, void* donnee) {
    verifier(!fin_liste(l), MODIFIER_COURANT);
    l->courant->donnee = donnee;
}

Liste* inserer_liste(Liste* l, void* donnee) {
    // A head emptied by removals is abandoned for a fresh one: it is arena memory anyway.
    if (l == nullptr || l->premier == nullptr) return creer_liste(donnee);
    Maillon* m = nouveau_maillon(donnee);
    m->suivant = l->premier;
    l->premier = m;
    l->courant = m;
    return l;
}

Liste* supprimer_liste(Liste* l, int index) {
    if (index == 0) {
        verifier(l != nullptr, TETE_A_VIDER);
        debut_liste(l);
        // Removing from a list already emptied is a walk past its end.
        verifier(!fin_liste(l), PAS_DU_PARCOURS);
        l->premier = l->premier->suivant;
        debut_liste(l);
        return l;
    }
    debut_liste(l);
    // Rest on element index - 1; a negative index or one past the last element would have
    // us step off the end, so the walk is checked up to the element being removed.
    verifier(index > 0, PAS_DU_PARCOURS);
    for (int i = 0; i < index - 1; ++i) {
        verifier(!fin_liste(l), PAS_DU_PARCOURS);
        suivant_liste(l);
    }
    verifier(!fin_liste(l) && l->courant->suivant != nullptr, PAS_DU_PARCOURS);
    l->courant->suivant = l->courant->suivant->suivant;
    debut_liste(l);
    return l;
}
