/*
 * Holds the button's property values and decides, for each change, which other values follow it,
 * which keys are noticed and whether the button repaints. Simple setters go through Store or
 * StoreIfChanged; the others do the same steps by hand because they check their input or move
 * several members. Control leaves through the virtual hooks, which do nothing in this class and
 * are answered by the host. Where one colour or alpha moves others, all of them are stored before
 * the first notice, so a host reading back in Notice sees a complete set. A follower set by hand
 * lasts only until its leading property changes, so set Style first, then BackColor, then the
 * single colours.
 */
#include "controls/button/ButtonProperties.h"

#include "base/RandomSource.h"
#include "base/Text.h"
#include "controls/button/ButtonColors.h"
#include "controls/button/TimeText.h"

namespace {
std::vector<std::u16string> ItemsOf(const std::u16string& items) { return SplitText(items, u"|"); }
// A list needs at least one separator to count: "Red|Green" has two items, while "Red" alone is no
// list, so ListCount gives 0 and SetListIndex does nothing.
bool HasItems(const std::u16string& items) { return items.find(u'|') != std::u16string::npos; }
}  // namespace

// The value is stored before the hooks run because Notice and Repaint may read it back. There is
// no test for an equal value, so setting the same one again still notices and repaints.
template <typename T, typename V>
void ButtonProperties::Store(T& member, const V& value, std::u16string_view key, Paint paint) {
    member = value;
    Notice(key);
    // Fade becomes Repaint(true) and NoFade becomes Repaint(false); None leaves the picture as it
    // is.
    if (paint != Paint::None) Repaint(paint == Paint::Fade);
}

template <typename T>
void ButtonProperties::StoreIfChanged(T& member, const T& value, std::u16string_view key) {
    // An equal value ends here with neither a notice nor a repaint.
    if (member == value) return;
    Store(member, value, key, Paint::Fade);
}

void ButtonProperties::SetStatus(int32_t v) { Store(status_, v, u"Status", Paint::Fade); }
void ButtonProperties::SetAlignment(int32_t v) { Store(alignment_, v, u"Alignment", Paint::Fade); }
void ButtonProperties::SetCaptionComment(const std::u16string& v) { Store(captionComment_, v, u"CaptionComment", Paint::NoFade); }
void ButtonProperties::SetCaptionNullText(const std::u16string& v) { Store(captionNullText_, v, u"CaptionNullText", Paint::NoFade); }
void ButtonProperties::SetCaptionEffects(int32_t v) { Store(captionEffects_, v, u"CaptionEffects", Paint::Fade); }
void ButtonProperties::SetTitle(const std::u16string& v) { Store(title_, v, u"Title", Paint::Fade); }
void ButtonProperties::SetTitleWidth(int32_t v) { Store(titleWidth_, v, u"TitleWidth", Paint::Fade); }
void ButtonProperties::SetShowCorner(bool v) { Store(showCorner_, v, u"ShowCorner", Paint::Fade); }
void ButtonProperties::SetShowLight(bool v) { Store(showLight_, v, u"ShowLight", Paint::Fade); }
void ButtonProperties::SetShowFocus(bool v) { Store(showFocus_, v, u"ShowFocus", Paint::Fade); }
void ButtonProperties::SetShowEffect(bool v) { Store(showEffect_, v, u"ShowEffect", Paint::Fade); }
void ButtonProperties::SetShowDropDownSymbol(int32_t v) { Store(showDropDownSymbol_, v, u"ShowDropDownSymbol", Paint::Fade); }
void ButtonProperties::SetShowSeparator(bool v) { Store(showSeparator_, v, u"ShowSeparator", Paint::Fade); }
void ButtonProperties::SetShowInnerLine(bool v) { Store(showInnerLine_, v, u"ShowInnerLine", Paint::Fade); }
void ButtonProperties::SetSmoothingCorner(bool v) { Store(smoothingCorner_, v, u"SmoothingCorner", Paint::Fade); }
void ButtonProperties::SetEffectSpeed(int32_t v) { Store(effectSpeed_, v, u"EffectSpeed", Paint::Fade); }
void ButtonProperties::SetTransparentBack(bool v) { StoreIfChanged(transparentBack_, v, u"TransparentBack"); }
void ButtonProperties::SetTransparentPressed(uint8_t v) { StoreIfChanged(transparentPressed_, v, u"TransparentPressed"); }
void ButtonProperties::SetTransparentDisable(uint8_t v) { StoreIfChanged(transparentDisable_, v, u"TransparentDisable"); }
void ButtonProperties::SetStatusBarResize(bool v) { Store(statusBarResize_, v, u"StatusBarResize", Paint::Fade); }
void ButtonProperties::SetWindowSizeLimit(bool v) { Store(windowSizeLimit_, v, u"WindowSizeLimit", Paint::None); }
// The host reads the four limits when the form asks for its size limits.
void ButtonProperties::SetWindowSizeMaxWidth(int32_t v) { Store(windowSizeMaxWidth_, v, u"WindowSizeMaxWidth", Paint::None); }
void ButtonProperties::SetWindowSizeMaxHeight(int32_t v) { Store(windowSizeMaxHeight_, v, u"WindowSizeMaxHeight", Paint::None); }
void ButtonProperties::SetWindowSizeMinWidth(int32_t v) { Store(windowSizeMinWidth_, v, u"WindowSizeMinWidth", Paint::None); }
void ButtonProperties::SetWindowSizeMinHeight(int32_t v) { Store(windowSizeMinHeight_, v, u"WindowSizeMinHeight", Paint::None); }
// The caption already held is not tested against the new format; SetCaption applies it to later
// texts only.
void ButtonProperties::SetTextFormat(int32_t v) { Store(textFormat_, v, u"TextFormat", Paint::None); }
void ButtonProperties::SetFileFilter(const std::u16string& v) { Store(fileFilter_, v, u"FileFilter", Paint::None); }
void ButtonProperties::SetCancelClear(bool v) { Store(cancelClear_, v, u"CancelClear", Paint::None); }
void ButtonProperties::SetUseGDIPlus(bool v) { Store(useGDIPlus_, v, u"UseGDIPlus", Paint::NoFade); }
// The caption stays as it is, so ListIndex may turn to -1 if the new list does not contain it.
void ButtonProperties::SetComboBoxItems(const std::u16string& v) { Store(comboBoxItems_, v, u"ComboBoxItems", Paint::None); }
// Only this button's own mark is stored; UncheckGroup is not called from here.
void ButtonProperties::SetChecked(bool v) { Store(checked_, v, u"Checked", Paint::Fade); }
void ButtonProperties::SetForeColorHover(int32_t v) { StoreIfChanged(foreColorHover_, v, u"ForeColorHover"); }
void ButtonProperties::SetForeColorPressed(int32_t v) { StoreIfChanged(foreColorPressed_, v, u"ForeColorPressed"); }
void ButtonProperties::SetForeColorDisable(int32_t v) { StoreIfChanged(foreColorDisable_, v, u"ForeColorDisable"); }
// This colour is a follower of BackColor and Style: changing either derives it anew and overwrites
// what was set here.
void ButtonProperties::SetBackColorHover(int32_t v) { StoreIfChanged(backColorHover_, v, u"BackColorHover"); }
void ButtonProperties::SetBackColorPressed(int32_t v) { StoreIfChanged(backColorPressed_, v, u"BackColorPressed"); }
void ButtonProperties::SetBackColorDisable(int32_t v) { StoreIfChanged(backColorDisable_, v, u"BackColorDisable"); }
void ButtonProperties::SetLightColor(int32_t v) { StoreIfChanged(lightColor_, v, u"LightColor"); }
void ButtonProperties::SetBorderColorHover(int32_t v) { StoreIfChanged(borderColorHover_, v, u"BorderColorHover"); }
void ButtonProperties::SetBorderColorPressed(int32_t v) { StoreIfChanged(borderColorPressed_, v, u"BorderColorPressed"); }
void ButtonProperties::SetBorderColorDisable(int32_t v) { StoreIfChanged(borderColorDisable_, v, u"BorderColorDisable"); }
void ButtonProperties::SetProgressColor(int32_t v) { StoreIfChanged(progressColor_, v, u"ProgressColor"); }
void ButtonProperties::SetInnerLineColor(int32_t v) { StoreIfChanged(innerLineColor_, v, u"InnerLineColor"); }
void ButtonProperties::SetShowBorder(int32_t v) { Store(showBorder_, v, u"ShowBorder", Paint::Fade); }
void ButtonProperties::SetIconSize(int32_t v) { Store(iconSize_, v, u"IconSize", Paint::Fade); }
void ButtonProperties::SetIconText(const std::u16string& v) { Store(iconText_, v, u"IconText", Paint::Fade); }
void ButtonProperties::SetIconFontName(const std::u16string& v) { Store(iconFontName_, v, u"IconFontName", Paint::Fade); }
void ButtonProperties::SetTimerDuration(int32_t v) { Store(timerDuration_, v, u"TimerDuration", Paint::None); }
void ButtonProperties::SetTimerInterval(int32_t v) { Store(timerInterval_, v, u"TimerInterval", Paint::None); }
void ButtonProperties::SetTooltipCentered(bool v) { Store(tooltipCentered_, v, u"TooltipCentered", Paint::None); }
void ButtonProperties::SetTooltipRightToLeft(bool v) { Store(tooltipRightToLeft_, v, u"TooltipRightToLeft", Paint::None); }
void ButtonProperties::SetMin(int32_t v) { Store(min_, v, u"Min", Paint::Fade); }

// The follower colours start at 0 in the class, so they are derived here from the default style
// and back colour. No hook is called, as a virtual call made now would not yet reach the derived
// control.
ButtonProperties::ButtonProperties() { DeriveFromBack(backColor_); }

void ButtonProperties::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Notice(u"Enabled");
    // The status returns to rest before the repaint, so a button that was hot or pressed is not
    // painted that way after the switch. No Status notice is sent for it.
    status_ = 0;
    Repaint(true);
}

void ButtonProperties::SetRefresh(bool on) {
    refresh_ = on;
    Notice(u"Refresh");
    // Repaints whichever value is set, even an unchanged one, and without the fade.
    Repaint(false);
}

void ButtonProperties::SetCaption(const std::u16string& caption) {
    // With the time format a text that fails the test is dropped silently: the old caption stays
    // and no event, notice or repaint follows.
    if (textFormat_ == 1 && !IsTimeText(caption)) return;
    caption_ = caption;
    // Handlers already see the new caption, but still the old status, which is reset only after
    // the notice. Both events are raised even when the text equals the old one.
    Change.Raise();
    CaptionChange.Raise();
    Notice(u"Caption");
    status_ = 0;
    Repaint(true);
}

void ButtonProperties::SetTransparent(uint8_t alpha) {
    // Only the resting alpha is compared. If it is 0 and the hover alpha was set to 80, passing 0
    // again returns here and the 80 stays.
    if (transparent_ == alpha) return;
    transparent_ = transparentHover_ = transparentPressed_ = transparentDisable_ = alpha;
    for (const char16_t* key : {u"Transparent", u"TransparentHover", u"TransparentPressed", u"TransparentDisable"})
        Notice(key);
    Repaint(true);
}

void ButtonProperties::SetTransparentHover(uint8_t alpha) {
    if (transparentHover_ == alpha) return;
    // The alphas follow one way only: the resting one keeps its value, and the pressed and
    // disabled ones are overwritten.
    transparentHover_ = transparentPressed_ = transparentDisable_ = alpha;
    for (const char16_t* key : {u"TransparentHover", u"TransparentPressed", u"TransparentDisable"}) Notice(key);
    Repaint(true);
}

// Recomputes every colour that hangs on the back colour, overwriting ones set by hand. It reads
// style_, so a new style must be stored before the call. It sends no notices, which lets the
// constructor use it; setters call NoticeDerived afterwards.
void ButtonProperties::DeriveFromBack(int32_t back) {
    const DerivedButtonColors d = DeriveButtonColors(style_, back);
    backColorHover_ = d.backHover;
    backColorPressed_ = d.backPressed;
    backColorDisable_ = d.backDisable;
    lightColor_ = d.light;
    borderColor_ = d.border;
    borderColorHover_ = d.borderHover;
    borderColorPressed_ = d.borderPressed;
    borderColorDisable_ = d.borderDisable;
    progressColor_ = d.progress;
    innerLineColor_ = d.innerLine;
}

void ButtonProperties::NoticeDerived() {
    // These are BackColor itself and the members DeriveFromBack writes; a colour added there needs
    // its key here, or the host is not told that it changed.
    for (const char16_t* key :
         {u"BackColor", u"BackColorHover", u"BackColorPressed", u"BackColorDisable", u"LightColor", u"BorderColor",
          u"BorderColorHover", u"BorderColorPressed", u"BorderColorDisable", u"ProgressColor", u"InnerLineColor"})
        Notice(key);
}

// There is no test for an equal style, so setting the current one again reloads its preset and
// discards colours, border and corner choices made since. The disabled text colour is left alone.
void ButtonProperties::SetStyle(int32_t style) {
    style_ = style;
    showBorder_ = 1;
    const ButtonStylePreset preset = StylePreset(style);
    showCorner_ = preset.showCorner;
    foreColor_ = foreColorHover_ = foreColorPressed_ = preset.foreColor;
    // A preset without a back colour keeps the present one, and the followers are then derived
    // from that under the new style.
    if (preset.backColor) backColor_ = *preset.backColor;
    DeriveFromBack(backColor_);
    for (const char16_t* key :
         {u"Style", u"ShowBorder", u"ShowCorner", u"ForeColor", u"ForeColorHover", u"ForeColorPressed"})
        Notice(key);
    NoticeDerived();
    Repaint(false);
}

void ButtonProperties::SetBackColor(int32_t color) {
    // Setting the colour already held derives nothing, so followers changed by hand or by
    // SetThemeColor stay as they are.
    if (backColor_ == color) return;
    backColor_ = color;
    DeriveFromBack(color);
    NoticeDerived();
    Repaint(true);
}

void ButtonProperties::SetBorderColor(int32_t color) {
    if (borderColor_ == color) return;
    borderColor_ = color;
    const BorderFollowers f = DeriveBorderColors(color);
    borderColorHover_ = f.hover;
    borderColorPressed_ = f.pressed;
    borderColorDisable_ = f.disable;
    // The inner line comes from the style and the back colour, not from the new border colour, so
    // this puts back its derived value if it was set by hand.
    innerLineColor_ = DeriveButtonColors(style_, backColor_).innerLine;
    for (const char16_t* key :
         {u"BorderColor", u"BorderColorHover", u"BorderColorPressed", u"BorderColorDisable", u"InnerLineColor"})
        Notice(key);
    Repaint(true);
}

void ButtonProperties::SetForeColor(int32_t color) {
    if (foreColor_ == color) return;
    foreColor_ = foreColorHover_ = foreColorPressed_ = color;
    // The disabled colour is computed from the new one instead of copied. SetStyle differs here:
    // it sets the other three and leaves this one.
    foreColorDisable_ = DisabledForeColor(color);
    for (const char16_t* key : {u"ForeColor", u"ForeColorHover", u"ForeColorPressed", u"ForeColorDisable"}) Notice(key);
    Repaint(true);
}

void ButtonProperties::SetThemeColor(int32_t bThemeColor, int32_t bColor) {
    SetThemeColor(bThemeColor, bColor, CommonRandom());
}

void ButtonProperties::SetThemeColor(int32_t bThemeColor, int32_t bColor, RandomSource& random) {
    if (bThemeColor == -1 && bColor == -1) return;
    // An explicit colour wins over the palette index: (3, 255) uses 255 and never looks up entry
    // 3, nor draws a random number.
    const int32_t theme = bColor != -1 ? bColor : ThemePaletteColor(bThemeColor, random);
    // The overlay is computed against the present back colour, but the resting back and border
    // colours, the disabled ones and the inner line keep their values. It lasts until the
    // followers are derived again, as a new back colour or any SetStyle call does.
    const ThemeOverlay o = ThemeOverlayColors(theme, backColor_);
    backColorHover_ = o.backHover;
    backColorPressed_ = o.backPressed;
    lightColor_ = o.light;
    borderColorHover_ = o.borderHover;
    borderColorPressed_ = o.borderPressed;
    progressColor_ = o.progress;
    for (const char16_t* key : {u"BackColorHover", u"BackColorPressed", u"LightColor", u"BorderColorHover",
                                u"BorderColorPressed", u"ProgressColor"})
        Notice(key);
    Repaint(true);
}

void ButtonProperties::SetMode(int32_t mode) {
    mode_ = mode;
    Notice(u"Mode");
    // Runs after mode_ is stored, so a host that looks at the mode while unchecking sees the new
    // one.
    if (mode == 0) UncheckGroup(false);
    // The status bar and the title bar lose their corner setting on entry. Leaving these modes
    // does not bring it back, and SetShowCorner can still turn it on afterwards.
    if (mode == 5 || mode == 8) {
        showCorner_ = false;
        Notice(u"ShowCorner");
    }
    Repaint(true);
}

// The list is split and searched on every call, so the result follows both Caption and
// ComboBoxItems. The match is exact and the first one wins: for "A|B|A" with caption "A" the index
// is 0, and caption "a" gives -1.
int32_t ButtonProperties::ListIndex() const {
    if (!HasItems(comboBoxItems_)) return 0;
    const std::vector<std::u16string> items = ItemsOf(comboBoxItems_);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == caption_) return static_cast<int32_t>(i);
    return -1;
}

void ButtonProperties::SetListIndex(int32_t index) {
    if (!HasItems(comboBoxItems_)) return;
    const std::vector<std::u16string> items = ItemsOf(comboBoxItems_);
    if (index < 0 || index >= static_cast<int32_t>(items.size())) return;
    // Writes the caption directly, so unlike SetCaption it applies no time test, raises no change
    // events and keeps the status. With "A|B|A", index 2 is accepted but ListIndex then reads 0.
    caption_ = items[static_cast<size_t>(index)];
    Notice(u"ListIndex");
    Repaint(true);
}

int32_t ButtonProperties::ListCount() const {
    return HasItems(comboBoxItems_) ? static_cast<int32_t>(ItemsOf(comboBoxItems_).size()) : 0;
}

void ButtonProperties::SetFont(const FontSpec& font) {
    font_ = font;
    // Comes before the notice and the repaint so that the host can update what it keeps for the
    // font before it paints with it.
    FontChanged();
    Notice(u"Font");
    Repaint(true);
}

void ButtonProperties::SetTimerEnabled(bool on) {
    timerEnabled_ = on;
    // The hook is called on every set, even when the flag does not change, so the host must cope
    // with a start while the timer runs and a stop while it does not.
    StartStopTimer(on);
    Notice(u"TimerEnabled");
}

void ButtonProperties::SetTimerType(int32_t type) {
    if (timerType_ != type) {
        timerType_ = type;
        // Asks the host whether the timer really runs instead of trusting timerEnabled_. A running
        // one is stopped and started again under the new type; a stopped one just keeps the type
        // for its next start.
        if (TimerRunning()) {
            StartStopTimer(false);
            // Going through the setter also sends the TimerEnabled notice, which therefore comes
            // before the TimerType one.
            SetTimerEnabled(true);
        }
    }
    Notice(u"TimerType");
}

// The tooltip setters send their notice but do not repaint, since the tip is no part of the
// button's own picture.
void ButtonProperties::SetTooltipType(int32_t type) {
    tooltipType_ = type;
    Notice(u"TooltipType");
}

void ButtonProperties::SetToolTipIcon(int32_t icon) {
    toolTipIcon_ = icon;
    Notice(u"ToolTipIcon");
}

void ButtonProperties::SetTooltipTitle(const std::u16string& title) {
    tooltipTitle_ = title;
    Notice(u"TooltipTitle");
}

void ButtonProperties::SetTooltip(const std::u16string& text) {
    tooltip_ = text;
    Notice(u"TooltipText");
}

void ButtonProperties::SetMax(int32_t top) {
    // Value is lowered first so that it never stands above the new maximum: with Value 80, setting
    // 50 makes Value 50 and notices Value, then Max. Raising the maximum leaves Value alone.
    if (value_ > top) {
        value_ = top;
        Notice(u"Value");
    }
    max_ = top;
    Notice(u"Max");
    Repaint(true);
}

void ButtonProperties::SetValue(int32_t value) {
    // Out-of-range values are pulled to the nearest bound, not refused: with a maximum of 100, 150
    // is stored as 100 and -5 as 0. The notice and repaint follow even if nothing changed.
    if (value < 0) value = 0;
    if (value > max_) value = max_;
    value_ = value;
    Notice(u"Value");
    Repaint(true);
}

void ButtonProperties::SetThreadPriority(int32_t priorityClass) {
    threadPriority_ = priorityClass;
    // The value goes to the host unchecked and on every set. The default is only stored: the
    // constructor does not call this hook.
    SetProcessPriority(priorityClass);
    Notice(u"ThreadPriority");
}
