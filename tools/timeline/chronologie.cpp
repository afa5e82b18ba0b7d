// kestravel-timeline: draws one level's timeline from the CSV that `kestravel-sim
// --timeline` writes (one row per frame of play: game_ms, enemies, enemy_bullets,
// player_shots, score): three stacked graphs over game time, enemies in play, bullets in
// flight (the enemies' and the player's) and the score. It reads nothing of the game.
//   kestravel-timeline IN.csv OUT.png "TITLE"
// Every row is five numbers separated by commas, each from 0 to 1e12 (a value that rounds
// the axis to infinity would make its steps endless); lines are read at most 4096
// characters long and 4 million rows deep, so a device such as /dev/zero is refused, not
// read until memory runs out. A bad row is named by its line number; the status is 1. The
// title must be UTF-8 text (cairo draws nothing at all after text that is not: the picture
// came out blank).
#include <cairo.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Under the leak checker: fontconfig's caches (cairo's text) live until exit by design.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

struct Ligne {
    double s;  // game seconds
    double ennemis, balles, tirs, score;
};

constexpr int LARGEUR = 640, HAUTEUR = 330;
// What a row may hold: the simulator writes some 30 characters a row, one row a frame (4
// million frames are over 14 hours of play), counts and milliseconds far below 1e12.
constexpr size_t LONGUEUR_MAX = 4096;
constexpr size_t LIGNES_MAX = 4'000'000;
constexpr double VALEUR_MAX = 1e12;
constexpr double MARGE_G = 48, MARGE_D = 12, HAUT_TITRE = 26, HAUT_AXE = 24;

// The smallest "round" step (1, 2 or 5 times a power of ten) that cuts max into <= n parts.
double pas_rond(double max, int n) {
    double p = 1;
    while (p * 10 <= max / n) p *= 10;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (p * m * n >= max) return p * m;
    return p * 10;
}

void texte(cairo_t* cr, const std::string& s, double x, double y, double taille, bool droite = false) {
    cairo_set_font_size(cr, taille);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, droite ? x - e.x_advance : x, y);
    cairo_show_text(cr, s.c_str());
}

// One graph in the band y0 .. y0 + h: the series given, each in its colour, with a grid.
void graphe(cairo_t* cr, const std::vector<Ligne>& l, double duree, double y0, double h, const char* nom,
            const std::vector<std::pair<double Ligne::*, const double*>>& series) {
    const double x0 = MARGE_G, w = LARGEUR - MARGE_G - MARGE_D;
    double max = 1;
    for (const Ligne& p : l)
        for (const auto& [champ, c] : series) max = std::max(max, p.*champ);
    const double pas = pas_rond(max, 3);
    const int marques = int(std::ceil(max / pas));  // 3 or 4: max is at most 1e12
    max = pas * marques;
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.24);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i <= marques; ++i) {
        const double v = i * pas;
        const double y = y0 + h - h * v / max;
        cairo_set_source_rgb(cr, 0.3, 0.32, 0.42);
        cairo_move_to(cr, x0, std::round(y) + 0.5);
        cairo_line_to(cr, x0 + w, std::round(y) + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.75, 0.77, 0.85);
        char t[32];
        std::snprintf(t, sizeof t, "%g", v);
        texte(cr, t, x0 - 4, y + 4, 10, true);
    }
    cairo_set_line_width(cr, 1.2);
    for (const auto& [champ, c] : series) {
        cairo_set_source_rgb(cr, c[0], c[1], c[2]);
        bool premier = true;
        for (const Ligne& p : l) {
            const double x = x0 + w * p.s / duree, y = y0 + h - h * (p.*champ) / max;
            if (premier) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
            premier = false;
        }
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.96);
    texte(cr, nom, x0 + 6, y0 + 13, 11);
}

// The next line of f without its end, at most LONGUEUR_MAX characters: false at the end of
// the file, or when the line is longer (then *trop_longue is set) or the file cannot be read.
bool lire_ligne(std::FILE* f, std::string* ligne, bool* trop_longue) {
    ligne->clear();
    int c;
    while ((c = std::getc(f)) != EOF && c != '\n') {
        if (ligne->size() == LONGUEUR_MAX) {
            *trop_longue = true;
            return false;
        }
        ligne->push_back(char(c));
    }
    return c == '\n' || !ligne->empty();
}

// The line as a message shows it: control characters (a NUL, a tab) written \xNN.
std::string visible(const std::string& ligne) {
    std::string v;
    for (unsigned char c : ligne) {
        if (c < 0x20 || c == 0x7F) {
            char e[5];
            std::snprintf(e, sizeof e, "\\x%02X", c);
            v += e;
        } else {
            v += char(c);
        }
    }
    return v;
}

// Five numbers separated by commas (spaces around them allowed), each finite and from 0 to
// VALEUR_MAX; empty when the row is good, otherwise what is wrong with it.
std::string lire_rangee(const std::string& ligne, Ligne* p) {
    double* champs[5] = {&p->s, &p->ennemis, &p->balles, &p->tirs, &p->score};
    size_t debut = 0;
    for (int i = 0; i < 5; ++i) {
        const size_t fin = i < 4 ? ligne.find(',', debut) : ligne.size();
        if (fin == std::string::npos) return "cannot read \"" + visible(ligne) + "\": it needs five numbers separated by commas";
        std::string champ = ligne.substr(debut, fin - debut);
        champ.erase(0, champ.find_first_not_of(" \t\r"));
        champ.erase(champ.find_last_not_of(" \t\r") + 1);
        char* reste = nullptr;
        errno = 0;
        const double v = champ.empty() ? 0 : std::strtod(champ.c_str(), &reste);
        if (champ.empty() || reste != champ.c_str() + champ.size())
            return "cannot read \"" + visible(ligne) + "\": it needs five numbers separated by commas";
        if (!std::isfinite(v) || v < 0 || v > VALEUR_MAX)
            return "the value " + champ + " is not a number from 0 to 1e12";
        *champs[i] = v;
        debut = fin + 1;
    }
    return "";
}

// True when the text is UTF-8: no stray or missing continuation byte, no overlong form, no
// UTF-16 surrogate, nothing past U+10FFFF.
bool est_utf8(const char* texte) {
    const auto* p = reinterpret_cast<const unsigned char*>(texte);
    while (*p) {
        const unsigned c = *p;
        int suite = 0;
        unsigned min = 0, v = 0;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            suite = 1, min = 0x80, v = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2, min = 0x800, v = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3, min = 0x10000, v = c & 0x07;
        } else {
            return false;
        }
        for (int i = 1; i <= suite; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            v = v << 6 | (p[i] & 0x3F);
        }
        if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        p += suite + 1;
    }
    return true;
}

// The CSV opened for reading; null when it cannot be read (it said so). A pipe is fine
// (kestravel-timeline <(kestravel-sim ...)); a folder opens but reads nothing.
std::FILE* ouvrir_csv(const char* chemin) {
    std::FILE* f = std::fopen(chemin, "r");
    struct stat st;
    if (f && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        f = nullptr;
    }
    if (!f) std::fprintf(stderr, "kestravel-timeline: cannot read %s: %s\n", chemin, std::strerror(errno));
    return f;
}

// The rows after the header, in game seconds; the file is closed. False when a row is
// wrong, the file cannot be read or holds no frame (it said so).
bool lire_csv(std::FILE* f, const char* chemin, std::vector<Ligne>* l) {
    std::string ligne, erreur;
    bool trop_longue = false;
    size_t numero = 1;
    if (lire_ligne(f, &ligne, &trop_longue)) {  // the header
        while (++numero, lire_ligne(f, &ligne, &trop_longue)) {
            if (l->size() == LIGNES_MAX) {
                erreur = "more than " + std::to_string(LIGNES_MAX) + " rows: no level is played that long";
                break;
            }
            Ligne p{};
            erreur = lire_rangee(ligne, &p);
            if (!erreur.empty()) break;
            p.s /= 1000.0;
            l->push_back(p);
        }
    }
    if (trop_longue) erreur = "longer than " + std::to_string(LONGUEUR_MAX) + " characters";
    if (erreur.empty() && std::ferror(f)) {
        std::fprintf(stderr, "kestravel-timeline: cannot read %s: %s\n", chemin, std::strerror(errno));
        std::fclose(f);
        return false;
    }
    std::fclose(f);
    if (!erreur.empty()) {
        std::fprintf(stderr, "kestravel-timeline: %s line %zu: %s\n", chemin, numero, erreur.c_str());
        return false;
    }
    if (l->empty()) {
        std::fprintf(stderr, "kestravel-timeline: %s has no frame\n", chemin);
        return false;
    }
    return true;
}

// The picture: the title, the three graphs and the time axis, in game seconds. Null when
// the drawing failed (it said so): a drawing that failed draws nothing after the failure,
// and a blank picture is no success.
cairo_surface_t* dessiner_chronologie(const std::vector<Ligne>& l, const char* titre) {
    double duree = 1.0;
    for (const Ligne& p : l) duree = std::max(duree, p.s);

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, LARGEUR, HAUTEUR);
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0.07, 0.08, 0.12);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    texte(cr, titre, MARGE_G, 18, 14);

    static const double BLANC[3] = {0.95, 0.95, 0.95}, ROUGE[3] = {1.0, 0.35, 0.3}, JAUNE[3] = {1.0, 0.85, 0.3},
                        VERT[3] = {0.4, 0.9, 0.5};
    const double h = (HAUTEUR - HAUT_TITRE - HAUT_AXE - 2 * 8) / 3.0;
    double y = HAUT_TITRE;
    graphe(cr, l, duree, y, h, "enemies in play", {{&Ligne::ennemis, BLANC}});
    y += h + 8;
    graphe(cr, l, duree, y, h, "bullets in flight: enemies' (red), player's (yellow)",
           {{&Ligne::balles, ROUGE}, {&Ligne::tirs, JAUNE}});
    y += h + 8;
    graphe(cr, l, duree, y, h, "score", {{&Ligne::score, VERT}});
    y += h;
    // The time axis, in game seconds.
    cairo_set_source_rgb(cr, 0.75, 0.77, 0.85);
    const double pas = pas_rond(duree, 8), w = LARGEUR - MARGE_G - MARGE_D;
    const int marques = int(std::floor(duree / pas + 1e-9));  // at most 8
    for (int i = 0; i <= marques; ++i) {
        const double t = i * pas;
        char e[32];
        std::snprintf(e, sizeof e, "%gs", t);
        texte(cr, e, MARGE_G + w * t / duree - 6, y + 14, 10);
    }
    const cairo_status_t dessin = cairo_status(cr);
    cairo_destroy(cr);
    if (dessin != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "kestravel-timeline: cannot draw the timeline: %s\n", cairo_status_to_string(dessin));
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kestravel-timeline IN.csv OUT.png \"TITLE\"\n");
        return 2;
    }
    if (!est_utf8(argv[3])) {
        std::fprintf(stderr, "kestravel-timeline: the title is not UTF-8 text\n");
        return 2;
    }
    std::FILE* f = ouvrir_csv(argv[1]);
    if (!f) return 1;
    std::vector<Ligne> l;
    if (!lire_csv(f, argv[1], &l)) return 1;
    cairo_surface_t* s = dessiner_chronologie(l, argv[3]);
    if (!s) return 1;
    const bool ok = cairo_surface_write_to_png(s, argv[2]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!ok) std::fprintf(stderr, "kestravel-timeline: cannot write %s\n", argv[2]);
    return ok ? 0 : 1;
}
