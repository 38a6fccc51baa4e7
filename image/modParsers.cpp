/*
 * Works on 32-bit pixels stored as blue, green, red, alpha, and on the row sizes and tables around
 * them. ValidateAlphaChannel decides whether the alpha bytes mean anything and can premultiply the
 * colours in place. RegionRectsFromAlpha and BlendToMatte then build on an image in that state:
 * the first turns its alpha into rectangles, the second adds a matte behind its colours. The
 * remaining routines are plain arithmetic and a search.
 */
#include "image/modParsers.h"

#include <algorithm>
#include <cstring>

#include "base/ColorRoutines.h"
#include "image/Premultiply.h"
#include "image/c32bppDIB.h"

// One scan looks for proof against premultiplied colour, in which no colour byte exceeds its
// alpha. Colour under alpha 0 only raises the verdict to 1, since files with an unused alpha byte
// look like that too; a later pixel with alpha above 0 makes it 2 and ends the scan. A pixel such
// as blue 200 with alpha 100 gives 2 at once. If the scan ends at 1 with opaque pixels seen
// earlier, the image still counts as straight alpha.
void ValidateAlphaChannel(const PixelView& view, bool premultiply, int32_t& alphaState, int32_t& kind) {
    bool noAlpha = true;
    int32_t verdict = 0;          // 0 premultiplied, 1 or 2 straight alpha
    bool semiSeen = false;
    if (kind != -1 && !view.empty()) {
        int64_t zeros = 0, opaque = 0, total = 0;
        bool stopped = false;
        const int32_t pixelsPerRow = view.rowBytes / 4;
        for (int32_t r = 0; r < view.rows && !stopped; ++r) {
            const uint8_t* p = view.row(r);
            for (int32_t x = 0; x < pixelsPerRow; ++x, p += 4) {
                const uint8_t b = p[0], g = p[1], rd = p[2], a = p[3];
                ++total;
                if (a == 0) {
                    ++zeros;
                    if (verdict == 0 && (b | g | rd) != 0) verdict = 1;
                } else if (a == 255) {
                    if (verdict == 1) {
                        verdict = 2;
                        stopped = true;
                        break;
                    }
                    ++opaque;
                } else {
                    if (verdict == 1 || b > a || g > a || rd > a) {
                        verdict = 2;
                        stopped = true;
                        break;
                    }
                    semiSeen = true;
                }
            }
        }
        // Alpha that is 0 throughout or 255 throughout tells nothing, whatever the colours are.
        // One differing pixel is enough to make it count.
        noAlpha = !stopped && (zeros == total || opaque == total);
    }

    if (noAlpha) {
        kind = 1;
        alphaState = kAlphaNone;
        // Only a premultiplying caller gets the alpha bytes set to 255; otherwise they stay as
        // found, possibly all 0.
        if (premultiply && !view.empty()) {
            const int32_t pixelsPerRow = view.rowBytes / 4;
            for (int32_t r = 0; r < view.rows; ++r) {
                uint8_t* p = view.row(r);
                for (int32_t x = 0; x < pixelsPerRow; ++x) p[x * 4 + 3] = 255;
            }
        }
        return;
    }
    const int32_t provisional = semiSeen ? kAlphaComplex : kAlphaSimple;
    if (verdict == 0) {
        kind = 7;
        alphaState = provisional;
        return;
    }
    kind = 6;
    if (!premultiply) {
        alphaState = provisional;
        return;
    }
    // The scan may have stopped early, so partial alpha is looked for again over all pixels while
    // they are converted.
    bool anySemi = false;
    const int32_t pixelsPerRow = view.rowBytes / 4;
    for (int32_t r = 0; r < view.rows; ++r) {
        uint8_t* p = view.row(r);
        for (int32_t x = 0; x < pixelsPerRow; ++x, p += 4) {
            if (p[3] != 0 && p[3] != 255) anySemi = true;
            PremultiplyPixelTruncated(p);
        }
    }
    alphaState = anySemi ? kAlphaComplex : kAlphaSimple;
}

// Apart from mode -1, each set adds up to 1, so white stays white.
GrayWeights GrayScaleWeights(int32_t mode) {
    switch (mode) {
        case -1: return {1.0f, 1.0f, 1.0f};
        case 1: return {0.213f, 0.715f, 0.072f};
        case 2: return {0.333f, 0.334f, 0.333f};
        case 3: return {0.8f, 0.1f, 0.1f};
        case 4: return {0.1f, 0.8f, 0.1f};
        case 5: return {0.1f, 0.1f, 0.8f};
        case 6: return {0.45f, 0.45f, 0.1f};
        case 7: return {0.1f, 0.45f, 0.45f};
        default: return {0.299f, 0.587f, 0.114f};
    }
}

int32_t ScanWidth(int32_t bitsPerPixel, int32_t width) {
    // Adding 31 and clearing the low five bits rounds up to whole 32-bit units: 24 bits by 5
    // pixels is 120, then 151, then 128, giving 16 bytes. The 64-bit product keeps wide rows from
    // overflowing before the division.
    const int64_t bits = static_cast<int64_t>(bitsPerPixel) * width + 31;
    return static_cast<int32_t>((bits & ~int64_t{31}) / 8);
}

int32_t SwapLongBytes(int32_t value) {
    // Unsigned, so that the right shifts bring in zeros instead of copies of the sign bit:
    // 0x11223344 becomes 0x44332211.
    const uint32_t v = static_cast<uint32_t>(value);
    return static_cast<int32_t>((v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24));
}

// The rectangles come out from top to bottom and, within a row, from left to right;
// RegionFromRects takes its bounds from the first and last one and relies on this order.
std::vector<RegionRect> RegionRectsFromAlpha(const c32bppDIB& image, int32_t style) {
    std::vector<RegionRect> rects;
    if (!image.HasImage() || style < 0 || style > 2) return rects;
    const int32_t w = image.Width(), h = image.Height();
    // The alpha bytes are not looked at here, because without alpha they may all be 0 and the
    // picture would seem invisible.
    if (image.Alpha() == kAlphaNone) {
        rects.push_back({0, 0, w, h});
        return rects;
    }
    const PixelView view = image.View();
    int32_t minX = w, maxX = -1, minY = h, maxY = -1;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = view.row(h - 1 - y);  // picture row y, counted from the top
        int32_t runStart = -1, first = -1, last = -1;
        for (int32_t x = 0; x < w; ++x) {
            const bool visible = row[x * 4 + 3] != 0;
            if (visible) {
                if (first < 0) first = x;
                last = x;
                if (runStart < 0) runStart = x;
            } else if (runStart >= 0) {
                if (style == 2) rects.push_back({runStart, y, x, y + 1});
                runStart = -1;
            }
        }
        if (first < 0) continue;
        // A run that reaches the right edge has no transparent pixel to close it. With alphas 0,
        // 255, 255, 0, 9, style 2 gives columns 1 to 3 and 4 to 5 (right exclusive), while style 1
        // gives 1 to 5.
        if (style == 2 && runStart >= 0) rects.push_back({runStart, y, w, y + 1});
        if (style == 1) rects.push_back({first, y, last + 1, y + 1});
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (style == 0 && maxX >= 0) rects.push_back({minX, minY, maxX + 1, maxY + 1});
    return rects;
}

void BlendToMatte(const c32bppDIB& image, int32_t matteColor, std::vector<uint8_t>& out, bool as24bit) {
    out.clear();
    if (!image.HasImage()) return;
    const ChannelTriple m = SplitRGB(matteColor);
    const uint32_t mb = static_cast<uint32_t>(m.blue), mg = static_cast<uint32_t>(m.green),
                   mr = static_cast<uint32_t>(m.red);
    const int32_t w = image.Width(), h = image.Height();
    const int32_t outRow = as24bit ? ScanWidth(24, w) : w * 4;
    const int32_t step = as24bit ? 3 : 4;
    // The zero fill also sets the padding bytes at the end of 24-bit rows, which the loop does not
    // write.
    out.assign(static_cast<size_t>(outRow) * h, 0);
    const PixelView view = image.View();
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* s = view.row(r);
        uint8_t* d = out.data() + static_cast<size_t>(r) * outRow;
        for (int32_t x = 0; x < w; ++x, s += 4, d += step) {
            const uint32_t a = s[3];
            if (a == 255) {
                d[0] = s[0]; d[1] = s[1]; d[2] = s[2];
                if (!as24bit) d[3] = 255;
            } else if (a == 0) {
                d[0] = static_cast<uint8_t>(mb); d[1] = static_cast<uint8_t>(mg); d[2] = static_cast<uint8_t>(mr);
                if (!as24bit) d[3] = 0;
            } else {
                // The colour is already scaled by its alpha, so only the matte is scaled: blue 100
                // with alpha 128 over matte 200 gives 100 + 200 * 127 / 255 = 199. The sum stays
                // within 255 only while no colour byte exceeds its alpha.
                const uint32_t inv = 255 - a;
                d[0] = static_cast<uint8_t>(s[0] + mb * inv / 255);
                d[1] = static_cast<uint8_t>(s[1] + mg * inv / 255);
                d[2] = static_cast<uint8_t>(s[2] + mr * inv / 255);
                if (!as24bit) d[3] = 255;
            }
        }
    }
}

// Halves the range until the value is hit or the range is empty. Among equal entries it returns
// the one it meets first, not the lowest: three equal values give position 2.
SortedPosition FindSorted(std::span<const int32_t> values, int32_t value) {
    SortedPosition result;
    const int32_t count = static_cast<int32_t>(values.size());
    if (count == 0) return result;  // position 1, not found
    int32_t low = 1, high = count, middle = 1;
    while (low <= high) {
        middle = low + (high - low) / 2;
        const int32_t v = values[static_cast<size_t>(middle - 1)];
        if (v == value) {
            result.position = middle;
            result.notFound = false;
            return result;
        }
        if (v > value) high = middle - 1;
        else low = middle + 1;
    }
    // The last entry probed is next to the insertion point. In 10, 20, 30 the value 25 ends at
    // position 3, where 30 is larger, so it stays 3; the value 35 ends there too and gives 4.
    result.position = middle + (value > values[static_cast<size_t>(middle - 1)] ? 1 : 0);
    result.notFound = true;
    return result;
}
