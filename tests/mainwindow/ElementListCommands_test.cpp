// The element list's handlers, the element commands, projects and the
// editor's change handling over the list control (element list and editor)
// and a host that records what the window would do.
#include "mainwindow/elements/ElementListCommands.h"

#include <gtest/gtest.h>

#include <map>

#include "RecordingElementWindow.h"
#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/Text.h"
#include "controls/ListboxTestSupport.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/elements/ElementEditorRows.h"
#include "mainwindow/elements/ElementTextSize.h"
#include "mainwindow/elements/SelectedElement.h"
#include "render/layers/ElementRecord.h"

namespace {
// Runs the element list's handlers over two fake list controls and checks which window steps they
// ask for, and in what order. The host notes each step as a word in calls, while filling the panel
// and updating the selected element go on to the real functions, so a record travels from the list
// row into the editor and back. The fixture ties program state, canvas, both controls and the host
// together in parts, which the handlers receive. What a handler does depends on the window state,
// the drawing switch and whether a control is painting, so tests set these before the call and
// clear calls between steps.
struct RecordingListHost : RecordingElementWindow<IElementListHost> {
    // The host does not own the two controls. SetUp points them at the fixture's own, and this has
    // to happen before a handler runs, because the overrides below dereference them unchecked.
    FakeListbox* list = nullptr;
    FakeListbox* editor = nullptr;
    SelectedElement selected;
    bool workAreaVisible = true;
    std::vector<std::u16string> asked, messages;
    // The default is No, so a test that wants a question accepted has to set this first.
    bool answer = false;
    // Empty stands for a cancelled dialog.
    std::optional<std::u16string> chosenFile;
    std::vector<bool> dialogs;  // save or open
    bool saveWorks = true;
    std::map<std::u16string, std::u16string> files;  // what a project file deciphers to

    bool composing = false;   // a composition runs
    std::u16string taken;     // the change taken last

    // Drawing and the list panel start switched on, so a handler that closes the list shows up as
    // "disable" and "toggle". The loading test turns both off to see them switched on again.
    RecordingListHost() { enabled = listVisible = true; }
    bool WorkAreaVisible() const override { return workAreaVisible; }
    // A running composition counts as ready although the ready flag is down, so a change made
    // meanwhile is still composed and not lost.
    bool ReadyForChange() const override { return App().ReadyFlag() || composing; }
    // As the composition takes them, with no other composition in between.
    bool IsNewChange(std::u16string change) override {
        // Only the change taken last is remembered: A, A is one change, but A, B, A is three.
        if (change == taken) return false;
        taken = std::move(change);
        return true;
    }
    // The leading :: reaches the free function of the same name, which this member hides.
    void FillElementPanel(std::u16string_view record) override {
        calls.push_back("fill");
        ::FillElementPanel(*editor, record, {u"Quillmara", FontSpec{}});
    }
    // "compose" is noted from the callback and not here, so an "update" without a "compose" after
    // it means that the real function decided against composing.
    void UpdateSelectedElement() override {
        calls.push_back("update");
        ::UpdateSelectedElement(*list, *editor, selected, [this] { calls.push_back("compose"); });
    }
    bool Ask(std::u16string_view text) override {
        asked.emplace_back(text);
        return answer;
    }
    void ShowMessage(std::u16string_view text) override { messages.emplace_back(text); }
    void DeleteActionScript() override { calls.push_back("delete script"); }
    std::optional<std::u16string> ChooseProjectFile(bool save) override {
        dialogs.push_back(save);
        return chosenFile;
    }
    // The step is noted even when the write fails, but then no file is stored.
    bool SaveProject(const std::u16string& path) override {
        calls.push_back("save");
        if (saveWorks) files[path] = u"ScriptVersion###39007\r\n";
        return saveWorks;
    }
    // An unknown path gives no text, which is how a missing file looks to the handler.
    std::optional<std::u16string> ReadProject(const std::u16string& path) override {
        const auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    // Stands in for a successful load: whatever the text, the list ends up with one row that holds
    // it as its record. A file refused by the handler therefore leaves no "load" in calls.
    bool LoadProject(std::u16string_view text) override {
        calls.push_back("load");
        list->Clear();
        list->AddItem(u"ScriptElements", u"loaded", std::u16string(text), true, u"文字");
        return true;
    }
};

struct ElementListTest : ::testing::Test {
    ProgramValuesGuard keep;
    AppState& app = App();
    CanvasState canvas;
    FakeListbox list, editor;
    RecordingListHost host;
    // Declared after the members it names. app is itself a reference, so it must be bound before
    // it is used here.
    ElementListParts parts{app, canvas, list, editor, host};

    void SetUp() override {
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
        app.Window.Set(WindowState::Idle);
        app.ListSeparator = u"||";
        // Percent positions and far-edge rules are worked out from this 240 x 180 output, so
        // changing it changes the boxes expected below.
        app.OutputWidth = 240;
        app.OutputHeight = 180;
        host.list = &list;
        host.editor = &editor;
    }
    // An element record of the starting values with a position, rule and size.
    static std::u16string Record(std::u16string_view pos, std::u16string_view size, std::u16string_view rule = u"XxY") {
        std::vector<std::u16string> f = SplitElementFields(ElementRecordText(StartingElementRecord(u"t")));
        // Makes sure that indexes 3 and 26 exist, however many fields the starting record splits
        // into. Field 0 is the position, 3 the size and 26 the counting rule.
        f.resize(kElementFieldCount);
        f[0] = pos;
        f[3] = size;
        f[26] = rule;
        return JoinElementFields(f);
    }
    // A text element of the text "t" selected and shown in the editor.
    void ShowTextElement() {
        AddRow(u"10x20", u"50x40");
        list.SetListIndex(0);
        FillElementPanel(editor, Record(u"10x20", u"50x40"), {u"Quillmara", FontSpec{}});
        // Shape 无 together with a text that is not empty is what makes the editor replace a chosen
        // size by the measured one.
        editor.SetListFromKey(u"ElementsShape", u"无");
        editor.SetListFromKey(u"ElementsText", u"t");
    }
    void AddRow(std::u16string_view pos, std::u16string_view size, bool checked = true,
                std::u16string_view rule = u"XxY") {
        // The row's text uses the count before the row is added, so the first is row0. The title
        // is the same for every row, whatever the record says.
        list.AddItem(u"ScriptElements", u"row" + NumberText(list.ListCount()), Record(pos, size, rule), checked,
                     u"圆形");
    }
};
}  // namespace

TEST_F(ElementListTest, ClickShowsTheRowAndItsHandlesWhereAPressHitsIt) {
    const struct {
        const char16_t *pos, *rule;
        // The box is in canvas coordinates: the element's place in the output plus 80 across and
        // 75 down, so 10x20 becomes 90, 95.
        SelectionBox box;
    } cases[] = {
        {u"10x20", u"XxY", {90, 95, 50, 40}},
        // 15 % of 240 and 10 % of 180, not 15 and 10 pixels.
        {u"15%x10%", u"XxY", {80 + 36, 75 + 18, 50, 40}},
        // Counted from the right and the bottom: 240 - 10 - 50, 180 - 20 - 40.
        {u"10x20", u"-Xx-Y", {80 + 180, 75 + 120, 50, 40}},
    };
    for (const auto& c : cases) {
        list.Clear();
        host.calls.clear();
        AddRow(c.pos, u"50x40", true, c.rule);
        // Selecting a row in the fake control runs no handler, so the tests call the handler
        // themselves.
        list.SetListIndex(0);
        ElementListClick(parts);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"fill", "draw"}));
        EXPECT_EQ(canvas.SelectionRect, c.box);
        EXPECT_EQ(editor.ListFromKey(u"ElementsPos"), c.pos);
    }
    // Drawing switched off is switched on and composed.
    host.enabled = false;
    host.calls.clear();
    ElementListClick(parts);
    // The handles are drawn last, after the composition.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"fill", "enable", "compose", "draw"}));
}

TEST_F(ElementListTest, ANewSelectionShowsItsRowWithoutSwitchingDrawingOn) {
    AddRow(u"10x20", u"50x40");
    AddRow(u"30x40", u"50x40");
    host.enabled = false;
    list.SetListIndex(1);
    ElementListSelectionChange(parts);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"fill", "draw"}));
    EXPECT_EQ(editor.ListFromKey(u"ElementsPos"), u"30x40");
    // 80 + 30 across and 75 + 40 down, from the second row's position.
    EXPECT_EQ(canvas.SelectionRect, (SelectionBox{110, 115, 50, 40}));
    EXPECT_FALSE(host.enabled);
    // No selection: nothing.
    host.calls.clear();
    list.SetListIndex(-1);
    ElementListSelectionChange(parts);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ElementListTest, AnchoredOrTiledRowsEmptyTheBoxAndDrawNoHandles) {
    AddRow(u"10x20", u"50x40");
    AddRow(u"中心", u"50x40");
    AddRow(u"平铺", u"50x40");
    list.SetListIndex(0);
    ElementListClick(parts);
    for (int32_t row : {1, 2}) {
        // The box must hold something before the click, or finding it empty afterwards would prove
        // nothing. The end of the loop fills it again for the next row.
        ASSERT_NE(canvas.SelectionRect, SelectionBox{});
        list.SetListIndex(row);
        host.calls.clear();
        ElementListClick(parts);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"fill"}));
        EXPECT_EQ(canvas.SelectionRect, SelectionBox{}) << "no box of the element before";
        canvas.SelectionRect = {1, 1, 1, 1};
    }
    // No selected row, or a row without a record, does nothing.
    list.SetListIndex(-1);
    host.calls.clear();
    ElementListClick(parts);
    // The three rows added above take indexes 0 to 2, so this one is row 3. One check after both
    // clicks covers the missing selection and the missing record.
    list.AddItem(u"ScriptElements", u"x", u"no record", true, u"");
    list.SetListIndex(3);
    ElementListClick(parts);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ElementListTest, ChangedRowIsSelectedShownAndWrittenBackOnlyWhilePainting) {
    AddRow(u"10x20", u"50x40");
    AddRow(u"30x40", u"50x40", false);
    // While the list does not paint, as during a refill, a changed row must not be selected or
    // written back.
    list.SetRefresh(false);
    ElementListItemChange(parts, 1);
    EXPECT_TRUE(host.calls.empty());
    list.SetRefresh(true);
    ElementListItemChange(parts, 1);
    EXPECT_EQ(list.ListIndex(), 1);
    // The editor is filled from the row before the update writes the editor back. In the other
    // order the values of the element shown before would land in this row.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"fill", "draw", "update", "compose"}));
    EXPECT_EQ(list.ListOther(1), Record(u"30x40", u"50x40")) << "the record comes back as it was";
}

TEST_F(ElementListTest, TipsOfTheListAndTheEditor) {
    for (int i = 0; i < 3; ++i) AddRow(u"0x0", u"75x75");
    list.SetList(1, u"绘制位置<0x0> 文字<请修改文字内容>");
    // The tip counts from one: row 1 of three rows reads <2/3>.
    EXPECT_EQ(ElementListTip(list, 1), u"<2/3> 绘制位置<0x0> 文字<请修改文字内容>");
    EXPECT_EQ(ElementListTip(list, -1), u"");
    FillElementPanel(editor, u"", {u"Quillmara", FontSpec{}});
    // Rows are found by key, so the test does not depend on the order in which the panel lists
    // them.
    int32_t sizeRow = -1, textRow = -1;
    for (int32_t i = 0; i < editor.ListCount(); ++i) {
        if (editor.ListKey(i) == u"ElementsSize") sizeRow = i;
        if (editor.ListKey(i) == u"ElementsImageFile") textRow = i;
    }
    // An empty record fills the panel with starting values, and the size among them is 75x75.
    EXPECT_EQ(ElementEditorTip(editor, sizeRow), u"尺寸 [75x75]");
    EXPECT_EQ(ElementEditorTip(editor, textRow), u"") << "an empty row text";
    EXPECT_EQ(ElementEditorTip(editor, -1), u"");
}

TEST_F(ElementListTest, CopyAddsAnEnabledLastRowWithTheSameRecord) {
    // The source row is unchecked on purpose, to show that the copy is enabled by itself and does
    // not take over the mark.
    AddRow(u"10x20", u"50x40", false);
    AddRow(u"30x40", u"50x40");
    list.SetListIndex(0);
    ElementActionClick(parts, 1);
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_TRUE(list.ListIndexChecked(2));
    EXPECT_EQ(list.ListOther(2), list.ListOther(0));
    EXPECT_EQ(list.List(2), list.List(0));
    EXPECT_EQ(list.TitleText(2), list.TitleText(0));
    EXPECT_EQ(list.ListIndex(), 2);
    // Painting has to be on again after the copy, since the change handlers ignore a control that
    // does not paint.
    EXPECT_TRUE(list.Refresh());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"compose"}));
}

TEST_F(ElementListTest, CopyClosesOnlyAnEmptyList) {
    AddRow(u"10x20", u"50x40");
    list.SetListIndex(0);
    for (bool ready : {false, true}) {
        app.Window.Set(ready ? WindowState::Idle : WindowState::Loading);
        // Exactly one condition fails in each pass: first the window is not ready while the work
        // area is visible, then the window is ready while the work area is hidden.
        host.workAreaVisible = !ready;  // not ready, or the work area hidden
        ElementActionClick(parts, 1);
        ElementActionClick(parts, 1);
    }
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_TRUE(host.calls.empty()) << "rows there: drawing stays on and the panel shown";
    list.Clear();
    // The work area is still hidden from the last pass, so the copy is refused again. This time
    // the list is empty, and it is closed.
    ElementActionClick(parts, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"disable", "toggle"}));
}

TEST_F(ElementListTest, LayersMoveOnlyWhereThereIsRoomAndComposeOnlyWhenReady) {
    AddRow(u"1x1", u"5x5");
    AddRow(u"2x2", u"5x5");
    const std::u16string first = list.ListOther(0), second = list.ListOther(1);
    list.SetListIndex(1);
    // Up means a higher index, so the last row has no room above it and row 0 none below.
    ElementArrangeClick(parts, 2);  // up on the last row
    list.SetListIndex(0);
    ElementArrangeClick(parts, 3);  // down on the first
    ElementArrangeClick(parts, 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(list.ListOther(0), first);
    ElementArrangeClick(parts, 2);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"compose"}));
    EXPECT_EQ(list.ListOther(1), first);
    // The selection moves along with the element, from row 0 to row 1.
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_TRUE(list.Refresh());
    app.Window.Set(WindowState::Loading);
    host.calls.clear();
    ElementArrangeClick(parts, 3);
    EXPECT_EQ(list.ListOther(0), first) << "moved while not ready";
    EXPECT_EQ(list.ListOther(1), second);
    ElementActionClick(parts, 11);
    EXPECT_FALSE(host.enabled) << "the mark changes while not ready";
    // The move down above left no entry either, so while the window is not ready the rows change
    // places without a composition.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"disable"}));
    app.Window.Set(WindowState::Idle);
    ElementActionClick(parts, 11);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"disable", "enable", "compose"}));
    // While a composition runs, the one asked for is composed after it.
    app.Window.Set(WindowState::Loading);
    host.composing = true;
    host.calls.clear();
    ElementArrangeClick(parts, 2);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"compose"}));
    host.composing = false;
    app.Window.Set(WindowState::Idle);
    // Every element command leaves the crop view first.
    host.cropShown = true;
    ElementActionClick(parts, 7);
    EXPECT_EQ(host.calls.back(), "end crop (show)");
}

TEST_F(ElementListTest, RemovingTheLastElementClosesTheListAndDeletesTheKeptFile) {
    AddRow(u"1x1", u"5x5");
    AddRow(u"2x2", u"5x5");
    list.SetListIndex(0);
    // Fills the editor and sets the selection box, so the checks after the removal show that both
    // were really emptied.
    ElementListClick(parts);
    host.calls.clear();
    ElementActionClick(parts, 3);
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"compose"}));
    EXPECT_EQ(editor.ListCount(), 0);
    EXPECT_EQ(canvas.SelectionRect, SelectionBox{});
    list.SetListIndex(0);
    host.calls.clear();
    ElementActionClick(parts, 3);
    EXPECT_EQ(list.ListCount(), 0);
    // Removing the last row also switches drawing off, hides the panel and deletes the action
    // script before the final composition. With a row left, as above, there is just the
    // composition.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"disable", "toggle", "delete script", "compose"}));
    EXPECT_EQ(list.ListIndex(), -1);
    // Without a selected row only the editor is emptied.
    AddRow(u"1x1", u"5x5");
    FillElementPanel(editor, u"", {u"Quillmara", FontSpec{}});
    host.calls.clear();
    // The row is there but not selected, since the index is still -1 from the removal before.
    ElementActionClick(parts, 3);
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(editor.ListCount(), 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ElementListTest, ClearAllAsksAndAnsweredNoStillDropsTheSelection) {
    AddRow(u"1x1", u"5x5");
    list.SetListIndex(0);
    FillElementPanel(editor, list.ListOther(0), {u"Quillmara", FontSpec{}});
    canvas.SelectionRect = {1, 2, 3, 4};
    // The host's answer is still No, so the row stays while the editor, the selection and the box
    // are dropped.
    ElementActionClick(parts, 4);
    EXPECT_EQ(host.asked, (std::vector<std::u16string>{u"是否需要清除所有已经存在的元素？"}));
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(editor.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(canvas.SelectionRect, SelectionBox{});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"compose"}));
    host.answer = true;
    host.calls.clear();
    ElementActionClick(parts, 4);
    EXPECT_EQ(list.ListCount(), 0);
    // The script is deleted first here, while removing the last single row deletes it after the
    // panel is hidden.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"delete script", "disable", "toggle", "compose"}));
    // Not ready: nothing asked, the editor emptied, an empty list closed.
    app.Window.Set(WindowState::Loading);
    host.asked.clear();
    host.calls.clear();
    // The clearing above switched both off. They are set again so that closing the empty list
    // shows up in calls.
    host.enabled = host.listVisible = true;
    ElementActionClick(parts, 4);
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"disable", "toggle"}));
}

TEST_F(ElementListTest, ProjectSaveReportsAFailedWrite) {
    AddRow(u"1x1", u"5x5");
    host.chosenFile = u"C:\\p.spt";
    ElementProjectClick(parts, 0);
    EXPECT_EQ(host.dialogs, (std::vector<bool>{true}));
    EXPECT_TRUE(host.messages.empty());
    host.saveWorks = false;
    ElementProjectClick(parts, 0);
    // The first save succeeded without a message, so this single entry belongs to the failed one.
    EXPECT_EQ(host.messages, (std::vector<std::u16string>{UiText(499)}));
    EXPECT_TRUE(host.asked.empty()) << "saving asks nothing of its own";
    // Not ready: no dialog.
    app.Window.Set(WindowState::Loading);
    ElementProjectClick(parts, 0);
    ElementProjectClick(parts, 1);
    // Both dialogs come from the two saves above. While the window is not ready, neither saving
    // nor loading opens another.
    EXPECT_EQ(host.dialogs.size(), 2u);
}

TEST_F(ElementListTest, ProjectLoadAsksOnlyWithRowsAndAFileThatIsNoScriptChangesNothing) {
    host.files[u"C:\\good.spt"] = u"ScriptVersion###39007\r\nScriptElements###a###True###r\r\n";
    host.files[u"C:\\bad.spt"] = u"ScriptElements###a###True###r\r\n";  // no version line first
    host.chosenFile = u"C:\\good.spt";
    host.enabled = host.listVisible = false;
    ElementProjectClick(parts, 1);
    EXPECT_TRUE(host.asked.empty()) << "an empty list: nothing to lose";
    // Drawing and the panel were off before, so both are switched on after the load and before the
    // composition.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"load", "enable", "toggle", "compose"}));
    ASSERT_EQ(list.ListCount(), 1);
    // Rows there: asked first, No changes nothing.
    host.calls.clear();
    ElementProjectClick(parts, 1);
    EXPECT_EQ(host.asked.size(), 1u);
    // The count stays at the one dialog of the first load: the question comes before the file
    // dialog, and No ends the command there.
    EXPECT_EQ(host.dialogs.size(), 1u);
    EXPECT_TRUE(host.calls.empty());
    host.answer = true;
    // One file lacks the version line at its start, the other cannot be read at all. Both give the
    // same message.
    for (const char16_t* file : {u"C:\\bad.spt", u"C:\\missing.spt"}) {
        host.chosenFile = file;
        host.messages.clear();
        ElementProjectClick(parts, 1);
        EXPECT_EQ(host.messages, (std::vector<std::u16string>{UiText(309)}));
        EXPECT_TRUE(host.calls.empty()) << "no drawing switch, panel or composition";
        // The row from the first load is still there, so the list is not cleared until the file
        // has been accepted.
        EXPECT_EQ(list.List(0), u"loaded");
    }
    // A cancelled dialog stops.
    host.chosenFile.reset();
    ElementProjectClick(parts, 1);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ElementListTest, EditorFitsTextKeepsBadgesSquareAndWritesBack) {
    // A text element's chosen size becomes the measured one (147 x 1.5 x 24).
    ShowTextElement();
    host.calls.clear();
    editor.SetListFromKey(u"ElementsSize", u"20x20");
    ElementEditorItemChange(parts);
    EXPECT_EQ(editor.ListFromKey(u"ElementsSize"), u"147x36");
    // The fitted size goes into the editor before the update, so the list row and the composition
    // get 147x36 and not the chosen 20x20.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"update", "compose", "draw"}));
    EXPECT_EQ(SplitElementFields(list.ListOther(0))[3], u"147x36");
    // 80 + 10 and 75 + 20 for the corner, with the measured size in place of the chosen one.
    EXPECT_EQ(canvas.SelectionRect, (SelectionBox{90, 95, 147, 36}));
    EXPECT_TRUE(editor.Refresh());
    // With an empty text it stays.
    editor.SetListFromKey(u"ElementsText", u"");
    editor.SetListFromKey(u"ElementsSize", u"20x20");
    ElementEditorItemChange(parts);
    EXPECT_EQ(editor.ListFromKey(u"ElementsSize"), u"20x20");
    // A badge is square; a size without "x" stays.
    editor.SetListFromKey(u"ElementsShape", u"徽章");
    editor.SetListFromKey(u"ElementsSize", u"100x75");
    ElementEditorItemChange(parts);
    EXPECT_EQ(editor.ListFromKey(u"ElementsSize"), u"100x100");
    editor.SetListFromKey(u"ElementsSize", u"75");
    // A box that is not empty beforehand shows that the change itself empties it. A size without a
    // height gives no box, so no handles are drawn.
    canvas.SelectionRect = {1, 1, 1, 1};
    host.calls.clear();
    ElementEditorItemChange(parts);
    EXPECT_EQ(editor.ListFromKey(u"ElementsSize"), u"75");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"update", "compose"}));
    EXPECT_EQ(canvas.SelectionRect, SelectionBox{});
    // While the editor does not paint, nothing.
    editor.SetRefresh(false);
    host.calls.clear();
    ElementEditorItemChange(parts);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ElementListTest, TypingIntoTheTextRowMeasuresTheTypedTextAndLeavesTheEditorOpen) {
    ShowTextElement();
    editor.SetListFromKey(u"ElementsSize", u"20x20");
    // The field shows XYZ while the row still stores t, so the two can be told apart in what is
    // measured.
    editor.OpenTextEditor(editor.ListIndexFromKey(u"ElementsText"), u"XYZ");
    ElementEditorItemChange(parts);
    EXPECT_EQ(host.measuredLines, std::vector<std::u16string>{u"XYZ"});
    EXPECT_EQ(editor.ListFromKey(u"ElementsSize"), u"147x36");
    EXPECT_TRUE(editor.textShown) << "the edit goes on";
    EXPECT_EQ(editor.ListFromKey(u"ElementsText"), u"t") << "stored only at the commit";
    // A badge's size is squared without closing the editor either.
    editor.SetListFromKey(u"ElementsShape", u"徽章");
    editor.SetListFromKey(u"ElementsSize", u"100x75");
    editor.OpenTextEditor(editor.ListIndexFromKey(u"ElementsText"), u"XY");
    ElementEditorItemChange(parts);
    EXPECT_EQ(editor.ListFromKey(u"ElementsSize"), u"100x100");
    EXPECT_TRUE(editor.textShown);
}

// Enter in a choice row's field raises the change twice, and a typed text's
// commit once more after its last key: the record the picture shows is not
// written back again, and the handles are drawn each time.
TEST_F(ElementListTest, AChangeRaisedAgainComposesNothingMore) {
    ShowTextElement();
    editor.SetListFromKey(u"ElementsAngel", u"30");
    host.calls.clear();
    ElementEditorItemChange(parts);
    ElementEditorItemChange(parts);
    // The first call writes back, composes and draws. The second carries the same change, so it
    // just draws the handles again.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"update", "compose", "draw", "draw"}));
    // The same record in another selected row is a change of that row.
    AddRow(u"10x20", u"50x40");
    // The host compares nothing but the string it is given, so that string has to tell rows apart
    // as well as records. Otherwise this row would not be written.
    list.SetListIndex(1);
    host.calls.clear();
    ElementEditorItemChange(parts);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"update", "compose", "draw"}));
    // The new row was added without the changed angle, so equal records show that the editor's
    // values were written into it.
    EXPECT_EQ(list.ListOther(1), list.ListOther(0));
}

TEST_F(ElementListTest, EditorWithoutASelectedRowDrawsButDoesNotCompose) {
    FillElementPanel(editor, Record(u"15%x10%", u"50x40"), {u"Quillmara", FontSpec{}});
    editor.SetListFromKey(u"ElementsText", u"");  // a text element of no text keeps its size
    ElementEditorItemChange(parts);
    // The update is asked for, but without a selected row it has nowhere to write and composes
    // nothing.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"update", "draw"}));
    // The list is empty, so the box can come only from the editor's rows: 15 % of 240 is 36 and 10
    // % of 180 is 18.
    EXPECT_EQ(canvas.SelectionRect, (SelectionBox{80 + 36, 75 + 18, 50, 40}));
    // An anchored one draws nothing and empties the box.
    AddRow(u"中心", u"50x40");
    list.SetListIndex(0);
    editor.SetListFromKey(u"ElementsPos", u"中心");
    host.calls.clear();
    ElementEditorItemChange(parts);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"update", "compose"}));
    EXPECT_EQ(canvas.SelectionRect, SelectionBox{});
}
