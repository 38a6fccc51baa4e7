/*
 * Runs a top-level window through its life: creation, showing, the modal loop, messages, menus and
 * unload. The methods share hwnd_, which is set from WM_NCCREATE until the window ends or is set
 * aside. WindowProc finds the form through the window's user data and hands messages to OnMessage,
 * which offers them to the surface and the child controls before the form's own handlers. Unload
 * asks the handlers, tells the observers, then ends the window at once through EndWindow, or sets
 * it aside through RetireWindow while an event still runs on it; EndRetired finishes that later.
 */
#include "forms/Form_win.h"

#include <commctrl.h>

#include <algorithm>

#include "app/DispatchFrame_win.h"
#include "base/Numbers.h"
#include "base/WideText_win.h"
#include "forms/ButtonControl_win.h"
#include "forms/Dialogs_win.h"
#include "forms/FormMenus_win.h"
#include "forms/Frame_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/ModalWindows_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/UserControl_win.h"
#include "forms/WindowClass_win.h"

namespace {
constexpr const wchar_t* kFormClass = L"QmForm";
// Posted to a modal form once its loop runs.
constexpr UINT kModalEntered = WM_APP + 0x3F0;

// No case has WS_VISIBLE, so the window starts hidden. Styles 2 and 5, and numbers out of range,
// take the sizable default.
DWORD StyleOf(int16_t border) {
    switch (border) {
    case 0: return WS_POPUP | WS_CLIPCHILDREN;
    case 1: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    case 3: case 4: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    default: return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    }
}

// Adds what StyleOf leaves out: style 5 gets its sizable border there and its tool window caption
// here.
DWORD ExStyleOf(int16_t border) {
    switch (border) {
    case 3: return WS_EX_DLGMODALFRAME;
    case 4: case 5: return WS_EX_TOOLWINDOW;
    default: return 0;
    }
}

// The control and every control inside it.
void DisconnectControl(Control& control) {
    control.Disconnect();
    if (auto* inner = dynamic_cast<Container*>(&control)) {
        ControlCollection& children = inner->Children();
        for (size_t i = 0; i < children.Count(); ++i) DisconnectControl(children.At(i));
    }
}

// Depth first: a user control is visited before the ones nested inside it.
void VisitUserControls(Container& container, void (*visit)(UserControl&)) {
    ControlCollection& children = container.Children();
    for (size_t i = 0; i < children.Count(); ++i) {
        Control& c = children.At(i);
        if (auto* uc = dynamic_cast<UserControl*>(&c)) visit(*uc);
        if (auto* inner = dynamic_cast<Container*>(&c)) VisitUserControls(*inner, visit);
    }
}

// The walk starts with the window itself, so OwnedBy(modal, modal) is true and DisableAllBut never
// disables the modal form.
bool OwnedBy(HWND window, HWND owner) {
    for (HWND w = window; w; w = GetWindow(w, GW_OWNER))
        if (w == owner) return true;
    return false;
}

// What a modal form holds still while it runs: its owner and every other
// shown, enabled top-level window of the thread (a modal window that
// opened it included), not the windows it owns itself. Disabled here and
// listed, to be enabled again after.
BOOL CALLBACK CollectThreadWindow(HWND w, LPARAM found) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(w);
    return TRUE;
}

// Windows that are already disabled are not listed, so they stay disabled when this modal form
// ends. With nested modal forms, the inner one thus gives back just what it took. The windows are
// gathered before the first EnableWindow, whose messages can run other code.
std::vector<HWND> DisableAllBut(HWND modal, HWND owner) {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectThreadWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<HWND> disabled;
    for (HWND w : windows) {
        if (w == owner || !IsWindowVisible(w) || !IsWindowEnabled(w) || OwnedBy(w, modal)) continue;
        EnableWindow(w, FALSE);
        disabled.push_back(w);
    }
    // The owner is handled apart from the loop because it is held even when it is hidden or
    // belongs to another thread. It comes last in the list.
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        disabled.push_back(owner);
    }
    return disabled;
}

bool TakesInput(HWND w) { return w && IsWindow(w) && IsWindowVisible(w) && IsWindowEnabled(w); }

// Where the activation goes when a modal form has ended: back to the window
// the user was in, else to the owner, else to the uppermost window the form
// held still (a modal window under it: the owner that a second start
// activated may still be held by that one). Never a disabled window, which
// would take the keyboard from the modal window still running.
HWND WindowToActivateAfter(HWND activeBefore, HWND owner, const std::vector<HWND>& heldStill) {
    if (TakesInput(activeBefore)) return activeBefore;
    if (TakesInput(owner)) return owner;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
        if (std::find(heldStill.begin(), heldStill.end(), w) != heldStill.end() && TakesInput(w)) return w;
    return nullptr;
}

// When AddKind gives null, the cast gives null too, and the node is skipped together with its
// whole subtree.
void CreateLayoutChildrenOf(Container& container, const LayoutNode& node) {
    for (const LayoutNode& child : node.children) {
        Control* made = container.Children().AddKind(child.kind, child.name, child.index, &child.properties);
        auto* inner = dynamic_cast<Container*>(made);
        if (!inner || child.children.empty()) continue;
        auto* uc = dynamic_cast<UserControl*>(made);
        // Controls a form puts into a user control are the form's own.
        if (uc) uc->SetHostsFormControls(true);
        CreateLayoutChildrenOf(*inner, child);
        if (uc) uc->SetHostsFormControls(false);
    }
}
}  // namespace

// What an unload inside an event sets aside until the event is over.
struct Form::RetiredWindow {
    HWND window = nullptr;
    std::vector<std::unique_ptr<Control>> controls;
    std::unique_ptr<FormMenus> menus;
    // What RunAfterDispatch returned; ~Form needs it to call off the pending EndRetired.
    uint64_t wait = 0;
};

Form::Form(std::u16string name) : name_(std::move(name)) {}

// The pending callbacks capture this, so each is cancelled before its window is ended here.
// EndRetired takes the entry out of retired_, which is what lets the loop finish.
Form::~Form() {
    if (hwnd_) EndWindow();
    while (!retired_.empty()) {
        CancelAfterDispatch(retired_.back()->wait);
        EndRetired(retired_.back().get());
    }
}

// The class is checked before the cast because another class may keep something else in its user
// data. A longer class name is cut to 15 characters and still can't equal the 6 of kFormClass. A
// window set aside by RetireWindow gives null, since its user data is cleared.
Form* Form::FromHandle(HWND wnd) {
    if (!wnd) return nullptr;
    wchar_t cls[16] = {};
    if (!GetClassNameW(wnd, cls, 16) || std::wstring_view(cls) != kFormClass) return nullptr;
    return reinterpret_cast<Form*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
}

LRESULT CALLBACK Form::WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Declared first so that it lives until the message is done, whichever return is taken. Unload
    // relies on DispatchReaches to learn that such a call is still running.
    const DispatchFrame frame(wnd);
    auto* form = WindowOwner<Form>(wnd, msg, lp);
    if (!form) return DefWindowProcW(wnd, msg, wp, lp);
    // CreateWindowExW sends further messages before it returns, and OnMessage needs the handle for
    // them already.
    if (msg == WM_NCCREATE) form->hwnd_ = wnd;
    // The last message a window gets. Cutting the link on both sides here makes the form count as
    // unloaded even when the window was destroyed from outside, for example along with its owner.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
        form->hwnd_ = nullptr;
        return DefWindowProcW(wnd, msg, wp, lp);
    }
    return form->OnMessage(msg, wp, lp);
}

bool Form::Load(Form* owner) {
    if (hwnd_) return true;
    // While Form_Load runs, hwnd_ is normally set and a nested Load returns true above. This guard
    // is for a Form_Load that has unloaded the form and then loads it again: hwnd_ is null but
    // loading_ still true.
    if (loading_) return false;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    if (!RegisterFormsClass(kFormClass, WindowProc)) return false;
    if (!CreateWindowExW(ExStyleOf(borderStyle_), kFormClass, ToWide(name_).c_str(), StyleOf(borderStyle_),
                         CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, owner ? owner->hWnd() : nullptr, nullptr,
                         GetModuleHandleW(nullptr), this))
        return false;
    surface_.SetFont(font_);
    surface_.Attach(hwnd_);
    loading_ = true;
    Form_Load();
    loading_ = false;
    // Form_Load may have unloaded the form, so the handle is looked at again.
    return hwnd_ != nullptr;
}

void Form::Show(ShowMode mode, Form* owner) {
    // The owner given here reaches the window only if it isn't loaded yet; the modal path sets its
    // owner again in RunModal.
    if (!hwnd_ && !Load(owner)) return;
    if (mode == ShowMode::Modal) {
        Dialogs().ShowModal(*this, owner ? owner->hWnd() : nullptr);
        return;
    }
    ShowWindow(hwnd_, windowState_ == 1 ? SW_SHOWMINIMIZED : windowState_ == 2 ? SW_SHOWMAXIMIZED : SW_SHOW);
    NotifyShown();
}

void Form::Hide() {
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_HIDE);
    NotifyShown();
}

bool Form::Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }

void Form::RunModal(HWND owner, const std::function<void()>& entered) {
    if (!hwnd_ && !Load()) return;
    // For a top-level window this index sets the owner, not a parent, which keeps the form above
    // it even if it was loaded without one.
    if (owner) SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    // Read before the windows are disabled and the form is shown, as both can move the activation.
    const HWND activeBefore = GetActiveWindow();
    const std::vector<HWND> heldStill = DisableAllBut(hwnd_, owner);
    modalEntered_ = entered;
    ShowWindow(hwnd_, SW_SHOW);
    NotifyShown();
    // Posted, not called, so that it runs from inside the loop below, when OnMessage receives it.
    if (modalEntered_) PostMessageW(hwnd_, kModalEntered, 0, 0);
    MSG msg;
    // Tested after each message: a handler that hides or unloads the form ends the loop.
    while (hwnd_ && IsWindowVisible(hwnd_)) {
        // 0 means WM_QUIT, which this loop has now consumed, so it is posted again with its exit
        // code; -1 is an error and just ends the loop.
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
            break;
        }
        DeliverMessage(msg);
    }
    modalEntered_ = nullptr;
    // Must come before the activation below, since TakesInput refuses disabled windows. Going
    // backwards enables the owner first. Some windows may have been destroyed during the loop,
    // hence IsWindow.
    for (auto it = heldStill.rbegin(); it != heldStill.rend(); ++it)
        if (IsWindow(*it)) EnableWindow(*it, TRUE);
    if (const HWND back = WindowToActivateAfter(activeBefore, owner, heldStill)) SetActiveWindow(back);
}

bool Form::Unload(UnloadMode mode) {
    // unloading_ is set only inside EndWindow, so an Unload called while the controls are ending
    // returns false and does not start a second end.
    if (!hwnd_ || unloading_) return false;
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    // The handler may itself have unloaded the form; then hwnd_ is null and there is nothing left
    // to do.
    if (cancel || !hwnd_) return false;
    Form_Unload(cancel);
    if (cancel || !hwnd_) return false;
    // A copy: observers may take their entries back while they are told.
    const auto observers = unloadObservers_;
    for (const auto& [observer, onUnload] : observers) {
        // If the callback of A withdraws B, the copy still holds B's function, which may point to
        // an object that is gone. The live list decides.
        const bool still = std::any_of(unloadObservers_.begin(), unloadObservers_.end(),
                                       [&](const auto& entry) { return entry.first == observer; });
        if (still && onUnload) onUnload();
    }
    if (hwnd_ && DispatchReaches(hwnd_)) RetireWindow();
    else EndWindow();
    return true;
}

void Form::ObserveUnload(const void* observer, std::function<void()> onUnload) {
    // An observer has one entry at most: registering again replaces the old function and moves it
    // to the end.
    StopObservingUnload(observer);
    unloadObservers_.emplace_back(observer, std::move(onUnload));
}

void Form::StopObservingUnload(const void* observer) {
    std::erase_if(unloadObservers_, [&](const auto& entry) { return entry.first == observer; });
}

void Form::EndWindow() {
    unloading_ = true;
    // The controls end while their parent window still exists; DestroyWindow would otherwise
    // destroy the child windows beneath them.
    Children().Clear();
    controls_.clear();
    active_ = nullptr;
    // Before DestroyWindow, which also destroys a menu bar still attached to the window.
    systemMenus_.reset();
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    // The tooltip window is owned by the form's window and was destroyed with it; only the handle
    // is dropped.
    toolTips_ = nullptr;
    unloading_ = false;
}

// Moves the window, controls and menus out of the form without destroying them, because callers
// further up the stack still use them. hwnd_ is cleared before the window is hidden, so the
// messages of hiding go to DefWindowProcW and not to this form.
void Form::RetireWindow() {
    auto retired = std::make_unique<RetiredWindow>();
    retired->window = hwnd_;
    retired->controls = Children().TakeAll();
    retired->menus = std::move(systemMenus_);
    for (const auto& c : retired->controls) DisconnectControl(*c);
    controls_.clear();
    active_ = nullptr;
    toolTips_ = nullptr;  // goes with the window
    // The window's messages no longer reach this form, which may make a
    // new window before the old one goes.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    ShowWindow(retired->window, SW_HIDE);
    // The address stays the same when the unique_ptr moves into the list, so it serves as the key
    // for EndRetired. If RunAfterDispatch returns 0, the object is already deleted and must not be
    // touched; wait is therefore written only for a nonzero result.
    RetiredWindow* key = retired.get();
    retired_.push_back(std::move(retired));
    // 0: no event held it any more, and it has ended already.
    if (const uint64_t wait = RunAfterDispatch(key->window, [this, key] { EndRetired(key); })) key->wait = wait;
}

void Form::EndRetired(const RetiredWindow* retired) {
    auto it = std::find_if(retired_.begin(), retired_.end(), [&](const auto& r) { return r.get() == retired; });
    if (it == retired_.end()) return;
    // Taken off the list before anything ends, so code that runs during the end can change
    // retired_ or call this again without meeting the same entry.
    std::unique_ptr<RetiredWindow> ending = std::move(*it);
    retired_.erase(it);
    ControlCollection::End(ending->controls);
    ending->menus.reset();
    // Not loaded again meanwhile: the window's last messages (WM_DESTROY)
    // are the form's, as in an end at once.
    if (!hwnd_ && IsWindow(ending->window)) {
        hwnd_ = ending->window;
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    DestroyWindow(ending->window);
    // WM_NCDESTROY has normally cleared hwnd_ already. If the form was loaded again meanwhile,
    // hwnd_ is the new window and stays.
    if (hwnd_ == ending->window) hwnd_ = nullptr;
}

// Windows sends child windows no message when their top-level window is shown or hidden, so the
// user controls are told by hand.
void Form::NotifyShown() {
    VisitUserControls(*this, [](UserControl& uc) { uc.UpdateShown(); });
}

std::u16string Form::Caption() const { return hwnd_ ? ToU16(WindowText(hwnd_)) : std::u16string(); }

void Form::SetCaption(const std::u16string& caption) {
    if (hwnd_) SetWindowTextW(hwnd_, ToWide(caption).c_str());
}

// GetWindowRect gives screen pixels. At 15 twips per pixel, a left edge at pixel 100 reads as
// 1500; an unloaded form reads as 0.
float Form::Left() const {
    RECT r{};
    if (hwnd_) GetWindowRect(hwnd_, &r);
    return static_cast<float>(r.left * TwipsPerPixelX());
}
float Form::Top() const {
    RECT r{};
    if (hwnd_) GetWindowRect(hwnd_, &r);
    return static_cast<float>(r.top * TwipsPerPixelY());
}
float Form::Width() const {
    RECT r{};
    if (hwnd_) GetWindowRect(hwnd_, &r);
    return static_cast<float>((r.right - r.left) * TwipsPerPixelX());
}
float Form::Height() const {
    RECT r{};
    if (hwnd_) GetWindowRect(hwnd_, &r);
    return static_cast<float>((r.bottom - r.top) * TwipsPerPixelY());
}

void Form::Move(float left, float top, float width, float height) {
    if (!hwnd_) return;
    const int32_t tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    // Halves go to the even pixel: at 15 twips per pixel, 112.5 twips (7.5) and 127.5 twips (8.5)
    // both give 8.
    MoveWindow(hwnd_, RoundHalfEven(left / tx), RoundHalfEven(top / ty), RoundHalfEven(width / tx),
               RoundHalfEven(height / ty), TRUE);
}

// While the form is visible the window itself is asked, since the user can minimise or maximise it
// without windowState_ changing.
int16_t Form::WindowState() const {
    if (!Visible()) return windowState_;
    return IsIconic(hwnd_) ? 1 : IsZoomed(hwnd_) ? 2 : 0;
}

void Form::SetWindowState(int16_t state) {
    if (state < 0 || state > 2) return;
    windowState_ = state;
    if (Visible()) ShowWindow(hwnd_, state == 1 ? SW_MINIMIZE : state == 2 ? SW_MAXIMIZE : SW_RESTORE);
}

// Both name and index must match. With the default kNoIndex, an element of a control array is not
// found by its name alone.
Control* Form::FindControl(std::u16string_view name, int16_t index) const {
    for (Control* c : controls_)
        if (c->Index() == index && EqualsIgnoringCase(c->Name(), name)) return c;
    return nullptr;
}

void Form::NoteControl(Control& control) {
    if (control.ContainerOf().ListsOnForm()) controls_.push_back(&control);
}

void Form::ForgetControl(Control& control) {
    std::erase(controls_, &control);
    if (active_ == &control) active_ = nullptr;
}

void Form::NoteFocus(Control& control) {
    // The outermost user control the focused control stands in speaks for it.
    Control* active = &control;
    // Climbs to the outermost container. For a text box in a frame in a user control, the frame
    // changes nothing and the user control becomes active; with nested user controls the outer one
    // overwrites the inner.
    for (Container* c = &control.ContainerOf(); c;) {
        Control* owner = c->AsControl();
        if (!owner) break;
        if (dynamic_cast<UserControl*>(owner)) active = owner;
        c = &owner->ContainerOf();
    }
    active_ = active;
}

void Form::SetToolTip(HWND control, const std::wstring& text) {
    if (!hwnd_) return;
    if (!toolTips_) {
        toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        if (!toolTips_) return;
    }
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    // uId is a window handle, and the tooltip subclasses that window, so no mouse messages need to
    // be relayed.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetParent(control);
    ti.uId = reinterpret_cast<UINT_PTR>(control);
    // Removing first keeps a control from being registered twice; with an empty text the removal
    // is the whole job.
    SendMessageW(toolTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    if (text.empty()) return;
    ti.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Form::PreviewKeyDown(int16_t& keyCode, int16_t shift) {
    if (keyPreview_) Form_KeyDown(keyCode, shift);
}
void Form::PreviewKeyPress(int16_t& keyAscii) {
    if (keyPreview_) Form_KeyPress(keyAscii);
}
void Form::PreviewKeyUp(int16_t& keyCode, int16_t shift) {
    if (keyPreview_) Form_KeyUp(keyCode, shift);
}

bool Form::BuildMenus() {
    if (!hwnd_) return false;
    // The assignment destroys the previous menus before Build fills the new ones, so calling this
    // again rebuilds from the model.
    systemMenus_ = std::make_unique<FormMenus>(menus_, hwnd_);
    return systemMenus_->Build();
}

void Form::PopupMenu(MenuItem& topMenu) {
    POINT at{};
    GetCursorPos(&at);
    PopupMenuAt(topMenu, at);
}

void Form::PopupMenu(MenuItem& topMenu, float x, float y) {
    if (!hwnd_) return;
    // From the form's scale to client pixels, then to the screen coordinates that the menu call
    // expects.
    POINT at{ChildPixelsX(x), ChildPixelsY(y)};
    ClientToScreen(hwnd_, &at);
    PopupMenuAt(topMenu, at);
}

void Form::PopupMenuAt(MenuItem& topMenu, POINT screen) {
    if (!hwnd_ || (!systemMenus_ && !BuildMenus())) return;
    HMENU popup = systemMenus_->PopupOf(topMenu);
    if (!popup) return;
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, so the
    // click is dispatched here by the same route as one on the bar. 0 means nothing was chosen.
    const UINT chosen =
        Dialogs().TrackPopupMenu(popup, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, hwnd_);
    if (chosen) ClickMenu(static_cast<uint16_t>(chosen));
}

// False both for an id the model doesn't know and when Dispatch returns false.
bool Form::ClickMenu(uint16_t commandId) {
    MenuItem* item = menus_.CommandTarget(commandId);
    return item && commands_.Dispatch(item->Name(), item->Index());
}

bool Form::HandleShortcut(uint16_t virtualKey, int16_t shift) {
    const ShortcutKey key{virtualKey, (shift & kCtrlMask) != 0, (shift & kShiftMask) != 0, (shift & kAltMask) != 0};
    MenuItem* item = menus_.ShortcutTarget(key);
    if (!item) return false;
    commands_.Dispatch(item->Name(), item->Index());
    return true;
}

// The entries hold pointers into the buttons, so the list must not outlive the controls;
// ApplyThemeFix uses it at once.
std::vector<ThemeFixTarget> Form::ThemeFixTargets() const {
    std::vector<ThemeFixTarget> targets;
    for (Control* c : controls_) {
        if (dynamic_cast<Frame*>(c)) {
            targets.push_back({ThemeControlKind::Frame, c->hWnd(), 0, nullptr});
        } else if (auto* b = dynamic_cast<ButtonControl*>(c); b && b->Style() == 1) {
            targets.push_back({b->ThemeKind(), c->hWnd(), 1, &b->Themed()});
        }
    }
    return targets;
}

bool Form::ApplyThemeFix() {
    const std::vector<ThemeFixTarget> targets = ThemeFixTargets();
    return FixThemeSupport(targets);
}

// Scale mode and font come before the children, which take both from the form as they are created.
// The form must be loaded, or the caption and size have no window to go to.
void Form::LoadLayout(const LayoutNode& layout) {
    const PropertySet& p = layout.properties;
    if (p.Contains(u"ScaleMode")) SetScaleMode(p.ReadInt16(u"ScaleMode", ScaleMode()));
    if (p.Contains(u"Font")) SetFont(p.ReadFont(u"Font", font_));
    if (p.Contains(u"Caption")) SetCaption(p.ReadText(u"Caption", u""));
    keyPreview_ = p.ReadBool(u"KeyPreview", keyPreview_);
    // A missing key keeps its present value, which survives the round trip: pixel 100 reads as
    // 1500 twips and goes back to 100.
    if (p.Contains(u"Width") || p.Contains(u"Height"))
        Move(p.ReadSingle(u"Left", Left()), p.ReadSingle(u"Top", Top()), p.ReadSingle(u"Width", Width()),
             p.ReadSingle(u"Height", Height()));
    CreateLayoutChildrenOf(*this, layout);
}

LRESULT Form::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd_, msg, wp, lp); }

LRESULT Form::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (surface_.HandlePaint(msg, wp, result)) return result;
    // WM_COMMAND is held back because a menu click arrives with lp 0 and names no control.
    if (msg != WM_COMMAND && ReflectToChild(msg, wp, lp, result)) return result;
    switch (msg) {
    case WM_SIZE:
        // The surface is resized first so that Form_Resize sees the new scale size.
        surface_.Resize(LOWORD(lp), HIWORD(lp));
        Form_Resize();
        return 0;
    case WM_COMMAND:
        if (lp == 0) {
            ClickMenu(LOWORD(wp));
            return 0;
        }
        if (ReflectToChild(msg, wp, lp, result)) return result;
        break;
    case WM_CLOSE:
        // DefWindowProcW would destroy the window on WM_CLOSE, even after a handler cancelled, so
        // the message stops here.
        Unload(UnloadMode::ControlMenu);
        return 0;
    case WM_ACTIVATE:
        // Back to the control that had the focus, as a dialog does.
        if (LOWORD(wp) != WA_INACTIVE && active_ && active_->hWnd()) {
            ::SetFocus(active_->hWnd());
            return 0;
        }
        break;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_CHAR: case WM_KEYUP: case WM_SYSKEYUP: {
        // Keys of the form itself (no control has the focus); 0 swallows
        // them. Held still by a modal window, the form takes none.
        if (HeldByModalWindow(hwnd_)) return 0;
        int16_t key = static_cast<int16_t>(wp);
        if (msg == WM_CHAR) Form_KeyPress(key);
        else if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) Form_KeyDown(key, Control::ShiftState());
        else Form_KeyUp(key, Control::ShiftState());
        // A key left nonzero goes on to the default handling, which is how Alt+F4 becomes a
        // WM_CLOSE; setting it to 0 stops that as well.
        if (key == 0) return 0;
        break;
    }
    case kModalEntered:
        if (modalEntered_) {
            // Taken out before the call so that it runs once, even if it pumps messages. A
            // moved-from std::function has no defined content, hence the explicit null.
            const std::function<void()> entered = std::move(modalEntered_);
            modalEntered_ = nullptr;
            entered();
        }
        return 0;
    default:
        break;
    }
    return DefaultProc(msg, wp, lp);
}
