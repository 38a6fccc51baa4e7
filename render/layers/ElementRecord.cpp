/*
 * Converts overlay elements between their joined text and ElementRecord, and supplies the values a
 * new element begins with. One table of member pointers fixes the field order, and both directions
 * walk it: reading splits the text and stores part i through entry i, while writing collects the
 * members in the same order and joins them. Missing parts keep whatever the caller's starting
 * record holds. The table is built once and shared unchanged.
 */
#include "render/layers/ElementRecord.h"

#include "app/modLanguage.h"
#include "base/Text.h"

// Entry i describes field i of the joined text, so moving or inserting an entry changes the
// meaning of records already written. A new field belongs at the end, with kElementFieldCount
// raised to match.
const std::array<ElementFieldInfo, kElementFieldCount>& ElementFields() {
    using R = ElementRecord;
    static const std::array<ElementFieldInfo, kElementFieldCount> fields{{
        {u"ElementsPos", &R::ElementsPos},
        {u"ElementsText", &R::ElementsText},
        {u"ElementsShape", &R::ElementsShape},
        {u"ElementsSize", &R::ElementsSize},
        {u"ElementsColor", &R::ElementsColor},
        {u"ElementsAlignment", &R::ElementsAlignment},
        {u"ElementsFont", &R::ElementsFont},
        {u"", &R::ElementsLight},
        {u"", &R::ElementsLightValue},
        {u"ElementsAngel", &R::ElementsAngel},
        {u"ElementsFrameWidth", &R::ElementsFrameWidth},
        {u"ElementsRadiusSize", &R::ElementsRadiusSize},
        {u"ElementsTouch", &R::ElementsTouch},
        {u"ElementsTouchSize", &R::ElementsTouchSize},
        {u"ElementsColorStyle", &R::ElementsColorStyle},
        {u"ElementsColor1", &R::ElementsColor1},
        {u"ElementsColor2", &R::ElementsColor2},
        {u"ElementsColor3", &R::ElementsColor3},
        {u"ElementsShadowStyle", &R::ElementsShadowStyle},
        {u"ElementsShadowColor", &R::ElementsShadowColor},
        {u"ElementsShadowDepth", &R::ElementsShadowDepth},
        {u"ElementsOpacity", &R::ElementsOpacity},
        {u"ElementsImageFile", &R::ElementsImageFile},
        {u"ElementsFontStyle", &R::ElementsFontStyle},
        {u"ElementsDirection", &R::ElementsDirection},
        {u"ElementsReflection", &R::ElementsReflection},
        {u"ElementsPos2", &R::ElementsPos2},
    }};
    return fields;
}

// ElementsImageFile is left empty, and the two literal fields keep their member initialisers.
// Shape, shadow style and word-art style start at the same text, 249, so a new element shows plain
// text alone.
ElementRecord StartingElementRecord(std::u16string_view text) {
    ElementRecord r;
    r.ElementsPos = u"0x0";
    r.ElementsText = std::u16string(text);
    r.ElementsShape = UiText(249);  // "无"
    r.ElementsSize = u"75x75";
    r.ElementsColor = u"FFFFFF";
    r.ElementsAlignment = UiText(260);  // "中心"
    // The main window's font, which nothing changes at run time.
    r.ElementsFont = u"Trebuchet MS, 8.25, False, False, 0, False, False, 400";
    r.ElementsAngel = u"0";
    r.ElementsFrameWidth = u"1";
    r.ElementsRadiusSize = u"5";
    r.ElementsTouch = u"20";
    r.ElementsTouchSize = u"5";
    r.ElementsColorStyle = u"3";  // position of "对角渐变色1"
    r.ElementsColor1 = u"A6A6FF";
    r.ElementsColor2 = u"FF";
    r.ElementsColor3 = u"0";
    r.ElementsShadowStyle = UiText(249);
    r.ElementsShadowColor = u"0";
    r.ElementsShadowDepth = u"1";
    r.ElementsOpacity = u"100";
    r.ElementsFontStyle = UiText(249);
    r.ElementsDirection = u"0";   // position of "右面"
    r.ElementsReflection = u"1";  // position of "否"
    r.ElementsPos2 = u"XxY";
    return r;
}

std::vector<std::u16string> SplitElementFields(std::u16string_view record) {
    std::vector<std::u16string> fields = SplitText(record, kElementFieldSeparator);
    // Bars come back only after the split; restored earlier, a field holding two of them would be
    // cut in half as if it held a separator.
    for (std::u16string& f : fields)
        for (char16_t& c : f)
            if (c == kFieldBarStandIn) c = u'|';
    return fields;
}

std::u16string JoinElementFields(const std::vector<std::u16string>& fields) {
    std::u16string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += kElementFieldSeparator;
        for (char16_t c : fields[i]) out.push_back(c == u'|' ? kFieldBarStandIn : c);
    }
    return out;
}

std::u16string ElementRowTitle(std::u16string_view shapeText, std::u16string_view fontStyleText) {
    const std::u16string& none = UiText(249);
    if (shapeText != none) return std::u16string(shapeText);
    if (fontStyleText != none) return std::u16string(fontStyleText);
    return UiText(197);
}

ElementRecord ParseElementRecord(std::u16string_view record, const ElementRecord& starting) {
    ElementRecord r = starting;
    const std::vector<std::u16string> parts = SplitElementFields(record);
    const auto& fields = ElementFields();
    // Ends at the shorter of the two lists: 25 parts fill entries 0 to 24 and leave
    // ElementsReflection and ElementsPos2 at their starting values. A part that is present but
    // empty still overwrites.
    for (size_t i = 0; i < parts.size() && i < fields.size(); ++i) r.*fields[i].member = parts[i];
    return r;
}

std::u16string ElementRecordText(const ElementRecord& record) {
    std::vector<std::u16string> parts;
    for (const ElementFieldInfo& f : ElementFields()) parts.push_back(record.*f.member);
    return JoinElementFields(parts);
}
