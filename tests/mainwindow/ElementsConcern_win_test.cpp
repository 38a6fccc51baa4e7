// The elements concern on the main window loaded in the test process, over
// the window's element list, editor and work area, with the dialog seam and
// a recording composition.
#include "ElementsWindowFixture_win.h"
#include "TestPaths.h"
#include "mainwindow/elements/ElementsConcern_win.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/ProgramValuesGuard.h"
#include "app/SettingText.h"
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
#include "mainwindow/elements/WindowLineMeasurer_win.h"
#include "mainwindow/frmMain_win.h"

namespace {
// The leading L"" makes the joined literal wide, although QM_FIXTURE_DIR itself may be a narrow
// one.
const std::wstring kFixtures = L"" QM_FIXTURE_DIR L"/elements/";

// Fixes the geometry that the position checks depend on: a 400 x 300 work area and a 240 x 150
// picture, which puts the picture's left edge at (400 - 240) / 2 = 80.
struct ElementsOnTheWindow : ElementsWindowTest {
    PictureBox* picDraw = nullptr;
    int32_t bars = 0;  // the splitter bar and the status bar below the work area
    std::vector<bool> cropEnds;

    void SetUp() override {
        ElementsWindowTest::SetUp();
        if (HasFatalFailure()) return;
        picDraw = dynamic_cast<PictureBox*>(form->FindControl(u"picDraw"));
        ASSERT_NE(picDraw, nullptr);
        picDraw->Move(220, 0, 400, 300);
        // Hidden at the start, so a test can see whether adding an element opens the list.
        list->SetVisible(false);
        const Control* button2 = form->FindControl(u"Button2");
        const Control* text1 = form->FindControl(u"Text1");
        ASSERT_TRUE(button2 && text1);
        // Measured from the controls and not written as a number, as their heights come from the
        // loaded window and shift the picture's vertical centre.
        bars = static_cast<int32_t>(button2->Height() + text1->Height());
        RegisterElements(*context, {.createImage = [this] {
                             ++compositions;
                             // Checked inside the callback, because by the time the command
                             // returns both lists could be on again even if composing had run
                             // while they were off.
                             EXPECT_TRUE(list->Refresh() && editor->Refresh()) << "both lists on before composing";
                         }});
        App().OutputWidth = 240;
        App().OutputHeight = 150;
        // -1 stands for no recorded point; an element added in this state goes to 0x0.
        App().PicturePointX = App().PicturePointY = -1;
        form->Options().SetChecked(OptionMark::ActionEnabled, false);
    }
    void Add(int16_t kind) { form->Commands().Dispatch(u"mnuActionElements", kind); }
    // Uses at(), so a record with too few fields throws and fails the test instead of reading past
    // the end.
    std::u16string Field(int32_t row, size_t field) { return SplitText(list->ListOther(row), u"||").at(field); }
};
}  // namespace

TEST_F(ElementsOnTheWindow, AddedElementIsLastCheckedSelectedAndComposedOnce) {
    // A row that is there already, to show that the new one goes last and that the hidden list is
    // left alone.
    list->AddItem(u"ScriptElements", u"old", u"a||b", true, u"文字");
    App().PicturePointX = 120;
    App().PicturePointY = 45;
    Add(5);
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_TRUE(list->ListIndexChecked(1));
    EXPECT_EQ(list->TitleText(1), u"圆形");
    EXPECT_EQ(Field(1, 0), u"120x45");
    EXPECT_TRUE(form->Options().Checked(OptionMark::ActionEnabled)) << "mnuAction(11) checked";
    EXPECT_EQ(compositions, 1);
    EXPECT_TRUE(list->Refresh());
    EXPECT_TRUE(editor->Refresh());
    EXPECT_EQ(editor->ListFromKey(u"ElementsShape"), u"圆形");
    EXPECT_EQ(editor->ListCount(), 26);
    // The picture origin on the 400 x 300 work area, above the two bars.
    const float originY = std::nearbyint((300.0f - 150 - bars) / 2);
    // The left edge is 80 for the picture plus 120 for the recorded point, so 200. The top is the
    // centred origin plus 45.
    EXPECT_EQ(context->canvas.SelectionRect, (SelectionBox{200, originY + 45, 110, 110}));
    EXPECT_EQ(toggles, 0) << "the list held a row before: left hidden";
    // The first add used up the recorded point, so the second one falls back to 0x0 and not to the
    // same place.
    Add(5);
    EXPECT_EQ(Field(2, 0), u"0x0");
}

TEST_F(ElementsOnTheWindow, NotReadyChangesNothing) {
    App().Window.Set(WindowState::Loading);
    // Tries every kind from 0 to 12, including the picture kind 9, which would otherwise open a
    // file dialog. The empty order list below shows that none was asked for.
    for (int16_t kind = 0; kind < 13; ++kind) Add(kind);
    App().Window.Set(WindowState::Idle);
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(editor->ListCount(), 0);
    EXPECT_EQ(compositions, 0);
    EXPECT_TRUE(dialogs.order.empty());
}

TEST_F(ElementsOnTheWindow, PictureDialogAndItsRefusals) {
    dialogs.fileAnswers.push_back(kFixtures + L"flat400x300.png");
    Add(9);
    ASSERT_EQ(dialogs.files.size(), 1u);
    const DialogRecorder::FileCall& call = dialogs.files[0];
    const std::wstring pattern = L"*.jpg; *.png; *.bmp; *.tga; *.gif; *.tif; *.ico";
    // Description and pattern are the same text, each ended by a null, with one more null closing
    // the list. They are joined piece by piece because a literal would stop at the first null.
    EXPECT_EQ(call.filter, pattern + L'\0' + pattern + L'\0' + L'\0');
    EXPECT_EQ(call.defaultExtension, L"jpg");
    EXPECT_EQ(call.request.Flags, static_cast<DWORD>(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING));
    EXPECT_EQ(call.request.nMaxFile, 32768u);
    EXPECT_EQ(call.request.nMaxFileTitle, 1024u);
    EXPECT_EQ(call.request.hwndOwner, form->hWnd());
    ASSERT_EQ(list->ListCount(), 1);
    // The 400 x 300 picture comes in at a fifth of its size, with its 4:3 ratio kept.
    EXPECT_EQ(Field(0, 3), u"80x60");
    EXPECT_EQ(ToWide(Field(0, 22)), kFixtures + L"flat400x300.png");
    EXPECT_EQ(compositions, 1);

    // A TGA (GDI+ cannot read it) or a path the renderer would not open:
    // nothing added, the editor back on the selected element, the box.
    editor->SetListFromKey(u"ElementsText", u"edited");
    // A path longer than any picture file here still reaches the check
    // whole, and is refused as a file it cannot read.
    const std::wstring longPath = L"C:\\" + std::wstring(5000, L'p') + L".png";
    // Three different reasons for a refusal, all with the same outcome. The messages are cleared
    // on each round, so the count of 1 belongs to the path being tried.
    for (const std::wstring& path : {kFixtures + L"red8.tga", std::wstring(L"\\\\127.0.0.1\\x\\a.png"), longPath}) {
        dialogs.messages.clear();
        dialogs.fileAnswers.push_back(path);
        Add(9);
        EXPECT_EQ(list->ListCount(), 1);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, ToWide(UiText(336)));
        EXPECT_EQ(dialogs.messages[0].caption, L"Quillmara");
        // The editor's refresh is held off while an element is added, so the refusal has to turn
        // it on again, or the editor would stop showing changes.
        EXPECT_TRUE(editor->Refresh());
        EXPECT_EQ(ToWide(editor->ListFromKey(u"ElementsImageFile")), kFixtures + L"flat400x300.png");
    }
    KillTimer(form->hWnd(), 0x5000);

    // Cancelled: no row, no box, the editor live on the selected element
    // and the recorded point kept.
    App().PicturePointX = 7;
    App().PicturePointY = 8;
    dialogs.messages.clear();
    // No file answer is queued, so the dialog counts as cancelled. Unlike a finished add, this
    // must not use up the recorded point.
    Add(9);
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(editor->Refresh());
    EXPECT_EQ(editor->ListFromKey(u"ElementsShape"), u"图片");
    EXPECT_EQ(App().PicturePointX, 7);
    EXPECT_EQ(compositions, 1);
}

TEST_F(ElementsOnTheWindow, ACropViewEndsFirst) {
    bool shown = true;
    // Stands in for a crop view that is open until it is ended. The end hook clears the flag, and
    // without that the second add would end it again.
    context->hooks.cropViewShown = [&] { return shown; };
    context->hooks.endRegionSelect = [&](bool show) {
        cropEnds.push_back(show);
        shown = false;
    };
    Add(3);
    // Exactly one call, with true passed for `show`.
    EXPECT_EQ(cropEnds, (std::vector<bool>{true}));
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->TitleText(0), u"矩形");
    EXPECT_EQ(toggles, 1) << "the hidden list opened with the first element";
    EXPECT_TRUE(list->Visible());
    Add(3);
    EXPECT_EQ(toggles, 1) << "and not toggled again";
    EXPECT_EQ(cropEnds.size(), 1u) << "no crop view left to end";
}

TEST_F(ElementsOnTheWindow, TextIsMeasuredOnTheWindow) {
    Add(0);
    ASSERT_EQ(list->ListCount(), 1);
    // Field 3 holds width and height around an x. The bounds are loose because the exact size
    // depends on how the system draws the font: 56 to 210 wide, 27 to 48 high.
    const NumberPair size = NumbersAroundX(Field(0, 3));
    // Seven characters at 16 points (21 pixels): plausible widths, and a
    // height of one and a half lines.
    EXPECT_GT(size.first, 7 * 8);
    EXPECT_LT(size.first, 7 * 30);
    EXPECT_GE(size.second, 1.5 * 18);
    EXPECT_LE(size.second, 1.5 * 32);
    // A height of 42 gives a line of 28 and passes, while 43 gives 28.67 and fails. This catches
    // rounding applied after the factor and not before it.
    EXPECT_EQ(size.second / 1.5, static_cast<int32_t>(size.second / 1.5)) << "a whole line height";
}

TEST_F(ElementsOnTheWindow, HooksFillAndWriteBack) {
    ASSERT_TRUE(context->hooks.fillElementPanel && context->hooks.updateSelectedElement);
    // An empty record still fills the editor with its 26 rows, from starting values.
    context->hooks.fillElementPanel(u"");
    EXPECT_EQ(editor->ListCount(), 26);
    EXPECT_EQ(editor->ListFromKey(u"ElementsFont"), u"Trebuchet MS, 8.25, False, False, 0, False, False, 400")
        << "the main window's font";
    list->AddItem(u"ScriptElements", u"x", u"y", true, u"文字");
    list->SetListIndex(0);
    // The row's record is just "y", so the shape found in field 2 afterwards can only come from
    // writing the editor back.
    editor->SetListFromKey(u"ElementsShape", u"箭头");
    context->hooks.updateSelectedElement();
    EXPECT_EQ(Field(0, 2), u"箭头");
    // Writing back changes the record but leaves the title, even though the shape is now an arrow.
    EXPECT_EQ(list->TitleText(0), u"文字");
    // Counts the edit and the hook call together; the two must not compose twice.
    EXPECT_EQ(compositions, 1);
}

TEST(WindowLineMeasurer, LinesInTheFontAndALongFace) {
    // A bare window is enough here, since measuring needs only a window to draw on. It is never
    // shown.
    HWND wnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    WindowLineMeasurer m(wnd);
    // A negative height asks Windows for the character height, without the internal leading, here
    // 21 pixels.
    ElementLogFont font{.lfHeight = -21, .lfWeight = 400, .lfFaceName = u"Trebuchet MS"};
    const auto lines = m.MeasureLines(font, {u"Hello", u"", u"Hello Hello"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(lines[0].cx, 20);
    EXPECT_EQ(lines[1].cx, 0) << "an empty line is as wide as nothing";
    EXPECT_GT(lines[1].cy, 15) << "and one line high";
    // The line holds the word twice and a space between, so it must be wider than two single
    // words.
    EXPECT_GT(lines[2].cx, 2 * lines[0].cx);
    // A face longer than the description holds is cut, not overrun.
    font.lfFaceName = std::u16string(40, u'Q');
    // The Windows font description holds 32 characters with the closing null, so 31 remain. Forty
    // letters must therefore measure the same as the first 31.
    const auto cut = m.MeasureLines(font, {u"Hello"});
    font.lfFaceName = std::u16string(31, u'Q');
    EXPECT_EQ(cut[0].cx, m.MeasureLines(font, {u"Hello"})[0].cx);
    DestroyWindow(wnd);
}

#include "mainwindow/canvas/WorkAreaMouse_win.h"

// A right-button release on the picture remembers the point and offers the
// element menu; what is chosen there is added at that point.
TEST_F(ElementsOnTheWindow, RightClickOnThePictureAddsThere) {
    // The other tests use the commands directly; this one needs the mouse handlers that lead to
    // them.
    RegisterWorkAreaMouse(*context);
    App().Window.Set(WindowState::Idle);
    const int32_t originY = static_cast<int32_t>(std::nearbyint((300.0f - 150 - bars) / 2));
    MenuItem* circle = form->Menus().Find(u"mnuActionElements", 5);
    ASSERT_NE(circle, nullptr);
    // The recorder hands this command id back as the chosen item, so the add runs by the menu's
    // own route.
    dialogs.menuAnswers.push_back(circle->CommandId());
    // The picture begins at x = 80, so client x 200 is picture x 120. With originY taken off in
    // the same way, the element lands at 120x45.
    const LPARAM at = MAKELPARAM(80 + 120, originY + 45);
    SendMessageW(picDraw->hWnd(), WM_RBUTTONDOWN, MK_RBUTTON, at);
    SendMessageW(picDraw->hWnd(), WM_RBUTTONUP, 0, at);
    // Sending delivers the press and the release at once; anything the handlers posted runs only
    // here.
    DoEvents();
    ASSERT_EQ(dialogs.menus.size(), 1u);
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_EQ(Field(0, 0), u"120x45");
    EXPECT_EQ(list->TitleText(0), u"圆形");
    EXPECT_EQ(App().PicturePointX, -1) << "used by the add";

    // Left of the picture: the Image menu, no point.
    const LPARAM outside = MAKELPARAM(79, originY + 45);
    // 79 is one pixel left of the picture's edge at 80, the nearest point that must count as
    // outside.
    SendMessageW(picDraw->hWnd(), WM_RBUTTONDOWN, MK_RBUTTON, outside);
    SendMessageW(picDraw->hWnd(), WM_RBUTTONUP, 0, outside);
    DoEvents();
    ASSERT_EQ(dialogs.menus.size(), 2u);
    EXPECT_NE(dialogs.menus[1].items, dialogs.menus[0].items) << "another menu";
    EXPECT_EQ(App().PicturePointX, -1);
    // The second menu has no answer queued, so nothing is chosen and no element is added.
    EXPECT_EQ(list->ListCount(), 1);
}
