/*
 * Works out a text element's size from its text: the text is split into lines, the font text
 * becomes a font description, the injected measurer gives each line's extent, and the word-art
 * style decides how the extents become a size text.
 */
#include "mainwindow/elements/ElementTextSize.h"

#include <algorithm>

#include "app/SettingText.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "render/layers/ElementLayout.h"
#include "render/layers/ElementText.h"

ElementLogFont ElementLogFontFor(std::u16string_view fontText, int32_t twipsPerPixel) {
    const ElementFont f = ElementFontFromText(fontText);
    ElementLogFont lf;
    // Points become whole twips, then pixels with the fraction cut: size 10 gives 200 twips, and
    // at 15 twips per pixel 13, stored as -13. A twipsPerPixel of 0 or less gives height 0 instead
    // of dividing.
    const int32_t s = RoundHalfEven(f.Size * 20);
    lf.lfHeight = twipsPerPixel > 0 ? -(s / twipsPerPixel) : 0;
    lf.lfWeight = f.Weight;
    lf.lfItalic = f.Italic ? 1 : 0;
    lf.lfUnderline = f.Underline ? 1 : 0;
    lf.lfStrikeOut = f.Strikethrough ? 1 : 0;
    lf.lfCharSet = static_cast<uint8_t>(f.Charset);
    lf.lfFaceName = f.Name.substr(0, 31);
    return lf;
}

// An inch has 1440 twips, so 120 dots give 12; an unusable resolution falls back to 15.
int32_t TwipsPerPixel(int32_t logicalPixelsPerInch) {
    return logicalPixelsPerInch > 0 ? RoundHalfEven(1440.0 / logicalPixelsPerInch) : 15;
}

// The separator is the two characters backslash and n, not a line break.
std::vector<std::u16string> ElementTextLineList(std::u16string_view text) { return SplitText(text, u"\\n"); }

std::u16string ElementSizeOfLines(const std::vector<LineExtent>& lines, std::u16string_view fontStyleText) {
    int32_t w = 0, h = 0;
    if (IsChoiceText(fontStyleText, 249)) {
        for (const LineExtent& e : lines) {
            w = std::max(w, e.cx);
            h += e.cy;
        }
    } else {
        for (const LineExtent& e : lines) {
            w = std::max(w, RoundHalfEven(0.75 * e.cx));
            // The running height is rounded after each line, not once at the end: two lines of 18
            // give 14, then 28, where a single rounding would give 27.
            h = RoundHalfEven(h + 0.75 * e.cy);
        }
    }
    if (IsChoiceText(fontStyleText, 348)) return NumberText(w) + u"x" + NumberText(h);
    if (IsChoiceText(fontStyleText, 354)) return NumberText(w) + u"x" + NumberText(w);
    // Plain text ends here too. The height may keep a half: 15 becomes 22.5.
    return NumberText(w) + u"x" + DecimalNumberText(h * 1.5);
}

std::u16string MeasuredElementSize(std::u16string_view text, std::u16string_view fontText,
                                   std::u16string_view fontStyleText, ILineMeasurer& measurer,
                                   int32_t twipsPerPixel) {
    const std::vector<std::u16string> lines = ElementTextLineList(text);
    std::vector<LineExtent> extents = measurer.MeasureLines(ElementLogFontFor(fontText, twipsPerPixel), lines);
    // A measurer that returns too few extents has the rest counted as 0 x 0; surplus ones are
    // dropped.
    extents.resize(lines.size());
    return ElementSizeOfLines(extents, fontStyleText);
}
