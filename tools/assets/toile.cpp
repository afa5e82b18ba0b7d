// Drawing and writing helpers of the asset generator: Cairo canvases, keyed sprites
// without fringes, text in the DejaVu font, periodic noise, and the four file formats the
// game's loaders read (PNG, uncompressed BMP, PCM WAV, Ogg Vorbis). No art lives here.
#include <SDL.h>
#include <cairo-ft.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/assets/pack.h"

// Each tint lists its three shades from dark to light.
const Teinte ROUGE{{120, 12, 20}, {226, 38, 38}, {255, 150, 130}};
const Teinte BLEU{{14, 36, 130}, {40, 112, 255}, {150, 210, 255}};
const Teinte NEUTRE{{92, 74, 28}, {196, 164, 64}, {250, 232, 150}};
const Teinte BLANC{{120, 124, 136}, {214, 218, 228}, {250, 250, 255}};
const Teinte ACIER{{44, 48, 60}, {104, 112, 128}, {168, 176, 192}};

// t is clamped, so a factor outside 0 to 1 gives one of the two ends. The difference is taken as
// an int and may be negative. Rounding is to the nearest: from 62 to 120 at 0.25 is 76.5, stored
// as 77.
Couleur melanger(Couleur a, Couleur b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Toile::Toile(int largeur, int hauteur) : w(largeur), h(hauteur) {
    // A new ARGB32 surface starts fully transparent, which is what lets en_sprite tell the pixels
    // nobody drew from the drawn ones.
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    cairo_font_options_t* o = cairo_font_options_create();
    // Fixed rendering options: the pack must not depend on the machine's font settings.
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

Toile::~Toile() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

namespace {

// Reads one canvas pixel as straight (not premultiplied) colour and its coverage.
void lire(const Toile& t, int x, int y, Couleur* c, int* alpha) {
    // The bytes may only be read once Cairo has finished its pending drawing.
    cairo_surface_flush(t.surface);
    const unsigned char* d = cairo_image_surface_get_data(t.surface);
    int pas = cairo_image_surface_get_stride(t.surface);
    uint32_t v;
    // ARGB32 pixels are 32-bit words in the machine's own byte order with alpha on top, so the
    // word is copied whole and then shifted, which works on either endianness.
    std::memcpy(&v, d + y * pas + x * 4, 4);
    int a = int(v >> 24);
    *alpha = a;
    // Without coverage there is no colour to recover, and the division below would be by zero.
    if (a == 0) {
        *c = {0, 0, 0};
        return;
    }
    // Undoes the premultiplication, rounding to the nearest: a stored 64 at alpha 128 gives (16320
    // + 64) / 128 = 128. The minimum keeps the result within a byte.
    auto canal = [a](uint32_t p) { return uint8_t(std::min(255u, (p * 255 + a / 2) / a)); };
    *c = {canal((v >> 16) & 255), canal((v >> 8) & 255), canal(v & 255)};
}

}  // namespace

// Keeps every pixel, without a key or a threshold: a half covered edge comes out mixed with black.
// It suits canvases that are painted all over, where en_sprite suits shapes to be cut out.
Image en_image(const Toile& t) {
    Image im(t.w, t.h);
    cairo_surface_flush(t.surface);
    const unsigned char* d = cairo_image_surface_get_data(t.surface);
    int pas = cairo_image_surface_get_stride(t.surface);
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
            uint32_t v;
            std::memcpy(&v, d + y * pas + x * 4, 4);
            im.at(x, y) = v & 0xFFFFFF;  // premultiplied over black is the colour itself
        }
    return im;
}

// Starts from an image full of key colour and copies only the pixels at least half covered, in
// their straight colour. An edge is therefore either drawn or key, never a blend of the two that
// would show as a fringe.
Image en_sprite(const Toile& t, Couleur cle) {
    Image im(t.w, t.h, valeur(cle));
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
            Couleur c;
            int a;
            lire(t, x, y, &c, &a);
            // A drawn pixel of exactly the key colour would vanish in the game, and proteger_cle
            // skips exact matches as background. Flipping bit 3 of each channel moves it off the
            // key here: key 0x000000 gives 0x080808.
            if (a >= 128) im.at(x, y) = valeur(c) == valeur(cle) ? valeur(cle) ^ 0x080808 : valeur(c);
        }
    proteger_cle(im, cle);
    return im;
}

// Changes pixels that differ from the key in 24 bits but share its 16-bit value, since they would
// turn transparent on a 16-bit screen. Exact key pixels are left as they are, so a drawn pixel
// must be moved off the key before this call.
void proteger_cle(Image& im, Couleur cle) {
    uint32_t k = valeur(cle);
    uint16_t k565 = en_565(k);
    // Away from the key: brighter for a dark key, darker for a light one.
    int sens = (cle.r + cle.g + cle.b) < 384 ? 1 : -1;
    for (uint32_t& p : im.px) {
        if (p == k || en_565(p) != k565) continue;
        Couleur c = couleur_de(p);
        // 12 is more than one step of a 16-bit channel (8 for 5 bits, 4 for 6 bits), so the pixel
        // leaves the key's value. With a black key, (3, 2, 5) becomes (15, 14, 17). The clamp
        // stops a channel near its limit from wrapping round.
        auto pousser = [sens](uint8_t x) { return uint8_t(std::clamp(int(x) + 12 * sens, 0, 255)); };
        p = valeur({pousser(c.r), pousser(c.g), pousser(c.b)});
    }
}

// A plain copy: key-coloured pixels of src overwrite dst like the others. What falls outside dst
// is dropped, so negative offsets are allowed.
void coller(Image& dst, const Image& src, int x0, int y0) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int X = x0 + x, Y = y0 + y;
            if (X >= 0 && Y >= 0 && X < dst.w && Y < dst.h) dst.at(X, Y) = src.at(x, y);
        }
}

// Writes straight into the canvas memory from its top left corner, so the context's clip,
// transform and operator have no effect. Whatever the image covers is replaced, and the excess is
// cut off.
void poser(Toile& t, const Image& im) {
    cairo_surface_flush(t.surface);
    unsigned char* d = cairo_image_surface_get_data(t.surface);
    int pas = cairo_image_surface_get_stride(t.surface);
    for (int y = 0; y < im.h && y < t.h; ++y)
        for (int x = 0; x < im.w && x < t.w; ++x) {
            // Alpha must be set to full, or Cairo would take the pixel as uncovered.
            uint32_t v = im.at(x, y) | 0xFF000000u;
            std::memcpy(d + y * pas + x * 4, &v, 4);
        }
    // Tells Cairo that the memory changed behind its back; it could otherwise go on using what it
    // had cached.
    cairo_surface_mark_dirty(t.surface);
}

// A vertical gradient already reduced to 5, 6 and 5 bits per channel, with an 8 x 8 ordered
// pattern standing in for the lost shades. Only the right and bottom are clipped to the canvas, so
// x0 and y0 must not be negative.
void degrade_trame(Toile& t, int x0, int y0, int w, int h, Couleur haut, Couleur bas) {
    static const int BAYER[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                    {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                                    {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                                    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
    cairo_surface_flush(t.surface);
    unsigned char* d = cairo_image_surface_get_data(t.surface);
    const int pas = cairo_image_surface_get_stride(t.surface);
    for (int y = y0; y < y0 + h && y < t.h; ++y) {
        const double f = (y - y0 + 0.5) / h;
        for (int x = x0; x < x0 + w && x < t.w; ++x) {
            // The threshold lies strictly between 0 and 1 and depends on the canvas position, not
            // on x0 and y0, so neighbouring areas share one pattern.
            const double seuil = (BAYER[y & 7][x & 7] + 0.5) / 64.0;
            // One channel on a grid of 2^bits steps, written back so that dropping the low
            // bits gives the step again.
            auto canal = [&](uint8_t a, uint8_t b, int bits) {
                const int n = (1 << bits) - 1;
                // Worked on 5 bits: a value of 31 is 31 * 31 / 255 = 3.77 steps. Adding the
                // threshold and truncating gives step 4 on 49 of the 64 cells and 3 on the others,
                // which averages close to 3.77.
                const double v = (a + (b - a) * f) * n / 255.0;
                const int q = std::clamp(static_cast<int>(v + seuil), 0, n);
                // The step's high bits are repeated in the low ones so that the range still
                // reaches 255: step 4 of 31 becomes 32 | 1 = 33, and step 31 becomes 255.
                return uint32_t((q << (8 - bits)) | (q >> (2 * bits - 8)));
            };
            const uint32_t v = 0xFF000000u | canal(haut.r, bas.r, 5) << 16 | canal(haut.g, bas.g, 6) << 8 |
                               canal(haut.b, bas.b, 5);
            std::memcpy(d + y * pas + x * 4, &v, 4);
        }
    }
    cairo_surface_mark_dirty(t.surface);
}

void source(cairo_t* cr, Couleur c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void rectangle_arrondi(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half a side would make the corner arcs overlap.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to the current point. The
    // straight sides need no call: cairo_arc draws them from one corner to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

namespace {

void choisir_police(cairo_t* cr, double taille, bool gras) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           gras ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, taille);
}

// Measures with the font now set on the context, so choisir_police has to come first. The advance
// is used, not the inked width: centred on 125, a text with an advance of 60 starts at 95.
double depart(cairo_t* cr, const std::string& s, double x, Alignement a) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    if (a == CENTRE) return x - e.x_advance / 2;
    if (a == DROITE) return x - e.x_advance;
    return x;
}

}  // namespace

double largeur_texte(cairo_t* cr, const std::string& s, double taille, bool gras) {
    choisir_police(cr, taille, gras);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

void texte(cairo_t* cr, const std::string& s, double x, double y, double taille, Alignement a,
           bool gras) {
    choisir_police(cr, taille, gras);
    cairo_move_to(cr, depart(cr, s, x, a), y);
    cairo_show_text(cr, s.c_str());
    // Showing text leaves a current point at its end; clearing it keeps the next shape from being
    // joined to it.
    cairo_new_path(cr);
}

void texte_contour(cairo_t* cr, const std::string& s, double x, double y, double taille,
                   Alignement a, Couleur plein, Couleur bord, double epaisseur) {
    choisir_police(cr, taille, true);
    cairo_move_to(cr, depart(cr, s, x, a), y);
    cairo_text_path(cr, s.c_str());
    source(cr, bord);
    cairo_set_line_width(cr, epaisseur);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first and the fill covers its inner half, so only half of epaisseur shows
    // around the letters: 1.5 for a width of 3. The path is preserved for that fill.
    cairo_stroke_preserve(cr);
    source(cr, plein);
    cairo_fill(cr);
}

// Cairo silently takes another font when the one asked for is not installed, which would change
// the drawn text. The font really chosen is therefore looked up, and the program ends with status
// 1 if it is not the right one.
void verifier_police() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    choisir_police(cr, 12, true);
    cairo_scaled_font_t* f = cairo_get_scaled_font(cr);
    // Stays "?" when the font does not come from FreeType, which fails the test below.
    std::string famille = "?";
    if (cairo_scaled_font_get_type(f) == CAIRO_FONT_TYPE_FT) {
        FT_Face face = cairo_ft_scaled_font_lock_face(f);
        if (face && face->family_name) famille = face->family_name;
        // Each lock needs its unlock, even when the face is null. The name was copied into
        // famille, so it outlives the face.
        cairo_ft_scaled_font_unlock_face(f);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    if (famille.rfind("DejaVu Sans", 0) != 0) {
        std::fprintf(stderr, "kestravel-assets: the DejaVu Sans font (fonts-dejavu-core) is needed, found \"%s\"\n",
                     famille.c_str());
        std::exit(1);
    }
}

// A xorshift generator with a final multiplication, of which the high 32 bits are kept. The same
// state gives the same sequence on any machine. A state of zero would stay zero for ever.
uint32_t Hasard::suivant() {
    etat ^= etat >> 12;
    etat ^= etat << 25;
    etat ^= etat >> 27;
    return uint32_t((etat * 0x2545F4914F6CDD1Dull) >> 32);
}
// Divides by 2^32, so the result can be 0 but never 1.
double Hasard::uniforme() { return suivant() / 4294967296.0; }
double Hasard::entre(double a, double b) { return a + (b - a) * uniforme(); }
// From 0 to n - 1; n must be positive, as zero would divide by zero.
int Hasard::entier(int n) { return int(suivant() % uint32_t(n)); }

namespace {

// A fixed value from 0 to 1 for each lattice point, hashed from its coordinates and the seed. The
// arithmetic is unsigned, so overflow wraps in a defined way.
double treillis(int ix, int iy, uint32_t graine) {
    uint32_t h = uint32_t(ix) * 374761393u + uint32_t(iy) * 668265263u + graine * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Keeps 0, 0.5 and 1 in place with a flat slope at both ends, so the noise shows no crease along
// the cell borders.
double lisse(double t) { return t * t * (3 - 2 * t); }

}  // namespace

// Adds octaves, each with cells half as wide and half the weight, then divides by the total
// weight, which keeps the result from 0 to 1. Four octaves weigh 1 + 0.5 + 0.25 + 0.125 = 1.875.
// The pattern joins up at its edges when both periods are multiples of the cell, and the cell must
// not be larger than either period.
double bruit(double x, double y, int periode_x, int periode_y, int cellule, int octaves,
             uint32_t graine) {
    double somme = 0, poids = 0, amplitude = 1;
    for (int o = 0; o < octaves && cellule >= 1; ++o, cellule /= 2, amplitude *= 0.5) {
        int nx = periode_x / cellule, ny = periode_y / cellule;
        double fx = x / cellule, fy = y / cellule;
        int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        double tx = lisse(fx - x0), ty = lisse(fy - y0);
        auto v = [&](int i, int j) {
            // Wraps the indices for the tiling, negatives included: with 16 cells, -1 becomes 15
            // and 16 becomes 0. The seed shifts with the octave so that the layers do not repeat
            // one lattice.
            return treillis(((i % nx) + nx) % nx, ((j % ny) + ny) % ny, graine + uint32_t(o) * 977u);
        };
        double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
        double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
        somme += amplitude * (a + (b - a) * ty);
        poids += amplitude;
    }
    return poids > 0 ? somme / poids : 0;
}

bool ecrire_png(const Image& im, const std::string& chemin) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, im.w, im.h);
    unsigned char* d = cairo_image_surface_get_data(s);
    int pas = cairo_image_surface_get_stride(s);
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            uint32_t v = im.at(x, y) | 0xFF000000u;
            std::memcpy(d + y * pas + x * 4, &v, 4);
        }
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, chemin.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool ecrire_bmp(const Image& im, const std::string& chemin) {
    // 24 bits per pixel, uncompressed: what SDL_LoadBMP_RW reads back exactly.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, im.w, im.h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < im.h; ++y) {
        // Rows are reached through pitch because SDL may pad them: 83 pixels take 249 bytes, and
        // the row can be longer.
        auto* ligne = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < im.w; ++x) {
            uint32_t v = im.at(x, y);
            // 24-bit surfaces keep their bytes in memory order, blue first on little-endian.
            ligne[x * 3 + 0] = uint8_t(v);
            ligne[x * 3 + 1] = uint8_t(v >> 8);
            ligne[x * 3 + 2] = uint8_t(v >> 16);
        }
    }
    SDL_UnlockSurface(s);
    bool ok = SDL_SaveBMP(s, chemin.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

namespace {

// Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767 and -1 gives -32767. Louder
// samples are clipped, not wrapped.
int16_t echantillon(float v) {
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Writes the low bytes first, as RIFF wants, whatever the machine: 44100 on 4 bytes is 44 AC 00
// 00.
void mot(std::FILE* f, uint32_t v, int octets) {
    for (int i = 0; i < octets; ++i) std::fputc(int((v >> (8 * i)) & 255), f);
}

}  // namespace

bool ecrire_wav(const std::vector<float>& stereo, const std::string& chemin) {
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f) return false;
    // Two bytes per sample, left and right counted apart: one second is 88200 samples, or 176400
    // bytes.
    uint32_t octets = uint32_t(stereo.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The size of all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    mot(f, 36 + octets, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    mot(f, 16, 4);
    mot(f, 1, 2);          // PCM
    mot(f, 2, 2);          // stereo
    mot(f, 44100, 4);
    mot(f, 44100 * 4, 4);  // bytes per second
    mot(f, 4, 2);          // bytes per frame
    mot(f, 16, 2);
    std::fwrite("data", 1, 4, f);
    mot(f, octets, 4);
    std::vector<uint8_t> d(octets);
    for (size_t i = 0; i < stereo.size(); ++i) {
        auto v = uint16_t(echantillon(stereo[i]));
        d[2 * i] = uint8_t(v);
        d[2 * i + 1] = uint8_t(v >> 8);
    }
    bool ok = std::fwrite(d.data(), 1, d.size(), f) == d.size();
    // fclose comes first in the test so that the file is closed even after a failed write; it also
    // reports errors met while emptying the buffer.
    return std::fclose(f) == 0 && ok;
}

// Samples go through the Vorbis encoder as blocks, then packets, then Ogg pages written to the
// file. The stream's serial number comes from the caller, so no random number enters the file.
bool ecrire_ogg(const std::vector<float>& stereo, const std::string& chemin, int serie) {
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, 44100, 0.1f) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole name is kept.
    vorbis_comment_add_tag(&vc, "TITLE", chemin.substr(chemin.rfind('/') + 1).c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", "Kestravel");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serie);
    ogg_packet entete, commentaires, code;
    vorbis_analysis_headerout(&vd, &vc, &entete, &commentaires, &code);
    // The three header packets go first and in this order. The flush below closes their page,
    // because Vorbis audio has to begin on a fresh page.
    ogg_stream_packetin(&os, &entete);
    ogg_stream_packetin(&os, &commentaires);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    bool ok = true;
    auto ecrire_page = [&]() {
        // After a failed write nothing more is written, but the encoding runs on to its end so
        // that everything is released in one place.
        ok = ok && std::fwrite(page.header, 1, page.header_len, f) == size_t(page.header_len);
        ok = ok && std::fwrite(page.body, 1, page.body_len, f) == size_t(page.body_len);
    };
    while (ogg_stream_flush(&os, &page)) ecrire_page();

    size_t trames = stereo.size() / 2, pos = 0;
    bool fini = false;
    while (!fini) {
        size_t n = std::min<size_t>(1024, trames - pos);
        if (n == 0) {
            // A count of zero tells the encoder that the input is over; it then hands out its last
            // blocks and marks the final packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** tampon = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                // The encoder wants one array per channel, so the interleaved pairs are split.
                tampon[0][i] = stereo[2 * (pos + i)];
                tampon[1][i] = stereo[2 * (pos + i) + 1];
            }
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet p;
            while (vorbis_bitrate_flushpacket(&vd, &p)) {
                ogg_stream_packetin(&os, &p);
                // A page comes out only once enough packets have gathered, so a packet may give
                // none.
                while (ogg_stream_pageout(&os, &page)) {
                    ecrire_page();
                    if (ogg_page_eos(&page)) fini = true;
                }
            }
        }
        // Ends the loop even if the last page has not come out yet; the flush that follows writes
        // it. Empty input also stops here, on the first turn.
        if (n == 0) fini = true;
    }
    while (ogg_stream_flush(&os, &page)) ecrire_page();
    // The encoder state refers to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0 && ok;
}
