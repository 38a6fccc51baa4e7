// The standard controls raise the runtime's events, also when code sets
// Text, Value or ListIndex.
#include <gtest/gtest.h>

#include <algorithm>

#include "FormsTestUtil_win.h"
#include "base/WideText_win.h"
#include "forms/CheckBox_win.h"
#include "forms/ComboBox_win.h"
#include "forms/CommandButton_win.h"
#include "forms/Label_win.h"
#include "forms/OptionButton_win.h"
#include "forms/PictureBox_win.h"
#include "forms/ScreenFonts_win.h"
#include "forms/ScrollBar_win.h"
#include "forms/TextBox_win.h"

namespace {
// Gives each test a loaded, visible form and one shared event list. Handlers append to the list as
// they run, so a single comparison checks which events came, how often and in what order.
struct Controls : ::testing::Test {
    TestForm form;
    std::vector<std::string> events;
    void SetUp() override {
        ASSERT_TRUE(form.Load());
        form.Move(0, 0, 6000, 4500);
        ShowInactive(form);  // buttons press only when they can be seen
    }
    // The list is declared after the form and so is destroyed before it. Unloading here means a
    // handler that runs during the unload still finds the list.
    void TearDown() override { form.Unload(); }
    // Keeps its own copy of the text, since the argument is gone by the time the event fires. It
    // fits events without arguments; mouse events need their own lambdas.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};
}  // namespace

TEST_F(Controls, TextBoxChangeFromTypingAndFromCode) {
    TextBox* t = form.Children().Add<TextBox>(u"txt");
    t->Move(0, 0, 100, 22);
    t->Change.Connect(Note("Change"));
    t->SetText(u"abc");
    t->SetText(u"abc");  // no change, no event
    // Sent straight to the window procedure, so it is handled before the call returns and needs
    // neither focus nor a message loop. The caret stands at 0 after SetText, which puts the d in
    // front.
    SendMessageW(t->hWnd(), WM_CHAR, 'd', 0);
    EXPECT_EQ(t->Text(), u"dabc");
    EXPECT_EQ(events, (std::vector<std::string>{"Change", "Change"}));
    t->SetSelStart(1);
    // Start 1 and length 2 in "dabc" select "ab"; replacing that with X leaves "dXc".
    t->SetSelLength(2);
    EXPECT_EQ(t->SelText(), u"ab");
    t->SetSelText(u"X");
    EXPECT_EQ(t->Text(), u"dXc");
}

TEST_F(Controls, TextBoxAlignmentIsTheEditStyleAndKeepsTheBox) {
    TextBox* t = form.Children().Add<TextBox>(u"txt");
    t->Move(0, 0, 1500, 330);
    t->SetText(u"abc");
    t->SetMaxLength(5);
    t->SetBorderStyle(0);
    t->Change.Connect(Note("Change"));
    // ES_LEFT is zero, so left alignment shows as neither of the two bits being set.
    const auto alignStyle = [&] { return GetWindowLongPtrW(t->hWnd(), GWL_STYLE) & (ES_CENTER | ES_RIGHT); };
    EXPECT_EQ(alignStyle(), ES_LEFT);
    // The order of the rows matters: a refused alignment is expected to leave the style of the row
    // before it, so 3 and -1 both still show ES_RIGHT from alignment 1.
    const struct {
        int16_t alignment;
        LONG_PTR style;
    } cases[] = {{2, ES_CENTER}, {1, ES_RIGHT}, {3, ES_RIGHT}, {-1, ES_RIGHT}, {0, ES_LEFT}, {2, ES_CENTER}};
    for (const auto& c : cases) {
        t->SetAlignment(c.alignment);  // 3 and -1 are no alignment of the box: ignored
        EXPECT_EQ(alignStyle(), c.style) << c.alignment;
        EXPECT_EQ(t->Alignment(), c.style == ES_CENTER ? 2 : c.style == ES_RIGHT ? 1 : 0) << c.alignment;
    }
    // The box made again keeps its text, limit, border and placement, and
    // raises no Change for it; typing still reaches the events.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(t->Text(), u"abc");
    EXPECT_EQ(SendMessageW(t->hWnd(), EM_GETLIMITTEXT, 0, 0), 5);
    EXPECT_EQ(GetWindowLongPtrW(t->hWnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(t->Width(), 1500.0f);
    EXPECT_TRUE(IsWindowVisible(t->hWnd()));
    // The lookup from handle to control must know the window now in use, or messages to it would
    // not find their way to this object.
    EXPECT_EQ(Control::FromHandle(t->hWnd()), t);
    SendMessageW(t->hWnd(), WM_CHAR, 'd', 0);
    EXPECT_EQ(events, std::vector<std::string>{"Change"});
    // Locked before the alignment changes, so the read-only style has to be carried over to the
    // window made again.
    t->SetLocked(true);
    t->SetAlignment(1);
    EXPECT_NE(GetWindowLongPtrW(t->hWnd(), GWL_STYLE) & ES_READONLY, 0);  // still locked
}

TEST_F(Controls, KeyAsciiZeroSwallowsTheKeyAndAChangedOneIsTyped) {
    TextBox* t = form.Children().Add<TextBox>(u"txt");
    // The code is passed by reference, and what the handler leaves in it is what gets typed: of
    // "axb" the a becomes A, the x is dropped and the b passes, giving "Ab".
    t->KeyPress.Connect([](int16_t& ascii) {
        if (ascii == 'x') ascii = 0;
        else if (ascii == 'a') ascii = 'A';
    });
    int16_t downCode = 0;
    t->KeyDown.Connect([&](int16_t& key, int16_t) {
        downCode = key;
        if (key == VK_DELETE) key = 0;
    });
    for (wchar_t c : std::wstring(L"axb")) SendMessageW(t->hWnd(), WM_CHAR, c, 0);
    EXPECT_EQ(t->Text(), u"Ab");
    // Moves the caret in front of the A. Without this Delete would have nothing to its right, and
    // the text would stay the same even if the key were let through.
    SendMessageW(t->hWnd(), WM_KEYDOWN, VK_HOME, 0);
    SendMessageW(t->hWnd(), WM_KEYDOWN, VK_DELETE, 0);  // swallowed: nothing deleted
    EXPECT_EQ(downCode, VK_DELETE);
    EXPECT_EQ(t->Text(), u"Ab");
}

TEST_F(Controls, ADoubleClickGivesDownUpClickDblClickUp) {
    Label* label = form.Children().Add<Label>(u"lbl");
    PictureBox* box = form.Children().Add<PictureBox>(u"pic");
    for (Control* c : {static_cast<Control*>(label), static_cast<Control*>(box)}) {
        events.clear();
        c->Move(0, 0, 50, 20);
        c->MouseDown.Connect([this](int16_t b, int16_t, float, float) { events.push_back("MouseDown" + std::to_string(b)); });
        c->MouseUp.Connect([this](int16_t b, int16_t, float, float) { events.push_back("MouseUp" + std::to_string(b)); });
        c->Click.Connect(Note("Click"));
        c->DblClick.Connect(Note("DblClick"));
        const LPARAM at = MAKELPARAM(5, 5);
        SendMessageW(c->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(c->hWnd(), WM_LBUTTONUP, 0, at);
        // Windows sends this message in place of the second button-down, so DblClick appears where
        // a second MouseDown might be expected, and the release after it adds no second Click.
        SendMessageW(c->hWnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(c->hWnd(), WM_LBUTTONUP, 0, at);
        EXPECT_EQ(events, (std::vector<std::string>{"MouseDown1", "MouseUp1", "Click", "DblClick", "MouseUp1"}))
            << std::string(c->Kind().begin(), c->Kind().end());
    }
    // A release outside the control is no click; the right button never clicks.
    events.clear();
    // The release at x 200 lies beyond the box's width of 50: MouseUp is still raised, but no
    // Click.
    SendMessageW(box->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(box->hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    SendMessageW(box->hWnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageW(box->hWnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown1", "MouseUp1", "MouseDown2", "MouseUp2"}));
}

TEST_F(Controls, CheckAndOptionButtonsClickWhenTheirValueChanges) {
    CheckBox* check = form.Children().Add<CheckBox>(u"chk");
    // Both buttons share one name and differ by index, and they form one group: choosing one
    // clears the other.
    OptionButton* a = form.Children().Add<OptionButton>(u"opt", 0);
    OptionButton* b = form.Children().Add<OptionButton>(u"opt", 1);
    check->Move(0, 0, 80, 20);
    a->Move(0, 30, 80, 20);
    b->Move(0, 60, 80, 20);
    check->Click.Connect(Note("check"));
    a->Click.Connect(Note("a"));
    b->Click.Connect(Note("b"));
    EXPECT_TRUE(check->SetValue(1));
    EXPECT_TRUE(check->SetValue(1));  // unchanged: no Click
    EXPECT_FALSE(check->SetValue(3));
    // The refused 3 left the value at 1, so this click takes it to 0. With the first SetValue that
    // makes two "check" events.
    SendMessageW(check->hWnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(SendMessageW(check->hWnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);

    a->SetValue(true);
    // Choosing b clears a, but a raises no Click for being cleared, so the list gains only "b".
    SendMessageW(b->hWnd(), BM_CLICK, 0, 0);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    b->SetValue(false);  // clearing raises nothing
    EXPECT_EQ(events, (std::vector<std::string>{"check", "check", "a", "b"}));
}

TEST_F(Controls, CommandButtonClicksFromTheButtonAndFromValue) {
    CommandButton* cmd = form.Children().Add<CommandButton>(u"cmd");
    cmd->SetCaption(u"确定");
    cmd->Move(0, 0, 80, 25);
    cmd->Click.Connect(Note("Click"));
    SendMessageW(cmd->hWnd(), BM_CLICK, 0, 0);
    // Setting the value to true acts as a press: it raises Click, and the value reads false again
    // afterwards.
    cmd->SetValue(true);
    EXPECT_FALSE(cmd->Value());
    EXPECT_EQ(events, (std::vector<std::string>{"Click", "Click"}));
    EXPECT_EQ(WindowText(cmd->hWnd()), L"确定");
}

TEST_F(Controls, ComboBoxClickChangeAndItems) {
    ComboBox* combo = form.Children().Add<ComboBox>(u"cmb");
    combo->Move(0, 0, 120, 21);
    combo->Click.Connect(Note("Click"));
    combo->Change.Connect(Note("Change"));
    for (const char16_t* item : {u"Up", u"Idle", u"Down"}) EXPECT_TRUE(combo->AddItem(item));
    // Inserting at the front moves the others down, giving First, Up, Idle, Down. So index 2 is
    // Idle, and 4 is already past the end.
    EXPECT_TRUE(combo->AddItem(u"First", 0));
    EXPECT_FALSE(combo->AddItem(u"x", 9));
    EXPECT_EQ(combo->ListCount(), 4);
    EXPECT_TRUE(combo->SetListIndex(2));
    EXPECT_EQ(combo->Text(), u"Idle");
    EXPECT_FALSE(combo->SetListIndex(4));
    EXPECT_TRUE(combo->SetText(u"typed"));
    // Choosing an item raises Click and setting free text raises Change; the refused index 4 adds
    // nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"Click", "Change"}));
    // The closed box is as tall as one line, whatever its list holds.
    EXPECT_LT(combo->Height(), 40);

    // Keys typed into the edit part are the combo box's.
    int16_t typed = 0;
    combo->KeyPress.Connect([&](int16_t& ascii) { typed = ascii; });
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the size is filled in first. It supplies the handle of the edit
    // part, a window of its own, whose keys must be passed on to the combo box's events.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo->hWnd(), &info));
    SendMessageW(info.hwndItem, WM_CHAR, 'q', 0);
    EXPECT_EQ(typed, 'q');

    // A drop-down list takes only its items' texts.
    combo->SetStyle(2);
    // The items outlive the change of style. Down is then found at index 3, because First was put
    // in front.
    EXPECT_EQ(combo->ListCount(), 4);
    EXPECT_FALSE(combo->SetText(u"nothing"));
    EXPECT_TRUE(combo->SetText(u"Down"));
    EXPECT_EQ(combo->ListIndex(), 3);
}

TEST_F(Controls, ScrollBarSteps) {
    VScrollBar* bar = form.Children().Add<VScrollBar>(u"vsb");
    bar->Move(0, 0, 17, 100);
    EXPECT_TRUE(bar->SetMax(100));
    EXPECT_FALSE(bar->SetSmallChange(0));  // at least 1
    EXPECT_EQ(bar->SmallChange(), 1);
    EXPECT_TRUE(bar->SetSmallChange(7));
    EXPECT_TRUE(bar->SetLargeChange(30));
    int changes = 0;
    bar->Change.Connect([&] { ++changes; });
    EXPECT_TRUE(bar->SetValue(50));
    EXPECT_FALSE(bar->SetValue(101));
    // A scroll bar reports to its parent and names itself in lParam, so the message goes to the
    // form, which must hand it on to the bar. One small step takes 50 to 57.
    SendMessageW(form.hWnd(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar->hWnd()));
    EXPECT_EQ(bar->Value(), 57);
    SendMessageW(form.hWnd(), WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar->hWnd()));
    EXPECT_EQ(bar->Value(), 87);
    // 87 + 30 would be 117, so the value stops at the maximum of 100.
    SendMessageW(form.hWnd(), WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar->hWnd()));
    EXPECT_EQ(bar->Value(), 100);  // kept inside Max
    EXPECT_EQ(GetScrollPos(bar->hWnd(), SB_CTL), 100);
    // One from SetValue(50) and one from each of the three scroll messages; the refused 101 raises
    // none.
    EXPECT_EQ(changes, 4);
    // Lowering the maximum below the current value pulls the value down with it, from 100 to 60.
    EXPECT_TRUE(bar->SetMax(60));
    EXPECT_EQ(bar->Value(), 60);
}

TEST(ScreenFonts, NamesTheScreensFacesOnce) {
    const std::vector<std::wstring> names = ScreenFontNames();
    // An empty list would pass the check for duplicates without proving anything.
    ASSERT_FALSE(names.empty());
    std::vector<std::wstring> sorted = names;
    // adjacent_find compares neighbours only, so equal names must first be brought together. A
    // copy is sorted, as the order of the names themselves is not part of the test.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"Tahoma"), names.end());  // one of Wine's own
}
