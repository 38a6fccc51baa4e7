// The field's events, mouse and focus tracking and pickers, driven by posted
// messages and the dialog and timer seams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestUtil_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/DialogRecorder_win.h"

namespace {
using Trace = std::vector<std::string>;

// Checks which events a text field raises, in which order, and what its pickers ask for and do
// with the answer. The fixture puts a field of 200 x 23 on a form and writes its events to one
// trace, which tests clear once their preparations are done. Input comes as messages to the field
// or its edit box, or through ClickIt. A DialogRecorder, made before the first click, stands in
// for the system's dialogs: a test queues answers, each click uses up one, and a click with none
// left counts as cancelled. The requests it keeps are then compared with the field's Text and the
// trace.
struct FieldInput : ::testing::Test {
    ControlForm host;
    ctlText* field = nullptr;
    Trace trace;

    void SetUp() override {
        field = host.form.Children().Add<ctlText>(u"Text1");
        ASSERT_NE(field, nullptr);
        field->Move(10, 10, 200, 23);
        field->Click.Connect([this] { trace.push_back("Click"); });
        field->Change.Connect([this] { trace.push_back("Change"); });
        field->ValueChange.Connect([this] { trace.push_back("ValueChange"); });
        field->TextChange.Connect([this] { trace.push_back("TextChange"); });
        field->KeyDown.Connect([this](int16_t&, int16_t&) { trace.push_back("KeyDown"); });
        field->MouseDown.Connect([this](int16_t&, int16_t&, float&, float&) { trace.push_back("MouseDown"); });
        field->MouseUp.Connect([this](int16_t&, int16_t&, float&, float&) { trace.push_back("MouseUp"); });
        field->MouseMove.Connect([this](int16_t&, int16_t&, float& x, float& y) {
            // The coordinates are cut to whole pixels to keep the trace text simple.
            trace.push_back("MouseMove " + std::to_string(static_cast<int>(x)) + "," +
                            std::to_string(static_cast<int>(y)));
        });
        field->ExitSized.Connect([this] { trace.push_back("ExitSized"); });
        // The key is written as a decimal character code, so a refused '7' reads "InputError 55".
        field->InputError.Connect([this](int16_t& key) { trace.push_back("InputError " + std::to_string(key)); });
    }
    HWND Wnd() const { return field->hWnd(); }
};
}  // namespace

TEST_F(FieldInput, TypingFollowsTheEditBoxWithoutTextChange) {
    field->ClickIt(true);  // mode 0: the edit box opens
    ASSERT_TRUE(field->EditBox()->Visible());
    trace.clear();
    // Sent, not posted: the edit box has handled the character, and the field its events, before
    // the next line runs.
    SendMessageW(field->EditBox()->hWnd(), WM_CHAR, L'a', 0);
    SendMessageW(field->EditBox()->hWnd(), WM_CHAR, L'b', 0);
    EXPECT_EQ(field->Text(), u"ab");
    // One pair for each character. TextChange is connected too, so its absence here is part of the
    // check.
    EXPECT_EQ(trace, (Trace{"Change", "ValueChange", "Change", "ValueChange"}));
    trace.clear();
    SendMessageW(field->EditBox()->hWnd(), WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(trace, (Trace{"KeyDown", "KeyDown"}));  // the control's preview, then the edit box's
    // A move over the edit box reaches the host in the field's coordinates.
    trace.clear();
    SendMessageW(field->EditBox()->hWnd(), WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    // The edit box's own (0, 0) lies at (4, 3) in the field, and that offset is added before the
    // event is raised.
    EXPECT_EQ(trace, (Trace{"MouseMove 4,3"}));
    // Enter closes the box; the field draws its value again.
    SendMessageW(field->EditBox()->hWnd(), WM_CHAR, 13, 0);
    EXPECT_FALSE(field->EditBox()->Visible());
}

TEST_F(FieldInput, TheTimeMaskOverwritesDigits) {
    field->SetTextFormat(1);
    field->SetText(u"12:34:56");
    field->ClickIt(false);
    TextBox* box = field->EditBox();
    // Types one key at a caret position with nothing selected. A digit's virtual-key code equals
    // its character code; any other key goes with VK_BACK as its key down, and the WM_CHAR carries
    // the real character.
    auto type = [&](int32_t caret, wchar_t key) {
        box->SetSelStart(caret);
        box->SetSelLength(0);
        SendMessageW(box->hWnd(), WM_KEYDOWN, key >= L'0' && key <= L'9' ? key : VK_BACK, 0);
        SendMessageW(box->hWnd(), WM_CHAR, key, 0);
    };
    trace.clear();
    type(0, L'7');
    // A 7 in front would make the hour 72, so the key is refused: the text stays and InputError
    // reports it.
    EXPECT_EQ(field->Text(), u"12:34:56");
    EXPECT_EQ(trace, (Trace{"KeyDown", "KeyDown", "InputError 55"}));
    trace.clear();
    type(2, L'4');
    // The caret stood before the colon at index 2. The digit skips it and overwrites the 3 at
    // index 3, making 34 into 44, and the caret ends behind it at 4.
    EXPECT_EQ(field->Text(), u"12:44:56");
    EXPECT_EQ(box->SelStart(), 4);
    EXPECT_EQ(trace, (Trace{"KeyDown", "KeyDown", "Change", "ValueChange", "ValueChange"}));
    // At 8 the caret is behind the last digit, with nothing to overwrite. The letter and the
    // Backspace after it leave the text alone as well, so the mask keeps its eight characters.
    type(8, L'1');
    type(3, L'x');
    type(3, 8);  // Backspace
    EXPECT_EQ(field->Text(), u"12:44:56");
}

TEST_F(FieldInput, ALeftClickRaisesClickFromTheReleaseAndFromTheClickHandling) {
    field->SetEditable(false);
    // The pointer has to be over the field before the press; the MouseMove this raises is cleared
    // away.
    PostMouse(Wnd(), WM_MOUSEMOVE, 50, 10);
    trace.clear();
    PostMouse(Wnd(), WM_LBUTTONDOWN, 50, 10, MK_LBUTTON);
    PostMouse(Wnd(), WM_LBUTTONUP, 50, 10);
    // One Click comes before MouseUp and one after it, so a handler for Click runs twice for a
    // single left click on a field that cannot be edited.
    EXPECT_EQ(trace, (Trace{"MouseDown", "Click", "MouseUp", "Click"}));
}

TEST_F(FieldInput, LeavingBeforeTheReleaseTakesTheTrackedClick) {
    field->SetEditable(false);
    PostMouse(Wnd(), WM_MOUSEMOVE, 50, 10);
    PostMouse(Wnd(), WM_LBUTTONDOWN, 50, 10, MK_LBUTTON);
    // The hover tick goes by the real cursor, which posted messages do not move.
    SetCursorPos(0, 0);
    ASSERT_TRUE(host.windowTimers.Fire(Wnd(), 1));  // the hover tick finds another window
    EXPECT_FALSE(host.windowTimers.IsRunning(Wnd(), 1));
    trace.clear();
    PostMouse(Wnd(), WM_LBUTTONUP, 300, 100);
    // Neither of the two Clicks of a normal release comes, only MouseUp.
    EXPECT_EQ(trace, (Trace{"MouseUp"}));
}

TEST_F(FieldInput, MovesOnTheEdgeAreNotPassedOn) {
    PostMouse(Wnd(), WM_MOUSEMOVE, 0, 10);
    PostMouse(Wnd(), WM_MOUSEMOVE, 10, 0);
    // The field is 200 wide, so column 199 is its last and 200 is just outside; the two moves
    // before it are on the first column and the first row.
    PostMouse(Wnd(), WM_MOUSEMOVE, 200, 10);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(host.windowTimers.IsRunning(Wnd(), 1));
    PostMouse(Wnd(), WM_MOUSEMOVE, 1, 1);
    EXPECT_EQ(trace, (Trace{"MouseMove 1,1"}));
    // The hover timer starts with the first move that is passed on, not with those on the edge.
    EXPECT_EQ(host.windowTimers.IntervalOf(Wnd(), 1), 80u);
}

TEST_F(FieldInput, AStatusBarDragMovesOrSizesTheForm) {
    DialogRecorder dialogs;
    field->SetModeStyle(kModeStatusBar);
    field->SetStatusBarResize(true);
    // With the button down, a move away from the grip drags the form by its caption; the next one,
    // on the grip, sizes it by the corner.
    PostMouse(Wnd(), WM_MOUSEMOVE, 50, 10, MK_LBUTTON);
    PostMouse(Wnd(), WM_MOUSEMOVE, 195, 10, MK_LBUTTON);  // on the grip square
    ASSERT_EQ(dialogs.moveSizes.size(), 2u);
    EXPECT_EQ(dialogs.moveSizes[0].hitTest, static_cast<UINT>(HTCAPTION));
    EXPECT_EQ(dialogs.moveSizes[1].hitTest, static_cast<UINT>(HTBOTTOMRIGHT));
    // The form is what gets moved or sized, not the field that took the mouse.
    EXPECT_EQ(dialogs.moveSizes[1].window, host.form.hWnd());
    // Two drags, but ExitSized came only once.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "ExitSized"), 1);
    // Without the button the grip only changes the pointer.
    PostMouse(Wnd(), WM_MOUSEMOVE, 195, 10);
    EXPECT_EQ(field->MousePointer(), 8);
    PostMouse(Wnd(), WM_MOUSEMOVE, 50, 10);
    EXPECT_EQ(field->MousePointer(), 0);
    EXPECT_EQ(dialogs.moveSizes.size(), 2u);
}

TEST_F(FieldInput, InTheBackgroundForAnActivationTickTheCaptureIsReleased) {
    // Getting the focus starts timer 2, the activation check, and losing it stops the timer at the
    // end of the test.
    SendMessageW(Wnd(), WM_SETFOCUS, 0, 0);
    ASSERT_EQ(host.windowTimers.IntervalOf(Wnd(), 2), 750u);
    SetCapture(Wnd());
    // The condition the tick has to find: with the form in the foreground this test would show
    // nothing.
    ASSERT_NE(GetForegroundWindow(), host.form.hWnd());  // shown without activation
    host.windowTimers.Fire(Wnd(), 2);
    EXPECT_NE(GetCapture(), Wnd());
    EXPECT_TRUE(field->MouseState().Flags() & FieldMouseState::kAppInactive);
    SendMessageW(Wnd(), WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(host.windowTimers.IsRunning(Wnd(), 2));
}

TEST_F(FieldInput, ColourPicker) {
    DialogRecorder dialogs;
    field->SetModeStyle(kModeColor);
    ASSERT_EQ(field->Text(), u"FFFFFF");
    // Used in this order, one for each ClickIt: the colour already set, a new one, and a cancel.
    dialogs.colorAnswers.push_back(0xFFFFFF);
    dialogs.colorAnswers.push_back(0x0000FF);
    dialogs.colorAnswers.push_back(std::nullopt);
    trace.clear();
    // White again: the picker changes nothing. (Each click first gives the
    // edit box the text, which raises Change and ValueChange when it differs.)
    field->ClickIt(false);
    // Both changes come from filling the edit box, which was still empty. Picking the same colour
    // adds no ValueChange.
    EXPECT_EQ(trace, (Trace{"Click", "Change", "ValueChange"}));
    ASSERT_EQ(dialogs.colors.size(), 1u);
    const CHOOSECOLORW& request = dialogs.colors[0].request;
    EXPECT_EQ(request.lStructSize, sizeof(CHOOSECOLORW));
    EXPECT_EQ(request.Flags, 0x103u);
    EXPECT_EQ(request.rgbResult, 0xFFFFFFu);
    EXPECT_EQ(request.hwndOwner, host.form.hWnd());
    EXPECT_EQ(dialogs.colors[0].customColors, std::vector<COLORREF>(16, 0xFEFEFEFE));
    trace.clear();
    field->ClickIt(false);
    // The colour is written as hexadecimal without leading zeros: 0x0000FF becomes "FF".
    EXPECT_EQ(field->Text(), u"FF");
    // No Change this time: the edit box held "FFFFFF" from the click before, so the one
    // ValueChange is the picker's.
    EXPECT_EQ(trace, (Trace{"Click", "ValueChange"}));
    field->ClickIt(false);  // cancelled
    EXPECT_EQ(field->Text(), u"FF");
    // The third dialog opened with the colour picked in the second, so "FF" was read back as
    // 0x0000FF.
    EXPECT_EQ(dialogs.colors[2].request.rgbResult, 0x0000FFu);
}

TEST_F(FieldInput, FilePicker) {
    DialogRecorder dialogs;
    field->SetModeStyle(kModeFile);
    field->SetText(u"C:\\pics\\a.png");
    dialogs.fileAnswers.push_back(L"C:\\pics\\图片.png");
    trace.clear();
    field->ClickIt(false);
    ASSERT_EQ(dialogs.files.size(), 1u);
    const DialogRecorder::FileCall& call = dialogs.files[0];
    EXPECT_EQ(call.request.lStructSize, sizeof(OPENFILENAMEW));
    EXPECT_EQ(call.request.Flags, static_cast<DWORD>(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING));
    // The length has to be given because of the embedded nulls: 3 + 1 + 3 + 1 + 1 = 9. Without it
    // the string would end after the first "*.*".
    EXPECT_EQ(call.filter, std::wstring(L"*.*\0*.*\0\0", 9));
    // The folder part of the field's present text, without the file name or the last backslash.
    EXPECT_EQ(call.initialDir, L"C:\\pics");
    EXPECT_EQ(call.request.nMaxFile, 32768u);
    EXPECT_EQ(call.request.nMaxFileTitle, 1024u);
    EXPECT_EQ(call.title, L"");
    EXPECT_EQ(field->Text(), u"C:\\pics\\图片.png");
    // The edit box taking the old path raises the first pair; the last ValueChange is the
    // picker's.
    EXPECT_EQ(trace, (Trace{"Click", "Change", "ValueChange", "ValueChange"}));
    // Cancelled: ValueChange still, the text cleared only with FileClear.
    trace.clear();
    field->ClickIt(false);
    EXPECT_EQ(field->Text(), u"C:\\pics\\图片.png");
    field->SetFileClear(true);
    field->ClickIt(false);
    EXPECT_EQ(field->Text(), u"");
    // The first cancelled click also hands the edit box the path picked before, hence its Change.
    // At the second the box has that text already, so only the picker's ValueChange is left.
    EXPECT_EQ(trace, (Trace{"Click", "Change", "ValueChange", "ValueChange", "Click", "ValueChange"}));

    // A folder of MAX_PATH characters or more gives the dialog none; a
    // chosen path comes back whole.
    field->SetText(u"C:\\" + std::u16string(300, u'd') + u"\\c.png");
    // 3 + 5000 + 4 = 5007 characters, far more than MAX_PATH but within the 32768 the request
    // offers.
    const std::wstring longer = L"C:\\" + std::wstring(5000, L'e') + L".png";
    dialogs.fileAnswers.push_back(longer);
    field->ClickIt(false);
    EXPECT_EQ(dialogs.files.back().request.lpstrInitialDir, nullptr);
    EXPECT_EQ(field->Text(), std::u16string(longer.begin(), longer.end()));
}

TEST_F(FieldInput, FolderPicker) {
    DialogRecorder dialogs;
    field->SetModeStyle(kModeFolder);
    field->SetTitleText(u"短");
    field->SetTitleTextLong(u"选择输出文件夹");
    dialogs.folderAnswers = {L"C:\\Work", L"C:\\"};
    field->ClickIt(false);
    // A backslash is added to the chosen folder; the root "C:\" below ends in one already and gets
    // no second.
    EXPECT_EQ(field->Text(), u"C:\\Work\\");
    field->ClickIt(false);
    EXPECT_EQ(field->Text(), u"C:\\");
    ASSERT_EQ(dialogs.folders.size(), 2u);
    // With both titles set, the dialog gets the long one.
    EXPECT_EQ(dialogs.folders[0].title, L"选择输出文件夹");
    EXPECT_EQ(dialogs.folders[0].owner, host.form.hWnd());
    trace.clear();
    field->ClickIt(false);  // cancelled: unchanged, ValueChange all the same
    EXPECT_EQ(field->Text(), u"C:\\");
    // The edit box still held "C:\Work\", so taking "C:\" raises the first pair.
    EXPECT_EQ(trace, (Trace{"Click", "Change", "ValueChange", "ValueChange"}));
}

TEST_F(FieldInput, FontPicker) {
    DialogRecorder dialogs;
    field->SetModeStyle(kModeFont);
    LOGFONTW answer{};
    answer.lfHeight = 14;  // 10.5 points at 96 dpi: the dialog's 105 tenths
    answer.lfWeight = 500;
    wcscpy_s(answer.lfFaceName, L"Tahoma");
    dialogs.fontAnswers.push_back(answer);
    trace.clear();
    field->ClickIt(false);
    ASSERT_EQ(dialogs.fonts.size(), 1u);
    const DialogRecorder::FontCall& call = dialogs.fonts[0];
    EXPECT_EQ(call.request.lStructSize, sizeof(CHOOSEFONTW));
    EXPECT_EQ(call.request.Flags, 0x12143u);
    EXPECT_EQ(call.request.nSizeMin, 8);
    EXPECT_EQ(call.request.nSizeMax, 72);
    // 8.25 points are 82.5 tenths, which rounds to the even 82. At 96 dpi they are 8.25 * 96 / 72
    // = 11 pixels, the height checked next.
    EXPECT_EQ(call.request.iPointSize, 82);  // 8.25 points, halves to even
    EXPECT_EQ(call.font.lfHeight, 11);       // a cell height, positive
    EXPECT_EQ(std::wstring(call.font.lfFaceName), L"Trebuchet MS");
    const std::u16string text = field->Text();
    // The 10.5 points of the answer are written as 10, and its weight of 500 comes last.
    EXPECT_NE(text.find(u", 10, True, False, 0, False, False, 500"), std::u16string::npos) << std::string(text.begin(), text.end());
    EXPECT_FALSE(text.rfind(u", 10,", 0) == 0);  // a face name before the size
    EXPECT_EQ(trace, (Trace{"Click", "Change", "ValueChange", "ValueChange"}));
    trace.clear();
    field->ClickIt(false);  // cancelled: the picker changes nothing
    // Unlike the file and folder pickers, a cancelled font picker adds no ValueChange of its own;
    // the pair here is the edit box taking the new text.
    EXPECT_EQ(trace, (Trace{"Click", "Change", "ValueChange"}));
}

TEST_F(FieldInput, ShellOpenOnlyForExistingPaths) {
    DialogRecorder dialogs;
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::u16string cases[] = {u"http://example.com", u"mailto:a@b", u"\\\\?\\C:\\windows", u"Z:\\no\\such\\file.png"};
    for (const std::u16string& text : cases) {
        field->SetText(text);
        field->ShellOpen();
    }
    EXPECT_TRUE(dialogs.shells.empty());
    // The temp folder stands for a path that exists, so exactly one call is recorded after the
    // four refused ones.
    field->SetText(std::u16string(folder, folder + wcslen(folder)));
    field->ShellOpen();
    ASSERT_EQ(dialogs.shells.size(), 1u);
    EXPECT_EQ(dialogs.shells[0].verb, L"open");
    EXPECT_EQ(dialogs.shells[0].show, SW_SHOWNORMAL);
}
