#include "windows/frmAbout_win.h"

#include <string>
#include <vector>

#include "base/WideText_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"

namespace {
constexpr WORD kTextId = 100;

// An in-memory dialog template, laid out as the dialog manager reads it.
class DialogTemplate {
public:
    void Header(DWORD style, DWORD exStyle, WORD items, short cx, short cy, const std::wstring& title) {
        Dword(style);
        Dword(exStyle);
        Word(items);
        Word(0);
        Word(0);
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(0);  // no menu
        Word(0);  // the standard dialog class
        Text(title);
        Word(9);  // DS_SETFONT: point size and face
        Text(L"MS Shell Dlg");
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const std::wstring& text) {
        while (words_.size() % 2) words_.push_back(0);
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(static_cast<WORD>(x));
        Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(id);
        Word(0xFFFF);
        Word(atom);
        Text(text);
        Word(0);  // no creation data
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Word(WORD w) { words_.push_back(w); }
    void Dword(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const std::wstring& t) {
        for (wchar_t c : t) Word(static_cast<WORD>(c));
        Word(0);
    }
    std::vector<WORD> words_;  // WORD storage keeps the template's alignment
};

INT_PTR CALLBACK AboutProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wp));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
}  // namespace

void frmAbout::ShowModal(HWND owner) {
    DialogTemplate t;
    t.Header(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, 2, 250,
             130, ToWide(App().ProductName));
    t.Item(SS_CENTER, 10, 40, 230, 20, kTextId, 0x0082, ToWide(App().AppTitleText));
    t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 175, 108, 65, 16, IDOK, 0x0080, ToWide(UiText(101)));
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.get(), owner, AboutProc, 0);
}
