/*
 * Turns a style number, a strength and the picture's size into plain numbers that the drawing code
 * can paint from. Light styles take their alphas from the strength and their extents from the
 * picture, often reaching past its edges, because the overlay is later laid through the clip
 * rectangle. An unknown style gives no value, which tells the caller to draw nothing.
 */
#include "render/layers/PictureOverlays.h"

#include <algorithm>

#include "base/Numbers.h"

// The division comes after the multiplication and drops the fraction: strength 4 gives n = 5 and
// alphas 100, 12 and 125. Strength 9 gives 200, 25 and 250; larger values run into the clamp.
OverlayAlphas OverlayStrengthAlphas(uint8_t strength) {
    const int32_t n = strength + 1;
    return {ClampByte(20 * n), ClampByte(10 * n / 4), ClampByte(25 * n)};
}

OverlayClip OverlayClipRect(int32_t width, int32_t height, int32_t margin, int32_t backFrameWidth) {
    // Dividing by 2.0 keeps the half for the rounding: margin 10 and frame 7 give 10 + 4 = 14, so
    // a width of 100 is clipped to 14..86.
    const int32_t inset = margin + RoundHalfEven(backFrameWidth / 2.0);
    return {static_cast<float>(inset), static_cast<float>(inset), static_cast<float>(width - inset),
            static_cast<float>(height - inset)};
}

std::optional<LightShape> LightStyleShape(int32_t style, int32_t width, int32_t height, int32_t margin,
                                          int32_t backFrameWidth, uint8_t strength) {
    const double W = width, H = height;
    const OverlayAlphas a = OverlayStrengthAlphas(strength);
    auto rect = [&](double x1, double y1, double x2, double y2, uint8_t from, uint8_t to) {
        LightShape s;
        s.x1 = static_cast<float>(x1);
        s.y1 = static_cast<float>(y1);
        s.x2 = static_cast<float>(x2);
        s.y2 = static_cast<float>(y2);
        s.alphaFrom = from;
        s.alphaTo = to;
        return s;
    };
    auto ellipse = [&](double x, double y, double w, double h, uint8_t from, uint8_t to) {
        LightShape s;
        s.kind = LightShape::Ellipse;
        s.x = RoundHalfEven(x);
        s.y = RoundHalfEven(y);
        s.width = RoundHalfEven(w);
        s.height = RoundHalfEven(h);
        s.alphaFrom = from;
        s.alphaTo = to;
        return s;
    };
    // Styles 3 to 5: a wide band turned counter-clockwise about the corner.
    auto tilted = [&](float angle) {
        // The band is four longer sides long, starting one before the corner, so its ends stay off
        // the picture once it is turned.
        const double L = width > height ? W : H;
        LightShape s = rect(-L, 0, 3 * L, H / 2, a.A1, a.A2);
        s.angle = angle;
        return s;
    };
    // The whole frame counts here, not half as in OverlayClipRect, so styles 9 and 10 start inside
    // the frame.
    const double M = static_cast<double>(margin) + backFrameWidth;
    switch (style) {
        case 1: return ellipse(-W / 2, -H / 2, 2 * W, H, a.A1, a.A2);
        case 2: return rect(-W / 2, 0, 2 * W, H / 2, a.A1, a.A2);
        case 3: return tilted(-5);
        case 4: return tilted(-45);
        case 5: return tilted(-75);
        case 6: {
            LightShape s = rect(-W / 2, 0, W / 2, H, a.A1, a.A2);
            s.gradientDirection = 2;
            return s;
        }
        case 7: return rect(-W / 2, 0, 2 * W, 0.2 * H, a.A1, a.A2);
        case 8: return ellipse(-0.15 * W, -0.25 * H, 1.3 * W, 0.5 * H, a.A1, 0);
        case 9: {
            LightShape s = rect(M, M, W - M - 1, 0.3 * H, a.A1, 0);
            s.pictureCorners = true;
            return s;
        }
        case 10: return ellipse(M, M, W - 2 * M - 1, 0.3 * H, a.A1, 0);
        // The ramp ends below the picture, so the bottom edge gets only 0.4 / 0.5 = 80 % of A3.
        case 11: return rect(-W / 2, 0.6 * H, 2 * W, 1.1 * H, 0, a.A3);
        default: return std::nullopt;
    }
}

std::optional<TextureLines> TextureStyleLines(int32_t style) {
    switch (style) {
        case 1: return TextureLines{0, 2};
        case 2: return TextureLines{1, 2};
        case 3: return TextureLines{2, 3};
        case 4: return TextureLines{0, 3};
        case 5: return TextureLines{2, 5};
        case 6: return TextureLines{3, 5};
        default: return std::nullopt;
    }
}
