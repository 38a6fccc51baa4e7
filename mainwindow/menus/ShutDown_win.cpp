/*
 * Ties the main window's Unload hook and the two end-of-session messages to one pair of steps:
 * MayClose decides and Close saves and releases. Closing runs both steps in one go. At log-off
 * they are split between two messages, so the answer is given before anything is saved. Close acts
 * on its first call only, writing the element script, then the settings values from ShutDownPlan,
 * and then dropping the picture buffers. The window must still exist while this runs, because its
 * lists, marks and rectangle are read from it.
 */
#include "mainwindow/menus/ShutDown_win.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <utility>

#include "app/CipherKey_win.h"
#include "app/clsDES.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "compose/CompositionState.h"
#include "compose/SettingsScript.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/Dialogs_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/WindowMessageHook_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/frmMain_win.h"
#include "mainwindow/menus/ShutDownPlan.h"

namespace {
template <typename T>
void Empty(std::vector<T>& bytes) {
    // Swapping with a temporary hands back the memory at once; clear() would leave the capacity
    // allocated.
    std::vector<T>().swap(bytes);
}

class ShutDown {
public:
    explicit ShutDown(MainContext& c) : c_(c) {}

    // Both handlers capture this, so the object must stay at its address while they are installed;
    // RegisterShutDown keeps it on the heap for that.
    void Connect() {
        c_.hooks.unload = [this](bool& cancel) {
            if (!MayClose()) {
                cancel = true;
                return;
            }
            Close(false);
        };
        // Logging off asks as closing does; the session's end then closes.
        hook_.Attach(c_.form.hWnd(), [this](UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
            // Only answers here: another program may still refuse the log-off, so saving waits for
            // WM_ENDSESSION.
            if (msg == WM_QUERYENDSESSION) {
                result = MayClose() ? TRUE : FALSE;
                return true;
            }
            // A zero wp means the session goes on after all, and nothing is closed.
            if (msg == WM_ENDSESSION && wp) {
                Close(true);
                result = 0;
                return true;
            }
            return false;
        });
    }

private:
    ctlListbox* List(std::u16string_view name) const { return dynamic_cast<ctlListbox*>(c_.form.FindControl(name)); }
    std::wstring Key() const { return ToWide(c_.app.SettingsKey); }

    // Refused while busy; then the question unless the settings were reset.
    bool MayClose() {
        // Tested before the question, so a busy window refuses without showing a message.
        if (!c_.app.BatchIdle || !c_.app.Window.Runs(Request::Close)) return false;
        // Read afresh at every attempt, so a settings reset made during this run is noticed.
        const std::wstring stored = RegReadString(HKEY_CURRENT_USER, Key(), L"Version", L"0");
        if (!AsksOnExit(ToU16(stored), c_.app.VersionKey)) return true;
        return Dialogs().MessageBox(c_.form.hWnd(), ToWide(UiText(424)), ToWide(c_.app.AppTitleText),
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }

    void Close(bool sessionEnds) {
        // Unload and WM_ENDSESSION can both lead here; a second pass would write the files and
        // settings again.
        if (closed_) return;
        closed_ = true;
        c_.form.ReleasePrevInstanceGuard();
        ctlListbox* elements = List(u"Listbox2");
        // An empty list skips the save, which leaves the script file from an earlier run as it is.
        if (elements && elements->ListCount() >= 1) {
            // A failed write keeps the old file and says so; the close goes
            // on. At the session's end no window may hold it up.
            clsDES cDES;
            // The save stands first in the condition, so it also runs at the session's end;
            // sessionEnds silences just the message.
            if (!SaveScriptFile(c_.app.ActionScriptPath, ScriptMode::Elements, u"", *elements, c_.rows, cDES,
                                CipherKeyText()) &&
                !sessionEnds)
                Dialogs().MessageBox(c_.form.hWnd(), ToWide(UiText(499) + u"\r\n" + c_.app.ActionScriptPath),
                                     ToWide(c_.app.ProductName), MB_OK | MB_ICONEXCLAMATION);
        }
        ctlListbox* settings = c_.form.Listbox1();
        if (settings) settings->SetRefresh(false);
        // Window() takes its snapshot here, before any value is written.
        for (const ShutDownValue& v : ShutDownPlan(settings, List(u"Listbox3"), Window()))
            RegWriteString(HKEY_CURRENT_USER, Key(), ToWide(v.name), ToWide(v.text));
        CompositionState& s = c_.state;
        Empty(s.ScratchPngBytes);
        Empty(s.SourceBytes);
        Empty(c_.canvas.DragElementPng);
        Empty(s.PreparedSourceStream);
        s.PreparedSourcePicture.reset();
        Empty(c_.app.SharedByteBuffer);
        s.OutputImage.DestroyDIB();
        s.MaskImage.DestroyDIB();
        s.PenLayer.DestroyDIB();
        // GDI+ must not end before its objects are released, so this follows the picture clean-up.
        // Zeroing the token marks it as ended.
        if (sessionEnds && c_.app.GdiplusToken) {
            Gdiplus::GdiplusShutdown(static_cast<ULONG_PTR>(c_.app.GdiplusToken));
            c_.app.GdiplusToken = 0;
        }
    }

    ShutDownWindow Window() const {
        ShutDownWindow w;
        frmMain& form = c_.form;
        // Holds a reference to the form, so the result is for use at once, as Close does, not for
        // keeping.
        w.checked = [&form](OptionMark m) { return form.Options().Checked(m); };
        w.windowState = form.WindowState();
        const Control* toolbar = form.FindControl(u"picTop");
        w.toolbarShown = toolbar && toolbar->Visible();
        RECT r{};
        GetWindowRect(form.hWnd(), &r);
        w.outer.left = r.left;
        w.outer.top = r.top;
        // Right and bottom are exclusive: left -8 and right 1288 give a width of 1296.
        w.outer.width = r.right - r.left;
        w.outer.height = r.bottom - r.top;
        // A null window means the whole screen. Without a device context the 96 per inch set in
        // OuterWindowRect stays.
        WindowDC screen(nullptr);
        if (screen.get()) {
            w.outer.dpiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
            w.outer.dpiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
        }
        return w;
    }

    MainContext& c_;
    WindowMessageHook hook_;
    bool closed_ = false;
};
}  // namespace

void RegisterShutDown(MainContext& context) {
    // One per window; a later registration (tests) replaces it.
    static std::unique_ptr<ShutDown> shutDown;
    shutDown = std::make_unique<ShutDown>(context);
    // Connects after the assignment has destroyed any older object, so the unload handler set last
    // belongs to the live one.
    shutDown->Connect();
}
