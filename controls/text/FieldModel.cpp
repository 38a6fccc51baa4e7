/*
 * Carries out the property writes of the field and tells the host what to report, raise and paint.
 * Plain properties share one store-report-repaint helper; the others are written out because they
 * clamp, touch the edit box or change a second property. Choices run from comboBoxItems_ through
 * ExpandChoiceList into choices_, from which SetListIndex takes the new text_. The progress writes
 * rely on each other's clamps to keep 0 <= min < max with the value between them.
 */
#include "controls/text/FieldModel.h"

#include "base/ColorRoutines.h"
#include "base/Text.h"
#include "controls/text/FieldChoiceList.h"
#include "controls/text/FieldValueTexts.h"

// Colours carry red in the low byte, like the frame colours in the header: 0x30B6FF is red 255,
// green 182, blue 48.
StylePreset StylePresetOf(int32_t style) {
    switch (style) {
    case 0: return {0xFFFFFF, 0x30B6FF};
    case 1: return {0xDAE2E2, 0x30B6FF};
    case 2: return {0xCEE4EC, 0x30B6FF};
    case 3: return {0xBDABAC, 0x30B6FF};
    // Without a back colour, SetStyle skips SetBackColor, so the border and the edit box's
    // background stay as well.
    case 4: return {std::nullopt, 0x82502D, true};
    case 5: return {0xC5BBB4, BlendColor(0xC5BBB4, 0x000000, 0.5f)};
    case 6: return {0xD9C192, 0x82502D};
    case 7: return {0xC5BBB4, 0x6299FF};
    case 10: return {0xFFFFFF, 0xF1C0AD};
    case 11: case 12: case 13: return {0xE1D6D5, AdjustColorLightness(0xE1D6D5, -0.2f)};
    // Styles 14 to 16 derive the progress colour from the light grey 0xF5F5F5, not from their own
    // back colour.
    case 14: case 15: return {0xAF9E9F, AdjustColorLightness(0xF5F5F5, -0.4f)};
    case 16: return {0xE6E6E6, AdjustColorLightness(0xF5F5F5, -0.4f)};
    case 99: return {0xE6E6E6, 0xE4AD89};
    default: return {0xFFFFFF, 0x000000};
    }
}

// The result is at least 1 and above min: max 0 with min 0 gives 1, max 5 with min 10 gives 11.
int32_t ClampProgressMax(int32_t max, int32_t min) {
    if (max < 1) max = 1;
    if (max <= min) max = min + 1;
    return max;
}

// With max at least 1, max - 1 is not negative, so raising to 0 afterwards cannot bring min up to
// max. Min 100 with max 100 gives 99; min -5 gives 0.
int32_t ClampProgressMin(int32_t min, int32_t max) {
    if (min >= max) min = max - 1;
    if (min < 0) min = 0;
    return min;
}

int32_t ClampProgressValue(int32_t value, int32_t min, int32_t max) {
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
}

// The field is stored first, so a host that reads the property during Report or Repaint gets the
// new value. There is no test for an equal value: writing the same one reports and paints again.
// The value comes in as a copy, so passing the field's own text is harmless.
template <typename T>
void FieldModel::StoreReportRepaint(T& field, T value, std::u16string_view key) {
    field = std::move(value);
    host_.Report(key);
    Repaint();
}

void FieldModel::Initialize() {
    // The starting values are the members' own (nothing is reported and the
    // edit box keeps its own colours).
    host_.Repaint(0, false);
}

void FieldModel::SetShowSegmentationLine(bool on) { StoreReportRepaint(showSegmentationLine_, on, u"ShowSegmentationLine"); }
void FieldModel::SetEditable(bool on) { StoreReportRepaint(editable_, on, u"Editable"); }
void FieldModel::SetAlignment(int32_t a) { StoreReportRepaint(alignment_, a, u"Alignment"); }
void FieldModel::SetShowBorder(int32_t b) { StoreReportRepaint(showBorder_, b, u"ShowBorder"); }
void FieldModel::SetFileClear(bool on) { StoreReportRepaint(fileClear_, on, u"FileClear"); }
void FieldModel::SetStatusBarResize(bool on) { StoreReportRepaint(statusBarResize_, on, u"StatusBarResize"); }
void FieldModel::SetShowCorner(bool on) { StoreReportRepaint(showCorner_, on, u"ShowCorner"); }
// The main window gives the status bar its see-through again after every
// picture; the same value paints nothing.
void FieldModel::SetTransparent(uint8_t a) {
    if (a != transparent_) StoreReportRepaint(transparent_, a, u"Transparent");
}
void FieldModel::SetTransparentBack(bool on) { StoreReportRepaint(transparentBack_, on, u"TransparentBack"); }
void FieldModel::SetProgressColor(int32_t c) { StoreReportRepaint(progressColor_, c, u"ProgressColor"); }
void FieldModel::SetLocked(bool on) { StoreReportRepaint(locked_, on, u"Locked"); }
void FieldModel::SetTitleText(const std::u16string& t) { StoreReportRepaint(titleText_, t, u"TitleText"); }
void FieldModel::SetTitleTextLong(const std::u16string& t) { StoreReportRepaint(titleTextLong_, t, u"TitleTextLong"); }
void FieldModel::SetTextFormat(int32_t f) { StoreReportRepaint(textFormat_, f, u"TextFormat"); }
void FieldModel::SetFileFilter(const std::u16string& f) { StoreReportRepaint(fileFilter_, f, u"FileFilter"); }
void FieldModel::SetShowEffect(bool on) { StoreReportRepaint(showEffect_, on, u"ShowEffect"); }
void FieldModel::SetHoverSelection(bool on) { StoreReportRepaint(hoverSelection_, on, u"HoverSelection"); }
void FieldModel::SetDefaultNullListText(const std::u16string& t) {
    StoreReportRepaint(defaultNullListText_, t, u"DefaultNullListText");
}
void FieldModel::SetTitleWidth(int32_t w) { StoreReportRepaint(titleWidth_, w, u"TitleWidth"); }
void FieldModel::SetBorderColor(int32_t c) { StoreReportRepaint(borderColor_, c, u"BorderColor"); }
// The key is the saved set's name and differs from the property's here, as it does for
// BorderColorFocus below. Renaming the property must not change the key.
void FieldModel::SetShowDropDownSymbol(int32_t s) { StoreReportRepaint(showDropDownSymbol_, s, u"DropDownSymbol"); }
void FieldModel::SetBorderColorFocus(int32_t c) { StoreReportRepaint(borderColorFocus_, c, u"BorderColorOver"); }

// No repaint, since the speed alone changes nothing in the picture.
void FieldModel::SetEffectSpeed(int32_t ms) {
    effectSpeed_ = ms;
    host_.Report(u"EffectSpeed");
}

void FieldModel::SetValue(int32_t value) {
    StoreReportRepaint(value_, ClampProgressValue(value, min_, max_), u"Value");
}

// A batch run sets the end of its range again for every picture; the same
// end paints nothing.
void FieldModel::SetMax(int32_t max) {
    // The clamped end is compared, not the argument: with min 0 and max 1, writing 0 clamps to 1
    // and returns without a report.
    if (ClampProgressMax(max, min_) == max_) return;
    max_ = ClampProgressMax(max, min_);
    // max_ must be stored by now, because SetValue clamps against it. Lowering max from 100 to 40
    // with value 70 stores 40, and Value is reported before Max.
    if (value_ > max_) SetValue(max_);
    host_.Report(u"Max");
    Repaint();
}

void FieldModel::SetMin(int32_t min) {
    // Clamped against the current max, so the order of writes matters when a range moves. From
    // 0..100 to 200..300, writing min first stores 99; max has to go first. Moving back down, min
    // goes first, or max stops at 201.
    min_ = ClampProgressMin(min, max_);
    if (value_ < min_) SetValue(min_);
    host_.Report(u"Min");
    Repaint();
}

void FieldModel::SetText(const std::u16string& text) {
    text_ = text;
    host_.Report(u"Text");
    // Raised before the repaint, so if a handler changes the text again, the paint that follows
    // shows the latest one. The edit box is not written here.
    host_.RaiseTextChange();
    Repaint();
}

void FieldModel::SetComboBoxItems(const std::u16string& items) {
    comboBoxItems_ = items;
    FillComboList();
    host_.Report(u"ComboBoxItems");
    Repaint();
}

void FieldModel::FillComboList() {
    // The host is asked for its fonts only when the text is exactly the font macro.
    const std::vector<std::u16string> fonts =
        comboBoxItems_ == u"#Font#" ? host_.ScreenFontNames() : std::vector<std::u16string>{};
    std::optional<std::vector<std::u16string>> items = ExpandChoiceList(comboBoxItems_, fonts);
    // An empty ComboBoxItems leaves choices_ and the list box as they were. An empty but present
    // result goes on and clears them.
    if (!items) return;
    choices_ = std::move(*items);
    host_.FillChoices(choices_, text_);
}

// Choice mode refills the list, while colour and font modes replace text_ directly, without
// TextChange. Other modes keep the text. The mode itself is not reported.
void FieldModel::SetModeStyle(int32_t mode) {
    modeStyle_ = mode;
    if (mode == kModeChoice) FillComboList();
    else if (mode == kModeColor) text_ = u"FFFFFF";
    else if (mode == kModeFont) text_ = FontDescriptionText(font_);
    Repaint();
}

// Searches the parts of ComboBoxItems as written, not choices_. "Red|Green" with text "Green"
// gives 1; equal parts give the first, no match gives -1, and an empty items text gives 0.
int32_t FieldModel::ListIndex() const {
    if (comboBoxItems_.empty()) return 0;
    const std::vector<std::u16string> parts = SplitText(comboBoxItems_, u"|");
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == text_) return static_cast<int32_t>(i);
    return -1;
}

void FieldModel::SetListIndex(int32_t index) {
    // Without an items text, a drop-down symbol or filled choices the write is ignored.
    if (comboBoxItems_.empty() || showDropDownSymbol_ == 0 || choices_.empty()) return;
    // An index outside the items changes nothing.
    if (index < 0 || static_cast<size_t>(index) >= choices_.size()) return;
    text_ = choices_[static_cast<size_t>(index)];
    // The new text is stored without a Text report or TextChange; only choice mode announces it,
    // through ValueChange.
    if (modeStyle_ == kModeChoice) host_.RaiseValueChange();
    Repaint();
}

// The count is returned as text, and no items give an empty text instead of "0".
std::u16string FieldModel::ListCount() const {
    if (comboBoxItems_.empty()) return u"";
    return NumberText(static_cast<long long>(SplitText(comboBoxItems_, u"|").size()));
}

void FieldModel::SetRefresh(bool on) {
    refresh_ = on;
    // Paints at once without fade, unlike the Repaint() helper, which allows it.
    if (on) host_.Repaint(0, false);
    host_.Report(u"Refresh");
}

void FieldModel::SetBackColor(int32_t color) {
    backColor_ = color;
    edit_.SetBackColor(color);
    // Replaces whatever BorderColor was set before, so a custom border colour has to be written
    // after BackColor, and after a Style that brings a back colour. White gives 0xE5E5E5.
    borderColor_ = AdjustColorLightness(color, -0.1f);
    host_.Report(u"BackColor");
    host_.Report(u"BorderColor");
    Repaint();
}

void FieldModel::SetStyle(int32_t style) {
    style_ = style;
    host_.Report(u"Style");
    const StylePreset preset = StylePresetOf(style);
    if (preset.backColor) SetBackColor(*preset.backColor);
    // The direct store is silent, so the report below serves it. The route through
    // SetProgressColor reports and repaints once more on its own.
    if (preset.throughProgressWrite) SetProgressColor(preset.progressColor);
    else progressColor_ = preset.progressColor;
    host_.Report(u"ProgressColor");
    Repaint();
}

void FieldModel::SetEnabled(bool on) {
    // Without this return, repeating the current state would overwrite the edit box's colours.
    // foreColor_ is left alone when disabling, so enabling can put it back.
    if (on == enabled_) return;
    enabled_ = on;
    edit_.SetBackColor(on ? 0xFFFFFF : kDisabledEditBack);
    edit_.SetForeColor(on ? foreColor_ : kDisabledEditText);
    host_.DrawFrame(on ? kEnabledFrameColor : kDisabledFrameColor);
    host_.Report(u"Enabled");
    Repaint();
}

void FieldModel::SetFont(const FontSpec& font) {
    font_ = font;
    // Applied before the repaint, because the drawing surface takes its font there.
    host_.ApplyFont(font_);
    host_.Report(u"Font");
    Repaint();
}

// Both places are written: the edit box shows the colour now, and foreColor_ keeps it for the next
// enabling.
void FieldModel::SetForeColor(int32_t color) {
    edit_.SetForeColor(color);
    foreColor_ = color;
    host_.Report(u"ForeColor");
    Repaint();
}

// This and the writes below keep no copy in the model: the getters read the edit box, so a value
// the box does not take is not remembered.
void FieldModel::SetMaxLength(int32_t length) {
    edit_.SetMaxLength(length);
    host_.Report(u"MaxLength");
}
void FieldModel::SetPasswordChar(const std::u16string& c) {
    edit_.SetPasswordChar(c);
    host_.Report(u"PasswordChar");
}
void FieldModel::SetSelStart(int32_t start) {
    edit_.SetSelStart(start);
    host_.Report(u"SelStart");
}
void FieldModel::SetSelText(const std::u16string& text) {
    // Replacing the selection changes the box's text and can enter OnEditChange, so Change and
    // ValueChange may come before this report.
    edit_.SetSelText(text);
    host_.Report(u"SelText");
}
void FieldModel::SetSelLength(int32_t length) {
    edit_.SetSelLength(length);
    host_.Report(u"SelLength");
}
void FieldModel::SetToolTipText(const std::u16string& text) {
    edit_.SetToolTip(text);
    host_.Report(u"ToolTipText");
    Repaint();
}

// Change is raised before text_ is updated: its handlers still read the old Text(), while
// ValueChange handlers read the new one. Going through SetText instead would add a TextChange and
// a report to each edit.
void FieldModel::OnEditChange() {
    host_.RaiseChange();
    text_ = edit_.Text();
    host_.RaiseValueChange();
}
