/*
 * Ties a control object to a child window and turns the window's messages into the control's
 * events. Messages enter through ControlWindowProc for the forms' own window class and through
 * SubclassProc for system classes; both lead to Dispatch and OnMessage, where RaiseInputEvents
 * runs before the default handling. PartProc feeds the keys and focus changes of an inner edit
 * window into the same events. A window property leads from a handle back to its object, and
 * ReleaseWindow cuts these ties before the object lets go of the window.
 */
#include "forms/Control_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <vector>

#include "app/DispatchFrame_win.h"
#include "base/WideText_win.h"
#include "forms/Container_win.h"
#include "forms/Form_win.h"
#include "forms/ModalWindows_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/Surface_win.h"
#include "forms/UserControl_win.h"
#include "forms/WindowClass_win.h"

namespace {
const wchar_t kControlProperty[] = L"QmControl";
constexpr UINT_PTR kSubclassId = 0x514D;  // 'QM'

int16_t ButtonOfMessage(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return kLeftButton;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return kRightButton;
    // Whatever is neither left nor right counts as the middle button, so callers pass button
    // messages only.
    default: return kMiddleButton;
    }
}

int16_t ButtonsOfState(WPARAM wp) {
    int16_t buttons = 0;
    if (wp & MK_LBUTTON) buttons |= kLeftButton;
    if (wp & MK_RBUTTON) buttons |= kRightButton;
    if (wp & MK_MBUTTON) buttons |= kMiddleButton;
    return buttons;
}

LPCWSTR CursorOf(int16_t pointer) {
    switch (pointer) {
    case 1: return IDC_ARROW;
    case 2: return IDC_CROSS;
    case 3: return IDC_IBEAM;
    case 5: case 15: return IDC_SIZEALL;
    case 6: return IDC_SIZENESW;
    case 7: return IDC_SIZENS;
    case 8: return IDC_SIZENWSE;
    case 9: return IDC_SIZEWE;
    case 10: return IDC_UPARROW;
    case 11: return IDC_WAIT;
    case 12: return IDC_NO;
    case 13: return IDC_APPSTARTING;
    case 14: return IDC_HELP;
    // 0, 4 and unknown numbers give null, which WM_SETCURSOR takes as a sign to leave the cursor
    // to the default handling.
    default: return nullptr;
    }
}

// The user controls the control is a part of, outermost first. A control
// the form put into a user control (a swatch in a status bar) is the
// form's own: that user control does not see its keys.
std::vector<UserControl*> OwningUserControls(Control& control) {
    std::vector<UserControl*> found;
    const Form& form = control.ParentForm();
    // Climbs until it reaches a control that the form itself lists. For a button inside user
    // control A, which stands inside B on the form, neither the button nor A is listed, so A and
    // then B are noted. Inserting at the front gives B, A.
    for (Control* c = &control; form.FindControl(c->Name(), c->Index()) != c;) {
        Control* owner = c->ContainerOf().AsControl();
        if (!owner) break;
        if (auto* uc = dynamic_cast<UserControl*>(owner)) found.insert(found.begin(), uc);
        c = owner;
    }
    return found;
}
}  // namespace

LRESULT CALLBACK ControlWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    const DispatchFrame frame(wnd);
    auto* control = WindowOwner<Control>(wnd, msg, lp);
    if (!control) return DefWindowProcW(wnd, msg, wp, lp);
    // Windows sends more messages before CreateWindowExW returns, and DefaultProc needs the handle
    // for them, so it is stored this early.
    if (msg == WM_NCCREATE) control->hwnd_ = wnd;
    return control->Dispatch(msg, wp, lp);
}

Control::Control(Container& container, std::u16string name, int16_t index)
    : container_(container), name_(std::move(name)), index_(index) {
    font_ = container.FontForChildren();
    fontHandle_ = CreateFontFromSpec(font_);
}

Control::~Control() {
    if (hwnd_) {
        HWND wnd = hwnd_;
        // The ties are cut before DestroyWindow, because the messages it sends must not reach an
        // object whose derived part is already gone.
        ReleaseWindow();
        DestroyWindow(wnd);
    }
}

void Control::ReleaseWindow() {
    // May be reached twice, from WM_NCDESTROY and from the destructor; the second call ends here.
    // The handle is cleared last because the steps before it use it.
    if (!hwnd_) return;
    ParentForm().ForgetControl(*this);
    if (part_) RemoveWindowSubclass(part_, PartProc, kSubclassId);
    part_ = nullptr;
    RemovePropW(hwnd_, kControlProperty);
    if (ownClass_) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    else RemoveWindowSubclass(hwnd_, SubclassProc, kSubclassId);
    hwnd_ = nullptr;
}

Form& Control::ParentForm() const { return container_.OwningForm(); }

Control* Control::FromHandle(HWND wnd) {
    return wnd ? static_cast<Control*>(GetPropW(wnd, kControlProperty)) : nullptr;
}

bool Control::CreateControlWindow(const wchar_t* className, DWORD style, DWORD exStyle, const std::wstring& text,
                                  int32_t width, int32_t height) {
    ownClass_ = className == kOwnClass || std::wstring_view(className) == kOwnClass;
    if (ownClass_ && !RegisterFormsClass(kOwnClass, ControlWindowProc)) return false;
    HWND parent = container_.ContainerWindow();
    // Created hidden even if the style asks otherwise, so that Site or RecreateWindow can show it
    // once it is placed and set up. The object's pointer goes along only for the own class; a
    // system class is subclassed after its creation instead.
    HWND wnd = CreateWindowExW(exStyle, className, text.c_str(), (style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_VISIBLE, 0,
                               0, width, height, parent, nullptr, GetModuleHandleW(nullptr), ownClass_ ? this : nullptr);
    if (!wnd) return false;
    hwnd_ = wnd;
    SetPropW(wnd, kControlProperty, this);
    if (!ownClass_) SetWindowSubclass(wnd, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    if (fontHandle_) SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle_.get()), FALSE);
    ParentForm().NoteControl(*this);
    return true;
}

bool Control::RecreateWindow(const wchar_t* className, DWORD style, DWORD exStyle) {
    if (!hwnd_) return false;
    // Place and text are read before the old window goes. If the new one cannot be made, the
    // control is left without a window.
    const RECT placed = PixelRect();
    const std::wstring text = WindowText(hwnd_);
    HWND old = hwnd_;
    ReleaseWindow();
    DestroyWindow(old);
    if (!CreateControlWindow(className, style, exStyle, text, placed.right - placed.left, placed.bottom - placed.top))
        return false;
    // The new window starts at 0,0, enabled and hidden, so place, Enabled, Visible and tool tip
    // are applied again from what was read or kept.
    MoveWindow(hwnd_, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top, FALSE);
    EnableWindow(hwnd_, enabled_);
    if (visible_) ShowWindow(hwnd_, SW_SHOWNA);
    if (!toolTip_.empty()) ParentForm().SetToolTip(hwnd_, ToWide(toolTip_));
    return true;
}

void Control::HookPartWindow(HWND part) {
    // One part at a time: a further call does nothing until the first part is gone or released.
    if (!part || part_) return;
    part_ = part;
    SetWindowSubclass(part, PartProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Control::SubclassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    const DispatchFrame frame(wnd);
    auto* control = reinterpret_cast<Control*>(ref);
    // After ReleaseWindow the stored handle no longer matches, and the message gets the default
    // handling alone.
    if (!control || control->hwnd_ != wnd) return DefSubclassProc(wnd, msg, wp, lp);
    return control->Dispatch(msg, wp, lp);
}

LRESULT CALLBACK Control::PartProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    const DispatchFrame frame(wnd);
    auto* control = reinterpret_cast<Control*>(ref);
    // The part may be destroyed before its control. Clearing part_ here keeps ReleaseWindow from
    // using a dead handle later.
    if (!control || msg == WM_NCDESTROY) {
        RemoveWindowSubclass(wnd, PartProc, kSubclassId);
        if (control) control->part_ = nullptr;
        return DefSubclassProc(wnd, msg, wp, lp);
    }
    if (control->disconnected_) return DefSubclassProc(wnd, msg, wp, lp);
    switch (msg) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_CHAR: case WM_KEYUP: case WM_SYSKEYUP:
    case WM_SETFOCUS: case WM_KILLFOCUS: {
        LRESULT result = 0;
        // The inner window holds the keyboard focus in place of the control, so its keys and focus
        // changes must count as the control's. True means the message ends here with result as its
        // answer.
        if (control->RaiseInputEvents(wnd, msg, wp, lp, result)) return result;
        break;
    }
    case WM_MOUSEWHEEL:
        // A wheel notch is the control's, as Windows' edit part hands it on
        // to the combo box around it; Wine's edit part keeps it.
        if (control->hwnd_) return SendMessageW(control->hwnd_, msg, wp, lp);
        break;
    default:
        break;
    }
    return DefSubclassProc(wnd, msg, wp, lp);
}

LRESULT Control::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCDESTROY) {
        // ReleaseWindow clears hwnd_, so the handle is copied for the last default call. This
        // comes before the disconnected_ test because the ties must be cut in that state too.
        HWND wnd = hwnd_;
        const bool own = ownClass_;
        ReleaseWindow();
        return own ? DefWindowProcW(wnd, msg, wp, lp) : DefSubclassProc(wnd, msg, wp, lp);
    }
    // A disconnected control raises no events, but its window goes on working by default.
    if (disconnected_) return DefaultProc(msg, wp, lp);
    return OnMessage(msg, wp, lp);
}

LRESULT Control::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
    // An event raised just before may have ended the window; there is then nothing left to pass
    // the message to.
    if (!hwnd_) return 0;
    return ownClass_ ? DefWindowProcW(hwnd_, msg, wp, lp) : DefSubclassProc(hwnd_, msg, wp, lp);
}

LRESULT Control::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (RaiseInputEvents(hwnd_, msg, wp, lp, result)) return result;
    return DefaultProc(msg, wp, lp);
}

int16_t Control::ShiftState() {
    int16_t shift = 0;
    // GetKeyState sets the top bit while a key is down, which makes its result negative. Shift and
    // Ctrl together give 1 | 2 = 3.
    if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) shift |= kCtrlMask;
    if (GetKeyState(VK_MENU) < 0) shift |= kAltMask;
    return shift;
}

int16_t Control::ShiftOfMouseMessage(WPARAM wp) {
    int16_t shift = 0;
    if (wp & MK_SHIFT) shift |= kShiftMask;
    if (wp & MK_CONTROL) shift |= kCtrlMask;
    // Mouse messages carry Shift and Ctrl in wParam but not Alt, so Alt is asked from the keyboard
    // state.
    if (GetKeyState(VK_MENU) < 0) shift |= kAltMask;
    return shift;
}

// Scaled but not shifted: the position stays relative to the window that got the message.
float Control::EventX(int32_t px) const { return container_.ToChildScaleX(px); }
float Control::EventY(int32_t px) const { return container_.ToChildScaleY(px); }

bool Control::RaiseInputEvents(HWND from, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // from is the window the message came to, either the control's own or its hooked part. The
    // method returns true when the message is finished and result holds its answer; false lets the
    // default handling follow, as it does after every mouse event.
    const bool own = from == hwnd_;
    const auto x = [&] { return EventX(GET_X_LPARAM(lp)); };
    const auto y = [&] { return EventY(GET_Y_LPARAM(lp)); };
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK: {
        const int16_t button = ButtonOfMessage(msg);
        if (button == kLeftButton) afterDoubleClick_ = false;
        buttonsDown_ |= button;
        if (ownClass_) {
            // With the mouse captured, the release arrives even when the pointer has left the
            // window. System controls are left to manage their own capture.
            SetCapture(hwnd_);
            if (FocusOnPress() && GetFocus() != hwnd_) ::SetFocus(hwnd_);
        }
        RaiseMouseDown(button, ShiftOfMouseMessage(wp), x(), y());
        return false;
    }
    case WM_LBUTTONDBLCLK:
        buttonsDown_ |= kLeftButton;
        if (ownClass_) SetCapture(hwnd_);
        // Where double clicks are reported, DblClick stands in for the second MouseDown and the
        // flag holds back the second Click: MouseDown, MouseUp, Click, DblClick, MouseUp. Other
        // controls get a plain second MouseDown.
        if (RaisesDblClick()) {
            afterDoubleClick_ = true;
            RaiseDblClick();
        } else {
            RaiseMouseDown(kLeftButton, ShiftOfMouseMessage(wp), x(), y());
        }
        return false;
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: {
        const int16_t button = ButtonOfMessage(msg);
        buttonsDown_ &= static_cast<int16_t>(~button);
        // Capture lasts until the last button is up: with left and right held buttonsDown_ is 3,
        // releasing left leaves 2, and only releasing right gives 0.
        if (ownClass_ && buttonsDown_ == 0 && GetCapture() == hwnd_) ReleaseCapture();
        RaiseMouseUp(button, ShiftOfMouseMessage(wp), x(), y());
        if (button == kLeftButton) {
            RECT client{};
            GetClientRect(hwnd_, &client);
            const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            // The window is tested again because the MouseUp handler may have ended it. A release
            // outside the client area is no click.
            if (hwnd_ && ClicksOnRelease() && !afterDoubleClick_ && PtInRect(&client, at)) RaiseClick();
            afterDoubleClick_ = false;
        }
        return false;
    }
    case WM_MOUSEMOVE:
        // A move reports every held button together, while a press or release names just the one
        // that changed.
        RaiseMouseMove(ButtonsOfState(wp), ShiftOfMouseMessage(wp), x(), y());
        return false;
    default:
        break;
    }
    // A window a modal window holds still takes no keys, though one that
    // was brought in front keeps the focus.
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST && HeldByModalWindow(hwnd_)) {
        result = 0;
        return true;
    }
    // A key the control keeps for itself raises no event but still reaches its window, such as the
    // Esc that closes a combo box's list.
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST && KeyIsOwn(msg, wp)) return false;
    switch (msg) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: {
        int16_t key = static_cast<int16_t>(wp);
        if (!RaiseKeyDown(key, ShiftState())) return true;
        return false;
    }
    case WM_CHAR: {
        int16_t ascii = static_cast<int16_t>(wp);
        if (!RaiseKeyPress(ascii)) return true;
        if (ascii != static_cast<int16_t>(wp)) {
            // A changed KeyAscii goes on in place of the typed one.
            result = own ? DefaultProc(msg, static_cast<uint16_t>(ascii), lp)
                         : DefSubclassProc(from, msg, static_cast<uint16_t>(ascii), lp);
            return true;
        }
        return false;
    }
    case WM_KEYUP: case WM_SYSKEYUP: {
        int16_t key = static_cast<int16_t>(wp);
        if (!RaiseKeyUp(key, ShiftState())) return true;
        return false;
    }
    case WM_SETFOCUS:
        // The form is told before GotFocus is raised, so it already knows the new control when the
        // handler runs.
        ParentForm().NoteFocus(*this);
        RaiseGotFocus();
        return false;
    case WM_KILLFOCUS:
        RaiseLostFocus();
        return false;
    case WM_SETCURSOR:
        // Outside the client area the default handling picks the cursor, for instance on a border.
        // TRUE tells Windows that the cursor is set.
        if (own && mousePointer_ != 0 && LOWORD(lp) == HTCLIENT && CursorOf(mousePointer_)) {
            SetCursor(LoadCursorW(nullptr, CursorOf(mousePointer_)));
            result = TRUE;
            return true;
        }
        return false;
    default:
        return false;
    }
}

namespace {
// A key goes to the form's preview, then to every user control the control
// is a part of, outermost first, and stops where one of them sets it to 0.
template <typename... Args>
bool Previewed(Control& control, int16_t& key, void (Form::*formPreview)(int16_t&, Args...),
               void (UserControl::*controlPreview)(int16_t&, Args...), Args... args) {
    (control.ParentForm().*formPreview)(key, args...);
    // A key set to 0 stops here, and neither later previews nor the control's own event see it.
    // Any other change is passed on, since key is a reference.
    if (key == 0) return false;
    for (UserControl* uc : OwningUserControls(control)) {
        (uc->*controlPreview)(key, args...);
        if (key == 0) return false;
    }
    return true;
}
}  // namespace

bool Control::RaiseKeyDown(int16_t& key, int16_t shift) {
    // The control's own event comes last, after the previews. The result is false once the key is
    // 0, which RaiseInputEvents turns into a swallowed message; RaiseKeyPress and RaiseKeyUp work
    // the same way.
    if (!Previewed(*this, key, &Form::PreviewKeyDown, &UserControl::PreviewKeyDown, shift))
        return false;
    RaiseOwnKeyDown(key, shift);
    return key != 0;
}

bool Control::RaiseKeyPress(int16_t& ascii) {
    if (!Previewed(*this, ascii, &Form::PreviewKeyPress, &UserControl::PreviewKeyPress)) return false;
    RaiseOwnKeyPress(ascii);
    return ascii != 0;
}

bool Control::RaiseKeyUp(int16_t& key, int16_t shift) {
    if (!Previewed(*this, key, &Form::PreviewKeyUp, &UserControl::PreviewKeyUp, shift)) return false;
    RaiseOwnKeyUp(key, shift);
    return key != 0;
}

RECT Control::PixelRect() const {
    RECT r{};
    if (!hwnd_) return r;
    GetWindowRect(hwnd_, &r);
    // Turns screen coordinates into those of the parent's client area, treating the rectangle as
    // two points. Without a window the rectangle is all zeros.
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Place and size are not stored but read back from the window, so a value set earlier returns
// rounded to whole pixels.
float Control::Left() const { return container_.ToChildScaleX(PixelRect().left); }
float Control::Top() const { return container_.ToChildScaleY(PixelRect().top); }
float Control::Width() const {
    const RECT r = PixelRect();
    return container_.ToChildScaleX(r.right - r.left);
}
float Control::Height() const {
    const RECT r = PixelRect();
    return container_.ToChildScaleY(r.bottom - r.top);
}

void Control::Move(float left, float top, float width, float height) {
    // A negative width or height drops the whole call, the new position included.
    if (!hwnd_ || width < 0 || height < 0) return;
    // WindowHeightFor lets a kind of control ask for more than its visible height: a combo box of
    // 21 pixels passes 221 to leave room for its list.
    MoveWindow(hwnd_, container_.ChildPixelsX(left), container_.ChildPixelsY(top), container_.ChildPixelsX(width),
               WindowHeightFor(container_.ChildPixelsY(height)), TRUE);
}

void Control::SetVisible(bool visible) {
    // Kept even without a window, because Site and RecreateWindow show the window by it later.
    // SW_SHOWNA shows it without activating it.
    visible_ = visible;
    if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (hwnd_) EnableWindow(hwnd_, enabled);
}

void Control::SetToolTipText(std::u16string text) {
    toolTip_ = std::move(text);
    if (hwnd_) ParentForm().SetToolTip(hwnd_, ToWide(toolTip_));
}

void Control::ZOrder(int32_t position) {
    if (hwnd_)
        SetWindowPos(hwnd_, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::SetClientEdge(bool on) {
    if (!hwnd_) return;
    LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    ex = on ? (ex | WS_EX_CLIENTEDGE) : (ex & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex);
    // Windows works out the frame again only when told to; without SWP_FRAMECHANGED the new edge
    // style would not take effect.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Control::SetFocus() {
    if (hwnd_) ::SetFocus(hwnd_);
}

void Control::SetFont(const FontSpec& font) {
    // The new font is made first, so a failure leaves the old one in use. The window gets the new
    // handle before the old font is deleted by the assignment, and so does not hold a deleted one.
    UniqueGdiObject made = CreateFontFromSpec(font);
    if (!made) return;
    font_ = font;
    if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    fontHandle_ = std::move(made);
}

void Control::SetForeColor(int32_t color) {
    foreColor_ = color;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Control::SetBackColor(int32_t color) {
    backColor_ = color;
    // The cached brush has the old colour; OnReflected makes a new one when it is next asked.
    backBrush_.reset();
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

bool Control::OnReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    switch (msg) {
    case WM_CTLCOLOREDIT: case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLORLISTBOX: {
        HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, ResolveColor(foreColor_));
        SetBkColor(dc, ResolveColor(backColor_));
        // Windows paints the background with the returned brush but does not take it over, so the
        // control keeps it and uses it again until the colour changes.
        if (!backBrush_) backBrush_.reset(CreateSolidBrush(ResolveColor(backColor_)));
        result = reinterpret_cast<LRESULT>(backBrush_.get());
        return true;
    }
    default:
        return false;
    }
}

void Control::ReadExtender(const PropertySet& design) {
    // A value missing from the design falls back to the current one, so a design with only Left
    // keeps the other three.
    Move(design.ReadSingle(u"Left", Left()), design.ReadSingle(u"Top", Top()), design.ReadSingle(u"Width", Width()),
         design.ReadSingle(u"Height", Height()));
    // Set directly and not through SetVisible, so the window stays hidden until Site has applied
    // the rest.
    visible_ = design.ReadBool(u"Visible", true);
    SetEnabled(design.ReadBool(u"Enabled", true));
    tag_ = design.ReadText(u"Tag", u"");
    SetToolTipText(design.ReadText(u"ToolTipText", u""));
}

void Control::Site(const PropertySet* design) {
    if (design) {
        ReadExtender(*design);
        const FontSpec ambient = container_.FontForChildren();
        const FontSpec font = design->ReadFont(u"Font", ambient);
        // A design without a font gives the container's font, usually the one taken in the
        // constructor, and then no second font is made.
        if (!(font == font_)) SetFont(font);
        // Colours are set only when the design names them, which keeps those a constructor chose,
        // such as the combo box's.
        if (design->Contains(u"ForeColor")) SetForeColor(design->ReadColor(u"ForeColor", foreColor_));
        if (design->Contains(u"BackColor")) SetBackColor(design->ReadColor(u"BackColor", backColor_));
        mousePointer_ = design->ReadInt16(u"MousePointer", 0);
        // Runs after the common properties, so a kind reads its own values with place, font and
        // colours already set.
        ReadDesign(*design);
    }
    // Shown last, and also without a design, so the window first appears in its finished state.
    SetVisible(visible_);
}
