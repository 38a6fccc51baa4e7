// The rules of the restored state: the mask kind, the window's placement,
// the check marks and the radio indexes as the stored texts give them.
#include "mainwindow/RestoredState.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {
const std::u16string kMask = u"C:\\Q\\Mask\\";

TEST(MaskKind, ByExtensionWhenTheFileIsInTheMaskFolder) {
    const std::set<std::u16string> present = {kMask + u"x.PNG", kMask + u"x.gif", kMask + u"X.Spz", kMask + u"x.jpg",
                                              u"C:\\Q\\x.png"};
    const auto exists = [&](const std::u16string& p) { return present.count(p) > 0; };
    struct Case {
        const char16_t* value;
        int32_t kind;
    } cases[] = {
        {u"x.PNG", 0}, {u"x.gif", 1}, {u"X.Spz", 2},
        {u"y.png", -1},      // missing
        {u"x.jpg", -1},      // present, not a mask kind
        {u"..\\x.png", -1},  // names a file outside the folder
        {u"../x.png", -1},
        {u"", -1},
        {u"png", -1},  // no dot: the whole value is the extension, and no such file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(MaskKindOf(c.value, kMask, exists), c.kind);
    }
}

// A fake store and a screen of 19200 x 15360 twips (1280 x 1024 pixels),
// its work area above a 40-pixel task bar, a caption of 30 pixels, windows
// up to two screens wide (a second monitor right of it, 1024 x 768) and a
// screen and a bit high.
struct Placement : ::testing::Test {
    std::map<std::u16string, std::u16string> store;
    TwipsRect current{100, 200, 9000, 6000};
    static constexpr int32_t kScreenW = 19200, kScreenH = 15360;
    PlacementScreens screens{kScreenW, kScreenH, {{0, 0, 19200, 14760}, {19200, 0, 15360, 11520}}, 450, 15,
                             2 * kScreenW, kScreenH + 180};
    PlacementPlan Plan() {
        const StoredText read = [this](std::u16string_view name) -> std::optional<std::u16string> {
            const auto it = store.find(std::u16string(name));
            if (it == store.end()) return std::nullopt;
            return it->second;
        };
        return PlanPlacement(read, current, screens);
    }
};

TEST_F(Placement, MinimisedOrMaximisedReadsNoSizeOrPosition) {
    for (const char16_t* state : {u"1", u"2"}) {
        store = {{u"WindowState", state}, {u"WindowWidth", u"x"}, {u"WindowPosX", u"-99999"}};
        const PlacementPlan p = Plan();
        EXPECT_EQ(p.windowState, state[0] - u'0');
        EXPECT_FALSE(p.applyRect);
    }
}

TEST_F(Placement, NormalStatesTakeTheStoredRect) {
    // "7" is no state the window takes: normal, with the stored size.
    for (const char16_t* state : {u"0", u"7", u"x"}) {
        store = {{u"WindowState", state}, {u"WindowWidth", u"9000"}, {u"WindowHeight", u"6000"},
                 {u"WindowPosX", u"300"}, {u"WindowPosY", u"450"}};
        const PlacementPlan p = Plan();
        EXPECT_EQ(p.windowState, 0);
        ASSERT_TRUE(p.applyRect);
        EXPECT_EQ(p.rect.left, 300);
        EXPECT_EQ(p.rect.top, 450);
        EXPECT_EQ(p.rect.width, 9000);
        EXPECT_EQ(p.rect.height, 6000);
    }
}

TEST_F(Placement, DefaultsAreCentredOnTheSizeJustSet) {
    PlacementPlan p = Plan();  // nothing stored
    EXPECT_EQ(p.rect.width, 13500);
    EXPECT_EQ(p.rect.height, 9000);
    EXPECT_EQ(p.rect.left, (19200 - 13500) / 2);
    EXPECT_EQ(p.rect.top, (15360 - 9000) / 2);

    // Wider than the screen, no position stored: half the excess to the left.
    store = {{u"WindowWidth", u"24000"}};
    p = Plan();
    EXPECT_EQ(p.rect.left, -2400);
    EXPECT_EQ(p.rect.top, (15360 - 9000) / 2);

    // A size that is no number keeps the window's own; the default position
    // centres that.
    store = {{u"WindowWidth", u"wide"}};
    p = Plan();
    EXPECT_EQ(p.rect.width, 9000);
    EXPECT_EQ(p.rect.left, (19200 - 9000) / 2);
}

TEST_F(Placement, PartlyOutsideStaysWhollyOffIsCentred) {
    store = {{u"WindowPosX", u"-3000"}, {u"WindowPosY", u"14000"}};
    PlacementPlan p = Plan();
    EXPECT_EQ(p.rect.left, -3000);
    EXPECT_EQ(p.rect.top, 14000);

    store = {{u"WindowPosX", u"40000"}, {u"WindowPosY", u"-20000"}, {u"WindowWidth", u"9000"}};
    p = Plan();
    EXPECT_EQ(p.rect.width, 9000);
    EXPECT_EQ(p.rect.height, 9000);
    EXPECT_EQ(p.rect.left, (19200 - 9000) / 2);
    EXPECT_EQ(p.rect.top, (15360 - 9000) / 2);
}

// A stored size or position that would leave nothing usable on a screen:
// the window opens where its caption can be taken, at a size of use.
TEST_F(Placement, EveryStoredPlacementLeavesTheWindowOnAScreenAtAUsableSize) {
    struct Case {
        const char* what;
        std::map<std::u16string, std::u16string> stored;
        TwipsRect expected;
    };
    const std::u16string kLowest = u"-2147483648", kHighest = u"2147483647";
    const Case cases[] = {
        {"the lowest size and place",
         {{u"WindowWidth", kLowest}, {u"WindowHeight", kLowest}, {u"WindowPosX", kLowest}, {u"WindowPosY", kLowest}},
         {(19200 - 13500) / 2, (15360 - 9000) / 2, 13500, 9000}},
        {"the lowest size, no place", {{u"WindowWidth", kLowest}, {u"WindowHeight", kLowest}},
         {(19200 - 13500) / 2, (15360 - 9000) / 2, 13500, 9000}},
        {"no size at all", {{u"WindowWidth", u"0"}, {u"WindowHeight", u"-15"}, {u"WindowPosX", u"300"}},
         {300, (15360 - 9000) / 2, 13500, 9000}},
        // 419 x 299 pixels is smaller than of use, 420 x 300 is not.
        {"below the smallest of use", {{u"WindowWidth", u"6285"}, {u"WindowHeight", u"4485"}},
         {(19200 - 13500) / 2, (15360 - 9000) / 2, 13500, 9000}},
        {"the smallest of use", {{u"WindowWidth", u"6300"}, {u"WindowHeight", u"4500"}},
         {(19200 - 6300) / 2, (15360 - 4500) / 2, 6300, 4500}},
        // The largest window: 38400 x 15540; centred its caption is put at
        // the top.
        {"the highest size", {{u"WindowWidth", kHighest}, {u"WindowHeight", kHighest}},
         {(19200 - 38400) / 2, 0, 38400, 15540}},
        {"the highest place", {{u"WindowPosX", kHighest}, {u"WindowPosY", kHighest}},
         {(19200 - 13500) / 2, (15360 - 9000) / 2, 13500, 9000}},
        {"right of both monitors", {{u"WindowPosX", u"34560"}, {u"WindowPosY", u"300"}},
         {(19200 - 13500) / 2, (15360 - 9000) / 2, 13500, 9000}},
        // 119 pixels of the caption on the screen, then 120.
        {"a sliver of the caption on the screen", {{u"WindowPosX", u"-11715"}, {u"WindowPosY", u"300"}},
         {(19200 - 13500) / 2, (15360 - 9000) / 2, 13500, 9000}},
        {"enough of it", {{u"WindowPosX", u"-11700"}, {u"WindowPosY", u"300"}}, {-11700, 300, 13500, 9000}},
        {"the caption above the screen", {{u"WindowPosX", u"300"}, {u"WindowPosY", u"-15"}},
         {(19200 - 13500) / 2, (15360 - 9000) / 2, 13500, 9000}},
        {"the caption under the task bar", {{u"WindowPosX", u"300"}, {u"WindowPosY", u"14400"}},
         {(19200 - 13500) / 2, (15360 - 9000) / 2, 13500, 9000}},
        {"the caption just above it", {{u"WindowPosX", u"300"}, {u"WindowPosY", u"14310"}}, {300, 14310, 13500, 9000}},
        {"on the second monitor", {{u"WindowPosX", u"20000"}, {u"WindowPosY", u"2000"}}, {20000, 2000, 13500, 9000}},
        {"under the second monitor's bottom", {{u"WindowPosX", u"20000"}, {u"WindowPosY", u"12000"}},
         {(19200 - 13500) / 2, (15360 - 9000) / 2, 13500, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = c.stored;
        const PlacementPlan p = Plan();
        ASSERT_TRUE(p.applyRect);
        EXPECT_EQ(p.rect, c.expected);
    }
}

TEST(RestoredReadings, CheckMarksAndIndexes) {
    for (const char16_t* on : {u"1", u"True", u"true", u"-1"}) EXPECT_TRUE(ReadCheckMark(on));
    for (const char16_t* off : {u"0", u"False", u"maybe", u""}) EXPECT_FALSE(ReadCheckMark(off));
    EXPECT_EQ(ReadChoiceIndex(u"9"), std::optional<int16_t>(9));
    EXPECT_EQ(ReadChoiceIndex(u"12"), std::optional<int16_t>(12));
    EXPECT_EQ(ReadChoiceIndex(u"x"), std::nullopt);
    EXPECT_EQ(ReadChoiceIndex(u""), std::nullopt);
}

}  // namespace
