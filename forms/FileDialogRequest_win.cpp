#include "forms/FileDialogRequest_win.h"

#include <commctrl.h>
#include <dlgs.h>

#include <cwchar>

#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/WideText_win.h"
#include "forms/Dialogs_win.h"

namespace {
constexpr UINT_PTR kRefuseCutNameId = 0x4E4D;  // the dialog's subclass below

BOOL CALLBACK LimitField(HWND field, LPARAM) {
    wchar_t cls[16] = {};
    GetClassNameW(field, cls, 16);
    if (std::wcscmp(cls, L"Edit") == 0) {
        SendMessageW(field, EM_LIMITTEXT, FileDialogRequest::kFieldChars, 0);
        return TRUE;
    }
    SendMessageW(field, CB_LIMITTEXT, FileDialogRequest::kFieldChars, 0);
    // The edit inside the combo box, which the box does not always tell.
    EnumChildWindows(field, &LimitField, 0);
    return TRUE;
}

// The file-name field: the combo box of the explorer-style dialog, or its
// plain field.
HWND NameField(HWND dialog) {
    for (const int id : {cmb13, edt1})
        if (HWND field = GetDlgItem(dialog, id); field && IsWindowVisible(field)) return field;
    return nullptr;
}

// OK (the button, or Enter, which the dialog turns into it) on a field
// filled to its limit is kept from the dialog, which would go on with the
// cut name (or, past MAX_PATH, end the process): the user is told and the
// dialog stays with the text as it is.
LRESULT CALLBACK RefuseCutName(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        HWND field = NameField(dialog);
        if (field && GetWindowTextLengthW(field) >= FileDialogRequest::kFieldChars) {
            Dialogs().MessageBox(dialog, ToWide(UiText(508)), ToWide(App().ProductName), MB_OK | MB_ICONEXCLAMATION);
            SetFocus(field);
            return 0;
        }
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, &RefuseCutName, kRefuseCutNameId);
    return DefSubclassProc(dialog, message, wParam, lParam);
}

// The explorer-style dialog calls the hook of its child dialog; the fields
// are the parent's.
UINT_PTR CALLBACK LimitFileNameHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    const bool initDone = message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE;
    if (message != WM_INITDIALOG && !initDone) return 0;
    HWND dialog = GetParent(hook);
    for (const int id : {cmb13, edt1})
        if (HWND field = GetDlgItem(dialog, id)) LimitField(field, 0);
    // Set again for the same id, the subclass stays one.
    SetWindowSubclass(dialog, &RefuseCutName, kRefuseCutNameId, 0);
    return 0;
}
}  // namespace

FileDialogRequest::FileDialogRequest(HWND owner, std::wstring_view initialFolder)
    : folder_(initialFolder), file_(kFileChars, L'\0'), title_(kTitleChars, L'\0') {
    fields_.lStructSize = sizeof(fields_);
    fields_.hwndOwner = owner;
    fields_.hInstance = GetModuleHandleW(nullptr);
    fields_.lpstrFile = file_.data();
    fields_.nMaxFile = static_cast<DWORD>(file_.size());
    fields_.lpstrFileTitle = title_.data();
    fields_.nMaxFileTitle = static_cast<DWORD>(title_.size());
    const bool folderFits = !folder_.empty() && folder_.size() < MAX_PATH;
    fields_.lpstrInitialDir = folderFits ? folder_.c_str() : nullptr;
}

std::wstring FileDialogRequest::ChosenPath() const {
    return std::wstring(file_.data(), wcsnlen(file_.data(), file_.size()));
}

bool FileDialogRequest::AskOpen() {
    fields_.Flags |= OFN_ENABLEHOOK | OFN_ENABLESIZING;
    fields_.lpfnHook = &LimitFileNameHook;
    return Dialogs().GetOpenFileName(fields_);
}

bool FileDialogRequest::AskSave() {
    fields_.Flags |= OFN_ENABLEHOOK | OFN_ENABLESIZING;
    fields_.lpfnHook = &LimitFileNameHook;
    return Dialogs().GetSaveFileName(fields_);
}
