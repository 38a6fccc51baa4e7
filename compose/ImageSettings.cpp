/*
 * Turns the text of a setting into a typed value and stores it in an ImageSettings, driven by a
 * table instead of one branch per setting. A caller finds the table entry by key, picks the
 * entry's row or script reading and passes both to the reader. The type of the entry's member
 * pointer then selects plain text or a numeric conversion. A conversion that yields no value
 * leaves the member alone, so a partial set of texts can be laid over existing settings.
 */
#include "compose/ImageSettings.h"

#include <optional>
#include <type_traits>

#include "app/SettingText.h"
#include "compose/SettingsRowChoices.h"
#include "render/layers/CropSelection.h"

namespace {
using R = SettingReading;
using S = ImageSettings;

// The reading must suit the member: PlainText goes with string members and the others with numeric
// ones. A mismatched pair still compiles, but the field would then never change. The keys are
// views of string literals, so they stay valid as long as the table does.
std::vector<ImageSettingField> BuildFields() {
    // The shadow depth and the tag's size and opacity are strict numbers in
    // a row, but a script that names one with an empty value sets it to 0.
    return {
        {u"ImageSize", &S::ImageSize, R::PlainText, R::PlainText},
        {u"ImageFrameWidth", &S::ImageFrameWidth, R::Number, R::Number},
        {u"ImageFrameColor", &S::ImageFrameColor, R::ColorText, R::ColorText},
        {u"ImagePNGOpacity", &S::ImagePNGOpacity, R::Number, R::Number},
        {u"ImageOpacity", &S::ImageOpacity, R::StrictNumber, R::StrictNumber},
        {u"ImageOpacityBack", &S::ImageOpacityBack, R::StrictNumber, R::StrictNumber},
        {u"ImageBorderFrameWidth", &S::ImageBorderFrameWidth, R::Number, R::Number},
        {u"ImageBorderColor", &S::ImageBorderColor, R::ColorText, R::ColorText},
        {u"ImageRadiusTL", &S::ImageRadiusTL, R::CornerStyle, R::CornerStyle},
        {u"ImageRadiusTR", &S::ImageRadiusTR, R::CornerStyle, R::CornerStyle},
        {u"ImageRadiusBL", &S::ImageRadiusBL, R::CornerStyle, R::CornerStyle},
        {u"ImageRadiusBR", &S::ImageRadiusBR, R::CornerStyle, R::CornerStyle},
        {u"ImageRadiusSize1", &S::ImageRadiusSize1, R::Number, R::Number},
        {u"ImageRadiusSize2", &S::ImageRadiusSize2, R::Number, R::Number},
        {u"ImageRadiusSize3", &S::ImageRadiusSize3, R::Number, R::Number},
        {u"ImageRadiusSize4", &S::ImageRadiusSize4, R::Number, R::Number},
        {u"ImageTornEdge1", &S::ImageTornEdge1, R::StrictNumber, R::StrictNumber},
        {u"ImageTornEdge2", &S::ImageTornEdge2, R::StrictNumber, R::StrictNumber},
        {u"ImageTornEdge3", &S::ImageTornEdge3, R::StrictNumber, R::StrictNumber},
        {u"ImageTornEdge4", &S::ImageTornEdge4, R::StrictNumber, R::StrictNumber},
        {u"ImageBackShapeFrameWidth", &S::ImageBackShapeFrameWidth, R::Number, R::Number},
        {u"ImageBackShapeColorStyle", &S::ImageBackShapeColorStyle, R::ColorStyle, R::ColorStyle},
        {u"ImageBackShapeColor1", &S::ImageBackShapeColor1, R::ColorText, R::ColorText},
        {u"ImageBackShapeColor2", &S::ImageBackShapeColor2, R::ColorText, R::ColorText},
        {u"ImageBackShapeColor3", &S::ImageBackShapeColor3, R::ColorText, R::ColorText},
        {u"ImageShadowStyle", &S::ImageShadowStyle, R::ShadowStyle, R::ShadowStyle},
        {u"ImageShadowColor", &S::ImageShadowColor, R::ColorText, R::ColorText},
        {u"ImageShadowDepth", &S::ImageShadowDepth, R::StrictNumber, R::Number},
        {u"ImageSize2", &S::ImageSize2, R::PlainText, R::PlainText},
        {u"ImagePos", &S::ImagePos, R::PlainText, R::PlainText},
        {u"ImageCanvasRotate", &S::ImageCanvasRotate, R::RealNumber, R::RealNumber},
        {u"ImageRotate", &S::ImageRotate, R::RealNumber, R::RealNumber},
        {u"ImageFlip", &S::ImageFlip, R::MirrorLetters, R::MirrorLetters},
        {u"ImageTagRadius", &S::ImageTagRadius, R::PlainText, R::PlainText},
        {u"ImageTagRadiusSize", &S::ImageTagRadiusSize, R::StrictNumber, R::Number},
        {u"ImageTagRadiusColor", &S::ImageTagRadiusColor, R::ColorText, R::ColorText},
        {u"ImageTagRadiusBorderColor", &S::ImageTagRadiusBorderColor, R::ColorText, R::ColorText},
        {u"ImageTagRadiusOpacity", &S::ImageTagRadiusOpacity, R::StrictNumber, R::Number},
    };
}

// The position of the text among the style texts in force. An empty text
// matches nothing, also where a language file leaves a style text empty:
// a missing row keeps the style.
std::optional<int32_t> StyleIndex(const std::vector<std::u16string>& texts, std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    // When two styles share the same text, the lower index wins.
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int32_t>(i);
    return std::nullopt;
}

// Folds only A to Z, so "Xy" gives 3. Unlike StyleIndex it has a result for every text: an empty
// or unknown one gives 0 and so resets the flip instead of keeping it.
int32_t MirrorIndex(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (lower == u"x") return 1;
    if (lower == u"y") return 2;
    if (lower == u"xy") return 3;
    return 0;
}

// T is the member's type and picks the converter, with float as the remaining case; a new numeric
// member type would fall into that branch too.
template <typename T>
std::optional<T> NumberAs(std::u16string_view text, bool strict) {
    if constexpr (std::is_same_v<T, int16_t>) return strict ? TextToInteger(text) : LeadingNumberToInteger(text);
    else if constexpr (std::is_same_v<T, int32_t>) return strict ? TextToLong(text) : LeadingNumberToLong(text);
    else return strict ? TextToSingle(text) : LeadingNumberToSingle(text);
}

// The value of a numeric field; no value keeps the field.
template <typename T>
std::optional<T> NumericValue(SettingReading reading, std::u16string_view text) {
    std::optional<int32_t> index;
    switch (reading) {
        case R::Number:
        // Both readings take the same path; what keeps a fraction for RealNumber is the float type
        // of the member.
        case R::RealNumber: return NumberAs<T>(text, false);
        case R::StrictNumber: return NumberAs<T>(text, true);
        case R::ColorText: index = ColorTextToColor(text); break;
        case R::CornerStyle: index = StyleIndex(CornerStyleTexts(), text); break;
        case R::ColorStyle: index = StyleIndex(ColorStyleTexts(), text); break;
        case R::ShadowStyle: index = StyleIndex(ShadowStyleTexts(), text); break;
        case R::MirrorLetters: index = MirrorIndex(text); break;
        case R::PlainText: break;
    }
    // Still empty when a style text matched nothing, or for PlainText, which has no numeric
    // meaning.
    if (!index) return std::nullopt;
    // The index takes the member's type here: "xy" becomes 3 and is stored as 3.0f in ImageFlip.
    return static_cast<T>(*index);
}

// Joins several lambdas into one callable, so that std::visit selects among them by argument type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// Built on the first call and never changed afterwards, so references and pointers into it stay
// valid.
const std::vector<ImageSettingField>& ImageSettingFields() {
    static const std::vector<ImageSettingField> fields = BuildFields();
    return fields;
}

// The result points into the shared table; the caller must not delete it.
const ImageSettingField* FindImageSettingField(std::u16string_view key) {
    for (const ImageSettingField& f : ImageSettingFields())
        if (f.key == key) return &f;
    return nullptr;
}

void ReadImageSettingText(ImageSettings& settings, const ImageSettingField& field, SettingReading reading,
                     std::u16string_view text) {
    // For a string member both lambdas fit, and the non-template one is preferred, so the numeric
    // conversion is not instantiated for strings.
    std::visit(Overloaded{
                   [&](std::u16string ImageSettings::*member) {
                       // An empty text is accepted too and clears the field.
                       if (reading == R::PlainText) settings.*member = std::u16string(text);
                   },
                   [&]<typename T>(T ImageSettings::*member) {
                       // Tests whether there is a value, not the value itself, so a 0 that was
                       // read is stored.
                       if (const std::optional<T> v = NumericValue<T>(reading, text)) settings.*member = *v;
                   },
               },
               field.member);
}
