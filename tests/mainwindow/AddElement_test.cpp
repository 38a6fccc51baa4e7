// The Add command over the list control (element list and editor) and a
// host that records what the window would do.
#include "mainwindow/elements/AddElement.h"

#include <gtest/gtest.h>

#include "RecordingElementWindow.h"
#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/Text.h"
#include "controls/ListboxTestSupport.h"
#include "render/layers/ElementRecord.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/elements/ElementTextSize.h"

namespace {
// Takes the place of the window: the picture dialog and the size lookup return what a test sets
// here, and messages are kept apart from the ordered list of calls.
struct RecordingHost : RecordingElementWindow<IElementAddHost> {
    // No value stands for a cancelled dialog.
    std::optional<std::u16string> pictureAnswer;
    PictureSize pictureSize;
    std::vector<std::u16string> messages;

    std::optional<std::u16string> ChoosePictureFile() override {
        calls.push_back("dialog");
        return pictureAnswer;
    }
    PictureSize PictureFileSize(const std::u16string&) override { return pictureSize; }
    void ShowAutoClosingMessage(const std::u16string& text) override { messages.push_back(text); }
};

struct AddElementTest : ::testing::Test {
    // Declared first, so it is constructed before the other members and destroyed after them.
    ProgramValuesGuard keep;
    AppState& app = App();
    CanvasState canvas;
    FakeListbox list, editor;
    SelectedElement selected;
    RecordingHost host;
    // Must follow the members it is built from, as members are initialised in order of
    // declaration.
    ElementAddParts parts{app, canvas, list, editor, selected, host, {u"Quillmara", FontSpec{}}};
    int32_t editorHandled = 0;

    // App() outlives a single test, so the values the tests depend on are set anew: idle window,
    // 240 x 150 output, and -1 in both coordinates for no recorded point.
    void SetUp() override {
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
        app.Window.Set(WindowState::Idle);
        app.OutputWidth = 240;
        app.OutputHeight = 150;
        app.PicturePointX = app.PicturePointY = -1;
        // Counts item changes only while the editor's refresh is on, so values written with it off
        // do not count as edits.
        editor.ItemChange.Connect([this](int32_t, int32_t) {
            if (editor.Refresh()) ++editorHandled;
        });
    }
    // In these tests field 0 is the position, 1 the text, 2 the kind, 3 the size and 22 the
    // picture path. at() throws when the record has too few fields, so the test fails.
    std::u16string Field(int32_t row, size_t field) { return SplitText(list.ListOther(row), u"||").at(field); }
};
}  // namespace

TEST_F(AddElementTest, NewRowIsLastCheckedSelectedAndComposedOnce) {
    list.AddItem(u"ScriptElements", u"old", u"r", true, u"文字");
    app.PicturePointX = 120;
    app.PicturePointY = 45;
    // Runs in the middle of AddElement, because the state of the lists at composing time cannot be
    // seen afterwards.
    host.onCompose = [&] {
        EXPECT_TRUE(list.Refresh() && editor.Refresh()) << "both lists on again before composing";
        EXPECT_TRUE(host.enabled);
        EXPECT_EQ(list.ListIndex(), 1);
    };
    // Drops the paints caused by the row added above from the counts.
    list.paints = editor.paints = 0;
    AddElement(5, parts);
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.ListKey(1), u"ScriptElements");
    EXPECT_EQ(list.TitleText(1), u"圆形");
    EXPECT_TRUE(list.ListIndexChecked(1));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.List(1), u"绘制位置<120x45> 文字<>");
    EXPECT_EQ(Field(1, 0), u"120x45");
    EXPECT_EQ(Field(1, 2), u"圆形");
    EXPECT_EQ(list.ListOther(1), selected.SelectedElementRecord);
    EXPECT_EQ(list.List(1), selected.SelectedElementText);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"enable", "compose", "draw"}));
    // The box lies 80 right and 75 down of the element's position: 120 + 80 = 200 and 45 + 75 =
    // 120.
    EXPECT_EQ(canvas.SelectionRect, (SelectionBox{200, 120, 110, 110}));
    // The recorded point is used up by one add, which is why the second one below starts at 0x0.
    EXPECT_EQ(app.PicturePointX, -1);
    EXPECT_EQ(app.PicturePointY, -1);
    EXPECT_EQ(editorHandled, 0) << "the kind's writes are not edits";
    EXPECT_EQ(editor.ListFromKey(u"ElementsShape"), u"圆形") << "the editor shows the new element";
    EXPECT_EQ(editor.paints, 2) << "the fill's repaint and one at the end";
    // A second add without a point starts at the top-left; the enable item
    // is left as it is.
    host.onCompose = nullptr;
    AddElement(5, parts);
    EXPECT_EQ(Field(2, 0), u"0x0");
    // Three calls from the first add plus compose and draw from the second, with no further
    // enable.
    EXPECT_EQ(host.calls.size(), 5u);
}

TEST_F(AddElementTest, TextIsMeasuredAndBadgeMadeSquare) {
    AddElement(0, parts);
    EXPECT_EQ(Field(0, 3), u"147x36");
    EXPECT_EQ(list.TitleText(0), u"文字");
    AddElement(1, parts);  // rainbow: 0.75 x 147 = 110.25, round(18) = 18
    EXPECT_EQ(Field(1, 3), u"110x18");
    EXPECT_EQ(list.TitleText(1), u"彩虹字");
    AddElement(12, parts);  // a button has text but a shape: not measured
    EXPECT_EQ(Field(2, 3), u"150x30");
    AddElement(10, parts);
    EXPECT_EQ(list.TitleText(3), u"月历1");
}

TEST_F(AddElementTest, NotReadyChangesNothing) {
    app.Window.Set(WindowState::Loading);
    // Index 9 is among these, so the picture dialog must not open either.
    for (int16_t i = 0; i < 13; ++i) AddElement(i, parts);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(editor.ListCount(), 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(AddElementTest, CropViewEndsFirst) {
    host.cropShown = true;
    AddElement(3, parts);
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "end crop (show)");
    EXPECT_EQ(list.ListCount(), 1);
}

TEST_F(AddElementTest, PictureFromTheDialog) {
    host.pictureAnswer = u"C:\\p\\a.png";
    host.pictureSize = {1024, 768};
    AddElement(9, parts);
    ASSERT_EQ(list.ListCount(), 1);
    // The picture is scaled down with its proportions kept: 1024 / 12.8 = 80 and 768 / 12.8 = 60.
    EXPECT_EQ(Field(0, 3), u"80x60");
    EXPECT_EQ(Field(0, 22), u"C:\\p\\a.png");
    EXPECT_EQ(list.TitleText(0), u"图片");
}

TEST_F(AddElementTest, CancelledOrSizelessPictureAddsNothingAndLeavesTheEditorLive) {
    list.AddItem(u"ScriptElements", u"t", ElementRecordText(StartingElementRecord(u"selected one")), true, u"文字");
    list.SetListIndex(0);
    app.PicturePointX = 5;
    app.PicturePointY = 6;
    const struct {
        std::optional<std::u16string> answer;
        IElementAddHost::PictureSize size;
        // A running total, since the host is not reset between cases: cancelling adds no message,
        // a size with a zero side adds one.
        size_t messages;
    } cases[] = {{std::nullopt, {}, 0}, {u"C:\\p\\a.tga", {0, 0}, 1}, {u"C:\\p\\b.png", {0, 768}, 2}};
    for (const auto& c : cases) {
        host.pictureAnswer = c.answer;
        host.pictureSize = c.size;
        AddElement(9, parts);
        EXPECT_EQ(list.ListCount(), 1);
        EXPECT_EQ(host.messages.size(), c.messages);
        EXPECT_TRUE(editor.Refresh()) << "live again";
        EXPECT_EQ(editor.ListFromKey(u"ElementsText"), u"selected one") << "the selected element, not the start";
        EXPECT_EQ(list.ListIndex(), 0);
    }
    EXPECT_EQ(host.messages.back(), UiText(336));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "compose"), 0);
    EXPECT_EQ(app.PicturePointX, 5) << "the recorded point stays";
    // With nothing selected the editor is emptied instead.
    list.SetListIndex(-1);
    host.pictureAnswer = std::nullopt;
    AddElement(9, parts);
    EXPECT_EQ(editor.ListCount(), 0);
    EXPECT_TRUE(editor.Refresh());
}

TEST_F(AddElementTest, FirstAddOpensAHiddenListOnce) {
    AddElement(2, parts);
    // The first add into the empty list toggles it open; the count must still be 1 after the
    // second add, although the list is hidden again.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "toggle"), 1);
    EXPECT_EQ(Field(0, 3), u"100x100");
    host.listVisible = false;  // still hidden (edit mode off): the second add leaves it
    AddElement(2, parts);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "toggle"), 1);
}

TEST_F(AddElementTest, StripWithoutAPointAndAnUnknownKind) {
    AddElement(11, parts);
    EXPECT_EQ(Field(0, 0), u"0x-1");
    EXPECT_EQ(Field(0, 3), u"240x30");
    // The strip takes the output width of 240, and its y of -1 gives 75 - 1 = 74 on the canvas.
    EXPECT_EQ(host.drawn.back(), (SelectionBox{80, 74, 240, 30})) << "one pixel above the picture";
    // An index outside the kinds still adds an element of the starting
    // values: the product name, measured as a plain text.
    AddElement(42, parts);
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.TitleText(1), u"文字");
    EXPECT_EQ(Field(1, 1), u"Quillmara");
    EXPECT_EQ(Field(1, 3), u"147x36");
}
