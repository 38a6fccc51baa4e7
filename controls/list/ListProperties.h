// The list control's own properties with the values a new control starts
// with, its colour presets, and its saved property set: 59 keys written in
// one order and read back with the same defaults, the font read last.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/list/ListboxItem.h"
#include "forms/PropertySet.h"

// A picture property: the resource its saved set names, and the picture
// object in use (set at run time, or loaded from the resource).
struct ListPictureProperty {
    PictureRef saved;
    ListPictureRef picture;
};

inline constexpr int32_t kSysButtonText = static_cast<int32_t>(0x80000012);
inline constexpr int32_t kSysHighlightText = static_cast<int32_t>(0x8000000E);
inline constexpr int32_t kSysHighlight = static_cast<int32_t>(0x8000000D);
inline constexpr int32_t kSysButtonFace = static_cast<int32_t>(0x8000000F);
inline constexpr int32_t kSysGrayText = static_cast<int32_t>(0x80000011);
inline constexpr int32_t kSys3DHighlight = static_cast<int32_t>(0x80000014);

struct ListboxProperties {
    int32_t Style = 0;
    bool Locked = false;
    bool MoveMouse = false;
    bool ThumbBlack = false;
    bool Refresh = true;
    bool Enabled = true;
    bool ShowFocus = false;
    bool ShowSegmentationLine = false;
    bool ScrollEffect = false;
    bool ShowListIndexInTitle = false;
    bool ShowListTip = false;
    bool ShowHighlight = true;
    bool TransparentBack = false;
    bool ShowScrollIndex = false;
    bool ShowGridLine = true;
    bool Editable = false;
    bool ShowCheckBox = false;
    bool AutoSelectable = false;
    bool Selectable = true;
    int32_t ProgressBarHeight = 5;
    int32_t ProgressBarStyle = 0;
    int32_t TitleStyle = 0;
    int32_t ScrollIndexStyle = 0;
    int32_t ScrollBarWidth = 17;
    int32_t FocusStyle = 0;
    int32_t BorderStyle = 0;
    bool ShowSystemScrollBar = true;
    bool ShowBorder = true;
    int32_t TextAlign = 0;
    int32_t TitleAlign = 1;
    FontSpec Font;  // "Trebuchet MS" 8.25 points
    int32_t ForeColor = kSysButtonText;
    int32_t ForeColorSelected = kSysHighlightText;
    int32_t TextEffect = 0;
    int32_t TextEffectColor = 0xFFFFFF;
    int32_t BorderColor = 0xE5E5E5;  // BackColor shifted by -0.1
    int32_t BackColor = 0xFFFFFF;
    int32_t ItemColor = 0xFFFFFF;
    int32_t GridLineColor = kSysButtonFace;
    int32_t FocusColor = 0x808080;
    int32_t SegmentationLineColor = 0x400000;
    int32_t ItemColorPressed = 0xF2F2F2;  // BackColor shifted by -0.05
    int32_t ProgressBarPointColor = 0x0000FF;
    int32_t ProgressBarColor = 0xFF0000;
    ListPictureProperty PictureImage;
    ListPictureProperty PictureVideo;
    ListPictureProperty PictureAudio;
    ListPictureProperty PictureOther;
    ListPictureProperty PictureCheckBox;
    int32_t ListTipBoxHeight = 25;
    int32_t ItemHeight = 64;
    int32_t ExpandItemHeight = 64;
    int32_t TitleWidth = 64;
    ListPictureProperty DefaultImage;
    std::u16string ListTitle;
    std::u16string ListTipText;
    std::u16string DefaultText;
    std::u16string DefaultNullListText;
    uint8_t Transparent = 0;
    int32_t padding = 8;
};

// The colours of the preset of a Style number (and, for some, ShowGridLine),
// then BorderColor from BackColor and FocusColor 0x808080, as the Style let
// loads them.
void ApplyStylePreset(ListboxProperties& p, int32_t style);

// The saved set. Reading takes every key but "Font" (its default is the
// window's font: ReadSavedFont); writing writes all 59 in order.
void ReadSavedProperties(ListboxProperties& p, const PropertySet& set);
FontSpec ReadSavedFont(const PropertySet& set, const FontSpec& windowFont);
void WriteSavedProperties(const ListboxProperties& p, PropertySet& set, const FontSpec& windowFont);
// The keys in the order they are written.
std::vector<std::u16string> SavedPropertyKeys();
