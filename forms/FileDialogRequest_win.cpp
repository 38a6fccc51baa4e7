#include "forms/FileDialogRequest_win.h"

#include <cwchar>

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
