/*
 * Measures the screen through a DC opened for each query and derives twips, scaled lengths and
 * font heights from it. CreateFontFromSpec and FontSpecOf convert in opposite directions with the
 * same vertical resolution.
 */
#include "forms/ScreenMetrics_win.h"

#include <algorithm>
#include <cwchar>

#include "base/Numbers.h"
#include "base/WideText_win.h"

namespace {
int32_t ScreenCaps(int index) {
    WindowDC screen(nullptr);
    const int value = screen.get() ? GetDeviceCaps(screen.get(), index) : 0;
    // The fallback also keeps a zero out of the divisions below.
    return value > 0 ? value : 96;
}
}  // namespace

int32_t ScreenDpiX() { return ScreenCaps(LOGPIXELSX); }
int32_t ScreenDpiY() { return ScreenCaps(LOGPIXELSY); }
// Whole-number division drops the remainder: 144 dpi gives 10, 168 dpi gives 8.
int32_t TwipsPerPixelX() { return 1440 / ScreenDpiX(); }
int32_t TwipsPerPixelY() { return 1440 / ScreenDpiY(); }

float PixelsToScale(int32_t pixels, int16_t scaleMode, int32_t twipsPerPixel) {
    return scaleMode == 1 ? static_cast<float>(pixels) * twipsPerPixel : static_cast<float>(pixels);
}

int32_t ScaleToPixels(float scaled, int16_t scaleMode, int32_t twipsPerPixel) {
    return RoundHalfEven(scaleMode == 1 ? static_cast<double>(scaled) / twipsPerPixel : scaled);
}

UniqueGdiObject CreateFontFromSpec(const FontSpec& font) {
    LOGFONTW lf{};
    // A negative height asks GDI for character height without internal leading: 8.25 points at 96
    // dpi are 11 pixels, so -11.
    lf.lfHeight = -RoundHalfEven(static_cast<double>(font.size) * ScreenDpiY() / 72.0);
    // Bold lifts a lighter weight to FW_BOLD but keeps a heavier one.
    lf.lfWeight = font.bold ? std::max<int32_t>(font.weight, FW_BOLD) : font.weight;
    lf.lfItalic = font.italic ? 1 : 0;
    lf.lfUnderline = font.underline ? 1 : 0;
    lf.lfStrikeOut = font.strikethrough ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(font.charset);
    // Cut to leave room for the terminator, which the zeroed structure supplies.
    const std::wstring face = ToWide(font.name).substr(0, LF_FACESIZE - 1);
    std::wmemcpy(lf.lfFaceName, face.c_str(), face.size());
    return UniqueGdiObject(CreateFontIndirectW(&lf));
}

FontSpec FontSpecOf(HFONT font) {
    FontSpec result;
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof(lf), &lf)) return result;
    result.name = ToU16(lf.lfFaceName);
    // Sizes are kept in quarter points, as the font object keeps them.
    result.size = static_cast<float>(RoundHalfEven(std::abs(lf.lfHeight) * 72.0 * 4.0 / ScreenDpiY())) / 4.0f;
    result.weight = static_cast<int16_t>(lf.lfWeight);
    result.bold = lf.lfWeight >= FW_BOLD;
    result.italic = lf.lfItalic != 0;
    result.underline = lf.lfUnderline != 0;
    result.strikethrough = lf.lfStrikeOut != 0;
    result.charset = lf.lfCharSet;
    return result;
}
