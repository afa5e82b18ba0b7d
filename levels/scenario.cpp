// The scenario interpreter: the pattern builders of levels/modele.h and construire_scenario,
// which turns a Scenario into Ennemi records in the arena. What each level contains is in
// its own file; when the roster enters play is the Niveau's business.
#include "levels/scenario.h"

#include "levels/modele.h"
#include "objects/arene.h"
#include "objects/ennemi.h"
#include "objects/hasard.h"
#include "objects/mouvement.h"
#include "objects/rect.h"

// Works in two stages: the first functions compose shots, steps and roster rows as plain values,
// and construire_scenario then turns them into arena records. A Bloc stores only a motif and its
// repeat counts; taille and rang expand it one row at a time, and deplier uses the same pair to
// list rows without building them. For each row, construire_ennemi fixes the starting place, then
// walks the trajectory while tracking the enemy's position, because shot templates are stored in
// screen coordinates. remettre_roster comes last, on a finished Roster.
ModeleTir tir(const FormeTir& f, int32_t ox, int32_t oy, int32_t dx, int32_t dy) {
    return {ox, oy, f.w, f.h, f.image1, f.image2, f.type, dx, dy};
}

Salve gerbe(const FormeTir& f, int32_t ox, int32_t oy, const std::vector<Vitesse>& vitesses) {
    Salve s;
    for (const Vitesse& v : vitesses) s.push_back(tir(f, ox, oy, v.dx, v.dy));
    return s;
}

Salve eventail(const FormeTir& f, int32_t ox, int32_t oy, const std::vector<int32_t>& dxs,
               int32_t dy) {
    Salve s;
    for (int32_t dx : dxs) s.push_back(tir(f, ox, oy, dx, dy));
    return s;
}

// Both ends are included and the direction follows their order: 3, 1 gives 3, 2, 1, and equal ends
// give a single value. The end test comes after the push, so the result is never empty.
std::vector<int32_t> intervalle(int32_t debut, int32_t fin) {
    std::vector<int32_t> v;
    const int32_t sens = debut <= fin ? 1 : -1;
    for (int32_t a = debut;; a += sens) {
        v.push_back(a);
        if (a == fin) break;
    }
    return v;
}

Morceau::Morceau(const PasMotif& p) : pas{p} {}
Morceau::Morceau(const Trajectoire& t) : pas(t.pas) {}

// Flattens its pieces in order. A Morceau holds either one step or a whole trajectory, so a brace
// list can mix both and the result is still a single flat list of steps.
Trajectoire::Trajectoire(std::initializer_list<Morceau> morceaux) {
    for (const Morceau& m : morceaux) pas.insert(pas.end(), m.pas.begin(), m.pas.end());
}

PasMotif ligne(int32_t dx, int32_t dy, int32_t duree, Salve tirs, int son) {
    return {dx, dy, duree, std::move(tirs), son};
}
PasMotif tenir(int32_t duree) { return {0, 0, duree, {}, AUCUNE}; }
PasMotif salve(int32_t duree, Salve tirs, int son) { return {0, 0, duree, std::move(tirs), son}; }

// Each repeat carries its own copy of the volley. The copies compare equal and a hold does not
// move, so with listes on they all end up sharing one list in liste_modeles.
Trajectoire salves(int32_t n, int32_t duree, const Salve& tirs, int son) {
    return repeter(n, {salve(duree, tirs, son)});
}

// A count of zero or less gives an empty trajectory.
Trajectoire repeter(int32_t n, const Trajectoire& t) {
    Trajectoire r;
    for (int32_t i = 0; i < n; ++i) r.pas.insert(r.pas.end(), t.pas.begin(), t.pas.end());
    return r;
}

Bloc::Bloc(int32_t apparition, const TypeEnnemi& type, Coordonnee x, Coordonnee y,
           Trajectoire trajectoire)
    : motif{EntreeScenario{apparition, type, x, y, std::move(trajectoire)}} {}
Bloc::Bloc(EntreeScenario e) : motif{std::move(e)} {}
Bloc::Bloc(std::vector<EntreeScenario> rangs) : motif(std::move(rangs)) {}

Bloc serie(std::vector<EntreeScenario> motif, Serie elements, Serie passes, Ordre ordre) {
    Bloc b(std::move(motif));
    b.elements = elements;
    b.passes = passes;
    b.ordre = ordre;
    return b;
}

namespace {

// Zero when the motif is empty or either count is zero. Callers loop below this value, so rang
// never divides by zero.
int32_t taille(const Bloc& b) {
    return b.passes.nombre * b.elements.nombre * static_cast<int32_t>(b.motif.size());
}

// Row i of a block (0 = its first in roster order), with the series' increments applied.
// A random rule keeps its n; the increments go to its k.
EntreeScenario rang(const Bloc& b, int32_t i) {
    // The motif row varies fastest, then the element, then the pass. With 2 motif rows, 3 elements
    // and 2 passes, row 9 is pass 9 / 6 = 1, element (9 / 2) % 3 = 1, motif row 9 % 2 = 1.
    const int32_t m = static_cast<int32_t>(b.motif.size());
    const int32_t passe = i / (m * b.elements.nombre);
    const int32_t element = (i / m) % b.elements.nombre;
    EntreeScenario e = b.motif[i % m];
    e.apparition += passe * b.passes.apparition + element * b.elements.apparition;
    e.x.k += passe * b.passes.x + element * b.elements.x;
    e.y.k += passe * b.passes.y + element * b.elements.y;
    return e;
}

// A fixed coordinate (n below 1) draws nothing, so it does not advance the random sequence.
int32_t coordonnee_au_hasard(const Coordonnee& c) { return c.n >= 1 ? aleatoire(c.n) + c.k : c.k; }

// The liste_modeles of one enemy, each built once for a volley fired from one place.
struct ListeConnue {
    int32_t x, y;
    // Borrowed from the entry's trajectory, which must outlive this record.
    const Salve* tirs;
    Tir** liste;
};

Tir* creer_modele(const ModeleTir& t, int32_t x, int32_t y, const Ressources* r) {
    const Rect p = creer_rect(x + t.ox, y + t.oy, t.w, t.h);
    if (t.image1 == t.image2) return creer_tir(p, image(r, t.image1), t.type, t.dx, t.dy);
    return creer_tir_anime(p, image(r, t.image1), image(r, t.image2), t.type, t.dx, t.dy);
}

Tir** liste_modeles(std::vector<ListeConnue>& connues, const Salve& tirs, int32_t x, int32_t y,
                    const Ressources* r) {
    // Volleys match by content, not by address, but the place must match too, since the templates
    // hold absolute positions.
    for (const ListeConnue& c : connues)
        if (c.x == x && c.y == y && *c.tirs == tirs) return c.liste;
    Tir** liste = allouer_tableau<Tir*>(tirs.size() + 1);  // zero-filled: null-ended
    for (size_t i = 0; i < tirs.size(); ++i) liste[i] = creer_modele(tirs[i], x, y, r);
    connues.push_back({x, y, &tirs, liste});
    return liste;
}

// (x, y) is where the enemy stands on the frame the step fires.
Mouvement* construire_pas(const PasMotif& p, int32_t x, int32_t y, bool listes,
                          std::vector<ListeConnue>& connues, const Ressources* r) {
    Mix_Chunk* bruit = p.son == AUCUNE ? nullptr : son(r, p.son);
    // A step without shots takes the plain path even with listes on, so it gets no list. On that
    // path each step owns freshly created templates, with no sharing.
    if (listes && !p.tirs.empty()) {
        Tir** modeles = liste_modeles(connues, p.tirs, x, y, r);
        if (bruit) return creer_mouvement_son(p.dx, p.dy, p.duree, modeles, bruit);
        return creer_mouvement_tirs(p.dx, p.dy, p.duree, modeles);
    }
    Mouvement* m = creer_mouvement(p.dx, p.dy, p.duree);
    for (const ModeleTir& t : p.tirs) ajouter_tir_mouvement(m, creer_modele(t, x, y, r));
    if (bruit) fixer_son_mouvement(m, bruit);
    return m;
}

Ennemi* construire_ennemi(const EntreeScenario& e, bool listes, const Ressources* r, BilanConstruction& bilan) {
    const TypeEnnemi& t = e.type;
    // x is drawn before y; swapping the two would change where randomly placed enemies appear for
    // a given random sequence.
    const int32_t x0 = coordonnee_au_hasard(e.x);
    const int32_t y0 = coordonnee_au_hasard(e.y);
    Ennemi* en = creer_ennemi({.position = creer_rect(x0, y0, t.w, t.h),
                               .vie = t.vie,
                               .nb_tirs_max = t.nb_tirs_max,
                               .image = image(r, t.image),
                               .couleur = t.couleur,
                               .image_explosion = image(r, t.explosion.image),
                               .nb_etapes_explosion = t.explosion.nb_etapes,
                               .duree_etape = t.explosion.duree_etape,
                               .apparition = e.apparition,
                               .nature = t.nature,
                               .boucle = t.boucle,
                               .largeur_explosion = t.explosion.largeur,
                               .hauteur_explosion = t.explosion.hauteur,
                               .demi_largeur = t.demi_largeur,
                               .demi_hauteur = t.demi_hauteur,
                               .points = t.points});
    fixer_son_ennemi(en, son(r, t.son_explosion));
    std::vector<ListeConnue> connues;
    int32_t x = x0, y = y0;
    for (const PasMotif& p : e.trajectoire.pas) {
        // The shots are placed one move ahead of the step's start, while the next step starts
        // after the full duration. From x 603 with dx -5 for 88 frames, this step fires from 598
        // and the next one starts at 603 - 440 = 163.
        ajouter_mouvement(en, construire_pas(p, x + p.dx, y + p.dy, listes, connues, r));
        x += p.dx * p.duree;
        y += p.dy * p.duree;
        ++bilan.mouvements;
    }
    if (t.image2 != AUCUNE) fixer_image2(en, image(r, t.image2));
    if (t.image_flash != AUCUNE) fixer_image_flash(en, image(r, t.image_flash));
    if (t.seuil_anim1 != 0) fixer_animation(en, t.seuil_anim1, t.seuil_anim2);
    ++bilan.ennemis;
    return en;
}

}  // namespace

int32_t nombre_entrees(const Scenario& s) {
    int32_t n = 0;
    for (const Bloc& b : s.roster) n += taille(b);
    return n;
}

// Rows come out in roster order whatever the block's ordre, with random coordinates left as rules
// rather than drawn.
std::vector<EntreeScenario> deplier(const Scenario& s) {
    std::vector<EntreeScenario> rangs;
    for (const Bloc& b : s.roster)
        for (int32_t i = 0; i < taille(b); ++i) rangs.push_back(rang(b, i));
    return rangs;
}

Roster construire_scenario(const Scenario& s, const Ressources* r, BilanConstruction* bilan) {
    BilanConstruction compte{0, 0, 0};
    // The counter is cumulative, so the draws of this build are the difference taken at the end.
    const uint64_t aleatoires_avant = nombre_aleatoires();
    Roster roster{nullptr, nombre_entrees(s), s.capacite};
    // The Niveau never reuses a slot, so a roster longer than its capacite cannot be played:
    // checked in every build, before anything is built; the level then reports quitting.
    if (roster.nombre > roster.capacite) abandonner_niveau();
    roster.ennemis = allouer_tableau<Ennemi*>(static_cast<size_t>(roster.nombre));
    int32_t debut = 0;
    for (const Bloc& b : s.roster) {
        const int32_t n = taille(b);
        for (int32_t j = 0; j < n; ++j) {
            // A_REBOURS changes the order of building, not the slots: with n = 3, slots 2, 1, 0
            // are filled in that order. The last row therefore takes its random draws first.
            const int32_t i = b.ordre == A_REBOURS ? n - 1 - j : j;
            roster.ennemis[debut + i] = construire_ennemi(rang(b, i), s.listes_modeles, r, compte);
        }
        debut += n;
    }
    compte.aleatoires = nombre_aleatoires() - aleatoires_avant;
    // Written only once the build is complete; a failed allocation unwinds before this point and
    // leaves the caller's record untouched.
    if (bilan) *bilan = compte;
    return roster;
}

Roster construire_scenario(const Scenario& s, const Ressources* r) {
    return construire_scenario(s, r, nullptr);
}

void remettre_roster(Niveau* n, const Roster& roster) {
    // Slots A, B, C are added as C, B, A. An empty roster adds nothing.
    for (int32_t i = roster.nombre - 1; i >= 0; --i) ajouter_ennemi(n, roster.ennemis[i]);
}
