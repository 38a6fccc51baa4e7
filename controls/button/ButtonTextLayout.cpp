/*
 * Computes where and how a button's texts, icon and drop-down symbol are drawn, without drawing
 * anything. LayoutButtonTexts reads the properties, reserves space for the icon, title and symbol,
 * and fills only the layers that apply, leaving the others unset. The alignment helpers turn one
 * Alignment value into the separate codes the GDI and GDI+ ways need. Decoration passes and font
 * fields are computed by independent functions, and no state is kept between calls.
 */
#include "controls/button/ButtonTextLayout.h"

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "controls/button/ButtonColors.h"
#include "controls/button/ButtonProperties.h"

namespace {
// Ties go to the even neighbour: a 16-pixel icon in a height of 21 gives 2.5 and lands at 2, in a
// height of 23 it gives 3.5 and lands at 4.
int32_t R(double x) { return RoundHalfEven(x); }
int32_t A(int32_t c, float f) { return AdjustColorLightness(c, f); }

// Each result is kPathFormat plus DrawText position flags: 0 adds nothing (left), 1 adds 2
// (right), 4 adds 9 (bottom, centred). Every other value is centred at the top, so a comment
// always gets a format.
uint32_t CommentFormat(int32_t alignment) {
    switch (alignment) {
    case 0: return 16480;
    case 1: return 16482;
    case 4: return 16489;
    default: return 16481;
    }
}

// Unlike the comment's, an unknown alignment gives no format, and LayoutButtonTexts then leaves
// out both forms of the caption. Values 0 to 2 add 4 to centre vertically.
std::optional<uint32_t> CaptionFormat(int32_t alignment) {
    switch (alignment) {
    case 0: return 16484;
    case 1: return 16486;
    case 2: return 16485;
    case 3: return 16481;
    case 4: return 16489;
    default: return std::nullopt;
    }
}

int32_t PathAlignment(int32_t alignment) {
    switch (alignment) {
    case 0: return 4;
    case 1: return 6;
    case 3: return 8;
    case 4: return 2;
    default: return 5;
    }
}
}  // namespace

ButtonTextLayers LayoutButtonTexts(const ButtonProperties& p, bool hasIcon, int32_t painted, int32_t w, int32_t h) {
    ButtonTextLayers t;
    const bool iconArea = hasIcon || !p.IconText().empty();
    const bool titleArea = !p.Title().empty();
    // Any nonzero value reserves the 15-pixel strip, even one the switch below draws nothing for.
    const bool symbol = p.ShowDropDownSymbol() != 0;
    const bool lightBack = IsLightColor(p.BackColor());
    const int32_t contrast = A(p.BackColor(), lightBack ? -0.35f : 0.35f);
    const bool raised = painted == 1 || painted == 2;  // the hover and pressed looks
    const int32_t size = p.IconSize();

    if (hasIcon) t.icon = IconDraw{8, R((h - size) / 2.0), size, p.Enabled() ? 255 : 100, raised ? 75 : 60};

    if (!p.IconText().empty()) {
        IconTextDraw d;
        // Without a caption the glyph is centred over the whole width: w 100 and size 32 give 34.
        // Otherwise it starts at 8, like the icon picture.
        d.left = p.Caption().empty() ? (w - size) / 2.0f : 8.0f;
        d.top = (h - size) / 2.0f;
        d.right = d.left + static_cast<float>(size);
        d.bottom = d.top + static_cast<float>(size);
        if (p.Enabled()) {
            d.color1 = p.BackColor();
            d.color2 = A(p.BackColor(), lightBack ? -0.5f : 0.5f);
            d.outlineColor = A(p.BackColor(), lightBack ? 0.3f : -0.3f);
            d.outlineWidth = size > 16 ? 4.0f : 3.0f;
        } else {
            d.color1 = d.color2 = d.outlineColor = p.BackColorDisable();
            d.outlineWidth = 0;
        }
        d.shadowAlpha = raised ? 120 : 60;
        // Each edge is rounded by itself, so the height can differ from size: h 30 and size 15
        // give 7.5 and 22.5, which become 8 and 22.
        d.fallbackRect = {R(d.left), R(d.top), R(d.left + size), R(d.top + size)};
        d.fallbackColor = p.Enabled() ? contrast : kGrayText;
        t.iconText = d;
    }

    const int32_t f = StateForeColor(p, painted);
    const int32_t comment = p.CaptionComment().empty() ? 0 : 1;
    if (comment) {
        TextRect r;
        // Icon size 32 and a title width of 64 put the left edge at 32 + 8 + 64 = 104.
        r.left = (iconArea ? size + 8 : 3) + (titleArea ? p.TitleWidth() : 0);
        r.top = R(3 + (h - 6) * 0.6);
        r.right = w - (iconArea ? 8 : 3) - (symbol ? 15 : 0);
        r.bottom = h - 3;
        t.comment = CaptionTextDraw{p.CaptionComment(), r, p.Enabled() ? contrast : p.ForeColorDisable(),
                                    CommentFormat(p.Alignment())};
    }

    if (titleArea) t.title = CaptionTextDraw{p.Title(), {0, 0, p.TitleWidth(), h}, f, 16485};

    const std::u16string& text = p.Caption().empty() ? p.CaptionNullText() : p.Caption();
    const std::optional<uint32_t> format = CaptionFormat(p.Alignment());
    if (!text.empty() && format) {
        // With a comment and h 46 the share is 10, so the path box ends at 33 and the GDI box at
        // 36.
        const double commentShare = comment ? (h - 6) * 0.25 : 0.0;
        if (p.UseGDIPlus()) {
            CaptionPathDraw d;
            d.text = text;
            d.x1 = static_cast<float>((iconArea ? size + 8 : 3) + (titleArea ? p.TitleWidth() : 0));
            d.y1 = 3;
            d.x2 = static_cast<float>(w - (iconArea ? 8 : 3) - (symbol ? 15 : 0));
            d.y2 = static_cast<float>(h - commentShare - 3);
            d.alignment = PathAlignment(p.Alignment());
            d.color = f;
            t.captionPath = d;
        }
        TextRect r;
        r.left = (iconArea ? size + 8 : 0) + (titleArea ? p.TitleWidth() : 0);
        r.right = w - (iconArea ? 7 : 0) - (symbol ? 15 : 0);
        r.bottom = R(h - commentShare);
        t.caption = CaptionTextDraw{text, r, f, *format};
    }

    const int32_t hm = R(h / 2.0);
    // Follows only the enabled state, while the dots use the painted state's colour f.
    const int32_t arrowColor = p.Enabled() ? p.ForeColor() : p.ForeColorDisable();
    switch (p.ShowDropDownSymbol()) {
    case 1: t.dots = CaptionTextDraw{u"...", {w - 18, 0, w - 1, h - 1}, f, kCenteredFormat}; break;
    case 2:
        // Four lines widening downwards, 1, 3, 5 and 7 long, form an upward arrow; case 3 reverses
        // them.
        t.arrow = {{w - 11, hm - 2, w - 10, hm - 2, arrowColor},
                   {w - 12, hm - 1, w - 9, hm - 1, arrowColor},
                   {w - 13, hm, w - 8, hm, arrowColor},
                   {w - 14, hm + 1, w - 7, hm + 1, arrowColor}};
        break;
    case 3:
        t.arrow = {{w - 14, hm - 2, w - 7, hm - 2, arrowColor},
                   {w - 13, hm - 1, w - 8, hm - 1, arrowColor},
                   {w - 12, hm, w - 9, hm, arrowColor},
                   {w - 11, hm + 1, w - 10, hm + 1, arrowColor}};
        break;
    default: break;
    }
    return t;
}

std::vector<TextPass> CaptionTextPasses(int32_t effect, int32_t textColor) {
    const int32_t contrast = A(textColor, IsLightColor(textColor) ? -0.9f : 0.9f);
    std::vector<TextPass> passes = TextEffectPasses(effect, textColor, contrast);
    if (effect == 3) passes.front().color = 0xC0C0C0;
    return passes;
}

CaptionFont CaptionFontOf(const FontSpec& font, int32_t dpiY) {
    const int32_t charset = font.charset & 0xFF;
    // Only height, weight and face name are taken from this; the style flags are set below from
    // the font itself.
    const ItemFont base = MakeItemFont(font.name, font.size, font.bold, false, SurfaceFont{font.name, font.size, charset}, dpiY);
    CaptionFont f;
    f.height = base.height;
    f.weight = base.weight;
    f.italic = font.italic ? 255 : 0;
    f.underline = font.underline ? 255 : 0;
    f.strikeOut = font.strikethrough ? 255 : 0;
    f.charset = static_cast<uint8_t>(charset);
    f.faceName = base.faceName;
    return f;
}
