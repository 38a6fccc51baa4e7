// Drawing cGIF frames on a device context.
#include <windows.h>

#include "base/Numbers.h"
#include "palette/gif/cGIF.h"

void cGIF::FrameDraw(HDC hdc, int16_t nFrame, int16_t X, int16_t Y, int16_t W, int16_t H, float ScaleFactor,
                     bool ScreenCrop) const {
    const GifFrame* f = Frame(nFrame);
    if (!f || !f->xorImage.HasImage()) return;
    int32_t sw = f->xorImage.Width(), sh = f->xorImage.Height();
    if (ScreenCrop) {
        // Only the right and bottom edges are cut: on a screen 100 wide, a 20-wide frame at 90
        // keeps 10 columns, and one at 120 gives -20, clamped to 0.
        if (sw + f->left > screenWidth_) sw = screenWidth_ - f->left;
        if (sh + f->top > screenHeight_) sh = screenHeight_ - f->top;
        if (sw < 0) sw = 0;
        if (sh < 0) sh = 0;
    }
    int32_t w = W, h = H;
    if (W == -1 && H == -1) w = sw, h = sh;
    const double scale = ScaleFactor;
    const int32_t dx = RoundHalfEven(f->left * scale + X);
    const int32_t dy = RoundHalfEven(f->top * scale + Y);
    const int32_t dw = RoundHalfEven(w * scale);
    const int32_t dh = RoundHalfEven(h * scale);
    if (f->useTransparentColor) {
        // AND keeps the background under white mask bits and blackens the rest; OR then adds the
        // image, whose transparent entry must be black to leave that background unchanged.
        f->andImage.Stretch(hdc, dx, dy, dw, dh, 0, 0, sw, sh, SRCAND);
        f->xorImage.Stretch(hdc, dx, dy, dw, dh, 0, 0, sw, sh, SRCPAINT);
    } else {
        f->xorImage.Stretch(hdc, dx, dy, dw, dh, 0, 0, sw, sh, SRCCOPY);
    }
}
