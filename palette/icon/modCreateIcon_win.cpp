/*
 * Turns the bytes of a picture into an icon file. The picture is decoded and scaled into a 32-bit
 * DIB, drawn over the icon's own 32-bit image, and its alpha then sets the mask. An optional 8-bit
 * image is derived from that finished 32-bit image, so it has to come after the drawing and the
 * alpha step. GDI+ objects are held by owning pointers, which release them on early returns too.
 */
#include "palette/icon/modCreateIcon_win.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "base/GdipObjects_win.h"
#include "base/WinHandles_win.h"
#include "image/GdiPlusDecode_win.h"
#include "palette/dib/DibGdipBridge_win.h"
#include "palette/dib/cDIB.h"
#include "palette/icon/IconAlphaMask.h"
#include "palette/icon/cIcon.h"
#include "palette/icon/modCreateIcon.h"

using namespace Gdiplus;

namespace {
struct GraphicsDeleter {
    void operator()(GpGraphics* g) const {
        if (g) DllExports::GdipDeleteGraphics(g);
    }
};
using UniqueGdipImage = std::unique_ptr<GpImage, GdipImageDeleter>;

// The picture decoded by GDI+, scaled to width x height, bottom row first.
void LoadScaled(std::span<const uint8_t> bytes, cDIB& target) {
    const GdipImage image = DecodeImageBytes(bytes);
    if (!image) return;
    GpImage* thumb = nullptr;
    // On failure the target keeps the content it had, and CreateIconFile carries on with it.
    if (DllExports::GdipGetImageThumbnail(image.get(), static_cast<UINT>(target.Width()),
                                          static_cast<UINT>(target.Height()), &thumb, nullptr, nullptr) != Ok)
        return;
    UniqueGdipImage thumbnail(thumb);
    GdipBitmapToDIB(target, static_cast<GpBitmap*>(thumbnail.get()));
}

// Draws `source` over the whole of `target` (both 32 bits) in high quality.
void DrawOver(const cDIB& source, cDIB& target) {
    UniqueGdipBitmap a = DIBToGdipBitmap(source);
    UniqueGdipBitmap b = DIBToGdipBitmap(target);
    // The drawing goes into bitmap b and reaches target only through the copy at the end, so an
    // early return leaves target as it was.
    if (!a || !b) return;
    GpGraphics* raw = nullptr;
    if (DllExports::GdipGetImageGraphicsContext(b.get(), &raw) != Ok) return;
    std::unique_ptr<GpGraphics, GraphicsDeleter> g(raw);
    DllExports::GdipSetInterpolationMode(g.get(), InterpolationModeHighQuality);
    DllExports::GdipSetPixelOffsetMode(g.get(), PixelOffsetModeHighQuality);
    DllExports::GdipDrawImageRectRectI(g.get(), a.get(), 0, 0, target.Width(), target.Height(), 0, 0,
                                       source.Width(), source.Height(), UnitPixel, nullptr, nullptr, nullptr);
    // Deleting the graphics object finishes its work on b before the pixels are read back.
    g.reset();
    GdipBitmapToDIB(target, b.get());
}
}  // namespace

bool CreateIconFile(std::span<const uint8_t> bytes, std::u16string_view fileName, int32_t width, int32_t height,
                    int32_t iconFormat) {
    // The limit also protects the casts to int16_t below: an unchecked width of 70000 would turn
    // into 4464.
    if (width < 1 || height < 1 || width > cIcon::kMaxSide || height > cIcon::kMaxSide) return false;
    cDIB scaled;
    if (!scaled.Create(width, height, 32)) return false;
    LoadScaled(bytes, scaled);

    cIcon icon;
    icon.SetResourceType(1);
    const auto w = static_cast<int16_t>(width), h = static_cast<int16_t>(height);
    const int16_t index32 = icon.AddFormat(w, h, 32, true);
    if (index32 < 0) return false;
    DrawOver(scaled, *icon.oXORDIB(index32));
    // The 32-bit image's mask follows its alpha too: readers that honour the
    // mask would otherwise show a new format's all-transparent mask.
    icon.oANDDIB(index32)->Cls(0);
    ApplyAlphaToIconImage(*icon.oXORDIB(index32), *icon.oANDDIB(index32), *icon.oXORDIB(index32));
    if (iconFormat != 0) {
        const int16_t index8 = icon.AddFormat(w, h, 8, true);
        // Without room for the 8-bit image the file is still saved with the 32-bit one. That one
        // is looked up again by size and depth, so nothing depends on index32 still being right
        // after the second AddFormat.
        if (index8 >= 0)
            Make8bppIconFormat(*icon.oXORDIB(index8), *icon.oANDDIB(index8),
                               *icon.oXORDIB(icon.GetFormatIndex(w, h, 32)));
    }
    return icon.SaveToFile(fileName);
}
