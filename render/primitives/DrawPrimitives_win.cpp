/*
 * Draws pictures, lines, text and gradients straight onto a caller's device context, building what
 * each call needs and keeping nothing between calls. Both picture routines first obtain a GDI+
 * image, one from a bitmap handle and one by decoding bytes, and then share one scaled draw. Text
 * drawn with GDI+ goes through a common font maker and string drawer, while the gradient fill and
 * the shadowed text use plain GDI. A GDI+ routine that cannot make its graphics, pen, font or
 * image returns without drawing and without telling the caller.
 */
#include "render/primitives/DrawPrimitives_win.h"

#include <string>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "base/GdipObjects_win.h"
#include "image/GdiPlusDecode_win.h"
#include "render/primitives/ShapeGeometry.h"

using namespace Gdiplus;

namespace {
ARGB Argb(int32_t color, uint8_t alpha) {
    const ChannelTriple c = SplitRGB(color);
    return ColorARGB(alpha, c.red, c.green, c.blue);
}

// A width or height of -1 means the whole picture's size, not that of the chosen source part. With
// a 200 x 100 picture, width -1 and srcWidth 50, fifty source pixels are stretched over 200.
void DrawScaled(HDC dc, GpImage* image, float x, float y, float width, float height, float srcX, float srcY,
                float srcWidth, float srcHeight) {
    GdipGraphics g = GraphicsOn(dc, 4);
    if (!g || !image) return;
    UINT w = 0, h = 0;
    DllExports::GdipGetImageWidth(image, &w);
    DllExports::GdipGetImageHeight(image, &h);
    // The test is for exactly -1; any other negative value goes on to the rounding as it is.
    auto own = [](float v, UINT own) { return v == -1 ? static_cast<double>(own) : v; };
    DllExports::GdipDrawImageRectRectI(g.get(), image, RoundHalfEven(x), RoundHalfEven(y), RoundHalfEven(own(width, w)),
                                       RoundHalfEven(own(height, h)), RoundHalfEven(srcX == -1 ? 0 : srcX),
                                       RoundHalfEven(srcY == -1 ? 0 : srcY), RoundHalfEven(own(srcWidth, w)),
                                       RoundHalfEven(own(srcHeight, h)), UnitPixel, nullptr, nullptr, nullptr);
}
}  // namespace

void DrawPictureGdip(HDC dc, IPicture* picture, float x, float y, float width, float height, float srcX, float srcY,
                     float srcWidth, float srcHeight) {
    OLE_HANDLE handle = 0;
    // The handle still belongs to the picture and must not be deleted here; only the GDI+ bitmap
    // made from it is owned.
    if (!picture || FAILED(picture->get_Handle(&handle)) || !handle) return;
    GdipImage image;
    // The call wants a GpBitmap pointer while the wrapper holds a GpImage, so the result passes
    // through a raw pointer and is handed over only on success.
    GpBitmap* bmp = nullptr;
    if (DllExports::GdipCreateBitmapFromHBITMAP(reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(handle)), nullptr,
                                                &bmp) != Ok)
        return;
    *image.put() = bmp;
    DrawScaled(dc, image.get(), x, y, width, height, srcX, srcY, srcWidth, srcHeight);
}

void DrawImageBytesGdip(HDC dc, std::span<const uint8_t> bytes, float x, float y, float width, float height,
                        float srcX, float srcY, float srcWidth, float srcHeight) {
    const GdipImage image = DecodeImageBytes(bytes);
    if (!image) return;
    DrawScaled(dc, image.get(), x, y, width, height, srcX, srcY, srcWidth, srcHeight);
}

void DrawHatchLines(HDC dc, float x1, float y1, float x2, float y2, float penWidth, uint8_t alpha, int32_t color,
                    int16_t direction, int32_t spacing) {
    GdipGraphics g = GraphicsOn(dc, 4);
    GdipPen pen;
    if (!g || DllExports::GdipCreatePen1(Argb(color, alpha), penWidth, UnitPixel, pen.put()) != Ok) return;
    // Matters where alpha is below 255: the lines are then blended with the background
    // gamma-corrected.
    DllExports::GdipSetCompositingQuality(g.get(), CompositingQualityGammaCorrected);
    for (const HatchLine& l : HatchLines(x1, y1, x2, y2, direction, spacing))
        DllExports::GdipDrawLine(g.get(), pen.get(), l.x1, l.y1, l.x2, l.y2);
}

namespace {
GdipFont MakeFont(std::wstring_view name, float size, int32_t style, Unit unit) {
    GdipFont font;
    GdipFontFamily family;
    // A view need not end in a null character, which the GDI+ call requires, hence the copy.
    const std::wstring n(name);
    // The null collection means the installed fonts. An unknown family gives an empty font, and
    // the callers then draw no text instead of substituting another face.
    if (DllExports::GdipCreateFontFamilyFromName(n.c_str(), nullptr, family.put()) != Ok) return font;
    if (DllExports::GdipCreateFont(family.get(), size, style, unit, font.put()) != Ok) font.reset();
    return font;
}

// Windows' GDI+ breaks the line at a CR LF; Wine's breaks it at the LF and
// draws the CR as a missing glyph, so each CR LF goes as a plain LF.
std::wstring LineBreaksAsLf(std::wstring_view text) {
    std::wstring t;
    t.reserve(text.size());
    // Only a CR directly before an LF is dropped: CR CR LF becomes CR LF, and a lone CR stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) t += text[i];
    return t;
}

void DrawString(GpGraphics* g, std::wstring_view text, GpFont* font, const RectF& rect, GpStringFormat* format,
                ARGB color) {
    GpSolidFill* brush = nullptr;
    if (DllExports::GdipCreateSolidFill(color, &brush) != Ok) return;
    const std::wstring t = LineBreaksAsLf(text);
    DllExports::GdipDrawString(g, t.c_str(), static_cast<INT>(t.size()), font, &rect, format, brush);
    DllExports::GdipDeleteBrush(brush);
}
}  // namespace

void DrawTextGdip(HDC dc, std::wstring_view text, float x, float y, std::wstring_view fontName, float fontSize,
                  int32_t fontStyle, uint8_t alpha, int32_t color, int32_t textRenderingHint) {
    GdipGraphics g = GraphicsOn(dc, 0);
    GdipFont font = MakeFont(fontName, fontSize, fontStyle, UnitPixel);
    if (!g || !font) return;
    DllExports::GdipSetTextRenderingHint(g.get(), static_cast<TextRenderingHint>(textRenderingHint));
    // A layout rectangle of zero width and height sets no limit, so the text starts at (x, y) and
    // is neither wrapped nor clipped.
    DrawString(g.get(), text, font.get(), RectF(x, y, 0, 0), nullptr, Argb(color, alpha));
}

void DrawDashLine(HDC dc, float x1, float y1, float x2, float y2, float penWidth, uint8_t alpha, int32_t color,
                  int32_t dashStyle) {
    GdipGraphics g = GraphicsOn(dc, 4);
    GdipPen pen;
    if (!g || DllExports::GdipCreatePen1(Argb(color, alpha), penWidth, UnitPixel, pen.put()) != Ok) return;
    DllExports::GdipSetCompositingQuality(g.get(), CompositingQualityGammaCorrected);
    // The number is passed on as a GDI+ DashStyle: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4
    // dash-dot-dot.
    DllExports::GdipSetPenDashStyle(pen.get(), static_cast<DashStyle>(dashStyle));
    DllExports::GdipDrawLine(g.get(), pen.get(), x1, y1, x2, y2);
}

void DrawDashRectangle(HDC dc, float x, float y, float width, float height, int16_t penWidth, int32_t color,
                       uint8_t alpha, int32_t dashStyle) {
    GdipGraphics g;
    GdipPen pen;
    if (DllExports::GdipCreateFromHDC(dc, g.put()) != Ok ||
        DllExports::GdipCreatePen1(Argb(color, alpha), penWidth, UnitPixel, pen.put()) != Ok)
        return;
    DllExports::GdipSetPenDashStyle(pen.get(), static_cast<DashStyle>(dashStyle));
    // The pen is centred on the outline and the far edges lie at x + width and y + height, so a
    // one-pixel pen covers width + 1 columns.
    DllExports::GdipDrawRectangle(g.get(), pen.get(), x, y, width, height);
}

void DrawTextInRect(HDC dc, float x, float y, float width, float height, std::wstring_view text, int32_t alignment,
                    uint32_t argb, std::wstring_view fontName, int16_t fontSize, int32_t fontStyle) {
    GdipGraphics g = GraphicsOn(dc, 0);
    // Points depend on the resolution of the DC: 12 points are 16 pixels at 96 dpi.
    GdipFont font = MakeFont(fontName, fontSize, fontStyle, UnitPoint);
    GdipStringFormat format;
    if (!g || !font || DllExports::GdipCreateStringFormat(0, LANG_NEUTRAL, format.put()) != Ok) return;
    // One value serves both directions, so 1 centres the text across and down, and 2 puts it at
    // the bottom right.
    DllExports::GdipSetStringFormatAlign(format.get(), static_cast<StringAlignment>(alignment));
    DllExports::GdipSetStringFormatLineAlign(format.get(), static_cast<StringAlignment>(alignment));
    DllExports::GdipSetTextRenderingHint(g.get(), TextRenderingHintAntiAlias);
    DrawString(g.get(), text, font.get(), RectF(x, y, width, height), format.get(), argb);
}

void DrawGradient(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mode, int32_t color1,
                  int32_t color2) {
    auto vertex = [](int32_t x, int32_t y, int32_t color) {
        const ChannelTriple c = SplitRGB(color);
        TRIVERTEX v{};
        v.x = x;
        v.y = y;
        // TRIVERTEX channels have 16 bits with the colour in the high byte, so 255 becomes 65280.
        v.Red = static_cast<COLOR16>(c.red << 8);
        v.Green = static_cast<COLOR16>(c.green << 8);
        v.Blue = static_cast<COLOR16>(c.blue << 8);
        v.Alpha = 0;
        return v;
    };
    TRIVERTEX v[2] = {vertex(x1, y1, color1), vertex(x2, y2, color2)};
    // The two numbers are indexes into v: the first corner and its opposite.
    GRADIENT_RECT r{0, 1};
    GradientFill(dc, v, 2, &r, 1, mode == 1 ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void DrawShadowText(HDC dc, int32_t x, int32_t y, std::wstring_view text, int32_t foreColor, int32_t shadowColor) {
    const std::wstring t(text);
    // Font, background mode and alignment are those already set on the DC. With an opaque
    // background the second TextOutW would paint its box over most of the shadow, so the caller
    // needs transparent mode.
    SetTextColor(dc, static_cast<COLORREF>(shadowColor));
    TextOutW(dc, x + 1, y + 1, t.c_str(), static_cast<int>(t.size()));
    SetTextColor(dc, static_cast<COLORREF>(foreColor));
    TextOutW(dc, x, y, t.c_str(), static_cast<int>(t.size()));
}
