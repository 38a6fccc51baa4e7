/*
 * Draws a selection overlay into a picture box in layers: an optional element image, the source
 * inside the rectangle, the frame and handles, the output outline and the caption. DrawSelectRect
 * clears the box, then hands the rectangle to DrawWithGdip or DrawWithBox according to the
 * high-quality mark. Both take the same corners and handle centres, but the first uses color1 with
 * an opacity and the second color2 without one. If either reports a failure, the outline, the
 * caption and the refresh are left out.
 */
#include "mainwindow/canvas/DrawSelectRect_win.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "base/BitmapInfo_win.h"
#include "base/Numbers.h"
#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/canvas/SelectionGeometry.h"
#include "render/primitives/DrawPrimitives_win.h"
#include "render/primitives/DrawShapes_win.h"
#include "render/primitives/ResizedLoading_win.h"

namespace {
constexpr int16_t kCopyPen = 13;
constexpr int16_t kSolid = 0;
constexpr int16_t kDotted = 2;
constexpr int32_t kGdipDashDot = 2;  // GDI+ DashStyleDot

// The source as a picture object (a bitmap it owns), for the texture fill.
ComPtr<IPicture> PictureOf(const SurfacePicture& source) {
    // The negative height asks for a top-down bitmap, with the first row at the top.
    const BITMAPINFO bi = BitmapInfo32(source.width(), -source.height());
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return {};
    UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ old = SelectObject(dc.get(), bitmap);
    source.Draw(dc.get(), 0, 0, source.width(), source.height());
    // The bitmap has to leave the device context before the picture takes it over or DeleteObject
    // frees it. On success the picture owns it, so it is deleted here only when no picture was
    // made.
    SelectObject(dc.get(), old);
    ComPtr<IPicture> picture = BitmapToPicture(bitmap);
    if (!picture) DeleteObject(bitmap);
    return picture;
}

// The part of the source under (x, y, width, height), clipped to it.
SurfacePicture SourcePart(const SurfacePicture& source, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Cuts the request to the source's bounds: x = -5 with width 20 on a source 100 wide gives
    // columns 0 to 14. With no overlap the result is empty.
    const int32_t left = std::max(x, 0), top = std::max(y, 0);
    const int32_t right = std::min(x + width, source.width()), bottom = std::min(y + height, source.height());
    if (right <= left || bottom <= top) return {};
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(right - left) * (bottom - top));
    for (int32_t row = top; row < bottom; ++row)
        for (int32_t col = left; col < right; ++col) pixels.push_back(source.Pixel(col, row));
    return SurfacePicture(right - left, bottom - top, std::move(pixels));
}

// A solid 1-pixel pen in the GDI+ colour at the call's opacity.
PenStyle OnePixelPen(const SelectRectArgs& a, int32_t dashStyle) {
    PenStyle pen;
    pen.kind = FillKind::Solid;
    pen.width = 1;
    pen.color = a.color1;
    pen.alpha = a.AlphaValue;
    pen.dashStyle = dashStyle;
    return pen;
}

bool DrawWithGdip(PictureBox& box, const SelectRectArgs& a, const SelectRectInputs& in, float h) {
    HDC dc = box.hDC();
    if (a.PaintImage || a.ShowBorder) {
        // One shape carries both the texture and the frame, so the frame lies on the edge of the
        // painted part. With only one of the two asked for, the other keeps its default.
        RoundRectShape rect(a.X1, a.Y1, a.X2, a.Y2);
        ComPtr<IPicture> texture;
        if (a.PaintImage) {
            if (!in.regionSource || in.regionSource->empty()) return false;
            texture = PictureOf(*in.regionSource);
            if (!texture) return false;
            rect.fill.kind = FillKind::Texture;
        }
        if (a.ShowBorder)
            rect.pen = OnePixelPen(a, kGdipDashDot);
        DrawRoundRectPicture(dc, rect, texture.get());
    }
    const PenStyle pen = OnePixelPen(a, 0);
    // Handles come after the rectangle so that they lie on top of it.
    for (const HandleCentre& c : HandleCentres({a.X1, a.Y1, a.X2, a.Y2})) {
        if (a.Style == 2) {
            EllipseShape e;
            e.x = static_cast<int16_t>(RoundHalfEven(c.x - h));
            e.y = static_cast<int16_t>(RoundHalfEven(c.y - h));
            // Circles take the full handle size, while squares span twice the halved one: for size
            // 7, h is 3, so a circle is 7 wide and a square runs from 3 before the centre to 3
            // after it.
            e.width = e.height = static_cast<int16_t>(in.handleSize);
            e.pen = pen;
            DrawEllipseShape(dc, e);
        } else {
            RoundRectShape handle(c.x - h, c.y - h, c.x + h, c.y + h);
            handle.pen = pen;
            DrawRoundRectPicture(dc, handle, nullptr);
        }
    }
    return true;
}

bool DrawWithBox(PictureBox& box, const SelectRectArgs& a, const SelectRectInputs& in, float h) {
    // DrawSelectRect can leave the box on the dotted style for the output outline, so a later call
    // has to set solid lines again.
    box.SetDrawStyle(kSolid);
    if (a.PaintImage) {
        if (!in.regionSource || in.regionSource->empty()) return false;
        const int32_t x = RoundHalfEven(a.X1), y = RoundHalfEven(a.Y1);
        // Both corners belong to the rectangle, hence the 1: from 10 to 110 is 101 columns.
        const int32_t w = RoundHalfEven(a.X2 - a.X1 + 1), ht = RoundHalfEven(a.Y2 - a.Y1 + 1);
        const SurfacePicture part = SourcePart(*in.regionSource, x, y, w, ht);
        // SourcePart drops what lies left of or above 0, so the part is painted from 0 as well;
        // otherwise it would be shifted against the background. An empty part is no failure, and
        // the frame and handles still follow.
        if (!part.empty()) box.PaintPicture(part, static_cast<float>(std::max(x, 0)), static_cast<float>(std::max(y, 0)));
    }
    if (a.ShowBorder) box.Line(a.X1, a.Y1, a.X2, a.Y2, a.color2, LineKind::Box);
    for (const HandleCentre& c : HandleCentres({a.X1, a.Y1, a.X2, a.Y2})) {
        if (a.Style == 2) box.Circle(c.x, c.y, h, a.color2);
        else box.Line(c.x - h, c.y - h, c.x + h, c.y + h, a.color2, LineKind::Box);
    }
    return true;
}
}  // namespace

bool DrawSelectRect(PictureBox& box, const SelectRectArgs& a, const SelectRectInputs& in) {
    // Integer division, so an odd size loses its half: 7 gives 3.
    const float h = static_cast<float>(in.handleSize / 2);
    // Removes the previous overlay, so a moving rectangle leaves no trail.
    if (a.clsPicBox) box.Cls();
    box.SetDrawMode(kCopyPen);
    // Under the frame and the handles; an empty image draws nothing.
    if (a.isElement && !in.dragElementPng.empty())
        DrawImageBytesGdip(box.hDC(), in.dragElementPng, static_cast<float>(RoundHalfEven(a.X1 + 1)),
                           static_cast<float>(RoundHalfEven(a.Y1 + 1)), -1, -1, -1, -1, -1, -1);
    const bool drawn = in.highQuality ? DrawWithGdip(box, a, in, h) : DrawWithBox(box, a, in, h);
    if (!drawn) return false;
    if (in.outputInfo) {
        box.SetDrawMode(kCopyPen);
        box.SetDrawStyle(kDotted);
        box.Line(a.areaX1, a.areaY1, a.areaX2, a.areaY2, 0x808080, LineKind::Box);
    }
    if (!a.infotext.empty() && CaptionFits({a.X1, a.Y1, a.X2, a.Y2})) {
        const std::wstring text = ToWide(a.infotext);
        // Leaves 10 pixels on either side: corners at 100 and 300 give a text width of 180
        // starting at 110. The text area is 40 high and ends 10 above the lower edge.
        const float width = (a.X2 - a.X1) - 20;
        // The black copy goes first, 0.7 pixels to the right and down, so the white text over it
        // stays readable on a bright picture.
        DrawTextInRect(box.hDC(), a.X1 + 10.7f, a.Y2 - 49.3f, width, 40, text, 1, 0xFF000000u, L"Verdana", 8, 0);
        DrawTextInRect(box.hDC(), a.X1 + 10, a.Y2 - 50, width, 40, text, 1, 0xFFFFFFFFu, L"Verdana", 8, 0);
    }
    if (a.refreshPicBox) box.Refresh();
    return true;
}
