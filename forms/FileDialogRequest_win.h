// The request of a system file dialog (open or save) with what every one of
// the program's dialogs needs alike: a file-name buffer for the longest path
// the system knows, a file-title buffer, an initial folder only when the
// dialog can take it, and a file-name field that takes no more than the
// dialog can handle, with a name it could not hold whole refused. The
// caller sets the rest (filter, flags, default extension, title) on
// Fields() and asks through the dialog seam:
//
//     FileDialogRequest dialog(owner, folder);
//     dialog.Fields().lpstrFilter = kFilter;
//     if (dialog.AskOpen()) path = dialog.ChosenPath();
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

    // The longest name taken from the file-name field: Wine's dialog ends
    // the process on a typed path much longer than MAX_PATH. The field
    // holds one character more, so that a longer name typed or pasted is
    // seen cut: OK on a field that full is refused with a message and the
    // dialog stays, since the name the dialog would go on with is not the
    // one typed.
    static constexpr int kTypedChars = MAX_PATH - 1;
    static constexpr int kFieldChars = kTypedChars + 1;

    // Points into this object: valid while it lives.
    OPENFILENAMEW& Fields() { return fields_; }
    // Show the open or save dialog through the dialog seam, with the hook
    // that limits the file-name field and refuses a name cut by it added to
    // the caller's flags (and the dialog kept sizable, which a hook would
    // otherwise stop).
    bool AskOpen();
    bool AskSave();
    // The returned file name up to its first NUL.
    std::wstring ChosenPath() const;

private:
    std::wstring folder_;
    std::vector<wchar_t> file_;
    std::vector<wchar_t> title_;
    OPENFILENAMEW fields_{};
};
