// The data of the field control ctlText and what writing each property
// does: the value it stores, the changes it reports under the saved set's
// keys, the repaints it asks for and the events it raises, in that order.
// The window part (ctlText_win) implements the host and the edit box; the
// model itself draws nothing and knows no window.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/PropertySet.h"

// The in-place edit box (MyTxt) as the field reads and sets it. A change of
// its text, by typing or by SetText with another text, reaches the field's
// OnEditChange.
class IFieldEditBox {
public:
    virtual ~IFieldEditBox() = default;
    virtual int32_t BackColor() const = 0;
    virtual void SetBackColor(int32_t color) = 0;
    virtual int32_t ForeColor() const = 0;
    virtual void SetForeColor(int32_t color) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Locked() const = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual int32_t Alignment() const = 0;
    virtual void SetAlignment(int32_t alignment) = 0;
    virtual std::u16string Text() const = 0;
    virtual void SetText(const std::u16string& text) = 0;
    virtual std::u16string ToolTip() const = 0;
    virtual void SetToolTip(const std::u16string& text) = 0;
    virtual std::u16string PasswordChar() const = 0;
    virtual void SetPasswordChar(const std::u16string& character) = 0;
    virtual int32_t MaxLength() const = 0;
    virtual void SetMaxLength(int32_t length) = 0;
    virtual int32_t SelStart() const = 0;
    virtual void SetSelStart(int32_t start) = 0;
    virtual int32_t SelLength() const = 0;
    virtual void SetSelLength(int32_t length) = 0;
    virtual std::u16string SelText() const = 0;
    virtual void SetSelText(const std::u16string& text) = 0;
    virtual bool Visible() const = 0;
    virtual FontSpec Font() const = 0;
};

// What the field asks of its window.
class IFieldHost {
public:
    virtual ~IFieldHost() = default;
    // The change of a property under its saved-set key.
    virtual void Report(std::u16string_view key) = 0;
    // PaintField(state, fade allowed).
    virtual void Repaint(int32_t state, bool fadeAllowed) = 0;
    // DrawFrame(colour): a one-pixel frame on the control, then a repaint.
    virtual void DrawFrame(int32_t color) = 0;
    virtual void RaiseChange() = 0;
    virtual void RaiseValueChange() = 0;
    virtual void RaiseTextChange() = 0;
    // The control, its edit box, its drawing surface and its list box take
    // the font.
    virtual void ApplyFont(const FontSpec& font) = 0;
    // The list box (cmbCombo) takes these items (not bold), then the text.
    virtual void FillChoices(const std::vector<std::u16string>& items, const std::u16string& text) = 0;
    // The names of the screen's fonts, for "#Font#".
    virtual std::vector<std::u16string> ScreenFontNames() = 0;
    // The container's font: the saved set's default of "Font".
    virtual FontSpec AmbientFont() = 0;
};

// Frame colours of the Enabled write, and the grey of disabled text.
inline constexpr int32_t kEnabledFrameColor = 127 + 157 * 256 + 185 * 65536;
inline constexpr int32_t kDisabledFrameColor = 191 + 167 * 256 + 128 * 65536;
inline constexpr int32_t kDisabledEditBack = 235 + 235 * 256 + 228 * 65536;
inline constexpr int32_t kDisabledEditText = 161 + 161 * 256 + 146 * 65536;
inline constexpr int32_t kGreyText = static_cast<int32_t>(0x80000011);

// Modes of ModeStyle.
inline constexpr int32_t kModeText = 0;
inline constexpr int32_t kModeChoice = 1;
inline constexpr int32_t kModeColor = 2;
inline constexpr int32_t kModeFile = 3;
inline constexpr int32_t kModeFolder = 4;
inline constexpr int32_t kModeFont = 5;
inline constexpr int32_t kModeStatusBar = 12;

// Paint states.
inline constexpr int32_t kPaintNormal = 0;
inline constexpr int32_t kPaintPressed = 256;
inline constexpr int32_t kPaintHover = 512;

struct StylePreset {
    std::optional<int32_t> backColor;  // none: the background stays
    int32_t progressColor = 0;
    bool throughProgressWrite = false;  // Style 4 writes ProgressColor itself
};
// The colours a Style write applies (any value without a row: white, black).
StylePreset StylePresetOf(int32_t style);

class FieldModel {
public:
    FieldModel(IFieldHost& host, IFieldEditBox& editBox) : host_(host), edit_(editBox) {}

    // Creation: the starting values stored directly (nothing reported), then
    // a repaint without fade.
    void Initialize();
    void ReadProperties(const PropertySet& set);
    void WriteProperties(PropertySet& set) const;

    bool ShowSegmentationLine() const { return showSegmentationLine_; }
    void SetShowSegmentationLine(bool on);
    bool Editable() const { return editable_; }
    void SetEditable(bool on);
    int32_t ModeStyle() const { return modeStyle_; }
    void SetModeStyle(int32_t mode);
    bool Refresh() const { return refresh_; }
    void SetRefresh(bool on);
    int32_t ListIndex() const;
    void SetListIndex(int32_t index);
    std::u16string ListCount() const;
    int32_t ShowDropDownSymbol() const { return showDropDownSymbol_; }
    void SetShowDropDownSymbol(int32_t symbol);
    int32_t Value() const { return value_; }
    void SetValue(int32_t value);
    int32_t Max() const { return max_; }
    void SetMax(int32_t max);
    int32_t Min() const { return min_; }
    void SetMin(int32_t min);
    int32_t Alignment() const { return alignment_; }
    void SetAlignment(int32_t alignment);
    int32_t ShowBorder() const { return showBorder_; }
    void SetShowBorder(int32_t border);
    bool FileClear() const { return fileClear_; }
    void SetFileClear(bool on);
    bool StatusBarResize() const { return statusBarResize_; }
    void SetStatusBarResize(bool on);
    bool ShowCorner() const { return showCorner_; }
    void SetShowCorner(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    uint8_t Transparent() const { return transparent_; }
    void SetTransparent(uint8_t alpha);
    bool TransparentBack() const { return transparentBack_; }
    void SetTransparentBack(bool on);
    int32_t Style() const { return style_; }
    void SetStyle(int32_t style);
    int32_t ProgressColor() const { return progressColor_; }
    void SetProgressColor(int32_t color);
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t color);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font);
    // The edit box's text colour, which disabling greys.
    int32_t ForeColor() const { return edit_.ForeColor(); }
    // The colour ForeColor was last given (the paint's text colour).
    int32_t StoredForeColor() const { return foreColor_; }
    void SetForeColor(int32_t color);
    // The edit box's read-only state: a write shows when the box next opens.
    bool Locked() const { return edit_.Locked(); }
    bool StoredLocked() const { return locked_; }
    void SetLocked(bool on);
    int32_t MaxLength() const { return edit_.MaxLength(); }
    void SetMaxLength(int32_t length);
    std::u16string PasswordChar() const { return edit_.PasswordChar(); }
    void SetPasswordChar(const std::u16string& character);
    int32_t SelStart() const { return edit_.SelStart(); }
    void SetSelStart(int32_t start);
    std::u16string SelText() const { return edit_.SelText(); }
    void SetSelText(const std::u16string& text);
    int32_t SelLength() const { return edit_.SelLength(); }
    void SetSelLength(int32_t length);
    const std::u16string& ComboBoxItems() const { return comboBoxItems_; }
    void SetComboBoxItems(const std::u16string& items);
    const std::u16string& TitleText() const { return titleText_; }
    void SetTitleText(const std::u16string& text);
    const std::u16string& TitleTextLong() const { return titleTextLong_; }
    void SetTitleTextLong(const std::u16string& text);
    int32_t TextFormat() const { return textFormat_; }
    void SetTextFormat(int32_t format);
    const std::u16string& FileFilter() const { return fileFilter_; }
    void SetFileFilter(const std::u16string& filter);
    const std::u16string& Text() const { return text_; }
    void SetText(const std::u16string& text);
    bool ShowEffect() const { return showEffect_; }
    void SetShowEffect(bool on);
    int32_t EffectSpeed() const { return effectSpeed_; }
    void SetEffectSpeed(int32_t milliseconds);
    bool HoverSelection() const { return hoverSelection_; }
    void SetHoverSelection(bool on);
    const std::u16string& DefaultNullListText() const { return defaultNullListText_; }
    void SetDefaultNullListText(const std::u16string& text);
    int32_t TitleWidth() const { return titleWidth_; }
    void SetTitleWidth(int32_t width);
    std::u16string ToolTipText() const { return edit_.ToolTip(); }
    void SetToolTipText(const std::u16string& text);
    int32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(int32_t color);
    int32_t BorderColorFocus() const { return borderColorFocus_; }
    void SetBorderColorFocus(int32_t color);

    // The list box's items (the expanded choices).
    const std::vector<std::u16string>& Choices() const { return choices_; }

    // Changes the field makes itself (a choice, a picker, typing): the text
    // stored directly, no TextChange, nothing reported.
    void StoreText(const std::u16string& text) { text_ = text; }
    // The edit box's text changed: Change, Text follows it, ValueChange.
    void OnEditChange();
    // Refills the list box from ComboBoxItems (nothing for an empty text).
    void FillComboList();

private:
    void Repaint() { host_.Repaint(0, true); }
    template <typename T>
    void StoreReportRepaint(T& field, T value, std::u16string_view key);

    IFieldHost& host_;
    IFieldEditBox& edit_;

    std::u16string text_;
    int32_t modeStyle_ = 0;
    int32_t style_ = 0;
    int32_t backColor_ = 0xFFFFFF;
    int32_t foreColor_ = 0;
    int32_t borderColor_ = 0xE5E5E5;  // white darkened by 0.1
    int32_t borderColorFocus_ = 0;
    int32_t progressColor_ = 0;
    int32_t value_ = 0;
    int32_t max_ = 100;
    int32_t min_ = 0;
    bool enabled_ = true;
    bool refresh_ = true;
    int32_t showBorder_ = 1;
    bool showCorner_ = false;
    int32_t showDropDownSymbol_ = 0;
    bool showSegmentationLine_ = true;
    bool showEffect_ = false;
    int32_t effectSpeed_ = 10;
    uint8_t transparent_ = 0;
    bool transparentBack_ = false;
    bool hoverSelection_ = false;
    bool statusBarResize_ = false;
    bool editable_ = true;
    bool locked_ = false;
    int32_t alignment_ = 0;
    int32_t textFormat_ = 0;
    std::u16string titleText_;
    std::u16string titleTextLong_;
    int32_t titleWidth_ = 64;
    std::u16string defaultNullListText_;
    std::u16string comboBoxItems_;
    std::u16string fileFilter_ = u"*.*|*.*";
    bool fileClear_ = false;
    FontSpec font_;
    std::vector<std::u16string> choices_;
};

// The progress clamps of the writes, shared with loading.
int32_t ClampProgressMax(int32_t max, int32_t min);
int32_t ClampProgressMin(int32_t min, int32_t max);
int32_t ClampProgressValue(int32_t value, int32_t min, int32_t max);
