// ElementRecord: one overlay element as 27 text fields joined by "||", the
// form in which elements travel between the element list, the editor, the
// settings script and the renderer. Fields are kept as the texts they are;
// the renderer reads them (ElementLayout.h).
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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
