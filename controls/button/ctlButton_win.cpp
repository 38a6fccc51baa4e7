/*
 * Gives the button its life as a control: it creates the hidden fields, loads the saved set,
 * redraws, fades and builds the tooltip. Property changes reach RedrawButton, which paints the
 * whole look into offscreen_ and then either starts fadeTimer_ or calls FadeTick once to show it
 * at full strength. FadeTick raises fadeAlpha_ and ShowOffscreen blends the picture onto the
 * canvas. The hooks start at the end of reading a saved set and are removed on termination or, at
 * the latest, in the destructor.
 */
#include "controls/button/ctlButton_win.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "base/Numbers.h"
#include "base/SystemVersion.h"
#include "base/WideText_win.h"
#include "forms/ComboBox_win.h"
#include "forms/Form_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureResources_win.h"
#include "forms/TextBox_win.h"

ctlButton::ctlButton(Container& container, std::u16string name, int16_t index)
    : UserControl(container, std::move(name), index) {
    // The fade clock, idle until a fade starts.
    fadeTimer_.SetEnabled(false);
    fadeTimer_.SetInterval(1);
    fadeTimer_.Tick.Connect([this] { FadeTick(); });
}

ctlButton::~ctlButton() {
    // Covers hooks that are still in place at this point; the tooltip window belongs to this
    // object and is destroyed only here or when CreateTooltip replaces it.
    if (hooks_) UnhookAll();
    if (tooltipWindow_) DestroyWindow(tooltipWindow_);
}

// ---- the properties the base control also has ----

void ctlButton::SetEnabled(bool on) {
    // The saved set's Enabled is the button's own; the extender's copy of
    // it is read with the rest of the set.
    if (siting_) return;
    ButtonProperties::SetEnabled(on);
}

void ctlButton::SetFont(const FontSpec& font) { ButtonProperties::SetFont(font); }
void ctlButton::SetForeColor(int32_t color) { ButtonProperties::SetForeColor(color); }
void ctlButton::SetBackColor(int32_t color) { ButtonProperties::SetBackColor(color); }

// Both bases take the flag and have to agree: RedrawButton asks the button's own, while the base
// control has its own setter.
void ctlButton::SetRefresh(bool on) {
    UserControl::SetRefresh(on);
    ButtonProperties::SetRefresh(on);
}

void ctlButton::SetIcon(ComPtr<IPicture> icon) {
    icon_ = std::move(icon);
    // The resource name is cleared because it no longer describes the picture;
    // UserControl_ReadProperties loads the icon from that name.
    SetIconResource({});
    Notice(u"Icon");
    RedrawButton(true);
}

void ctlButton::Notice(std::u16string_view key) { PropertyChanged(key); }

void ctlButton::FontChanged() { Canvas().SetFont(Font()); }

// ---- the saved set and the control's life ----

void ctlButton::Site(const PropertySet* design) {
    // While this is set SetEnabled does nothing. UserControl_ReadProperties clears it early, so
    // the button's own Enabled gets through.
    siting_ = true;
    UserControl::Site(design);
    siting_ = false;
}

void ctlButton::UserControl_Initialize() {
    txtText_ = Children().Add<TextBox>(u"txtText");
    cmbCombo_ = Children().Add<ComboBox>(u"cmbCombo");
    // Both fields start hidden, and the null test allows for a child that could not be added.
    for (Control* field : {static_cast<Control*>(txtText_), static_cast<Control*>(cmbCombo_)})
        if (field) field->SetVisible(false);
    ConnectFields();
}

void ctlButton::UserControl_InitProperties() {
    const FontSpec ambient = AmbientFont();
    ButtonProperties::InitProperties(ambient, (CurrentSystemVersion().platformId & 2) != 0);
    Canvas().SetFont(Font());
    if (txtText_) txtText_->SetFont(ambient);
    if (cmbCombo_) cmbCombo_->SetFont(ambient);
}

void ctlButton::UserControl_ReadProperties(const PropertySet& set) {
    siting_ = false;
    ButtonProperties::ReadProperties(set, AmbientFont());
    // Passes the Refresh just read on to the base control, as SetRefresh does for later changes.
    UserControl::SetRefresh(ButtonProperties::Refresh());
    Canvas().SetFont(Font());
    if (txtText_) txtText_->SetFont(Font());
    if (cmbCombo_) cmbCombo_->SetFont(Font());
    icon_ = LoadPictureResource(IconResource());
    // Only a loaded button hooks (the forms run in run mode only).
    HookWindows();
}

void ctlButton::UserControl_WriteProperties(PropertySet& set) { ButtonProperties::WriteProperties(set, AmbientFont()); }

void ctlButton::UserControl_Resize() {
    gripRect_ = GripRectFor(ScaleWidth(), ScaleHeight());
    RedrawButton(false);
}

void ctlButton::UserControl_Terminate() {
    // The count-down and the hooks stop first. The fade timer is off before offscreen_ is emptied,
    // so no later tick finds its picture gone halfway through a fade.
    StartStopTimer(false);
    UnhookAll();
    icon_.reset();
    fadeTimer_.SetEnabled(false);
    StatusText.Raise(u"Terminating Subclassing");
    offscreen_ = OffscreenPicture();
}

// ---- redraw and fade-in ----

void ctlButton::RedrawButton(bool fade) {
    if (!Refresh() || !CanRepaint()) return;
    offscreen_ = OffscreenPicture();  // the old picture goes first
    offscreen_ = OffscreenPicture(RoundHalfEven(ScaleWidth()), RoundHalfEven(ScaleHeight()));
    if (offscreen_.dc()) PaintButton(offscreen_.dc(), Status());
    // Queued messages run here and may change the button, so the fade conditions below are read
    // with whatever values they leave.
    DoEvents();
    // A speed of 0 would stop the timer after its first tick, the new look
    // barely begun: it is shown at once instead.
    if (ShowEffect() && fade && Enabled() && EffectSpeed() != 0) {
        // The first tick comes after an interval of 1; FadeTick then sets the pace to EffectSpeed.
        fadeAlpha_ = 1;
        fadeTimer_.SetInterval(1);
        fadeTimer_.SetEnabled(true);
    } else {
        // At 255 FadeTick takes its final branch, which also stops a fade still running from an
        // earlier redraw.
        fadeAlpha_ = 255;
        FadeTick();
    }
}

void ctlButton::FadeTick() {
    fadeTimer_.SetInterval(EffectSpeed());  // values outside 0..65535 keep the pace
    // A speed set to 0 in the middle of a fade finishes it on this tick.
    if (EffectSpeed() == 0) fadeAlpha_ = 255;
    if (fadeAlpha_ >= 255) {
        fadeTimer_.SetEnabled(false);
        ShowOffscreen(255);
    } else {
        // Starting from 1, status 0 reaches 255 in 17 ticks, status 2 in 5 and the others in 9.
        // One more tick then takes the branch above and stops the timer.
        fadeAlpha_ += Status() == 0 ? 15 : Status() == 2 ? 60 : 30;
        if (fadeAlpha_ > 255) fadeAlpha_ = 255;
        ShowOffscreen(static_cast<uint8_t>(fadeAlpha_));
    }
    Canvas().Refresh();
    DoEvents();
}

void ctlButton::ShowOffscreen(uint8_t alpha) {
    // Without a picture there is nothing to blend, as after termination.
    if (!offscreen_.dc()) return;
    // The size is read anew; a picture painted at another size shows where
    // both overlap.
    const int32_t w = std::min(RoundHalfEven(ScaleWidth()), offscreen_.width());
    const int32_t h = std::min(RoundHalfEven(ScaleHeight()), offscreen_.height());
    if (w < 1 || h < 1) return;
    // The last 0 leaves out per-pixel alpha, so the constant alpha alone sets the strength.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    AlphaBlend(Canvas().hDC(), 0, 0, w, h, offscreen_.dc(), 0, 0, w, h, blend);
}

void ctlButton::BlendContainerBackground(HDC target, uint8_t alpha) { BlendContainerPicture(target, alpha); }

// ---- tooltip ----

void ctlButton::CreateTooltip() {
    if (!Enabled() || Status() == 2) return;
    // One tooltip window at a time. The handle is overwritten straight after, with null if
    // creation fails, so a destroyed window is not destroyed again.
    if (tooltipWindow_) DestroyWindow(tooltipWindow_);
    const DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX | (TooltipType() == 1 ? TTS_BALLOON : 0);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    tooltipWindow_ = CreateWindowExW(TooltipRightToLeft() ? WS_EX_LAYOUTRTL : 0, TOOLTIPS_CLASSW, nullptr, style,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWnd(), nullptr,
                                     instance, nullptr);
    if (!tooltipWindow_) return;
    // The shadow is a style of the window class, not of this one window, so other tooltips of the
    // same class in the process get it too.
    SetClassLongPtrW(tooltipWindow_, GCL_STYLE, GetClassLongPtrW(tooltipWindow_, GCL_STYLE) | CS_DROPSHADOW);
    RECT client{};
    GetClientRect(hWnd(), &client);
    const std::wstring text = ToWide(Tooltip());
    TOOLINFOW tool{};
    tool.cbSize = sizeof(TOOLINFOW);
    // TTF_IDISHWND makes uId a window handle, so the whole button is the tool. TTF_SUBCLASS lets
    // the tooltip see the mouse messages itself, with no relaying from here.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | (TooltipCentered() ? TTF_CENTERTIP : 0);
    tool.hwnd = hWnd();
    tool.uId = reinterpret_cast<UINT_PTR>(hWnd());
    tool.rect = client;
    tool.hinst = instance;
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tooltipWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!TooltipTitle().empty()) {
        const std::wstring title = ToWide(TooltipTitle());
        SendMessageW(tooltipWindow_, TTM_SETTITLEW, static_cast<WPARAM>(ToolTipIcon()),
                     reinterpret_cast<LPARAM>(title.c_str()));
    }
    // Setting a maximum width also turns on wrapping; without it a long text stays on one line.
    SendMessageW(tooltipWindow_, TTM_SETMAXTIPWIDTH, 0, 240);
}
