// Building a Rect. Owns only the truncation to the record's 16-bit fields; centres and
// overlaps belong to the collision tests.
#include "objects/rect.h"

Rect creer_rect(int32_t x, int32_t y, int32_t w, int32_t h) {
    Rect r;
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.w = static_cast<uint16_t>(w);
    r.h = static_cast<uint16_t>(h);
    return r;
}
