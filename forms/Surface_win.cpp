/*
 * Keeps a drawing in an off-screen DIB section and copies it to the window when asked to paint, so
 * nothing has to be redrawn after the window was covered. Drawing methods fetch the DC through
 * hDC, which creates the buffer if needed and selects the current font, colours and mode, then
 * draw and invalidate the window. Cls rebuilds the buffer from the back colour with the kept
 * picture on top. A font must be out of the buffer's DC before it is deleted, which is why
 * firstFont_ remembers the DC's original one.
 */
#include "forms/Surface_win.h"

#include <algorithm>
#include <cmath>

#include "app/modXpThemeSupport_win.h"
#include "base/Numbers.h"
#include "forms/ScreenMetrics_win.h"

COLORREF ResolveColor(int32_t color) { return pvTranslateColor(color); }

namespace {
// Without an area the whole section is filled; a section that could not be made is left alone.
void FillWith(DibSection& dib, int32_t color, const RECT* area = nullptr) {
    if (!dib) return;
    UniqueGdiObject brush(CreateSolidBrush(ResolveColor(color)));
    const RECT all{0, 0, dib.width(), dib.height()};
    FillRect(dib.dc(), area ? area : &all, static_cast<HBRUSH>(brush.get()));
}
}  // namespace

Surface::~Surface() {
    // The font is deleted after the picture lets go of it.
    if (buffer_ && firstFont_) SelectObject(buffer_.dc(), firstFont_);
}

void Surface::Attach(HWND window) {
    window_ = window;
    // The handle is made on first attachment only; a font set earlier stays.
    if (!fontHandle_) SetFont(font_);
    RECT r{};
    if (window && GetClientRect(window, &r)) Resize(r.right, r.bottom);
}

// Keeps the drawing where old and new size overlap and fills the rest with the back colour. If the
// new section cannot be made, the old one stays in use.
void Surface::Resize(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // A picture of at least one pixel, so hDC is always usable.
    const int32_t w = std::max(width_, 1);
    const int32_t h = std::max(height_, 1);
    if (buffer_ && buffer_.width() == w && buffer_.height() == h) return;
    ++generation_;
    DibSection grown(w, h);
    if (!grown) return;
    FillWith(grown, backColor_);
    if (buffer_) {
        // Takes our font out of the old DC before that DC goes away, so it can be selected into
        // the new one and deleted later.
        if (firstFont_) SelectObject(buffer_.dc(), firstFont_);
        BitBlt(grown.dc(), 0, 0, std::min(w, buffer_.width()), std::min(h, buffer_.height()), buffer_.dc(), 0, 0, SRCCOPY);
    }
    buffer_ = std::move(grown);
    // The remembered font belonged to the old DC; PrepareDC notes the new DC's own at its next
    // call.
    firstFont_ = nullptr;
}

bool Surface::SetScaleMode(int16_t mode) {
    if (mode != kScaleTwips && mode != kScalePixels) return false;
    scaleMode_ = mode;
    return true;
}

float Surface::ToScaleX(int32_t px) const { return PixelsToScale(px, scaleMode_, TwipsPerPixelX()); }
float Surface::ToScaleY(int32_t px) const { return PixelsToScale(px, scaleMode_, TwipsPerPixelY()); }
int32_t Surface::ToPixelsX(float v) const { return ScaleToPixels(v, scaleMode_, TwipsPerPixelX()); }
int32_t Surface::ToPixelsY(float v) const { return ScaleToPixels(v, scaleMode_, TwipsPerPixelY()); }

void Surface::SetForeColor(int32_t color) { foreColor_ = color; }

// Changing the back colour erases the drawing, since Cls refills the whole buffer.
void Surface::SetBackColor(int32_t color) {
    backColor_ = color;
    Cls();
}

bool Surface::SetDrawMode(int16_t mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return false;
    drawMode_ = mode;
    return true;
}

bool Surface::SetDrawStyle(int16_t style) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return false;
    drawStyle_ = style;
    return true;
}

bool Surface::SetDrawWidth(int16_t width) {
    if (width < 1) return false;
    drawWidth_ = width;
    return true;
}

void Surface::SetFont(const FontSpec& font) {
    // Made before anything is changed, so a failure keeps the old font. The old handle is
    // deselected before the move below deletes it; PrepareDC selects the new one.
    UniqueGdiObject made = CreateFontFromSpec(font);
    if (!made) return;
    if (buffer_ && firstFont_) SelectObject(buffer_.dc(), firstFont_);
    firstFont_ = nullptr;
    font_ = font;
    fontHandle_ = std::move(made);
}

void Surface::PrepareDC() {
    if (!buffer_) return;
    HDC dc = buffer_.dc();
    if (fontHandle_) {
        HGDIOBJ before = SelectObject(dc, fontHandle_.get());
        // Remembered only once: on later calls the font coming out may be our own, and restoring
        // that would leave it selected when it is deleted.
        if (!firstFont_ && before != fontHandle_.get()) firstFont_ = before;
    }
    SetTextColor(dc, ResolveColor(foreColor_));
    SetBkColor(dc, ResolveColor(backColor_));
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, drawMode_);
}

// Each call counts as a change, because the caller can draw on the DC unnoticed. It also sets the
// font, colours and mode again, undoing what an earlier user of the DC left behind.
HDC Surface::hDC() {
    if (!buffer_) Resize(width_, height_);
    ++generation_;
    PrepareDC();
    return buffer_.dc();
}

void Surface::Invalidate() {
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void Surface::Cls() {
    if (!buffer_) Resize(width_, height_);
    ++generation_;
    FillWith(buffer_, backColor_);
    // Drawn at its own size from the top left, over the fresh background.
    if (buffer_) picture_.Draw(buffer_.dc(), 0, 0, picture_.width(), picture_.height());
    Invalidate();
}

void Surface::Cls(const RECT& area) {
    if (!buffer_) Resize(width_, height_);
    if (!buffer_ || IsRectEmpty(&area)) return;
    ++generation_;
    FillWith(buffer_, backColor_, &area);
    HDC dc = buffer_.dc();
    // The clip keeps the picture inside the area; saving and restoring the DC stops it from
    // limiting later drawing.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    picture_.Draw(dc, 0, 0, picture_.width(), picture_.height());
    RestoreDC(dc, saved);
    if (window_) InvalidateRect(window_, &area, FALSE);
}

void Surface::Line(float x1, float y1, float x2, float y2, int32_t color, LineKind kind) {
    HDC dc = hDC();
    if (!dc) return;
    const int32_t px1 = ToPixelsX(x1), py1 = ToPixelsY(y1), px2 = ToPixelsX(x2), py2 = ToPixelsY(y2);
    // GDI draws the dashed and dotted styles only at width 1; wider pens of those styles come out
    // solid.
    UniqueGdiObject pen(CreatePen(drawStyle_, drawWidth_, ResolveColor(color)));
    HGDIOBJ oldPen = SelectObject(dc, pen.get());
    if (kind == LineKind::Line) {
        MoveToEx(dc, px1, py1, nullptr);
        // LineTo leaves out the end point itself.
        LineTo(dc, px2, py2);
    } else {
        // A box covers both corner points, in DrawMode like a line.
        const int32_t l = std::min(px1, px2), t = std::min(py1, py2), r = std::max(px1, px2), b = std::max(py1, py2);
        if (kind == LineKind::FilledBox) {
            UniqueGdiObject brush(CreateSolidBrush(ResolveColor(color)));
            HGDIOBJ oldBrush = SelectObject(dc, brush.get());
            SelectObject(dc, GetStockObject(NULL_PEN));
            // With corners 0 and 9 the right edge passed is 11, which fills columns 0 to 9.
            Rectangle(dc, l, t, r + 2, b + 2);  // without a pen GDI fills one pixel less
            SelectObject(dc, oldBrush);
        } else if (r - l < 2 || b - t < 2) {
            // Too thin for an outline: the box is its own area, row by row.
            for (int32_t y = t; y <= b; ++y) {
                MoveToEx(dc, l, y, nullptr);
                // One past the right corner, as LineTo stops before its end.
                LineTo(dc, r + 1, y);
            }
        } else {
            HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
            // Rectangle excludes its right and bottom edges, so one is added to reach the second
            // corner.
            Rectangle(dc, l, t, r + 1, b + 1);
            SelectObject(dc, oldBrush);
        }
    }
    SelectObject(dc, oldPen);
    Invalidate();
}

void Surface::Circle(float x, float y, float radius, int32_t color) {
    HDC dc = hDC();
    if (!dc) return;
    // The radius uses the horizontal scale for both directions, so the shape has equal width and
    // height in pixels.
    const int32_t cx = ToPixelsX(x), cy = ToPixelsY(y), r = ToPixelsX(radius);
    UniqueGdiObject pen(CreatePen(drawStyle_, drawWidth_, ResolveColor(color)));
    // Fill style 0 fills with the fill colour; any other value leaves the inside as it was.
    UniqueGdiObject brush(fillStyle_ == 0 ? CreateSolidBrush(ResolveColor(fillColor_)) : nullptr);
    HGDIOBJ oldPen = SelectObject(dc, pen.get());
    HGDIOBJ oldBrush = SelectObject(dc, brush ? brush.get() : GetStockObject(NULL_BRUSH));
    // The added one makes up for the excluded edge: centre 10 and radius 5 cover columns 5 to 15.
    Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
    // The old objects go back first, because the pen and brush are deleted on return and must not
    // be selected then.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    Invalidate();
}

void Surface::PaintPicture(const SurfacePicture& picture, float x, float y, float width, float height) {
    HDC dc = hDC();
    if (!dc || picture.empty()) return;
    // A negative width or height means the picture's own, in pixels; each side is decided
    // separately.
    const int32_t w = width < 0 ? picture.width() : ToPixelsX(width);
    const int32_t h = height < 0 ? picture.height() : ToPixelsY(height);
    picture.Draw(dc, ToPixelsX(x), ToPixelsY(y), w, h);
    Invalidate();
}

void Surface::SetPicture(SurfacePicture picture) {
    picture_ = std::move(picture);
    Cls();
}

SurfacePicture Surface::Image() {
    if (!buffer_) return {};
    // The lower limit of 1 matches the smallest buffer Resize makes.
    return SurfacePicture::FromDC(buffer_.dc(), 0, 0, std::max(width_, 1), std::max(height_, 1));
}

// From here on Cls brings this drawing back instead of a bare background. The window needs no
// repaint, since the buffer itself is unchanged.
void Surface::KeepDrawingAsPicture() {
    if (!buffer_) return;
    picture_.Refill(buffer_);
}

void Surface::Refresh() {
    if (!window_) return;
    InvalidateRect(window_, nullptr, FALSE);
    // Paints at once instead of waiting for the message queue to run empty.
    UpdateWindow(window_);
}

bool Surface::HandlePaint(UINT msg, WPARAM wp, LRESULT& result) {
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;  // the persistent picture covers the whole client area
        return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even without a buffer: they validate the window, and without
        // them WM_PAINT would keep coming.
        HDC dc = BeginPaint(window_, &ps);
        if (dc && buffer_) BitBlt(dc, 0, 0, width_, height_, buffer_.dc(), 0, 0, SRCCOPY);
        EndPaint(window_, &ps);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        // Here wParam carries the DC to draw into, so there is no BeginPaint.
        if (buffer_) BitBlt(reinterpret_cast<HDC>(wp), 0, 0, width_, height_, buffer_.dc(), 0, 0, SRCCOPY);
        result = 0;
        return true;
    default:
        return false;
    }
}
