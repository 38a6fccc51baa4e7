#include "forms/Dialogs_win.h"

#include <shellapi.h>

#include "app/modWindowServices_win.h"
#include "forms/Form_win.h"
#include "forms/ModalWindows_win.h"

namespace {
IDialogs*& Installed() {
    static IDialogs* dialogs = nullptr;
    return dialogs;
}
}  // namespace

IDialogs& Dialogs() {
    static SystemDialogs system;
    return Installed() ? *Installed() : system;
}

void SetDialogs(IDialogs* dialogs) { Installed() = dialogs; }

// Every dialog and box goes over the window that takes input: one opened
// over a window a modal window holds still would enable that window again
// as it closes, under the modal window still running.
namespace {
template <class Request>
bool OverOwnerTakingInput(Request& request, BOOL(WINAPI* dialog)(Request*)) {
    request.hwndOwner = OwnerTakingInput(request.hwndOwner);
    return dialog(&request) != FALSE;
}
}  // namespace

bool SystemDialogs::ChooseColor(CHOOSECOLORW& request) { return OverOwnerTakingInput(request, ::ChooseColorW); }
bool SystemDialogs::ChooseFont(CHOOSEFONTW& request) { return OverOwnerTakingInput(request, ::ChooseFontW); }
bool SystemDialogs::GetOpenFileName(OPENFILENAMEW& request) {
    return OverOwnerTakingInput(request, ::GetOpenFileNameW);
}
bool SystemDialogs::GetSaveFileName(OPENFILENAMEW& request) {
    return OverOwnerTakingInput(request, ::GetSaveFileNameW);
}

std::wstring SystemDialogs::BrowseForFolder(HWND owner, const std::wstring& title, const std::wstring& preselect) {
    return ::BrowseForFolder(OwnerTakingInput(owner), title, preselect);
}

int32_t SystemDialogs::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
    return ::MessageBoxW(OwnerTakingInput(owner), text.c_str(), caption.c_str(), style);
}

UINT SystemDialogs::TrackPopupMenu(HMENU menu, UINT flags, int32_t x, int32_t y, HWND owner) {
    // The owner must be in front, or the menu does not close when the user
    // clicks elsewhere.
    SetForegroundWindow(owner);
    const BOOL chosen = ::TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
    return (flags & TPM_RETURNCMD) ? static_cast<UINT>(chosen) : 0;
}

void SystemDialogs::ShowModal(Form& form, HWND owner) { form.RunModal(OwnerTakingInput(owner), {}); }

void SystemDialogs::MoveSizeLoop(HWND window, UINT hitTest) {
    POINT at{};
    GetCursorPos(&at);
    ReleaseCapture();
    SendMessageW(window, WM_NCLBUTTONDOWN, hitTest, MAKELPARAM(at.x, at.y));
}

bool SystemDialogs::ShellOpen(HWND owner, const std::wstring& verb, const std::wstring& file,
                              const std::wstring& parameters, const std::wstring& directory, int32_t show) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, verb.empty() ? nullptr : verb.c_str(), file.c_str(),
                      parameters.empty() ? nullptr : parameters.c_str(), directory.empty() ? nullptr : directory.c_str(),
                      show));
    return result > 32;
}
