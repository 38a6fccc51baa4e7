// Drawing a word-art path: with its brushes through GDI+, as a reversible
// outline with a GDI pen, and into a picture file image.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/BitmapInfo_win.h"
#include "base/Numbers.h"
#include "base/WinHandles_win.h"
#include "image/cBMPparser.h"
#include "image/cGDIPlus.h"
#include "image/cGDIPlus_win.h"
#include "render/wordart/PathPictureEncoder_win.h"
#include "render/wordart/clsGDIbrush_win.h"
#include "render/wordart/clsWApath.h"
#include "render/wordart/clsWApath_win.h"

using namespace Gdiplus;

namespace {
// Draws the path through three routes that share the world transform. Render paints the lent GDI+
// path with each brush in list order, RenderOutline_XOR walks the model's own points with GDI
// calls, and SaveToImageArray sizes a bitmap, calls Render on it and passes the pixels to the BMP
// writer or an encoder. The export borrows the object's position and override while it works, so
// its set-up, drawing and restoring must stay in that order.
GdipMatrix MatrixOf(const WorldMatrix& m) {
    GdipMatrix matrix;
    if (DllExports::GdipCreateMatrix2(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy, matrix.put()) != Ok) matrix.reset();
    return matrix;
}

// Encodes into a memory stream and copies the bytes out. The output is cleared first, so a format
// without an encoder leaves it empty.
class GdiPlusEncoder : public IPathPictureEncoder {
public:
    bool Encode(GpBitmap* bitmap, const wchar_t* mime, int32_t jpegQuality, std::vector<uint8_t>& out) override {
        out.clear();
        CLSID clsid;
        if (!EncoderClsid(mime, clsid)) return false;
        // The parameter block stores only a pointer to this value, so it must live until the save
        // call has returned.
        ULONG quality = static_cast<ULONG>(jpegQuality);
        EncoderParameters params{};
        params.Count = 1;
        params.Parameter[0].Guid = EncoderQuality;
        params.Parameter[0].NumberOfValues = 1;
        params.Parameter[0].Type = EncoderParameterValueTypeLong;
        params.Parameter[0].Value = &quality;
        ComPtr<IStream> stream;
        // TRUE makes the stream free its memory block when it is released.
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return false;
        // A quality of 0 means no parameters at all, which is how the PNG export calls it.
        if (DllExports::GdipSaveImageToStream(bitmap, stream.get(), &clsid, jpegQuality ? &params : nullptr) != Ok)
            return false;
        return BytesFromStream(stream.get(), out);
    }
};

// Figures stroked in one GDI+ call (clsWApath_win.h).
constexpr int32_t kFiguresPerStroke = 32;

// Larger than any word art the program draws, small enough to allocate.
constexpr int64_t kMaxExportSide = 16384;
}  // namespace

IPathPictureEncoder& GdiPlusPathEncoder() {
    static GdiPlusEncoder encoder;
    return encoder;
}

void clsWApath::Render(HDC hdc, float OffsetX, float OffsetY, GpGraphics* gdipGraphicsObject) {
    if (!hdc || !path_ || brushes_.empty()) return;
    const auto world = WorldTransform(OffsetX, OffsetY);
    if (!world) return;
    const GdipMatrix matrix = MatrixOf(*world);
    // Lent by the path object, so it is not deleted here.
    GpPath* gp = handle();
    if (!matrix || !gp) return;
    GpGraphics* g = gdipGraphicsObject;
    GraphicsState saved = 0;
    // The caller's graphics is used only if its state can be saved, because the world transform
    // set below would otherwise stay behind in it. Failing that, drawing goes to an own graphics
    // on the DC.
    if (g && (DllExports::GdipSaveGraphics(g, &saved) != Ok || saved == 0)) g = nullptr;
    GdipGraphics own;
    if (!g) {
        if (DllExports::GdipCreateFromHDC(hdc, own.put()) != Ok) return;
        g = own.get();
        // Quality settings are made on the own graphics only; a caller's graphics keeps the ones
        // it came with.
        DllExports::GdipSetInterpolationMode(g, InterpolationModeHighQualityBicubic);
        DllExports::GdipSetPixelOffsetMode(g, PixelOffsetModeHighQuality);
        DllExports::GdipSetSmoothingMode(g, SmoothingModeHighQuality);
    }
    DllExports::GdipSetWorldTransform(g, matrix.get());
    for (auto& [key, brush] : brushes_) {
        // Gradients depend on the path's extent, so a flagged brush is given the current path
        // before its fill is created.
        if (brush->UpdateGradientBounds()) brush->AssignGradientBrush(&*path_);
        if (!brush->HasFill() && !brush->HasOutline()) continue;
        GraphicsState offsetState = 0;
        const bool offset = brush->OffsetX() != 0 || brush->OffsetY() != 0;
        if (offset) {
            // In path units, so the offset turns and scales with the path.
            DllExports::GdipSaveGraphics(g, &offsetState);
            GdipMatrix moved = MatrixOf(*world);
            // Prepending applies the shift before the world matrix: at scale 2 without rotation,
            // an offset of 5 moves the drawing by 10.
            DllExports::GdipTranslateMatrix(moved.get(), brush->OffsetX(), brush->OffsetY(), MatrixOrderPrepend);
            DllExports::GdipSetWorldTransform(g, moved.get());
        }
        // Fill first, outline second, so the outline lies on top of its own fill.
        if (const GdipBrush fill = CreateFillBrush(*brush)) DllExports::GdipFillPath(g, fill.get(), gp);
        if (const GdipPen pen = CreateOutlinePen(*brush)) StrokeFigureGroups(g, pen.get(), *path_, kFiguresPerStroke);
        // Takes back this brush's shift, so the next brush starts from the common world transform.
        if (offset) DllExports::GdipRestoreGraphics(g, offsetState);
    }
    // True only when the caller's graphics was saved and used; after a fallback, g is the own one.
    if (g == gdipGraphicsObject) DllExports::GdipRestoreGraphics(g, saved);
}

// Drawing twice with the same arguments, path and transform brings the old pixels back. With pen
// bits 1100 over 1010 the first pass gives 1001 and the second 1010 again.
void clsWApath::RenderOutline_XOR(HDC hdc, int32_t PenColor, int32_t PenThickness, int32_t Style, float OffsetX,
                                  float OffsetY) {
    if (!hdc || !path_ || path_->Count() < 2) return;
    const auto world = WorldTransform(OffsetX, OffsetY);
    if (!world) return;
    UniqueGdiObject pen(CreatePen(Style, PenThickness > 0 ? PenThickness : 1, static_cast<COLORREF>(PenColor)));
    if (!pen) return;
    const HGDIOBJ oldPen = SelectObject(hdc, pen.get());
    const int oldMode = SetROP2(hdc, R2_NOTXORPEN);
    auto at = [&](int32_t i) {
        const PathPoint p = world->Map(path_->points[static_cast<size_t>(i)]);
        return POINT{RoundHalfEven(p.x), RoundHalfEven(p.y)};
    };
    POINT start{};
    const int32_t n = path_->Count();
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t kind = PointKind(path_->types[static_cast<size_t>(i)]);
        if (kind == kPathStart) {
            start = at(i);
            MoveToEx(hdc, start.x, start.y, nullptr);
        } else if (kind == kPathLine) {
            const POINT p = at(i);
            LineTo(hdc, p.x, p.y);
        } else if (kind == kPathBezier && i + 2 < n) {
            // PolyBezierTo starts at the current position, which the previous move, line or curve
            // has left on the curve's first point.
            const POINT pts[3] = {at(i), at(i + 1), at(i + 2)};
            PolyBezierTo(hdc, pts, 3);
            // Steps to the curve's end point, which carries the close flag tested below.
            i += 2;
        }
        if (path_->types[static_cast<size_t>(i)] & kPathClose) LineTo(hdc, start.x, start.y);
    }
    // The old pen must be back in the DC before the new one is destroyed on return, since GDI does
    // not delete a selected pen.
    SetROP2(hdc, oldMode);
    SelectObject(hdc, oldPen);
}

bool clsWApath::SaveToImageArray(std::vector<uint8_t>& outArray, int32_t ImageType, int32_t BackColor,
                                 int32_t JPG_Quality, IPathPictureEncoder* encoder) {
    outArray.clear();
    if (!path_) return false;
    // Drawn from the origin without the override; both come back in every case.
    const bool overrideWas = overrideInForce_;
    const float left = displayLeft_, top = displayTop_;
    // Its destructor runs on every return below, including the failing ones. It also flags all
    // brushes, so their gradients are set up again at the next Render.
    struct Restore {
        clsWApath& p;
        bool overrideWas;
        float left, top;
        ~Restore() {
            p.overrideInForce_ = overrideWas;
            p.Move(left, top);
            for (auto& [key, brush] : p.brushes_) brush->SetUpdateGradientBounds(true);
        }
    } restore{*this, overrideWas, left, top};
    overrideInForce_ = false;
    displayLeft_ = displayTop_ = 0;
    // The cached matrix may still hold the old position or override, so it must go before the next
    // build.
    InvalidateMatrix();

    std::array<int32_t, 4> box;
    GetBoundingBox_Long(true, box);
    if (!BuildWorldTransform()) return false;
    const WorldMatrix m = matrix_;
    // The pixels of the mapped corners of each brush's fill and outline at
    // its offset; an outline reaches a pen width beyond the path.
    PathModel corners;
    auto addBox = [&](float dx, float dy, float grow) {
        const float l = box[0] + dx - grow, t = box[1] + dy - grow;
        const float r = box[0] + box[2] + dx + grow, b = box[1] + box[3] + dy + grow;
        // All four corners are mapped, because under rotation any of them can be the outermost.
        for (const PathPoint& c : {PathPoint{l, t}, {r, t}, {r, b}, {l, b}}) {
            const PathPoint p = m.Map(c);
            corners.points.push_back({static_cast<float>(RoundHalfEven(p.x)), static_cast<float>(RoundHalfEven(p.y))});
        }
    };
    addBox(0, 0, 0);
    for (auto& [key, brush] : brushes_) {
        const float dx = brush->OffsetX(), dy = brush->OffsetY();
        if (brush->HasFill() && (dx != 0 || dy != 0)) addBox(dx, dy, 0);
        // A box from 0 to 100 with a pen of width 4 grows to -4 through 104, in path units before
        // scaling.
        if (brush->HasOutline()) addBox(dx, dy, static_cast<float>(brush->Outline()->width));
    }
    // Each corner's pixel counts whole: the area is one wider and higher.
    const BoxF area = LooseBounds(corners);
    const int64_t areaLeft = static_cast<int64_t>(area.Left), areaTop = static_cast<int64_t>(area.Top);
    // Corners at 0 and 100 give 101 pixels plus 3 of margin, 104 in all. The size is checked in 64
    // bits before any bitmap is made.
    const int64_t width = static_cast<int64_t>(area.Width) + 1 + 3, height = static_cast<int64_t>(area.Height) + 1 + 3;
    if (width > kMaxExportSide || height > kMaxExportSide) return false;

    const int32_t bits = ImageType == 2 ? 24 : 32;
    WindowDC screen(nullptr);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    if (!dc) return false;
    BITMAPINFO info = BitmapInfo32(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (bits == 24) {
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biSizeImage = 0;
    }
    void* bitsPtr = nullptr;
    UniqueGdiObject bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bitsPtr, nullptr, 0));
    if (!bitmap || !bitsPtr) return false;
    const HGDIOBJ old = SelectObject(dc.get(), bitmap.get());
    const RECT all{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    // A negative colour means white. COLORREF keeps red in the low byte, so 0x0000FF is red.
    UniqueGdiObject back(CreateSolidBrush(static_cast<COLORREF>(BackColor < 0 ? 0xFFFFFF : BackColor)));
    FillRect(dc.get(), &all, static_cast<HBRUSH>(back.get()));
    // Puts the area's first pixel at (1, 1): a left edge at -30 is moved by 31. One margin pixel
    // stays before the area and two after it.
    Offset(static_cast<float>(1 - areaLeft), static_cast<float>(1 - areaTop));
    Render(dc.get());
    // GDI may still hold batched drawing calls; they must be finished before the pixel memory is
    // read directly.
    GdiFlush();
    SelectObject(dc.get(), old);

    const auto w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);
    const auto* pixels = static_cast<const uint8_t*>(bitsPtr);
    if (ImageType == 2) {
        // Rows are padded to 4 bytes: 5 pixels take 15 bytes and occupy 16.
        const size_t size = static_cast<size_t>(((24 * w + 31) / 32) * 4) * static_cast<size_t>(h);
        return BmpFileFromRows(w, h, 24, std::span(pixels, size), outArray);
    }
    // Upright through a negative stride: the rows are bottom-up.
    GpBitmap* raw = nullptr;
    // The last row in memory is the top one. For 4 by 10 pixels it starts at byte 9 x 4 x 4 = 144.
    BYTE* firstRow = static_cast<BYTE*>(bitsPtr) + static_cast<size_t>(h - 1) * static_cast<size_t>(w) * 4;
    if (DllExports::GdipCreateBitmapFromScan0(w, h, -4 * w, PixelFormat32bppARGB, firstRow, &raw) != Ok) return false;
    // Owns the GDI+ bitmap, which reads the DIB's memory instead of copying it. It is declared
    // after the DIB and so is destroyed first.
    const GdipImage picture(raw);
    IPathPictureEncoder& enc = encoder ? *encoder : GdiPlusPathEncoder();
    if (ImageType == 1)
        return enc.Encode(raw, L"image/jpeg", cGDIPlus::JpegEncoderQuality(JPG_Quality), outArray);
    // Any type other than 1 and 2 ends up here as PNG.
    return enc.Encode(raw, L"image/png", 0, outArray);
}
