/*
 * Turns the events of two list controls and three menu commands into calls of the shared element
 * handlers, and gives those handlers the window services they call back: message boxes, the file
 * dialog, enciphered project files and the main window's hooks. Each handler call goes through
 * Parts, which finds both lists by name and bundles them with the application and canvas state. A
 * click takes a longer path: it sets a flag and posts a message to the form, and the window hook
 * clears the flag and runs the click's steps. While the flag is set, selection changes are left to
 * that message.
 */
#include "mainwindow/elements/ElementList_win.h"

#include <windows.h>
#include <commdlg.h>

#include <memory>

#include "app/CipherKey_win.h"
#include "app/clsDES.h"
#include "app/modMain.h"
#include "base/FileUnicode_win.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "compose/IComposeHost.h"
#include "compose/ScriptTipBox_win.h"
#include "compose/SettingsScript.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/CommandTable.h"
#include "forms/Dialogs_win.h"
#include "forms/FileDialogRequest_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/WindowMessageHook_win.h"
#include "mainwindow/canvas/WorkAreaOrigin_win.h"
#include "mainwindow/elements/ElementListCommands.h"
#include "mainwindow/elements/ElementWindowParts_win.h"
#include "mainwindow/elements/WindowLineMeasurer_win.h"
#include "mainwindow/frmMain_win.h"

namespace {
// The cipher's progress: reading or writing a project shows none.
void cDES_Progress(int32_t) {}

// Must outlive the events it is connected to, since every handler captures this object. The
// context is held by reference and so has to live at least as long.
class ElementListConcern : public ElementWindowHost<IElementListHost> {
public:
    ElementListConcern(MainContext& c, ElementListSeams s)
        : ElementWindowHost(c, std::move(s.createImage)), c_(c) {}

    void Connect();
    // Looks both lists up on every call and hands `run` a bundle of references that is valid only
    // during that call. When either list is missing nothing runs and the result is false, so a
    // change in one list is ignored without the other.
    bool Parts(const std::function<void(ElementListParts&)>& run) {
        ctlListbox* list = List(u"Listbox2");
        ctlListbox* editor = List(u"Listbox3");
        if (!list || !editor) return false;
        ElementListParts parts{c_.app, c_.canvas, *list, *editor, *this};
        run(parts);
        return true;
    }

    // IElementListHost
    bool WorkAreaVisible() const override {
        // A form without picDraw counts as having a hidden work area, which stops copy and clear
        // all.
        const Control* picDraw = c_.form.FindControl(u"picDraw");
        return picDraw && picDraw->Visible();
    }
    bool ReadyForChange() const override { return c_.composer.ReadyForChange(); }
    bool IsNewChange(std::u16string change) override { return c_.composer.IsNewChange(std::move(change)); }
    void FillElementPanel(std::u16string_view record) override {
        // The hooks are filled in elsewhere and may be empty; calling an empty std::function would
        // throw.
        if (c_.hooks.fillElementPanel) c_.hooks.fillElementPanel(record);
    }
    void UpdateSelectedElement() override {
        if (c_.hooks.updateSelectedElement) c_.hooks.updateSelectedElement();
    }
    bool Ask(std::u16string_view text) override {
        // Any answer other than Yes, a failed message box included, counts as No, so nothing is
        // cleared or replaced.
        return Dialogs().MessageBox(c_.form.hWnd(), ToWide(text), ToWide(c_.app.AppTitleText),
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
    void ShowMessage(std::u16string_view text) override {
        Dialogs().MessageBox(c_.form.hWnd(), ToWide(text), ToWide(c_.app.AppTitleText), MB_OK | MB_ICONEXCLAMATION);
    }
    void DeleteActionScript() override {
        // An empty path means there is no kept script to delete.
        const std::wstring path = ToWide(c_.app.ActionScriptPath);
        if (!path.empty() && FileExistsUnicode(path.c_str(), false)) DeleteFileW(path.c_str());
    }
    std::optional<std::u16string> ChooseProjectFile(bool save) override;
    bool SaveProject(const std::u16string& path) override {
        const ctlListbox* list = List(u"Listbox2");
        if (!list) return false;
        clsDES cDES;
        cDES.SetProgressHandler(&cDES_Progress);
        return SaveScriptFile(path, ScriptMode::Elements, u"", *list, c_.rows, cDES, CipherKeyText());
    }
    std::optional<std::u16string> ReadProject(const std::u16string& path) override {
        clsDES cDES;
        cDES.SetProgressHandler(&cDES_Progress);
        return ReadScriptFile(path, cDES, CipherKeyText());
    }
    bool LoadProject(std::u16string_view text) override {
        ctlListbox* list = List(u"Listbox2");
        // The null test comes first, so a missing list reports failure before the text is read
        // into anything.
        return list && LoadScriptIntoLists(text, ScriptMode::Both, *list, c_.rows, &ShowScriptTipBox);
    }

private:
    // Shared by both lists; keyCode is passed on by reference, so the hook can change the key the
    // list sees.
    void KeyDown(int16_t& keyCode, int16_t shift) {
        if (c_.hooks.keyDown) c_.hooks.keyDown(keyCode, shift);
    }

    MainContext& c_;
    WindowMessageHook hook_;
    // The system gives one number per registered name, outside the range of private window
    // messages, so it cannot be mistaken for another message of the form.
    UINT clickMessage_ = RegisterWindowMessageW(L"Quillmara.ElementListClick");
    // True from a Click until its posted message arrives.
    bool clickPending_ = false;
};

std::optional<std::u16string> ElementListConcern::ChooseProjectFile(bool save) {
    // Label and pattern each end in a null, and the literal's own terminator adds the second null
    // that closes the list. Static storage keeps the text alive while the dialog reads it.
    static constexpr wchar_t kFilter[] = L"*.spt\0*.spt\0";
    FileDialogRequest dialog(c_.form.hWnd(), {});
    OPENFILENAMEW& ofn = dialog.Fields();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrDefExt = L"spt";
    // Saving over a file asks first; opening a missing file fails later.
    ofn.Flags = OFN_EXPLORER | (save ? OFN_OVERWRITEPROMPT : 0);
    const bool chosen = save ? dialog.AskSave() : dialog.AskOpen();
    if (!chosen) return std::nullopt;
    return ToU16(dialog.ChosenPath());
}

void ElementListConcern::Connect() {
    ctlListbox* list = List(u"Listbox2");
    ctlListbox* editor = List(u"Listbox3");
    // Each list is wired only if it exists, but the handlers need both, see Parts.
    if (list) {
        // The row is selected after Click: its steps wait for the message.
        list->Click.Connect([this] {
            clickPending_ = true;
            PostMessageW(c_.form.hWnd(), clickMessage_, 0, 0);
        });
        // Every other change of the selection (the right button selects
        // without a Click) shows the new row at once; after a Click its
        // message does, before any input that could edit.
        list->IndexChange.Connect([this] {
            if (!clickPending_) Parts([](ElementListParts& p) { ElementListSelectionChange(p); });
        });
        // Only the row index is passed on; the handler selects that row before it writes back.
        list->ItemChange.Connect(
            [this](int32_t index, int32_t) { Parts([index](ElementListParts& p) { ElementListItemChange(p, index); }); });
        list->KeyDown.Connect([this](int16_t& keyCode, int16_t shift) { KeyDown(keyCode, shift); });
        // The index counts from 0 and the tip from 1: index 1 of three rows starts with "<2/3> ".
        // Off the rows the index is negative and the tip becomes empty.
        list->MouseMove.Connect([this, list](int16_t, int16_t, float, float, int32_t index) {
            list->SetToolTipText(ElementListTip(*list, index));
        });
        list->MouseUp.Connect([this](int16_t button, int16_t, float, float, int32_t) {
            if (button != 2) return;
            if (MenuItem* menu = c_.form.ActionMenu()) c_.form.PopupMenu(*menu);
        });
    }
    if (editor) {
        // The changed row's index is not needed, as the handler reads the editor's rows by key.
        editor->ItemChange.Connect(
            [this](int32_t, int32_t) { Parts([](ElementListParts& p) { ElementEditorItemChange(p); }); });
        editor->KeyDown.Connect([this](int16_t& keyCode, int16_t shift) { KeyDown(keyCode, shift); });
        editor->MouseMove.Connect([editor](int16_t, int16_t, float, float, int32_t index) {
            editor->SetToolTipText(ElementEditorTip(*editor, index));
        });
    }
    // Other messages return false and go on their usual way. The flag is cleared before the
    // click's steps, so later selection changes are shown directly again.
    hook_.Attach(c_.form.hWnd(), [this](UINT msg, WPARAM, LPARAM, LRESULT& result) {
        if (msg != clickMessage_) return false;
        clickPending_ = false;
        Parts([](ElementListParts& p) { ElementListClick(p); });
        result = 0;
        return true;
    });
    // Drawing on or off and the layer order act while the window is busy
    // too; only their composition waits.
    c_.commands.Register(
        u"mnuAction", [this](std::u16string_view, int16_t i) { Parts([i](ElementListParts& p) { ElementActionClick(p, i); }); },
        Request::Choice);
    // The handler does nothing at the ends: the last row cannot go further up, nor the first
    // further down.
    c_.commands.Register(
        u"mnuActionArrange",
        [this](std::u16string_view, int16_t i) { Parts([i](ElementListParts& p) { ElementArrangeClick(p, i); }); },
        Request::Choice);
    // Registered without Request::Choice, unlike the two above; the handler also tests
    // Request::Command itself before it opens a dialog.
    c_.commands.Register(u"mnuActionProject", [this](std::u16string_view, int16_t i) {
        Parts([i](ElementListParts& p) { ElementProjectClick(p, i); });
    });
}
}  // namespace

void RegisterElementList(MainContext& context, ElementListSeams seams) {
    // One concern per window; a later registration (tests) replaces it.
    static std::unique_ptr<ElementListConcern> concern;
    // The new object is built before the assignment destroys the previous one, and connects only
    // afterwards, so the two window hooks are never attached by overlapping Connect calls.
    concern = std::make_unique<ElementListConcern>(context, std::move(seams));
    concern->Connect();
}
