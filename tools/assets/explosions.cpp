// The explosion strips: a blast in frames side by side, a white-hot core that swells into
// orange and red fire, then breaks up into a thinning ring of smoke and sparks. The four
// sizes differ only by their frames' size and their seed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "objects/ressources.h"
#include "tools/assets/dessins.h"

namespace {

struct Eclat {
    double angle, vitesse;
};

// The fire's colour by its heat: white, yellow, orange, red, then smoke.
Couleur couleur_du_feu(double chaleur) {
    if (chaleur > 0.8) return {255, 255, 220};
    if (chaleur > 0.55) return melanger({255, 190, 50}, {255, 255, 200}, (chaleur - 0.55) / 0.25);
    if (chaleur > 0.3) return melanger({230, 80, 20}, {255, 190, 50}, (chaleur - 0.3) / 0.25);
    if (chaleur > 0.1) return melanger({120, 40, 30}, {230, 80, 20}, (chaleur - 0.1) / 0.2);
    return melanger({70, 62, 60}, {120, 40, 30}, chaleur / 0.1 + 0.5);
}

// Frame f of n (fw x fh, at x f * fw): the ball of fire, ragged by noise.
void boule_de_feu(Image& im, int f, int n, int fw, int fh, double rmax, uint32_t graine) {
    double t = (f + 0.5) / n;                    // 0 .. 1 through the blast
    double r = rmax * (0.3 + 0.7 * std::sqrt(t));
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
            double dx = x + 0.5 - fw / 2.0, dy = y + 0.5 - fh / 2.0;
            double d = std::sqrt(dx * dx + dy * dy) / r;
            double nb = bruit(x * 64.0 / fw, y * 64.0 / fh + f * 7, 64, 64, 16, 3, graine);
            double bord = 1.0 + (nb - 0.5) * 0.5;
            if (d > bord) continue;
            // Fire fills the ball early; later only a ragged shell is left.
            double trou = t < 0.35 ? -1 : (t - 0.35) / 0.65 * bord * 0.95;
            if (d < trou * (0.8 + 0.4 * nb)) continue;
            double chaleur = (1 - d / bord) * (1.15 - t) + (nb - 0.5) * 0.35;
            if (t > 0.75 && nb < (t - 0.75) * 2.4) continue;  // smoke thins out
            im.at(f * fw + x, y) = valeur(couleur_du_feu(chaleur));
        }
}

// Sparks flying out ahead of the fire.
void etincelles(Image& im, int f, int n, int fw, int fh, double rmax, const std::vector<Eclat>& eclats) {
    double t = (f + 0.5) / n;
    for (const Eclat& e : eclats) {
        double re = rmax * (0.4 + 0.65 * t) * e.vitesse;
        int x = int(fw / 2.0 + re * std::cos(e.angle)), y = int(fh / 2.0 + re * std::sin(e.angle));
        int taille = std::max(1, fw / 32);
        if (t > 0.9) continue;
        for (int j = 0; j < taille; ++j)
            for (int i = 0; i < taille; ++i)
                if (x + i >= 0 && x + i < fw && y + j >= 0 && y + j < fh)
                    im.at(f * fw + x + i, y + j) = valeur(t < 0.5 ? Couleur{255, 240, 160} : Couleur{255, 140, 40});
    }
}

// The slot's strip: as many frames as its geometry has, on its key.
Image explosion(const Consigne& g, uint32_t graine) {
    const int n = g.nb_trames, fw = g.w / n, fh = g.h;
    Image im(n * fw, fh, valeur(g.cle));
    Hasard h(graine);
    std::vector<Eclat> eclats(14);
    for (Eclat& e : eclats) e = {h.entre(0, 2 * M_PI), h.entre(0.7, 1.1)};
    const double rmax = std::min(fw, fh) / 2.0 - 0.5;
    for (int f = 0; f < n; ++f) {
        boule_de_feu(im, f, n, fw, fh, rmax, graine);
        etincelles(im, f, n, fw, fh, rmax, eclats);
    }
    proteger_cle(im, g.cle);
    return im;
}

}  // namespace

const std::vector<DessinSlot> DESSINS_EXPLOSIONS = {
    {IMG_EXPLOSIONS1, avec_consigne(explosion, 11)},
    {IMG_EXPLOSIONS2, avec_consigne(explosion, 12)},
    {IMG_EXPLOSIONS3, avec_consigne(explosion, 13)},
    {IMG_EXPLOSIONS4, avec_consigne(explosion, 14)},
};
