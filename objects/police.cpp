// The bitmap font: loading and slicing a font image into its glyph rectangles, the current
// font, raw pixel access, and the drawing and measuring of text through the platform's blit.
// Which font a level loads, and its lifetime in the arena, are not this file's business.
#include "objects/police.h"

#include <SDL_image.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/plateforme.h"

namespace {

// Borrowed pointer shared by the overloads without a font argument and the printf-style functions.
// Loading a font replaces it without freeing the previous one, and it stays null until a font is
// loaded or set.
Police* courante = nullptr;

constexpr int PREMIER_CODE = 33;  // "!": the first run of the marker row
constexpr int DERNIER_CODE = 255;
constexpr uint8_t ESPACE = 32;

// The formatted variants share this one buffer.
char tampon[1024];

// Locks a surface for pixel access while in scope, when SDL requires it.
struct Verrou {
    // The destructor unlocks only when pris records a lock that was really taken. Copying is
    // deleted because two copies would unlock the same surface twice.
    SDL_Surface* s;
    bool pris;
    explicit Verrou(SDL_Surface* surface)
        : s(surface), pris(SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0) {}
    ~Verrou() {
        if (pris) SDL_UnlockSurface(s);
    }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
};

bool dedans(const SDL_Surface* s, int x, int y) { return x >= 0 && y >= 0 && x < s->w && y < s->h; }

// Rows are stepped by pitch, which is in bytes and can exceed width times BytesPerPixel. Nothing
// is checked here: GetPixel and PutPixel test the bounds before calling.
uint8_t* adresse(SDL_Surface* s, int x, int y) {
    return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

// Takes over the image only on success. When the record cannot be allocated, null comes back and
// the image still belongs to the caller.
Police* nouvelle_police(SDL_Surface* image) {
    auto* p = static_cast<Police*>(std::calloc(1, sizeof(Police)));  // all glyphs zero
    if (!p) return nullptr;
    p->image = image;
    decouper_glyphes(p);
    return p;
}

}  // namespace

// The font becomes current only after it has been sliced, so a failed load leaves the previous
// current font in place.
Police* lire_police(const char* chemin) {
    auto* p = static_cast<Police*>(std::calloc(1, sizeof(Police)));  // all glyphs zero
    if (!p) return nullptr;
    p->image = IMG_Load(chemin);
    if (!p->image) {
        std::free(p);
        return nullptr;
    }
    decouper_glyphes(p);
    fixer_police_courante(p);
    return p;
}

// On success the font owns the image and detruire_police will free it, so the caller must not free
// it as well. On null, ownership and the current font are unchanged.
Police* police_depuis_surface(SDL_Surface* image) {
    if (!image) return nullptr;
    Police* p = nouvelle_police(image);
    if (p) fixer_police_courante(p);
    return p;
}

void detruire_police(Police* p) {
    if (!p) return;
    if (courante == p) courante = nullptr;  // no drawing through a freed font
    SDL_FreeSurface(p->image);
    std::free(p);
}

// Walks the top row from left to right and gives each run of non-marker pixels the next character
// code, starting at 33, so the order of the glyphs in the image decides their codes. Requires
// p->image to be loaded.
void decouper_glyphes(Police* p) {
    SDL_Surface* image = p->image;
    const int largeur = image->w;
    const int hauteur = image->h;
    uint32_t transparent;
    {
        Verrou verrou(image);
        // The top-left pixel defines the marker colour, so the first glyph can only start further
        // right.
        const uint32_t marqueur = GetPixel(image, 0, 0);
        int code = PREMIER_CODE;
        int x = 0;
        // With a width of 10 and markers at columns 0, 4 and 9, code 33 gets x = 1, w = 3 and code
        // 34 gets x = 5, w = 4; the scan then stops at x = 9. Codes left over when the row ends
        // keep their zero rectangles.
        while (code <= DERNIER_CODE && x < largeur - 1) {
            if (GetPixel(image, x, 0) == marqueur) {
                ++x;
                continue;
            }
            const int debut = x;
            // The width test comes first: a run reaching the right edge ends there.
            while (x < largeur && GetPixel(image, x, 0) != marqueur) ++x;
            // The rectangle starts at y = 1 so that the marker row is not drawn with the glyph.
            p->glyphes[code] = creer_rect(debut, 1, x - debut, hauteur);
            ++code;
        }
        // The bottom-left pixel gives the background colour, which becomes the colour key once the
        // lock is released.
        transparent = GetPixel(image, 0, hauteur - 1);
    }
    // The space has no run of its own in the image and borrows the width of "!", so this must
    // follow the loop that measures it. Only the width matters, since dessiner_caractere never
    // draws this code.
    p->glyphes[ESPACE] = creer_rect(0, 0, p->glyphes[PREMIER_CODE].w, hauteur);
    p->hauteur = hauteur;
    SDL_SetColorKey(image, SDL_SRCCOLORKEY, transparent);  // unlocked: SDL may touch the surface
}

Police* police_courante() { return courante; }
void fixer_police_courante(Police* p) { courante = p; }

// Returns the raw value in the surface's own format, not RGB, so results compare meaningfully only
// between surfaces of the same format and palette.
uint32_t GetPixel(SDL_Surface* s, int x, int y) {
    if (x < 0) {
        std::printf("x too small in GetPixel!\n");
        return 0;
    }
    if (x >= s->w) {
        std::printf("x too big in GetPixel!\n");
        return 0;
    }
    if (y < 0 || y >= s->h) return 0;
    const uint8_t* p = adresse(s, x, y);
    switch (s->format->BytesPerPixel) {
        case 1:
            return *p;
        case 2: {
            uint16_t v;
            // Copied bytewise so that the read does not depend on the address being aligned.
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case 3:
            // A shift divided by 8 is used as the byte's index: with Rshift 16, red is read from
            // byte 2 and SDL_MapRGB puts it back at bits 16 to 23.
            return SDL_MapRGB(s->format, p[s->format->Rshift / 8], p[s->format->Gshift / 8],
                              p[s->format->Bshift / 8]);
        case 4: {
            uint32_t v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        default:
            return 0xFFFFFFFFu;
    }
}

// Expects a raw value already in this surface's format, as GetPixel or SDL_MapRGB gives it. On
// 8-bit and 16-bit surfaces the higher bits are dropped.
void PutPixel(SDL_Surface* s, int x, int y, uint32_t pixel) {
    if (!dedans(s, x, y)) return;
    uint8_t* p = adresse(s, x, y);
    switch (s->format->BytesPerPixel) {
        case 1:
            *p = static_cast<uint8_t>(pixel);
            break;
        case 2: {
            const auto v = static_cast<uint16_t>(pixel);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case 3: {
            // Each colour byte goes where GetPixel reads it back, whatever the byte order.
            const SDL_PixelFormat* f = s->format;
            p[f->Rshift / 8] = static_cast<uint8_t>(pixel >> f->Rshift);
            p[f->Gshift / 8] = static_cast<uint8_t>(pixel >> f->Gshift);
            p[f->Bshift / 8] = static_cast<uint8_t>(pixel >> f->Bshift);
            break;
        }
        case 4:
            std::memcpy(p, &pixel, sizeof pixel);
            break;
        default:
            break;
    }
}

int32_t hauteur_police(const Police* p) { return p ? p->hauteur : 0; }
int32_t hauteur_police() { return hauteur_police(courante); }
// Changes only the reported height and the height of surfaces made by texte_vers_surface; the
// glyph rectangles, and so the drawn characters, stay as they were.
void fixer_hauteur_police(Police* p, int32_t hauteur) {
    if (p) p->hauteur = hauteur;
}
void fixer_hauteur_police(int32_t hauteur) { fixer_hauteur_police(courante, hauteur); }

// An 8-bit code cannot index outside the 256 glyph rectangles.
int32_t largeur_caractere(const Police* p, uint8_t code) { return p ? p->glyphes[code].w : 0; }
int32_t largeur_caractere(uint8_t code) { return largeur_caractere(courante, code); }

int32_t dessiner_caractere(const Police* p, SDL_Surface* cible, int32_t x, int32_t y, uint8_t code) {
    if (!p) return 0;
    const Rect& glyphe = p->glyphes[code];
    // The space and the empty glyphs skip the blit, but the width is still returned, so the drawn
    // advance always agrees with largeur_caractere.
    if (code != ESPACE && glyphe.w > 0 && glyphe.h > 0) pf_blit(p->image, &glyphe, cible, x, y);
    return glyphe.w;
}
int32_t dessiner_caractere(SDL_Surface* cible, int32_t x, int32_t y, uint8_t code) {
    return dessiner_caractere(courante, cible, x, y, code);
}

int32_t dessiner_texte(const Police* p, SDL_Surface* cible, int32_t x, int32_t y, const char* texte) {
    const int32_t depart = x;
    // The cast maps bytes above 127 to codes 128 to 255 even where char is signed: -23 becomes
    // 233. A line break has no glyph, so it neither advances nor starts a new line.
    for (const char* c = texte; *c; ++c) x += dessiner_caractere(p, cible, x, y, static_cast<uint8_t>(*c));
    return x - depart;
}
int32_t dessiner_texte(SDL_Surface* cible, int32_t x, int32_t y, const char* texte) {
    return dessiner_texte(courante, cible, x, y, texte);
}

int32_t largeur_texte(const Police* p, const char* texte) {
    int32_t largeur = 0;
    for (const char* c = texte; *c; ++c) largeur += largeur_caractere(p, static_cast<uint8_t>(*c));
    return largeur;
}
int32_t largeur_texte(const char* texte) { return largeur_texte(courante, texte); }

void texte_gauche(const Police* p, SDL_Surface* cible, int32_t y, const char* texte) {
    dessiner_texte(p, cible, 0, y, texte);
}
void texte_gauche(SDL_Surface* cible, int32_t y, const char* texte) { texte_gauche(courante, cible, y, texte); }

void texte_centre(const Police* p, SDL_Surface* cible, int32_t y, const char* texte) {
    // Both halves round down: on a 320-pixel surface a text of 101 starts at 160 - 50 = 110. A
    // text wider than the surface gets a negative start.
    dessiner_texte(p, cible, cible->w / 2 - largeur_texte(p, texte) / 2, y, texte);
}
void texte_centre(SDL_Surface* cible, int32_t y, const char* texte) { texte_centre(courante, cible, y, texte); }

void texte_droite(const Police* p, SDL_Surface* cible, int32_t y, const char* texte) {
    // On a 320-pixel surface a text of 100 starts at 219 and ends in column 318, leaving the last
    // column free.
    dessiner_texte(p, cible, cible->w - largeur_texte(p, texte) - 1, y, texte);
}
void texte_droite(SDL_Surface* cible, int32_t y, const char* texte) { texte_droite(courante, cible, y, texte); }

void texte_justifie(const Police* p, SDL_Surface* cible, int32_t y, const char* texte) {
    int32_t espaces = 0;
    for (const char* c = texte; *c; ++c) espaces += *c == ' ';
    const int32_t largeur = largeur_texte(p, texte);
    // This test also protects the division below from zero spaces and keeps libre positive.
    if (espaces == 0 || largeur >= cible->w) {
        dessiner_texte(p, cible, 0, y, texte);
        return;
    }
    // With a surface of 320, a text of 300 and 3 spaces, libre is 20, part is 6 and reste is 2, so
    // the spaces grow by 7, 7 and 6 pixels and the line ends exactly at 320.
    const int32_t libre = cible->w - largeur;
    const int32_t part = libre / espaces;
    const int32_t reste = libre % espaces;
    int32_t x = 0;
    int32_t rang = 0;
    for (const char* c = texte; *c; ++c) {
        x += dessiner_caractere(p, cible, x, y, static_cast<uint8_t>(*c));
        if (*c == ' ') {
            // Added on top of the space's own width, which dessiner_caractere has just returned.
            // rang counts the spaces already passed, so the first reste of them take the extra
            // pixel.
            x += part + (rang < reste ? 1 : 0);
            ++rang;
        }
    }
}
void texte_justifie(SDL_Surface* cible, int32_t y, const char* texte) { texte_justifie(courante, cible, y, texte); }

#define FORMATER(format)                                        \
    do {                                                        \
        va_list arguments;                                      \
        va_start(arguments, format);                            \
        std::vsnprintf(tampon, sizeof tampon, format, arguments); \
        va_end(arguments);                                      \
    } while (0)

int32_t dessiner_texte_f(SDL_Surface* cible, int32_t x, int32_t y, const char* format, ...) {
    // A macro, because va_start has to run inside the variadic function itself. The text is drawn
    // before returning, so the next call may overwrite the buffer.
    FORMATER(format);
    return dessiner_texte(courante, cible, x, y, tampon);
}
void texte_gauche_f(SDL_Surface* cible, int32_t y, const char* format, ...) {
    FORMATER(format);
    texte_gauche(courante, cible, y, tampon);
}
void texte_centre_f(SDL_Surface* cible, int32_t y, const char* format, ...) {
    FORMATER(format);
    texte_centre(courante, cible, y, tampon);
}
void texte_droite_f(SDL_Surface* cible, int32_t y, const char* format, ...) {
    FORMATER(format);
    texte_droite(courante, cible, y, tampon);
}
void texte_justifie_f(SDL_Surface* cible, int32_t y, const char* format, ...) {
    FORMATER(format);
    texte_justifie(courante, cible, y, tampon);
}
#undef FORMATER

namespace {
// An empty surface in the font image's format, palette and key included.
SDL_Surface* surface_comme(const SDL_Surface* modele, int largeur, int hauteur) {
    // The same depth, masks and palette let raw pixel values, the key included, mean the same
    // colour in both surfaces. The key itself is not set here: both callers do that once the
    // pixels are in place.
    const SDL_PixelFormat* f = modele->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, largeur, hauteur, f->BitsPerPixel, f->Rmask,
                                          f->Gmask, f->Bmask, f->Amask);
    if (s && f->palette && s->format->palette)
        SDL_SetColors(s, f->palette->colors, 0, f->palette->ncolors);
    return s;
}
}  // namespace

SDL_Surface* texte_vers_surface(const Police* p, const char* texte) {
    if (!p) return nullptr;
    SDL_Surface* s = surface_comme(p->image, largeur_texte(p, texte), p->hauteur);
    if (!s) return nullptr;
    const uint32_t cle = p->image->format->colorkey;
    // Pixels the text leaves untouched keep the key colour and so become transparent when the key
    // is set below.
    SDL_FillRect(s, nullptr, cle);
    dessiner_texte(p, s, 0, 0, texte);
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, cle);
    return s;
}
SDL_Surface* texte_vers_surface(const char* texte) { return texte_vers_surface(courante, texte); }

// Builds an independent font with its own image, so it and the source can be destroyed in either
// order.
Police* copie_teintee(const Police* p, uint8_t rouge, uint8_t vert, uint8_t bleu) {
    if (!p) return nullptr;
    SDL_Surface* source = p->image;
    SDL_Surface* copie = surface_comme(source, source->w, source->h);
    if (!copie) return nullptr;
    auto* teintee = static_cast<Police*>(std::calloc(1, sizeof(Police)));
    if (!teintee) {
        SDL_FreeSurface(copie);
        return nullptr;
    }
    const uint32_t cle = source->format->colorkey;
    {
        Verrou verrou_source(source);
        Verrou verrou_copie(copie);
        for (int y = 0; y < source->h; ++y) {
            for (int x = 0; x < source->w; ++x) {
                uint32_t v = GetPixel(source, x, y);
                // Key pixels are copied unchanged: tinting them would move them off the key and
                // make the background opaque.
                if (v != cle) {
                    uint8_t r, g, b;
                    SDL_GetRGB(v, source->format, &r, &g, &b);
                    // The product is computed as int and cannot overflow: 200 * 128 / 255 gives
                    // 100. A factor of 255 keeps the channel and 0 removes it.
                    v = SDL_MapRGB(copie->format, static_cast<uint8_t>(r * rouge / 255),
                                   static_cast<uint8_t>(g * vert / 255), static_cast<uint8_t>(b * bleu / 255));
                }
                PutPixel(copie, x, y, v);
            }
        }
    }
    SDL_SetColorKey(copie, SDL_SRCCOLORKEY, cle);
    teintee->hauteur = p->hauteur;
    teintee->image = copie;
    // The copy has the same layout, so the rectangles are copied rather than sliced again from a
    // marker row that may have been tinted too.
    std::memcpy(teintee->glyphes, p->glyphes, sizeof teintee->glyphes);
    return teintee;
}
