// The six level entry points: each is its row of the per-level table run by the one loop.
#include "engine/niveaux.h"

#include "engine/boucle.h"
#include "engine/parametres.h"

namespace {
// numero must be 1 to NOMBRE_NIVEAUX: parametres_niveau gives null for any other number, and the
// result is dereferenced unchecked. The callers below pass constants.
Resultat* jouer_numero(int numero, SDL_Surface* ecran, int32_t mode, int32_t score,
                      uint32_t periode, const Ressources* r) {
    return jouer_ligne(*parametres_niveau(numero), ecran, mode, score, periode, r);
}
}  // namespace

// Takes no score, so the table reaches it through jouer_niveau_1_de_zero, which drops that
// argument to fit JouerNiveau.
Resultat* jouer_niveau_1(SDL_Surface* ecran, int32_t mode, uint32_t periode, const Ressources* r) {
    return jouer_numero(1, ecran, mode, 0, periode, r);
}
// The number must match the row whose jouer leads here; the table's build checks don't compare the
// two.
Resultat* jouer_niveau_2(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode,
                         const Ressources* r) {
    return jouer_numero(2, ecran, mode, score, periode, r);
}
Resultat* jouer_niveau_3(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode,
                         const Ressources* r) {
    return jouer_numero(3, ecran, mode, score, periode, r);
}
Resultat* jouer_niveau_4(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode,
                         const Ressources* r) {
    return jouer_numero(4, ecran, mode, score, periode, r);
}
Resultat* jouer_niveau_5(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode,
                         const Ressources* r) {
    return jouer_numero(5, ecran, mode, score, periode, r);
}
Resultat* jouer_niveau_final(SDL_Surface* ecran, int32_t mode, int32_t score, uint32_t periode,
                             const Ressources* r) {
    // Row 6 is the last one. Its mode_impose makes mode_du_niveau answer MODE_CHEAT whatever mode
    // is given.
    return jouer_numero(6, ecran, mode, score, periode, r);
}
