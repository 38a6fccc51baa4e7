/*
 * Puts the theme colour into the main window's controls and lets the user change it through the
 * palette swatches. Releasing a mouse button on a swatch may first ask for a new colour, then
 * fades the theme to the swatch's colour in five steps, each dressing all controls again. The
 * current colour and its shades live in the shared application state, while a swatch's own colour
 * is held as its hover colour and in the settings. One shared object does the work and is kept
 * alive by the event handlers and the hook it installs.
 */
#include "mainwindow/ThemeColors_win.h"

#include <windows.h>
#include <commdlg.h>

#include <array>
#include <memory>
#include <optional>

#include "app/SettingsStore_win.h"
#include "app/SettingsTable.h"
#include "app/modMain.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/Dialogs_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/ScreenMetrics_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/ThemeColors.h"
#include "mainwindow/frmMain_win.h"

namespace {
// The window's painting stays locked while the theme changes and is given
// back on every way out.
class WindowUpdateLock {
public:
    explicit WindowUpdateLock(HWND window) { LockWindowUpdate(window); }
    // Passing null releases the lock; the system allows only one locked window at a time.
    ~WindowUpdateLock() { LockWindowUpdate(nullptr); }
    // A copy would release the lock when destroyed, while the first object still counted on it.
    WindowUpdateLock(const WindowUpdateLock&) = delete;
    WindowUpdateLock& operator=(const WindowUpdateLock&) = delete;
};

struct ColorDialogResult {
    int32_t color = 0;
    bool cancelled = true;
};

int32_t SwatchColor(int32_t index) {
    const std::u16string name = SwatchSettingName(index);
    // Read from the settings at each dressing, so a swatch's new colour must be stored before the
    // theme is applied again, or the old one would come back.
    return ReadThemeColorText(ToU16(ReadSetting(name)), StartupDefault(name));
}

// Style and back colour go first because setting them makes the control derive the other colours;
// set later, they would overwrite the explicit ones. Refreshing is off until the set is complete.
void DressButton(ctlButton& b, const ThemedButtonLook& look) {
    b.SetRefresh(false);
    b.SetStyle(look.style);
    b.SetForeColor(look.foreColor);
    b.SetBackColor(look.backColor);
    b.SetBackColorHover(look.backColorHover);
    b.SetBackColorPressed(look.backColorPressed);
    b.SetBorderColorHover(look.borderColorHover);
    b.SetShowBorder(look.showBorder);
    b.SetShowCorner(look.showCorner);
    b.SetShowEffect(look.showEffect);
    b.SetRefresh(true);
}

// Keeps the order of DressButton for the same reason, but leaves border visibility and corners as
// they are, since SwatchLook has no fields for them.
void DressSwatch(ctlButton& b, const SwatchLook& look) {
    b.SetRefresh(false);
    b.SetStyle(look.style);
    b.SetForeColor(look.foreColor);
    b.SetBackColor(look.backColor);
    b.SetBackColorHover(look.backColorHover);
    b.SetBorderColorHover(look.borderColorHover);
    b.SetBackColorPressed(look.backColorPressed);
    b.SetShowEffect(true);
    b.SetRefresh(true);
}

void DressField(ctlText& t, int32_t style, int32_t themeColor, const ThemeShades& shades) {
    t.SetStyle(style);
    t.SetForeColor(shades.text);
    t.SetBackColor(themeColor);
    t.SetProgressColor(shades.dark);
}

void DressList(ctlListbox& l, const ThemedListLook& look) {
    l.SetRefresh(false);
    l.SetForeColor(look.foreColor);
    l.SetForeColorSelected(look.foreColorSelected);
    l.SetItemColor(look.itemColor);
    l.SetBackColor(look.backColor);
    l.SetItemColorPressed(look.itemColorPressed);
    l.SetGridLineColor(look.gridLineColor);
    l.SetRefresh(true);
}

// Must be owned by a shared_ptr before Connect runs, because Connect takes further shares of the
// object for its handlers.
class ThemeColors : public std::enable_shared_from_this<ThemeColors> {
public:
    explicit ThemeColors(MainContext& context) : c_(context), form_(context.form) {}
    void Connect();
    void ApplyThemeColor(bool reRender);

private:
    ctlButton* Swatch(int32_t index) const {
        return FindControlAs<ctlButton>(form_, u"Button6", static_cast<int16_t>(index));
    }
    ColorDialogResult ShowColorDialog(HWND owner, int32_t initial);
    void SwatchUp(int32_t index, int16_t shift);
    void FadeTo(int32_t color);
    void LayOutSwatches();

    // Both references are held for the object's whole life, so context and form must outlive the
    // handlers.
    MainContext& c_;
    frmMain& form_;
    // The dialog's sixteen custom colours, kept while the window lives.
    std::optional<std::array<COLORREF, 16>> customColors_;
    ColorDialogResult lastDialog_;
    // True from the first to the last step of a fade; SwatchUp tests it.
    bool fading_ = false;
};

// Publishes the shades, dresses the controls and, if asked, composes the picture last. Controls
// that are not found are skipped. The update lock spans all of it, so the window does not show a
// mixture of old and new colours.
void ThemeColors::ApplyThemeColor(bool reRender) {
    const WindowUpdateLock lock(form_.hWnd());
    AppState& app = c_.app;
    const ThemeShades shades = ThemeShadesFor(app.ThemeColor);
    app.ThemeTextColor = shades.text;
    app.ThemeLightColor = shades.light;
    app.ThemeDarkColor = shades.dark;
    form_.Canvas().SetBackColor(shades.light);

    struct ButtonRole {
        const char16_t* name;
        int16_t index;
        bool rounded;
    };
    // The last two entries share one name and differ by index; kNoIndex marks a control that is
    // not part of such a group.
    static constexpr ButtonRole kButtons[] = {{u"Button1", kNoIndex, false}, {u"Button2", kNoIndex, false},
                                              {u"Button3", kNoIndex, true},  {u"Button4", kNoIndex, false},
                                              {u"Button5", 0, true},         {u"Button5", 1, true}};
    for (const ButtonRole& role : kButtons)
        if (ctlButton* b = FindControlAs<ctlButton>(form_, role.name, role.index))
            DressButton(*b, ThemedButtonLookFor(app.ThemeStyle, app.ThemeColor, role.rounded));
    for (int32_t n = 0; n < kSwatchCount; ++n)
        if (ctlButton* swatch = Swatch(n)) DressSwatch(*swatch, SwatchLookFor(app.ThemeStyle, app.ThemeColor, SwatchColor(n)));
    if (auto* status = FindControlAs<ctlText>(form_, u"Text1")) DressField(*status, app.ThemeStyle, app.ThemeColor, shades);
    if (auto* size = FindControlAs<ctlText>(form_, u"Text2")) {
        DressField(*size, app.ThemeStyle, app.ThemeColor, shades);
        // This button was dressed in the loop above, so its hover border already has the new
        // colour; the size field takes it over to match.
        const ctlButton* finish = FindControlAs<ctlButton>(form_, u"Button5", 0);
        size->SetBorderColor(finish ? finish->BorderColorHover() : app.ThemeColor);
        size->SetShowBorder(1);
        size->SetShowCorner(false);
    }
    const ThemedListLook listLook = ThemedListLookFor(shades);
    for (const char16_t* name : {u"Listbox1", u"Listbox2", u"Listbox3", u"Listbox4"})
        if (auto* list = FindControlAs<ctlListbox>(form_, name)) DressList(*list, listLook);
    // The composition paints the work area's background in the light shade.
    if (reRender) c_.composer.CreateImage(u"", false);
}

ColorDialogResult ThemeColors::ShowColorDialog(HWND owner, int32_t initial) {
    if (!customColors_) {
        customColors_.emplace();
        customColors_->fill(0xFEFEFEFE);  // 64 bytes of 254
    }
    CHOOSECOLORW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.rgbResult = static_cast<COLORREF>(initial);
    // The dialog writes the user's custom colours back into this array, which is why it is a
    // member and not a local.
    request.lpCustColors = customColors_->data();
    request.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    // The colour 0 returned here is also a valid black, so callers must look at `cancelled` first.
    if (!Dialogs().ChooseColor(request)) return {0, true};
    return {static_cast<int32_t>(request.rgbResult), false};
}

void ThemeColors::SwatchUp(int32_t index, int16_t shift) {
    // A click while a fade runs (its steps let messages run) would start a
    // second fade in the middle of the first.
    if (fading_) return;
    ctlButton* swatch = Swatch(index);
    if (!swatch) return;
    // An exact comparison: Ctrl together with Shift counts as a plain click.
    if (shift == kCtrlMask) {
        lastDialog_ = ShowColorDialog(form_.hWnd(), swatch->BackColorHover());
        // Cancelling ends the whole click, so the theme does not change to the swatch's old colour
        // either.
        if (lastDialog_.cancelled) return;
        // Choosing the same colour again skips the store, but the fade below can still follow.
        if (lastDialog_.color != swatch->BackColorHover()) {
            swatch->SetBackColorHover(lastDialog_.color);
            WriteSetting(SwatchSettingName(index), ToWide(NumberText(lastDialog_.color)));
        }
    }
    // Nothing to fade when the theme already has this colour.
    if (swatch->BackColorHover() == c_.app.ThemeColor) return;
    FadeTo(swatch->BackColorHover());
}

void ThemeColors::FadeTo(int32_t color) {
    // The destructor clears the flag on every way out, also when a step throws; left set, it would
    // make the swatches ignore clicks from then on.
    struct Fading {
        bool& flag;
        explicit Fading(bool& f) : flag(f) { flag = true; }
        ~Fading() { flag = false; }
    } fading(fading_);
    // All steps are computed up front, since the loop overwrites the theme colour they start from.
    const auto steps = ThemeFadeSteps(c_.app.ThemeColor, color);
    for (size_t i = 0; i < steps.size(); ++i) {
        c_.app.ThemeColor = steps[i];
        const bool last = i + 1 == steps.size();
        // Only the final colour is stored, so the steps in between never reach the settings.
        if (last) WriteSetting(u"DefaultThemeColor", ToWide(NumberText(c_.app.ThemeColor)));
        // Composing the picture is left to the last step; the earlier ones only dress the
        // controls.
        ApplyThemeColor(last);
        DoEvents();  // every step is painted
    }
}

// The status bar's height counts as well as its width, because a square of that height is kept
// free at its right end.
void ThemeColors::LayOutSwatches() {
    const Control* status = form_.FindControl(u"Text1");
    if (!status) return;
    const int32_t twips = TwipsPerPixelX();
    for (int32_t n = 0; n < kSwatchCount; ++n) {
        ctlButton* swatch = Swatch(n);
        if (!swatch) continue;
        // The swatches stand in the status bar's pixels; their rule is in twips.
        const float left =
            SwatchLeftTwips(status->Width(), status->Height(), twips, swatch->Width() * twips, n) / twips;
        // Moves take pixels: at 15 twips a pixel the top is 90 / 15 = 6. The size stays as it is.
        swatch->Move(left, static_cast<float>(kSwatchTopTwips) / twips, swatch->Width(), swatch->Height());
    }
    if (c_.hooks.setControlTransparent) c_.hooks.setControlTransparent(false);
}

void ThemeColors::Connect() {
    // Each handler captures this share by value, so the object lives as long as a handler or the
    // hook does, although the caller keeps none.
    const auto self = shared_from_this();
    for (int32_t n = 0; n < kSwatchCount; ++n) {
        ctlButton* swatch = Swatch(n);
        if (!swatch) continue;
        // Any mouse button's release counts.
        swatch->MouseUp.Connect([this, self, n](int16_t, int16_t shift, float, float) { SwatchUp(n, shift); });
        swatch->KeyDown.Connect([this, self](int16_t& keyCode, int16_t shift) {
            if (c_.hooks.keyDown) c_.hooks.keyDown(keyCode, shift);
        });
    }
    if (auto* status = FindControlAs<ctlText>(form_, u"Text1")) {
        // The swatches are placed from the right end of the bar, so they must move whenever its
        // size changes.
        status->Resize.Connect([this, self] { LayOutSwatches(); });
        // The bar may already have its final size, so no Resize would come.
        LayOutSwatches();
    }
    // Lets other parts of the window apply the theme without knowing this class.
    c_.hooks.applyThemeColor = [this, self](bool reRender) { ApplyThemeColor(reRender); };
    // Dressed at once, while the window is still hidden; the load applies
    // the theme again with its first composition.
    ApplyThemeColor(false);
}
}  // namespace

// make_shared is required: shared_from_this in Connect throws when no shared_ptr owns the object.
// The temporary one here goes away after the call, leaving the captured shares.
void RegisterThemeColors(MainContext& context) { std::make_shared<ThemeColors>(context)->Connect(); }
