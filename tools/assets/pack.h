// What the parts of kestravel-assets share: the picture record, the drawing helpers over
// Cairo, what the game expects of each file (geometry, music lengths, from the manifest),
// and the entry points of the generator, the checker and the review sheet. The list of
// files itself is the game's slot table (shell/table_ressources.h, from the same manifest
// objects/manifeste.def), not repeated here.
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
// Paints an Image onto a canvas so that Cairo can draw over it.
void poser(Toile& t, const Image& im);
// A vertical gradient that stays smooth in 16 bits. The display format keeps 5, 6 and 5
// bits and drops the rest, so a slow gradient would turn into bands dozens of rows tall:
// each pixel is put on that grid beforehand, the step up or down chosen by an 8 x 8
// ordered dither, which the conversion keeps as a fine even pattern.
void degrade_trame(Toile& t, int x0, int y0, int w, int h, Couleur haut, Couleur bas);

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

// ---- What the game expects (objects/manifeste.def) -------------------------------------

// What the checker holds a picture to.
enum Tenue {
    TENUE_EXACTE,   // exactly the size the generator draws
    TENUE_AU_PLUS,  // at most max_w x max_h: the place it is drawn at
    TENUE_LIBRE,    // any size: the game places it nowhere
    TENUE_POLICE,   // the level font: its top row marks the glyphs
};
struct Geometrie {
    int w, h;              // the size the generator draws (0 for the font: its glyphs' width)
    Tenue tenue;
    int max_w, max_h;      // TENUE_AU_PLUS: the largest size its place holds
    int nb_trames;         // frames side by side, left to right, none empty (0 = one picture)
    bool champ_libre;      // frame overlay: the play field must be all key colour
};
// A picture slot's geometry; null for a music or sound slot.
const Geometrie* geometrie_slot(int slot);
// The geometry of FICHIERS_DE_NIVEAU[i] (shell/table_ressources.h).
const Geometrie& geometrie_fichier_de_niveau(int i);

struct DureeMusique {
    double min_s, max_s;   // accepted length
    double cible_s;        // the length the generator makes
    bool repetee;          // boss music, started again as soon as it ends
};
// A music slot's length; null for any other slot.
const DureeMusique* duree_musique(int slot);

// ---- The generator, the checker and the review --------------------------------------

// What a drawing is given: its slot's size and frames (Geometrie) and its key ({0, 0, 0}
// when it has none).
struct Consigne {
    int w, h;
    int nb_trames;
    Couleur cle;
};
// Pictures, by picture slot or by the index of a level's own file (FICHIERS_DE_NIVEAU); the
// drawings are found in the drawing files' lists (tools/assets/dessins.h).
Image dessiner_slot(int slot);
Image dessiner_fichier_de_niveau(int i);
// Sound, by music or sound slot: interleaved stereo at 44100 Hz, in [-1, 1].
std::vector<float> synthetiser_slot(int slot);
// The Ogg stream serial of a music track: fixed per track, so a track is the same bytes
// wherever its slot falls.
int serie_ogg(int slot);
// One line per picture, track or sound of the manifest that the generator cannot make (no
// drawing, or two), on standard error; false if there was any.
bool verifier_dessins();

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
