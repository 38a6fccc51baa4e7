/*
 * Provides window opacity, a timer that answers the program's own message box, and the folder
 * picker. The opacity functions switch the layered style through SetLayered. MessageBoxTimerProc
 * looks through the top-level windows with FindOwnBox, and BrowseForFolder hands the folder to
 * preselect to BrowseCallback through a shared string.
 */
#include "app/modWindowServices_win.h"

#include <ole2.h>
#include <shlobj.h>

#include <string>

#include "base/WideText_win.h"
#include "app/WindowOpacity.h"
#include "base/WinHandles_win.h"
#include "app/modMain.h"

bool SetLayered(HWND wnd, bool layered) {
    // Zero from the style calls can be a real style as well as a failure. Clearing the last error
    // first is what tells the two apart.
    SetLastError(0);
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    if (style == 0 && GetLastError() != 0) return false;
    const LONG_PTR changed = layered ? (style | WS_EX_LAYERED) : (style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    SetLastError(0);
    return SetWindowLongPtrW(wnd, GWL_EXSTYLE, changed) != 0 || GetLastError() == 0;
}

namespace {
struct BoxSearch {
    std::wstring caption;
    HWND found = nullptr;
};

// TRUE continues the enumeration and FALSE ends it at the first match. A match belongs to this
// process, has the system dialog class #32770 and carries the wanted caption.
BOOL CALLBACK FindOwnBox(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<BoxSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    wchar_t cls[16] = {};
    GetClassNameW(wnd, cls, 16);
    if (std::wstring(cls) != L"#32770") return TRUE;
    if (WindowText(wnd) != s->caption) return TRUE;
    s->found = wnd;
    return FALSE;
}
}  // namespace

int32_t MakeWindowTransparent(HWND wnd, int32_t alpha) {
    // 1 means an alpha out of range, 2 that the system refused a call.
    if (alpha < 0 || alpha > 255) return 1;
    if (!SetLayered(wnd, true)) return 2;
    if (!SetLayeredWindowAttributes(wnd, 0, static_cast<BYTE>(alpha), LWA_ALPHA)) return 2;
    return 0;
}

int32_t MakeWindowOpaque(HWND wnd) { return SetLayered(wnd, false) ? 0 : 2; }

void ApplyMainWindowOpacity(HWND wnd, int32_t index) {
    // An index without an alpha value drops the layered style altogether instead of setting alpha
    // 255.
    if (const auto alpha = MainWindowOpacityAlpha(index)) MakeWindowTransparent(wnd, *alpha);
    else MakeWindowOpaque(wnd);
}

void CALLBACK MessageBoxTimerProc(HWND wnd, UINT, UINT_PTR idEvent, DWORD) {
    // Stopped first, so the timer fires once whatever its id and whether or not a box is found.
    KillTimer(wnd, idEvent);
    if (idEvent != kMessageBoxTimerId) return;
    BoxSearch search{ToWide(App().ProductName)};
    EnumWindows(FindOwnBox, reinterpret_cast<LPARAM>(&search));
    // The box's own OK command: its default answer, reaching no other program.
    if (search.found) PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

namespace {
// The folder to preselect, kept for the dialog's callback.
std::wstring& BrowsePreselect() {
    static std::wstring folder;
    return folder;
}

std::wstring PathOfItem(LPCITEMIDLIST item) {
    wchar_t path[MAX_PATH] = {};
    // Items without a file system path give an empty text, which the status line skips and
    // BrowseForFolder returns just like a cancelled dialog.
    if (!SHGetPathFromIDListW(item, path)) return {};
    return path;
}
}  // namespace

int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM lParam, LPARAM) {
    if (msg == BFFM_INITIALIZED) {
        // TRUE says that the selection is given as path text, not as an item list.
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(BrowsePreselect().c_str()));
    } else if (msg == BFFM_SELCHANGED) {
        const std::wstring path = PathOfItem(reinterpret_cast<LPCITEMIDLIST>(lParam));
        if (!path.empty()) SendMessageW(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path.c_str()));
    }
    return 0;
}

std::wstring BrowseForFolder(HWND owner, const std::wstring& title, const std::wstring& preselect) {
    // Set before the dialog opens, because the callback reads it during the dialog's
    // initialisation. The string is shared, so only one dialog at a time can rely on it.
    BrowsePreselect() = preselect;
    // The new dialog style needs OLE on this thread.
    const HRESULT ole = OleInitialize(nullptr);
    BROWSEINFOW bi{};
    bi.hwndOwner = owner;
    bi.pidlRoot = nullptr;
    bi.pszDisplayName = nullptr;
    bi.lpszTitle = title.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
    bi.lpfn = BrowseCallback;
    bi.lParam = 0;
    std::wstring chosen;
    if (LPITEMIDLIST item = SHBrowseForFolderW(&bi)) {
        chosen = PathOfItem(item);
        // The returned item list belongs to the caller and comes from the COM allocator.
        CoTaskMemFree(item);
    }
    // Only a successful OleInitialize is balanced; S_FALSE, for a thread already initialised,
    // counts as success too.
    if (SUCCEEDED(ole)) OleUninitialize();
    return chosen;
}
