// The portable half of the 32-bit flood fill: the region grown with
// tolerances into a fill layer, and the erase by that layer.
#include <cstdlib>

#include "base/Numbers.h"
#include "palette/icon/FloodGrowth.h"
#include "palette/icon/IconPixels.h"
#include "palette/icon/cIconCanvasEx.h"

cDIB cIconCanvasEx::BuildFillLayer(cDIB& Image, int32_t X, int32_t Y) {
    cDIB layer;
    const int32_t w = Image.Width(), h = Image.Height();
    if (!Image.HasImage() || Image.BPP() != 32 || X < 0 || Y < 0 || X >= w || Y >= h) return layer;
    // Fully transparent pixels lose their colour, wherever the seed is.
    for (int32_t r = 0; r < h; ++r) {
        uint8_t* row = Image.Row(r);
        for (int32_t x = 0; x < w; ++x)
            if (row[x * 4 + 3] == 0) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 0;
    }
    if (!layer.Create(w, h, 32)) return layer;

    const uint32_t fill = GetToolColor(1, 0, Alpha);
    const auto put = [&](int32_t x, int32_t y, uint8_t alpha) {
        uint8_t* p = layer.Row(BridgeRow(layer, y)) + x * 4;
        p[0] = static_cast<uint8_t>(fill);
        p[1] = static_cast<uint8_t>(fill >> 8);
        p[2] = static_cast<uint8_t>(fill >> 16);
        p[3] = alpha;
    };
    const auto pixel = [&](int32_t x, int32_t y) { return Image.Row(BridgeRow(Image, y)) + x * 4; };
    const uint8_t* seed = pixel(X, Y);
    const int32_t seedAlpha = seed[3];
    const HSVValues seedHSV = RGBToHSV(seed[2], seed[1], seed[0]);
    if (PixelMaskPaints(X, Y)) put(X, Y, Alpha);

    // The member test converts each pixel once and leaves the product of
    // its differences for the paint that follows it.
    int64_t product = 0;
    const auto member = [&](int32_t x, int32_t y) {
        const uint8_t* p = pixel(x, y);
        if (std::abs(p[3] - seedAlpha) > FillToleranceA) return false;
        const HSVValues hsv = RGBToHSV(p[2], p[1], p[0]);
        const int32_t dH = std::abs(hsv.Hue - seedHSV.Hue);  // no wrap at 360
        const int32_t dS = std::abs(hsv.Saturation - seedHSV.Saturation);
        const int32_t dV = std::abs(hsv.Value - seedHSV.Value);
        if (dH > FillToleranceH || dS > FillToleranceS || dV > FillToleranceL) return false;
        product = int64_t{dH} * dS * dV;
        return true;
    };
    const auto paint = [&](int32_t x, int32_t y) {
        // 360 x 100 x 100: the largest product, which fades to nothing.
        put(x, y, static_cast<uint8_t>(RoundHalfEven((1.0 - static_cast<double>(product) / 3600000.0) * Alpha)));
    };
    GrowRegion(w, h, X, Y, member, [&](int32_t x, int32_t y) { return PixelMaskPaints(x, y); }, paint);
    return layer;
}

void cIconCanvasEx::EraseByFillLayer(cDIB& Image, const cDIB& Copy, const cDIB& Layer) const {
    const auto same = [&](const cDIB& d) {
        return d.HasImage() && d.BPP() == 32 && d.Width() == Image.Width() && d.Height() == Image.Height();
    };
    if (!same(Image) || !same(Copy) || !same(Layer)) return;
    for (int32_t r = 0; r < Image.Height(); ++r) {
        uint8_t* row = Image.Row(r);
        const uint8_t* old = Copy.Row(r);
        const uint8_t* layer = Layer.Row(r);
        for (int32_t x = 0; x < Image.Width(); ++x) {
            const int32_t f = layer[x * 4 + 3];
            if (f == 0) continue;
            uint8_t* p = row + x * 4;
            const int32_t a = p[3] - f > 0 ? p[3] - f : 0;
            for (int32_t c = 0; c < 3; ++c) p[c] = a > 0 ? old[x * 4 + c] : 0;
            p[3] = static_cast<uint8_t>(a);
        }
    }
}
