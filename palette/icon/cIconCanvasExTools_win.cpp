// The drawing tools of the icon canvas: pencil, straight line, brush,
// eraser, rectangle and ellipse, text, and the eraser's region. Each call
// draws once with GDI+ on the image its target kind names.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "palette/dib/DibPixels.h"
#include "palette/icon/IconCanvasGdip_win.h"
#include "palette/icon/cIconCanvasEx.h"

using namespace Gdiplus;

namespace {
// Both halves are made from one colour and one pixel mask, so the inside of a filled shape and its
// outline carry the same pattern. Line tools use only the pen, text only the brush.
struct PenAndBrush {
    GdipPen pen;
    GdipBrush brush;
};

// A solid pen (and brush) of the colour, or for the checkerboard masks a
// 50 percent hatch of the colour over transparent black; none for any other
// pixel mask.
std::optional<PenAndBrush> MakePen(uint32_t color, float width, int32_t pixelMask) {
    PenAndBrush p;
    if (pixelMask == 0) {
        GpSolidFill* fill = nullptr;
        if (DllExports::GdipCreateSolidFill(color, &fill) != Ok) return std::nullopt;
        p.brush = GdipBrush(fill);
        if (DllExports::GdipCreatePen1(color, width, UnitPixel, p.pen.put()) != Ok) return std::nullopt;
        return p;
    }
    // An empty result is how a pixel mask that paints nothing reaches the tools: each of them
    // returns on it before it touches the image.
    if (pixelMask != 1 && pixelMask != 2) return std::nullopt;
    GpHatch* hatch = nullptr;
    if (DllExports::GdipCreateHatchBrush(HatchStyle50Percent, color, 0, &hatch) != Ok) return std::nullopt;
    p.brush = GdipBrush(hatch);
    if (DllExports::GdipCreatePen2(p.brush.get(), width, UnitPixel, p.pen.put()) != Ok) return std::nullopt;
    return p;
}

void RoundEnds(GpPen* pen, bool roundJoins) {
    // The caps are what make a dot: a segment of almost no length has no body to speak of, but its
    // two round ends together give a disc as wide as the pen.
    DllExports::GdipSetPenStartCap(pen, LineCapRound);
    DllExports::GdipSetPenEndCap(pen, LineCapRound);
    if (roundJoins) DllExports::GdipSetPenLineJoin(pen, LineJoinRound);
}

// Pixel mask 1 moves the hatch by one pixel: the other half of the board.
void SetUpGraphics(GpGraphics* g, bool antialiased, bool halfPixel, int32_t pixelMask) {
    if (antialiased) DllExports::GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    // By default GDI+ puts pixel centres on whole coordinates. With the half offset, pixel 3 spans
    // 3 to 4 with its centre at 3.5, so a nudged coordinate such as 3.448 lies almost at the
    // centre of that pixel.
    if (halfPixel) DllExports::GdipSetPixelOffsetMode(g, PixelOffsetModeHalf);
    if (pixelMask == 1) DllExports::GdipSetRenderingOrigin(g, 1, 0);
}

// Not antialiased, coordinates snap to whole pixels first.
void FloorAll(float& x1, float& y1, float& x2, float& y2) {
    // Floor and not a cast to int: -0.5 becomes -1 and stays outside the image, where truncation
    // would pull it onto column or row 0.
    x1 = std::floor(x1);
    y1 = std::floor(y1);
    x2 = std::floor(x2);
    y2 = std::floor(y2);
}

// wchar_t has 16 bits on Windows, so the UTF-16 units, surrogate pairs included, are copied one to
// one.
std::wstring WideOf(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// The canvas font at its size in points: bold above weight 550, italic.
GdipFont CanvasFont(const StdFont& font, GdipFontFamily& family) {
    GdipFont result;
    // The result stays empty when the family name is unknown to GDI+, and the callers then measure
    // or draw nothing. The family is the caller's object, so it lives as long as the font made
    // from it.
    if (DllExports::GdipCreateFontFamilyFromName(font.Name.c_str(), nullptr, family.put()) != Ok) return result;
    const INT style = (font.Weight > 550 ? FontStyleBold : 0) | (font.Italic ? FontStyleItalic : 0);
    DllExports::GdipCreateFont(family.get(), static_cast<REAL>(font.Size), style, UnitPoint, result.put());
    return result;
}
}  // namespace

// The common path of pencil, brush and eraser. All points go into one polyline drawn by a single
// call, so a translucent stroke that crosses itself does not get darker at the crossing. Which
// picks the colour: 0 for pencil and brush, 1 for the eraser.
void cIconCanvasEx::DrawPointLine(cDIB& Image, std::span<const CanvasPoint> Points, int32_t TargetKind,
                                  int32_t Which, int32_t Width, HRGN Clip) {
    if (Points.empty()) return;
    const bool antialiased = TargetKind == 1 && Antialias;
    NudgeStart = antialiased ? 0.001f : 0.448f;
    NudgeEnd = antialiased ? 0.002f : 0.449f;
    std::vector<PointF> points;
    for (const CanvasPoint& p : Points)
        points.push_back(antialiased ? PointF(p.x, p.y) : PointF(std::floor(p.x), std::floor(p.y)));
    if (Width > 1) {
        // A press without a move still gives a segment, and so a dot.
        points[0] = PointF(points[0].X + NudgeStart, points[0].Y + NudgeStart);
        // The first point moves by NudgeStart and the rest by NudgeEnd, so equal points end up
        // 0.001 apart. Two points at (5, 5) without antialiasing become 5.448 and 5.449 on both
        // axes. At width 1 the coordinates are left as they are.
        for (size_t i = 1; i < points.size(); ++i) points[i] = PointF(points[i].X + NudgeEnd, points[i].Y + NudgeEnd);
    }
    auto tool = MakePen(GetToolColor(TargetKind, Which, Alpha), static_cast<float>(Width), PixelMask);
    if (!tool) return;
    RoundEnds(tool->pen.get(), true);
    // Only kind 1 goes through the bridge; the other kinds draw on the image's own device context,
    // which is why their coordinates are in memory order.
    CanvasSurface surface(Image, TargetKind == 1);
    if (!surface) return;
    SetUpGraphics(surface.get(), antialiased, true, PixelMask);
    GdipRegion clip;
    if (Clip && DllExports::GdipCreateRegionHrgn(Clip, clip.put()) == Ok)
        DllExports::GdipSetClipRegion(surface.get(), clip.get(), CombineModeReplace);
    DllExports::GdipDrawLines(surface.get(), tool->pen.get(), points.data(), static_cast<INT>(points.size()));
    if (clip) DllExports::GdipResetClip(surface.get());
}

void cIconCanvasEx::DrawBrushLine(cDIB& Image, std::span<const CanvasPoint> Points, int32_t TargetKind) {
    DrawPointLine(Image, Points, TargetKind, 0, BrushLineWidth, nullptr);
}

// The pencil is the brush at width 1 without antialiasing. DrawPointLine reads Antialias from the
// object, so both settings are changed for the call and put back afterwards; Alpha and PixelMask
// still apply.
void cIconCanvasEx::DrawPencilLine(cDIB& Image, std::span<const CanvasPoint> Points, int32_t TargetKind) {
    const int32_t width = BrushLineWidth;
    const bool antialias = Antialias;
    BrushLineWidth = 1;
    Antialias = false;
    DrawBrushLine(Image, Points, TargetKind);
    BrushLineWidth = width;
    Antialias = antialias;
}

// Erasing is painting with the secondary colour. Region, as BuildEraserRegion makes it, keeps the
// stroke on the pixels that may be repainted.
void cIconCanvasEx::DrawEraserLine(cDIB& Image, std::span<const CanvasPoint> Points, int32_t TargetKind,
                                   HRGN Region) {
    DrawPointLine(Image, Points, TargetKind, 1, EraserBrushLineWidth, Region);
}

void cIconCanvasEx::DrawStraightLine(cDIB& Image, float X1, float Y1, float X2, float Y2, int32_t TargetKind) {
    const bool antialiased = TargetKind == 1 && Antialias;
    NudgeStart = antialiased ? 0.001f : 0.448f;
    NudgeEnd = antialiased ? 0.002f : 0.449f;
    if (!antialiased) FloorAll(X1, Y1, X2, Y2);
    // Compared after the flooring: a drag from 4.2 to 4.9 on both axes counts as a point when not
    // antialiased, since both ends are 4 by now.
    const bool point = X1 == X2 && Y1 == Y2;
    if (point) {
        // A segment of some length, so that the round caps make a dot.
        X1 += NudgeStart;
        Y1 += NudgeStart;
        // At width 1 only the start moves, which gives a segment from 5.448 to 5. Wider pens move
        // both ends and keep them 0.001 apart, so the dot is not stretched.
        if (StraightLineWidth > 1) {
            X2 += NudgeEnd;
            Y2 += NudgeEnd;
        }
    }
    auto tool = MakePen(GetToolColor(TargetKind, 0, Alpha), static_cast<float>(StraightLineWidth), PixelMask);
    if (!tool) return;
    RoundEnds(tool->pen.get(), false);
    CanvasSurface surface(Image, TargetKind == 1);
    if (!surface) return;
    // A real line without antialiasing keeps the default offset, where its whole coordinates
    // already are pixel centres. The nudged point and the antialiased line need the half offset.
    SetUpGraphics(surface.get(), antialiased, antialiased || point, PixelMask);
    DllExports::GdipDrawLine(surface.get(), tool->pen.get(), X1, Y1, X2, Y2);
}

// Kind 1 draws the shape on a transparent layer of the image's size and then lays that over the
// image; the other kinds draw straight on the image. Until the layer is laid down, a failure at
// kind 1 leaves the image as it was.
void cIconCanvasEx::DrawShape(cDIB& Image, float X1, float Y1, float X2, float Y2, int32_t TargetKind) {
    const bool round = Shape == 2 || Shape == 3;
    const bool antialiased = TargetKind == 1 && Antialias && round;
    NudgeStart = antialiased ? 0.001f : 0.498f;
    NudgeEnd = antialiased ? 0.002f : 0.499f;
    if (!antialiased) FloorAll(X1, Y1, X2, Y2);
    // Drawn opaque: at 32 bits the opacity goes on when the layer is laid
    // down, so that overlapping strokes of one shape do not add up.
    auto tool = MakePen(GetToolColor(TargetKind, 0, 255), static_cast<float>(ShapeLineWidth), PixelMask);
    if (!tool) return;
    GpPen* pen = tool->pen.get();
    if (round) {
        RoundEnds(pen, true);
    } else {
        // The frame is four separate lines, so no join closes its corners. A square cap runs on by
        // half the pen's width: at width 4 each line reaches 2 further and fills the corner.
        DllExports::GdipSetPenStartCap(pen, LineCapSquare);
        DllExports::GdipSetPenEndCap(pen, LineCapSquare);
        DllExports::GdipSetPenLineJoin(pen, LineJoinMiter);
    }

    GdipImage layer;
    GdipGraphics layerGraphics;
    std::optional<CanvasSurface> direct;
    GpGraphics* g = nullptr;
    if (TargetKind == 1) {
        if (!Image.HasImage() || Image.BPP() != 32) return;
        GpBitmap* raw = nullptr;
        // Without a buffer from the caller GDI+ allocates the pixels itself, and they start as
        // transparent black.
        if (DllExports::GdipCreateBitmapFromScan0(Image.Width(), Image.Height(), 0, PixelFormat32bppARGB, nullptr,
                                                  &raw) != Ok)
            return;
        layer = GdipImage(raw);
        if (DllExports::GdipGetImageGraphicsContext(raw, layerGraphics.put()) != Ok) return;
        g = layerGraphics.get();
    } else {
        direct.emplace(Image, false);
        if (!*direct) return;
        g = direct->get();
    }

    const bool point = X1 == X2 && Y1 == Y2;
    SetUpGraphics(g, antialiased, point ? round : antialiased, PixelMask);
    if (point) {
        const float k = ShapeLineWidth > 1 ? 1.0f : 0.0f;
        // The end's Y takes NudgeStart, not NudgeEnd, so a wide pen gets a level segment: (4, 4)
        // gives (4.498, 4.498) to (4.499, 4.498). Square caps follow the direction of the line,
        // and a slanted one would turn the square dot.
        DllExports::GdipDrawLine(g, pen, X1 + NudgeStart, Y1 + NudgeStart, X2 + k * NudgeEnd, Y2 + k * NudgeStart);
    } else if (X1 == X2 || Y1 == Y2) {
        // A box without width or height is drawn as a line. Like the point above, this does not
        // look at Shape.
        DllExports::GdipDrawLine(g, pen, X1, Y1, X2, Y2);
    } else {
        // Dragged either way, the same box.
        const float left = std::min(X1, X2), top = std::min(Y1, Y2), right = std::max(X1, X2),
                    bottom = std::max(Y1, Y2);
        const float w = right - left, h = bottom - top;
        const auto frame = [&] {
            DllExports::GdipDrawLine(g, pen, left, top, right, top);
            DllExports::GdipDrawLine(g, pen, left, top, left, bottom);
            DllExports::GdipDrawLine(g, pen, right, top, right, bottom);
            DllExports::GdipDrawLine(g, pen, left, bottom, right, bottom);
        };
        const auto arcs = [&] {
            for (float start : {0.0f, 90.0f, 180.0f, 270.0f}) DllExports::GdipDrawArc(g, pen, left, top, w, h, start, 90);
        };
        switch (Shape) {
            case 0: frame(); break;
            case 1:
                // The fill goes first so that the outline lies over its edge.
                DllExports::GdipFillRectangle(g, tool->brush.get(), left, top, w, h);
                frame();
                break;
            case 2: arcs(); break;
            case 3:
                DllExports::GdipFillEllipse(g, tool->brush.get(), left, top, w, h);
                arcs();
                break;
            default: break;
        }
    }
    if (TargetKind != 1) return;
    // The layer's graphics object is released before the layer is read as a source, so that
    // drawing on it is finished.
    layerGraphics.reset();
    CanvasSurface surface(Image, true);
    if (!surface) return;
    const GdipImageAttributes attributes = AlphaScaling(Alpha);
    DllExports::GdipDrawImageRectRectI(surface.get(), layer.get(), 0, 0, Image.Width(), Image.Height(), 0, 0,
                                       Image.Width(), Image.Height(), UnitPixel, attributes.get(), nullptr, nullptr);
}

// Uses the same font and rendering hints as DrawCanvasText, so the measured box fits what is drawn
// later.
std::optional<CanvasTextSize> cIconCanvasEx::MeasureText(const cDIB& Image) {
    if (!Image.hdc()) return std::nullopt;
    GdipGraphics g;
    if (DllExports::GdipCreateFromHDC(Image.hdc(), g.put()) != Ok) return std::nullopt;
    GdipFontFamily family;
    const GdipFont font = CanvasFont(Font, family);
    if (!font) return std::nullopt;
    const bool antialiased = Image.BPP() == 32 && Antialias;
    DllExports::GdipSetTextRenderingHint(
        g.get(), antialiased ? TextRenderingHintAntiAlias : TextRenderingHintSingleBitPerPixelGridFit);
    const std::wstring text = WideOf(Text);
    // A layout box of size zero sets no limit: the text is not wrapped and breaks only at its own
    // line breaks.
    const RectF layout(0, 0, 0, 0);
    RectF box;
    if (DllExports::GdipMeasureString(g.get(), text.c_str(), -1, font.get(), &layout, nullptr, &box, nullptr,
                                      nullptr) != Ok)
        return std::nullopt;
    return CanvasTextSize{box.Width + 1, box.Height};
}

void cIconCanvasEx::DrawCanvasText(cDIB& Image, float X, float Y, float BoxWidth, float BoxHeight,
                                   int32_t TargetKind) {
    const bool antialiased = TargetKind == 1 && Antialias;
    auto tool = MakePen(GetToolColor(TargetKind, 0, Alpha), 1, PixelMask);
    if (!tool) return;
    GdipFontFamily family;
    const GdipFont font = CanvasFont(Font, family);
    if (!font) return;
    CanvasSurface surface(Image, TargetKind == 1);
    if (!surface) return;
    SetUpGraphics(surface.get(), antialiased, true, PixelMask);
    DllExports::GdipSetTextRenderingHint(
        surface.get(), antialiased ? TextRenderingHintAntiAlias : TextRenderingHintSingleBitPerPixelGridFit);
    const std::wstring text = WideOf(Text);
    const RectF box(X, Y, BoxWidth, BoxHeight);
    // Drawing with the brush lets the checkerboard masks apply to the letters too. The text wraps
    // at the width of the box, and the length -1 reads up to the terminating zero.
    DllExports::GdipDrawString(surface.get(), text.c_str(), -1, font.get(), &box, nullptr, tool->brush.get());
}

UniqueGdiObject cIconCanvasEx::BuildEraserRegion(const cDIB& XorImage, const cDIB& AndMask) {
    if (!XorImage.HasImage()) return {};
    const int32_t w = XorImage.Width(), h = XorImage.Height();
    const bool is32 = XorImage.BPP() == 32;
    cDIB a, b;
    if (!a.Create(w, h, 32) || !b.Create(w, h, 32)) return {};
    if (is32) {
        XorImage.CloneTo(a);
    } else {
        if (!PrimaryIsScreen() && XorImage.hdc()) a.LoadBlt(XorImage.hdc());
        // Mask bits as black (opaque) and white (transparent) pixels.
        if (AndMask.HasImage() && AndMask.BPP() == 1)
            for (int32_t r = 0; r < std::min(h, AndMask.Height()); ++r)
                for (int32_t x = 0; x < std::min(w, AndMask.Width()); ++x)
                    if (GetPackedIndex(AndMask.Row(r), x, 1)) std::fill_n(b.Row(r) + x * 4, 3, uint8_t{255});
        // GDI may batch the blit, and EraserRuns reads the bits directly, so the batch has to be
        // finished first.
        GdiFlush();
    }
    const std::vector<EraserRun> runs = EraserRuns(a, b, is32);
    // The pixel (-1, -1), outside every image, and one rectangle per run,
    // top to bottom and left to right.
    std::vector<RECT> rects{{-1, -1, 0, 0}};
    // The right and bottom edges are exclusive: columns 2 to 4 of row 3, a run with x0 2 and x1 5,
    // give {2, 3, 5, 4}. With no runs the rectangle outside the image remains, so the region still
    // exists and clips everything away, whereas a null region would make DrawEraserLine draw
    // unclipped.
    for (const EraserRun& run : runs) rects.push_back({run.x0, run.row, run.x1, run.row + 1});
    // The first rectangle is left out of the sort, as its top of -1 already puts it ahead of the
    // runs.
    std::sort(rects.begin() + 1, rects.end(),
              [](const RECT& p, const RECT& q) { return p.top != q.top ? p.top < q.top : p.left < q.left; });
    std::vector<uint8_t> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{};
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rects.size());
    header.rcBound = {-1, -1, w, h};
    std::memcpy(data.data(), &header, sizeof(header));
    std::memcpy(data.data() + sizeof(header), rects.data(), rects.size() * sizeof(RECT));
    // The caller owns the region. DrawEraserLine makes its own GDI+ copy from the handle, so one
    // region can serve several strokes.
    return UniqueGdiObject(
        ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data())));
}
