/*
 * Shows a drag by XORing a stretched one-bit picture of the path onto the screen.
 * InitializeSizeMove builds the mask and draws it once, UpdateSizeMove erases and redraws it round
 * each change of band_, and TerminateSizeMove erases it and returns the final rectangle. Between
 * calls the shape is on screen exactly once, so the calls must draw on the same surface with
 * nothing else painting over the band.
 */
#include "render/wordart/clsPathTracker_win.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Numbers.h"
#include "render/wordart/clsWApath.h"

namespace {
// The path's loose box as it is shown: its corners mapped by the path's
// world transform, and the box round them.
std::optional<std::array<int32_t, 4>> ShownBox(clsWApath& path) {
    BoxF box;
    if (!path.GetBoundingBox(false, box)) return std::nullopt;
    const auto world = path.WorldTransform();
    if (!world) return std::nullopt;
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const PathPoint c : {PathPoint{box.Left, box.Top}, PathPoint{box.Left + box.Width, box.Top},
                              PathPoint{box.Left + box.Width, box.Top + box.Height},
                              PathPoint{box.Left, box.Top + box.Height}}) {
        const PathPoint p = world->Map(c);
        left = std::min(left, p.x), top = std::min(top, p.y);
        right = std::max(right, p.x), bottom = std::max(bottom, p.y);
    }
    return std::array<int32_t, 4>{RoundHalfEven(left), RoundHalfEven(top), RoundHalfEven(right - left),
                                  RoundHalfEven(bottom - top)};
}
}  // namespace

clsPathTracker::~clsPathTracker() { ReleaseMask(); }

void clsPathTracker::ReleaseMask() {
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back in
    // before mask_ and then maskDC_ are freed.
    if (maskDC_ && previous_) SelectObject(maskDC_.get(), previous_);
    previous_ = nullptr;
    mask_.reset();
    maskDC_.reset();
}

// White mask pixels flip the screen colour and black ones leave it alone, so a second call with an
// unchanged band_ restores the screen.
void clsPathTracker::Invert(HDC hdc) const {
    StretchBlt(hdc, band_.x, band_.y, band_.width, band_.height, maskDC_.get(), 0, 0, band_.side, band_.side,
               SRCINVERT);
}

void clsPathTracker::InitializeSizeMove(HDC hdc, float MouseX, float MouseY, clsWApath& SourcePath) {
    // This frees an earlier mask without erasing its drawing, so a running drag has to be ended
    // through TerminateSizeMove first.
    ReleaseMask();
    const auto box = ShownBox(SourcePath);
    if (!hdc || !box) return;
    const auto band = StartRubberBand((*box)[0], (*box)[1], (*box)[2], (*box)[3], MouseX, MouseY);
    if (!band) return;

    // One bit per pixel, entry 0 black and entry 1 white: the square starts
    // black.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = band->side;
    info.header.biHeight = band->side;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.colors[1] = {255, 255, 255, 0};
    WindowDC screen(nullptr);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    if (!dc) return;
    void* bits = nullptr;
    UniqueGdiObject mask(CreateDIBSection(dc.get(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                          nullptr, 0));
    if (!mask) return;
    previous_ = SelectObject(dc.get(), mask.get());
    // The members are filled once both DC and bitmap exist, so after an early return Active()
    // stays false and the other calls do nothing.
    maskDC_ = std::move(dc);
    mask_ = std::move(mask);
    band_ = *band;

    // The outline as a GDI path, filled with the DC's default white brush:
    // the shape in white on black, centred in the square.
    BeginPath(maskDC_.get());
    // The shift moves the shown box to the band's offset: a box at left 40 with offsetX 5 is
    // shifted by -35 and starts at 5.
    SourcePath.RenderOutline_XOR(maskDC_.get(), 0, 1, PS_SOLID, static_cast<float>(band_.offsetX - (*box)[0]),
                                 static_cast<float>(band_.offsetY - (*box)[1]));
    EndPath(maskDC_.get());
    FillPath(maskDC_.get());
    GdiFlush();
    Invert(hdc);
}

void clsPathTracker::UpdateSizeMove(HDC hdc, float X, float Y, int32_t Mode) {
    if (!Active() || !hdc) return;
    // This call must see the old band_ to erase it; the one after the update draws the new one.
    Invert(hdc);
    UpdateRubberBand(band_, X, Y, Mode);
    Invert(hdc);
}

std::optional<RubberBandResult> clsPathTracker::TerminateSizeMove(HDC hdc, bool Cancel) {
    if (!Active()) return std::nullopt;
    if (hdc) Invert(hdc);
    ReleaseMask();
    if (Cancel) return std::nullopt;
    // ReleaseMask leaves band_ alone, so the rectangle can still be read here.
    return FinishRubberBand(band_);
}
