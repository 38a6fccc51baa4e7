// A settings grid in a test form, scrolled and edited by synthetic input
// alone: the text editor, the list editor, the colour dialog through the
// seam, the catcher's steps and wheel notches driving the smooth scroll;
// and what the file and font dialogs are handed.
#include "controls/list/ctlListbox_win.h"

#include <gtest/gtest.h>

#include "../forms/FormsTestUtil_win.h"
#include "../forms/RealInput_win.h"
#include "ListboxTestSupport.h"
#include "app/modCommon_win.h"
#include "controls/list/ListStoredSets.h"
#include "forms/DialogRecorder_win.h"

using namespace std::string_literals;

namespace {
struct ListEditingTest : ::testing::Test {
    ManualTimerService timers;
    DialogRecorder dialogs;
    TestForm form;
    void SetUp() override {
        SetTimerService(&timers);
        ASSERT_TRUE(form.Load());
        ShowInactive(form);
    }
    void TearDown() override {
        form.Unload();
        SetTimerService(nullptr);
    }
    ctlListbox* Grid(const std::u16string& name = u"Listbox1") {
        const PropertySet saved = StoredListSet(StoredList::SettingsGrid);
        ctlListbox* list = form.Children().Add<ctlListbox>(name, kNoIndex, &saved);
        list->Move(0, 0, 300, 200);
        list->SetItemHeight(25);
        list->SetEditable(true);
        return list;
    }
    static void Click(ctlListbox* list, int32_t x, int32_t y) {
        SendMessageW(list->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(list->hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        DoEvents();
    }
    static void Notify(Control* child, WORD code) {
        SendMessageW(GetParent(child->hWnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child->hWnd()), code),
                     reinterpret_cast<LPARAM>(child->hWnd()));
    }
};
}  // namespace

TEST_F(ListEditingTest, TextChoiceAndColourRowsEditedByInput) {
    ctlListbox* list = Grid();
    list->SetRefresh(false);
    list->AddItem({.ListKey = u"Caption", .Text = u"old", .Title = u"标题"});
    list->AddItem({.ListKey = u"Shape", .Text = u"b", .Title = u"形状", .ComboBoxItems = u"a|b|c",
                   .ModeStyle = kRowChoice});
    list->AddItem({.ListKey = u"Color", .Text = u"FF", .Title = u"颜色", .ModeStyle = kRowColor});
    list->SetRefresh(true);
    EventTrace trace(*list);

    // The text row: the editor opens right of the title column.
    Click(list, 150, 12);
    TextBox* editor = list->TextEditor();
    ASSERT_TRUE(editor->Visible());
    EXPECT_EQ(editor->Text(), u"old");
    EXPECT_EQ(editor->PixelRect().left, 64 + 8);
    trace.clear();
    for (wchar_t c : std::wstring(L"ab")) SendMessageW(editor->hWnd(), WM_CHAR, c, 0);
    EXPECT_EQ(editor->Text(), u"ab");
    EXPECT_EQ(list->ListFromKey(u"Caption"), u"old");
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {0, 3}}, {kItemChange, {0, 3}}}));
    SendMessageW(editor->hWnd(), WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(list->ListFromKey(u"Caption"), u"ab");
    EXPECT_FALSE(editor->Visible());

    // The choice row: its list editor offers the choices; a pick stores it.
    Click(list, 150, 37);
    ComboBox* combo = list->ComboEditor();
    ASSERT_TRUE(combo->Visible());
    EXPECT_EQ(combo->ListCount(), 3);
    SendMessageW(combo->hWnd(), CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageW(combo->hWnd(), CB_SETCURSEL, 2, 0);
    trace.clear();
    Notify(combo, CBN_SELCHANGE);
    EXPECT_FALSE(combo->Visible());
    EXPECT_EQ(list->ListFromKey(u"Shape"), u"c");
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {1, 3}}}));

    // The colour row through the dialog seam.
    dialogs.colorAnswers.push_back(RGB(0, 255, 0));
    Click(list, 150, 62);
    ASSERT_EQ(dialogs.colors.size(), 1u);
    EXPECT_EQ(list->ListFromKey(u"Color"), u"FF00");
    const DialogRecorder::ColorCall& first = dialogs.colors[0];
    EXPECT_EQ(first.request.Flags, 0x103u);
    EXPECT_EQ(first.request.rgbResult, RGB(255, 0, 0));  // "FF" is red
    EXPECT_EQ(first.request.hwndOwner, form.hWnd());
    EXPECT_EQ(first.customColors, std::vector<COLORREF>(16, RGB(254, 254, 254)));
    // A custom colour set in the dialog comes back in this list's next one only.
    dialogs.colors[0].request.lpCustColors[3] = RGB(1, 2, 3);
    Click(list, 150, 62);
    ASSERT_EQ(dialogs.colors.size(), 2u);
    EXPECT_EQ(dialogs.colors[1].customColors[3], RGB(1, 2, 3));
    EXPECT_EQ(list->ListFromKey(u"Color"), u"FF00");  // cancelled
    ctlListbox* other = Grid(u"Listbox2");
    other->AddItem({.ListKey = u"Color", .Text = u"FF", .ModeStyle = kRowColor});
    Click(other, 150, 12);
    ASSERT_EQ(dialogs.colors.size(), 3u);
    EXPECT_EQ(dialogs.colors[2].customColors[3], RGB(254, 254, 254));
}

TEST_F(ListEditingTest, TheCatcherAndTheWheelScrollSmoothly) {
    ctlListbox* list = Grid();
    list->Move(0, 0, 300, 200);
    list->SetScrollEffect(true);
    list->SetRefresh(false);
    for (int i = 0; i < 40; ++i) list->AddItem({.ListKey = u"k" + NumberText(i), .Text = u"v"});
    list->SetRefresh(true);
    ComboBox* catcher = list->Catcher();
    SendMessageW(catcher->hWnd(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(catcher->Text(), u"Idle");
    ASSERT_TRUE(timers.IsRunning(list->ScrollTimer()));
    std::vector<int32_t> offsets;
    for (int i = 0; i < 5; ++i) {
        timers.Fire(list->ScrollTimer());
        offsets.push_back(list->ScrollOffset());
    }
    EXPECT_EQ(offsets, (std::vector<int32_t>{20, 36, 48, 56, 60}));
    std::vector<ListRepaint> repaints;
    list->SetRepaintLog(&repaints);
    timers.Fire(list->ScrollTimer());
    EXPECT_FALSE(timers.IsRunning(list->ScrollTimer()));
    EXPECT_EQ(repaints, (std::vector<ListRepaint>{{0, u"tmrTimer_Timer"}}));
    list->SetRepaintLog(nullptr);
    // The system scroll bar follows: 60 / 801 of its range.
    EXPECT_EQ(list->ScrollBarChild()->Value(), 749);

    // A wheel notch down on the catcher is a "Down".
    SendMessageW(catcher->hWnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    ASSERT_TRUE(timers.IsRunning(list->ScrollTimer()));
    timers.Fire(list->ScrollTimer());
    EXPECT_EQ(list->ScrollOffset(), 80);
    // Page keys do not move the catcher.
    int16_t page = VK_NEXT;
    catcher->KeyDown.Raise(page, 0);
    EXPECT_EQ(page, 0);
}

// Wine hands a person's notch to the window under the pointer (the list's
// own, or its system scroll bar, which passes it to the list), not to the
// catcher that holds the focus: it scrolls the list all the same, by one
// step of the catcher's (a travel of one client height), never two.
TEST_F(ListEditingTest, AWheelNotchOverTheListScrollsItOneStep) {
    ctlListbox* list = Grid();
    list->SetScrollEffect(true);
    list->SetRefresh(false);
    for (int i = 0; i < 40; ++i) list->AddItem({.ListKey = u"k" + NumberText(i), .Text = u"v"});
    list->SetRefresh(true);
    SetWindowPos(form.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetForegroundWindow(form.hWnd());
    const auto notch = [&](POINT at, int16_t delta) {
        SetCursorPos(at.x, at.y);
        real_input::Wheel(delta);
        real_input::RunUntil([&] { return timers.IsRunning(list->ScrollTimer()); }, 1000);
        real_input::Settle(100);  // a second handing would restart the scroll
        for (int tick = 0; tick < 20 && timers.IsRunning(list->ScrollTimer()); ++tick) timers.Fire(list->ScrollTimer());
        return list->ScrollOffset();
    };
    POINT rows{30, 12};
    ClientToScreen(list->hWnd(), &rows);
    ASSERT_EQ(WindowFromPoint(rows), list->hWnd());
    EXPECT_EQ(notch(rows, -WHEEL_DELTA), 60) << "a notch down, the focus elsewhere";
    EXPECT_EQ(notch(rows, WHEEL_DELTA), 0) << "a notch up";
    // The focus on the catcher's edit part, as after a click on the list.
    Click(list, 30, 12);
    EXPECT_EQ(notch(rows, -WHEEL_DELTA), 60);
    EXPECT_EQ(notch(rows, -WHEEL_DELTA), 120);
    // Over the system scroll bar.
    list->SetShowSystemScrollBar(true);
    VScrollBar* bar = list->ScrollBarChild();
    ASSERT_TRUE(bar->Visible());
    POINT onBar{bar->PixelRect().left + 8, 100};
    ClientToScreen(list->hWnd(), &onBar);
    ASSERT_EQ(WindowFromPoint(onBar), bar->hWnd());
    EXPECT_EQ(notch(onBar, WHEEL_DELTA), 60) << "over the scroll bar";
    EXPECT_EQ(list->Catcher()->Text(), u"Idle");
    SetWindowPos(form.hWnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Wherever the notch arrives (the list's window, the catcher, its edit
// part, the system scroll bar), the catcher takes it once.
TEST_F(ListEditingTest, ANotchArrivingAnywhereOnTheListIsOneStep) {
    ctlListbox* list = Grid();
    list->SetScrollEffect(true);
    list->SetShowSystemScrollBar(true);
    list->SetRefresh(false);
    for (int i = 0; i < 40; ++i) list->AddItem({.ListKey = u"k" + NumberText(i), .Text = u"v"});
    list->SetRefresh(true);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof(parts);
    ASSERT_TRUE(GetComboBoxInfo(list->Catcher()->hWnd(), &parts));
    const struct {
        const char* name;
        HWND to;
    } arrivals[] = {{"the list", list->hWnd()},
                    {"the catcher", list->Catcher()->hWnd()},
                    {"the catcher's edit part", parts.hwndItem},
                    {"the scroll bar", list->ScrollBarChild()->hWnd()}};
    int32_t expected = 0;
    for (const auto& arrival : arrivals) {
        SendMessageW(arrival.to, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
        DoEvents();
        for (int tick = 0; tick < 20 && timers.IsRunning(list->ScrollTimer()); ++tick) timers.Fire(list->ScrollTimer());
        expected += 60;
        EXPECT_EQ(list->ScrollOffset(), expected) << arrival.name;
    }
    // With Ctrl held the catcher hands it back: it goes on to the form, once.
    SendMessageW(list->hWnd(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_FALSE(timers.IsRunning(list->ScrollTimer()));
}

// A size typed into a choice row's list editor and Enter, as a person does
// it: the drop-down list is closed before the change that composes runs,
// not left on the screen through it.
TEST_F(ListEditingTest, EnterInAChoiceRowClosesItsDropDownListBeforeTheChange) {
    ctlListbox* list = Grid();
    list->SetRefresh(false);
    list->AddItem({.ListKey = u"ImageSize", .Text = u"800x600", .Title = u"图片尺寸",
                   .ComboBoxItems = u"800x600|1024x768|1280x1024", .ModeStyle = kRowChoice});
    list->SetRefresh(true);
    SetWindowPos(form.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetForegroundWindow(form.hWnd());
    ComboBox* combo = list->ComboEditor();
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof(parts);
    ASSERT_TRUE(GetComboBoxInfo(combo->hWnd(), &parts));
    struct Seen {
        bool dropped, listShown;
    };
    std::vector<Seen> seen;
    list->ItemChange.Connect([&](int32_t, int32_t) {
        seen.push_back({SendMessageW(combo->hWnd(), CB_GETDROPPEDSTATE, 0, 0) != 0,
                        IsWindowVisible(parts.hwndList) != FALSE});
    });
    real_input::PointerTo(list->hWnd(), 150, 12);
    real_input::LeftClick();
    ASSERT_TRUE(real_input::RunUntil([&] { return SendMessageW(combo->hWnd(), CB_GETDROPPEDSTATE, 0, 0) != 0; }))
        << "the click opens the list editor with its list";
    real_input::Tap('1');
    real_input::Tap(VK_RETURN);
    ASSERT_TRUE(real_input::RunUntil([&] { return !seen.empty(); }));
    real_input::Settle();
    for (const Seen& s : seen) {
        EXPECT_FALSE(s.dropped);
        EXPECT_FALSE(s.listShown);
    }
    EXPECT_FALSE(combo->Visible());
    EXPECT_FALSE(IsWindowVisible(parts.hwndList));
    EXPECT_NE(list->ListFromKey(u"ImageSize").find(u'1'), std::u16string::npos) << "what was typed is the row's";
    SetWindowPos(form.hWnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TEST_F(ListEditingTest, WhatTheFileFontAndFolderDialogsAreHanded) {
    ctlListbox* list = Grid();
    list->SetRefresh(false);
    list->AddItem({.ListKey = u"File", .Text = u"C:\\a\\b.png", .ModeStyle = kRowFile, .SelectFileFilter = u"A|*.a"});
    list->AddItem({.ListKey = u"Font", .Text = u"Arial, 10.5, False, False, 0, False, False, 400", .ModeStyle = kRowFont});
    list->AddItem({.ListKey = u"Folder", .Title = u"选择", .ModeStyle = kRowFolder});
    list->AddItem({.ListKey = u"Win", .ComboBoxItems = u"#WINDOWS#", .ModeStyle = kRowBarList});
    list->SetRefresh(true);
    dialogs.fileAnswers.push_back(L"D:\\图片\\c.png");
    Click(list, 150, 12);
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.files[0].filter, L"A\0*.a\0\0"s);
    EXPECT_EQ(dialogs.files[0].request.Flags, static_cast<DWORD>(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING));
    EXPECT_EQ(dialogs.files[0].initialDir, L"C:\\a");
    EXPECT_EQ(dialogs.files[0].title, L"Open");
    EXPECT_EQ(dialogs.files[0].request.nMaxFile, 32768u);
    EXPECT_EQ(list->ListFromKey(u"File"), u"D:\\图片\\c.png");
    // A folder of MAX_PATH characters or more gives the dialog none; a
    // chosen path comes back whole.
    list->SetListFromKey(u"File", u"C:\\" + std::u16string(300, u'd') + u"\\c.png");
    const std::wstring longer = L"C:\\" + std::wstring(5000, L'e') + L".png";
    dialogs.fileAnswers.push_back(longer);
    Click(list, 150, 12);
    ASSERT_EQ(dialogs.files.size(), 2u);
    EXPECT_EQ(dialogs.files[1].request.lpstrInitialDir, nullptr);
    EXPECT_EQ(list->ListFromKey(u"File"), std::u16string(longer.begin(), longer.end()));

    LOGFONTW answer{};
    wcscpy(answer.lfFaceName, L"宋体");
    answer.lfHeight = -16;
    answer.lfWeight = 700;
    dialogs.fontAnswers.push_back(answer);
    Click(list, 150, 37);
    ASSERT_EQ(dialogs.fonts.size(), 1u);
    EXPECT_EQ(dialogs.fonts[0].request.Flags, 0x10143u);
    EXPECT_EQ(dialogs.fonts[0].font.lfHeight, -13);  // 10.5 points open at 10
    EXPECT_EQ(std::wstring(dialogs.fonts[0].font.lfFaceName), L"Arial");
    EXPECT_EQ(list->ListFromKey(u"Font"), u"宋体, 12, True, False, 0, False, False, 700");

    dialogs.folderAnswers.push_back(L"C:\\新");
    Click(list, 150, 62);
    ASSERT_EQ(dialogs.folders.size(), 1u);
    EXPECT_EQ(dialogs.folders[0].title, L"选择");
    EXPECT_EQ(list->ListFromKey(u"Folder"), u"C:\\新\\");

    // "#WINDOWS#" lists what CB_DIR lists.
    Click(list, 150, 87);
    ComboBox* combo = list->ComboEditor();
    ComboBox* reference = form.Children().Add<ComboBox>(u"cmbReference");
    std::wstring pattern = GetSpecialFolderPath(form.hWnd(), L"36");
    if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
    pattern += L"*.*";
    SendMessageW(reference->hWnd(), CB_DIR, 0x37, reinterpret_cast<LPARAM>(pattern.c_str()));
    ASSERT_GT(reference->ListCount(), 0);
    ASSERT_EQ(combo->ListCount(), reference->ListCount());
    for (int32_t i = 0; i < combo->ListCount(); ++i) EXPECT_EQ(combo->List(i), reference->List(i));
}
