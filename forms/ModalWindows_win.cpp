/*
 * Tells whether a window is disabled by a modal one and, if so, finds the window in front that
 * should own a new box. The search walks this thread's top-level windows and follows their owner
 * chains.
 */
#include "forms/ModalWindows_win.h"

#include <string_view>

namespace {
bool OwnedThrough(HWND window, HWND owner) {
    for (HWND w = GetWindow(window, GW_OWNER); w; w = GetWindow(w, GW_OWNER))
        if (w == owner) return true;
    return false;
}

// The pop-ups that come and go over a window without holding it: tooltips,
// menus and drop-down lists.
bool PassingPopup(HWND window) {
    wchar_t name[32] = {};
    // A window whose class name can't be read is passed over too, so it is not chosen as an owner.
    if (!GetClassNameW(window, name, 32)) return true;
    const std::wstring_view cls(name);
    return cls == L"tooltips_class32" || cls == L"#32768" || cls == L"ComboLBox";
}

struct Search {
    HWND owner = nullptr;
    HWND found = nullptr;
};

// EnumWindows walks the top-level windows from the front.
BOOL CALLBACK FindFront(HWND w, LPARAM lp) {
    auto& search = *reinterpret_cast<Search*>(lp);
    if (GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId()) return TRUE;
    if (!IsWindowVisible(w) || !IsWindowEnabled(w) || PassingPopup(w) || !OwnedThrough(w, search.owner)) return TRUE;
    search.found = w;
    // Returning FALSE ends the enumeration at the first match, which is the frontmost one.
    return FALSE;
}
}  // namespace

bool HeldByModalWindow(HWND window) {
    const HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
    return top && IsWindow(top) && !IsWindowEnabled(top);
}

HWND OwnerTakingInput(HWND owner) {
    if (!HeldByModalWindow(owner)) return owner;
    // Owner chains consist of top-level windows, so a child control has to be replaced by its root
    // before the comparison.
    Search search{GetAncestor(owner, GA_ROOT), nullptr};
    EnumWindows(FindFront, reinterpret_cast<LPARAM>(&search));
    return search.found ? search.found : owner;
}
