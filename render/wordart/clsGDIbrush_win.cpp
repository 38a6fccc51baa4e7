/*
 * Turns the portable description kept by a clsGDIbrush into live GDI+ objects at drawing time, and
 * stores the picture behind a texture fill. CreateFillBrush switches on the fill kind and hands
 * gradients and textures to helpers, while CreateOutlinePen does the same job for the outline.
 * When GDI+ cannot create the brush or pen the result is empty, with no error code, so callers
 * must test it. A texture FillSpec carries just the wrap mode; the picture is read from texture_,
 * so SetTextureBrush sets both together.
 */
#include "render/wordart/clsGDIbrush_win.h"

#include <olectl.h>

#include <cmath>
#include <numbers>

using namespace Gdiplus;

namespace {
GdipBrush LinearFill(const clsGDIbrush::FillSpec& f) {
    GdipBrush brush;
    const auto g = GradientLayoutFor(f.style, f.bounds, f.primary, f.second);
    if (!g) return brush;
    const RectF rect(g->rect.Left, g->rect.Top, g->rect.Width, g->rect.Height);
    GpLineGradient* line = nullptr;
    if (DllExports::GdipCreateLineBrushFromRect(&rect, g->startColor, g->endColor,
                                                static_cast<LinearGradientMode>(g->mode), WrapModeTile,
                                                &line) != Ok)
        return brush;
    // From here brush owns line, which serves below as a borrowed pointer. If a matrix step fails,
    // the gradient is still returned, unrotated.
    brush = GdipBrush(line);
    if (g->rotation != 0) {
        // The rotation appended to the brush's own transform (GDI+ on Wine
        // cannot rotate a line brush directly).
        const double a = g->rotation * std::numbers::pi / 180.0;
        // At 90 degrees c is 0 and s is 1, so the matrix sends (1, 0) to (0, 1): a clockwise turn
        // about the origin, as y points down.
        const auto c = static_cast<REAL>(std::cos(a)), s = static_cast<REAL>(std::sin(a));
        GdipMatrix transform, rotation;
        if (DllExports::GdipCreateMatrix(transform.put()) == Ok &&
            DllExports::GdipCreateMatrix2(c, s, -s, c, 0, 0, rotation.put()) == Ok &&
            DllExports::GdipGetLineTransform(line, transform.get()) == Ok &&
            DllExports::GdipMultiplyMatrix(transform.get(), rotation.get(), MatrixOrderAppend) == Ok)
            DllExports::GdipSetLineTransform(line, transform.get());
    }
    return brush;
}

GdipBrush TextureFill(const clsGDIbrush& b, int32_t wrapMode) {
    GdipBrush brush;
    IPicture* picture = b.TexturePicture();
    OLE_HANDLE handle = 0;
    if (!picture || FAILED(picture->get_Handle(&handle)) || !handle) return brush;
    GdipImage image;
    GpBitmap* bitmap = nullptr;
    if (DllExports::GdipCreateBitmapFromHBITMAP(reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(handle)), nullptr,
                                                &bitmap) != Ok)
        return brush;
    // The GDI+ bitmap is a copy and is freed with image; the HBITMAP still belongs to the picture
    // and must not be deleted here.
    image = GdipImage(bitmap);
    GpTexture* texture = nullptr;
    if (DllExports::GdipCreateTexture(image.get(), static_cast<WrapMode>(wrapMode), &texture) == Ok)
        brush = GdipBrush(texture);
    return brush;
}
}  // namespace

GdipBrush CreateFillBrush(const clsGDIbrush& b) {
    GdipBrush brush;
    const auto& f = b.Fill();
    if (!f) return brush;
    switch (f->kind) {
    case clsGDIbrush::FillKind::Solid: {
        GpSolidFill* solid = nullptr;
        if (DllExports::GdipCreateSolidFill(f->primary, &solid) == Ok) brush = GdipBrush(solid);
        break;
    }
    case clsGDIbrush::FillKind::Linear: brush = LinearFill(*f); break;
    case clsGDIbrush::FillKind::Hatch: {
        GpHatch* hatch = nullptr;
        // GDI+ takes the fore colour before the back colour, and FillSpec keeps the fore colour in
        // second, hence the swapped order.
        if (DllExports::GdipCreateHatchBrush(static_cast<HatchStyle>(f->style), f->second, f->primary, &hatch) == Ok)
            brush = GdipBrush(hatch);
        break;
    }
    case clsGDIbrush::FillKind::Texture: brush = TextureFill(b, f->wrapMode); break;
    }
    return brush;
}

GdipPen CreateOutlinePen(const clsGDIbrush& b) {
    GdipPen pen;
    const auto& o = b.Outline();
    if (!o) return pen;
    if (DllExports::GdipCreatePen1(o->color, static_cast<REAL>(o->width), UnitPixel, pen.put()) != Ok) {
        pen.reset();
        return pen;
    }
    DllExports::GdipSetPenDashStyle(pen.get(), static_cast<DashStyle>(o->dashStyle));
    DllExports::GdipSetPenDashCap197819(pen.get(), static_cast<DashCap>(o->dashCap));
    return pen;
}

// --- the texture members of the brush
void clsGDIbrush::SetTextureBrush(IPicture* Texture, int32_t WrapMode) {
    RemoveFill();
    ReleaseTexture();
    short type = PICTYPE_NONE;
    if (Texture && SUCCEEDED(Texture->get_Type(&type)) && type == PICTYPE_BITMAP) {
        Texture->AddRef();
        // The deleter gives back the reference taken by AddRef, so texture_ must not be released
        // by hand as well.
        texture_ = std::shared_ptr<IPicture>(Texture, [](IPicture* p) { p->Release(); });
        FillSpec f;
        f.kind = FillKind::Texture;
        f.wrapMode = WrapMode;
        fill_ = f;
    }
    // WrapMode 3 gives style 131, from which GetTextureBrush subtracts 128 to get 3 back.
    style_ = 128 + WrapMode;
}

bool clsGDIbrush::GetTextureBrush(IPicture*& Texture, int32_t& WrapMode) const {
    if (style_ < 128) return false;
    Texture = texture_.get();
    if (Texture) Texture->AddRef();
    WrapMode = style_ - 128;
    return true;
}
