/*
 * Creates, caches and serves the small child windows a user drags to reshape word art.
 * TrackingHandlesOf keeps one set of windows per host in a static map, and HandleProc passes their
 * mouse and key messages to the clsTrackingHandle whose pointer is stored in the window. That
 * object turns them into a start, point changes and an end, reported in host coordinates. Windows
 * outlive their wrappers, so the stored pointer is cleared whenever either side goes. A callback
 * may destroy the wrapper, so no member may be touched after a report unless Report returned true.
 */
#include "render/wordart/clsTrackingHandle_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <map>

namespace {
constexpr wchar_t kClassName[] = L"QmTrackingHandle";
// Window extra bytes: the wrapping handle object, then the mode the window
// was made for (its colour).
constexpr int kWrapperSlot = 0;
// An offset in bytes: in a 64-bit build the pointer takes bytes 0 to 7 and the mode 8 to 15, which
// is the room cbWndExtra reserves.
constexpr int kModeSlot = sizeof(LONG_PTR);

// Indexed by mode, as COLORREF 0x00BBGGRR: 0x00FFFF is yellow, 0xFFFF00 cyan, and the two rotate
// handles are red, 0x0000FF.
constexpr COLORREF kBackColors[kTrackingHandleCount] = {
    0x00FFFF, 0xFFFF00, 0x00FFFF, 0xFFFF00, 0x00FFFF, 0xFFFF00, 0x00FFFF, 0xFFFF00, 0x00FFFF, 0x0000FF, 0x0000FF,
};
// Mode 0 has no text because MakeTooltip starts at 1.
constexpr const wchar_t* kTips[kTrackingHandleCount] = {
    nullptr, L"Left", L"T/L", L"Top", L"T/R", L"Right", L"B/R", L"Bottom", L"B/L", L"Rotate", L"Rotate",
};

struct HostHandles {
    TrackingHandleWindows windows{};
    HWND tooltip = nullptr;
};

// The handle windows by host. A window that goes (with its host, mostly)
// leaves a null entry; a set with a null entry is made afresh on next use.
std::map<HWND, HostHandles>& Hosts() {
    static std::map<HWND, HostHandles> hosts;
    return hosts;
}

bool Complete(const HostHandles& set) {
    for (HWND w : set.windows)
        if (!w) return false;
    return true;
}

// Runs for each handle window being destroyed. It blanks the window's entry and drops the whole
// set once the last entry is blank; a window in no stored set changes nothing.
void Forget(HWND window) {
    auto& hosts = Hosts();
    for (auto it = hosts.begin(); it != hosts.end(); ++it) {
        bool found = false, any = false;
        for (HWND& w : it->second.windows) {
            if (w == window) {
                w = nullptr;
                found = true;
            }
            any = any || w != nullptr;
        }
        if (!found) continue;
        if (!any) {
            // The host went with all its handles: its tooltip goes too.
            const HWND tip = it->second.tooltip;
            // The tooltip handle was copied first because erase frees the set it lives in. The
            // tooltip may already have gone with its owner, hence the IsWindow test.
            hosts.erase(it);
            if (tip && IsWindow(tip)) DestroyWindow(tip);
        }
        return;
    }
}

LRESULT CALLBACK HandleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* handle = reinterpret_cast<clsTrackingHandle*>(GetWindowLongPtrW(hwnd, kWrapperSlot));
    switch (message) {
        case WM_ERASEBKGND: {
            const LONG_PTR mode = GetWindowLongPtrW(hwnd, kModeSlot);
            const auto dc = reinterpret_cast<HDC>(wParam);
            RECT r;
            GetClientRect(hwnd, &r);
            // A mode outside the table falls back to colour 0, so the index stays in range.
            SetDCBrushColor(dc, kBackColors[mode >= 0 && mode < kTrackingHandleCount ? mode : 0]);
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
            return 1;
        }
        // Keeps a dialog host from taking Escape for itself, so the key can reach OnMessage and
        // cancel the drag.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_NCDESTROY:
            // The wrapper loses its window before the slot is cleared, so its destructor will not
            // touch a dead handle.
            if (handle) handle->WindowDestroyed();
            SetWindowLongPtrW(hwnd, kWrapperSlot, 0);
            Forget(hwnd);
            break;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Returns at once, since the callback may have destroyed handle during the call.
            if (handle) return handle->OnMessage(message, wParam, lParam);
            break;
        default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterHandleClass() {
    // The static runs the registration once and keeps its result, even a failure. A class that
    // already exists counts as success.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = HandleProc;
        wc.cbWndExtra = 2 * sizeof(LONG_PTR);
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_CROSS);
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

HWND MakeHandleWindow(HWND host, int32_t mode) {
    HWND w = CreateWindowExW(0, kClassName, nullptr, WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS, kParkedHandle.x,
                             kParkedHandle.y, kTrackingHandleSize, kTrackingHandleSize, host, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    // The mode is stored after creation; until then the extra bytes are zero, which reads as mode
    // 0.
    if (w) SetWindowLongPtrW(w, kModeSlot, mode);
    return w;
}

// One tooltip for the ten visible handles; the handles work without it.
HWND MakeTooltip(HWND host, const TrackingHandleWindows& windows) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, host, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
    if (!tip) return nullptr;
    for (int32_t n = 1; n < kTrackingHandleCount; ++n) {
        TOOLINFOW info{};
        // The V2 size leaves out the last field of the structure, so older common controls, which
        // refuse a larger size, accept it too.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tooltip watch that
        // window's mouse messages without HandleProc relaying them.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = host;
        info.uId = reinterpret_cast<UINT_PTR>(windows[n]);
        info.lpszText = const_cast<wchar_t*>(kTips[n]);
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    return tip;
}

// Shift is 1, Ctrl 2 and Alt 4, so Shift with Alt gives 5. Mouse messages carry no Alt flag, so
// its state is asked from the keyboard.
int16_t ShiftState(WPARAM keys) {
    return static_cast<int16_t>(((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0) |
                                (GetKeyState(VK_MENU) < 0 ? 4 : 0));
}
}  // namespace

const TrackingHandleWindows* ExistingTrackingHandlesOf(HWND host) {
    const auto it = Hosts().find(host);
    return it != Hosts().end() && Complete(it->second) ? &it->second.windows : nullptr;
}

const TrackingHandleWindows* TrackingHandlesOf(HWND host) {
    if (!host || !IsWindow(host) || !RegisterHandleClass()) return nullptr;
    auto& hosts = Hosts();
    if (const auto it = hosts.find(host); it != hosts.end()) {
        if (Complete(it->second)) return &it->second.windows;
        // Some went without their host: start the set again.
        const HostHandles remnant = it->second;
        // The set is copied and erased before its windows are destroyed: each DestroyWindow runs
        // Forget, which would otherwise change or erase the entry during the loop.
        hosts.erase(it);
        for (HWND w : remnant.windows)
            if (w) DestroyWindow(w);
        if (remnant.tooltip) DestroyWindow(remnant.tooltip);
    }
    HostHandles set;
    for (int32_t n = 0; n < kTrackingHandleCount; ++n) {
        set.windows[n] = MakeHandleWindow(host, n);
        if (set.windows[n]) continue;
        // All or nothing: one failed window removes those already made. The set is not in the map
        // yet, so Forget finds nothing to change.
        for (HWND w : set.windows)
            if (w) DestroyWindow(w);
        return nullptr;
    }
    set.tooltip = MakeTooltip(host, set.windows);
    // Map entries do not move when others are added, so the returned pointer holds until this
    // host's set is erased.
    return &hosts.emplace(host, set).first->second.windows;
}

clsTrackingHandle::clsTrackingHandle(HWND window, int32_t Mode, ITrackingCallback* CallBackObj)
    : window_(window), mode_(Mode), callback_(CallBackObj) {
    if (!window_) return;
    // The displaced wrapper loses its window, so it can neither clear the new owner's slot nor act
    // on the window later.
    if (auto* previous = reinterpret_cast<clsTrackingHandle*>(GetWindowLongPtrW(window_, kWrapperSlot)))
        previous->window_ = nullptr;
    SetWindowLongPtrW(window_, kWrapperSlot, reinterpret_cast<LONG_PTR>(this));
}

clsTrackingHandle::~clsTrackingHandle() {
    // Clears the slot only while it still points here; another wrapper may have taken the window
    // over.
    if (window_ && GetWindowLongPtrW(window_, kWrapperSlot) == reinterpret_cast<LONG_PTR>(this))
        SetWindowLongPtrW(window_, kWrapperSlot, 0);
}

template <typename Call>
bool clsTrackingHandle::Report(Call call) {
    // Dereferences callback_, so callers check it for null first.
    return guard_.Survives([&] { call(*callback_); });
}

void clsTrackingHandle::TakePoint(WPARAM keys, LPARAM lParam) {
    // Reported in the host's coordinates, wherever the handle sits.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Captured moves can lie outside the handle and be negative, which the signed macros keep: x
    // -3 in a handle whose client area starts at host x 50 becomes 47.
    MapWindowPoints(window_, GetParent(window_), &p, 1);
    lastX_ = static_cast<float>(p.x);
    lastY_ = static_cast<float>(p.y);
    lastShift_ = ShiftState(keys);
}

void clsTrackingHandle::ReportPoint() {
    bool cancel = false;
    // The values go out as local copies, which stay valid even if the callback destroys this
    // object.
    const int32_t mode = mode_;
    const float x = lastX_, y = lastY_;
    const int16_t shift = lastShift_;
    if (!Report([&](ITrackingCallback& c) { c.TrackingPointChanged(u"", x, y, shift, mode, cancel); })) return;
    // An owner that refuses the point ends the drag as cancelled.
    if (cancel) EndDrag(true);
}

void clsTrackingHandle::EndDrag(bool canceled) {
    // The drag is already over, with capture released, when the callback runs, so IsActive() is
    // false there. The report comes last because the object may be gone after it.
    active_ = false;
    if (GetCapture() == window_) ReleaseCapture();
    if (callback_) Report([&](ITrackingCallback& c) { c.TrackingTerminated(u"", canceled); });
}

LRESULT clsTrackingHandle::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            if (!callback_) break;
            TakePoint(wParam, lParam);
            // Capture keeps moves and the release coming when the mouse leaves the tiny window;
            // focus brings the Escape and Shift keys here.
            SetCapture(window_);
            SetFocus(window_);
            const int32_t mode = mode_;
            const float x = lastX_, y = lastY_;
            // A press while a drag is still active counts as a further point, not a second start,
            // and the callback's wish to cancel is not acted on.
            if (active_) {
                const int16_t shift = lastShift_;
                bool ignored = false;
                Report([&](ITrackingCallback& c) { c.TrackingPointChanged(u"", x, y, shift, mode, ignored); });
            } else {
                // Set before the report, so the callback sees an active handle and nothing is
                // written after it.
                active_ = true;
                Report([&](ITrackingCallback& c) { c.TrackingStarted(u"", x, y, mode); });
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (!active_ || !callback_) break;
            TakePoint(wParam, lParam);
            ReportPoint();
            return 0;
        case WM_LBUTTONUP:
            if (!active_) break;
            EndDrag(false);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                EndDrag(true);
                return 0;
            }
            // Pressing or releasing Shift alone updates the drag.
            if (wParam == VK_SHIFT && active_ && callback_ && !(lastShift_ & kTrackingShiftBit)) {
                lastShift_ = static_cast<int16_t>(lastShift_ | kTrackingShiftBit);
                ReportPoint();
                return 0;
            }
            break;
        case WM_KEYUP:
            if (wParam == VK_SHIFT && active_ && callback_ && (lastShift_ & kTrackingShiftBit)) {
                // Clears the Shift bit alone, so Ctrl and Alt stay as the last mouse message left
                // them.
                lastShift_ = static_cast<int16_t>(lastShift_ & ~kTrackingShiftBit);
                ReportPoint();
                return 0;
            }
            break;
        default: break;
    }
    // Reads window_, so a case that has reported must return 0 itself and not break to this line.
    return DefWindowProcW(window_, message, wParam, lParam);
}
