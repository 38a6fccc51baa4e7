// Drawing cIcon images on a device context.
#include <windows.h>

#include "base/Numbers.h"
#include "palette/icon/cIcon.h"

// Uses nIcon unchecked as an index into images_, so callers must first test valid_ and InRange, as
// DrawIconFit and DrawIconStretch do.
bool cIcon::DrawSized(int16_t nIcon, HDC hdc, int32_t X, int32_t Y, int32_t width, int32_t height) const {
    const Image& image = images_[nIcon];
    const int32_t w = image.xorDib.Width(), h = image.xorDib.Height();
    if (image.xorDib.BPP() == 32) {
        // The GDI+ bridge turns the rows, so the icon comes out upright.
        return image.xorDib.Stretch32(hdc, X, Y, width, height, 0, 0, w, h, 255, true, false) != 0;
    }
    // Memory rows are bottom-up: the destination is mirrored top to bottom.
    image.andDib.Stretch(hdc, X, Y + height - 1, width, -height, 0, 0, w, h, SRCAND);
    // The AND pass must come first: mask bits of 0 blacken the destination and bits of 1 keep it.
    // This OR then adds the colours, so a masked-out pixel shows the background unchanged only if
    // its colour is black.
    image.xorDib.Stretch(hdc, X, Y + height - 1, width, -height, 0, 0, w, h, SRCPAINT);
    return true;
}

// Only shrinks, keeping the proportions; a smaller image stays at its size and is just centred. A
// 64 x 32 image in a 32 x 32 box has ratios 0.5 and 1, so it becomes 32 x 16 and Y moves down by
// 8.
bool cIcon::DrawIconFit(int16_t nIcon, HDC hdc, int32_t X, int32_t Y, bool Fit, int32_t WidthFit,
                        int32_t HeightFit) const {
    if (!valid_ || !InRange(nIcon)) return false;
    int32_t w = images_[nIcon].xorDib.Width();
    int32_t h = images_[nIcon].xorDib.Height();
    if (Fit) {
        if (w > WidthFit || h > HeightFit) {
            const double cw = static_cast<double>(WidthFit) / w;
            const double ch = static_cast<double>(HeightFit) / h;
            // The smaller ratio decides, since the larger one would push the other side out of the
            // box.
            if (cw >= ch) {
                w = RoundHalfEven(w * ch);
                h = HeightFit;
            } else {
                h = RoundHalfEven(h * cw);
                w = WidthFit;
            }
        }
        X += (WidthFit - w) / 2;
        Y += (HeightFit - h) / 2;
    }
    return DrawSized(nIcon, hdc, X, Y, w, h);
}

bool cIcon::DrawIconStretch(int16_t nIcon, HDC hdc, int32_t X, int32_t Y, float ScaleFactor) const {
    if (!valid_ || !InRange(nIcon)) return false;
    const int32_t w = RoundHalfEven(images_[nIcon].xorDib.Width() * static_cast<double>(ScaleFactor));
    const int32_t h = RoundHalfEven(images_[nIcon].xorDib.Height() * static_cast<double>(ScaleFactor));
    return DrawSized(nIcon, hdc, X, Y, w, h);
}
