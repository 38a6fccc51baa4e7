// The list's rows: adding, removing, clearing and moving them, with the
// events each operation raises in order.
#include <gtest/gtest.h>

#include <functional>

#include "ListboxTestSupport.h"
#include "controls/list/ListChoices.h"

namespace {
// One operation with its setting. The rows and prepare come before the trace is connected, so
// expected holds the events of act alone. An indexAfter of -1 means that no row is selected.
struct RowCase {
    const char* name;
    int32_t rows;  // rows added (keys k0, k1 ...) before the trace starts
    std::function<void(FakeListbox&)> prepare;
    std::function<void(FakeListbox&)> act;
    Trace expected;
    int32_t countAfter;
    int32_t indexAfter;
};

// Reads the keys in row order, so a single comparison shows where each row ended up after a move.
std::vector<std::u16string> Keys(const FakeListbox& list) {
    std::vector<std::u16string> keys;
    for (int32_t i = 0; i < list.ListCount(); ++i) keys.push_back(list.ListKey(i));
    return keys;
}
}  // namespace

// Change carries an index and the new row count: -1 for adding, removing and clearing, the target
// row for a move. Removing and clearing raise IndexChange even if nothing was selected, whereas a
// move raises it just when the index really changes. Requests that would move or remove nothing
// raise no event at all. Modes 0 to 3 of SetItemArrange are up, down, top and end.
TEST(ListboxRows, OperationsRaiseTheirEventsInOrder) {
    const auto none = [](FakeListbox&) {};
    const std::vector<RowCase> cases = {
        {"add to an empty list", 0, none, [](FakeListbox& l) { l.AddItem({.ListKey = u"k", .Text = u"v"}); },
         {{kChange, {-1, 1}}}, 1, -1},
        {"a duplicate is not added", 1, none,
         [](FakeListbox& l) { l.AddItem({.ListKey = u"k0", .Text = u"v0", .checkduplicate = true}); }, {}, 1, -1},
        {"the same key without the test adds", 1, none,
         [](FakeListbox& l) { l.AddItem({.ListKey = u"k0", .Text = u"v0"}); }, {{kChange, {-1, 2}}}, 2, -1},
        {"remove -1", 3, none, [](FakeListbox& l) { l.RemoveItem(-1); }, {}, 3, -1},
        {"remove ListCount", 3, none, [](FakeListbox& l) { l.RemoveItem(3); }, {}, 3, -1},
        {"remove clears the selection", 3, [](FakeListbox& l) { l.SetListIndex(2); },
         [](FakeListbox& l) { l.RemoveItem(0); }, {{kIndexChange, {}}, {kChange, {-1, 2}}}, 2, -1},
        {"remove the only row", 1, none, [](FakeListbox& l) { l.RemoveItem(0); },
         {{kIndexChange, {}}, {kChange, {-1, 0}}}, 0, -1},
        {"clear an empty list", 0, none, [](FakeListbox& l) { l.Clear(); }, {{kIndexChange, {}}, {kChange, {-1, 0}}},
         0, -1},
        {"clear loses an open editor's text", 2, [](FakeListbox& l) { l.OpenTextEditor(1, u"typed"); },
         [](FakeListbox& l) { l.Clear(); }, {{kIndexChange, {}}, {kChange, {-1, 0}}}, 0, -1},
        {"remove commits an editor on another row first", 3, [](FakeListbox& l) { l.OpenTextEditor(2, u"typed"); },
         [](FakeListbox& l) { l.RemoveItem(0); }, {{kItemChange, {2, 3}}, {kIndexChange, {}}, {kChange, {-1, 2}}}, 2,
         -1},
        {"up from the top", 4, none, [](FakeListbox& l) { l.SetItemArrange(0, 0); }, {}, 4, -1},
        {"down from the end", 4, none, [](FakeListbox& l) { l.SetItemArrange(3, 1); }, {}, 4, -1},
        {"an unknown mode", 4, none, [](FakeListbox& l) { l.SetItemArrange(1, 4); }, {}, 4, -1},
        {"an index outside", 4, none, [](FakeListbox& l) { l.SetItemArrange(4, 0); }, {}, 4, -1},
        {"up onto the selected row", 4, [](FakeListbox& l) { l.SetListIndex(2); },
         [](FakeListbox& l) { l.SetItemArrange(3, 0); }, {{kChange, {2, 4}}}, 4, 2},
        {"down selects the moved row", 4, none, [](FakeListbox& l) { l.SetItemArrange(1, 1); },
         {{kIndexChange, {}}, {kChange, {2, 4}}}, 4, 2},
        {"to the top", 4, none, [](FakeListbox& l) { l.SetItemArrange(2, 2); }, {{kIndexChange, {}}, {kChange, {0, 4}}},
         4, 0},
        {"to the end", 4, none, [](FakeListbox& l) { l.SetItemArrange(1, 3); }, {{kIndexChange, {}}, {kChange, {3, 4}}},
         4, 3},
        {"to an index past the end goes to the top", 4, none, [](FakeListbox& l) { l.SetItemArrangeToIndex(9, 0); },
         {{kIndexChange, {}}, {kChange, {0, 4}}}, 4, 0},
        {"to the same index", 4, none, [](FakeListbox& l) { l.SetItemArrangeToIndex(2, 2); }, {}, 4, -1},
        {"to indices that meet once brought in", 4, none, [](FakeListbox& l) { l.SetItemArrangeToIndex(7, 9); }, {},
         4, -1},
        {"to an index on no rows", 0, none, [](FakeListbox& l) { l.SetItemArrangeToIndex(0, 1); }, {}, 0, -1},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListbox list;
        list.AddRows(c.rows);
        c.prepare(list);
        // Connected after prepare. In the case with an editor open on row 2 the first event is
        // therefore the commit, with the old count of 3; Change follows with 2.
        EventTrace trace(list);
        c.act(list);
        EXPECT_EQ(trace.events, c.expected);
        EXPECT_EQ(list.ListCount(), c.countAfter);
        EXPECT_EQ(list.ListIndex(), c.indexAfter);
        // Holds for every case: an editor opened in prepare is closed by the operation, its text
        // stored by RemoveItem and dropped by Clear.
        EXPECT_FALSE(list.textShown);
    }
}

TEST(ListboxRows, ANewRowTakesTheDefaults) {
    FakeListbox list;
    std::vector<ListRepaint> repaints;
    list.SetRepaintLog(&repaints);
    // AddItem returns the index of the new row, 0 for the first one.
    EXPECT_EQ(list.AddItem({.ListKey = u"k", .Text = u"v"}), 0);
    const ListboxItem& r = *list.Row(0);
    EXPECT_EQ(r.ListKey, u"k");
    EXPECT_EQ(r.Text, u"v");
    EXPECT_EQ(r.PBMax, 100);
    EXPECT_TRUE(r.Enable);
    EXPECT_EQ(r.SelectFileFilter, u"All Files|*.*");
    EXPECT_EQ(r.ForeColor, -1);
    EXPECT_EQ(r.BackColor, -1);
    EXPECT_TRUE(r.TextComment.empty() && r.TextOther.empty() && r.TextPath.empty() && r.Title.empty() &&
                r.TitleComment.empty() && r.ComboBoxItems.empty() && r.AddString.empty());
    EXPECT_FALSE(r.Image || r.ProgressBar || r.ProgressBarPoint || r.ShowTextComment || r.ItemChecked ||
                 r.SelectFileClear || r.ItemExpand);
    // The numeric fields are checked as one sum, which is 0 when they all have their default.
    EXPECT_EQ(r.Value + r.PBStartPoint + r.PBEndPoint + r.SelectThumbPictureType + r.ModeStyle, 0);
    // Adding a row repaints exactly once, under its own name as the reason.
    EXPECT_EQ(repaints, (std::vector<ListRepaint>{{0, u"AddItem"}}));

    // With Refresh off nothing paints, and Change still comes.
    list.SetRefresh(false);
    // The log still holds the entry of the first AddItem, so it is emptied before the check that
    // nothing new arrives.
    repaints.clear();
    const int32_t paints = list.paints;
    EventTrace trace(list);
    list.AddItem({.ListKey = u"k2", .Text = u"v2"});
    EXPECT_TRUE(repaints.empty());
    EXPECT_EQ(list.paints, paints);
    EXPECT_EQ(trace.events, (Trace{{kChange, {-1, 2}}}));
}

// The duplicate test is asked for per call through checkduplicate, and the flag stays set in the
// copied arguments for the later calls. The first row is added without it.
TEST(ListboxRows, TheDuplicateTestComparesAllButThePicture) {
    FakeListbox list;
    const ListItemArgs row{.ListKey = u"k", .Text = u"v", .Title = u"t", .ModeStyle = 2};
    list.AddItem(row);
    ListItemArgs again = row;
    again.checkduplicate = true;
    // The row in the list has no picture and this one has, yet the count stays at 1.
    again.Image = std::make_shared<ListPicture>();
    list.AddItem(again);
    EXPECT_EQ(list.ListCount(), 1);

    again.Title = u"T";  // case counts
    list.AddItem(again);
    EXPECT_EQ(list.ListCount(), 2);

    // A row whose progress value moved no longer matches a new row.
    list.SetValue(0, u"5");
    again.Title = u"t";
    list.AddItem(again);
    EXPECT_EQ(list.ListCount(), 3);
}

TEST(ListboxRows, MovesKeepTheOtherRowsInOrder) {
    FakeListbox list;
    list.AddRows(5);
    // Moving to the top takes row 3 out and shifts rows 0 to 2 down by one; it is not a swap with
    // row 0.
    list.SetItemArrange(3, 2);
    EXPECT_EQ(Keys(list), (std::vector<std::u16string>{u"k3", u"k0", u"k1", u"k2", u"k4"}));
    list.SetItemArrange(1, 3);
    EXPECT_EQ(Keys(list), (std::vector<std::u16string>{u"k3", u"k1", u"k2", u"k4", u"k0"}));
    // The target is the index the row has after the move: k1 leaves row 1, k2 and k4 close up, and
    // k1 goes in at 3, just before k0.
    list.SetItemArrangeToIndex(1, 3);
    EXPECT_EQ(Keys(list), (std::vector<std::u16string>{u"k3", u"k2", u"k4", u"k1", u"k0"}));
    // An index below 0 is brought in to 0, so k3 is the row that moves and it ends at 2.
    list.SetItemArrangeToIndex(-5, 2);
    EXPECT_EQ(Keys(list), (std::vector<std::u16string>{u"k2", u"k4", u"k3", u"k1", u"k0"}));
    // Keyed lookups follow the new order.
    EXPECT_EQ(list.ListIndexFromKey(u"k3"), 2);
    EXPECT_EQ(list.ListFromKey(u"k1"), u"v1");
}

// The commit has to come before the rows change places, since the editor knows its row by index.
// Stored after the move, the text would land in k3, the row that took over index 2.
TEST(ListboxRows, AMoveCommitsAnOpenEditorFirstAndRepaints) {
    FakeListbox list;
    list.AddRows(5);
    list.SetListIndex(2);
    list.OpenTextEditor(2, u"typed");
    std::vector<ListRepaint> repaints;
    list.SetRepaintLog(&repaints);
    EventTrace trace(list);
    list.SetItemArrange(3, 0);
    // The typed text went into row 2 before it moved to 3.
    EXPECT_EQ(list.List(3), u"typed");
    EXPECT_EQ(list.ListKey(3), u"k2");
    EXPECT_EQ(list.ListIndex(), 2);
    // ItemChange names row 2, where the text was stored before the move. IndexChange is absent
    // because index 2 was already selected; it now refers to k3.
    EXPECT_EQ(trace.events, (Trace{{kItemChange, {2, 5}}, {kChange, {2, 5}}}));
    ASSERT_FALSE(repaints.empty());
    // Just the last entry is compared, as the commit may repaint too before the move does.
    EXPECT_EQ(repaints.back(), (ListRepaint{0, u"ItemArrange"}));
}

TEST(ListboxRows, RemovingARowScrollsUpByItsHeight) {
    FakeListbox list;
    list.SetItemHeight(25);
    list.AddRows(40);
    list.SetListIndex(20);
    // Selecting row 20 scrolls until its lower edge is in view: 21 x 25 = 525, less the 200 of the
    // list, gives 325.
    ASSERT_EQ(list.ScrollOffset(), 325);
    list.SetItemExpanded(5, true);
    list.SetExpandItemHeight(60);
    // Row 5 is expanded to 60 pixels, so the offset falls by 60 and not by 25: 325 - 60 = 265. The
    // other rows then stay where they were on the screen.
    list.RemoveItem(5);
    EXPECT_EQ(list.ScrollOffset(), 265);
    // The bar runs from 0 to 10000 whatever the rows measure. The 39 rows left make 975 pixels,
    // the range is 975 - 199 = 776, and 3414.9 is rounded to 3415.
    EXPECT_EQ(list.scrollBarValue, 3415);  // 265 / 776 x 10000, the range of 39 rows
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_FALSE(list.timerOn);

    // A row taller than the offset takes it to 0, not below.
    FakeListbox small;
    small.SetItemHeight(25);
    small.AddRows(10);
    small.SetListIndex(9);
    // The last row ends at 250, so selecting it scrolls by 250 - 200 = 50, less than the 80 about
    // to be removed.
    ASSERT_EQ(small.ScrollOffset(), 50);
    small.SetItemExpanded(0, true);
    small.SetExpandItemHeight(80);
    small.RemoveItem(0);
    EXPECT_EQ(small.ScrollOffset(), 0);
    EXPECT_EQ(small.scrollBarValue, 0);
}

// Just row 1 is expanded. RowsHeight adds up rows 0 to the given one inclusive, so 1 gives 20 + 50
// = 70. Two indices are special: -1 is no rows and gives 0, -2 is all of them, 3 x 20 + 50 = 110.
// RowHeight(-1) gives the plain row height.
TEST(ListboxRows, RowHeightsCountExpandedRows) {
    FakeListbox list;
    list.SetItemHeight(20);
    list.AddRows(4);
    list.SetItemExpanded(1, true);
    list.SetExpandItemHeight(50);
    EXPECT_EQ(list.RowHeight(-1), 20);
    EXPECT_EQ(list.RowHeight(1), 50);
    EXPECT_EQ(list.RowsHeight(-1), 0);
    EXPECT_EQ(list.RowsHeight(0), 20);
    EXPECT_EQ(list.RowsHeight(1), 70);
    EXPECT_EQ(list.RowsHeight(-2), 110);
}

TEST(ListboxRows, ChoicesSortByCodeUnits) {
    std::vector<std::u16string> choices = {u"b", u"B", u"a"};
    // Capitals come before small letters, as B is 0x42 and a is 0x61. A sort that ignored case or
    // followed the locale would put a first.
    SortChoices(choices);
    EXPECT_EQ(choices, (std::vector<std::u16string>{u"B", u"a", u"b"}));
}
