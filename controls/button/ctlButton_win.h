// ctlButton: the owner-drawn control every window builds its buttons,
// toggles, option groups, splitters, status and title bars, in-place
// fields, pickers, progress bars and count-down timers from. Its properties,
// defaults, saved set and events are ButtonProperties (portable); this class
// gives them the window: the off-screen painting of 25 styles, the fade-in,
// the see-through from the container's picture, the window region, the
// icon, the texts and the tooltip; and its input: the hooks of its own
// window and its form (messages seen after the window's own procedure),
// the modes (toggles, option groups, status and title bars that move and
// size their form, in-place fields, pickers) and the count-down timer.
//
//     auto* ok = form.Children().Add<ctlButton>(u"cmdOK", kNoIndex, &design);
//     ok->Move(8, 8, 80, 24);
//     ok->SetStyle(10);
//     ok->SetCaption(u"确定");
//     ok->Click.Connect([&] { ... });
//
// A button created with a saved set (even an empty one) is a loaded button;
// one created without is a new instance.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/cSubclass_win.h"
#include "base/WinHandles_win.h"
#include "controls/ISeeThroughControl.h"
#include "controls/button/ButtonLayers.h"
#include "controls/button/ButtonProperties.h"
#include "controls/button/PopupMenuItems.h"
#include "forms/OffscreenPicture_win.h"
#include "forms/Timer_win.h"
#include "forms/UserControl_win.h"

class ComboBox;
class TextBox;

// Asks the system for one WM_MOUSELEAVE (TrackMouseEvent, or the common
// controls' _TrackMouseEvent when user32 has none). Tests put their own in
// place: under Xvfb the real pointer is elsewhere and a leave would come at
// once. Returns the one it replaces; an empty one brings back the system's.
using MouseLeaveRequest = std::function<bool(TRACKMOUSEEVENT& request, bool user32)>;
MouseLeaveRequest SetMouseLeaveRequest(MouseLeaveRequest request);

class ctlButton : public UserControl, public ButtonProperties, public ISeeThroughControl, private ISubclassClient {
public:
    ctlButton(Container& container, std::u16string name, int16_t index);
    ~ctlButton() override;
    std::u16string_view Kind() const override { return u"ctlButton"; }

    // The button's own events and properties where the base control has
    // members of the same name (its window stays enabled whatever Enabled
    // says; Font, ForeColor and BackColor are the button's).
    using ButtonEvents::Click;
    using ButtonEvents::DblClick;
    using ButtonEvents::KeyDown;
    using ButtonEvents::KeyPress;
    using ButtonEvents::KeyUp;
    using ButtonEvents::MouseDown;
    using ButtonEvents::MouseMove;
    using ButtonEvents::MouseUp;
    using ButtonProperties::BackColor;
    using ButtonProperties::Enabled;
    using ButtonProperties::Font;
    using ButtonProperties::ForeColor;
    using ButtonProperties::Refresh;
    void SetEnabled(bool on) override;
    void SetFont(const FontSpec& font) override;
    void SetForeColor(int32_t color) override;
    void SetBackColor(int32_t color) override;
    void SetRefresh(bool on) override;
    // The see-through: Transparent sets the later looks too.
    uint8_t Transparent() const override { return ButtonProperties::Transparent(); }
    void SetTransparent(uint8_t alpha) override { ButtonProperties::SetTransparent(alpha); }
    void BlendBackgroundAgain() override { RedrawButton(true); }

    // The icon picture (a bitmap or an icon); the set repaints.
    IPicture* Icon() const { return icon_.get(); }
    void SetIcon(ComPtr<IPicture> icon);

    // Paints the current look off-screen and shows it, faded in over a few
    // ticks of the fade timer when ShowEffect is on, fade is asked for and
    // the button is enabled. Nothing while Refresh is False.
    void RedrawButton(bool fade);
    // The whole look of the status into a DC holding a picture of the
    // control's size (RedrawButton's off-screen picture; also for tests and
    // benchmarks). Sets the window region in the painted pass.
    void PaintButton(HDC target, int32_t status);
    // The container's picture under the control over target at the
    // constant alpha (255 shows only the container).
    void BlendContainerBackground(HDC target, uint8_t alpha);

    // A bitmap or icon (hImage) with its mask colour or own mask made
    // transparent, an optional shadow (ShadowColor -1: none; opacity 0 to
    // 100; offsets below 1 as 1), blended stretched into (X, Y, W, H) at
    // MaxAlpha over its own per-pixel alpha.
    void PaintImage(HANDLE hImage, HDC hdc, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t maxAlpha,
                    int32_t maskColor, int32_t shadowColor, int32_t shadowOpacity, int32_t xOffset, int32_t yOffset);

    // The fade in progress (for the tests of the fade).
    Timer& FadeTimer() { return fadeTimer_; }
    int32_t FadeAlpha() const { return fadeAlpha_; }
    // The size grip's rectangle of the last resize.
    const GripBox& GripRect() const { return gripRect_; }
    // The tooltip window of the last CreateTooltip, or null.
    HWND TooltipWindow() const { return tooltipWindow_; }
    // Builds the tooltip window from the Tooltip properties (nothing while
    // disabled or pressed).
    void CreateTooltip();

    // The hooks' callback: every registered message of the own window and
    // the form, after the window's own procedure; raises the events and
    // changes the looks. It never handles a message or changes its result.
    void zSubclass_Proc(bool bBefore, bool& bHandled, LRESULT& lReturn, HWND lng_hWnd, UINT uMsg, WPARAM wParam,
                        LPARAM lParam, LONG_PTR& lUserValue) override;
    // Whether the own window and the form are hooked (a loaded button on a
    // system with mouse-leave tracking, until the form unloads).
    bool Hooked() const { return static_cast<bool>(hooks_); }
    void UnhookAll();

    // The click action of the Mode without a click; fullselect selects the
    // whole text of an open field.
    void ClickIt(bool fullselect = false);
    bool TextBoxVisible() const;
    bool IsLayeredWindow(HWND wnd) const;
    void SetLayeredWindow(HWND wnd, bool layered, uint8_t alpha = 230);

    // A popup menu of the request's items at (x, y) (the pointer's for -1),
    // or below the window `below`; the chosen item's index, -1 when none was
    // chosen or there are no items. Flag lists without "|" come back blanked.
    int32_t PopupMenu(PopupMenuRequest& request, HWND below = nullptr);
    // The folder browser over owner; "" when cancelled.
    std::u16string SelectForFolder(HWND owner, const std::u16string& title);
    // Opens the caption when it names an existing file or folder.
    void ShellOpen();

    // The count-down timer (for its tests).
    bool TimerRunning() const override { return timerRunning_; }
    int32_t ElapsedMs() const { return elapsedMs_; }
    bool MouseInside() const { return mouseInside_; }

protected:
    void Site(const PropertySet* design) override;
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const PropertySet& set) override;
    void UserControl_WriteProperties(PropertySet& set) override;
    void UserControl_Resize() override;
    void UserControl_Terminate() override;
    void UserControl_GotFocus() override { hasFocus_ = true; }
    void UserControl_LostFocus() override { hasFocus_ = false; }
    void UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void UserControl_Click() override;

    // ButtonProperties
    void Notice(std::u16string_view key) override;
    void Repaint(bool fade) override { RedrawButton(fade); }
    void FontChanged() override;
    void UncheckGroup(bool value) override;
    void StartStopTimer(bool start) override;
    void SetProcessPriority(int32_t priorityClass) override;

private:
    void FadeTick();
    void ShowOffscreen(uint8_t alpha);
    void PaintSharedLayers(HDC target, int32_t painted, int32_t w, int32_t h);
    void PaintThemedBackground(HDC target, int32_t painted, int32_t w, int32_t h);
    void PaintTexts(HDC target, int32_t painted, int32_t w, int32_t h);
    void DrawCaptionText(HDC dc, const std::u16string& text, const RECT& rect, int32_t color, UINT format);
    void SetWindowRegion(int32_t w, int32_t h);

    void HookWindows();
    void TrackMouseLeave(HWND wnd);
    void OwnMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    void FormMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CountdownTickNow();
    void RunModeAction();
    void ReleaseChecks();

    // The in-place fields.
    void ConnectFields();
    void OpenTextField();
    void OpenComboList();
    void TextFieldChanged();
    void TextFieldKeyDown(int16_t& keyCode, int16_t shift);
    void TextFieldKeyPress(int16_t& keyAscii);
    void SelectTimePart();
    void CommitCombo(bool fade);
    FontSpec FieldFont();
    int32_t TitleArea() const;

    // The pickers.
    void PickFolder();
    void PickFile();

    TextBox* txtText_ = nullptr;
    ComboBox* cmbCombo_ = nullptr;
    ComPtr<IPicture> icon_;
    Timer fadeTimer_;
    OffscreenPicture offscreen_;
    int32_t fadeAlpha_ = 255;
    GripBox gripRect_;
    bool hasFocus_ = false;
    bool siting_ = false;  // the extender's keys are being applied
    HWND tooltipWindow_ = nullptr;

    // The hooks and what they track.
    std::unique_ptr<cSubclass> hooks_;
    HWND hookedForm_ = nullptr;
    bool useUser32Tracking_ = false;
    bool parentActive_ = false;
    bool hoverTracked_ = false;
    bool mouseInside_ = false;
    bool parentMoving_ = false;
    int16_t lastShift_ = 0;  // of the last mouse message: a move, a press or a release
    float lastX_ = 0, lastY_ = 0;
    MINMAXINFO sizeLimits_{};

    // The count-down timer.
    bool timerRunning_ = false;
    int32_t elapsedMs_ = 0;

    // The time field's caret as its key-down handling saved it.
    int32_t savedSelStart_ = 0;
    int32_t savedSelLength_ = 0;
};
