// The last layers of the button's picture, placed apart from GDI: the icon,
// the icon text, the caption comment, the title, the caption (the GDI way
// and the GDI+ way) and the drop-down symbol; the decoration passes of the
// caption texts; and the caption font's fields.
//
// The face is divided from the left into the icon area (when there is an
// icon or icon text), the title area (TitleWidth, when there is a title),
// the caption area and a 15-pixel strip for the drop-down symbol.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/button/ButtonLayers.h"
#include "controls/list/ItemTextRules.h"
#include "forms/PropertySet.h"

class ButtonProperties;

// DrawText formats of the button's texts.
inline constexpr uint32_t kCenteredFormat = 37;  // centre, middle, one line
inline constexpr uint32_t kPathFormat = 16480;   // one line, tabs, path ellipsis; left, top
inline constexpr int32_t kGrayText = static_cast<int32_t>(0x80000011);

struct TextRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TextRect&) const = default;
};

// One text drawn the GDI way (DrawCaptionText) in the caption font.
struct CaptionTextDraw {
    std::u16string text;
    TextRect rect;
    int32_t color = 0;
    uint32_t format = 0;
};

struct IconDraw {
    int32_t x = 8, y = 0, size = 0;
    int32_t maxAlpha = 255;
    int32_t shadowOpacity = 60;
};

// The icon text: a "Webdings" glyph path, or its GDI fallback.
struct IconTextDraw {
    float left = 0, top = 0, right = 0, bottom = 0;
    int32_t color1 = 0, color2 = 0, outlineColor = 0;
    float outlineWidth = 0;
    uint8_t shadowAlpha = 60;
    TextRect fallbackRect;
    int32_t fallbackColor = 0;
};

// The caption as a GDI+ path: solid F, no outline, no shadow.
struct CaptionPathDraw {
    std::u16string text;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t alignment = 5;  // keypad
    int32_t color = 0;
};

struct ButtonTextLayers {
    std::optional<IconDraw> icon;  // when the icon picture is set
    std::optional<IconTextDraw> iconText;
    std::optional<CaptionTextDraw> comment;
    std::optional<CaptionTextDraw> title;
    // The caption (or its null text): the GDI way, and the GDI+ way tried
    // first when UseGDIPlus; none for an Alignment outside 0 to 4.
    std::optional<CaptionTextDraw> caption;
    std::optional<CaptionPathDraw> captionPath;
    std::optional<CaptionTextDraw> dots;  // drop-down symbol 1
    std::vector<PenLineSpec> arrow;       // drop-down symbols 2 and 3
};

ButtonTextLayers LayoutButtonTexts(const ButtonProperties& p, bool hasIcon, int32_t painted, int32_t width,
                                   int32_t height);

// The passes of DrawCaptionText: the effect's copies in a contrast colour
// of the text colour (0xC0C0C0 for effect 3), then the text itself.
std::vector<TextPass> CaptionTextPasses(int32_t effect, int32_t textColor);

// The caption font's logical-font fields (all others 0).
struct CaptionFont {
    int32_t height = 0;
    int32_t weight = 400;
    uint8_t italic = 0, underline = 0, strikeOut = 0, charset = 0;
    std::u16string faceName;  // at most 31 UTF-16 units
    bool operator==(const CaptionFont&) const = default;
};
CaptionFont CaptionFontOf(const FontSpec& font, int32_t dpiY);
