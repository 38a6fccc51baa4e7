/*
 * Connects the Add command and two hooks to the element list and its editor. RegisterElements
 * keeps the concern in a static pointer and gives its address to three lambdas. Each call looks
 * the lists up by name and hands them on to AddElement, FillElementPanel or UpdateSelectedElement.
 * Add and Update work on the same SelectedElement, so a write-back is seen by the next adding.
 * While adding, the host answers for the window: file dialog, picture size, message box and the
 * shared ElementWindow part.
 */
#include "mainwindow/elements/ElementsConcern_win.h"

#include <windows.h>
#include <commdlg.h>

#include <memory>

#include "app/modMain.h"
#include "app/modWindowServices_win.h"
#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "compose/Composition.h"
#include "compose/IComposeHost.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/CommandTable.h"
#include "forms/Dialogs_win.h"
#include "forms/FileDialogRequest_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/canvas/DrawSelectRect_win.h"
#include "mainwindow/canvas/WorkAreaOrigin_win.h"
#include "mainwindow/elements/AddElement.h"
#include "mainwindow/elements/ElementTextSize.h"
#include "mainwindow/elements/ElementWindowParts_win.h"
#include "mainwindow/elements/WindowLineMeasurer_win.h"
#include "mainwindow/frmMain_win.h"
#include "render/primitives/PictureFiles_win.h"
#include "render/primitives/ResizedLoading_win.h"

namespace {
// The window's side of adding, over the controls found by name.
class WindowAddHost : public ElementWindowHost<IElementAddHost> {
public:
    using ElementWindowHost::ElementWindowHost;
    std::optional<std::u16string> ChoosePictureFile() override;
    PictureSize PictureFileSize(const std::u16string& path) override;
    void ShowAutoClosingMessage(const std::u16string& text) override;
};

struct ElementsConcern {
    ElementsConcern(MainContext& c, ElementsConcernSeams s) : context(c), host(c, std::move(s.createImage)) {}
    // The registered lambdas hold this object's address, so it must stay where it was made.
    ElementsConcern(const ElementsConcern&) = delete;
    ElementsConcern& operator=(const ElementsConcern&) = delete;

    MainContext& context;
    SelectedElement selected;
    WindowAddHost host;

    ctlListbox* ElementList() const { return host.List(u"Listbox2"); }
    ctlListbox* Editor() const { return host.List(u"Listbox3"); }
    ElementEditorStart Start() const { return {context.app.ProductName, context.form.Font()}; }

    void Add(int16_t index) {
        ctlListbox* list = ElementList();
        ctlListbox* editor = Editor();
        // Both lists are dereferenced below, so adding needs the two of them; with one missing the
        // command does nothing.
        if (!list || !editor) return;
        ElementAddParts parts{context.app, context.canvas, *list, *editor, selected, host, Start()};
        AddElement(index, parts);
    }
    void Fill(std::u16string_view record) {
        if (ctlListbox* editor = Editor()) FillElementPanel(*editor, record, Start());
    }
    void Update() {
        ctlListbox* list = ElementList();
        ctlListbox* editor = Editor();
        // Composes through the host, so a createImage seam is honoured and the work area's picture
        // is renewed as well.
        if (list && editor) UpdateSelectedElement(*list, *editor, selected, [this] { host.CreateImage(); });
    }
};

std::optional<std::u16string> WindowAddHost::ChoosePictureFile() {
    // Pairs of label and pattern, each ended by a null. The written \0 at the end and the
    // literal's own terminator together form the double null that closes the list.
    static constexpr wchar_t kFilter[] =
        L"*.jpg; *.png; *.bmp; *.tga; *.gif; *.tif; *.ico\0*.jpg; *.png; *.bmp; *.tga; *.gif; *.tif; *.ico\0";
    FileDialogRequest dialog(window_.Context().form.hWnd(), {});
    OPENFILENAMEW& ofn = dialog.Fields();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrTitle = L"";
    ofn.lpstrDefExt = L"jpg";
    ofn.Flags = OFN_EXPLORER;
    // Without a chosen file the result is nullopt, which the caller can tell from a path.
    if (!dialog.AskOpen()) return std::nullopt;
    return ToU16(dialog.ChosenPath());
}

IElementAddHost::PictureSize WindowAddHost::PictureFileSize(const std::u16string& path) {
    // The renderer draws only plain local files: another path gives no size.
    const std::wstring wide = ToWide(path);
    // Tested before GetImageDimensions, so no other path gets as far as being read for its size.
    if (!IsPlainLocalFile(wide)) return {};
    const ImageDimensions d = GetImageDimensions(wide);
    return {d.width, d.height};
}

// The box that closes itself, through the dialog seam.
void WindowAddHost::ShowAutoClosingMessage(const std::u16string& text) {
    HWND owner = window_.Context().form.hWnd();
    // Started before the box, because MessageBox returns only once the box is closed; the timer
    // fires from the box's own message loop. Setting the same id on the same window again replaces
    // the running timer.
    SetTimer(owner, kMessageBoxTimerId, kMessageBoxDelay, &MessageBoxTimerProc);
    Dialogs().MessageBox(owner, ToWide(text), ToWide(window_.Context().app.ProductName),
                         MB_OK | MB_ICONQUESTION | MB_TASKMODAL);
}

}  // namespace

void RegisterElements(MainContext& context, ElementsConcernSeams seams) {
    // One concern per window; a later registration (tests) replaces it.
    static std::unique_ptr<ElementsConcern> concern;
    // The previous concern is destroyed here, so lambdas that captured it must not run any more;
    // the registrations below put new ones in their place. The context is held by reference and
    // has to outlive the concern.
    concern = std::make_unique<ElementsConcern>(context, std::move(seams));
    ElementsConcern* c = concern.get();
    // The command's name is not needed; the menu item's index goes on to AddElement unchanged.
    context.commands.Register(u"mnuActionElements", [c](std::u16string_view, int16_t index) { c->Add(index); });
    context.hooks.fillElementPanel = [c](std::u16string_view record) { c->Fill(record); };
    context.hooks.updateSelectedElement = [c] { c->Update(); };
}
