/*
 * Interprets the text settings of an element and prepares word art from them. Font, alignment and
 * style texts become typed values, with a fallback or an empty result when nothing matches. For
 * word art, PrepareWordArt loads font, spacing, caption and brush into a cWordArt, computes the
 * top and bottom guides of the style with WordArtGuidesFor, and registers them through
 * AppendWordArtGuides. Guides are plain data until that last step, so their geometry can be worked
 * out without a drawing object.
 */
#include "render/layers/ElementText.h"

#include <cmath>

#include "app/SettingText.h"
#include "app/modLanguage.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "render/layers/ElementLayout.h"
#include "render/wordart/cWordArt.h"

// The passed font supplies the defaults: a part replaces its value only if it parses, and the size
// and the numeric weight must also be above 0. "Arial, 12, True" therefore sets name, size and
// weight 700 and leaves the rest.
ElementFont ElementFontFromText(std::u16string_view fontText, ElementFont f) {
    const std::vector<std::u16string> parts = SplitText(fontText, u", ");
    auto part = [&](size_t i) -> std::u16string_view {
        return i < parts.size() ? std::u16string_view(parts[i]) : std::u16string_view();
    };
    if (parts.size() > 0 && !parts[0].empty()) f.Name = parts[0];
    if (const auto size = ParseNumberText(part(1)); size && *size > 0) f.Size = *size;
    if (const auto bold = TextToFlag(part(2))) f.Weight = *bold ? 700 : 400;
    if (const auto italic = TextToFlag(part(3))) f.Italic = *italic;
    if (const auto charset = TextToInteger(part(4))) f.Charset = *charset;
    if (const auto strike = TextToFlag(part(5))) f.Strikethrough = *strike;
    if (const auto underline = TextToFlag(part(6))) f.Underline = *underline;
    // Comes after the bold flag on purpose, so an explicit weight wins: True in part 2 with 400 in
    // part 7 ends at 400.
    if (const auto weight = TextToInteger(part(7)); weight && *weight > 0) f.Weight = *weight;
    return f;
}

// Turns each typed backslash and n into CR LF. Running it twice is harmless, because no kept
// backslash is followed directly by an n; PrepareWordArt depends on this when its text was
// converted before. A lone backslash at the end stays.
std::u16string ElementTextLines(std::u16string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            out += u"\r\n";
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::optional<int16_t> WordArtStyleFromText(std::u16string_view t) {
    if (IsChoiceText(t, 249)) return std::nullopt;
    // The index in this table is the style number that WordArtGuidesFor switches on, so the order
    // must match its cases.
    static constexpr int32_t kStyleIds[] = {348, 354, 408, 409, 410, 419, 420};
    for (int16_t style = 0; style < 7; ++style)
        if (IsChoiceText(t, kStyleIds[style])) return style;
    // An unknown text still counts as word art and takes style 0, the two straight guides; only
    // text 249 means plain text.
    return 0;
}

std::optional<ElementAlignment> ElementAlignmentFromText(std::u16string_view t) {
    if (IsChoiceText(t, 260)) return ElementAlignment::Centre;
    if (IsChoiceText(t, 259)) return ElementAlignment::Left;
    if (IsChoiceText(t, 261)) return ElementAlignment::Right;
    return std::nullopt;
}

int32_t PlainTextAlignmentFlag(ElementAlignment a) {
    return a == ElementAlignment::Centre ? 6 : a == ElementAlignment::Right ? 2 : 0;
}

int32_t WordArtAlignment(ElementAlignment a) {
    return a == ElementAlignment::Centre ? kAlignCentre : a == ElementAlignment::Right ? kAlignFar : kAlignNear;
}

WordArtGuides WordArtGuidesFor(int16_t style, float width, float height) {
    // The constants 0.15, 0.2, 0.6 and 0.7 taken in double, so a whole
    // product stays whole.
    const double W = width, H = height;
    auto f = [](double v) { return static_cast<float>(v); };
    auto line = [](double x1, double y1, double x2, double y2) {
        WordArtGuide g;
        g.kind = GuideKind::Line;
        g.x = static_cast<float>(x1), g.y = static_cast<float>(y1);
        g.x2 = static_cast<float>(x2), g.y2 = static_cast<float>(y2);
        return g;
    };
    WordArtGuides gs;
    switch (style) {
    // The lower circle is inset by 0.15 of the width with 0.7 of its extent: for width 100 it
    // starts at 15 and measures 70, leaving 15 on the far side.
    case 1: {
        // Both circles take the width for their extent, whatever the height.
        gs.top = {GuideKind::Circle, 0, 0, 0, 0, f(W), f(W)};
        gs.bottom = {GuideKind::Circle, f(0.15 * W), f(0.15 * W), 0, 0, f(0.7 * W), f(0.7 * W)};
        break;
    }
    case 2: {
        // Both waves share one crest, so they stay parallel, 0.6 of the height apart. Height 72
        // gives -14.4, rounded to -14.
        const int32_t crest = static_cast<int32_t>(NearestEven(-0.2 * H));
        gs.top = line(0, 0, W, 0);
        gs.top.kind = GuideKind::Wave;
        gs.top.crest = crest;
        gs.bottom = line(0, 0.6 * H, W, 0.6 * H);
        gs.bottom.kind = GuideKind::Wave;
        gs.bottom.crest = crest;
        break;
    }
    case 3:
        gs.indentLeft = gs.indentRight = f(0.6 * H);
        gs.top = {GuideKind::EllipseSplit, 0, 0, 0, 0, f(W), f(H)};
        gs.bottom = gs.top;
        break;
    case 4:
        gs.indentLeft = gs.indentRight = f(0.2 * H);
        // Two equal half arcs, the upper one moved up by 0.6 of the height, so the band between
        // them keeps that distance.
        gs.top = {GuideKind::Arc, 0, f(-0.6 * H), 0, 0, f(W), f(H), 180, 180};
        gs.bottom = {GuideKind::Arc, 0, 0, 0, 0, f(W), f(H), 180, 180};
        break;
    case 5:
        // The band widens to the right: at height 100 it spans 20 to 60 on the left and 0 to 100
        // on the right. Style 6 is its mirror image.
        gs.top = line(0, 0.2 * H, W, 0);
        gs.bottom = line(0, 0.6 * H, W, H);
        break;
    case 6:
        gs.top = line(0, 0, W, 0.2 * H);
        gs.bottom = line(0, H, W, 0.6 * H);
        break;
    default:
        gs.top = line(0, 0, W, 0);
        gs.bottom = line(0, H, W, H);
        break;
    }
    return gs;
}

void AppendWordArtGuides(cWordArt& art, const WordArtGuides& gs) {
    if (gs.indentLeft != 0) art.SetIndentLeft(gs.indentLeft);
    if (gs.indentRight != 0) art.SetIndentRight(gs.indentRight);
    // One call supplies both guides for this kind, so the function returns before the loop, and
    // gs.bottom is not read.
    if (gs.top.kind == GuideKind::EllipseSplit) {
        art.AppendGuide_EllipseSplit(gs.top.x, gs.top.y, gs.top.width, gs.top.height, true);
        return;
    }
    for (const bool top : {true, false}) {
        const WordArtGuide& g = top ? gs.top : gs.bottom;
        switch (g.kind) {
        case GuideKind::Line: art.AppendGuide_Line(top, g.x, g.y, g.x2, g.y2); break;
        case GuideKind::Circle: art.AppendGuide_Circle(top, g.x, g.y, g.width, true); break;
        case GuideKind::Wave: art.AppendGuide_Wave(top, g.x, g.y, g.x2, g.y2, g.crest, 1); break;
        case GuideKind::Arc: art.AppendGuide_Arc(top, g.x, g.y, g.width, g.height, g.startAngle, g.sweep); break;
        case GuideKind::EllipseSplit: break;
        }
    }
}

// Old guides are cleared first, since the ones appended at the end would otherwise join those of
// an earlier caption on the same object.
void PrepareWordArt(cWordArt& art, const WordArtText& w, const CaptionFont& font) {
    art.ResetGuides();
    art.SetFont(&font);
    art.SetLineSpacing(3);
    art.SetCharacterSpacing(1);
    art.SetAlignment(w.alignment);
    art.SetCaption(ElementTextLines(w.text));
    const auto fill = art.Brush(u"Fill");
    fill->SetGradientAttributes(w.fillColor1, w.fillColor2, 100, 100);
    // Style 8 replaces the gradient set just above with a solid first colour; other values only
    // choose the gradient's style.
    if (w.fillStyle == 8) fill->SetSolidFillAttributes(w.fillColor1, 100);
    else fill->SetGradientStyle(w.fillStyle);
    fill->SetOutlineAttributes(w.outlineColor, 100, w.outlineWidth, 0, 2);
    // Has to follow the line that sets the outline, or a width of 0 would put the outline back.
    if (w.outlineWidth == 0) fill->RemoveOutline();
    AppendWordArtGuides(art, WordArtGuidesFor(w.style, w.width, w.height));
}
