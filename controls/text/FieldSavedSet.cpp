// The field's saved property set: 42 entries written in table order and
// read in that order with two exceptions ("Font" before "Enabled",
// "ToolTipText" right after "SelLength"). Reading stores the fields
// directly: no preset, no derived border, no report, no repaint.
#include "controls/text/FieldModel.h"

#include <utility>

namespace {
constexpr int32_t kWindowBackground = static_cast<int32_t>(0x80000005);
constexpr int32_t kWindowText = static_cast<int32_t>(0x80000008);

// A present entry whose text does not convert leaves the field as it is:
// the set answers its default for both, so the entry is read with two
// defaults and taken only when one of them is not what came back.
template <typename T, typename Read>
T Entry(const PropertySet& set, std::u16string_view key, T def, T current, T other, Read read) {
    if (!set.Contains(key)) return def;
    const T a = read(key, def);
    if (a != def) return a;
    const T b = read(key, other);
    return b == other ? current : a;
}

int32_t SavedInt(const PropertySet& s, std::u16string_view k, int32_t def, int32_t cur) {
    return Entry<int32_t>(s, k, def, cur, def ^ 1, [&](auto key, int32_t d) { return s.ReadInt32(key, d); });
}
int32_t SavedColor(const PropertySet& s, std::u16string_view k, int32_t def, int32_t cur) {
    return Entry<int32_t>(s, k, def, cur, def ^ 1, [&](auto key, int32_t d) { return s.ReadColor(key, d); });
}
int32_t SavedShort(const PropertySet& s, std::u16string_view k, int16_t def, int32_t cur) {
    return Entry<int16_t>(s, k, def, static_cast<int16_t>(cur), static_cast<int16_t>(def ^ 1),
                          [&](auto key, int16_t d) { return s.ReadInt16(key, d); });
}
uint8_t SavedByte(const PropertySet& s, std::u16string_view k, uint8_t def, uint8_t cur) {
    return Entry<uint8_t>(s, k, def, cur, static_cast<uint8_t>(def ^ 1),
                          [&](auto key, uint8_t d) { return s.ReadByte(key, d); });
}
bool SavedFlag(const PropertySet& s, std::u16string_view k, bool def, bool cur) {
    return Entry<bool>(s, k, def, cur, !def, [&](auto key, bool d) { return s.ReadBool(key, d); });
}
std::u16string SavedText(const PropertySet& s, std::u16string_view k, const std::u16string& cur) {
    return Entry<std::u16string>(s, k, u"", cur, u"\x1F", [&](auto key, const std::u16string& d) {
        return s.ReadText(key, d);
    });
}
std::u16string SavedText(const PropertySet& s, std::u16string_view k, const std::u16string& def, const std::u16string& cur) {
    return Entry<std::u16string>(s, k, def, cur, def + u"\x1F", [&](auto key, const std::u16string& d) {
        return s.ReadText(key, d);
    });
}
}  // namespace

void FieldModel::ReadProperties(const PropertySet& s) {
    style_ = SavedInt(s, u"Style", 0, style_);
    // The field's own alignment as well as the edit box's (see the saving).
    alignment_ = SavedShort(s, u"Alignment", 0, alignment_);
    edit_.SetAlignment(alignment_);
    edit_.SetBackColor(SavedColor(s, u"BackColor", kWindowBackground, edit_.BackColor()));
    FontSpec ambient = host_.AmbientFont();
    FontSpec otherFont = ambient;
    otherFont.name += u"\x1F";
    font_ = Entry<FontSpec>(s, u"Font", ambient, font_, otherFont,
                            [&](auto key, const FontSpec& d) { return s.ReadFont(key, d); });
    host_.ApplyFont(font_);
    enabled_ = SavedFlag(s, u"Enabled", true, enabled_);
    foreColor_ = SavedColor(s, u"ForeColor", kWindowText, foreColor_);
    locked_ = SavedFlag(s, u"Locked", false, locked_);
    edit_.SetMaxLength(SavedInt(s, u"MaxLength", 0, edit_.MaxLength()));
    edit_.SetPasswordChar(SavedText(s, u"PasswordChar", edit_.PasswordChar()));
    edit_.SetSelStart(SavedInt(s, u"SelStart", 0, edit_.SelStart()));
    edit_.SetSelText(SavedText(s, u"SelText", edit_.SelText()));
    edit_.SetSelLength(SavedInt(s, u"SelLength", 0, edit_.SelLength()));
    edit_.SetToolTip(SavedText(s, u"ToolTipText", edit_.ToolTip()));
    text_ = SavedText(s, u"Text", text_);
    fileFilter_ = SavedText(s, u"FileFilter", u"*.*|*.*", fileFilter_);
    titleText_ = SavedText(s, u"TitleText", titleText_);
    titleTextLong_ = SavedText(s, u"TitleTextLong", titleTextLong_);
    borderColor_ = SavedColor(s, u"BorderColor", 0xBA9EA0, borderColor_);
    borderColorFocus_ = SavedColor(s, u"BorderColorOver", 0x7C635A, borderColorFocus_);
    transparent_ = SavedByte(s, u"Transparent", 0, transparent_);
    edit_.SetEnabled(enabled_);
    edit_.SetLocked(locked_);
    edit_.SetForeColor(foreColor_);
    edit_.SetText(text_);  // a change here runs the edit box's change handling
    backColor_ = SavedColor(s, u"BackColor", 0xFFFFFF, backColor_);
    progressColor_ = SavedColor(s, u"ProgressColor", 0, progressColor_);
    // Loading keeps the progress invariant as the writes do: a saved maximum
    // of 0 would divide the band by zero.
    max_ = ClampProgressMax(SavedInt(s, u"Max", 100, max_), min_);
    min_ = ClampProgressMin(SavedInt(s, u"Min", 0, min_), max_);
    value_ = ClampProgressValue(SavedInt(s, u"Value", 0, value_), min_, max_);
    showBorder_ = SavedInt(s, u"ShowBorder", 1, showBorder_);
    showDropDownSymbol_ = SavedInt(s, u"DropDownSymbol", 0, showDropDownSymbol_);
    comboBoxItems_ = SavedText(s, u"ComboBoxItems", comboBoxItems_);
    refresh_ = SavedFlag(s, u"Refresh", true, refresh_);
    titleWidth_ = SavedInt(s, u"TitleWidth", 64, titleWidth_);
    modeStyle_ = SavedInt(s, u"ModeStyle", 0, modeStyle_);
    editable_ = SavedFlag(s, u"Editable", true, editable_);
    showSegmentationLine_ = SavedFlag(s, u"ShowSegmentationLine", true, showSegmentationLine_);
    fileClear_ = SavedFlag(s, u"FileClear", false, fileClear_);
    showCorner_ = SavedFlag(s, u"ShowCorner", false, showCorner_);
    statusBarResize_ = SavedFlag(s, u"StatusBarResize", false, statusBarResize_);
    defaultNullListText_ = SavedText(s, u"DefaultNullListText", defaultNullListText_);
    transparentBack_ = SavedFlag(s, u"TransparentBack", false, transparentBack_);
    textFormat_ = SavedInt(s, u"TextFormat", 0, textFormat_);
    hoverSelection_ = SavedFlag(s, u"HoverSelection", false, hoverSelection_);
    showEffect_ = SavedFlag(s, u"ShowEffect", false, showEffect_);
    effectSpeed_ = SavedInt(s, u"EffectSpeed", 10, effectSpeed_);
    // The list box is filled from the saved choices, or a choice field made
    // from a layout would drop down nothing until code wrote its items.
    FillComboList();
}

void FieldModel::WriteProperties(PropertySet& s) const {
    s.WriteInt32(u"Style", style_, 0);
    s.WriteInt16(u"Alignment", static_cast<int16_t>(alignment_), 0);
    s.WriteColor(u"BackColor", edit_.BackColor(), kWindowBackground);
    s.WriteBool(u"Enabled", enabled_, true);
    s.WriteFont(u"Font", font_, host_.AmbientFont());
    s.WriteColor(u"ForeColor", edit_.ForeColor(), kWindowText);
    s.SetValueText(u"Locked", locked_ ? u"True" : u"False");  // always written
    s.WriteInt32(u"MaxLength", edit_.MaxLength(), 0);
    s.WriteText(u"PasswordChar", edit_.PasswordChar(), u"");
    s.WriteInt32(u"SelStart", edit_.SelStart(), 0);
    s.WriteText(u"SelText", edit_.SelText(), u"");
    s.WriteInt32(u"SelLength", edit_.SelLength(), 0);
    s.WriteText(u"Text", text_, u"");
    s.WriteText(u"FileFilter", fileFilter_, u"*.*|*.*");
    s.WriteText(u"TitleText", titleText_, u"");
    s.WriteText(u"TitleTextLong", titleTextLong_, u"");
    s.WriteText(u"ToolTipText", edit_.ToolTip(), u"");
    s.WriteColor(u"BorderColor", borderColor_, 0xBA9EA0);
    s.WriteColor(u"BorderColorOver", borderColorFocus_, 0x7C635A);
    s.WriteByte(u"Transparent", transparent_, 0);
    // The set holds one entry per key: the second "BackColor" is written
    // only when it differs from its default, so that a default white does
    // not remove the edit box's entry written above. Both reads then find
    // the one stored value (the two are kept equal by the BackColor write).
    if (backColor_ != 0xFFFFFF) s.WriteColor(u"BackColor", backColor_, 0xFFFFFF);
    s.WriteColor(u"ProgressColor", progressColor_, 0);
    s.WriteInt32(u"Max", max_, 100);
    s.WriteInt32(u"Min", min_, 0);
    s.WriteInt32(u"Value", value_, 0);
    s.WriteInt32(u"ShowBorder", showBorder_, 1);
    s.WriteInt32(u"DropDownSymbol", showDropDownSymbol_, 0);
    s.WriteText(u"ComboBoxItems", comboBoxItems_, u"");
    s.WriteBool(u"Refresh", refresh_, true);
    s.WriteInt32(u"TitleWidth", titleWidth_, 64);
    s.WriteInt32(u"ModeStyle", modeStyle_, 0);
    s.WriteBool(u"Editable", editable_, true);
    s.WriteBool(u"ShowSegmentationLine", showSegmentationLine_, true);
    s.WriteBool(u"FileClear", fileClear_, false);
    s.WriteBool(u"ShowCorner", showCorner_, false);
    s.WriteBool(u"StatusBarResize", statusBarResize_, false);
    s.WriteText(u"DefaultNullListText", defaultNullListText_, u"");
    s.WriteBool(u"TransparentBack", transparentBack_, false);
    s.WriteInt32(u"TextFormat", textFormat_, 0);
    s.WriteBool(u"HoverSelection", hoverSelection_, false);
    s.WriteBool(u"ShowEffect", showEffect_, false);
    s.WriteInt32(u"EffectSpeed", effectSpeed_, 10);
}
