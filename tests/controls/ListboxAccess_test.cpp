// Reading and writing rows by index and by key, and the selection.
#include <gtest/gtest.h>

#include "ListboxTestSupport.h"

namespace {
// A settings-like list: two rows keyed ImageSize (the first wins), a choice
// row and a plain row.
void FillGrid(FakeListbox& l) {
    // Other tests rely on this order: ImageSize is rows 0 and 1, Shape row 2, Plain row 3 and Flag
    // row 4, so an event {3, 5} means row 3 of 5. Adding or moving a row changes the indexes and
    // counts they expect. Plain has the same choices as Shape but no choice mode, which shows that
    // the mode, not the item text, makes a choice row.
    l.AddItem({.ListKey = u"ImageSize", .Text = u"800x600"});
    l.AddItem({.ListKey = u"ImageSize", .Text = u"second"});
    l.AddItem({.ListKey = u"Shape", .Text = u"b", .ComboBoxItems = u"a|b|c", .ModeStyle = kRowChoice});
    l.AddItem({.ListKey = u"Plain", .Text = u"b", .ComboBoxItems = u"a|b|c"});
    l.AddItem({.ListKey = u"Flag", .Text = u"True", .ComboBoxItems = u"#Boolean#", .ModeStyle = kRowChoice});
}
}  // namespace

// Keys are searched from the top, so the second ImageSize row cannot be reached by key. A missing
// key reads as an empty text but as index 0, so a caller cannot tell a miss from a hit on row 0 by
// the index alone.
TEST(ListboxAccess, KeyedReadsFindTheFirstRow) {
    FakeListbox list;
    FillGrid(list);
    EXPECT_EQ(list.ListFromKey(u"ImageSize"), u"800x600");
    EXPECT_EQ(list.ListFromKey(u"imagesize"), u"");  // case counts
    EXPECT_EQ(list.ListFromKey(u""), u"");
    EXPECT_EQ(list.ListIndexFromKey(u"Shape"), 2);
    EXPECT_EQ(list.ListIndexFromKey(u"Missing"), 0);  // as for the key of row 0
    EXPECT_EQ(list.ListIndexFromKey(u""), 0);
    EXPECT_FALSE(list.ItemEnabledFromKey(u"Missing"));
    EXPECT_TRUE(list.ItemEnabledFromKey(u"Plain"));
}

TEST(ListboxAccess, KeyedWrites) {
    struct Case {
        const char* name;
        std::function<void(FakeListbox&)> act;
        Trace expected;
        bool editorOpenAfter;
        std::u16string row0;
    };
    const std::vector<Case> cases = {
        {"ListFromKey stores and raises", [](FakeListbox& l) { l.SetListFromKey(u"ImageSize", u"1024x768"); },
         {{kItemChange, {3, 5}}, {kItemChange, {0, 5}}}, false, u"1024x768"},
        {"a missing key changes no row but closes the editor",
         [](FakeListbox& l) { l.SetListFromKey(u"Missing", u"x"); }, {{kItemChange, {3, 5}}}, false, u"800x600"},
        {"the empty key does nothing at all", [](FakeListbox& l) { l.SetListFromKey(u"", u"x"); }, {}, true,
         u"800x600"},
        {"TextFromKey stores quietly", [](FakeListbox& l) { l.SetTextFromKey(u"ImageSize", u"1024x768"); }, {}, true,
         u"1024x768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListbox list;
        FillGrid(list);
        // The editor sits on row 3, away from the written row 0, so its closing commit appears as
        // {3, 5} and cannot be mistaken for the write's own {0, 5}. The repaint log and the trace
        // are attached afterwards, so opening the editor leaves nothing in them.
        list.OpenTextEditor(3, u"typed");
        std::vector<ListRepaint> repaints;
        list.SetRepaintLog(&repaints);
        EventTrace trace(list);
        c.act(list);
        EXPECT_EQ(trace.events, c.expected);
        EXPECT_EQ(list.textShown, c.editorOpenAfter);
        EXPECT_EQ(list.List(0), c.row0);
        EXPECT_EQ(list.List(1), u"second");
        // Only the empty key may pass without a repaint. TextFromKey raises nothing and leaves the
        // editor open, but row 0 then holds 1024x768, so the right side is false and a repaint is
        // required.
        EXPECT_EQ(repaints.empty(), c.expected.empty() && c.editorOpenAfter && c.row0 == u"800x600");
    }
}

TEST(ListboxAccess, AWriteOverAnOpenEditorKeepsTheWrittenValue) {
    // List, ListFromKey and PathFromIndex close the editor before they
    // store, so the editor's stale text does not overwrite the new value.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        FakeListbox list;
        FillGrid(list);
        list.OpenTextEditor(0, u"stale");
        EventTrace trace(list);
        if (which == 0) list.SetList(0, u"written");
        if (which == 1) list.SetListFromKey(u"ImageSize", u"written");
        if (which == 2) list.SetPathFromIndex(0, u"C:\\written");
        // Both events name row 0: the first comes from the commit of the editor's text, the second
        // from the write itself. For List the row's text therefore goes from 800x600 to stale to
        // written.
        EXPECT_EQ(trace.events, (Trace{{kItemChange, {0, 5}}, {kItemChange, {0, 5}}}));
        // A path is stored apart from the row's text, so in the third round the committed editor
        // text is what remains in the row.
        EXPECT_EQ(list.List(0), which == 2 ? u"stale" : u"written");
        EXPECT_FALSE(list.textShown);
    }
}

// ShownTextFromKey takes the editor's text for the row being edited and the stored text for other
// rows. List keeps giving the stored text, so the two differ on row 2 while the editor is open.
TEST(ListboxAccess, TheShownTextIsTheOpenEditorsOnItsRowOnly) {
    FakeListbox list;
    FillGrid(list);
    EXPECT_EQ(list.ShownTextFromKey(u"Shape"), u"b") << "no editor open";
    list.OpenTextEditor(2, u"typed");
    EXPECT_EQ(list.ShownTextFromKey(u"Shape"), u"typed");
    EXPECT_EQ(list.ShownTextFromKey(u"ImageSize"), u"800x600") << "another row";
    EXPECT_EQ(list.ShownTextFromKey(u"NoSuchKey"), u"");
    EXPECT_EQ(list.ShownTextFromKey(u""), u"");
    EXPECT_EQ(list.List(2), u"b") << "the row keeps its text until the commit";
    // Writing another row's text leaves the editor open.
    list.SetTextFromKey(u"ImageSize", u"fitted");
    EXPECT_TRUE(list.textShown);
    EXPECT_EQ(list.ShownTextFromKey(u"Shape"), u"typed");
}

TEST(ListboxAccess, IndexMembersTakeMinusOneAndOutsideAsNoRow) {
    FakeListbox list;
    FillGrid(list);
    // With five rows, 5 is the first index past the end; -7 checks that negative numbers other
    // than -1 are refused as well.
    for (int32_t index : {-1, 5, 99, -7}) {
        SCOPED_TRACE(index);
        EventTrace trace(list);
        // The count is taken before the calls because a refused write must leave no repaint
        // behind, not merely raise no event.
        const int32_t paints = list.paints;
        EXPECT_EQ(list.List(index), u"");
        EXPECT_EQ(list.ListKey(index), u"");
        EXPECT_EQ(list.Value(index), u"");
        EXPECT_FALSE(list.ItemEnabled(index));
        EXPECT_EQ(list.ListImage(index), nullptr);
        list.SetList(index, u"x");
        list.SetListOther(index, u"x");
        list.SetListIndexChecked(index, true);
        list.SetValue(index, u"3");
        list.SetListKey(index, u"x");
        EXPECT_TRUE(trace.events.empty());
        EXPECT_EQ(list.paints, paints);
    }
}

TEST(ListboxAccess, IndexWritesAndTheirEvents) {
    struct Case {
        const char* name;
        std::function<void(FakeListbox&)> act;
        std::function<bool(const FakeListbox&)> stored;
        bool raises;
    };
    const std::vector<Case> cases = {
        {"ListComment", [](FakeListbox& l) { l.SetListComment(1, u"c"); },
         [](const FakeListbox& l) { return l.ListComment(1) == u"c"; }, true},
        {"ListTitleComment", [](FakeListbox& l) { l.SetListTitleComment(1, u"c"); },
         [](const FakeListbox& l) { return l.ListTitleComment(1) == u"c"; }, true},
        {"ListOther", [](FakeListbox& l) { l.SetListOther(1, u"o"); },
         [](const FakeListbox& l) { return l.ListOther(1) == u"o"; }, true},
        {"ListIndexChecked", [](FakeListbox& l) { l.SetListIndexChecked(1, true); },
         [](const FakeListbox& l) { return l.ListIndexChecked(1); }, true},
        {"TitleText", [](FakeListbox& l) { l.SetTitleText(1, u"t"); },
         [](const FakeListbox& l) { return l.TitleText(1) == u"t"; }, false},
        {"SelectedPath", [](FakeListbox& l) { l.SetSelectedPath(1, u"p"); },
         [](const FakeListbox& l) { return l.PathFromIndex(1) == u"p"; }, false},
        {"FileFilter", [](FakeListbox& l) { l.SetFileFilter(1, u"A|*.a"); },
         [](const FakeListbox& l) { return l.FileFilter(1) == u"A|*.a"; }, false},
        {"ItemMode", [](FakeListbox& l) { l.SetItemMode(1, 2); },
         [](const FakeListbox& l) { return l.ItemMode(1) == 2; }, false},
        {"ValueMax", [](FakeListbox& l) { l.SetValueMax(1, 50); },
         [](const FakeListbox& l) { return l.ValueMax(1) == 50; }, false},
        {"ListKey refuses the empty key", [](FakeListbox& l) { l.SetListKey(1, u""); },
         [](const FakeListbox& l) { return l.ListKey(1) == u"ImageSize"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListbox list;
        FillGrid(list);
        // The editor is open on row 3 while row 1 is written. If a setter closed it, the commit
        // would add {3, 5} to the trace and the text box would no longer be shown.
        list.OpenTextEditor(3, u"typed");
        EventTrace trace(list);
        c.act(list);
        EXPECT_TRUE(c.stored(list));
        // The setters marked false still store their value; they just raise nothing. Where an
        // event does come, there is exactly one and it names the written row, 1 of 5.
        EXPECT_EQ(trace.events, (c.raises ? Trace{{kItemChange, {1, 5}}} : Trace{}));
        EXPECT_TRUE(list.textShown);  // only List and PathFromIndex close it
    }
}

TEST(ListboxAccess, ValueReadsAsTextAndTakesNumbers) {
    FakeListbox list;
    FillGrid(list);
    // Numbers with a fraction are rounded with halves going to the even neighbour: 3.5 becomes 4
    // and 2.5 becomes 2. Rounding halves up would give 3 for the second.
    list.SetValue(0, u"3.5");
    EXPECT_EQ(list.Value(0), u"4");
    list.SetValue(0, u"2.5");
    EXPECT_EQ(list.Value(0), u"2");
    list.SetValue(0, u"-5");
    EXPECT_EQ(list.Value(0), u"-5");
    const int32_t paints = list.paints;
    list.SetValue(0, u"abc");
    EXPECT_EQ(list.Value(0), u"-5");
    EXPECT_EQ(list.paints, paints + 1);  // repainted all the same
    // 9999999999 is above the int32_t limit of 2147483647, so the old -5 stays, as it does for
    // text that is no number. This write and the empty text after it add one repaint between them.
    list.SetValue(0, u"9999999999");
    EXPECT_EQ(list.Value(0), u"-5");
    list.SetValue(0, u"");
    EXPECT_EQ(list.paints, paints + 2);
}

TEST(ListboxAccess, KeyedChoices) {
    FakeListbox list;
    FillGrid(list);
    EXPECT_EQ(list.ComboListIndexFromKey(u"Shape"), 1);
    EXPECT_EQ(list.ComboListCountFromKey(u"Shape"), 3);
    EXPECT_EQ(list.ComboListIndexFromKey(u"Plain"), -1);  // not a choice row
    EXPECT_EQ(list.ComboListCountFromKey(u"Plain"), 0);
    EXPECT_EQ(list.ComboListIndexFromKey(u"Missing"), -1);
    // The empty key answers 0, unlike a missing key, which answers -1. The count is 0 as well, so
    // this index points at no choice.
    EXPECT_EQ(list.ComboListIndexFromKey(u""), 0);
    EXPECT_EQ(list.ComboListCountFromKey(u""), 0);
    // A macro is one piece and is not expanded here.
    EXPECT_EQ(list.ComboListCountFromKey(u"Flag"), 1);
    EXPECT_EQ(list.ComboListIndexFromKey(u"Flag"), -1);
    // The row's text is compared with the unexpanded piece. True is not equal to #Boolean#, hence
    // the -1 above; once the text is the macro itself, it matches piece 0.
    list.SetTextFromKey(u"Flag", u"#Boolean#");
    EXPECT_EQ(list.ComboListIndexFromKey(u"Flag"), 0);

    EventTrace trace(list);
    list.SetComboListIndexFromKey(u"Shape", 2);
    EXPECT_EQ(list.ListFromKey(u"Shape"), u"c");
    list.SetComboListIndexFromKey(u"Shape", 3);  // outside: the text stays, the event comes
    list.SetComboListIndexFromKey(u"Shape", -1);
    EXPECT_EQ(list.ListFromKey(u"Shape"), u"c");
    list.SetComboListIndexFromKey(u"Plain", 0);  // not a choice row: nothing
    list.SetComboListIndexFromKey(u"", 0);
    EXPECT_EQ(list.ListFromKey(u"Plain"), u"b");
    // The three events are the three writes to Shape, row 2 of 5, including the two with an index
    // outside its choices. The calls for Plain and for the empty key add none.
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {2, 5}}, {kItemChange, {2, 5}}, {kItemChange, {2, 5}}}));
}

TEST(ListboxAccess, SelectingScrollsTheRowIntoView) {
    FakeListbox list;
    list.SetItemHeight(25);
    list.AddRows(40);  // 40 rows of 25 in a list 200 high, showing its top
    EventTrace trace(list);
    list.SetListIndex(20);
    EXPECT_EQ(list.ListIndex(), 20);
    EXPECT_EQ(list.ScrollOffset(), 325);    // 21 x 25 - 200
    EXPECT_EQ(list.scrollBarValue, 4057);   // 325 / 801 x 10000
    // The maximum is the height of the rows less the view, plus one pixel: 40 x 25 - 200 + 1 =
    // 801. The scroll bar's value is the offset's share of this maximum.
    EXPECT_EQ(list.MaxScrollOffset(), 801);
    EXPECT_EQ(trace.events, (Trace{{kIndexChange, {}}}));
    // Row 13 starts at y 1; row 20 ends exactly at the bottom edge, which
    // does not count as inside.
    EXPECT_EQ(list.PaintState().FirstVisibleRow, 13);
    EXPECT_EQ(list.PaintState().LastVisibleRow, 19);

    // A row in view does not scroll.
    list.SetListIndex(16);
    // Row 16 lies between the first and last visible rows, 13 and 19, recorded by the last
    // repaint, so the offset is left alone.
    EXPECT_EQ(list.ScrollOffset(), 325);
    // The same index, or one past the rows, does nothing.
    trace.clear();
    list.SetListIndex(16);
    list.SetListIndex(40);
    list.SetListIndex(-2);
    // An index equal to the row count is already outside, and so is anything below -1. Only -1 is
    // accepted as a negative index, which is why the next call raises an event again.
    EXPECT_TRUE(trace.events.empty());
    // -1 lies before the first visible row: back to the top.
    list.SetListIndex(-1);
    EXPECT_EQ(list.ScrollOffset(), 0);
    EXPECT_EQ(list.scrollBarValue, 0);
    EXPECT_EQ(trace.events, (Trace{{kIndexChange, {}}}));
}

TEST(ListboxAccess, SelectingCommitsAnOpenEditorAndPlacesThePointer) {
    FakeListbox list;
    list.SetItemHeight(25);
    list.AddRows(10);
    list.OpenTextEditor(1, u"typed");
    list.SetMoveMouse(true);
    EventTrace trace(list);
    // The commit has to come before the index changes: the typed text belongs to row 1, where the
    // editor was opened, not to the newly selected row 3.
    list.SetListIndex(3);
    EXPECT_EQ(list.List(1), u"typed");
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {1, 10}}, {kIndexChange, {}}}));
    // The pointer's target is the selected row's top, 3 x 25 = 75 at scroll offset 0, and it is
    // given the row's height as well.
    EXPECT_EQ(list.pointerRowTop, 75);
    EXPECT_EQ(list.pointerRowHeight, 25);
}
