/*
 * Connects the list's shared picture references to OLE picture objects and supplies the bitmap and
 * gradient drawing used on rows. MakeListPicture wraps an object and PictureObjectOf takes it out
 * again for drawing. The gradient functions and the black thumbnail box resolve system colours
 * before they blend.
 */
#include "controls/list/ListPicture_win.h"

#include <olectl.h>

#include <vector>

#include "base/Numbers.h"
#include "controls/list/ListDrawingRules.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/Surface_win.h"
#include "render/primitives/DrawPrimitives_win.h"

ListPictureRef MakeListPicture(ComPtr<IPicture> picture) {
    // A null object gives a null reference, so callers can test the reference alone.
    if (!picture) return nullptr;
    return std::make_shared<ListPictureObject>(std::move(picture));
}

IPicture* PictureObjectOf(const ListPictureRef& picture) {
    // The cast gives null both for an empty reference and for a ListPicture of another class. The
    // returned pointer is borrowed; it stays valid while the reference keeps its object alive.
    const auto* object = dynamic_cast<const ListPictureObject*>(picture.get());
    return object ? object->get() : nullptr;
}

void DrawListGradient(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mode, int32_t color1,
                      int32_t color2) {
    DrawGradient(dc, x1, y1, x2, y2, mode, static_cast<int32_t>(ResolveColor(color1)),
                 static_cast<int32_t>(ResolveColor(color2)));
}

void RenderThumb(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height, bool blackBox) {
    // Comes before the checks, so the black box appears even when there is no usable picture.
    if (blackBox) DrawListGradient(dc, x, y, x + width, y + height, 1, 0, 0);
    if (!dc || !picture) return;
    SHORT type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(picture->get_Handle(&handle)) ||
        FAILED(picture->get_Width(&hmWidth)) || FAILED(picture->get_Height(&hmHeight)))
        return;
    // There are 2540 HIMETRIC units to the inch: a width of 2540 at 96 DPI gives 96 pixels.
    const int32_t pw = RoundHalfEven(static_cast<double>(hmWidth) * ScreenDpiX() / 2540.0);
    const int32_t ph = RoundHalfEven(static_cast<double>(hmHeight) * ScreenDpiY() / 2540.0);
    if (pw <= 0 || ph <= 0) return;
    UniqueMemoryDC memory(CreateCompatibleDC(dc));
    if (!memory) return;
    // OLE handles are 32-bit values; sign-extend them back into a handle.
    HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(static_cast<int32_t>(handle)));
    HGDIOBJ old = SelectObject(memory.get(), bitmap);
    // Selection fails if the handle is not a usable bitmap, and there is then nothing to put back.
    if (!old) return;
    const ThumbPlacement at = PlaceThumb(pw, ph, x, y, width, height);
    StretchBlt(dc, at.x, at.y, at.width, at.height, memory.get(), 0, 0, pw, ph, SRCCOPY);
    // The bitmap still belongs to the picture, so it is taken out of the memory DC before that DC
    // is destroyed.
    SelectObject(memory.get(), old);
}

void DrawCornerGradient(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t topLeft,
                        int32_t topRight, int32_t bottomLeft, int32_t bottomRight) {
    if (!dc || width <= 0 || height <= 0) return;
    const auto resolved = [](int32_t c) { return static_cast<int32_t>(ResolveColor(c)); };
    // One colour per line for each edge; line k then blends from left[k] to right[k].
    const std::vector<int32_t> left = ColorRamp(height, resolved(topLeft), resolved(bottomLeft));
    const std::vector<int32_t> right = ColorRamp(height, resolved(topRight), resolved(bottomRight));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The bitmap is a single line that is refilled and sent once per row, so no full-size buffer
    // is needed.
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // 24-bit rows are padded to four bytes.
    std::vector<uint8_t> line((static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3));
    for (int32_t k = 0; k < height; ++k) {
        const std::vector<int32_t> colors = ColorRamp(width, left[static_cast<size_t>(k)], right[static_cast<size_t>(k)]);
        for (int32_t i = 0; i < width; ++i) {
            const int32_t c = colors[static_cast<size_t>(i)];
            // A colour value has blue in its third byte and red in its lowest, while a 24-bit DIB
            // stores blue first. 0xFF0000 becomes the bytes FF, 00, 00.
            line[static_cast<size_t>(i) * 3] = static_cast<uint8_t>((c >> 16) & 0xFF);
            line[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>((c >> 8) & 0xFF);
            line[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>(c & 0xFF);
        }
        SetDIBitsToDevice(dc, x, y + k, static_cast<DWORD>(width), 1, 0, 0, 0, 1, line.data(), &info, DIB_RGB_COLORS);
    }
}
