// The settings grid's handlers over rows that raise ItemChange on every
// write, as the list does: an edit composes once, bulk writes never.
#include "compose/SettingsGridEvents.h"

#include <gtest/gtest.h>

#include <optional>

#include "ComposeTestSupport.h"
#include "RecordingToolkit.h"
#include "app/modLanguage.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/StandInSettingsRows.h"

namespace {
// Drives the settings grid's event handlers with rows that call back on each keyed write, and
// counts the compositions that result. A write passes from the rows to the handlers, on to the
// composition, and ends as "show" entries in the recorded toolkit log. The rows' refresh switch
// separates a user's edit from a bulk write, and the host reads that same switch. The fixture
// first composes an 800x600 picture and clears the log, so counts start at zero. Callbacks begin
// only once the rows have been given their handler pointer.
class RaisingRows : public StandInSettingsRows {
public:
    RaisingRows() : StandInSettingsRows(StandInSettingsRows::WithDefaults()) {}
    // Stores the value first, so the handler already finds the new text in the row. Only the first
    // row with the key is reported; a key without a row raises nothing.
    void SetListFromKey(std::u16string_view key, std::u16string_view text) override {
        StandInSettingsRows::SetListFromKey(key, text);
        for (int32_t i = 0; i < ListCount(); ++i)
            if (ListKey(i) == key) {
                // The pointer is null until the fixture sets it, so earlier writes stay silent.
                if (events) events->ItemChange(i, ListCount());
                return;
            }
    }
    int32_t IndexOf(std::u16string_view key) const {
        for (int32_t i = 0; i < ListCount(); ++i)
            if (ListKey(i) == key) return i;
        // The same -1 stands for "no row" in the direct handler calls below.
        return -1;
    }
    SettingsGridEvents* events = nullptr;
};

class GridTest : public ComposeTest {
protected:
    // Builds the chain in dependency order: the host takes the rows, the composition takes the
    // host, the handlers take the composition. The rows get their pointer back to the handlers
    // last.
    void SetUp() override {
        ComposeTest::SetUp();
        App().Window.Set(WindowState::Idle);
        rows.emplace();
        host.emplace(*rows);
        // Lets a test's SetRefresh(false) be seen through the host as well, since it reads the
        // rows' own switch.
        host->refreshOf = [this] { return rows->Refresh(); };
        // Only the ImageSize row has a title; the tooltip test relies on the others having none.
        host->titleOf = [this](int32_t i) { return i == rows->IndexOf(u"ImageSize") ? UiText(138) : u""; };
        composition.emplace(App(), state, *host, toolkit);
        events.emplace(*composition);
        rows->events = &*events;
        host->fixedTick = 0;
        host->files[u"D:\\a.jpg"] = PictureBytes("800x600");
        composition->OpenImage(u"D:\\a.jpg");
        // With refresh off this write composes nothing; the explicit CreateImage below makes the
        // starting composition.
        rows->SetRefresh(false);
        rows->SetListFromKey(u"ImageSize", u"800x600");
        rows->SetRefresh(true);
        composition->CreateImage();
        // Drops what the setup itself logged, so each test counts only its own compositions.
        toolkit.log.clear();
    }
    // Counts the "show" entries since the log was last cleared; a composition that is refused
    // before showing does not count.
    size_t Compositions() const { return toolkit.Only({"show"}).size(); }

    // Members are destroyed in reverse order, so the handlers and the composition go before the
    // host and rows they refer to. Keep this order when adding members.
    std::optional<RaisingRows> rows;
    std::optional<HeadlessComposeHost> host;
    CompositionState state;
    RecordingToolkit toolkit;
    std::optional<Composition> composition;
    std::optional<SettingsGridEvents> events;
};

TEST_F(GridTest, AnEditComposesOnceAndBulkWritesNever) {
    rows->SetListFromKey(u"ImageFrameWidth", u"5");
    EXPECT_EQ(Compositions(), 1u);
    EXPECT_EQ(state.Settings.ImageFrameWidth, 5);
    rows->SetRefresh(false);
    rows->SetListFromKey(u"ImageFrameWidth", u"6");
    rows->SetListFromKey(u"ImageOpacity", u"50");
    rows->SetRefresh(true);
    // Still the one from the first edit: neither the two writes nor switching refresh back on
    // composes.
    EXPECT_EQ(Compositions(), 1u);
    // Nothing while the window is not ready and no composition runs (it
    // loads, a panel slides); a header row (index -1) neither.
    App().Window.Set(WindowState::Loading);
    rows->SetListFromKey(u"ImageFrameWidth", u"7");
    App().Window.Set(WindowState::Idle);
    events->ItemChange(-1, rows->ListCount());
    EXPECT_EQ(Compositions(), 1u);
}

// Keys typed while a composition runs reach the grid from the messages it
// lets run: each change stays in its row and one composition after the
// running one shows the last of them.
TEST_F(GridTest, EditsWhileComposingAreComposedOnceAfterwardsWithTheLastValue) {
    int32_t pumps = 0;
    host->pumped = [&] {
        // The follow-up composition pumps messages too; without this guard it would make the edits
        // again.
        if (++pumps > 1) return;
        rows->SetListFromKey(u"ImageFrameWidth", u"6");
        rows->SetListFromKey(u"ImageFrameWidth", u"9");
        EXPECT_EQ(Compositions(), 0u) << "none inside the running one";
    };
    // This edit starts the first composition; 6 and 9 arrive while it runs, so one more follows
    // and shows 9, two in all.
    rows->SetListFromKey(u"ImageFrameWidth", u"5");
    EXPECT_EQ(Compositions(), 2u);
    EXPECT_EQ(state.Settings.ImageFrameWidth, 9);
    EXPECT_TRUE(App().ReadyFlag());
}

// Enter in a choice row's typed field raises the change for the commit and
// once more; the value composed already composes nothing more.
TEST_F(GridTest, OneCommitRaisedTwiceComposesOnce) {
    const int32_t size = rows->IndexOf(u"ImageSize");
    for (const char16_t* typed : {u"100000x100000", u"1600x1200"}) {
        // Refresh is off for the write so that it raises nothing that counts; the two direct calls
        // then play the commit and its repeat.
        rows->SetRefresh(false);
        rows->SetListFromKey(u"ImageSize", typed);
        rows->SetRefresh(true);
        events->ItemChange(size, rows->ListCount());
        events->ItemChange(size, rows->ListCount());
    }
    // Four calls in all: the refused size gives one message and no composition, the accepted one
    // gives one composition and no message.
    EXPECT_EQ(host->messages, std::vector<std::u16string>{UiText(336)}) << "the refused size's box once";
    EXPECT_EQ(Compositions(), 1u) << "the accepted size";
    EXPECT_EQ(App().OutputWidth, 1600);
    // Another composition since: the same value edited again composes.
    composition->CreateImage();
    // Removes the entry of the CreateImage above, leaving only what the next call adds.
    toolkit.log.clear();
    events->ItemChange(size, rows->ListCount());
    EXPECT_EQ(Compositions(), 1u);
}

// The old size is 800x600, a ratio of 4:3. 1600x1200 has the same ratio and keeps the crop;
// 1000x600 is 5:3 and drops it. A percentage drops it too, although 50% would scale both sides
// alike.
TEST_F(GridTest, ANewSizeKeepsTheCropOnlyAtTheSameAspect) {
    struct Case {
        std::u16string size;
        bool kept;
    };
    const Case cases[] = {{u"1600x1200", true}, {u"1000x600", false}, {UiText(255), false}, {u"50%", false}};
    for (const Case& c : cases) {
        // Narrows each UTF-16 unit to a char, which is enough for a label in a failure message but
        // garbles text outside ASCII.
        SCOPED_TRACE(std::string(c.size.begin(), c.size.end()));
        rows->SetRefresh(false);
        rows->SetListFromKey(u"ImageSize", u"800x600");
        // A value other than 0x0, so that the reset by the size edit can be seen.
        rows->SetListFromKey(u"ImagePos", u"5x5");
        rows->SetListFromKey(u"ImageSize2", u"0x0");
        rows->SetRefresh(true);
        composition->CreateImage();
        // Set after the composition and directly in the state, so the edit below is what decides
        // whether it stays.
        state.CropRegion = {1, 2, 300, 200};
        toolkit.log.clear();
        rows->SetListFromKey(u"ImageSize", c.size);
        EXPECT_EQ(HasCropSelection(state.CropRegion), c.kept);
        EXPECT_EQ(rows->ListFromKey(u"ImagePos"), u"0x0");
        EXPECT_EQ(rows->ListFromKey(u"ImageSize2"), u"0x0");
        // The handler's own reset of ImagePos goes through rows that raise on every write, yet
        // only the edit itself may compose.
        EXPECT_EQ(Compositions(), 1u);
        // Refresh must be on again afterwards, or later edits would be taken for bulk writes.
        EXPECT_TRUE(rows->Refresh());
    }
}

TEST_F(GridTest, AnEditClosesTheCropViewThenComposes) {
    // Starts as if the crop view covered the work area; the edit has to undo both flags before the
    // picture shows.
    host->cropViewShown = true;
    host->workAreaVisible = false;
    rows->SetListFromKey(u"ImageOpacity", u"80");
    EXPECT_FALSE(host->cropViewShown);
    EXPECT_TRUE(host->workAreaVisible);
    EXPECT_EQ(Compositions(), 1u);
}

TEST_F(GridTest, TooltipAndKeys) {
    const int32_t size = rows->IndexOf(u"ImageSize");
    events->MouseMove(1, 0, 3, 4, size);
    EXPECT_EQ(host->tooltip, u"图片尺寸 [800x600]");
    rows->SetRefresh(false);
    // The row now has neither a title nor a value, so the tooltip expected for it is empty.
    rows->SetListFromKey(u"ImageOpacity", u"");
    rows->SetRefresh(true);
    events->MouseMove(1, 0, 3, 4, rows->IndexOf(u"ImageOpacity"));
    EXPECT_EQ(host->tooltip, u"");
    // Brings back a filled tooltip first, so the move to row -1 proves that it is cleared.
    events->MouseMove(1, 0, 3, 4, size);
    events->MouseMove(1, 0, 3, 4, -1);
    EXPECT_EQ(host->tooltip, u"");
    events->KeyDown(0x71, 1);
    // Both arguments reach the host unchanged and in the same order.
    EXPECT_EQ(host->keys, (std::vector<std::pair<int32_t, int32_t>>{{0x71, 1}}));
}
}  // namespace
