// Liste: a singly linked list of untyped pointers with a built-in cursor. The game keeps
// one: the queue of a level's enemies not yet in play. Nodes come from the level arena and
// are never freed one by one. Preconditions are checked: a failed check prints the
// standard assertion line on standard error and ends the program with status 20.
#pragma once

struct Maillon {
    void* donnee;
    Maillon* suivant;
};

struct Liste {
    Maillon* premier;
    Maillon* courant;   // the cursor; null means at the end
};

Maillon* nouveau_maillon(void* donnee);
Liste* creer_liste(void* donnee);
bool liste_vide(const Liste* l);
void debut_liste(Liste* l);
bool fin_liste(const Liste* l);
void suivant_liste(Liste* l);
void* courant_liste(const Liste* l);
void modifier_liste(Liste* l, void* donnee);
Liste* inserer_liste(Liste* l, void* donnee);
Liste* supprimer_liste(Liste* l, int index);
