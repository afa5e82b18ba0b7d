// The part of SDL 1.2 that the game calls directly, for the browser: surfaces in any of the
// true-colour formats the pack gives (24-bit pictures, the 16-bit screen and display format),
// colour keys, blits, fills, BMP loading, PNG pictures decoded by the browser when the pack
// was preloaded, file streams, the video mode and the error string. Emscripten's own SDL
// emulation cannot stand in: its headers are SDL 2's (other key codes, rectangles and event
// layout), its surfaces are canvases, and it has neither colour keys nor a display format.
// The game is compiled against SDL 1.2's headers and these definitions are linked instead.
//
// The pixels and their conversions follow SDL's own rules, so that a picture drawn here is
// the same, pixel for pixel, as the one the simulator draws: a conversion to fewer bits keeps
// the top bits of each component, a conversion to more bits scales them back in proportion,
// and a blit skips the source pixels equal to its colour key.
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/web/web.h"

namespace {

// SDL_GetError returns this very buffer, so a text must be copied to outlive the next error.
char erreur[512] = "";

SDL_Surface* ecran = nullptr;

// Counts the zero bits below the component: 0x07E0 gives 5. An empty mask returns at once, as the
// loop would never find a set bit.
int decalage(uint32_t masque) {
    if (!masque) return 0;
    int d = 0;
    while (!(masque & 1)) {
        masque >>= 1;
        ++d;
    }
    return d;
}

// How many of 8 bits the component cannot hold. Each turn clears the lowest set bit, so 0xF800
// counts 5 bits and loses 3. An empty mask loses all 8.
int perte(uint32_t masque) {
    int bits = 0;
    for (; masque; masque &= masque - 1) ++bits;
    return bits >= 8 ? 0 : 8 - bits;
}

// Every surface of this file is made here, with zeroed pixels and one reference, and is released
// by SDL_FreeSurface. On refusal it sets the error string and returns null.
SDL_Surface* nouvelle_surface(int largeur, int hauteur, int profondeur, uint32_t r, uint32_t g, uint32_t b,
                              uint32_t a) {
    if (largeur <= 0 || hauteur <= 0 || largeur > 16384 || hauteur > 16384) {
        SDL_SetError("Surface of %dx%d refused", largeur, hauteur);
        return nullptr;
    }
    if (profondeur != 16 && profondeur != 24 && profondeur != 32) {
        SDL_SetError("%d-bit surfaces are not supported in the browser", profondeur);
        return nullptr;
    }
    if (!r && !g && !b) {  // SDL's defaults for a true-colour surface without masks
        if (profondeur == 16) {
            r = 0xF800;
            g = 0x07E0;
            b = 0x001F;
        } else {
            r = 0xFF0000;
            g = 0x00FF00;
            b = 0x0000FF;
        }
    }
    auto* f = static_cast<SDL_PixelFormat*>(std::calloc(1, sizeof(SDL_PixelFormat)));
    auto* s = static_cast<SDL_Surface*>(std::calloc(1, sizeof(SDL_Surface)));
    const int octets = profondeur / 8;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and the row 16.
    const int pas = (largeur * octets + 3) & ~3;
    void* pixels = std::calloc(size_t(pas) * size_t(hauteur), 1);
    // The pitch is stored in 16 bits, so a 32-bit surface 16384 pixels wide, with its pitch of
    // 65536, is refused although it passed the size test. Freeing a null pointer does nothing, so
    // one exit serves all the failures.
    if (!f || !s || !pixels || pas > 65535) {
        std::free(f);
        std::free(s);
        std::free(pixels);
        SDL_SetError("Out of memory");
        return nullptr;
    }
    f->BitsPerPixel = static_cast<Uint8>(profondeur);
    f->BytesPerPixel = static_cast<Uint8>(octets);
    f->Rmask = r;
    f->Gmask = g;
    f->Bmask = b;
    f->Amask = a;
    f->Rshift = static_cast<Uint8>(decalage(r));
    f->Gshift = static_cast<Uint8>(decalage(g));
    f->Bshift = static_cast<Uint8>(decalage(b));
    f->Ashift = static_cast<Uint8>(decalage(a));
    f->Rloss = static_cast<Uint8>(perte(r));
    f->Gloss = static_cast<Uint8>(perte(g));
    f->Bloss = static_cast<Uint8>(perte(b));
    f->Aloss = static_cast<Uint8>(a ? perte(a) : 8);
    f->alpha = 255;
    s->flags = SDL_SWSURFACE;
    s->format = f;
    s->w = largeur;
    s->h = hauteur;
    s->pitch = static_cast<Uint16>(pas);
    s->pixels = pixels;
    // Starts as the whole surface; blits and fills are limited to it.
    s->clip_rect = {0, 0, static_cast<Uint16>(largeur), static_cast<Uint16>(hauteur)};
    s->refcount = 1;
    return s;
}

// Reads one pixel as a number with its first byte lowest, the order the masks are written for.
// Three-byte pixels are put together byte by byte, as no integer type has that size.
inline uint32_t lire(const uint8_t* p, int octets) {
    switch (octets) {
    case 2: return *reinterpret_cast<const uint16_t*>(p);
    case 3: return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    default: return *reinterpret_cast<const uint32_t*>(p);
    }
}

inline void ecrire(uint8_t* p, int octets, uint32_t v) {
    switch (octets) {
    case 2: *reinterpret_cast<uint16_t*>(p) = static_cast<uint16_t>(v); break;
    case 3:
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
        break;
    default: *reinterpret_cast<uint32_t*>(p) = v; break;
    }
}

// A component that lost bits widened back to 0..255 in proportion, rounded down, as SDL does.
inline uint8_t elargir(uint32_t v, int perte_bits) {
    if (perte_bits == 0) return static_cast<uint8_t>(v);
    // Divides by the largest value the component can hold, so 0 stays 0 and the maximum becomes
    // 255. With 5 bits, 16 gives 16 * 255 / 31 = 131.
    return static_cast<uint8_t>(v * 255 / ((1u << (8 - perte_bits)) - 1));
}

// Shifts and losses are derived from the masks, so comparing the masks is enough.
bool meme_format(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

// Goes through 8-bit components. The source's alpha is not carried over: SDL_MapRGB sets the alpha
// bits of the target, if it has any.
uint32_t convertir_pixel(uint32_t v, const SDL_PixelFormat* de, const SDL_PixelFormat* vers) {
    Uint8 r, g, b;
    SDL_GetRGB(v, de, &r, &g, &b);
    return SDL_MapRGB(vers, r, g, b);
}

// The blit itself, on rectangles already clipped to both surfaces.
void copier(SDL_Surface* src, int sx, int sy, SDL_Surface* dst, int dx, int dy, int w, int h, bool cle) {
    const SDL_PixelFormat* fs = src->format;
    const SDL_PixelFormat* fd = dst->format;
    const int os = fs->BytesPerPixel, od = fd->BytesPerPixel;
    // The bits that count when comparing with the colour key. Alpha is left out in 32-bit
    // surfaces, so a pixel matches the key whatever its alpha.
    const uint32_t masque = os == 4 ? ~fs->Amask : os == 3 ? 0xFFFFFFu : 0xFFFFu;
    const uint32_t valeur_cle = fs->colorkey & masque;
    const bool identique = meme_format(fs, fd);
    for (int y = 0; y < h; ++y) {
        const uint8_t* ls = static_cast<const uint8_t*>(src->pixels) + (sy + y) * src->pitch + sx * os;
        uint8_t* ld = static_cast<uint8_t*>(dst->pixels) + (dy + y) * dst->pitch + dx * od;
        if (identique && !cle) {
            // A surface may be blitted onto itself, so source and target may overlap within a row,
            // which memcpy does not allow.
            std::memmove(ld, ls, size_t(w) * os);
            continue;
        }
        // Keyed blits between 16-bit surfaces of the same format need no conversion, so whole
        // pixels are compared and copied directly.
        if (identique && os == 2) {
            const auto* ps = reinterpret_cast<const uint16_t*>(ls);
            auto* pd = reinterpret_cast<uint16_t*>(ld);
            const uint16_t k = static_cast<uint16_t>(valeur_cle);
            for (int x = 0; x < w; ++x)
                if (ps[x] != k) pd[x] = ps[x];
            continue;
        }
        for (int x = 0; x < w; ++x, ls += os, ld += od) {
            const uint32_t v = lire(ls, os);
            // The loop header moves both pointers, so a skipped pixel still advances the target
            // and leaves what was there.
            if (cle && (v & masque) == valeur_cle) continue;
            ecrire(ld, od, identique ? v : convertir_pixel(v, fs, fd));
        }
    }
}

SDL_Surface* surface_convertie(SDL_Surface* s, const SDL_PixelFormat* f) {
    SDL_Surface* c = nouvelle_surface(s->w, s->h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!c) return nullptr;
    // Copied without the key, so that pixels of the key colour are converted like the others. The
    // key then goes through the same conversion and still matches them: 24-bit 0xFF00FF becomes
    // 0xF81F in 16 bits. Colours that round to the same value, such as 0xF800F8, become
    // transparent too.
    copier(s, 0, 0, c, 0, 0, s->w, s->h, false);
    if (s->flags & SDL_SRCCOLORKEY) {
        c->flags |= SDL_SRCCOLORKEY;
        c->format->colorkey = convertir_pixel(s->format->colorkey, s->format, c->format);
    }
    return c;
}

// File streams on stdio, as SDL's own.
int rw_seek(SDL_RWops* c, int offset, int whence) {
    std::FILE* f = c->hidden.stdio.fp;
    if (std::fseek(f, offset, whence) != 0) {
        SDL_SetError("Error seeking in datastream");
        return -1;
    }
    // Returns the new position from the start of the file, not 0, on success.
    return static_cast<int>(std::ftell(f));
}
int rw_read(SDL_RWops* c, void* ptr, int size, int maxnum) {
    if (size <= 0 || maxnum <= 0) return 0;
    // Counts whole objects, not bytes. SDL_LoadBMP_RW asks for objects of size 1 to get a byte
    // count.
    return static_cast<int>(std::fread(ptr, size_t(size), size_t(maxnum), c->hidden.stdio.fp));
}
int rw_write(SDL_RWops* c, const void* ptr, int size, int num) {
    if (size <= 0 || num <= 0) return 0;
    return static_cast<int>(std::fwrite(ptr, size_t(size), size_t(num), c->hidden.stdio.fp));
}
int rw_close(SDL_RWops* c) {
    if (!c) return 0;
    // The file is closed only if the stream owns it, but the stream itself is freed either way.
    int r = c->hidden.stdio.autoclose ? std::fclose(c->hidden.stdio.fp) : 0;
    SDL_FreeRW(c);
    return r;
}

// Built byte by byte because the header fields read with it are not aligned on 4 bytes. The bytes
// 28 00 00 00 give 40.
uint32_t le32(const uint8_t* p) { return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The absolute path of a file of the program's folder, as the preloaded pack names it.
std::string chemin_absolu(const char* chemin) {
    if (chemin[0] == '/') return chemin;
    char dossier[1024];
    // If the current folder cannot be read, the path is taken from the root.
    std::string d = getcwd(dossier, sizeof dossier) ? dossier : "/";
    if (d.empty() || d.back() != '/') d += '/';
    return d + chemin;
}

}  // namespace

// Returns 0, leaving the sizes untouched, when the browser has no decoded picture under that path.
// HEAP32 is indexed in 4-byte units, hence the shift of each address by 2.
EM_JS(int, web_taille_image, (const char* chemin, int* largeur, int* hauteur), {
    var images = Module["preloadedImages"] || {};
    var c = images[UTF8ToString(chemin)];
    if (!c) return 0;
    HEAP32[largeur >> 2] = c.width;
    HEAP32[hauteur >> 2] = c.height;
    return 1;
});

// The browser's decoding of a preloaded picture, written as 24-bit RGB rows.
EM_JS(void, web_pixels_image, (const char* chemin, uint8_t* pixels, int pas), {
    var c = Module["preloadedImages"][UTF8ToString(chemin)];
    var lecteur = document.createElement("canvas");
    lecteur.width = c.width;
    lecteur.height = c.height;
    var contexte = lecteur.getContext("2d", {willReadFrequently : true});
    contexte.drawImage(c, 0, 0);
    var d = contexte.getImageData(0, 0, c.width, c.height).data;
    for (var y = 0; y < c.height; ++y) {
        // The target row starts at a multiple of the surface's pitch, padding included, while the
        // canvas data has 4 bytes per pixel and no padding. The fourth byte, alpha, is not copied.
        var o = pixels + y * pas, i = y * c.width * 4;
        for (var x = 0; x < c.width; ++x, i += 4, o += 3) {
            HEAPU8[o] = d[i];
            HEAPU8[o + 1] = d[i + 1];
            HEAPU8[o + 2] = d[i + 2];
        }
    }
});

EM_JS(void, web_titre, (const char* titre), { document.title = UTF8ToString(titre); });

extern "C" {

void SDL_SetError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // A longer message is cut to fit the buffer, terminator included.
    std::vsnprintf(erreur, sizeof erreur, format, args);
    va_end(args);
}

char* SDL_GetError(void) { return erreur; }

int SDL_Init(Uint32) { return 0; }

void SDL_Quit(void) { web_fin_du_programme(); }

SDL_Surface* SDL_SetVideoMode(int largeur, int hauteur, int profondeur, Uint32 drapeaux) {
    // Any other depth falls back to 16 bits, 24 included.
    if (profondeur != 16 && profondeur != 32) profondeur = 16;
    SDL_Surface* s = nouvelle_surface(largeur, hauteur, profondeur, 0, 0, 0, 0);
    if (!s) return nullptr;
    s->flags |= drapeaux & (SDL_FULLSCREEN | SDL_DOUBLEBUF);
    // The old screen is released only once the new one exists, so a refused mode leaves the
    // current one in place. Pointers to the old surface must not be used after this.
    if (ecran) SDL_FreeSurface(ecran);
    ecran = s;
    web_ouvrir_ecran(largeur, hauteur);
    return s;
}

SDL_Surface* SDL_GetVideoSurface(void) { return ecran; }

void SDL_WM_SetCaption(const char* titre, const char*) {
    if (titre) web_titre(titre);
}

// The flags are ignored: every surface is a software one. A colour key has to be set afterwards
// with SDL_SetColorKey.
SDL_Surface* SDL_CreateRGBSurface(Uint32, int largeur, int hauteur, int profondeur, Uint32 r, Uint32 g,
                                  Uint32 b, Uint32 a) {
    return nouvelle_surface(largeur, hauteur, profondeur, r, g, b, a);
}

void SDL_FreeSurface(SDL_Surface* s) {
    // Other holders may have raised the count, so the memory goes only when the last reference
    // does.
    if (!s || --s->refcount > 0) return;
    // Otherwise SDL_GetVideoSurface would return freed memory.
    if (s == ecran) ecran = nullptr;
    std::free(s->pixels);
    std::free(s->format);
    std::free(s);
}

// Pixels are always in ordinary memory, so they can be read and written without a lock.
int SDL_LockSurface(SDL_Surface*) { return 0; }
void SDL_UnlockSurface(SDL_Surface*) {}

int SDL_SetColors(SDL_Surface*, SDL_Color*, int, int) { return 0; }  // no palettes here

// Keeps the top bits of each component. In 16 bits, (200, 100, 50) becomes 25, 25 and 6, which is
// 0xCB26. Where the format has alpha, the pixel is made opaque.
Uint32 SDL_MapRGB(const SDL_PixelFormat* const f, const Uint8 r, const Uint8 g, const Uint8 b) {
    return (uint32_t(r >> f->Rloss) << f->Rshift) | (uint32_t(g >> f->Gloss) << f->Gshift) |
           (uint32_t(b >> f->Bloss) << f->Bshift) | f->Amask;
}

// The reverse of SDL_MapRGB, without the lost bits: 0xCB26 comes back as (205, 101, 49), not (200,
// 100, 50).
void SDL_GetRGB(Uint32 v, const SDL_PixelFormat* const f, Uint8* r, Uint8* g, Uint8* b) {
    *r = elargir((v & f->Rmask) >> f->Rshift, f->Rloss);
    *g = elargir((v & f->Gmask) >> f->Gshift, f->Gloss);
    *b = elargir((v & f->Bmask) >> f->Bshift, f->Bloss);
}

// The key is a pixel value in the surface's own format, as SDL_MapRGB gives it, not a 24-bit
// colour.
int SDL_SetColorKey(SDL_Surface* s, Uint32 drapeau, Uint32 cle) {
    if (!s) return -1;
    if (drapeau & SDL_SRCCOLORKEY) {
        s->flags |= SDL_SRCCOLORKEY;
        s->format->colorkey = cle;
    } else {
        s->flags &= ~SDL_SRCCOLORKEY;
        s->format->colorkey = 0;
    }
    return 0;
}

// Gives a new surface in the screen's format, colour key included, so a video mode must be set
// first. The original is not freed and still belongs to the caller.
SDL_Surface* SDL_DisplayFormat(SDL_Surface* s) {
    if (!ecran) {
        SDL_SetError("No video mode has been set");
        return nullptr;
    }
    return s ? surface_convertie(s, ecran->format) : nullptr;
}

// SDL's upper blit: the source rectangle clipped to the source, then the destination to
// its clip rectangle; the destination rectangle is given back clipped.
int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* zone, SDL_Surface* dst, SDL_Rect* cible) {
    if (!src || !dst) {
        SDL_SetError("SDL_UpperBlit: passed a NULL surface");
        return -1;
    }
    int sx = 0, sy = 0, w = src->w, h = src->h;
    // Only the position of the target rectangle is read; its size has no effect on the blit.
    int dx = cible ? cible->x : 0, dy = cible ? cible->y : 0;
    if (zone) {
        sx = zone->x;
        sy = zone->y;
        w = zone->w;
        h = zone->h;
        // A source starting left of the picture loses that part and lands further right by as
        // much. With x = -3, width 10 and target 20, this gives width 7, source 0 and target 23.
        if (sx < 0) {
            w += sx;
            dx -= sx;
            sx = 0;
        }
        if (sy < 0) {
            h += sy;
            dy -= sy;
            sy = 0;
        }
        if (w > src->w - sx) w = src->w - sx;
        if (h > src->h - sy) h = src->h - sy;
    }
    const SDL_Rect& c = dst->clip_rect;
    // What falls left of the clip rectangle is cut from the source as well, so the rest keeps its
    // place. With target -4, width 10 and a clip starting at 0, 6 pixels are drawn from 4 further
    // into the source.
    if (c.x > dx) {
        w -= c.x - dx;
        sx += c.x - dx;
        dx = c.x;
    }
    if (dx + w > c.x + c.w) w = c.x + c.w - dx;
    if (c.y > dy) {
        h -= c.y - dy;
        sy += c.y - dy;
        dy = c.y;
    }
    if (dy + h > c.y + c.h) h = c.y + c.h - dy;
    // Callers that reuse their rectangle must set it again, since its position may have moved. Its
    // size is 0 when nothing is left to draw.
    if (cible) {
        cible->x = static_cast<Sint16>(dx);
        cible->y = static_cast<Sint16>(dy);
        cible->w = static_cast<Uint16>(w > 0 ? w : 0);
        cible->h = static_cast<Uint16>(h > 0 ? h : 0);
    }
    // The clipping above can leave a negative size. Nothing is drawn then, and the blit still
    // counts as a success.
    if (w > 0 && h > 0) copier(src, sx, sy, dst, dx, dy, w, h, (src->flags & SDL_SRCCOLORKEY) != 0);
    return 0;
}

int SDL_FillRect(SDL_Surface* s, SDL_Rect* zone, Uint32 couleur) {
    if (!s) return -1;
    const SDL_Rect& c = s->clip_rect;
    int x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
    // The caller's rectangle is given back clipped: on a surface clipped at 0, x = -5 with width
    // 20 becomes x = 0 with width 15. Without a rectangle, the whole clip area is filled.
    if (zone) {
        x0 = std::max<int>(x0, zone->x);
        y0 = std::max<int>(y0, zone->y);
        x1 = std::min<int>(x1, zone->x + zone->w);
        y1 = std::min<int>(y1, zone->y + zone->h);
        zone->x = static_cast<Sint16>(x0);
        zone->y = static_cast<Sint16>(y0);
        zone->w = static_cast<Uint16>(std::max(0, x1 - x0));
        zone->h = static_cast<Uint16>(std::max(0, y1 - y0));
    }
    const int o = s->format->BytesPerPixel;
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x0 * o;
        for (int x = x0; x < x1; ++x, p += o) ecrire(p, o, couleur);
    }
    return 0;
}

SDL_RWops* SDL_AllocRW(void) {
    auto* c = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
    if (!c) SDL_SetError("Out of memory");
    return c;
}

void SDL_FreeRW(SDL_RWops* c) { std::free(c); }

SDL_RWops* SDL_RWFromFile(const char* chemin, const char* mode) {
    if (!chemin || !*chemin || !mode || !*mode) {
        SDL_SetError("SDL_RWFromFile(): No file or no mode specified");
        return nullptr;
    }
    std::FILE* f = std::fopen(chemin, mode);
    if (!f) {
        SDL_SetError("Couldn't open %s", chemin);
        return nullptr;
    }
    SDL_RWops* c = SDL_AllocRW();
    if (!c) {
        std::fclose(f);
        return nullptr;
    }
    c->seek = rw_seek;
    c->read = rw_read;
    c->write = rw_write;
    c->close = rw_close;
    // Makes rw_close close the file as well as free the stream.
    c->hidden.stdio.autoclose = 1;
    c->hidden.stdio.fp = f;
    return c;
}

// Uncompressed 24- and 32-bit BMP files, bottom-up or top-down, the kinds the pack has.
SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* src, int liberer) {
    if (!src) {
        SDL_SetError("Parameter 'src' is invalid");
        return nullptr;
    }
    // The whole stream is read first, so that every offset below can be checked against the size
    // really there.
    std::vector<uint8_t> d;
    uint8_t tampon[1 << 15];
    for (int n; (n = src->read(src, tampon, 1, sizeof tampon)) > 0;) d.insert(d.end(), tampon, tampon + n);
    // Done before any test of the contents, so each later return leaves the stream already closed
    // if the caller asked for that.
    if (liberer) src->close(src);
    // 54 bytes are the 14-byte file header and the 40-byte information header, so all the fixed
    // fields read below are present.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') {
        SDL_SetError("File is not a Windows BMP file");
        return nullptr;
    }
    const uint32_t debut = le32(&d[10]), entete = le32(&d[14]);
    const int32_t largeur = static_cast<int32_t>(le32(&d[18]));
    int32_t hauteur = static_cast<int32_t>(le32(&d[22]));
    const int bits = le16(&d[28]);
    const uint32_t compression = le32(&d[30]);
    if (entete < 40 || compression != 0 || (bits != 24 && bits != 32)) {
        SDL_SetError("BMP file of a kind the browser build does not read (%d bits, compression %u)", bits,
                     compression);
        return nullptr;
    }
    // A positive height means the file stores its bottom row first; a negative one means top row
    // first.
    const bool montant = hauteur > 0;
    if (hauteur < 0) hauteur = -hauteur;
    const size_t ligne = (size_t(largeur) * bits / 8 + 3) & ~size_t(3);
    // The offset is compared with the size before the subtraction, which would otherwise wrap
    // round to a huge value.
    if (largeur <= 0 || hauteur <= 0 || debut > d.size() || ligne * size_t(hauteur) > d.size() - debut) {
        SDL_SetError("Error reading from datastream");
        return nullptr;
    }
    // BMP pixels are stored blue, green, red, so red is the high component once the bytes are read
    // as a number.
    SDL_Surface* s = nouvelle_surface(largeur, hauteur, bits, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (!s) return nullptr;
    for (int y = 0; y < hauteur; ++y) {
        // In a bottom-up file of 10 rows, row 0 of the surface comes from row 9 of the file.
        const uint8_t* l = &d[debut + ligne * size_t(montant ? hauteur - 1 - y : y)];
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, l, size_t(largeur) * bits / 8);
    }
    return s;
}

// The kind is told from the first two bytes, not from the file name: BMP files are read here, and
// the rest relies on the browser having decoded them already.
SDL_Surface* IMG_Load(const char* chemin) {
    if (!chemin) {
        SDL_SetError("Passed a NULL path");
        return nullptr;
    }
    uint8_t signature[2] = {};
    if (std::FILE* f = std::fopen(chemin, "rb")) {
        const size_t lus = std::fread(signature, 1, 2, f);
        std::fclose(f);
        if (lus == 2 && signature[0] == 'B' && signature[1] == 'M')
            return SDL_LoadBMP_RW(SDL_RWFromFile(chemin, "rb"), 1);
    } else {
        SDL_SetError("Couldn't open %s", chemin);
        return nullptr;
    }
    const std::string absolu = chemin_absolu(chemin);
    int largeur = 0, hauteur = 0;
    if (!web_taille_image(absolu.c_str(), &largeur, &hauteur)) {
        SDL_SetError("The browser could not decode %s", chemin);
        return nullptr;
    }
    // The canvas bytes come in red, green, blue order, so the masks are the reverse of those used
    // for BMP files.
    SDL_Surface* s = nouvelle_surface(largeur, hauteur, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    if (!s) return nullptr;
    web_pixels_image(absolu.c_str(), static_cast<uint8_t*>(s->pixels), s->pitch);
    return s;
}

}  // extern "C"
