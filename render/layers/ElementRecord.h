// ElementRecord: one overlay element as 27 text fields joined by "||", the
// form in which elements travel between the element list, the editor, the
// settings script and the renderer. Fields are kept as the texts they are;
// the renderer reads them (ElementLayout.h).
//
// A "|" inside a field (a typed "a|" or "x||y") would shift every later
// field, so the joined text holds each such "|" as kFieldBarStandIn, a
// control character no typed text holds; splitting gives the "|" back.
// Records written before carry no stand-in and read as they always did.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ElementRecord {
    std::u16string ElementsPos, ElementsText, ElementsShape, ElementsSize, ElementsColor, ElementsAlignment,
        ElementsFont;
    std::u16string ElementsLight = u"ElementsLight";            // field 7, a fixed literal
    std::u16string ElementsLightValue = u"ElementsLightValue";  // field 8, a fixed literal
    std::u16string ElementsAngel, ElementsFrameWidth, ElementsRadiusSize, ElementsTouch, ElementsTouchSize,
        ElementsColorStyle, ElementsColor1, ElementsColor2, ElementsColor3, ElementsShadowStyle,
        ElementsShadowColor, ElementsShadowDepth, ElementsOpacity, ElementsImageFile, ElementsFontStyle,
        ElementsDirection, ElementsReflection, ElementsPos2;

    bool operator==(const ElementRecord&) const = default;
};

inline constexpr size_t kElementFieldCount = 27;
inline constexpr std::u16string_view kElementFieldSeparator = u"||";
inline constexpr char16_t kFieldBarStandIn = u'\x1F';  // the unit separator

// The field texts of a record, split on "||" by position, each "|" given
// back; and the reverse. Every reader and writer of records goes through
// these two.
std::vector<std::u16string> SplitElementFields(std::u16string_view record);
std::u16string JoinElementFields(const std::vector<std::u16string>& fields);

// The kind name an element row shows beside it: its shape text, unless that
// is "无"; then its word-art style, unless that is "无" too; then "文字".
std::u16string ElementRowTitle(std::u16string_view shapeText, std::u16string_view fontStyleText);

// The fields in record order, with the editor row key each is kept under
// (empty for the two literals).
struct ElementFieldInfo {
    std::u16string_view key;
    std::u16string ElementRecord::*member;
};
const std::array<ElementFieldInfo, kElementFieldCount>& ElementFields();

// The editor's starting values: what a new element holds, and what a record
// of fewer fields is completed with. Choice texts are the UI texts in force;
// `text` is the starting text (the product name).
ElementRecord StartingElementRecord(std::u16string_view text);

// Splits on "||" by position. A record of fewer than 27 fields keeps the
// starting values of `starting` for the missing ones, so an old record
// draws as the editor shows it; fields beyond the 27th are dropped.
ElementRecord ParseElementRecord(std::u16string_view record, const ElementRecord& starting);

// The 27 fields joined by "||".
std::u16string ElementRecordText(const ElementRecord& record);
