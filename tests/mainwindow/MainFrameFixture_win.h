// The real main window loaded in the test process with its concerns, for
// the frame's tests: a settings key of its own, the built-in texts, a
// client area of a chosen size, and short ways to its controls.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "app/modLanguageTexts.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/SystemVersion.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "controls/anigif/ctlAniGIF_win.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/scrollbar/ctlScrollbar_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/FindControlAs_win.h"
#include "mainwindow/MainConcerns_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "MainWindowInTest.h"
#include "TestPaths.h"

// A file of the test fixtures, as the program under Wine names it.
inline std::u16string FixturePath(const char* relative) {
    std::string path = std::string(QM_FIXTURE_DIR) + "/" + relative;
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    return {path.begin(), path.end()};
}

struct MainFrameTest : ::testing::Test {
    ProgramValuesGuard keep;
    MainWindowInTest window{L"QuillmaraFrameTest"};
    std::unique_ptr<frmMain>& form = window.form;

    void SetUp() override {
        App().ThemeColor = 0xE1D6D5;
        window.Make();
        {
            // A box the load's first composition shows would wait three seconds.
            DialogRecorder loadBoxes;
            ASSERT_TRUE(window.Load());
        }
        EnsureDesign();
        RegisterMainConcerns(*form->Context());
        DoEvents();
        App().Window.Set(WindowState::Idle);
    }

    // The controls the frame works on, made where the window lacks them,
    // at the sizes of the window's design that the frame's rules take as
    // given: the status bar 23 high, the scheme button 110 x 24, the crop
    // toolbar 30 high, the scroll bars and corner button 17 thick, the
    // swatches 12 x 12, the panels 210 wide and 300 x 168.
    void EnsureDesign() {
        const auto ensure = [](Container& in, auto* kind, const char16_t* name, int16_t index = kNoIndex) {
            using Kind = std::remove_pointer_t<decltype(kind)>;
            if (auto* found = dynamic_cast<Kind*>(in.OwningForm().FindControl(name, index))) return found;
            return in.Children().template Add<Kind>(name, index);
        };
        Form& f = *form;
        for (const char16_t* name : {u"Listbox1", u"Listbox2", u"Listbox3", u"Listbox4"})
            ensure(f, static_cast<ctlListbox*>(nullptr), name);
        for (const char16_t* name : {u"Button1", u"Button2", u"Button3", u"Button4"})
            ensure(f, static_cast<ctlButton*>(nullptr), name);
        PictureBox* top = ensure(f, static_cast<PictureBox*>(nullptr), u"picTop");
        for (int16_t i = 0; i < 2; ++i) ensure(*top, static_cast<ctlButton*>(nullptr), u"Button5", i);
        ensure(f, static_cast<ctlText*>(nullptr), u"Text2");
        ensure(f, static_cast<PictureBox*>(nullptr), u"picRegion");
        PictureBox* area = ensure(f, static_cast<PictureBox*>(nullptr), u"picDraw");
        ensure(*area, static_cast<ctlAniGIF*>(nullptr), u"ctlAniGIF1");
        ensure(f, static_cast<ctlScrollbar*>(nullptr), u"ctlScrollbar1")->SetOrientation(1);
        ensure(f, static_cast<ctlScrollbar*>(nullptr), u"ctlScrollbar2");
        ctlText* status = ensure(f, static_cast<ctlText*>(nullptr), u"Text1");
        for (int16_t i = 0; i < 6; ++i) ensure(*status, static_cast<ctlButton*>(nullptr), u"Button6", i)->Move(0, 0, 12, 12);

        const float w = form->ScaleWidth(), h = form->ScaleHeight();
        Find(u"Listbox1")->Move(0, 0, 210, h);
        Find(u"Listbox2")->Move(0, 0, 600, 168);
        Find(u"Listbox3")->Move(0, 0, 300, 168);
        Find(u"Button1")->Move(0, 0, 7, h);
        Find(u"Button2")->Move(0, 0, w, 8);
        Find(u"Button3")->Move(0, 0, 110, 24);
        Find(u"Button4")->Move(0, 0, 17, 17);
        top->Move(0, 0, w, 30);
        Find(u"ctlScrollbar1")->Move(0, 0, 100, 17);
        Find(u"ctlScrollbar2")->Move(0, 0, 17, 100);
        status->Move(0, h - 23, w, 23);
        for (const char16_t* name : {u"Listbox2", u"Listbox3", u"Listbox4", u"picTop", u"picRegion", u"Button4",
                                     u"ctlScrollbar1", u"ctlScrollbar2"})
            Find(name)->SetVisible(false);
    }
    void TearDown() override {
        OverrideSystemVersion(std::nullopt);
        window.Unload();
    }

    MainContext& Context() { return *form->Context(); }
    MainWindowHooks& Hooks() { return form->Context()->hooks; }
    Control* Find(const char16_t* name, int16_t index = kNoIndex) { return form->FindControl(name, index); }
    ctlButton& Button(const char16_t* name, int16_t index = kNoIndex) {
        return *FindControlAs<ctlButton>(*form, name, index);
    }
    ctlListbox& List(const char16_t* name) { return *FindControlAs<ctlListbox>(*form, name); }
    ctlText& Field(const char16_t* name) { return *FindControlAs<ctlText>(*form, name); }
    ctlScrollbar& Bar(const char16_t* name) { return *FindControlAs<ctlScrollbar>(*form, name); }
    PictureBox& Picture(const char16_t* name) { return *FindControlAs<PictureBox>(*form, name); }

    // Sizes the window so that its client area is w x h pixels; the resize
    // runs the layout.
    void SetClientSize(int32_t w, int32_t h) {
        RECT outer{}, inner{};
        GetWindowRect(form->hWnd(), &outer);
        GetClientRect(form->hWnd(), &inner);
        const int32_t dw = (outer.right - outer.left) - inner.right;
        const int32_t dh = (outer.bottom - outer.top) - inner.bottom;
        SetWindowPos(form->hWnd(), nullptr, 0, 0, w + dw, h + dh, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        DoEvents();
    }
    void WriteSetting(const wchar_t* name, const wchar_t* value) { window.Store(name, value); }
    std::wstring StoredSetting(const wchar_t* name) { return window.Stored(name); }
    // Windows XP: the generation that slides the settings panel step by step.
    static void InjectWindowsGeneration1() {
        SystemVersion xp;
        xp.platformId = 2;
        xp.major = 5;
        xp.minor = 1;
        OverrideSystemVersion(xp);
    }
};
