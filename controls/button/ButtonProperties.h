// The button's properties: every public property with its default, its
// setter and the saved property set, apart from the window. The control
// (ctlButton_win.h) derives from this class and answers the hooks below;
// tests answer them with recorders.
//
// A setter stores its value, sends the change notice of its saved key (so
// a designer would save it) and repaints: with the fade-in allowed, without
// it, or not at all, as each property says. Setters of colours, alphas and
// Enabled do nothing when the value is the one held; Caption, Status and
// Checked repaint even then. Colour setters derive their followers
// (ButtonColors.h); Style loads its preset.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/button/ButtonEvents.h"
#include "forms/PropertySet.h"

class RandomSource;

class ButtonProperties : public ButtonEvents {
public:
    virtual ~ButtonProperties() = default;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    int32_t Status() const { return status_; }
    void SetStatus(int32_t status);
    bool Refresh() const { return refresh_; }
    void SetRefresh(bool on);
    int32_t Alignment() const { return alignment_; }
    void SetAlignment(int32_t alignment);
    const std::u16string& Caption() const { return caption_; }
    void SetCaption(const std::u16string& caption);
    const std::u16string& CaptionComment() const { return captionComment_; }
    void SetCaptionComment(const std::u16string& text);
    const std::u16string& CaptionNullText() const { return captionNullText_; }
    void SetCaptionNullText(const std::u16string& text);
    int32_t CaptionEffects() const { return captionEffects_; }
    void SetCaptionEffects(int32_t effect);
    const std::u16string& Title() const { return title_; }
    void SetTitle(const std::u16string& title);
    int32_t TitleWidth() const { return titleWidth_; }
    void SetTitleWidth(int32_t width);
    bool ShowCorner() const { return showCorner_; }
    void SetShowCorner(bool on);
    bool ShowLight() const { return showLight_; }
    void SetShowLight(bool on);
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool on);
    bool ShowEffect() const { return showEffect_; }
    void SetShowEffect(bool on);
    int32_t ShowDropDownSymbol() const { return showDropDownSymbol_; }
    void SetShowDropDownSymbol(int32_t kind);
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool on);
    bool ShowInnerLine() const { return showInnerLine_; }
    void SetShowInnerLine(bool on);
    bool SmoothingCorner() const { return smoothingCorner_; }
    void SetSmoothingCorner(bool on);
    int32_t EffectSpeed() const { return effectSpeed_; }
    void SetEffectSpeed(int32_t milliseconds);
    bool TransparentBack() const { return transparentBack_; }
    void SetTransparentBack(bool on);
    // Transparent sets the three later looks too, TransparentHover the two after it.
    uint8_t Transparent() const { return transparent_; }
    void SetTransparent(uint8_t alpha);
    uint8_t TransparentHover() const { return transparentHover_; }
    void SetTransparentHover(uint8_t alpha);
    uint8_t TransparentPressed() const { return transparentPressed_; }
    void SetTransparentPressed(uint8_t alpha);
    uint8_t TransparentDisable() const { return transparentDisable_; }
    void SetTransparentDisable(uint8_t alpha);
    int32_t Style() const { return style_; }
    void SetStyle(int32_t style);
    bool StatusBarResize() const { return statusBarResize_; }
    void SetStatusBarResize(bool on);
    bool WindowSizeLimit() const { return windowSizeLimit_; }
    void SetWindowSizeLimit(bool on);
    int32_t WindowSizeMaxWidth() const { return windowSizeMaxWidth_; }
    void SetWindowSizeMaxWidth(int32_t pixels);
    int32_t WindowSizeMaxHeight() const { return windowSizeMaxHeight_; }
    void SetWindowSizeMaxHeight(int32_t pixels);
    int32_t WindowSizeMinWidth() const { return windowSizeMinWidth_; }
    void SetWindowSizeMinWidth(int32_t pixels);
    int32_t WindowSizeMinHeight() const { return windowSizeMinHeight_; }
    void SetWindowSizeMinHeight(int32_t pixels);
    // 0 push, 1 toggle, 2 option, 3 text field, 4 combo field, 5 status bar,
    // 6 folder picker, 7 file picker, 8 title bar.
    int32_t Mode() const { return mode_; }
    void SetMode(int32_t mode);
    // 0 plain text, 1 time text "##:##:##,###".
    int32_t TextFormat() const { return textFormat_; }
    void SetTextFormat(int32_t format);
    const std::u16string& FileFilter() const { return fileFilter_; }
    void SetFileFilter(const std::u16string& filter);
    bool CancelClear() const { return cancelClear_; }
    void SetCancelClear(bool on);
    bool UseGDIPlus() const { return useGDIPlus_; }
    void SetUseGDIPlus(bool on);
    const std::u16string& ComboBoxItems() const { return comboBoxItems_; }
    void SetComboBoxItems(const std::u16string& items);
    // The index of Caption among the items ("|"-separated), -1 when absent;
    // 0 whenever the items hold no "|".
    int32_t ListIndex() const;
    void SetListIndex(int32_t index);
    int32_t ListCount() const;
    bool Checked() const { return checked_; }
    void SetChecked(bool on);

    int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(int32_t color);
    int32_t ForeColorHover() const { return foreColorHover_; }
    void SetForeColorHover(int32_t color);
    int32_t ForeColorPressed() const { return foreColorPressed_; }
    void SetForeColorPressed(int32_t color);
    int32_t ForeColorDisable() const { return foreColorDisable_; }
    void SetForeColorDisable(int32_t color);
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t color);
    int32_t BackColorHover() const { return backColorHover_; }
    void SetBackColorHover(int32_t color);
    int32_t BackColorPressed() const { return backColorPressed_; }
    void SetBackColorPressed(int32_t color);
    int32_t BackColorDisable() const { return backColorDisable_; }
    void SetBackColorDisable(int32_t color);
    int32_t LightColor() const { return lightColor_; }
    void SetLightColor(int32_t color);
    int32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(int32_t color);
    int32_t BorderColorHover() const { return borderColorHover_; }
    void SetBorderColorHover(int32_t color);
    int32_t BorderColorPressed() const { return borderColorPressed_; }
    void SetBorderColorPressed(int32_t color);
    int32_t BorderColorDisable() const { return borderColorDisable_; }
    void SetBorderColorDisable(int32_t color);
    int32_t ProgressColor() const { return progressColor_; }
    void SetProgressColor(int32_t color);
    int32_t InnerLineColor() const { return innerLineColor_; }
    void SetInnerLineColor(int32_t color);
    // 0 none, 1 closed box, 2 to 9 boxes open on some sides.
    int32_t ShowBorder() const { return showBorder_; }
    void SetShowBorder(int32_t kind);
    // The saved reference of the icon picture; the control holds the picture.
    const PictureRef& IconResource() const { return iconResource_; }
    int32_t IconSize() const { return iconSize_; }
    void SetIconSize(int32_t pixels);
    const std::u16string& IconText() const { return iconText_; }
    void SetIconText(const std::u16string& text);
    const std::u16string& IconFontName() const { return iconFontName_; }
    void SetIconFontName(const std::u16string& name);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font);

    int32_t TimerDuration() const { return timerDuration_; }
    void SetTimerDuration(int32_t milliseconds);
    bool TimerEnabled() const { return timerEnabled_; }
    void SetTimerEnabled(bool on);
    int32_t TimerInterval() const { return timerInterval_; }
    void SetTimerInterval(int32_t milliseconds);
    // 0 reports the time counted, 1 the time left.
    int32_t TimerType() const { return timerType_; }
    void SetTimerType(int32_t type);
    // 1 balloon, any other value standard.
    int32_t TooltipType() const { return tooltipType_; }
    void SetTooltipType(int32_t type);
    int32_t ToolTipIcon() const { return toolTipIcon_; }
    void SetToolTipIcon(int32_t icon);
    const std::u16string& TooltipTitle() const { return tooltipTitle_; }
    void SetTooltipTitle(const std::u16string& title);
    const std::u16string& Tooltip() const { return tooltip_; }
    void SetTooltip(const std::u16string& text);
    bool TooltipCentered() const { return tooltipCentered_; }
    void SetTooltipCentered(bool on);
    bool TooltipRightToLeft() const { return tooltipRightToLeft_; }
    void SetTooltipRightToLeft(bool on);
    int32_t max() const { return max_; }
    void SetMax(int32_t top);
    int32_t min() const { return min_; }
    void SetMin(int32_t bottom);
    int32_t Value() const { return value_; }
    void SetValue(int32_t value);
    int32_t ThreadPriority() const { return threadPriority_; }
    void SetThreadPriority(int32_t priorityClass);
    // The system takes wide texts: set only for a new instance.
    bool IsWinNT() const { return isWinNT_; }
    // The saved count-down timer identifier.
    int32_t ID() const { return id_; }

    // Lays the palette colour bThemeColor (or bColor when it is not -1)
    // over the hover, pressed, border and progress colours; (-1, -1) does
    // nothing. Index 16 draws a random colour from `random`.
    void SetThemeColor(int32_t bThemeColor, int32_t bColor);
    void SetThemeColor(int32_t bThemeColor, int32_t bColor, RandomSource& random);

protected:
    // The defaults, derived colours included.
    ButtonProperties();

    // The host's part of the setters.
    virtual void Notice(std::u16string_view key) {}
    virtual void Repaint(bool fade) {}
    virtual void FontChanged() {}
    virtual void UncheckGroup(bool value) {}
    virtual void StartStopTimer(bool start) {}
    virtual bool TimerRunning() const { return false; }
    virtual void SetProcessPriority(int32_t priorityClass) {}

    // The saved set. New instance: the defaults with the derived colours
    // and the NT flag; load: every key in order, each missing or
    // unconvertible one taking its default, derived defaults from what was
    // read before them; save: the same keys with the same defaults ("Font"
    // twice, always stored).
    void InitProperties(const FontSpec& ambient, bool isWinNT);
    void ReadProperties(const PropertySet& set, const FontSpec& ambient);
    void WriteProperties(PropertySet& set, const FontSpec& ambient) const;
    // A picture set at run time has no saved reference.
    void SetIconResource(PictureRef resource) { iconResource_ = std::move(resource); }
    void SetID(int32_t id) { id_ = id; }

    bool enabled_ = true;
    int32_t status_ = 0;
    bool refresh_ = true;
    int32_t alignment_ = 2;
    std::u16string caption_;
    std::u16string captionComment_;
    std::u16string captionNullText_;
    int32_t captionEffects_ = 0;
    std::u16string title_;
    int32_t titleWidth_ = 64;
    bool showCorner_ = true;
    bool showLight_ = false;
    bool showFocus_ = false;
    bool showEffect_ = false;
    int32_t showDropDownSymbol_ = 0;
    bool showSeparator_ = false;
    bool showInnerLine_ = false;
    bool smoothingCorner_ = true;
    int32_t effectSpeed_ = 20;
    bool transparentBack_ = false;
    uint8_t transparent_ = 0;
    uint8_t transparentHover_ = 0;
    uint8_t transparentPressed_ = 0;
    uint8_t transparentDisable_ = 0;
    int32_t style_ = 15;
    bool statusBarResize_ = false;
    bool windowSizeLimit_ = false;
    int32_t windowSizeMaxWidth_ = 800;
    int32_t windowSizeMaxHeight_ = 600;
    int32_t windowSizeMinWidth_ = 640;
    int32_t windowSizeMinHeight_ = 480;
    int32_t mode_ = 0;
    int32_t textFormat_ = 0;
    std::u16string fileFilter_ = u"*.*|*.*";
    bool cancelClear_ = false;
    bool useGDIPlus_ = false;
    std::u16string comboBoxItems_;
    bool checked_ = false;
    int32_t foreColor_ = 0;
    int32_t foreColorHover_ = 0;
    int32_t foreColorPressed_ = 0;
    int32_t foreColorDisable_ = 0x808080;
    int32_t backColor_ = 0xD7C5C6;
    int32_t backColorHover_ = 0;
    int32_t backColorPressed_ = 0;
    int32_t backColorDisable_ = 0;
    int32_t lightColor_ = 0;
    int32_t borderColor_ = 0;
    int32_t borderColorHover_ = 0;
    int32_t borderColorPressed_ = 0;
    int32_t borderColorDisable_ = 0;
    int32_t progressColor_ = 0;
    int32_t innerLineColor_ = 0;
    int32_t showBorder_ = 1;
    PictureRef iconResource_;
    int32_t iconSize_ = 32;
    std::u16string iconText_;
    std::u16string iconFontName_ = u"Webdings";
    FontSpec font_;
    int32_t timerDuration_ = 1000;
    bool timerEnabled_ = false;
    int32_t timerInterval_ = 10;
    int32_t timerType_ = 0;
    int32_t tooltipType_ = 1;
    int32_t toolTipIcon_ = 0;
    std::u16string tooltipTitle_;
    std::u16string tooltip_;
    bool tooltipCentered_ = false;
    bool tooltipRightToLeft_ = false;
    int32_t max_ = 100;
    int32_t min_ = 0;
    int32_t value_ = 0;
    int32_t threadPriority_ = 32;
    bool isWinNT_ = false;
    int32_t id_ = 0;

private:
    template <typename Self, typename Visitor>
    friend void VisitButtonSavedSet(Self& self, Visitor& visitor, const FontSpec& ambient);
    enum class Paint { None, Fade, NoFade };
    template <typename T, typename V>
    void Store(T& member, const V& value, std::u16string_view key, Paint paint);
    template <typename T>
    void StoreIfChanged(T& member, const T& value, std::u16string_view key);
    void DeriveFromBack(int32_t back);
    void NoticeDerived();
};
