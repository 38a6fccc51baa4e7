// How an element's text is read: the font text, the "\n" line breaks, the
// word-art style and alignment texts (the UI texts in force), and the guides
// each word-art style lays the text between. Portable; the Windows renderer
// draws with them (ElementRenderer_win.h).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class cWordArt;
struct CaptionFont;

// The font of an element, as a standard font holds it. Defaults are those
// of a new standard font.
struct ElementFont {
    std::u16string Name = u"Arial";
    double Size = 9;
    int32_t Weight = 400;  // bold is a weight above 550
    bool Italic = false, Underline = false, Strikethrough = false;
    int16_t Charset = 1;
    bool Bold() const { return Weight > 550; }
    bool operator==(const ElementFont&) const = default;
};
// "Name, Size, Bold, Italic, Charset, Strikethrough, Underline, Weight",
// parts separated by ", ", assigned in that order: a missing or unreadable
// part keeps what the font had, Bold sets the weight to 700 or 400, and the
// weight coming last wins ("..., False, False, 700" is bold).
ElementFont ElementFontFromText(std::u16string_view fontText, ElementFont start = {});

// The two characters "\n" stand for a line break (CR LF).
std::u16string ElementTextLines(std::u16string_view text);

// The word-art style of a style text: none for "无" (plain text), 0..6 for
// the seven rainbow styles, 0 for any other text.
std::optional<int16_t> WordArtStyleFromText(std::u16string_view styleText);

enum class ElementAlignment { Left, Right, Centre };
// "左面", "右面", "中心"; any other text draws no text.
std::optional<ElementAlignment> ElementAlignmentFromText(std::u16string_view alignmentText);
// The GDI text-alignment flag of plain text (0 left, 2 right, 6 centre) and
// the word-art alignment (0 left, 1 right, 2 centre).
int32_t PlainTextAlignmentFlag(ElementAlignment a);
int32_t WordArtAlignment(ElementAlignment a);

// A guide of the word-art styles.
enum class GuideKind { Line, Circle, Wave, EllipseSplit, Arc };
struct WordArtGuide {
    GuideKind kind = GuideKind::Line;
    float x = 0, y = 0;           // line and wave: start; others: the box's corner
    float x2 = 0, y2 = 0;         // line and wave: end
    float width = 0, height = 0;  // circle: the diameter in width; arc and ellipse: the box
    float startAngle = 0, sweep = 0;
    int32_t crest = 0;  // wave: crest height
    bool operator==(const WordArtGuide&) const = default;
};
struct WordArtGuides {
    float indentLeft = 0, indentRight = 0;
    WordArtGuide top, bottom;  // an ellipse split makes both from `top`
    bool operator==(const WordArtGuides&) const = default;
};
// The guides of style 0..6 over a width x height text image.
WordArtGuides WordArtGuidesFor(int16_t style, float width, float height);
// Appends them (and the indents) to the word art.
void AppendWordArtGuides(cWordArt& art, const WordArtGuides& guides);

// Everything DrawWordArtText sets on a new word art before it is placed:
// the caption ("\n" marks line breaks), spacing, alignment, the fill and
// outline brush and the style's guides over width x height. Fill style 8 is
// fillColor1 solid (a gradient style of 8 on a new brush makes no fill); an
// outline width of 0 draws no outline.
struct WordArtText {
    std::u16string text;
    float width = 0, height = 0;
    int16_t style = 0;
    int32_t alignment = 0;  // 0 left, 1 right, 2 centre
    int32_t fillColor1 = 0, fillColor2 = 0, outlineColor = 0;
    int32_t outlineWidth = 0, fillStyle = 0;
};
void PrepareWordArt(cWordArt& art, const WordArtText& w, const CaptionFont& font);
