// The one seam through which windows and controls reach the system's
// dialogs and everything else that waits on the user: the colour, font, open
// and save dialogs, the folder browser, message boxes, pop-up menus, modal
// forms, the move-and-size loop a press on WM_NCLBUTTONDOWN starts, and the
// shell's open. By default the wide system functions run; tests install a
// DialogRecorder (forms/DialogRecorder_win.h) that keeps what the caller
// built and gives scripted answers, so no test waits on a dialog.
//
// Callers fill the system's structures as the system takes them, sizes
// from sizeof (CHOOSECOLORW, CHOOSEFONTW, OPENFILENAMEW), and read the
// answer from them as they would from the system.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <cstdint>
#include <string>

class Form;

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // True when the user confirmed; the structures carry the answer.
    virtual bool ChooseColor(CHOOSECOLORW& request) = 0;
    virtual bool ChooseFont(CHOOSEFONTW& request) = 0;
    virtual bool GetOpenFileName(OPENFILENAMEW& request) = 0;
    virtual bool GetSaveFileName(OPENFILENAMEW& request) = 0;
    // The chosen folder, or empty when cancelled.
    virtual std::wstring BrowseForFolder(HWND owner, const std::wstring& title, const std::wstring& preselect) = 0;
    // The button pressed (IDOK, IDYES, IDNO ...).
    virtual int32_t MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) = 0;
    // The command chosen from a pop-up menu (TPM_RETURNCMD), 0 for none.
    virtual UINT TrackPopupMenu(HMENU menu, UINT flags, int32_t x, int32_t y, HWND owner) = 0;
    // Shows the form modally over the owner; returns when it is closed.
    virtual void ShowModal(Form& form, HWND owner) = 0;
    // The system's loop that moves or sizes a window after a press on the
    // part hitTest (HTCAPTION, HTBOTTOMRIGHT ...) names.
    virtual void MoveSizeLoop(HWND window, UINT hitTest) = 0;
    // The shell's verb on a file, folder or address; true when it started.
    virtual bool ShellOpen(HWND owner, const std::wstring& verb, const std::wstring& file,
                           const std::wstring& parameters, const std::wstring& directory, int32_t show) = 0;
};

// The seam in force; SetDialogs(nullptr) brings back the system's.
IDialogs& Dialogs();
void SetDialogs(IDialogs* dialogs);

class SystemDialogs : public IDialogs {
public:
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
};

#if defined(__i386__)
// The structures as 32-bit Windows lays them out (the file dialog's has
// grown to 88 bytes since its first 76).
static_assert(sizeof(CHOOSECOLORW) == 36 && sizeof(CHOOSEFONTW) == 60 && sizeof(TRACKMOUSEEVENT) == 16);
static_assert(sizeof(OPENFILENAMEW) == 88);
#endif
