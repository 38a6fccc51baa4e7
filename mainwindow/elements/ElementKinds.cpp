/*
 * Holds the values that tell one kind of element from another and writes them into editor rows
 * that already contain the starting values. WriteElementKind picks a kind by its index and writes
 * the rows in which it differs; rows it does not mention keep what they had, so the editor must be
 * filled beforehand. A picture also needs WritePictureKind, with a size from PictureElementSize.
 * SquareBadgeSize is a correction to apply last, once the shape and size rows are final.
 */
#include "mainwindow/elements/ElementKinds.h"

#include <array>
#include <initializer_list>

#include "app/SettingText.h"
#include "app/modLanguage.h"
#include "base/Text.h"

namespace {
// The place in the list is the kind's index, the same number that WriteElementKind switches on, so
// a new kind needs its caption at the matching place.
constexpr std::array<int32_t, kElementKindCount> kCaptionIds{197, 348, 324, 325, 345, 326, 350,
                                                             351, 369, 308, 154, 159, 389};

// A value a kind writes: a literal, or a UI text with an optional suffix.
struct KindValue {
    // Both members are views. Strings joined inside a call to Write last until that statement
    // ends, which is enough because Write uses them at once; a list kept for later would point at
    // freed text.
    std::u16string_view key;
    // The whole value when uiText is 0, otherwise a suffix: "1" with 154 gives UI text 154
    // followed by 1, which is one of the choices of the shape row.
    std::u16string_view text;
    int32_t uiText = 0;
};

void Write(IElementEditorRows& editor, std::initializer_list<KindValue> values) {
    for (const KindValue& v : values)
        editor.SetListFromKey(v.key, v.uiText ? UiText(v.uiText) + std::u16string(v.text) : std::u16string(v.text));
}

// The colour style goes by its position in the row's choices.
void ColorStyle(IElementEditorRows& editor, int32_t position) {
    // The position counts from 0 in the choices that ElementEditorRows.cpp builds, so 1 is the
    // second of them, UI text 338.
    editor.SetComboListIndexFromKey(u"ElementsColorStyle", position);
}

// The plain shapes that share their colours: rectangle, rounded rectangle,
// triangle and arrow.
void GreyShape(IElementEditorRows& editor, int32_t shapeText, std::u16string_view size, std::u16string_view radius) {
    ColorStyle(editor, 1);
    Write(editor, {{u"ElementsText", u""},
                   {u"ElementsShape", u"", shapeText},
                   {u"ElementsSize", size},
                   {u"ElementsColor", u"FFFFFF"},
                   {u"ElementsColor1", u"6D6D6D"},
                   {u"ElementsColor2", u"2E2E2E"},
                   {u"ElementsRadiusSize", radius}});
}

void TextKind(IElementEditorRows& editor, std::u16string_view weight, int32_t fontStyle, std::u16string_view color,
              std::u16string_view color1) {
    ColorStyle(editor, 1);
    // The 100x100 is provisional: with shape text 249 and a text that is not empty, AddElement
    // measures the text in this font and overwrites the size.
    Write(editor, {{u"ElementsText", u"", 428},
                   {u"ElementsShape", u"", 249},
                   {u"ElementsSize", u"100x100"},
                   {u"ElementsFont", u"Trebuchet MS, 16, False, False, 0, False, False, " + std::u16string(weight)},
                   {u"ElementsFrameWidth", u"0"},
                   {u"ElementsFontStyle", u"", fontStyle},
                   {u"ElementsColor", color},
                   {u"ElementsColor1", color1},
                   {u"ElementsColor3", u"0"}});
}

void BadgeKind(IElementEditorRows& editor, std::u16string_view size, std::u16string_view touch,
               std::u16string_view touchSize) {
    // The colour style is not set here and stays at its starting value. Both callers pass a square
    // size, which SquareBadgeSize leaves alone.
    Write(editor, {{u"ElementsText", u""},
                   {u"ElementsShape", u"", 324},
                   {u"ElementsSize", size},
                   {u"ElementsColor", u"FFFFFF"},
                   {u"ElementsTouch", touch},
                   {u"ElementsTouchSize", touchSize}});
}
}  // namespace

int32_t ElementKindCaptionId(int16_t index) {
    return index >= 0 && index < kElementKindCount ? kCaptionIds[static_cast<size_t>(index)] : 0;
}

void WriteElementKind(int16_t index, IElementEditorRows& editor, int32_t picturePointY, int32_t outputWidth) {
    switch (index) {
    case 0: TextKind(editor, u"400", 249, u"0", u"FFFFFF"); break;
    case 1: TextKind(editor, u"700", 348, u"FFFF", u"FF"); break;
    case 2: BadgeKind(editor, u"100x100", u"30", u"6"); break;
    case 3: GreyShape(editor, 325, u"180x30", u"0"); break;
    // The same shape text as kind 3; what makes it a kind of its own is the size and the radius of
    // 10.
    case 4: GreyShape(editor, 325, u"110x110", u"10"); break;
    case 5:
        Write(editor, {{u"ElementsText", u""},
                       {u"ElementsShape", u"", 326},
                       {u"ElementsSize", u"110x110"},
                       {u"ElementsColor", u"FFFFFF"}});
        break;
    case 6: GreyShape(editor, 350, u"90x90", u"0"); break;
    case 7: GreyShape(editor, 351, u"90x90", u"0"); break;
    case 8: BadgeKind(editor, u"35x35", u"5", u"25"); break;
    case 9: Write(editor, {{u"ElementsFrameWidth", u"0"}, {u"ElementsRadiusSize", u"0"}}); break;
    case 10:
        Write(editor, {{u"ElementsText", u"2009-1-1"},
                       {u"ElementsShape", u"1", 154},
                       {u"ElementsSize", u"230x150"},
                       {u"ElementsFont", u"Trebuchet MS, 10, False, False, 0, False, False, 400"},
                       {u"ElementsColor", u"FFFFFF"},
                       {u"ElementsColor1", u"C0C0C0"},
                       {u"ElementsColor2", u"FFFFFF"},
                       {u"ElementsColor3", u"FF"},
                       {u"ElementsShadowStyle", u"", 250},
                       {u"ElementsShadowColor", u"0"},
                       {u"ElementsTouch", u"5"},
                       {u"ElementsTouchSize", u"20"}});
        break;
    case 11: {
        // A band across the whole picture at the height of the picked point: an output width of
        // 640 and a point at y = 120 give the size 640x30 and the position 0x120. It replaces any
        // position written before.
        const std::u16string size = NumberText(outputWidth) + u"x30";
        const std::u16string pos = u"0x" + NumberText(picturePointY);
        Write(editor, {{u"ElementsText", u""},
                       {u"ElementsShape", u"", 325},
                       {u"ElementsSize", size},
                       {u"ElementsPos", pos},
                       {u"ElementsAngel", u"0"},
                       {u"ElementsColor", u"FFFFFF"},
                       {u"ElementsColor1", u"FFFFFF"},
                       {u"ElementsColor2", u"FFFFFF"},
                       {u"ElementsColor3", u"FFFFFF"},
                       {u"ElementsRadiusSize", u"0"},
                       {u"ElementsOpacity", u"30"}});
        break;
    }
    case 12:
        ColorStyle(editor, 5);
        // This kind has a text too, but its shape text is 389 and not 249, so AddElement does not
        // measure it and the size stays 150x30.
        Write(editor, {{u"ElementsText", u"", 428},
                       {u"ElementsShape", u"", 389},
                       {u"ElementsSize", u"150x30"},
                       {u"ElementsColor", u"FFFFFF"},
                       {u"ElementsColor1", u"CDCDCD"},
                       {u"ElementsColor2", u"2B2B2B"},
                       {u"ElementsColor3", u"0"},
                       {u"ElementsRadiusSize", u"3"},
                       {u"ElementsShadowStyle", u"", 251},
                       {u"ElementsShadowDepth", u"2"}});
        break;
    // An unknown index writes nothing, and the element is added with the starting values.
    default: break;
    }
}

std::optional<std::u16string> PictureElementSize(int32_t outputWidth, int32_t pictureWidth, int32_t pictureHeight) {
    // Also keeps the division below from meeting a height or a ratio of zero.
    if (pictureWidth <= 0 || pictureHeight <= 0) return std::nullopt;
    // The picture takes a third of the output width and keeps its proportions: at an output width
    // of 600 a picture of 400 by 200 gives 200 by 100.
    const double a = outputWidth / 3.0;
    const double b = a / (static_cast<double>(pictureWidth) / pictureHeight);
    return DecimalNumberText(a) + u"x" + DecimalNumberText(b);
}

void WritePictureKind(IElementEditorRows& editor, std::u16string_view path, std::u16string_view sizeText) {
    editor.SetListFromKey(u"ElementsSize", sizeText);
    // The empty text also keeps AddElement from measuring, so the size worked out from the picture
    // stands.
    editor.SetListFromKey(u"ElementsText", u"");
    editor.SetListFromKey(u"ElementsShape", UiText(308));
    editor.SetListFromKey(u"ElementsFrameWidth", u"0");
    editor.SetListFromKey(u"ElementsRadiusSize", u"0");
    editor.SetListFromKey(u"ElementsImageFile", path);
}

std::optional<std::u16string> SquareBadgeSize(std::u16string_view shapeText, std::u16string_view sizeText) {
    // A size without "x" has no two numbers to compare.
    if (shapeText != UiText(324) || sizeText.find(u'x') == std::u16string_view::npos) return std::nullopt;
    const NumberPair n = NumbersAroundX(sizeText);
    // No value tells the caller that there is nothing to write. Otherwise the width decides and
    // the height follows it: 40x30 becomes 40x40, and 30x40 becomes 30x30.
    if (n.first == n.second) return std::nullopt;
    return DecimalNumberText(n.first) + u"x" + DecimalNumberText(n.first);
}
