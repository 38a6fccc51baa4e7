// PaintButton: the background by style, the shared layers, the window
// region, then the icon, the texts and the drop-down symbol, each drawn as
// ButtonLayers and ButtonTextLayout decided.
#include <windows.h>
#include <uxtheme.h>

#include <cwchar>

#include "app/modXpThemeSupport_win.h"
#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "base/WideText_win.h"
#include "controls/button/ButtonDrawing_win.h"
#include "controls/button/ButtonTextLayout.h"
#include "controls/button/ctlButton_win.h"
#include "forms/Form_win.h"

namespace {
// The visual style's data of a window, closed at the end of its scope.
struct ThemeTraits {
    // OpenThemeData returns null when it finds no theme data for the class, so null is the
    // handle's empty value.
    static HTHEME invalid() { return nullptr; }
    static void close(HTHEME theme) { CloseThemeData(theme); }
};
using UniqueTheme = UniqueHandle<HTHEME, ThemeTraits>;

constexpr int32_t kPushButtonPart = 1;  // BP_PUSHBUTTON
constexpr int32_t kHotState = 2;        // PBS_HOT

RECT ToRect(const TextRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

void DrawLines(HDC dc, const std::vector<PenLineSpec>& lines) {
    for (const PenLineSpec& l : lines) DrawPenLine(dc, l.x1, l.y1, l.x2, l.y2, 1, l.color);
}

// A pixel set, or blended with what it shows now; colour arithmetic keeps
// its values, the colour reaching GDI is resolved.
void SetPixels(HDC dc, const std::vector<PixelSpec>& pixels) {
    // A blended pixel reads the target as it stands now, so the lines it should mix with must be
    // drawn before this call.
    for (const PixelSpec& p : pixels) {
        const int32_t c = p.blendRatio
                              ? BlendColor(p.color, static_cast<int32_t>(GetPixel(dc, p.x, p.y)), *p.blendRatio)
                              : p.color;
        SetPixel(dc, p.x, p.y, pvTranslateColor(c));
    }
}

// A logical font with a UTF-16 face name.
UniqueGdiObject MakeFont(const CaptionFont& f) {
    LOGFONTW lf{};
    lf.lfHeight = f.height;
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    lf.lfStrikeOut = f.strikeOut;
    lf.lfCharSet = f.charset;
    const std::wstring face = ToWide(f.faceName);
    std::wmemcpy(lf.lfFaceName, face.c_str(), face.size());
    return UniqueGdiObject(CreateFontIndirectW(&lf));
}

// Font heights are vertical, hence the vertical resolution; a device that reports 0 or less counts
// as 96.
int32_t DpiY(HDC dc) {
    const int32_t dpi = GetDeviceCaps(dc, LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}
}  // namespace

void ctlButton::PaintButton(HDC target, int32_t status) {
    if (!target) return;
    const int32_t painted = PaintedStatus(*this, status);
    // The size is rounded once here so that bands, lines, texts and region agree on whole pixels;
    // the light spot alone takes the unrounded size.
    const int32_t w = RoundHalfEven(ScaleWidth()), h = RoundHalfEven(ScaleHeight());
    if (PaintsOwnBackground(*this, painted)) {
        switch (BackgroundOf(Style())) {
        case BackgroundKind::Bands:
            for (const BandFill& b : BackgroundBands(*this, painted, w, h))
                FillAngleGradient(target, b.x, b.y, b.width, b.height, b.angle, b.color1, b.color2);
            break;
        case BackgroundKind::Themed: PaintThemedBackground(target, painted, w, h); break;
        case BackgroundKind::None: break;
        }
        PaintSharedLayers(target, painted, w, h);
    } else {
        // This path skips the shared layers and with them SetWindowRegion, so a region set by an
        // earlier paint stays in force.
        BlendContainerBackground(target, 255);
    }
    PaintTexts(target, painted, w, h);
}

void ctlButton::PaintThemedBackground(HDC target, int32_t painted, int32_t w, int32_t h) {
    UniqueTheme theme(OpenThemeData(hWnd(), L"Button"));
    // Without theme data nothing is drawn here, not even the container's background, and
    // PaintButton goes on with the shared layers.
    if (!theme.get()) return;
    // The container goes first because a themed button may have see-through corners that would
    // otherwise show old pixels.
    BlendContainerBackground(target, 255);
    RECT whole{0, 0, w, h};
    if (const int32_t state = PushButtonState(*this, painted))
        DrawThemeBackground(theme.get(), target, kPushButtonPart, state, &whole, &whole);
    // The progress is a second push button in the hot state over the left part: at width 200 with
    // Value 25 of 100 it covers x from 0 up to 50.
    if (const std::optional<int32_t> wp = ProgressWidth(*this, w)) {
        RECT band{0, 0, *wp, h};
        DrawThemeBackground(theme.get(), target, kPushButtonPart, kHotState, &band, &band);
    }
}

void ctlButton::PaintSharedLayers(HDC target, int32_t painted, int32_t w, int32_t h) {
    // This tests Status() and not the painted status: a Checked button at rest is painted as 2 but
    // has status 0, so it gets no light.
    if (Enabled() && Status() != 0 && ShowLight()) DrawLightSpot(target, painted, LightColor(), ScaleWidth(), ScaleHeight());
    DrawLines(target, SeparatorLines(*this, painted, w, h));
    // The grip shows on a normal-sized form only.
    DrawLines(target, GripLines(*this, gripRect_, ParentForm().WindowState() == 0));
    // Lines come before corners, here and for the border, because blended corner pixels mix with
    // what the lines left.
    const InnerLinePlan inner = InnerLine(*this, w, h);
    DrawLines(target, inner.lines);
    SetPixels(target, inner.corners);
    const BorderPlan border = Border(*this, painted, w, h);
    if (border.edge) {
        RECT whole{0, 0, w, h};
        DrawEdge(target, &whole, *border.edge, BF_RECT);
    }
    DrawLines(target, border.lines);
    SetPixels(target, border.corners);
    if (hasFocus_ && ShowFocus() && Enabled()) {
        const RECT focus{3, 3, w - 3, h - 3};
        // DrawFocusRect inverts by XOR, so drawing the same frame twice on one picture would
        // remove it.
        DrawFocusRect(target, &focus);
    }
    // The container is blended in after the layers above, so they all fade together; the texts
    // follow later in PaintButton and keep their full strength.
    if (const uint8_t alpha = StateTransparency(*this, painted)) BlendContainerBackground(target, alpha);
    SetWindowRegion(w, h);
}

void ctlButton::SetWindowRegion(int32_t w, int32_t h) {
    const RegionPlan plan = WindowRegion(*this, w, h);
    // GDI leaves the right and bottom edges out of the region, so the extra pixel keeps the
    // button's last column and row visible.
    HRGN region = CreateRoundRectRgn(0, 0, w + 1, h + 1, plan.corner, plan.corner);
    if (!region) return;
    for (const RegionBox& q : plan.squares) {
        // A corner size of 0 gives a plain rectangle, and joining it to the region fills the
        // rounding of that quarter back to a square.
        UniqueGdiObject square(CreateRoundRectRgn(q.left, q.top, q.right, q.bottom, 0, 0));
        if (square) CombineRgn(region, region, static_cast<HRGN>(square.get()), RGN_OR);
    }
    // The window owns the region from here.
    if (!SetWindowRgn(hWnd(), region, TRUE)) DeleteObject(region);
}

void ctlButton::PaintTexts(HDC target, int32_t painted, int32_t w, int32_t h) {
    // The layout learns whether icon_ is set and must return an icon part only then, since icon_
    // is used below without another test.
    const ButtonTextLayers t = LayoutButtonTexts(*this, static_cast<bool>(icon_), painted, w, h);
    if (t.icon && SetROP2(target, R2_COPYPEN)) {
        OLE_HANDLE handle = 0;
        // OLE_HANDLE is 32 bits; 64-bit GDI handles are sign-extended from it.
        if (SUCCEEDED(icon_->get_Handle(&handle)))
            PaintImage(LongToHandle(static_cast<LONG>(handle)), target, t.icon->x, t.icon->y, t.icon->size,
                       t.icon->size, static_cast<uint8_t>(t.icon->maxAlpha), 0xFF00FF, 0, t.icon->shadowOpacity, 2,
                       2);
    }

    // GDI objects should not be deleted while selected, so this font is put back at the end,
    // before captionFont goes out of scope.
    const HGDIOBJ original = GetCurrentObject(target, OBJ_FONT);

    // Declared outside the block because the fallback font stays selected, and so must live, until
    // the caption font replaces it.
    UniqueGdiObject symbolFont;
    if (t.iconText) {
        const IconTextDraw& d = *t.iconText;
        TextPathStyle style;
        style.fontName = L"Webdings";
        style.fontSize = static_cast<float>(IconSize());
        style.gradientMode = 1;
        style.color1 = d.color1;
        style.color2 = d.color2;
        style.outlineColor = d.outlineColor;
        style.shadowColor = 0;
        style.shadowAlpha = d.shadowAlpha;
        style.outlineWidth = d.outlineWidth;
        style.shadow = true;
        style.alignment = 5;
        style.shadowOffset = 1;
        int32_t fontStyle = 1;
        if (!DrawTextPath(target, ToWide(IconText()), d.left, d.top, d.right, d.bottom, fontStyle, style)) {
            LOGFONTW lf{};
            // A negative height asks for the character height without internal leading. Icon size
            // 32 at 96 dpi gives (32 + 4) x 96 / 72 = 48, so -48.
            lf.lfHeight = -MulDiv(IconSize() + 4, DpiY(target), 72);
            lf.lfWeight = FW_NORMAL;
            lf.lfCharSet = SYMBOL_CHARSET;
            std::wcscpy(lf.lfFaceName, L"Webdings");
            symbolFont.reset(CreateFontIndirectW(&lf));
            if (symbolFont) SelectObject(target, symbolFont.get());
            DrawCaptionText(target, IconText(), ToRect(d.fallbackRect), d.fallbackColor, kCenteredFormat);
        }
    }

    UniqueGdiObject captionFont = MakeFont(CaptionFontOf(Font(), DpiY(target)));
    // If the caption font could not be made, the original is selected, which also releases
    // symbolFont for the reset below.
    SelectObject(target, captionFont ? captionFont.get() : original);
    symbolFont.reset();  // no longer selected once the caption font is
    if (t.comment) DrawCaptionText(target, t.comment->text, ToRect(t.comment->rect), t.comment->color, t.comment->format);
    if (t.title) DrawCaptionText(target, t.title->text, ToRect(t.title->rect), t.title->color, t.title->format);
    // Stays false when no path is asked for or DrawTextPath fails, and then the plain GDI caption
    // is drawn if the layout supplied one.
    bool captionDone = false;
    if (t.captionPath) {
        const CaptionPathDraw& d = *t.captionPath;
        TextPathStyle style;
        style.fontName = ToWide(Font().name);
        style.fontSize = Font().size;  // points used as pixels
        style.gradientMode = 1;
        style.color1 = style.color2 = d.color;
        style.outlineColor = BackColor();
        style.shadowColor = 2;
        style.shadowAlpha = 60;
        style.alignment = d.alignment;
        style.shadowOffset = 1;
        int32_t fontStyle = Font().bold ? 1 : 0;
        captionDone = DrawTextPath(target, ToWide(d.text), d.x1, d.y1, d.x2, d.y2, fontStyle, style);
    }
    if (t.caption && !captionDone)
        DrawCaptionText(target, t.caption->text, ToRect(t.caption->rect), t.caption->color, t.caption->format);
    if (t.dots) DrawCaptionText(target, t.dots->text, ToRect(t.dots->rect), t.dots->color, t.dots->format);
    DrawLines(target, t.arrow);
    SelectObject(target, original);
}

void ctlButton::DrawCaptionText(HDC dc, const std::u16string& text, const RECT& rect, int32_t color, UINT format) {
    const std::wstring wide = ToWide(text);
    for (const TextPass& pass : CaptionTextPasses(CaptionEffects(), color)) {
        const COLORREF old = GetTextColor(dc);
        // Each pass shifts a fresh copy of the rectangle, so offsets do not add up from pass to
        // pass.
        RECT moved = rect;
        OffsetRect(&moved, pass.dx, pass.dy);
        // Without the transparent mode DrawTextW would fill the text's background and cover the
        // layers below and the earlier passes.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, pvTranslateColor(pass.color));
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &moved, format);
        SetTextColor(dc, old);
    }
}
