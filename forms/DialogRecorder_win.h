// The dialog seam for tests: every call is kept with what the caller built
// (the structure, and copies of the texts it points to), in order, and
// answered from a script. Without a scripted answer a dialog is cancelled,
// a message box answers its default button, a pop-up menu chooses nothing,
// the move-and-size loop returns at once and the shell reports success.
//
//     DialogRecorder dialogs;              // installs itself
//     dialogs.fileAnswers.push_back(L"C:\\pics\\a.png");
//     ...                                   // the code under test
//     EXPECT_EQ(dialogs.files[0].filter, L"*.png\0*.png\0\0"s);
//
// A modal form runs its real loop; the script `driveModal` is called inside
// it and may click, type and close; a form still shown afterwards is
// unloaded, so a test never waits on it.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/Dialogs_win.h"

class DialogRecorder : public IDialogs {
public:
    enum class Kind { Color, Font, OpenFile, SaveFile, Folder, Message, PopupMenu, Modal, MoveSize, Shell };

    struct ColorCall {
        CHOOSECOLORW request;
        std::vector<COLORREF> customColors;  // the 16 entries the caller passed
    };
    struct FontCall {
        CHOOSEFONTW request;
        LOGFONTW font;  // as the caller filled it
    };
    struct FileCall {
        OPENFILENAMEW request;
        std::wstring filter;  // up to and with the closing pair of NULs
        std::wstring file;    // the initial file name in the buffer
        std::wstring initialDir;
        std::wstring title;
        std::wstring defaultExtension;
    };
    struct FolderCall {
        HWND owner;
        std::wstring title;
        std::wstring preselect;
    };
    struct MessageCall {
        HWND owner;
        std::wstring text;
        std::wstring caption;
        UINT style;
    };
    struct MenuCall {
        std::vector<std::wstring> items;  // the captions shown, "-" for separators
        UINT flags;
        int32_t x, y;
    };
    struct ModalCall {
        Form* form;
        HWND owner;
        bool ownerDisabled;  // while the form ran
    };
    struct MoveSizeCall {
        HWND window;
        UINT hitTest;
    };
    struct ShellCall {
        std::wstring verb, file, parameters, directory;
        int32_t show;
    };

    DialogRecorder() { SetDialogs(this); }
    ~DialogRecorder() override { SetDialogs(nullptr); }
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    std::vector<Kind> order;
    std::vector<ColorCall> colors;
    std::vector<FontCall> fonts;
    std::vector<FileCall> files;
    std::vector<FolderCall> folders;
    std::vector<MessageCall> messages;
    std::vector<MenuCall> menus;
    std::vector<ModalCall> modals;
    std::vector<MoveSizeCall> moveSizes;
    std::vector<ShellCall> shells;

    // Answers, taken first in, first out; nullopt cancels.
    std::deque<std::optional<COLORREF>> colorAnswers;
    std::deque<std::optional<LOGFONTW>> fontAnswers;  // iPointSize follows from lfHeight
    std::deque<std::optional<std::wstring>> fileAnswers;
    std::deque<std::wstring> folderAnswers;
    std::deque<int32_t> messageAnswers;
    std::deque<UINT> menuAnswers;
    std::deque<bool> shellAnswers;
    std::function<void(Form&)> driveModal;

    bool ChooseColor(CHOOSECOLORW& request) override;
    bool ChooseFont(CHOOSEFONTW& request) override;
    bool GetOpenFileName(OPENFILENAMEW& request) override;
    bool GetSaveFileName(OPENFILENAMEW& request) override;
    std::wstring BrowseForFolder(HWND owner, const std::wstring& title, const std::wstring& preselect) override;
    int32_t MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) override;
    UINT TrackPopupMenu(HMENU menu, UINT flags, int32_t x, int32_t y, HWND owner) override;
    void ShowModal(Form& form, HWND owner) override;
    void MoveSizeLoop(HWND window, UINT hitTest) override;
    bool ShellOpen(HWND owner, const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                   const std::wstring& directory, int32_t show) override;

private:
    bool FileDialog(OPENFILENAMEW& request, Kind kind);
};
