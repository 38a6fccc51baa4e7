// The button's services around its caption: the folder and file pickers of
// Modes 6 and 7, the folder browser for any owner, the popup menu of a
// "|"-separated list, and opening the caption with the shell. Everything
// that waits on the user goes through the dialog seam.
#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "controls/ShellOpenPath_win.h"
#include "controls/button/ctlButton_win.h"
#include "forms/Dialogs_win.h"
#include "forms/FileDialogRequest_win.h"
#include "forms/Form_win.h"

namespace {
struct MenuTraits {
    static HMENU invalid() { return nullptr; }
    static void close(HMENU menu) { DestroyMenu(menu); }
};
using UniqueMenu = UniqueHandle<HMENU, MenuTraits>;
}  // namespace

int32_t ctlButton::PopupMenu(PopupMenuRequest& request, HWND below) {
    const std::vector<PopupMenuEntry> entries = PopupMenuEntries(request);
    // No items is no choice (0 would read as the first item).
    if (entries.empty()) return -1;
    UniqueMenu menu(CreatePopupMenu());
    if (!menu) return -1;
    for (const PopupMenuEntry& e : entries) {
        const std::wstring text = ToWide(e.text);
        if (e.separator) AppendMenuW(menu.get(), MF_SEPARATOR, e.commandId, nullptr);
        else AppendMenuW(menu.get(), MF_STRING | (e.checked ? MF_CHECKED : 0), e.commandId, text.c_str());
        if (e.isDefault) SetMenuDefaultItem(menu.get(), e.commandId, FALSE);
        if (e.disabled) EnableMenuItem(menu.get(), e.commandId, MF_BYCOMMAND | MF_DISABLED);
        if (e.grayed) EnableMenuItem(menu.get(), e.commandId, MF_BYCOMMAND | MF_GRAYED);
    }
    POINT at{};
    RECT placed{};
    if (below && GetWindowRect(below, &placed)) {
        at = POINT{placed.left, placed.bottom};
    } else {
        GetCursorPos(&at);
        if (request.x != -1) at.x = request.x;
        if (request.y != -1) at.y = request.y;
    }
    const UINT chosen = Dialogs().TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, hWnd());
    return static_cast<int32_t>(chosen) - 1;
}

std::u16string ctlButton::SelectForFolder(HWND owner, const std::u16string& title) {
    return ToU16(Dialogs().BrowseForFolder(owner, ToWide(title), L""));
}

void ctlButton::PickFolder() {
    const std::u16string picked = SelectForFolder(ParentForm().hWnd(), Title());
    if (!picked.empty()) caption_ = picked.back() == u'\\' ? picked : picked + u'\\';
    else if (CancelClear()) caption_.clear();
    Change.Raise();
    SelectedChange.Raise();
}

void ctlButton::PickFile() {
    std::wstring filter = ToWide(FileFilter());
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    filter.push_back(L'\0');  // with the string's own NUL, the closing pair
    const size_t lastSlash = caption_.rfind(u'\\');
    const std::wstring initialDir = ToWide(lastSlash == std::u16string::npos ? caption_ : caption_.substr(0, lastSlash));
    FileDialogRequest dialog(ParentForm().hWnd(), initialDir);
    OPENFILENAMEW& request = dialog.Fields();
    request.lpstrFilter = filter.c_str();
    request.Flags = OFN_EXPLORER;
    if (dialog.AskOpen()) {
        caption_ = ToU16(dialog.ChosenPath());
    } else if (CancelClear()) {
        caption_.clear();
    }
    Change.Raise();
    SelectedChange.Raise();
}

void ctlButton::ShellOpen() { OpenExistingPath(hWnd(), ToWide(caption_)); }
