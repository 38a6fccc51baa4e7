/*
 * Connects the scroll-bar model to a real window. Loading or creating the control detects the
 * visual style and hooks the window once; from then on the hooked messages drive the model's
 * press, move, timer and release handling. The model calls back through the host methods for
 * sizes, pointer, timers and repaints, and all of these cope with a window that does not exist.
 * Ending the control removes the hooks before it stops the timers.
 */
#include "controls/scrollbar/ctlScrollbar_win.h"

#include <windowsx.h>

#include "base/SystemVersion.h"
#include "controls/WindowTimers_win.h"
#include "controls/scrollbar/ScrollBarLook.h"
#include "controls/scrollbar/VisualStyleApi_win.h"
#include "forms/ControlFactory_win.h"

#ifndef WM_THEMECHANGED
#define WM_THEMECHANGED 0x031A
#endif

// The model gets a reference to an object still under construction; this works because its
// constructor only stores the reference and calls nothing on it.
ctlScrollbar::ctlScrollbar(Container& container, std::u16string name, int16_t index)
    : UserControl(container, std::move(name), index), model_(*this), kit_(L"ctlScrollbar", this) {}

void ctlScrollbar::UserControl_Initialize() {
    // The 50 % track brush: rows of 0xAA and 0x55, each a 16-bit word.
    const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    // Each row's eight pixels come from the low byte of its word: 0xAA is 10101010 and 0x55 is
    // 01010101, so set and clear pixels alternate both ways like a chessboard.
    UniqueGdiObject pattern(CreateBitmap(8, 8, 1, 1, rows));
    if (pattern) patternBrush_.reset(CreatePatternBrush(static_cast<HBITMAP>(pattern.get())));
}

void ctlScrollbar::UserControl_InitProperties() {
    model_.Relayout();
    // The forms run in run mode only: a bar made in code runs as one loaded
    // from a saved set does.
    StartRunning();
}

void ctlScrollbar::UserControl_ReadProperties(const PropertySet& set) {
    model_.ReadProperties(set);
    // Calls the base directly, since the model already holds the flag just read; the control's own
    // SetEnabled would store it again and ask for a repaint.
    UserControl::SetEnabled(model_.Enabled());
    StartRunning();
}

void ctlScrollbar::StartRunning() {
    DetectVisualStyle();
    // hooked_ keeps a second call from hooking twice. With no window or a failed subclassing it
    // stays false, so a later call can try again. The detection above must come first because
    // isXp_ decides on the theme message below.
    if (hooked_ || !hWnd() || !kit_.ssc_Subclass(hWnd())) return;
    hooked_ = true;
    // Paint and size are taken before the window's own handling, so that bHandled can replace it.
    // The messages below come after it and add to what the window has already done.
    kit_.AddHookMessage(hWnd(), WM_PAINT, HookPhase::Before);
    kit_.AddHookMessage(hWnd(), WM_SIZE, HookPhase::Before);
    for (UINT msg : {WM_CANCELMODE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_TIMER,
                     WM_SYSCOLORCHANGE})
        kit_.AddHookMessage(hWnd(), static_cast<int32_t>(msg), HookPhase::After);
    if (isXp_) kit_.AddHookMessage(hWnd(), WM_THEMECHANGED, HookPhase::After);
}

void ctlScrollbar::UserControl_Terminate() {
    // With the hooks gone first, a timer message still waiting in the queue no longer reaches the
    // model.
    kit_.UnhookAll();
    hooked_ = false;
    StopTimer(3);
    StopTimer(1);
    StopTimer(2);
}

void ctlScrollbar::DetectVisualStyle() {
    isXp_ = IsXpVersion(CurrentSystemVersion());
    // On a system where isXp_ is false, the style test is not even asked, so the library is not
    // loaded for it.
    isThemed_ = isXp_ && VisualStyleApi().StyleActive();
}

void ctlScrollbar::SetEnabled(bool on) {
    UserControl::SetEnabled(on);
    model_.SetEnabledFlag(on);
    Repaint();
}

// The main window gives the bars their see-through again after every
// picture; the same value paints nothing.
void ctlScrollbar::SetTransparent(uint8_t alpha) {
    if (alpha == model_.Transparent()) return;
    model_.SetTransparentValue(alpha);
    PropertyChanged(u"Transparent");
    Repaint();
}

void ctlScrollbar::SetBackColor(int32_t color) {
    backColor_ = color;
    PropertyChanged(u"BackColor");
    WindowDC dc(hWnd());
    if (dc.get()) PaintBar(dc.get());
}

void ctlScrollbar::zSubclass_Proc(bool, bool& bHandled, LRESULT& lReturn, HWND wnd, UINT msg, WPARAM wp, LPARAM lp,
                                  LONG_PTR&) {
    if (wnd != hWnd()) return;
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also marks the window as painted. Since the base is kept from this message,
        // leaving it out would make Windows send WM_PAINT again and again.
        if (HDC dc = BeginPaint(wnd, &ps)) {
            PaintBar(dc);
            EndPaint(wnd, &ps);
        }
        bHandled = true;
        lReturn = 0;
        break;
    }
    case WM_SIZE:
        // The base never sees the size: keep its surface, which the
        // see-through measures the bar by, in step.
        Canvas().Resize(LOWORD(lp), HIWORD(lp));
        model_.Relayout();
        bHandled = true;
        lReturn = 0;
        break;
    // Windows sends the cancel message when, for instance, a dialog opens during a press. It ends
    // the press like a button release, so no auto-repeat or drag is left running.
    case WM_CANCELMODE:
    case WM_LBUTTONUP:
        model_.Release();
        break;
    case WM_MOUSEMOVE:
        model_.MouseMove(static_cast<uint32_t>(wp), static_cast<uint32_t>(lp));
        break;
    case WM_LBUTTONDOWN:
        model_.Press(static_cast<uint32_t>(lp));
        break;
    case WM_LBUTTONDBLCLK: {
        // The second press of a double click is a press where it happened
        // (no system-wide injected press, which could land elsewhere).
        int16_t button = kLeftButton, shift = ShiftState();
        // The event takes its arguments by reference and needs variables. Press below uses the
        // original lp, so a handler that changes x or y does not move the press.
        float x = EventX(GET_X_LPARAM(lp)), y = EventY(GET_Y_LPARAM(lp));
        MouseDown.Raise(button, shift, x, y);
        model_.Press(static_cast<uint32_t>(lp));
        break;
    }
    case WM_TIMER:
        model_.Timer(static_cast<int32_t>(wp));
        break;
    case WM_SYSCOLORCHANGE:
        Repaint();
        break;
    case WM_THEMECHANGED:
        // Detection runs before the event, so handlers already see the new IsThemed.
        DetectVisualStyle();
        ThemeChanged.Raise();
        Repaint();
        break;
    default:
        break;
    }
}

int32_t ctlScrollbar::ClientWidth() {
    RECT r{};
    if (hWnd()) GetClientRect(hWnd(), &r);
    // A client rectangle starts at 0, so its right edge is the width; without a window the result
    // is 0.
    return r.right;
}

int32_t ctlScrollbar::ClientHeight() {
    RECT r{};
    if (hWnd()) GetClientRect(hWnd(), &r);
    return r.bottom;
}

int32_t ctlScrollbar::SystemArrowLength(bool vertical) {
    return GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
}

void ctlScrollbar::PointerNow(int32_t& x, int32_t& y) {
    POINT at{};
    GetCursorPos(&at);
    // Outside the window the converted position can be negative or beyond the client size, which
    // is how the hover check can tell that the pointer has left.
    if (hWnd()) ScreenToClient(hWnd(), &at);
    x = at.x;
    y = at.y;
}

void ctlScrollbar::StartTimer(int32_t id, uint32_t milliseconds) {
    // With no callback given, each expiry arrives as WM_TIMER, which the hook passes to the model
    // with the same id.
    if (hWnd()) WindowTimers().Set(hWnd(), static_cast<UINT_PTR>(id), milliseconds, nullptr);
}

void ctlScrollbar::StopTimer(int32_t id) {
    if (hWnd()) WindowTimers().Kill(hWnd(), static_cast<UINT_PTR>(id));
}

void ctlScrollbar::Repaint() {
    // Only marks the window for painting, so several requests can merge into one WM_PAINT. FALSE
    // leaves out the background erase, which would flicker before the bar is drawn over it.
    if (hWnd()) InvalidateRect(hWnd(), nullptr, FALSE);
}

void RegisterScrollBarControl() { RegisterControlKind(u"ctlScrollbar", MakerOf<ctlScrollbar>()); }
