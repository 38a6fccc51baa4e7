// The button's hooks and modes, driven by messages sent to the button and
// its form; what it raised is read from a recording listener.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ButtonTestUtil_win.h"
#include "ControlsTestUtil_win.h"
#include "base/WideText_win.h"
#include "forms/ComboBox_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/PictureBox_win.h"
#include "forms/TextBox_win.h"

namespace {
using Events = std::vector<std::string>;

// Cuts each UTF-16 unit down to one char, so it fits only plain ASCII texts such as the status
// messages compared here.
std::string Narrow(std::u16string_view t) { return std::string(t.begin(), t.end()); }

// Every event of a button as a line; StatusText in quotes. Toggle states
// come with Click and MouseUp, since the order of the check matters.
// The lines are shared with the handlers: the button outlives the log and
// still raises events while its form unloads.
struct EventLog {
    std::shared_ptr<Events> events = std::make_shared<Events>();
    // The form's activation only where asked for: giving a field or the
    // button the focus activates the form.
    explicit EventLog(ctlButton& b, bool activation = false) {
        auto add = [lines = events](std::string e) { lines->push_back(std::move(e)); };
        // The check is read while the event is raised, so the line tells its state at that moment
        // and not at the end of the click.
        b.Click.Connect([add, &b] { add(b.Checked() ? "Click on" : "Click off"); });
        b.DblClick.Connect([add] { add("DblClick"); });
        b.MouseEnter.Connect([add] { add("MouseEnter"); });
        b.MouseMove.Connect([add](int16_t, int16_t, float, float) { add("MouseMove"); });
        b.MouseLeave.Connect([add] { add("MouseLeave"); });
        b.MouseDown.Connect([add](int16_t button, int16_t, float, float) { add("MouseDown " + std::to_string(button)); });
        b.MouseUp.Connect([add, &b](int16_t button, int16_t, float, float) {
            add("MouseUp " + std::to_string(button) + (b.Checked() ? " on" : " off"));
        });
        b.MouseWheel.Connect([add](int16_t d) { add("MouseWheel " + std::to_string(d)); });
        // The key comes by reference and could be changed by a handler. The log only reads it, so
        // it does not alter what the button does next.
        b.KeyDown.Connect([add](int16_t& key, int16_t) { add("KeyDown " + std::to_string(key)); });
        b.KeyUp.Connect([add](int16_t key, int16_t) { add("KeyUp " + std::to_string(key)); });
        b.KeyPress.Connect([add](int16_t& ascii) { add("KeyPress " + std::to_string(ascii)); });
        b.Change.Connect([add] { add("Change"); });
        b.CaptionChange.Connect([add] { add("CaptionChange"); });
        b.SelectedChange.Connect([add] { add("SelectedChange"); });
        b.InputError.Connect([add](int16_t ascii) { add("InputError " + std::to_string(ascii)); });
        b.StatusText.Connect([add](const std::u16string& s) { add("\"" + Narrow(s) + "\""); });
        b.Resize.Connect([add] { add("Resize"); });
        b.ExitSized.Connect([add] { add("ExitSized"); });
        b.ExitSizeMove.Connect([add] { add("ExitSizeMove"); });
        if (activation)
            b.WindowActivated.Connect([add](bool on) { add(on ? "WindowActivated 1" : "WindowActivated 0"); });
        b.WindowMINIMIZE.Connect([add] { add("WindowMINIMIZE"); });
        b.WindowMAXIMIZE.Connect([add] { add("WindowMAXIMIZE"); });
        b.TimerInitailized.Connect([add] { add("TimerInitailized"); });
        b.TimerElapsed.Connect([add](int32_t n) { add("TimerElapsed " + std::to_string(n)); });
        b.TimerRemaining.Connect([add](int32_t n) { add("TimerRemaining " + std::to_string(n)); });
        b.TimerTerminated.Connect([add] { add("TimerTerminated"); });
    }
    // Empties the shared list in place of replacing it: the handlers hold the same vector and go
    // on writing to it.
    Events Take() { return std::exchange(*events, {}); }
};

// The mouse-leave requests, kept instead of given to the system.
struct LeaveRequests {
    std::vector<HWND> windows;
    MouseLeaveRequest previous;
    LeaveRequests() {
        // Answers every request with true and starts no tracking, so the system sends no leave
        // message of its own and a test decides when the mouse leaves. Each request is also
        // checked to ask for a leave and nothing else.
        previous = SetMouseLeaveRequest([this](TRACKMOUSEEVENT& r, bool) {
            EXPECT_EQ(r.cbSize, sizeof(TRACKMOUSEEVENT));
            EXPECT_EQ(r.dwFlags, static_cast<DWORD>(TME_LEAVE));
            windows.push_back(r.hwndTrack);
            return true;
        });
    }
    // Puts back the request function found at the start, so later tests are not left with a
    // pointer to a dead object.
    ~LeaveRequests() { SetMouseLeaveRequest(previous); }
};

// Keeps the lines that begin with the prefix, in their order. It serves where other events may
// come in numbers a test cannot fix.
Events Only(const Events& events, const std::string& prefix) {
    Events kept;
    for (const std::string& e : events)
        if (e.rfind(prefix, 0) == 0) kept.push_back(e);
    return kept;
}

LPARAM At(int32_t x, int32_t y) { return MAKELPARAM(x, y); }

void Press(ctlButton& b, int32_t x, int32_t y) {
    // The move comes first, as with a real mouse, so the button knows where the pointer is before
    // it is pressed.
    SendMessageW(b.hWnd(), WM_MOUSEMOVE, 0, At(x, y));
    SendMessageW(b.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    SendMessageW(b.hWnd(), WM_LBUTTONUP, 0, At(x, y));
}

// Passing a set at all is what counts, even an empty one: a button made without one is not hooked,
// as the last test shows.
const PropertySet kLoaded;  // an empty saved set: a loaded, hooked button
}  // namespace

TEST(ctlButtonInput, HoverFollowsTheFormsActivation) {
    // Declared before the button and so destroyed after it: a request made while the form unloads
    // still lands here.
    LeaveRequests leaves;
    ButtonOnForm f(10, 10, 100, 30, &kLoaded);
    ASSERT_TRUE(f.button->Hooked());
    EXPECT_EQ(f.button->ID(), 0);
    EventLog log(*f.button, true);
    HWND b = f.button->hWnd(), form = f.form.hWnd();

    // Without an active form the move is reported but starts no hover: no entry, and the status
    // stays 0.
    SendMessageW(b, WM_MOUSEMOVE, 0, At(50, 15));  // the form has not been active yet
    EXPECT_EQ(log.Take(), Events{"MouseMove"});
    EXPECT_EQ(f.button->Status(), 0);

    // (The window's own answer activates the form: a second activation.)
    SendMessageW(form, WM_ACTIVATE, WA_ACTIVE, 0);
    // The number of activations is not fixed, so the check is only that no deactivation came among
    // them.
    EXPECT_EQ(Only(log.Take(), "WindowActivated 0"), Events{});
    SendMessageW(b, WM_MOUSEMOVE, 0, At(50, 15));
    EXPECT_EQ(log.Take(), (Events{"MouseMove", "MouseEnter", "\"Mouse Enter\""}));
    EXPECT_EQ(f.button->Status(), 1);
    // The entry asks once for a leave message; the hover ends when that message comes.
    EXPECT_EQ(leaves.windows, std::vector<HWND>{b});
    SendMessageW(b, WM_MOUSEMOVE, 0, At(51, 15));
    EXPECT_EQ(log.Take(), Events{"MouseMove"});  // one entry per hover
    // Sent by hand, since the request above never reached the system.
    SendMessageW(b, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(log.Take(), (Events{"MouseLeave", "\"Mouse Leave\""}));
    EXPECT_EQ(f.button->Status(), 0);

    // Deactivated while hovered: back to normal without a leave; the next
    // move after reactivation enters again.
    SendMessageW(b, WM_MOUSEMOVE, 0, At(50, 15));
    log.Take();
    // The status goes back to 0 although no MouseLeave is raised, so a handler that undoes its
    // hover look on MouseLeave alone would miss this case.
    SendMessageW(form, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(log.Take(), Events{"WindowActivated 0"});
    EXPECT_EQ(f.button->Status(), 0);
    SendMessageW(form, WM_ACTIVATE, WA_ACTIVE, 0);
    log.Take();
    SendMessageW(b, WM_MOUSEMOVE, 0, At(50, 15));
    EXPECT_EQ(log.Take(), (Events{"MouseMove", "MouseEnter", "\"Mouse Enter\""}));

    // Disabled: moves and the form's events only.
    SendMessageW(b, WM_MOUSELEAVE, 0, 0);
    f.button->SetEnabled(false);
    log.Take();
    SendMessageW(b, WM_MOUSEMOVE, 0, At(50, 15));
    for (UINT msg : {WM_MOUSELEAVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_KEYDOWN, WM_KEYUP,
                     WM_CHAR, WM_MOUSEWHEEL, WM_MOUSEACTIVATE})
        SendMessageW(b, msg, 0, At(50, 15));
    SendMessageW(form, WM_EXITSIZEMOVE, 0, 0);
    // One MouseMove from the single move above, and nothing from the ten messages sent in the
    // loop; the rest answers the form's message, which the disabled button still hears.
    EXPECT_EQ(log.Take(), (Events{"MouseMove", "ExitSizeMove", "\"Finished sizing.\"", "ExitSized"}));
}

TEST(ctlButtonInput, ToggleSeesItsOldCheckAtTheClickAndTheNewAtTheRelease) {
    ButtonOnForm f(10, 10, 100, 30, &kLoaded);
    ctlButton* other = f.form.Children().Add<ctlButton>(u"Button2", kNoIndex, &kLoaded);
    ASSERT_NE(other, nullptr);
    other->Move(120, 10, 60, 30);
    // The other button is given the pressed look by hand, to show that a press on the first one
    // takes it away again.
    other->SetStatus(2);
    f.button->SetMode(1);
    EventLog log(*f.button);
    HWND b = f.button->hWnd();

    SendMessageW(b, WM_MOUSEMOVE, 0, At(50, 15));
    SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, At(50, 15));
    EXPECT_EQ(other->Status(), 0);
    EXPECT_EQ(f.button->Status(), 2);
    SendMessageW(b, WM_LBUTTONUP, 0, At(50, 15));
    // The check flips between Click and MouseUp: the click still reads "off", the release reads
    // "on". A Click handler that wants the new state has to turn the value round itself.
    EXPECT_EQ(log.Take(), (Events{"MouseMove", "MouseDown 1", "\"LButton Down\"", "Click off", "\"Click\"",
                                  "MouseUp 1 on", "\"LButton Up\""}));
    EXPECT_EQ(f.button->Status(), 2);  // the release keeps the pressed look

    // On the edge the pointer is not inside: no press, and the release
    // checks nothing (the surface's click still comes). The hover entry
    // (the press activated the form) is made inside first.
    SendMessageW(b, WM_MOUSEMOVE, 0, At(50, 15));
    log.Take();
    SendMessageW(b, WM_MOUSEMOVE, 0, At(0, 15));
    SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, At(0, 15));
    SendMessageW(b, WM_LBUTTONUP, 0, At(0, 15));
    // "Click on" shows the check left by the first press. The release on the edge did not flip it,
    // so it is still on at the end.
    EXPECT_EQ(log.Take(), (Events{"MouseMove", "Click on", "\"Click\""}));
    EXPECT_TRUE(f.button->Checked());
}

TEST(ctlButtonInput, OptionClearsCheckedButtonsOfModesOneToEightInItsContainerOnly) {
    ButtonOnForm f(0, 0, 60, 30, &kLoaded);
    // The box is a container of its own, so a button in it is no neighbour of the one pressed on
    // the form.
    PictureBox* box = f.form.Children().Add<PictureBox>(u"picBox");
    ASSERT_NE(box, nullptr);
    box->Move(0, 100, 200, 80);
    struct Member {
        // Modes 1, 5 and 8 on the form lose their check. The mode 0 button keeps it because of its
        // mode, and cmdBoxed keeps it in spite of mode 1 because it lies in the box.
        const char16_t* name;
        int32_t mode;
        bool inBox;
        bool checkedAfter;
    } const members[] = {
        {u"cmdToggle", 1, false, false}, {u"cmdPush", 0, false, true}, {u"cmdBar", 5, false, false},
        {u"cmdPicker", 8, false, false}, {u"cmdBoxed", 1, true, true},
    };
    std::vector<ctlButton*> made;
    for (const Member& m : members) {
        // Both branches are cast to the shared base, because the conditional operator needs one
        // type for a form and a box.
        Container& in = m.inBox ? static_cast<Container&>(*box) : static_cast<Container&>(f.form);
        ctlButton* c = in.Children().Add<ctlButton>(m.name, kNoIndex, &kLoaded);
        ASSERT_NE(c, nullptr);
        if (m.mode != 0) c->SetMode(m.mode);
        made.push_back(c);
    }
    // All are checked before the press, so a button that ends unchecked was cleared by the press.
    for (ctlButton* c : made) c->SetChecked(true);
    f.button->SetMode(2);
    Press(*f.button, 30, 15);
    EXPECT_TRUE(f.button->Checked());
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->Checked(), members[i].checkedAfter) << i;
}

TEST(ctlButtonInput, FormMessagesLimitsCommandsAndTheEndOfMovesAndSizes) {
    ButtonOnForm f(10, 10, 100, 30, &kLoaded);
    EventLog log(*f.button);
    HWND b = f.button->hWnd(), form = f.form.hWnd();

    // With the limit on, and no sizes set, the button fills in 640 x 480 as the least and 800 x
    // 600 as the greatest size the user can drag to.
    f.button->SetWindowSizeLimit(true);
    MINMAXINFO limits{};
    SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 640);
    EXPECT_EQ(limits.ptMinTrackSize.y, 480);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 800);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 600);
    EXPECT_EQ(limits.ptMaxPosition.x, 0);
    EXPECT_EQ(limits.ptMaxPosition.y, 0);
    EXPECT_EQ(limits.ptMaxSize.x, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(limits.ptMaxSize.y, GetSystemMetrics(SM_CYSCREEN));
    // A new greatest width works at the next question from the system, without turning the limit
    // off and on.
    f.button->SetWindowSizeMaxWidth(1000);
    SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMaxTrackSize.x, 1000);
    f.button->SetWindowSizeLimit(false);
    MINMAXINFO own{};
    // The 7 is merely a value other than 640. With the limit off the window's own answer may
    // change it, so the test asks no more than that the button's 640 is not written.
    own.ptMinTrackSize = POINT{7, 7};
    SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&own));
    EXPECT_NE(own.ptMinTrackSize.x, 640);

    // The verdict of a loop without moves or sizes is the last one's.
    SendMessageW(form, WM_EXITSIZEMOVE, 0, 0);
    SendMessageW(form, WM_MOVING, 0, 0);
    SendMessageW(form, WM_EXITSIZEMOVE, 0, 0);
    SendMessageW(form, WM_EXITSIZEMOVE, 0, 0);
    SendMessageW(form, WM_SIZING, WMSZ_BOTTOMRIGHT, 0);
    SendMessageW(form, WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(log.Take(), (Events{"ExitSizeMove", "\"Finished sizing.\"", "ExitSized", "\"Form is moving...\"",
                                  "ExitSizeMove", "\"Finished moving.\"", "ExitSizeMove", "\"Finished moving.\"",
                                  "Resize", "\"Form is sizing...\"", "ExitSizeMove", "\"Finished sizing.\"",
                                  "ExitSized"}));

    // Wheel and keys of the own window.
    SendMessageW(b, WM_MOUSEWHEEL, 0, 0);
    SendMessageW(b, WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(0, WHEEL_DELTA)), 0);
    SendMessageW(b, WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(0, -WHEEL_DELTA)), 0);
    SendMessageW(b, WM_KEYDOWN, 'A', 0);
    SendMessageW(b, WM_KEYUP, 'A', 0);
    EXPECT_EQ(log.Take(), (Events{"MouseWheel 1", "\"MouseWheel - Down\"", "MouseWheel 0", "\"MouseWheel - Up\"",
                                  "MouseWheel 1", "\"MouseWheel - Down\"", "KeyDown 65", "\"Key Down\"",
                                  "KeyUp 65", "\"Key Up\""}));

    int32_t moved = 0;
    f.button->WindowPosChanged.Connect([&] { ++moved; });
    // SWP_NOSIZE makes the two zeros for the size ignored. One call may bring more than one
    // position message, so the count is checked from below.
    SetWindowPos(form, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GE(moved, 1);

    // Maximize with further bits does nothing; exactly SC_MAXIMIZE does.
    // (The window's own maximizing may activate the form: not logged.)
    f.button->WindowActivated.Connect([](bool) {});
    // SC_MAXIMIZE is 0xF030, so this is the same command with a low bit set. The button compares
    // the whole value and stays silent.
    SendMessageW(form, WM_SYSCOMMAND, 0xF032, 0);
    EXPECT_EQ(log.Take(), Events{});
    SendMessageW(form, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // Maximizing also changes the size, so ExitSized follows although no sizing loop has run.
    EXPECT_EQ(log.Take(), (Events{"WindowMAXIMIZE", "\"Window MAXIMIZE\"", "ExitSized"}));
}

namespace {
// The system's move-and-size loop as it reaches the form: one sizing step
// and the loop's end, sent before the loop returns.
struct LoopRecorder : DialogRecorder {
    // The base class records the call first; then the messages go out from inside the call, as
    // they would from the system's own loop. The code that started the loop gets control back only
    // after the form has seen its end.
    void MoveSizeLoop(HWND window, UINT hitTest) override {
        DialogRecorder::MoveSizeLoop(window, hitTest);
        if (hitTest == HTBOTTOMRIGHT) SendMessageW(window, WM_SIZING, WMSZ_BOTTOMRIGHT, 0);
        else SendMessageW(window, WM_MOVING, WMSZ_TOP, 0);
        SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
    }
};
}  // namespace

TEST(ctlButtonInput, StatusBarDragSizesFromTheGripAndMovesElsewhere) {
    // Made before the form, so the recorder is still in place while the form and its button go.
    LoopRecorder loops;
    ButtonOnForm f(0, 0, 100, 20, &kLoaded);
    f.button->SetMode(5);
    f.button->SetStatusBarResize(true);
    EventLog log(*f.button);
    HWND b = f.button->hWnd();
    // The grip takes the last 18 pixels of the 100 wide bar. The clicks below try both sides of
    // this edge.
    ASSERT_EQ(f.button->GripRect().left, 82);

    SendMessageW(b, WM_MOUSEMOVE, 0, At(90, 2));  // a plain move shows the sizing arrow over the grip
    EXPECT_EQ(f.button->MousePointer(), 8);
    SendMessageW(b, WM_MOUSEMOVE, 0, At(40, 2));
    EXPECT_EQ(f.button->MousePointer(), 0);
    log.Take();
    SendMessageW(b, WM_MOUSEMOVE, MK_LBUTTON, At(83, 2));  // the upper part of the bar counts too
    // The first ExitSized comes from the loop's end message, the second after the loop has
    // returned. MouseMove is last, because the button runs the whole loop before it reports the
    // move that started it.
    EXPECT_EQ(log.Take(), (Events{"Resize", "\"Form is sizing...\"", "ExitSizeMove", "\"Finished sizing.\"",
                                  "ExitSized", "ExitSized", "MouseMove"}));
    // x = 82 is the grip's edge and still moves the form, while 83 above sized it.
    SendMessageW(b, WM_MOUSEMOVE, MK_LBUTTON, At(82, 10));
    SendMessageW(b, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, At(90, 10));  // two buttons: no loop
    ASSERT_EQ(loops.moveSizes.size(), 2u);
    EXPECT_EQ(loops.moveSizes[0].hitTest, static_cast<UINT>(HTBOTTOMRIGHT));
    EXPECT_EQ(loops.moveSizes[0].window, f.form.hWnd());
    EXPECT_EQ(loops.moveSizes[1].hitTest, static_cast<UINT>(HTCAPTION));
    // One set of moving lines for the drag at 82; the move with two buttons held adds just its
    // MouseMove.
    EXPECT_EQ(log.Take(), (Events{"\"Form is moving...\"", "ExitSizeMove", "\"Finished moving.\"", "MouseMove",
                                  "MouseMove"}));
}

TEST(ctlButtonInput, StatusBarOfAMaximizedFormOnlyMovesIt) {
    LoopRecorder loops;
    ButtonOnForm f(0, 0, 100, 20, &kLoaded, false);
    // A maximized form has no size to drag: over the grip the pointer stays 0, and a drag there
    // starts a move and not a sizing.
    f.form.SetWindowState(2);
    // Mode 8 takes the drag as the bar of mode 5 does in the test before.
    f.button->SetMode(8);
    f.button->SetStatusBarResize(true);
    SendMessageW(f.button->hWnd(), WM_MOUSEMOVE, 0, At(90, 10));
    EXPECT_EQ(f.button->MousePointer(), 0);
    SendMessageW(f.button->hWnd(), WM_MOUSEMOVE, MK_LBUTTON, At(90, 10));
    ASSERT_EQ(loops.moveSizes.size(), 1u);
    EXPECT_EQ(loops.moveSizes[0].hitTest, static_cast<UINT>(HTCAPTION));
}

TEST(ctlButtonInput, TwoButtonsUnhookInEitherOrderAndTheFormGoesOn) {
    // Both buttons hook the same form window. Taking out the older or the newer hook first are
    // different cases, and neither may break the other's messages.
    for (bool firstGoesFirst : {true, false}) {
        ButtonOnForm f(0, 0, 60, 30, &kLoaded);
        ctlButton* second = f.form.Children().Add<ctlButton>(u"Button2", kNoIndex, &kLoaded);
        ASSERT_NE(second, nullptr);
        int32_t firstSized = 0, secondSized = 0;
        f.button->Resize.Connect([&] { ++firstSized; });
        second->Resize.Connect([&] { ++secondSized; });
        HWND form = f.form.hWnd();
        SendMessageW(form, WM_SIZING, WMSZ_RIGHT, 0);
        EXPECT_EQ(firstSized, 1);
        EXPECT_EQ(secondSized, 1);
        // From here on the removed button's pointer is dead; only the one in kept may be used.
        ASSERT_TRUE(f.form.Children().Remove(firstGoesFirst ? u"Button1" : u"Button2"));
        ctlButton* kept = firstGoesFirst ? second : f.button;
        int32_t& keptSized = firstGoesFirst ? secondSized : firstSized;
        for (int32_t i = 0; i < 1000; ++i) SendMessageW(form, WM_SIZING, WMSZ_RIGHT, 0);
        // One message before the removal and 1000 after it make 1001. A lost message would give
        // fewer, and one handled twice would give more.
        EXPECT_EQ(keptSized, 1001) << firstGoesFirst;
        kept->UnhookAll();
        EXPECT_FALSE(kept->Hooked());
        for (int32_t i = 0; i < 1000; ++i) SendMessageW(form, WM_SIZING, WMSZ_RIGHT, 0);
        // After UnhookAll another 1000 messages add nothing, while the form's window goes on
        // living.
        EXPECT_EQ(keptSized, 1001);
        EXPECT_TRUE(IsWindow(form));
    }
}

TEST(ctlButtonInput, TheFormsUnloadUnhooksAndStopsTheTimerFirst) {
    // Held by pointer so that the test itself picks the moment of the unload, while the list the
    // handlers write to still exists.
    auto f = std::make_unique<ButtonOnForm>(0, 0, 60, 30, &kLoaded);
    ctlButton& b = *f->button;
    std::vector<std::string> seen;
    // Notes at the time of the event whether the hooks are still in place, which the order check
    // at the end relies on.
    b.TimerTerminated.Connect([&] { seen.push_back(b.Hooked() ? "terminated while hooked" : "terminated unhooked"); });
    b.StatusText.Connect([&](const std::u16string& s) { seen.push_back(Narrow(s)); });
    b.SetTimerEnabled(true);
    ASSERT_TRUE(b.TimerRunning());
    f.reset();  // unloads the form
    // The timer's end is reported twice, first with the hooks in place and again after they are
    // gone; the status text comes last. Handlers must therefore bear a second TimerTerminated
    // during the unload.
    EXPECT_EQ(seen, (Events{"terminated while hooked", "terminated unhooked", "Terminating Subclassing"}));
}

namespace {
// The cast is not checked, so the name must belong to a field of this type. The tests call this
// and ComboOf after ClickIt has opened the field.
TextBox& TextFieldOf(ctlButton& b) { return *static_cast<TextBox*>(b.Children().Find(u"txtText")); }
ComboBox& ComboOf(ctlButton& b) { return *static_cast<ComboBox*>(b.Children().Find(u"cmbCombo")); }

// A key typed into the field at a caret: the key's down, then its character.
void TypeAt(TextBox& field, int32_t caret, wchar_t c) {
    field.SetSelStart(caret);
    // No selection, so the character goes in at the caret and does not replace a marked part.
    field.SetSelLength(0);
    // A digit's character code is also its virtual key code: '6' is 54 for both. The character
    // message is sent separately, because messages sent directly skip the translation that would
    // make it from the key.
    SendMessageW(field.hWnd(), WM_KEYDOWN, c, 0);
    SendMessageW(field.hWnd(), WM_CHAR, c, 0);
}
}  // namespace

TEST(ctlButtonInput, TimeFieldRefusesDigitsThatCannotStartAPartAndWritesTheOthers) {
    ButtonOnForm f(0, 0, 120, 30, &kLoaded);
    ctlButton& b = *f.button;
    b.SetTextFormat(1);
    b.SetCaption(u"12:34:56,789");
    b.SetMode(3);
    // Connected after the caption and the mode are set, so the log starts with what opening the
    // field raises.
    EventLog log(b);
    b.ClickIt();
    ASSERT_TRUE(b.TextBoxVisible());
    TextBox& field = TextFieldOf(b);
    EXPECT_EQ(field.SelStart(), 6);  // the seconds are selected at first
    EXPECT_EQ(field.SelLength(), 2);
    EXPECT_EQ(log.Take(), (Events{"Change", "SelectedChange"}));  // the field took the caption

    // In 12:34:56,789 the places 0, 3 and 6 are the tens of hours, minutes and seconds, and 2 and
    // 5 are the colons before such a place. A 6 is refused at all of them.
    for (int32_t p : {0, 2, 3, 5, 6}) {
        TypeAt(field, p, L'6');
        // The refused key still ends in a KeyPress, but with 0: the character was taken away
        // before the event.
        EXPECT_EQ(log.Take(), (Events{"KeyDown 54", "InputError 54", "KeyPress 0"})) << p;
        EXPECT_EQ(field.Text(), u"12:34:56,789") << p;
    }
    const struct {
        int32_t p;
        // Ones and milliseconds take any digit. Place 1 makes 12 into 16, place 4 makes 34 into
        // 36, place 7 already holds a 6, and place 9 makes 789 into 689.
        const char16_t* text;
    } written[] = {{1, u"16:34:56,789"}, {4, u"16:36:56,789"}, {7, u"16:36:56,789"}, {9, u"16:36:56,689"}};
    for (const auto& w : written) {
        // Kept to tell whether the digit changed the text, since that decides how many reports are
        // due.
        const std::u16string before = field.Text();
        TypeAt(field, w.p, L'6');
        EXPECT_EQ(field.Text(), w.text) << w.p;
        EXPECT_EQ(b.Caption(), w.text) << w.p;
        // A new digit changes the field and then the key press reports
        // again; the same digit only once.
        const Events twice{"KeyDown 54", "Change", "SelectedChange", "Change", "SelectedChange", "KeyPress 0"};
        const Events once{"KeyDown 54", "Change", "SelectedChange", "KeyPress 0"};
        EXPECT_EQ(log.Take(), before == w.text ? once : twice) << w.p;
    }
}

TEST(ctlButtonInput, TimeFieldStepsWithTheArrowsAndTheWheel) {
    ButtonOnForm f(0, 0, 120, 30, &kLoaded);
    ctlButton& b = *f.button;
    b.SetTextFormat(1);
    b.SetMode(3);
    b.ClickIt();
    TextBox& field = TextFieldOf(b);
    EXPECT_EQ(field.Text(), u"");
    // No caption was set, so the field is empty and has no part a digit could belong to.
    TypeAt(field, 0, L'1');  // an empty field takes no digit
    EXPECT_EQ(field.Text(), u"");
    field.SetSelStart(0);
    // An arrow does fill an empty field: it counts from zero, and with the caret at 0 it adds one
    // hour.
    SendMessageW(field.hWnd(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(field.Text(), u"01:00:00,000");
    EXPECT_EQ(b.Caption(), u"01:00:00,000");

    EventLog log(b);
    // Marks the minutes, the part that the wheel is to step.
    field.SetSelStart(3);
    field.SetSelLength(2);
    SendMessageW(b.hWnd(), WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(0, WHEEL_DELTA)), 0);  // away: up
    EXPECT_EQ(field.Text(), u"01:01:00,000");
    EXPECT_EQ(field.SelStart(), 3);  // the same part stays selected
    EXPECT_EQ(field.SelLength(), 2);
    // The step raises a KeyDown with code 0 before the wheel's own two lines, so a KeyDown handler
    // meets it without any key being pressed.
    EXPECT_EQ(log.Take(), (Events{"Change", "SelectedChange", "KeyDown 0", "MouseWheel 0", "\"MouseWheel - Up\""}));

    // The caret stands in the hours, where one more would make 100 and need a third digit.
    field.SetText(u"99:00:00,000");
    field.SetSelStart(1);
    SendMessageW(field.hWnd(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(field.Text(), u"99:00:00,000");  // no third hours digit
    // The caret stands in the milliseconds. At zero the step down is dropped and borrows nothing
    // from the other parts.
    field.SetText(u"00:00:00,000");
    field.SetSelStart(10);
    SendMessageW(field.hWnd(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(field.Text(), u"00:00:00,000");  // nothing below 0

    // Enter closes the field.
    SendMessageW(field.hWnd(), WM_CHAR, VK_RETURN, 0);
    EXPECT_FALSE(b.TextBoxVisible());
}

TEST(ctlButtonInput, TextFieldOpensOverTheCaptionAndSelectsAllOnClickIt) {
    ButtonOnForm f(0, 0, 120, 30, &kLoaded);
    ctlButton& b = *f.button;
    b.SetCaption(u"abc");
    b.SetMode(3);
    EventLog log(b);
    // With true the whole text is marked: start 0, length 3.
    b.ClickIt(true);
    TextBox& field = TextFieldOf(b);
    EXPECT_TRUE(b.TextBoxVisible());
    EXPECT_EQ(field.Text(), u"abc");
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 3);
    // The field held another text: one change report, the caption kept.
    EXPECT_EQ(log.Take(), (Events{"Change", "SelectedChange"}));
    EXPECT_EQ(b.Caption(), u"abc");
    EXPECT_EQ(field.Left(), 0.0f);
    // The field is 22 high in a button of 30, so 4 pixels are left above and below.
    EXPECT_EQ(field.Top(), 4.0f);
    EXPECT_EQ(field.Width(), 118.0f);  // less the border's 2
    EXPECT_EQ(field.Height(), 22.0f);
    // A change in the field goes straight into the caption. Listeners that follow typing need
    // Change, as CaptionChange stays silent.
    field.SetText(u"abcd");
    EXPECT_EQ(b.Caption(), u"abcd");
    EXPECT_EQ(log.Take(), (Events{"Change", "SelectedChange"}));  // no CaptionChange
}

TEST(ctlButtonInput, TextFieldTakesTheCaptionsAlignment) {
    ButtonOnForm f(0, 0, 160, 30, &kLoaded);
    ctlButton& b = *f.button;
    b.SetCaption(u"mm");
    b.SetMode(3);
    // Left and right as the caption; its centred placements (centre, top and
    // bottom centre) centre the text.
    const struct {
        // The last case goes back to 0 after the centred ones, to see that the style is taken off
        // again.
        int32_t alignment;
        LONG_PTR style;
    } cases[] = {{0, ES_LEFT}, {1, ES_RIGHT}, {2, ES_CENTER}, {3, ES_CENTER}, {4, ES_CENTER}, {0, ES_LEFT}};
    for (const auto& c : cases) {
        // Set before ClickIt, because the field takes its style from the caption when it opens.
        b.SetAlignment(c.alignment);
        b.ClickIt();
        ASSERT_TRUE(b.TextBoxVisible()) << c.alignment;
        TextBox& field = TextFieldOf(b);
        // ES_LEFT has the value 0 and cannot be tested as a bit, so the two other bits are masked
        // out and compared as a whole.
        EXPECT_EQ(GetWindowLongPtrW(field.hWnd(), GWL_STYLE) & (ES_CENTER | ES_RIGHT), c.style) << c.alignment;
        EXPECT_EQ(field.Text(), u"mm");

        // Where the field shows the text: the columns that differ from its
        // background. The edit control's margins are the same on both sides,
        // so centred ink is centred in the field's width.
        HideCaret(field.hWnd());
        // The caret is hidden by now; otherwise its line could be taken for ink.
        DibSection shot = CaptureWindow(field.hWnd());
        const uint32_t back = shot.Pixel(0, 0);
        // Starting values that no pixel can give: with no ink found, last stays below first and
        // the check after the loop stops the case.
        int32_t first = shot.width(), last = -1;
        for (int32_t y = 0; y < shot.height(); ++y)
            for (int32_t x = 0; x < shot.width(); ++x)
                if (shot.Pixel(x, y) != back) first = std::min(first, x), last = std::max(last, x);
        ASSERT_GE(last, first) << "no text shown, alignment " << c.alignment;
        const int32_t w = shot.width();
        if (c.style == ES_LEFT) EXPECT_LT(first, 6) << c.alignment;
        // Ink must reach into the last six columns, just as on the left it must begin within the
        // first six.
        if (c.style == ES_RIGHT) EXPECT_GT(last, w - 7) << c.alignment;
        if (c.style == ES_CENTER) {
            EXPECT_GT(first, 20) << c.alignment;  // not at either edge
            // first + last + 1 is twice the middle of the ink and w twice the middle of the field,
            // so up to 1.5 pixels off is allowed. In a field 158 wide, ink from 68 to 89 gives 158
            // and is exact.
            EXPECT_LE(std::abs(first + last + 1 - w), 3) << first << ".." << last << " of " << w;
        }
    }
}

TEST(ctlButtonInput, ComboListHoldsTheItemsAndCommitsAnotherOne) {
    ButtonOnForm f(0, 0, 120, 30, &kLoaded);
    ctlButton& b = *f.button;
    // The empty text between the two bars is an item too, which makes three.
    b.SetComboBoxItems(u"a||b");
    b.SetCaption(u"a");
    b.SetMode(4);
    EventLog log(b);
    b.ClickIt();
    ComboBox& combo = ComboOf(b);
    ASSERT_EQ(combo.ListCount(), 3);
    EXPECT_EQ(combo.List(1), u"");
    EXPECT_EQ(combo.Text(), u"a");
    EXPECT_NE(SendMessageW(combo.hWnd(), CB_GETDROPPEDSTATE, 0, 0), 0);
    b.ClickIt();  // the next click closes the list, the one after opens it
    EXPECT_EQ(SendMessageW(combo.hWnd(), CB_GETDROPPEDSTATE, 0, 0), 0);
    b.ClickIt();
    EXPECT_NE(SendMessageW(combo.hWnd(), CB_GETDROPPEDSTATE, 0, 0), 0);
    ASSERT_EQ(combo.ListCount(), 3);  // rebuilt, not added to
    // The combo box keeps its text in a child edit window. Typed characters go there, so Enter is
    // sent to it and not to the box.
    HWND edit = FindWindowExW(combo.hWnd(), nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    SendMessageW(edit, WM_CHAR, VK_RETURN, 0);  // the same text: nothing
    EXPECT_EQ(log.Take(), Events{});
    // Selecting by message tells the owner nothing, so the caption changes only with the Enter
    // that follows.
    SendMessageW(combo.hWnd(), CB_SETCURSEL, 2, 0);
    SendMessageW(edit, WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(b.Caption(), u"b");
    EXPECT_EQ(log.Take(), (Events{"Change", "SelectedChange"}));
}

namespace {
// The popup menu as the system would get it: its default item and the
// checked ones, read before the scripted answer.
struct MenuRecorder : DialogRecorder {
    UINT defaultId = 0;
    std::vector<UINT> checkedIds;
    UINT TrackPopupMenu(HMENU menu, UINT flags, int32_t x, int32_t y, HWND owner) override {
        // FALSE asks for the item's id and not its position; the ids here are one above the
        // positions.
        defaultId = GetMenuDefaultItem(menu, FALSE, 0);
        checkedIds.clear();
        for (int32_t i = 0; i < GetMenuItemCount(menu); ++i)
            if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED)
                checkedIds.push_back(GetMenuItemID(menu, i));
        // Called last, after the marks have been read, as the menu need not outlive the request.
        return DialogRecorder::TrackPopupMenu(menu, flags, x, y, owner);
    }
};
}  // namespace

TEST(ctlButtonInput, PopupMenuFromAList) {
    MenuRecorder menus;
    ButtonOnForm f(0, 0, 60, 30, &kLoaded);
    PopupMenuRequest r;
    r.items = u"A|-|B";
    // Counts from 0 with the separator included, so 2 is "B". Its menu id is 3, since 0 has to
    // stay free for a dismissed menu.
    r.defaultItem = 2;
    r.x = 40;
    r.y = 50;
    // The scripted answer is a menu id: 3 comes back from PopupMenu as 2.
    menus.menuAnswers.push_back(3);
    EXPECT_EQ(f.button->PopupMenu(r), 2);
    ASSERT_EQ(menus.menus.size(), 1u);
    EXPECT_EQ(menus.menus[0].items, (std::vector<std::wstring>{L"A", L"-", L"B"}));
    EXPECT_EQ(menus.menus[0].flags, static_cast<UINT>(TPM_RETURNCMD | TPM_RIGHTBUTTON));
    EXPECT_EQ(menus.menus[0].x, 40);
    EXPECT_EQ(menus.menus[0].y, 50);
    EXPECT_EQ(menus.defaultId, 3u);
    // No answer is left, which gives id 0, and less one that is the -1 returned.
    EXPECT_EQ(f.button->PopupMenu(r), -1);  // dismissed
    PopupMenuRequest flags;
    flags.items = u"x|y|z";
    // One flag for each item in order. The 2 checks "y", whose id is 2, while 0 and -1 leave their
    // items unchecked.
    flags.checked = u"0|2|-1";
    f.button->PopupMenu(flags);
    EXPECT_EQ(menus.checkedIds, std::vector<UINT>{2});
    // Below a window: its bottom-left corner, X and Y left aside.
    RECT placed{};
    GetWindowRect(f.button->hWnd(), &placed);
    f.button->PopupMenu(r, f.button->hWnd());
    EXPECT_EQ(menus.menus.back().x, placed.left);
    EXPECT_EQ(menus.menus.back().y, placed.bottom);
    PopupMenuRequest none;
    none.items = u"  ";
    // Blanks alone make no menu: the call returns -1 and the recorder still counts the four menus
    // shown before.
    EXPECT_EQ(f.button->PopupMenu(none), -1);
    EXPECT_EQ(menus.menus.size(), 4u);
}

TEST(ctlButtonInput, FolderAndFilePickersWriteTheCaption) {
    // Stands in for the system's dialogs, so it has to be there before the button opens one, and
    // until the form is gone.
    DialogRecorder dialogs;
    ButtonOnForm f(0, 0, 60, 30, &kLoaded);
    ctlButton& b = *f.button;
    b.SetMode(6);
    b.SetTitle(u"选择文件夹");
    EventLog log(b);
    // One answer for each ClickIt, in this order; the empty one stands for a cancelled dialog.
    dialogs.folderAnswers = {L"C:\\a", L"D:\\", L""};
    b.ClickIt();
    // A folder gets a closing "\" so that a file name can be put straight after it.
    EXPECT_EQ(b.Caption(), u"C:\\a\\");
    b.ClickIt();
    EXPECT_EQ(b.Caption(), u"D:\\");  // a root keeps its one "\"
    b.ClickIt();
    EXPECT_EQ(b.Caption(), u"D:\\");  // cancelled: kept, and still reported
    EXPECT_EQ(log.Take(), (Events{"Change", "SelectedChange", "Change", "SelectedChange", "Change", "SelectedChange"}));
    ASSERT_EQ(dialogs.folders.size(), 3u);
    EXPECT_EQ(dialogs.folders[0].owner, f.form.hWnd());
    EXPECT_EQ(dialogs.folders[0].title, L"选择文件夹");
    // With CancelClear on, a cancelled dialog empties the caption where it was kept before. It
    // stays on for the file picker below.
    b.SetCancelClear(true);
    dialogs.folderAnswers = {L""};
    b.ClickIt();
    EXPECT_EQ(b.Caption(), u"");

    b.SetMode(7);
    b.SetFileFilter(u"图片|*.png;*.jpg|*.*|*.*");
    b.SetCaption(u"pictures");
    dialogs.fileAnswers = {L"C:\\pics\\b.png"};
    b.ClickIt();
    EXPECT_EQ(b.Caption(), u"C:\\pics\\b.png");
    b.ClickIt();  // cancelled, CancelClear on
    EXPECT_EQ(b.Caption(), u"");
    ASSERT_EQ(dialogs.files.size(), 2u);
    using namespace std::string_literals;
    // The bars become NUL characters, and two of them end the list as the system's dialog wants
    // it. The s suffix matters: a plain literal would be compared only up to its first NUL.
    EXPECT_EQ(dialogs.files[0].filter, L"图片\0*.png;*.jpg\0*.*\0*.*\0\0"s);
    EXPECT_EQ(dialogs.files[0].initialDir, L"pictures");  // no "\": the whole caption
    // The second dialog starts from the caption the first one wrote, cut at its last "\".
    EXPECT_EQ(dialogs.files[1].initialDir, L"C:\\pics");
    EXPECT_EQ(dialogs.files[0].request.lStructSize, sizeof(OPENFILENAMEW));
    EXPECT_EQ(dialogs.files[0].request.Flags, static_cast<DWORD>(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING));
    EXPECT_EQ(dialogs.files[0].request.nMaxFile, 32768u);

    // A file in a folder of MAX_PATH characters or more: no initial folder
    // (the dialog does not take one), and a chosen path comes back whole.
    const std::u16string deep = u"C:\\" + std::u16string(300, u'd');
    b.SetCaption(deep + u"\\c.png");
    // The answer has 5007 characters: far more than MAX_PATH, but within the buffer of 32768
    // offered above.
    const std::wstring longer = L"C:\\" + std::wstring(5000, L'e') + L".png";
    dialogs.fileAnswers = {longer};
    b.ClickIt();
    EXPECT_EQ(dialogs.files.back().request.lpstrInitialDir, nullptr);
    EXPECT_EQ(b.Caption(), std::u16string(longer.begin(), longer.end()));
}

TEST(ctlButtonInput, ShellOpenOnlyOpensExistingFilesAndFolders) {
    DialogRecorder dialogs;
    ButtonOnForm f(0, 0, 60, 30, &kLoaded);
    wchar_t temp[MAX_PATH] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring folder = std::wstring(temp) + L"qm-shellopen";
    // The result is not looked at, because a folder left by an earlier run serves just as well.
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring png = folder + L"\\a.png";
    HANDLE file = CreateFileW(png.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Closed at once: it was opened without sharing, and an open handle would keep others out and
    // block the delete at the end.
    CloseHandle(file);

    for (const std::wstring& opened : {png, folder}) {
        f.button->SetCaption(ToU16(opened));
        f.button->ShellOpen();
    }
    // A web address, a mail address, a path with the "\\\\?\\" prefix, a file that is not there
    // and an empty caption. None of them may reach the shell, so the count below stays at the two
    // opened before.
    for (const wchar_t* refused : {L"http://x", L"mailto:a", L"\\\\?\\C:\\a.png", L"C:\\no\\such\\file.png", L""}) {
        f.button->SetCaption(ToU16(refused));
        f.button->ShellOpen();
    }
    ASSERT_EQ(dialogs.shells.size(), 2u);
    EXPECT_EQ(dialogs.shells[0].file, png);
    EXPECT_EQ(dialogs.shells[1].file, folder);
    EXPECT_EQ(dialogs.shells[0].verb, L"open");
    EXPECT_EQ(dialogs.shells[0].parameters, L"");
    EXPECT_EQ(dialogs.shells[0].show, SW_SHOWNORMAL);
    DeleteFileW(png.c_str());
    // The file has to go first, since only an empty folder can be removed.
    RemoveDirectoryW(folder.c_str());
}

namespace {
// Ticks sent to the button's window as the system timer would post them.
void Tick(ctlButton& b, int32_t n = 1) {
    // A timer message carries the timer's id in wParam, and the button's timer uses the button's
    // own ID.
    for (int32_t i = 0; i < n; ++i) SendMessageW(b.hWnd(), WM_TIMER, static_cast<WPARAM>(b.ID()), 0);
}

}  // namespace

TEST(ctlButtonInput, CountdownReportsElapsedOrRemainingTimeAndStopsAtItsEnd) {
    ButtonOnForm f(0, 0, 60, 30, &kLoaded);
    ctlButton& b = *f.button;
    b.SetTimerInterval(60000);  // no real tick comes while the test sends its own
    EventLog log(b);
    b.SetTimerEnabled(true);
    EXPECT_EQ(log.Take(), Events{"TimerInitailized"});
    // Changed while the countdown runs; no restart is reported, as the log below begins with the
    // first tick.
    b.SetTimerInterval(10);
    Tick(b, 62);
    Events ticks = log.Take();
    // Each tick counts 16 and writes two lines, the event and the status text. After 62 ticks that
    // is 124 lines and a count of 992, still below the end at 1000.
    ASSERT_EQ(ticks.size(), 124u);
    EXPECT_EQ(ticks[0], "TimerElapsed 16");
    EXPECT_EQ(ticks[1], "\"Timer: 16\"");
    EXPECT_EQ(ticks[122], "TimerElapsed 992");
    Tick(b);
    EXPECT_EQ(log.Take(), Events{});  // 1008: past the end, silent
    // The end is noticed by the tick after the count has passed it: the 63rd reaches 1008 in
    // silence, and the 64th stops the timer and switches TimerEnabled off.
    Tick(b);
    EXPECT_EQ(log.Take(), Events{"TimerTerminated"});
    EXPECT_FALSE(b.TimerRunning());
    EXPECT_FALSE(b.TimerEnabled());
    // A late tick after the stop must raise nothing.
    Tick(b);
    EXPECT_EQ(log.Take(), Events{});

    b.SetTimerType(1);
    b.SetTimerEnabled(true);
    log.Take();
    Tick(b, 62);
    const Events left = Only(log.Take(), "TimerRemaining");
    ASSERT_EQ(left.size(), 62u);
    // Type 1 reports what is left of 1000: 984 after the first tick, 8 after the 62nd.
    EXPECT_EQ(left.front(), "TimerRemaining 984");
    EXPECT_EQ(left.back(), "TimerRemaining 8");

    // A type change while running starts again from 0.
    Tick(b);  // past the end, still running
    // The count stands at 1008, so without a fresh start the next tick would end the timer. It
    // reports 16 instead.
    b.SetTimerType(0);
    EXPECT_EQ(log.Take(), (Events{"TimerTerminated", "TimerInitailized"}));
    Tick(b);
    EXPECT_EQ(log.Take(), (Events{"TimerElapsed 16", "\"Timer: 16\""}));

    b.SetTimerType(2);  // neither counts nor stops
    log.Take();
    // At 16 a tick, 100 ticks would have passed the end of 1000 long ago, yet the timer still runs
    // and only switching it off ends it.
    Tick(b, 100);
    EXPECT_EQ(log.Take(), Events{});
    EXPECT_TRUE(b.TimerRunning());
    b.SetTimerEnabled(false);
    EXPECT_EQ(log.Take(), Events{"TimerTerminated"});

    b.SetTimerType(0);
    // With no duration the count of 0 is already at the end, so the first tick stops the timer and
    // reports no elapsed time.
    b.SetTimerDuration(0);
    b.SetTimerEnabled(true);
    Tick(b);
    EXPECT_EQ(log.Take(), (Events{"TimerInitailized", "TimerTerminated"}));
}

TEST(ctlButtonInput, CountdownOnAnUnhookedButtonSetsNothing) {
    ButtonOnForm f(0, 0, 60, 30);  // a new instance is not hooked
    ASSERT_FALSE(f.button->Hooked());
    EventLog log(*f.button);
    // The request goes nowhere without hooks: no timer runs and no event whose name begins with
    // "Timer" is raised, not even the one for the start.
    f.button->SetTimerEnabled(true);
    EXPECT_FALSE(f.button->TimerRunning());
    EXPECT_EQ(Only(log.Take(), "Timer"), Events{});
}
