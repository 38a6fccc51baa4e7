// The field's saved property set: 42 entries written in table order and
// read in that order with two exceptions ("Font" before "Enabled",
// "ToolTipText" right after "SelLength"). Reading stores the fields
// directly: no preset, no derived border, no report, no repaint.
#include "controls/text/FieldModel.h"

#include "controls/SavedSetEntries.h"

namespace {
constexpr int32_t kWindowBackground = static_cast<int32_t>(0x80000005);
constexpr int32_t kWindowText = static_cast<int32_t>(0x80000008);
}  // namespace

void FieldModel::ReadProperties(const PropertySet& s) {
    style_ = ReadSavedInt32(s, u"Style", 0, style_);
    // The field's own alignment as well as the edit box's (see the saving).
    alignment_ = ReadSavedInt16(s, u"Alignment", 0, static_cast<int16_t>(alignment_));
    edit_.SetAlignment(alignment_);
    edit_.SetBackColor(ReadSavedColor(s, u"BackColor", kWindowBackground, edit_.BackColor()));
    font_ = ReadSavedFont(s, u"Font", host_.AmbientFont(), font_);
    host_.ApplyFont(font_);
    enabled_ = ReadSavedBool(s, u"Enabled", true, enabled_);
    foreColor_ = ReadSavedColor(s, u"ForeColor", kWindowText, foreColor_);
    locked_ = ReadSavedBool(s, u"Locked", false, locked_);
    edit_.SetMaxLength(ReadSavedInt32(s, u"MaxLength", 0, edit_.MaxLength()));
    edit_.SetPasswordChar(ReadSavedText(s, u"PasswordChar", u"", edit_.PasswordChar()));
    edit_.SetSelStart(ReadSavedInt32(s, u"SelStart", 0, edit_.SelStart()));
    edit_.SetSelText(ReadSavedText(s, u"SelText", u"", edit_.SelText()));
    edit_.SetSelLength(ReadSavedInt32(s, u"SelLength", 0, edit_.SelLength()));
    edit_.SetToolTip(ReadSavedText(s, u"ToolTipText", u"", edit_.ToolTip()));
    text_ = ReadSavedText(s, u"Text", u"", text_);
    fileFilter_ = ReadSavedText(s, u"FileFilter", u"*.*|*.*", fileFilter_);
    titleText_ = ReadSavedText(s, u"TitleText", u"", titleText_);
    titleTextLong_ = ReadSavedText(s, u"TitleTextLong", u"", titleTextLong_);
    borderColor_ = ReadSavedColor(s, u"BorderColor", 0xBA9EA0, borderColor_);
    borderColorFocus_ = ReadSavedColor(s, u"BorderColorOver", 0x7C635A, borderColorFocus_);
    transparent_ = ReadSavedByte(s, u"Transparent", 0, transparent_);
    edit_.SetEnabled(enabled_);
    edit_.SetLocked(locked_);
    edit_.SetForeColor(foreColor_);
    edit_.SetText(text_);  // a change here runs the edit box's change handling
    backColor_ = ReadSavedColor(s, u"BackColor", 0xFFFFFF, backColor_);
    progressColor_ = ReadSavedColor(s, u"ProgressColor", 0, progressColor_);
    // Loading keeps the progress invariant as the writes do: a saved maximum
    // of 0 would divide the band by zero.
    max_ = ClampProgressMax(ReadSavedInt32(s, u"Max", 100, max_), min_);
    min_ = ClampProgressMin(ReadSavedInt32(s, u"Min", 0, min_), max_);
    value_ = ClampProgressValue(ReadSavedInt32(s, u"Value", 0, value_), min_, max_);
    showBorder_ = ReadSavedInt32(s, u"ShowBorder", 1, showBorder_);
    showDropDownSymbol_ = ReadSavedInt32(s, u"DropDownSymbol", 0, showDropDownSymbol_);
    comboBoxItems_ = ReadSavedText(s, u"ComboBoxItems", u"", comboBoxItems_);
    refresh_ = ReadSavedBool(s, u"Refresh", true, refresh_);
    titleWidth_ = ReadSavedInt32(s, u"TitleWidth", 64, titleWidth_);
    modeStyle_ = ReadSavedInt32(s, u"ModeStyle", 0, modeStyle_);
    editable_ = ReadSavedBool(s, u"Editable", true, editable_);
    showSegmentationLine_ = ReadSavedBool(s, u"ShowSegmentationLine", true, showSegmentationLine_);
    fileClear_ = ReadSavedBool(s, u"FileClear", false, fileClear_);
    showCorner_ = ReadSavedBool(s, u"ShowCorner", false, showCorner_);
    statusBarResize_ = ReadSavedBool(s, u"StatusBarResize", false, statusBarResize_);
    defaultNullListText_ = ReadSavedText(s, u"DefaultNullListText", u"", defaultNullListText_);
    transparentBack_ = ReadSavedBool(s, u"TransparentBack", false, transparentBack_);
    textFormat_ = ReadSavedInt32(s, u"TextFormat", 0, textFormat_);
    hoverSelection_ = ReadSavedBool(s, u"HoverSelection", false, hoverSelection_);
    showEffect_ = ReadSavedBool(s, u"ShowEffect", false, showEffect_);
    effectSpeed_ = ReadSavedInt32(s, u"EffectSpeed", 10, effectSpeed_);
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
