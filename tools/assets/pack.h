// What the parts of kestravel-assets share: the picture record, the drawing helpers over
// Cairo, the table of what the game expects of each file (geometry, music lengths), and
// the entry points of the generator, the checker and the review sheet. The list of files
// itself is the game's slot table (shell/table_ressources.h), not repeated here.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "objects/champ.h"   // the play field, between the side panels of the frame overlay

// ---- Colours and pictures -------------------------------------------------------------

struct Couleur {
    uint8_t r, g, b;
};

// An opaque picture, one 0x00RRGGBB value per pixel, row after row.
struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    Image() = default;
    Image(int largeur, int hauteur, uint32_t fond = 0)
        : w(largeur), h(hauteur), px(static_cast<size_t>(largeur) * hauteur, fond) {}
    uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

inline uint32_t valeur(Couleur c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }
inline Couleur couleur_de(uint32_t v) { return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
Couleur melanger(Couleur a, Couleur b, double t);  // t = 0 gives a, 1 gives b
// The 16-bit display format keeps 5, 6 and 5 bits: two colours that agree there look alike
// to the colour key once converted.
inline uint16_t en_565(uint32_t v) {
    return uint16_t((((v >> 16) & 0xF8) << 8) | (((v >> 8) & 0xFC) << 3) | ((v & 0xF8) >> 3));
}

// A colour family: the game's colour rule is read from these at a glance.
struct Teinte {
    Couleur fonce, base, clair;
};
extern const Teinte ROUGE, BLEU, NEUTRE, BLANC, ACIER;

// ---- Drawing --------------------------------------------------------------------------

// A transparent ARGB canvas with its Cairo context.
struct Toile {
    int w, h;
    cairo_surface_t* surface;
    cairo_t* cr;
    Toile(int largeur, int hauteur);
    ~Toile();
    Toile(const Toile&) = delete;
    Toile& operator=(const Toile&) = delete;
};

// The canvas composited over black, for opaque pictures (antialiasing kept).
Image en_image(const Toile& t);
// A keyed sprite: every pixel at least half covered takes its own colour at full
// strength, every other pixel is exactly the key: no blended fringe around the sprite.
Image en_sprite(const Toile& t, Couleur cle);
// Moves every visible pixel that the 16-bit display format would merge with the key.
void proteger_cle(Image& im, Couleur cle);
// A picture drawn straight into an Image, for sprites built pixel by pixel.
void coller(Image& dst, const Image& src, int x, int y);

void source(cairo_t* cr, Couleur c, double alpha = 1.0);
void rectangle_arrondi(cairo_t* cr, double x, double y, double w, double h, double r);

enum Alignement { GAUCHE, CENTRE, DROITE };
// Text in the game's font (DejaVu Sans, bold when asked); y is the baseline.
void texte(cairo_t* cr, const std::string& s, double x, double y, double taille, Alignement a,
           bool gras = true);
double largeur_texte(cairo_t* cr, const std::string& s, double taille, bool gras = true);
// Text with a dark outline, for titles over busy pictures.
void texte_contour(cairo_t* cr, const std::string& s, double x, double y, double taille,
                   Alignement a, Couleur plein, Couleur bord, double epaisseur);
// Stops with a message when the font is not the DejaVu one (the pack would differ).
void verifier_police();

// Deterministic random numbers: the same seed gives the same pack.
struct Hasard {
    uint64_t etat;
    explicit Hasard(uint64_t graine) : etat(graine * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t suivant();
    double uniforme();                  // [0, 1)
    double entre(double a, double b);   // [a, b)
    int entier(int n);                  // [0, n)
};

// Value noise that repeats every periode_x by periode_y pixels, in [0, 1], sum of octaves
// whose cells divide both periods (backgrounds wrap around without a seam).
double bruit(double x, double y, int periode_x, int periode_y, int cellule, int octaves,
             uint32_t graine);

// ---- Files ----------------------------------------------------------------------------

bool ecrire_png(const Image& im, const std::string& chemin);
bool ecrire_bmp(const Image& im, const std::string& chemin);
bool ecrire_wav(const std::vector<float>& stereo, const std::string& chemin);
// Ogg Vorbis of interleaved stereo samples at 44100 Hz; serial fixed by the seed.
bool ecrire_ogg(const std::vector<float>& stereo, const std::string& chemin, int serie);

// ---- What the game expects ------------------------------------------------------------

struct Geometrie {
    int premier, dernier;  // slots; -1 for the extra files named by chemin
    const char* chemin;
    int w, h;              // exact size; 0 when any size will do
    int max_w, max_h;      // when w is 0: the largest size that fits its place (0 = any)
    int nb_images;         // frames side by side, left to right (0 = a single picture)
    bool champ_libre;      // frame overlay: the play field must be all key colour
};
extern const std::vector<Geometrie> GEOMETRIES;
// The entry of a slot, or of an extra file by path; null when the game places it nowhere.
const Geometrie* geometrie_slot(int slot);
const Geometrie* geometrie_fichier(const char* chemin);

struct DureeMusique {
    const char* chemin;
    double min_s, max_s;   // accepted length
    double cible_s;        // the length the generator makes
    bool boucle;           // boss music, restarted at once when it ends
};
extern const std::vector<DureeMusique> DUREES;
const DureeMusique* duree_musique(const char* chemin);

// The extra files that every level loads on its own, beside the catalogue.
extern const char* const FICHIERS_EXTRA[2];  // FICHIER_POLICE_NIVEAU, FICHIER_SCORE_NIVEAU

// ---- The generator, the checker and the review --------------------------------------

// Pictures, by slot (0 to 188) or extra path. The slot's key, if any, is already applied.
Image dessiner_slot(int slot);
Image dessiner_extra(const std::string& chemin);
// Sound, by slot (189 to 210): interleaved stereo at 44100 Hz, in [-1, 1].
std::vector<float> synthetiser_slot(int slot);

// Writes the named files (all when the list is empty) into dossier; returns false and
// prints the file when one cannot be written. Each file is written in a scratch folder of
// the run's own beside its name (PREFIXE_ATELIER and the run's pid) and renamed into place;
// the scratch folders go when the run ends, Ctrl+C and SIGTERM included (it then ends by
// that signal), and those of a run that was killed outright go with the next generation.
bool generer_pack(const std::string& dossier, const std::vector<std::string>& seulement, int fils);
constexpr const char* PREFIXE_ATELIER = ".kestravel-assets-";
// The scratch folders in the pack's folders (DIR, DIR/Images, DIR/Sound, the icons'): all of them, or
// only those whose run is over (no process has their pid).
std::vector<std::string> ateliers_laisses(const std::string& dossier, bool seulement_morts);
// The desktop icon, cote x cote with alpha (tools/assets/icone.cpp); the whole pack writes
// it at 64 beside Images/ and Sound/ as kestravel.png, and at every size of the desktop's
// icon theme under icons/ (tools/assets/icones.h).
bool ecrire_icone(const std::string& chemin, int cote = 64);
// Prints one line per problem and returns their number.
int verifier_pack(const std::string& dossier);
// One picture of every image of the folder with its slot number. Each file that cannot be
// read is added to illisibles ("Images/X.png: why") and its cell says so; false when the
// picture cannot be written.
bool dessiner_planche(const std::string& dossier, const std::string& sortie, std::vector<std::string>* illisibles);
// Mock frames of each level: background, frame overlay, HUD, ship, enemies and bullets;
// unreadable files as for the sheet (their places stay empty).
bool dessiner_scenes(const std::string& dossier, const std::string& sortie, std::vector<std::string>* illisibles);
