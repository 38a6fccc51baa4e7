// Text into the image: GDI draws the text white on black into a text
// picture, the glyph coverage becomes alpha, and Render puts the result on
// the image.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/WinHandles_win.h"
#include "image/GdiSelection_win.h"
#include "image/OwnDCSelection.h"
#include "image/c32bppDIB.h"

namespace {
// Splits at CR LF pairs only; a lone CR or LF stays inside its line. There is at least one line,
// and a trailing pair adds an empty one: "a\r\n" gives "a" and "". The views point into `text`,
// which must outlive them.
std::vector<std::wstring_view> SplitLines(std::wstring_view text) {
    std::vector<std::wstring_view> lines;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(L"\r\n", start);
        if (at == std::wstring_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
}
}  // namespace

// Gives a negative height, which GDI takes as the character height rather than the cell height.
// The division cuts toward zero: at 15 twips per pixel, 12 points give -240 / 15 = -16 and 10
// points give -200 / 15 = -13.
int32_t c32bppDIB::FontHeightForSize(double points, double twipsPerPixel) {
    const int32_t twips = RoundHalfEven(twipsPerPixel);
    if (twips == 0) return 0;
    return RoundHalfEven(-20.0 * points) / twips;
}

bool c32bppDIB::DrawText_stdFont(const StdFont* theFont, std::wstring_view theText, const TextOptions& options) {
    if (!theFont) return false;
    LOGFONTW lf{};
    {
        WindowDC screen(nullptr);
        const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
        // An inch has 1440 twips, so 96 dpi gives 15 twips per pixel, which also serves when the
        // screen reports no resolution.
        lf.lfHeight = FontHeightForSize(theFont->Size, dpi > 0 ? 1440.0 / dpi : 15.0);
    }
    lf.lfWeight = theFont->Weight;
    lf.lfItalic = theFont->Italic ? 1 : 0;
    lf.lfUnderline = theFont->Underline ? 1 : 0;
    lf.lfStrikeOut = theFont->Strikethrough ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(theFont->Charset);
    lf.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    // Leaves room for the terminator, which is already there because `lf` starts zeroed.
    const size_t n = std::min<size_t>(theFont->Name.size(), LF_FACESIZE - 1);
    std::wmemcpy(lf.lfFaceName, theFont->Name.data(), n);
    UniqueGdiObject font(CreateFontIndirectW(&lf));
    if (!font) return false;
    return RenderTextToDIB(static_cast<HFONT>(font.get()), theText, options);
}

bool c32bppDIB::DrawText_hFont(HFONT__* theFontHandle, std::wstring_view theText, const TextOptions& options) {
    if (!theFontHandle) return false;
    LOGFONTW lf{};
    // Owns the levelled copy until the text is drawn. The caller's font is never deleted here.
    UniqueGdiObject upright;
    if (GetObjectW(theFontHandle, sizeof(lf), &lf) && (lf.lfEscapement != 0 || lf.lfOrientation != 0)) {
        // Rotation is Render's work: the text itself is drawn level.
        lf.lfEscapement = lf.lfOrientation = 0;
        upright.reset(CreateFontIndirectW(&lf));
    }
    // The caller's font is used as it is when it was level already, could not be read, or could
    // not be copied.
    HFONT font = upright ? static_cast<HFONT>(upright.get()) : theFontHandle;
    return RenderTextToDIB(font, theText, options);
}

// Works in four steps: measure the lines, draw them into a separate picture, turn the drawn
// brightness into premultiplied colour and alpha, then hand that picture to Render or make it the
// image itself.
bool c32bppDIB::RenderTextToDIB(HFONT__* font, std::wstring_view theText, const TextOptions& o) {
    if (!font || theText.empty()) return false;
    const std::vector<std::wstring_view> lines = SplitLines(theText);

    int32_t widest = 0, tallest = 0, overhang = 0;
    {
        std::optional<OwnDCSelection> mine;
        if (HasImage()) mine.emplace(*this);
        HDC own = mine ? mine->dc() : nullptr;
        WindowDC screen(nullptr);
        // Measures on the image's own DC when there is one, else on the screen. The font selection
        // is declared last, so it ends before either DC is given up.
        HDC dc = own ? own : screen.get();
        GdiSelection selected(dc, font);
        for (std::wstring_view line : lines) {
            SIZE size{};
            GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size);
            widest = std::max<int32_t>(widest, size.cx);
            tallest = std::max<int32_t>(tallest, size.cy);
        }
        TEXTMETRICW tm{};
        // The overhang is extra width that GDI may add to a string for synthesized bold or italic;
        // without it the last glyph could be cut off.
        if (GetTextMetricsW(dc, &tm)) overhang = tm.tmOverhang;
    }

    c32bppDIB text;
    text.SetHighQualityInterpolation(highQuality_);
    text.SetGDIplusEnabled(isGDIplusEnabled());
    // Multiplied in 64 bits, so that many lines cannot wrap around before the limit is tested.
    const int64_t height = static_cast<int64_t>(lines.size()) * tallest;
    if (height > 2147483647 || !text.InitializeDIB(widest + overhang, static_cast<int32_t>(height))) return false;

    const bool background = o.BackColor >= 0;
    {
        const OwnDCSelection selected(text);
        HDC tdc = selected.dc();
        if (!tdc) return false;
        if (background) {
            UniqueGdiObject brush(CreateSolidBrush(static_cast<COLORREF>(o.BackColor)));
            RECT all{0, 0, text.Width(), text.Height()};
            FillRect(tdc, &all, static_cast<HBRUSH>(brush.get()));
        }
        GdiSelection withFont(tdc, font);
        SetBkMode(tdc, TRANSPARENT);
        // Without a background the glyphs are drawn white, so that a channel's byte can be read as
        // coverage; the real colour is put in later. With one, GDI blends the real colour
        // directly.
        SetTextColor(tdc, background ? static_cast<COLORREF>(o.ForeColor) : RGB(255, 255, 255));
        const UINT previousAlign = SetTextAlign(tdc, static_cast<UINT>(o.Alignment));
        // TA_CENTER is 6 and contains the bit of TA_RIGHT (2), so it has to be tested first. With
        // the widest line at 100, x is 50 for centred, 100 for right-aligned and 0 for
        // left-aligned text.
        const int32_t x = (o.Alignment & 6) == 6 ? widest / 2 : ((o.Alignment & 2) == 2 ? widest : 0);
        for (size_t i = 0; i < lines.size(); ++i)
            TextOutW(tdc, x, static_cast<int>(i) * tallest, lines[i].data(), static_cast<int>(lines[i].size()));
        SetTextAlign(tdc, previousAlign);
        // The drawing must be finished before the loop below reads the pixels.
        GdiFlush();
    }

    // A COLORREF keeps red in its lowest byte, while the pixels store blue first.
    const int32_t fr = o.ForeColor & 255, fg = (o.ForeColor >> 8) & 255, fb = (o.ForeColor >> 16) & 255;
    const PixelView v = text.View();
    for (int32_t r = 0; r < v.rows; ++r) {
        uint8_t* p = v.row(r);
        for (int32_t i = 0; i < text.Width(); ++i, p += 4) {
            if (background) {
                // GDI text and fills do not maintain the alpha byte, so it is set to opaque here.
                p[3] = 255;
                continue;
            }
            const int32_t k = p[0];  // coverage of the white glyphs
            if (k == 0) {
                std::memset(p, 0, 4);
            } else {
                // Scaling by coverage makes the pixel premultiplied: red 200 at coverage 128
                // becomes 200 * 128 / 255 = 100, with alpha 128.
                p[0] = static_cast<uint8_t>(fb * k / 255);
                p[1] = static_cast<uint8_t>(fg * k / 255);
                p[2] = static_cast<uint8_t>(fr * k / 255);
                p[3] = static_cast<uint8_t>(k);
            }
        }
    }
    // Type 1 is an opaque picture, 7 one with premultiplied alpha. The two fields must agree with
    // the pixels, since Alpha() decides whether AlphaBlend looks at the alpha bytes.
    text.imageType_ = background ? 1 : 7;
    text.alpha_ = background ? 0 : 2;

    // With no image to draw on, the text picture becomes the image. Position, size, opacity and
    // angle from the options play no part then.
    if (!HasImage()) {
        SwapDIBs(text);
        return true;
    }
    // Comes before Render changes this image's pixels.
    ReleaseCachedGdiPlus();
    // Drawn into the image's pixels rather than its DC, so the text keeps its
    // alpha on transparent pictures on the own path too.
    return text.Render(nullptr, {.destX = o.destX, .destY = o.destY, .destWidth = o.destWidth,
                                 .destHeight = o.destHeight, .Opacity = o.Opacity, .SetHalfTone = true,
                                 .destHostDIB = this, .grayScale = o.grayScale, .Angle = o.Angle,
                                 .CenterOnDestXY = o.CenterOnDestXY});
}
