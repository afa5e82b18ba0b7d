// Screenshots as PNG (see tools/sim/image_png.h).
#include "tools/sim/image_png.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// Converts a screen of 1 to 4 bytes per pixel into a 32-bit buffer that cairo encodes as PNG, and
// separately compares the frames asked for with those seen. The two functions share no state: the
// caller keeps both sets. A null screen or a failed lock returns false before any file is touched.
bool ecrire_png(SDL_Surface* ecran, const std::string& chemin) {
    if (!ecran) return false;
    const int w = ecran->w;
    const int h = ecran->h;
    const int pas = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
    std::vector<unsigned char> donnees(static_cast<size_t>(pas) * static_cast<size_t>(h), 0);
    if (SDL_MUSTLOCK(ecran) && SDL_LockSurface(ecran) != 0) return false;
    const int octets = ecran->format->BytesPerPixel;
    for (int y = 0; y < h; ++y) {
        const uint8_t* ligne = static_cast<const uint8_t*>(ecran->pixels) + y * ecran->pitch;
        uint32_t* sortie = reinterpret_cast<uint32_t*>(donnees.data() + static_cast<size_t>(y) * pas);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = ligne + x * octets;
            uint32_t pixel = 0;
            switch (octets) {
            case 1: pixel = *p; break;
            case 2: pixel = *reinterpret_cast<const uint16_t*>(p); break;
            // The first byte is the lowest: 0x10, 0x20, 0x30 give 0x302010, which SDL_GetRGB then
            // splits by the surface's masks.
            case 3: pixel = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; break;
            default: pixel = *reinterpret_cast<const uint32_t*>(p); break;
            }
            uint8_t r, g, b;
            SDL_GetRGB(pixel, ecran->format, &r, &g, &b);
            // Cairo's RGB24 is a native-endian 32-bit word with its top byte unused: r=255, g=128,
            // b=0 gives 0x00FF8000.
            sortie[x] = uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
        }
    }
    if (SDL_MUSTLOCK(ecran)) SDL_UnlockSurface(ecran);
    // Cairo borrows this buffer without copying it, so donnees must outlive s.
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(donnees.data(), CAIRO_FORMAT_RGB24, w, h, pas);
    const bool ok = cairo_surface_write_to_png(s, chemin.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool captures_manquees(const std::set<uint64_t>& demandees, const std::set<uint64_t>& vues, uint64_t fin) {
    bool manquee = false;
    for (uint64_t t : demandees) {
        // Asked {10, 500}, seen {10}: only 500 is reported.
        if (vues.count(t)) continue;
        std::fprintf(stderr, "kestravel-sim: no screenshot of frame %llu: it was never shown (the run ended at frame %llu)\n",
                     static_cast<unsigned long long>(t), static_cast<unsigned long long>(fin));
        manquee = true;
    }
    return manquee;
}
