/*
 * Clamps a picture in place, four bytes per pixel with alpha last; without pixels it does nothing.
 */
#include "compose/ColourLimit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "image/c32bppDIB.h"

void LimitColourToAlpha(c32bppDIB& image) {
    uint8_t* p = image.BitsPointer();
    if (!p) return;
    const size_t count = static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height());
    for (size_t i = 0; i < count; ++i, p += 4) {
        const uint8_t a = p[3];
        // With alpha 100, 130 becomes 100 and 60 stays.
        p[0] = std::min(p[0], a);
        p[1] = std::min(p[1], a);
        p[2] = std::min(p[2], a);
    }
}
