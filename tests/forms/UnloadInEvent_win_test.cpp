// A form that its own control's event unloads, clicked through the control's
// real window: input posted to it and taken from the queue by a message loop.
// This program runs with the free-checking heap (its image options in the
// prefix, made by tools/wine-run --init): a freed block reads 0xfeeefeee,
// so a control used after its deletion faults instead of going on unseen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FormsTestUtil_win.h"
#include "controls/button/ctlButton_win.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/ScreenMetrics_win.h"
#include "forms/UserControl_win.h"

namespace {
bool FreeCheckingHeap() {
    using GlobalFlags = ULONG(WINAPI*)();
    auto flags = reinterpret_cast<GlobalFlags>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetNtGlobalFlags")));
    // Tail and free checking.
    return flags && (flags() & 0x30) == 0x30;
}

LPARAM At(int32_t x, int32_t y) { return MAKELPARAM(x, y); }

// A control that tells when it ends.
class EndProbe : public UserControl {
public:
    EndProbe(Container& c, std::u16string name, int16_t index) : UserControl(c, std::move(name), index) {}
    std::u16string_view Kind() const override { return u"EndProbe"; }
    std::function<void()> onEnd;

protected:
    void UserControl_Terminate() override {
        if (onEnd) onEnd();
    }
};

struct UnloadInEvent : ::testing::Test {
    std::vector<std::string> seen;
    std::function<void(TestForm&)> design;  // the form's controls, made at each load
    TestForm form{[this](TestForm& f) {
        if (design) design(f);
    }};
    void SetUp() override {
        ASSERT_TRUE(FreeCheckingHeap()) << "the test program must run with the free-checking heap "
                                           "(tools/wine-run --init sets its image options)";
        form.onQueryUnload = [this](bool&, UnloadMode) { seen.push_back("QueryUnload"); };
        form.onUnload = [this](bool&) { seen.push_back("Unload"); };
    }
    void AddEndProbe(TestForm& f) {
        auto* probe = f.Children().Add<EndProbe>(u"Probe1");
        probe->onEnd = [this] { seen.push_back("controls end"); };
    }
    // What the handler records once its Unload has returned: the form counts
    // as unloaded at once, and a message pump inside the handler still
    // counts as inside the event.
    void UnloadAndPump(ctlButton* stillThere) {
        seen.push_back("handler");
        form.Unload();
        seen.push_back(form.Loaded() || !form.Controls().empty() ? "still loaded" : "unloaded");
        PostMessageW(nullptr, WM_NULL, 0, 0);
        DoEvents();
        if (stillThere) stillThere->SetCaption(u"after the pump");
        seen.push_back("handler returns");
    }
    // The form shown, `post` posts the input, and a message loop as the
    // program's own takes it from the queue, outside every event, until
    // the form has gone or nothing is left to take.
    void RunWithInput(const std::function<void()>& post) {
        ShowInactive(form);
        post();
        MSG msg;
        while (form.Loaded() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        EXPECT_FALSE(form.Loaded()) << "the input did not unload the form";
    }
};

TEST_F(UnloadInEvent, AButtonWhoseClickUnloadsItsForm) {
    // Loaded from a saved set, so hooked: the press repaints every button of
    // the form and lets messages run, which take the release and its click
    // inside the press (as in the about box and the save-options window).
    const PropertySet saved;
    ctlButton* buttons[3] = {};
    design = [&](TestForm& f) {
        f.Move(0, 0, 300.0f * TwipsPerPixelX(), 120.0f * TwipsPerPixelY());
        for (int16_t i = 0; i < 3; ++i) {
            buttons[i] = f.Children().Add<ctlButton>(u"Button1", i, &saved);
            buttons[i]->Move(10.0f + 95 * i, 10, 90, 30);
        }
        AddEndProbe(f);
    };
    ASSERT_TRUE(form.Load());
    ctlButton& ok = *buttons[0];
    ok.Click.Connect([&] { UnloadAndPump(&ok); });
    ok.StatusText.Connect([this](const std::u16string& text) {
        if (text == u"Click" || text == u"Terminating Subclassing")
            seen.push_back(text == u"Click" ? "status Click" : "status Terminating");
    });
    buttons[1]->SetStatus(2);  // a pressed look the press returns to normal
    const HWND wnd = ok.hWnd();
    RunWithInput([&] {
        PostMessageW(wnd, WM_MOUSEMOVE, 0, At(40, 15));
        PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(40, 15));
        PostMessageW(wnd, WM_LBUTTONUP, 0, At(40, 15));
    });
    // The controls end last made first: the probe, then the buttons.
    EXPECT_EQ(seen, (std::vector<std::string>{"handler", "QueryUnload", "Unload", "unloaded", "handler returns",
                                              "status Click", "controls end", "status Terminating"}));
    EXPECT_FALSE(IsWindow(wnd));
}

TEST_F(UnloadInEvent, AListWhoseDoubleClickUnloadsItsForm) {
    // The template picker's pattern: the list reads and changes its row after
    // it has raised DblClick.
    ctlListbox* list = nullptr;
    design = [&](TestForm& f) {
        f.Move(0, 0, 300.0f * TwipsPerPixelX(), 200.0f * TwipsPerPixelY());
        list = f.Children().Add<ctlListbox>(u"Listbox1");
        list->Move(0, 0, 280, 180);
        list->SetEditable(true);
        for (const char16_t* text : {u"first", u"second"})
            list->AddItem(ListItemArgs{.ListKey = text, .Text = text, .ComboBoxItems = u"a|b|c"});
        AddEndProbe(f);
    };
    ASSERT_TRUE(form.Load());
    list->DblClick.Connect([&] { UnloadAndPump(nullptr); });
    const HWND wnd = list->hWnd();
    RunWithInput([&] {
        PostMessageW(wnd, WM_MOUSEMOVE, 0, At(60, 8));
        PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(60, 8));
        PostMessageW(wnd, WM_LBUTTONUP, 0, At(60, 8));
        PostMessageW(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, At(60, 8));
        PostMessageW(wnd, WM_LBUTTONUP, 0, At(60, 8));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"handler", "QueryUnload", "Unload", "unloaded", "handler returns",
                                              "controls end"}));
    EXPECT_FALSE(IsWindow(wnd));
}

TEST_F(UnloadInEvent, AFormUnloadedOutsideItsEventsEndsAtOnceAndLoadsAgain) {
    int loads = 0;
    design = [&](TestForm& f) {
        ++loads;
        AddEndProbe(f);
    };
    ASSERT_TRUE(form.Load());
    ASSERT_TRUE(form.Unload());
    EXPECT_EQ(seen, (std::vector<std::string>{"QueryUnload", "Unload", "controls end"}));
    // Unloaded inside an event and loaded again before that event is over:
    // the new window and controls are the form's, the old ones end later.
    ASSERT_TRUE(form.Load());
    auto* button = form.Children().Add<ctlButton>(u"cmdAgain");
    ASSERT_NE(button, nullptr);
    button->Move(0, 0, 60, 20);
    HWND first = form.hWnd();
    button->Click.Connect([&] {
        form.Unload();
        EXPECT_TRUE(form.Load());
        EXPECT_NE(form.hWnd(), first);
        seen.push_back("loaded again");
    });
    seen.clear();
    SendMessageW(button->hWnd(), WM_MOUSEMOVE, 0, At(10, 10));
    SendMessageW(button->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    SendMessageW(button->hWnd(), WM_LBUTTONUP, 0, At(10, 10));
    EXPECT_EQ(seen, (std::vector<std::string>{"QueryUnload", "Unload", "loaded again", "controls end"}));
    EXPECT_EQ(loads, 3);
    EXPECT_TRUE(form.Loaded());
    EXPECT_FALSE(IsWindow(first));
    form.Unload();
}
}  // namespace
