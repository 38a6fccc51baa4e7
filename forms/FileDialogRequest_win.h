// The request of a system file dialog (open or save) with what every one of
// the program's dialogs needs alike: a file-name buffer for the longest path
// the system knows, a file-title buffer, and an initial folder only when the
// dialog can take it. The caller sets the rest (filter, flags, default
// extension, title) on Fields() and passes them to the dialog seam:
//
//     FileDialogRequest dialog(owner, folder);
//     dialog.Fields().lpstrFilter = kFilter;
//     if (Dialogs().GetOpenFileName(dialog.Fields())) path = dialog.ChosenPath();
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <string_view>
#include <vector>

class FileDialogRequest {
public:
    // The longest path, 32,767 characters, and its NUL.
    static constexpr size_t kFileChars = 32768;
    static constexpr size_t kTitleChars = 1024;

    // `initialFolder` reaches the dialog only when it is not empty and
    // shorter than MAX_PATH: the dialog does not take a longer one (Wine's
    // ends the process), and then opens where it opens by itself.
    FileDialogRequest(HWND owner, std::wstring_view initialFolder);
    FileDialogRequest(const FileDialogRequest&) = delete;
    FileDialogRequest& operator=(const FileDialogRequest&) = delete;

    // Points into this object: valid while it lives.
    OPENFILENAMEW& Fields() { return fields_; }
    // The returned file name up to its first NUL.
    std::wstring ChosenPath() const;

private:
    std::wstring folder_;
    std::vector<wchar_t> file_;
    std::vector<wchar_t> title_;
    OPENFILENAMEW fields_{};
};
