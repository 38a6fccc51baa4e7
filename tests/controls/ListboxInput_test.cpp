// The list's input: clicks and their events, keys, the thumb drag and the
// smooth scroll, the row click's check box, expand box and editors, the
// choosers' answers and the double-click step.
#include <gtest/gtest.h>

#include <functional>

#include "ListboxTestSupport.h"

namespace {
// Five rows of 25 pixels in a 200 x 200 list: all fit.
struct InputList : FakeListbox {
    // Rows go in with Refresh off, so filling the list paints nothing; turning it back on leaves
    // the list in its normal state for the test. The first row starts one pixel down, so row n
    // covers y from 1 + 25n.
    InputList(int32_t rows = 5) {
        SetItemHeight(25);
        SetRefresh(false);
        AddRows(rows);
        SetRefresh(true);
    }
    // Press and release share one point, so both fall on the same row. A test that needs them on
    // different rows calls the two handlers itself.
    void ClickAt(float x, float y, int16_t button = 1) {
        ListMouseDown(button, 0, x, y);
        ListMouseUp(button, 0, x, y);
    }
    using FakeListbox::pressedRow_;
};

// Builds the expected entry for a mouse event in the argument order that EventTrace stores. The
// second argument stays 0 because these tests press with 0 there.
Ev Mouse(int32_t number, int16_t button, float x, float y, int32_t index) {
    return {number, {double(button), 0, x, y, double(index)}};
}
}  // namespace

// Each case compares the whole event sequence, so an extra or reordered event fails too. The index
// in MouseDown is the selection before the press, while MouseMove and MouseUp carry the row under
// the release. In the first case y 60 is row 2, (60 - 1) / 25, and y 110 is row 4; as the rows
// differ, Click comes but the selection stays at -1.
TEST(ListboxInput, ClicksAndTheirEvents) {
    struct Case {
        const char* name;
        std::function<void(InputList&)> setUp;
        std::function<void(InputList&)> act;
        Trace expected;
        int32_t listIndex;
    };
    const auto none = [](InputList&) {};
    const std::vector<Case> cases = {
        {"press on row 2, release on row 4", none,
         [](InputList& l) {
             l.ListMouseDown(1, 0, 50, 60);
             l.ListMouseUp(1, 0, 50, 110);
         },
         {Mouse(kMouseDown, 1, 50, 60, -1), {kClick, {}}, Mouse(kMouseMove, 1, 50, 110, 4),
          Mouse(kMouseUp, 1, 50, 110, 4)},
         -1},
        {"a click below the last row", [](InputList& l) { l.SetListIndex(1); },
         [](InputList& l) { l.ClickAt(50, 150); },
         {Mouse(kMouseDown, 1, 50, 150, 1), {kClick, {}}, {kIndexChange, {}}, Mouse(kMouseMove, 1, 50, 150, -1),
          Mouse(kMouseUp, 1, 50, 150, -1)},
         -1},
        {"the selected row again", [](InputList& l) { l.SetListIndex(2); },
         [](InputList& l) { l.ClickAt(50, 60); },
         {Mouse(kMouseDown, 1, 50, 60, 2), {kClick, {}}, {kIndexChange, {}}, Mouse(kMouseMove, 1, 50, 60, 2),
          Mouse(kMouseUp, 1, 50, 60, 2)},
         2},
        {"not selectable", [](InputList& l) { l.SetSelectable(false); },
         [](InputList& l) { l.ClickAt(50, 60); }, {Mouse(kMouseDown, 1, 50, 60, -1), {kClick, {}}}, -1},
        {"the right button", none, [](InputList& l) { l.ClickAt(50, 60, 2); },
         {Mouse(kMouseDown, 2, 50, 60, -1), {kIndexChange, {}}, Mouse(kMouseMove, 2, 50, 60, 2),
          Mouse(kMouseUp, 2, 50, 60, 2)},
         2},
        {"outside the rows area", none, [](InputList& l) { l.ClickAt(1, 60); }, {{kClick, {}}}, -1},
        {"disabled", [](InputList& l) { l.SetEnabled(false); }, [](InputList& l) { l.ClickAt(50, 60); }, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputList list;
        c.setUp(list);
        // The trace is connected after setUp, so the events of preparing the selection do not show
        // up among the expected ones.
        EventTrace trace(list);
        c.act(list);
        EXPECT_EQ(trace.events, c.expected);
        EXPECT_EQ(list.ListIndex(), c.listIndex);
    }
}

// The selection moves before KeyDown is raised, hence IndexChange first. An open editor keeps Home
// for itself, so row 2 stays selected. A disabled list drops KeyDown but still raises KeyUp.
TEST(ListboxInput, Keys) {
    struct Case {
        const char* name;
        int16_t key;
        bool editorOpen, enabled;
        Trace expected;
        int32_t listIndex;
    };
    const std::vector<Case> cases = {
        {"Home", 36, false, true, {{kIndexChange, {}}, {kKeyDown, {36, 0}}, {kKeyUp, {36, 1}}}, 0},
        {"End", 35, false, true, {{kIndexChange, {}}, {kKeyDown, {35, 0}}, {kKeyUp, {35, 1}}}, 4},
        {"Home while editing", 36, true, true, {{kKeyDown, {36, 0}}, {kKeyUp, {36, 1}}}, 2},
        {"Enter", 13, false, true, {{kClick, {}}, {kKeyDown, {13, 0}}, {kKeyUp, {13, 1}}}, 2},
        {"disabled", 36, false, false, {{kKeyUp, {36, 1}}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputList list;
        list.SetListIndex(2);
        if (c.editorOpen) list.OpenTextEditor(2, u"x");
        // Disabling comes after the selection is set, so each case starts from row 2 whether or
        // not the list is enabled.
        list.SetEnabled(c.enabled);
        EventTrace trace(list);
        // The key events pass the key by reference, so it goes through a local that can be changed
        // rather than the const case.
        int16_t key = c.key;
        list.ListKeyDown(key, 0);
        list.ListKeyUp(key, 1);
        EXPECT_EQ(trace.events, c.expected);
        EXPECT_EQ(list.ListIndex(), c.listIndex);
    }
}

// Five rows make 125 pixels in a list 100 high, so the rows overflow and a thumb appears. The
// thumb is 100 x 100 / 125 = 80 long, which leaves 20 pixels of travel, and the largest offset is
// 125 - 99 = 26.
TEST(ListboxInput, ThumbDragInTheDrawnStrip) {
    InputList list;
    list.height = 100;
    list.SetShowSystemScrollBar(false);
    ASSERT_EQ(list.PaintState().StripWidth, 6);
    ASSERT_EQ(list.PaintState().ThumbLength, 80);
    ASSERT_EQ(list.MaxScrollOffset(), 26);
    // A click in the strip changes nothing.
    list.ClickAt(196, 50);
    // Offset 0 and index -1 together show that the strip neither scrolls on a plain click nor
    // passes the click to the row beside it.
    EXPECT_EQ(list.ScrollOffset(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    list.ListMouseDown(1, 0, 196, 50);
    // The offsets fit a thumb centred on the pointer: y 45 puts its top at 45 - 40 = 5, and 5 / 20
    // x 26 = 6.5 is cut to 6. At y 60 the top reaches the end of its travel, and y 30 would put it
    // above the strip, so it stops at 0. Ending at 0 gives the next check a known start.
    for (const auto [y, offset] : {std::pair{45.f, 6}, std::pair{60.f, 26}, std::pair{30.f, 0}}) {
        list.ListMouseMove(1, 0, 196, y);
        EXPECT_EQ(list.ScrollOffset(), offset) << y;
    }
    // Only the left button alone drags.
    list.ListMouseMove(3, 0, 196, 60);
    // Button 3 is left and right together. Had that move counted, y 60 would have given 26 as it
    // did above.
    EXPECT_EQ(list.ScrollOffset(), 0);
    list.ListMouseUp(1, 0, 196, 60);
    // After the release a drag on the rows with ScrollEffect starts the timer.
    list.SetScrollEffect(true);
    // The press alone leaves the timer off; it takes a move to start it. The offset is still 0
    // afterwards because the rows move in ScrollTick, not in the mouse handler.
    list.ListMouseDown(1, 0, 50, 50);
    EXPECT_FALSE(list.timerOn);
    list.ListMouseMove(1, 0, 50, 20);
    EXPECT_TRUE(list.timerOn);
    EXPECT_EQ(list.ScrollOffset(), 0);
}

// Forty rows make 1000 pixels, so the run down is far from the end of the range and no step is cut
// short. Nothing ticks by itself here: the test calls ScrollTick in place of the timer.
TEST(ListboxInput, SmoothScrollTicks) {
    InputList list(40);
    list.SetScrollEffect(true);
    std::vector<ListRepaint> repaints;
    list.CatcherStep(1);  // "Down"
    EXPECT_TRUE(list.timerOn);
    std::vector<int32_t> offsets;
    for (int i = 0; i < 5; ++i) {
        list.ScrollTick();
        offsets.push_back(list.ScrollOffset());
    }
    // The steps shrink by 4 each tick: 20, 16, 12, 8 and 4, which adds up to 60.
    EXPECT_EQ(offsets, (std::vector<int32_t>{20, 36, 48, 56, 60}));
    EXPECT_TRUE(list.timerOn);
    // The log is attached just for the sixth tick, the one that finds nothing left to move. That
    // tick stops the timer and still repaints once, leaving the offset at 60.
    list.SetRepaintLog(&repaints);
    list.ScrollTick();
    EXPECT_FALSE(list.timerOn);
    EXPECT_EQ(repaints, (std::vector<ListRepaint>{{0, u"tmrTimer_Timer"}}));
    EXPECT_EQ(list.ScrollOffset(), 60);
    list.SetRepaintLog(nullptr);

    // Toward the top, stopping at 0 before the ticks run out.
    list.CatcherStep(-1);
    // The loop allows five ticks, so the timer has to be off by the tick that reaches 0; the way
    // down needed a sixth to stop.
    for (int i = 0; i < 5 && list.timerOn; ++i) list.ScrollTick();
    EXPECT_EQ(list.ScrollOffset(), 0);
    EXPECT_FALSE(list.timerOn);
    // At the top "Up" does not start.
    list.CatcherStep(-1);
    EXPECT_FALSE(list.timerOn);
    // Scroll(3): one tick; Scroll(2): none, the first tick stops.
    list.Scroll(3);
    list.ScrollTick();
    EXPECT_EQ(list.ScrollOffset(), 20);
    list.ScrollTick();
    EXPECT_FALSE(list.timerOn);
    list.Scroll(2);
    EXPECT_TRUE(list.timerOn);
    list.ScrollTick();
    EXPECT_FALSE(list.timerOn);
    EXPECT_EQ(list.ScrollOffset(), 20);
    // A press stops a running scroll.
    list.Scroll(25);
    // The press alone must do it, so there is no release before the timer is checked.
    list.ListMouseDown(1, 0, 50, 50);
    EXPECT_FALSE(list.timerOn);
}

// With ScrollEffect left off, Scroll and CatcherStep select a neighbouring row instead of starting
// the timer. Stepping up from no selection leaves -1, stepping down from it selects row 0, and at
// either end the index holds instead of wrapping.
TEST(ListboxInput, StepsWithoutScrollEffectMoveTheSelection) {
    InputList list;
    list.Scroll(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    list.Scroll(1);
    EXPECT_EQ(list.ListIndex(), 0);
    list.CatcherStep(-1);
    EXPECT_EQ(list.ListIndex(), 0);
    list.CatcherStep(1);
    list.CatcherStep(1);
    EXPECT_EQ(list.ListIndex(), 2);
    list.SetListIndex(4);
    list.CatcherStep(1);
    EXPECT_EQ(list.ListIndex(), 4);
}

TEST(ListboxInput, CheckAndExpandBoxes) {
    // ItemHeight 25, padding 8, no title column: row 1's box from x 9 to
    // 19 and y R + 7 to R + 17 (R = 25).
    struct Case {
        float x, y;
        int16_t button;
        bool toggles;
    };
    // The first two cases sit on opposite corners, so the box includes its edges; the last four
    // lie one pixel outside, one on each side. The right button toggles as well. Vertically the 10
    // pixel box is centred: (25 - 10) / 2 = 7.5, cut to 7.
    const Case cases[] = {
        {9, 32, 1, true},  {19, 42, 1, true},  {14, 37, 2, true},  {8, 37, 1, false},
        {20, 37, 1, false}, {14, 31, 1, false}, {14, 43, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " button " << c.button);
        InputList list;
        list.SetShowCheckBox(true);
        EventTrace trace(list);
        // ClickIt is called directly with the row already known, which leaves the box test as the
        // sole thing under test: no press or release adds events to the trace.
        list.ClickIt(1, c.button, 0, c.x, c.y);
        EXPECT_EQ(list.ListIndexChecked(1), c.toggles);
        EXPECT_EQ(trace.events, (c.toggles ? Trace{{kItemChange, {1, 5}}} : Trace{}));
    }
    // The expand box: 10 pixels, padding in from the top right of the rows.
    InputList list;
    list.SetExpandItemHeight(40);
    // The right edge is at 200 - 8 = 192, so x 187 is inside. Unlike the check box, this box does
    // not count its edge.
    list.ClickIt(1, 1, 0, 187, 38);
    EXPECT_TRUE(list.ItemExpanded(1));
    list.ClickIt(1, 1, 0, 192, 38);  // on the edge
    EXPECT_TRUE(list.ItemExpanded(1));
    list.SetEditable(true);  // editable lists open the editor instead
    list.ClickIt(1, 1, 0, 187, 38);
    EXPECT_TRUE(list.ItemExpanded(1));
    EXPECT_TRUE(list.textShown);
}

TEST(ListboxInput, TheTextEditor) {
    InputList list;
    list.SetEditable(true);
    // Opens on the row with the text selected, one pixel below for the border.
    list.ClickAt(100, 37);
    ASSERT_TRUE(list.textShown);
    // The left is the padding of 8 and the width is 200 - 2 x 8 = 184. The fake editor is 14 high,
    // so centring it in the row gives (25 - 14) / 2 = 5.5, taken as 6.
    EXPECT_EQ(list.textBox, (ListboxModel::EditorBox{8, 1 + 25 + 6, 184}));
    EXPECT_EQ(list.textValue, u"v1");
    EXPECT_FALSE(list.textReadOnly);
    EventTrace trace(list);
    list.textValue = u"a";
    list.TextEditorChanged();
    list.textValue = u"ab";
    list.TextEditorChanged();
    // Typing raises ItemChange for each change but leaves the row's text alone. Enter stores the
    // text and raises the third event, so a handler sees the old text in the row during the first
    // two.
    EXPECT_EQ(list.List(1), u"v1");
    int16_t enter = 13;
    list.TextEditorKeyPress(enter);
    EXPECT_EQ(list.List(1), u"ab");
    EXPECT_FALSE(list.textShown);
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {1, 5}}, {kItemChange, {1, 5}}, {kItemChange, {1, 5}}}));

    // Read-only rows and locked lists; clicks in the title column or the tip box open nothing.
    list.SetItemMode(2, kRowReadOnly);
    list.ClickAt(100, 62);
    EXPECT_TRUE(list.textReadOnly);
    list.SetItemMode(2, kRowText);
    list.SetLocked(true);
    list.ClickAt(100, 62);
    EXPECT_TRUE(list.textReadOnly);
    // The flag is cleared by hand so that the next check speaks about the next click and not about
    // an editor left open earlier.
    list.textShown = false;
    list.SetTitleStyle(2);
    list.ClickAt(40, 62);
    EXPECT_FALSE(list.textShown);
    list.SetTitleStyle(0);
    list.SetShowListTip(true);
    list.SetListTipBoxHeight(80);
    // The tip box takes the lowest 80 of 200 pixels, so it begins at y 120 and 119 is the last
    // line that still belongs to the rows.
    list.ClickIt(3, 1, 0, 100, 120);  // on the tip box
    EXPECT_FALSE(list.textShown);
    list.ClickIt(3, 1, 0, 100, 119);
    EXPECT_TRUE(list.textShown);
    list.textShown = false;
    // Its own double click keeps the typed text.
    list.SetShowListTip(false);
    list.ClickAt(100, 87);
    list.textValue = u"typed";
    list.TextEditorDblClick();
    EXPECT_EQ(list.List(3), u"typed");
}

TEST(ListboxInput, TheListEditor) {
    InputList list;
    list.SetEditable(true);
    list.SetRefresh(false);
    list.Clear();
    list.AddItem({.ListKey = u"r", .Text = u"10", .ComboBoxItems = u"#0-255-5#", .ModeStyle = kRowChoice});
    list.AddItem({.ListKey = u"w", .Text = u"", .ComboBoxItems = u"#WINDOWS#", .ModeStyle = kRowBarList});
    list.SetRefresh(true);
    list.ClickAt(100, 12);
    ASSERT_EQ(list.comboOpenings, 1);
    // The choice pattern runs from 0 to 255 in steps of 5, both ends included: 255 / 5 + 1 = 52
    // entries.
    EXPECT_EQ(list.comboChoices.items.size(), 52u);
    EXPECT_EQ(list.comboBox.top, 1 + 0 + 2);  // (25 - 21) / 2
    EXPECT_FALSE(list.comboKeepsVisibility);
    EventTrace trace(list);
    list.ComboEditorPicked(u"10");  // the same choice: nothing
    EXPECT_FALSE(list.comboShown);
    // The editor is already hidden by the first pick, yet this one still lands in row 0, because
    // the row comes from the last click and not from the visible editor.
    list.ComboEditorPicked(u"15");
    EXPECT_EQ(list.List(0), u"15");
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {0, 2}}}));
    list.ClickAt(100, 37);
    // This row names a source instead of spelling out its choices, and it is also the one that
    // asks the editor to keep its visibility.
    EXPECT_EQ(list.comboChoices.source, RowChoices::Source::WindowsFolder);
    EXPECT_TRUE(list.comboKeepsVisibility);
}

TEST(ListboxInput, ChoosersStoreTheirAnswers) {
    struct Case {
        const char* name;
        int32_t mode;
        std::u16string text;
        bool fileClear;
        std::function<void(InputList&)> answer;
        std::u16string stored;
        size_t itemChanges;
    };
    const std::vector<Case> cases = {
        {"colour confirmed unchanged", kRowColor, u"0000FF", false, [](InputList& l) { l.colorAnswer = 0xFF; }, u"FF", 1},
        {"colour cancelled", kRowColor, u"0000FF", false, [](InputList&) {}, u"0000FF", 0},
        {"colour the same text", kRowColor, u"FF", false, [](InputList& l) { l.colorAnswer = 0xFF; }, u"FF", 0},
        {"file chosen", kRowFile, u"C:\\a\\b.png", false, [](InputList& l) { l.fileAnswer = u"D:\\c.png"; },
         u"D:\\c.png", 1},
        {"file cancelled, cleared", kRowFile, u"C:\\a\\b.png", true, [](InputList&) {}, u"", 1},
        {"file cancelled", kRowFile, u"C:\\a\\b.png", false, [](InputList&) {}, u"C:\\a\\b.png", 0},
        {"folder", kRowFolder, u"", false, [](InputList& l) { l.folderAnswer = u"C:\\x"; }, u"C:\\x\\", 1},
        {"drive root", kRowFolder, u"", false, [](InputList& l) { l.folderAnswer = u"C:\\"; }, u"C:\\", 1},
        {"folder cancelled, cleared", kRowFolder, u"C:\\y\\", true, [](InputList&) {}, u"", 1},
        {"font", kRowFont, u"Arial, 9", false,
         [](InputList& l) { l.fontAnswer = u"Arial, 10.5, False, False, 0, False, False, 400"; },
         u"Arial, 10.5, False, False, 0, False, False, 400", 1},
        {"font cancelled", kRowFont, u"Arial, 9", false, [](InputList&) {}, u"Arial, 9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputList list;
        list.SetEditable(true);
        list.SetItemMode(1, c.mode);
        list.SetList(1, c.text);
        list.SetFileClear(1, c.fileClear);
        list.SetTitleText(1, u"选择文件夹");
        c.answer(list);
        // The press comes before the trace and the repaint log are attached, so both hold just
        // what the release causes. The chooser opens on the release.
        list.ListMouseDown(1, 0, 100, 37);
        EventTrace trace(list);
        std::vector<ListRepaint> repaints;
        list.SetRepaintLog(&repaints);
        list.ListMouseUp(1, 0, 100, 37);
        EXPECT_EQ(list.dialogs, 1);
        EXPECT_EQ(list.List(1), c.stored);
        size_t changes = 0;
        // The release raises mouse events as well, so ItemChange is counted rather than the whole
        // trace compared.
        for (const Ev& e : trace.events) changes += e.number == kItemChange;
        EXPECT_EQ(changes, c.itemChanges);
        list.SetRepaintLog(nullptr);
        if (c.mode == kRowFont && c.itemChanges == 0) EXPECT_EQ(repaints.back().reason, u"UserControl_MouseUp");
    }
    // What the choosers were handed.
    InputList list;
    list.SetEditable(true);
    list.SetItemMode(1, kRowFile);
    list.SetFileFilter(1, u"A|*.a");
    list.SetList(1, u"C:\\a\\b.png");
    list.ClickAt(100, 37);
    EXPECT_EQ(list.fileFilter, u"A|*.a");
    // The chooser starts in the folder of the current file, with the name and the backslash before
    // it cut off. No answer is set, so it counts as cancelled and the row keeps its text.
    EXPECT_EQ(list.fileFolder, u"C:\\a");
    list.SetItemMode(1, kRowColor);
    list.SetList(1, u"1234567");
    list.ClickAt(100, 37);
    // Of seven hex digits the low six are kept: 1234567 becomes 0x234567. The cancelled chooser
    // leaves the row's own text at all seven.
    EXPECT_EQ(list.colorAsked, 0x234567);
    EXPECT_EQ(list.List(1), u"1234567");
    list.SetItemMode(1, kRowFont);
    list.SetList(1, u"宋体, 10.5, True");
    list.ClickAt(100, 37);
    EXPECT_EQ(list.fontAsked.name, u"宋体");
    EXPECT_FLOAT_EQ(list.fontAsked.size, 10.5f);
    EXPECT_TRUE(list.fontAsked.bold);
    // A disabled row opens nothing.
    list.SetItemEnabled(1, false);
    list.ClickAt(100, 37);
    // The file, colour and font choosers make three; the click on the disabled row adds none.
    EXPECT_EQ(list.dialogs, 3);
}

TEST(ListboxInput, DoubleClickSteps) {
    struct Case {
        std::u16string items, text, after;
        size_t itemChanges;
    };
    // Each step goes to the next choice: c is last and wraps to a, a goes to b, and x, which is
    // not among the choices, starts over at a. A step raises two ItemChange events. The YesNo row
    // does not step at all.
    const Case cases[] = {
        {u"a|b|c", u"c", u"a", 2}, {u"a|b|c", u"a", u"b", 2}, {u"a|b|c", u"x", u"a", 2},
        {u"#YesNo#", u"Yes", u"Yes", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        InputList list;
        list.SetEditable(true);
        list.SetRefresh(false);
        list.Clear();
        list.AddItem({.ListKey = u"k", .Text = c.text, .ComboBoxItems = c.items, .ModeStyle = kRowChoice});
        list.SetRefresh(true);
        // ListDblClick is given no position, so the row is selected beforehand, and before the
        // trace so that IndexChange stays out of it.
        list.SetListIndex(0);
        EventTrace trace(list);
        list.ListDblClick();
        EXPECT_EQ(list.List(0), c.after);
        ASSERT_FALSE(trace.events.empty());
        EXPECT_EQ(trace.events.front().number, kDblClick);
        // DblClick comes first, before the text is stored; everything after it is counted as the
        // step's events.
        EXPECT_EQ(trace.events.size() - 1, c.itemChanges);
    }
}
