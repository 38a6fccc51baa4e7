// The element list's handlers, the element commands and element projects
// on the main window loaded in the test process: the posted click, the
// check box, the pop-up menu and tooltips, and projects written and read
// through the real cipher, with the dialog seam and a recording composition.
#include "mainwindow/elements/ElementList_win.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ElementsWindowFixture_win.h"
#include "ProcessScratch.h"
#include "app/CipherKey_win.h"
#include "app/ProgramValuesGuard.h"
#include "app/clsDES.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureBox_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/elements/ElementsConcern_win.h"
#include "mainwindow/frmMain_win.h"
#include "render/layers/ElementRecord.h"

namespace {
namespace fs = std::filesystem;

// Reads the file in binary, so line ends are compared as stored. A file that cannot be opened
// gives an empty vector, because an iterator over a failed stream equals the end iterator at once.
std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Ties the element handlers to the loaded window, with a counter in place of real composing and a
// scratch directory for the kept file and the projects. Tests set `compositions` back to 0 just
// before the step they measure, since earlier steps may have composed too.
struct ElementListOnTheWindow : ElementsWindowTest {
    fs::path dir = ProcessScratchDir() / "element-list";

    void SetUp() override {
        // The separator and the kept-file path are set before the base SetUp, so whatever runs
        // there already finds a path inside the scratch directory.
        App().ListSeparator = u"||";
        fs::create_directories(dir);
        App().ActionScriptPath = (dir / "Action.spt").u16string();
        ElementsWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // lines below would go on with a window or controls that may not have been made.
        if (HasFatalFailure()) return;
        // Both registrations share this one counter, so a test sees the total: a step that
        // composed once through each of them would show 2.
        auto compose = [this] { ++compositions; };
        RegisterElements(*context, {.createImage = compose});
        RegisterElementList(*context, {.createImage = compose});
        App().OutputWidth = 240;
        App().OutputHeight = 180;
        list->SetVisible(true);
        // The usual state while elements are there: list visible, mark checked, window idle. Tests
        // of the first load or of a window that is not ready undo the part they need.
        form->Options().SetChecked(OptionMark::ActionEnabled, true);
        App().Window.Set(WindowState::Idle);
    }
    // The window goes first, so nothing of it still works with the directory when that is removed.
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        ElementsWindowTest::TearDown();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // Builds a full record from the starting text element, then fixes the fields the tests
    // compare. The resize comes before the writes by index. Record(u"10x20") has 10x20 in field 0
    // and 50x40 in field 3, and that 50 is the selection width expected after a click.
    std::u16string Record(std::u16string_view pos) {
        std::vector<std::u16string> f = SplitElementFields(ElementRecordText(StartingElementRecord(u"t")));
        f.resize(kElementFieldCount);
        f[0] = pos;
        f[3] = u"50x40";
        f[26] = u"XxY";
        return JoinElementFields(f);
    }
    // The title is given apart from the record, which describes a text element whatever the title
    // says. That is why rows titled 圆形 or 矩形 come back as 文字 once a project is loaded. The caption
    // repeats the position, which the tooltip test reads.
    void AddRow(std::u16string_view pos, bool checked, std::u16string_view title = u"圆形") {
        list->AddItem(u"ScriptElements", u"绘制位置<" + std::u16string(pos) + u"> 文字<t>", Record(pos), checked,
                      std::u16string(title));
    }
    void Dispatch(std::u16string_view name, int16_t index) { form->Commands().Dispatch(name, index); }
    // Shown and active as a person has it, so the focus goes where a click
    // puts it; the element panel at its size (the window is not laid out).
    void ShowInFront() {
        // Tall enough for the first rows: the clicks below count on rows 25 pixels high, starting
        // at the top of the list.
        list->Move(0, 0, 600, 168);
        editor->Move(0, 180, 300, 168);
        ShowWindow(form->hWnd(), SW_SHOW);
        // Keyboard focus goes only to a window in front, and the typing and Home tests post their
        // keys to whatever GetFocus returns.
        SetForegroundWindow(form->hWnd());
        DoEvents();
    }
    // The answer has to be queued before the command, because the dialog takes it while the
    // command runs. Nothing here checks that the save worked; callers look at the file or at the
    // messages.
    std::wstring SaveTo(const fs::path& p) {
        dialogs.fileAnswers.push_back(p.wstring());
        Dispatch(u"mnuActionProject", 0);
        return p.wstring();
    }
    // Reads with the key in force now, not the one used when the file was written. A file that
    // cannot be deciphered gives no lines, so callers assert the count before they index.
    std::vector<std::u16string> Deciphered(const fs::path& p) {
        clsDES des;
        const auto text = des.DecryptFileToString(p.u16string(), CipherKeyText());
        return text ? SplitText(*text, u"\r\n") : std::vector<std::u16string>{};
    }
};
}  // namespace

TEST_F(ElementListOnTheWindow, ClickStepsWaitUntilTheClickedRowIsSelected) {
    AddRow(u"10x20", true);
    AddRow(u"30x40", true);
    // Row 0 is selected and its posted work done before the panel is filled, so nothing left over
    // from this step can explain a later change in the editor.
    list->SetListIndex(0);
    DoEvents();
    context->hooks.fillElementPanel(list->ListOther(0));
    // The list raises Click, then selects the clicked row.
    list->Click.Raise();
    // While Click is raised the index is still 0, so a handler reading it there would load the row
    // being left. The work is posted instead, and runs in DoEvents when the index is 1.
    list->SetListIndex(1);
    EXPECT_EQ(editor->ListFromKey(u"ElementsPos"), u"10x20") << "nothing yet";
    DoEvents();
    EXPECT_EQ(editor->ListFromKey(u"ElementsPos"), u"30x40") << "the selected row is shown";
    EXPECT_EQ(context->canvas.SelectionRect.width, 50);
    // An edit now goes into the row the editor shows.
    editor->SetListFromKey(u"ElementsPos", u"31x41");
    // Both rows are checked, because an edit written to the row selected before would change 10x20
    // instead of 30x40.
    EXPECT_EQ(SplitElementFields(list->ListOther(1))[0], u"31x41");
    EXPECT_EQ(SplitElementFields(list->ListOther(0))[0], u"10x20");
}

// A left click on one row, then a right click on another (the pop-up
// menu's way) or Home: the editor shows the row selected now, and an edit
// goes into that row alone.
TEST_F(ElementListOnTheWindow, EveryNewSelectionShowsItsElementBeforeAnEdit) {
    AddRow(u"10x20", true, u"图片");
    AddRow(u"30x40", true, u"矩形");
    ShowInFront();
    RECT client{};
    GetClientRect(list->hWnd(), &client);
    // Posts a press and a release as the mouse would, then runs the loop so that work posted by
    // the handlers is done too. Row 1 is hit at y = 1 * 25 + 12 = 37.
    const auto click = [&](UINT down, UINT up, WPARAM keys, int32_t row) {
        // Right of the check box, on the row's middle.
        const LPARAM at = MAKELPARAM(client.right - 40, row * 25 + 12);
        PostMessageW(list->hWnd(), down, keys, at);
        PostMessageW(list->hWnd(), up, 0, at);
        DoEvents();
    };
    click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0);
    ASSERT_EQ(list->ListIndex(), 0);
    ASSERT_EQ(editor->ListFromKey(u"ElementsPos"), u"10x20");
    // Kept as a copy, so the handles of the second row can be compared with it without knowing
    // where the picture lies on the work area.
    const SelectionBox first = context->canvas.SelectionRect;
    // The right click has to select the row as well as open the menu; otherwise the menu's
    // commands would work on row 0 while the pointer is on row 1.
    click(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 1);
    ASSERT_EQ(dialogs.menus.size(), 1u) << "the pop-up menu";
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(editor->ListFromKey(u"ElementsPos"), u"30x40");
    // The handles moved with it, by the 20 x 20 pixels between the two places.
    EXPECT_EQ(context->canvas.SelectionRect.left - first.left, 20);
    EXPECT_EQ(context->canvas.SelectionRect.top - first.top, 20);
    editor->SetListFromKey(u"ElementsAngel", u"150");
    // The position is checked next to the edited field, to show that the write-back used the
    // values of row 1 and did not carry over those of row 0.
    EXPECT_EQ(SplitElementFields(list->ListOther(1))[0], u"30x40");
    EXPECT_EQ(SplitElementFields(list->ListOther(1))[9], u"150");
    EXPECT_EQ(list->ListOther(0), Record(u"10x20")) << "the other element is untouched";

    // Home selects the first row through the keyboard catcher.
    ASSERT_TRUE(IsChild(list->hWnd(), GetFocus()));
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_HOME, 0x01470001);
    DoEvents();
    ASSERT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(editor->ListFromKey(u"ElementsPos"), u"10x20");
    // The expected angle comes from a fresh record, as row 0 was never edited. The 150 set for row
    // 1 must not stay behind in the editor.
    EXPECT_EQ(editor->ListFromKey(u"ElementsAngel"), SplitElementFields(Record(u"10x20"))[9]);
}

// A word typed into a text element's text row: the editor stays open at
// every key, Enter stores the whole word, and the size is the one the word
// measures (as when the row is written by code).
TEST_F(ElementListOnTheWindow, AWordTypedIntoTheTextRowStaysWholeAndSizesTheElement) {
    AddRow(u"10x20", true, u"文字");
    editor->SetVisible(true);
    ShowInFront();
    RECT client{};
    GetClientRect(list->hWnd(), &client);
    PostMessageW(list->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 40, 12));
    PostMessageW(list->hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(client.right - 40, 12));
    DoEvents();
    ASSERT_EQ(editor->ListFromKey(u"ElementsShape"), u"无") << "a text element";
    // The row is looked up by key and the key read back, so a lookup that found nothing stops the
    // test here instead of sending the click to some other row.
    const int32_t textRow = editor->ListIndexFromKey(u"ElementsText");
    ASSERT_EQ(editor->ListKey(textRow), u"ElementsText");
    // Client coordinates inside the value column, at the middle of the row. This holds only while
    // the editor is not scrolled.
    const LPARAM value = MAKELPARAM(200, textRow * 25 + 12);
    PostMessageW(editor->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, value);
    PostMessageW(editor->hWnd(), WM_LBUTTONUP, 0, value);
    DoEvents();
    TextBox* field = editor->TextEditor();
    ASSERT_TRUE(field->Visible());
    ASSERT_EQ(GetFocus(), field->hWnd());
    // Each letter goes to the window that has the focus at that moment. If handling X closed the
    // field or moved the focus, Y would land elsewhere and the word would be cut short.
    for (wchar_t c : std::wstring(L"XYZ")) {
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
        DoEvents();
        EXPECT_TRUE(field->Visible()) << "still open after " << static_cast<char>(c);
    }
    // VK_RETURN has the same value as the carriage return character, so posting it as WM_CHAR is
    // what a translated Enter key delivers.
    PostMessageW(GetFocus(), WM_CHAR, VK_RETURN, 1);
    DoEvents();
    EXPECT_FALSE(field->Visible());
    EXPECT_EQ(editor->ListFromKey(u"ElementsText"), u"XYZ");
    // Taken before the text is written again, since the lines below replace the size in the
    // editor.
    const std::u16string typedSize = editor->ListFromKey(u"ElementsSize");
    std::vector<std::u16string> fields = SplitElementFields(list->ListOther(0));
    EXPECT_EQ(fields[1], u"XYZ");
    EXPECT_EQ(fields[3], typedSize);
    // Going through X first makes the second XYZ a real change that has to be measured again. The
    // size of X must also differ, or equal sizes would only show that nothing is ever measured.
    editor->SetListFromKey(u"ElementsText", u"X");
    const std::u16string oneLetter = editor->ListFromKey(u"ElementsSize");
    editor->SetListFromKey(u"ElementsText", u"XYZ");
    EXPECT_EQ(typedSize, editor->ListFromKey(u"ElementsSize"));
    EXPECT_NE(typedSize, oneLetter);
}

TEST_F(ElementListOnTheWindow, CheckBoxClickSelectsLoadsAndComposes) {
    AddRow(u"10x20", true);
    AddRow(u"中心", true);
    list->SetListIndex(0);
    // A value the handler would not leave by itself, so the empty box at the end proves that it
    // was cleared and not just never set.
    context->canvas.SelectionRect = {5, 5, 5, 5};
    compositions = 0;
    // Row 0 is selected and row 1 is the one whose check changes, so the selection has to follow
    // the box. Its position is a word, not a pair of numbers, which leads to the case without
    // handles.
    list->SetListIndexChecked(1, false);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(editor->ListFromKey(u"ElementsPos"), u"中心");
    // Selecting, loading and unchecking happen together but must cost a single composition.
    EXPECT_EQ(compositions, 1);
    EXPECT_FALSE(list->ListIndexChecked(1));
    EXPECT_EQ(context->canvas.SelectionRect, SelectionBox{}) << "an anchored element draws no handles";
}

TEST_F(ElementListOnTheWindow, TipsAndThePopUpMenu) {
    for (int i = 0; i < 3; ++i) AddRow(u"0x0", true);
    // The last argument is the row under the pointer, counted from 0, while the tip counts from 1:
    // row 1 of three rows gives <2/3>, followed by the row's caption.
    list->MouseMove.Raise(0, 0, 5, 5, 1);
    EXPECT_EQ(list->ToolTipText(), u"<2/3> 绘制位置<0x0> 文字<t>");
    // Row -1 means that no row is under the pointer; the old tip has to go, or it would stay up
    // over the empty part of the list.
    list->MouseMove.Raise(0, 0, 5, 5, -1);
    EXPECT_EQ(list->ToolTipText(), u"");
    // Button 2 is the right button. The recorder keeps the menu instead of showing it, so the test
    // does not wait for a choice.
    list->MouseUp.Raise(2, 0, 5, 5, 0);
    ASSERT_EQ(dialogs.menus.size(), 1u);
    EXPECT_EQ(dialogs.menus[0].items.at(0), L"添加");
}

TEST_F(ElementListOnTheWindow, NotReadyCopyAndProjectDoNothingWhileMarkAndOrderChange) {
    AddRow(u"1x1", true);
    AddRow(u"2x2", true);
    list->SetListIndex(0);
    // Set after the rows are in and one is selected, so the state alone is what holds the commands
    // back.
    App().Window.Set(WindowState::Loading);
    compositions = 0;
    Dispatch(u"mnuAction", 1);
    Dispatch(u"mnuActionProject", 0);
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_TRUE(dialogs.files.empty());
    EXPECT_TRUE(form->Options().Checked(OptionMark::ActionEnabled));
    // The mark is not bound to the ready state: it goes from checked to unchecked even while
    // loading.
    Dispatch(u"mnuAction", 11);
    EXPECT_FALSE(form->Options().Checked(OptionMark::ActionEnabled));
    // The selected row 1x1 trades places with 2x2 and is found at index 1. Composing still waits,
    // as the count below shows.
    Dispatch(u"mnuActionArrange", 2);
    EXPECT_EQ(list->ListOther(1), Record(u"1x1"));
    EXPECT_EQ(compositions, 0);
}

TEST_F(ElementListOnTheWindow, RemovingTheLastElementDeletesTheKeptFile) {
    { std::ofstream(dir / "Action.spt") << "kept"; }
    AddRow(u"1x1", true);
    list->SetListIndex(0);
    // Removes the selected row. As it was the last one, the mark, the panel and the kept file have
    // to follow; a file left behind would outlive the elements it describes.
    Dispatch(u"mnuAction", 3);
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_FALSE(form->Options().Checked(OptionMark::ActionEnabled));
    EXPECT_EQ(toggles, 1) << "the panel hidden";
    EXPECT_FALSE(fs::exists(dir / "Action.spt"));
    // Clear all answered No keeps the file and the rows, empties the editor.
    { std::ofstream(dir / "Action.spt") << "kept"; }
    AddRow(u"1x1", true);
    list->SetListIndex(0);
    // Fills the editor first, so that the zero count after the command shows it was emptied.
    context->hooks.fillElementPanel(list->ListOther(0));
    Dispatch(u"mnuAction", 4);
    // With no answer queued the question counts as No. The second button is also the default one,
    // so a hasty Enter does not clear the list.
    EXPECT_EQ(dialogs.messages.back().style & MB_DEFBUTTON2, static_cast<UINT>(MB_DEFBUTTON2));
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_EQ(editor->ListCount(), 0);
    EXPECT_TRUE(fs::exists(dir / "Action.spt"));
    // The same command again, now with Yes: only this answer may take the rows and the file.
    dialogs.messageAnswers.push_back(IDYES);
    Dispatch(u"mnuAction", 4);
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_FALSE(fs::exists(dir / "Action.spt"));
}

TEST_F(ElementListOnTheWindow, ProjectsRoundTripThroughTheCipher) {
    AddRow(u"1x1", true, u"圆形");
    // The one unchecked row, placed in the middle so that a lost or shifted check state would
    // show.
    AddRow(u"2x2", false, u"矩形");
    AddRow(u"3x3", true, u"文字");
    const fs::path project = dir / "three.spt";
    SaveTo(project);
    ASSERT_EQ(dialogs.files.size(), 1u);
    // The length is given because the filter holds null characters, at which a plain literal would
    // end: 5 + 1 + 5 + 1 + 1 = 13.
    EXPECT_EQ(dialogs.files[0].filter, std::wstring(L"*.spt\0*.spt\0\0", 13));
    EXPECT_EQ(dialogs.files[0].defaultExtension, L"spt");
    EXPECT_TRUE(dialogs.files[0].request.Flags & OFN_OVERWRITEPROMPT) << "saving over a file asks first";
    EXPECT_TRUE(dialogs.files[0].request.Flags & OFN_EXPLORER);
    const std::vector<std::u16string> lines = Deciphered(project);
    // One version line and three element lines; anything after them, such as the rest behind a
    // final line break, is allowed.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], u"ScriptVersion###10000");
    for (size_t i = 1; i <= 3; ++i) {
        const std::vector<std::u16string> f = SplitText(lines[i], u"###");
        ASSERT_GE(f.size(), 4u);
        EXPECT_EQ(f[0], u"ScriptElements");
        EXPECT_EQ(f[2], i == 2 ? u"False" : u"True");
    }
    // Loading asks while rows are there; No changes nothing.
    dialogs.fileAnswers.push_back(project.wstring());
    // No message answer is queued, so the question counts as No and the file answer stays unused.
    // It is dropped below, so that the next load finds just one.
    Dispatch(u"mnuActionProject", 1);
    EXPECT_EQ(dialogs.files.size(), 1u) << "No: no dialog";
    EXPECT_EQ(dialogs.messages.back().text, L"是否需要清除所有已经存在的元素？");
    dialogs.fileAnswers.clear();
    list->Clear();
    // Mark off and list hidden, so the checks at the end show that loading itself turned both on.
    form->Options().SetChecked(OptionMark::ActionEnabled, false);
    list->SetVisible(false);
    compositions = 0;
    const size_t asked = dialogs.messages.size();
    dialogs.fileAnswers.push_back(project.wstring());
    Dispatch(u"mnuActionProject", 1);
    EXPECT_EQ(dialogs.messages.size(), asked) << "an empty list: nothing asked";
    ASSERT_EQ(list->ListCount(), 3);
    // The titles follow from the records (no shape, no word art: a text).
    EXPECT_EQ(list->TitleText(0), u"文字");
    // This row was saved under the title 矩形, so the title is worked out anew and not read back
    // from the file.
    EXPECT_EQ(list->TitleText(1), u"文字");
    EXPECT_FALSE(list->ListIndexChecked(1));
    EXPECT_TRUE(list->ListIndexChecked(2));
    EXPECT_EQ(list->ListOther(2), Record(u"3x3"));
    EXPECT_TRUE(form->Options().Checked(OptionMark::ActionEnabled));
    EXPECT_TRUE(list->Visible());
    // Once for the whole project, not once for each of its three rows.
    EXPECT_EQ(compositions, 1);
}

TEST_F(ElementListOnTheWindow, AnotherCipherKeyStillRoundTrips) {
    window.Store(L"CipherKeyText", L"another key 42");
    // Makes sure the stored key is really in force; with the default key still used, the round
    // trip below would pass without testing anything.
    ASSERT_EQ(CipherKeyText(), u"another key 42");
    AddRow(u"7x8", true);
    const fs::path project = dir / "keyed.spt";
    SaveTo(project);
    clsDES des;
    // A wrong key may make deciphering fail or give meaningless text, and either is accepted. Only
    // a readable version line would mean that the default key had been used.
    const auto underDefault = des.DecryptFileToString(project.u16string(), kDefaultCipherKeyText);
    EXPECT_TRUE(!underDefault || !underDefault->starts_with(u"ScriptVersion")) << "enciphered under the new key";
    list->Clear();
    dialogs.fileAnswers.push_back(project.wstring());
    Dispatch(u"mnuActionProject", 1);
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->ListOther(0), Record(u"7x8"));
}

TEST_F(ElementListOnTheWindow, FilesThatAreNoProjectShowAMessageAndChangeNothing) {
    AddRow(u"1x1", true);
    { std::ofstream(dir / "plain.spt") << "ScriptVersion###10000\r\nScriptElements###a###True###x||y\r\n"; }
    // The first file would be a good project if it were enciphered, the second does not exist.
    // Both have to end in the same message.
    for (const fs::path& p : {dir / "plain.spt", dir / "missing.spt"}) {
        // Even after Yes the row must survive, so the list may be cleared only once the file has
        // been read and accepted.
        dialogs.messageAnswers.push_back(IDYES);  // clear the rows there?
        dialogs.fileAnswers.push_back(p.wstring());
        // Off before each try, so a load that fails halfway and still sets the mark is noticed.
        form->Options().SetChecked(OptionMark::ActionEnabled, false);
        compositions = 0;
        Dispatch(u"mnuActionProject", 1);
        EXPECT_EQ(dialogs.messages.back().text, L"" + ToWide(UiText(309)));
        EXPECT_EQ(list->ListCount(), 1);
        EXPECT_EQ(list->ListOther(0), Record(u"1x1"));
        EXPECT_FALSE(form->Options().Checked(OptionMark::ActionEnabled));
        EXPECT_EQ(compositions, 0);
    }
}

TEST_F(ElementListOnTheWindow, AFailedSaveShowsAMessageAndKeepsTheOldFile) {
    AddRow(u"1x1", true);
    const fs::path project = dir / "old.spt";
    { std::ofstream(project, std::ios::binary) << "old bytes"; }
    // Held open without sharing: the new file cannot take its place.
    HANDLE held = CreateFileW(project.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SaveTo(project);
    // Released before the bytes are read, since the test's own stream could not open the file
    // either while it is held without sharing.
    CloseHandle(held);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().text, ToWide(UiText(499)));
    const std::vector<uint8_t> bytes = Bytes(project);
    // The old content must be whole: a save that emptied the file before failing would leave fewer
    // bytes.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old bytes");
}

TEST_F(ElementListOnTheWindow, AProjectPathOfAnyLengthReachesTheFile) {
    // Longer than a file-name buffer of 4096 characters: the dialog hands it
    // back whole, and writing and reading it fail with their messages.
    AddRow(u"1x1", true);
    // 3 + 5000 + 4 = 5007 characters. A path cut to fit a smaller buffer would name another file.
    const std::wstring longPath = L"C:\\" + std::wstring(5000, L'p') + L".spt";
    SaveTo(longPath);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().text, ToWide(UiText(499)));
    dialogs.messageAnswers.push_back(IDYES);  // clear the rows there?
    dialogs.fileAnswers.push_back(longPath);
    Dispatch(u"mnuActionProject", 1);
    EXPECT_EQ(dialogs.messages.back().text, ToWide(UiText(309)));
    // The failed read keeps the row although clearing was agreed to.
    EXPECT_EQ(list->ListCount(), 1);
    ASSERT_EQ(dialogs.files.size(), 2u);
    EXPECT_EQ(dialogs.files[0].request.lpstrInitialDir, nullptr);
}
