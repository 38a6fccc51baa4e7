// The typed image settings a composition works from, one field per stored
// setting, and the one table that says how each field is read from its
// settings row and from a settings script.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ImageSettings {
    std::u16string ImageSize;  // UI text 255 (own size), "WxH" or "N%"
    int32_t ImageFrameWidth = 0;
    int32_t ImageFrameColor = 0;  // 0x00BBGGRR
    int32_t ImagePNGOpacity = 0;
    int32_t ImageOpacity = 0;
    int32_t ImageOpacityBack = 0;
    int32_t ImageBorderFrameWidth = 0;
    int32_t ImageBorderColor = 0;
    int16_t ImageRadiusTL = 0;  // corner styles 0..3
    int16_t ImageRadiusTR = 0;
    int16_t ImageRadiusBL = 0;
    int16_t ImageRadiusBR = 0;
    int16_t ImageRadiusSize1 = 0;
    int16_t ImageRadiusSize2 = 0;
    int16_t ImageRadiusSize3 = 0;
    int16_t ImageRadiusSize4 = 0;
    int32_t ImageTornEdge1 = 0;
    int32_t ImageTornEdge2 = 0;
    int32_t ImageTornEdge3 = 0;
    int32_t ImageTornEdge4 = 0;
    int32_t ImageBackShapeFrameWidth = 0;
    int32_t ImageBackShapeColorStyle = 0;  // colour styles 0..8
    int32_t ImageBackShapeColor1 = 0;
    int32_t ImageBackShapeColor2 = 0;
    int32_t ImageBackShapeColor3 = 0;
    int32_t ImageShadowStyle = 0;  // 0 none, 1 drop shadow, 2 diffuse
    int32_t ImageShadowColor = 0;
    int32_t ImageShadowDepth = 0;
    std::u16string ImageSize2;  // "0x0": no picture area
    std::u16string ImagePos;
    float ImageCanvasRotate = 0.0f;
    float ImageRotate = 0.0f;
    float ImageFlip = 0.0f;  // 0 none, 1 left to right, 2 top to bottom, 3 both
    std::u16string ImageTagRadius;  // compared as text by the composition
    int32_t ImageTagRadiusSize = 0;
    int32_t ImageTagRadiusColor = 0;
    int32_t ImageTagRadiusBorderColor = 0;
    int32_t ImageTagRadiusOpacity = 0;

    bool operator==(const ImageSettings&) const = default;
};

enum class SettingReading {
    PlainText,
    Number,        // the leading number, 0 when none
    StrictNumber,  // the whole text a number, else the field is kept
    RealNumber,    // the leading number, unrounded
    ColorText,
    CornerStyle,   // compared with the UI texts in force; no match keeps the field
    ColorStyle,
    ShadowStyle,
    MirrorLetters,  // "x" 1, "y" 2, "xy" 3 in any case, else 0
};

using ImageSettingMember = std::variant<std::u16string ImageSettings::*, int32_t ImageSettings::*,
                                        int16_t ImageSettings::*, float ImageSettings::*>;

struct ImageSettingField {
    std::u16string_view key;  // the settings row's key and the stored name
    ImageSettingMember member;
    SettingReading fromRows;
    SettingReading fromScript;
};

// Every field in declaration order.
const std::vector<ImageSettingField>& ImageSettingFields();
// Null for a key outside the table (keys compare exactly).
const ImageSettingField* FindImageSettingField(std::u16string_view key);

// Reads `text` into the field as `reading` says; a text the reading does
// not accept leaves the field as it was.
void ReadImageSettingText(ImageSettings& settings, const ImageSettingField& field, SettingReading reading,
                     std::u16string_view text);
