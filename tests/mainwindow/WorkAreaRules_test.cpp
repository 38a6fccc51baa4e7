// The work area's mouse rules: hover handles and pointers, sizing, the row
// a press picks, the box a move starts from and the texts it writes.
#include "mainwindow/canvas/WorkAreaRules.h"

#include <gtest/gtest.h>

#include "app/modLanguage.h"
#include "compose/HeadlessComposeHost.h"
#include "render/layers/ElementRecord.h"

namespace {
std::u16string Record(std::u16string pos, std::u16string size, std::u16string rule = u"XxY") {
    ElementRecord r = StartingElementRecord(u"Quillmara");
    r.ElementsPos = std::move(pos);
    r.ElementsSize = std::move(size);
    r.ElementsPos2 = std::move(rule);
    return ElementRecordText(r);
}

struct WorkAreaRulesTest : ::testing::Test {
    void SetUp() override { FillLanguageTexts(Language(), nullptr, u"Quillmara", u"Quillmara"); }
    MemoryElementList rows;
    void Add(const std::u16string& record, bool checked = true) {
        rows.AddItem(u"ScriptElements", u"", record, checked, u"");
    }
};
}  // namespace

TEST(WorkAreaRules, OriginOfAnOddWorkAreaRoundsToEven) {
    // (501 - 240) / 2 = 130.5.
    EXPECT_EQ(PictureOrigin(501, 400, 240, 180, 0, 0).x, 130);
}

TEST(WorkAreaRules, HoverHandlesAndPointers) {
    const SelectionBox box{100, 100, 50, 40};
    struct Case {
        float x, y;
        int16_t handle, pointer;
    };
    const Case cases[] = {
        {101, 101, 1, 8}, {149, 139, 2, 8}, {149, 101, 3, 6}, {101, 139, 4, 6}, {125, 100, 5, 7},
        {125, 140, 6, 7}, {150, 120, 7, 9}, {100, 120, 8, 9}, {125, 120, 0, 5}, {160, 120, -1, 0},
        // The corner squares end 3 pixels in, strictly; the top strip
        // starts beyond them, so (103, 101) is neither and lies inside.
        {103, 101, 0, 5}, {102.9f, 101, 1, 8}, {97, 100, -1, 0}, {97.1f, 100, 1, 8},
    };
    for (const Case& c : cases) {
        const int16_t h = HoverHandle(box, c.x, c.y, 3);
        EXPECT_EQ(h, c.handle) << c.x << ", " << c.y;
        EXPECT_EQ(HandlePointer(h), c.pointer) << c.x << ", " << c.y;
    }
    // An empty selection still has its handle at the work area's corner.
    EXPECT_EQ(HoverHandle({}, 1, 1, 3), 1);
}

TEST(WorkAreaRules, SizingKeepsTheBoxAboveZero) {
    const SelectionBox box{100, 100, 50, 40};
    struct Case {
        int16_t handle;
        float x, y;
        SelectionBox expected;
    };
    const Case cases[] = {
        {2, 170, 150, {100, 100, 70, 50}},
        {1, 160, 150, box},  // past the far corner: unchanged, never flipped
        {1, 90, 95, {90, 95, 60, 45}},
        {3, 160, 90, {100, 90, 60, 50}},
        {4, 90, 150, {90, 100, 60, 50}},
        {5, 0, 130, {100, 130, 50, 10}},  // a side moves one edge only
        {6, 0, 100, box},                 // zero height is refused
        {7, 120, 0, {100, 100, 20, 40}},
        {8, 149, 0, {149, 100, 1, 40}},
        {0, 130, 80, {120, 75, 50, 40}},
        {-1, 130, 80, {120, 75, 50, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizedSelection(box, c.handle, c.x, c.y, 10, 5), c.expected) << "handle " << c.handle;
}

TEST_F(WorkAreaRulesTest, PickStartsFromTheLastRow) {
    Add(Record(u"50x40", u"60x30"));
    // Hit from two pixels in: the renderer draws one pixel in.
    EXPECT_EQ(PickElementRow(rows, 240, 180, 51, 50).row, -1);
    EXPECT_EQ(PickElementRow(rows, 240, 180, 52, 50).row, 0);
    EXPECT_EQ(PickElementRow(rows, 240, 180, 110, 50).row, 0);
    EXPECT_EQ(PickElementRow(rows, 240, 180, 111, 50).row, -1);

    Add(Record(u"70x50", u"60x30"));
    const ElementRowHit top = PickElementRow(rows, 240, 180, 80, 60);
    EXPECT_EQ(top.row, 1) << "the later row lies on top";
    EXPECT_EQ(top.tested, 1);
    const ElementRowHit under = PickElementRow(rows, 240, 180, 60, 45);
    EXPECT_EQ(under.row, 0);
    EXPECT_EQ(under.tested, 2);
    // A miss leaves the first row's box, the last one tested.
    const ElementRowHit miss = PickElementRow(rows, 240, 180, 200, 170);
    EXPECT_EQ(miss.row, -1);
    EXPECT_EQ(miss.tested, 2);
    EXPECT_EQ(miss.box.left, 50);
    EXPECT_EQ(miss.box.top, 40);
}

// An element whose check box is off is not drawn: the point goes to the
// element drawn beneath it, or to none.
TEST_F(WorkAreaRulesTest, PickPassesOverElementsSwitchedOff) {
    Add(Record(u"50x40", u"60x30"));
    Add(Record(u"70x50", u"60x30"), false);
    Add(Record(u"200x150", u"30x20"), false);
    const ElementRowHit beneath = PickElementRow(rows, 240, 180, 80, 60);
    EXPECT_EQ(beneath.row, 0) << "both hold the point; the upper one is off";
    EXPECT_EQ(beneath.tested, 1);
    const ElementRowHit none = PickElementRow(rows, 240, 180, 120, 75);
    EXPECT_EQ(none.row, -1) << "only the switched-off element holds it";
    EXPECT_EQ(PickElementRow(rows, 240, 180, 210, 160).row, -1);
    EXPECT_EQ(none.box.left, 50) << "the last box tested is the first row's";
}

TEST_F(WorkAreaRulesTest, PickFindsElementsWhereTheyAreDrawn) {
    Add(Record(u"10x20", u"50x40", u"-Xx-Y"));  // left 240 - 10 - 50, top 180 - 20 - 40
    EXPECT_EQ(PickElementRow(rows, 240, 180, 200, 140).row, 0);
    EXPECT_EQ(PickElementRow(rows, 240, 180, 30, 40).row, -1);
    rows.Clear();
    Add(Record(u"15%x10%", u"50x40"));  // 36, 18
    EXPECT_EQ(PickElementRow(rows, 240, 180, 38, 20).row, 0);
    EXPECT_EQ(PickElementRow(rows, 240, 180, 37, 20).row, -1);
    rows.Clear();
    Add(Record(UiText(258), u"50x40"));  // bottom right: 190, 140
    const ElementRowHit anchored = PickElementRow(rows, 240, 180, 230, 170);
    EXPECT_EQ(anchored.row, 0);
    EXPECT_EQ(anchored.box.left, 190);
    EXPECT_EQ(anchored.box.top, 140);
}

TEST(WorkAreaRules, DragStartsWhereTheElementIsDrawn) {
    const WorkAreaPoint origin{100, 50};
    struct Case {
        const char16_t *pos, *size, *rule;
        ElementHitBox hit;
        float x, y;
        SelectionBox box;
    };
    const Case cases[] = {
        // Plain pixels from the left and top: as the editor holds them.
        {u"50x40", u"60x30", u"XxY", {50, 40, 60, 30}, 180, 105, {150, 90, 60, 30}},
        // Counted from the far edges or in percent: where the press hit it.
        {u"10x20", u"50x40", u"-Xx-Y", {180, 120, 50, 40}, 300, 190, {280, 170, 50, 40}},
        {u"15%x10%", u"50x40", u"XxY", {36, 18, 50, 40}, 140, 70, {136, 68, 50, 40}},
        // A word: the hit box centred on the pointer, halves dropped first.
        {u"中心", u"51x41", u"XxY", {95, 69, 51, 41}, 220, 140, {195, 120, 51, 41}},
        {u"60x30", u"75", u"XxY", {60, 30, 75, 40}, 201, 101, {164, 81, 75, 40}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const DragStart d = DragRectangle(c.pos, c.size, c.rule, c.hit, origin, c.x, c.y);
        EXPECT_EQ(d.box, c.box) << "case " << i;
        EXPECT_EQ(d.offsetX, c.x - c.box.left) << "case " << i;
        EXPECT_EQ(d.offsetY, c.y - c.box.top) << "case " << i;
    }
}

TEST(WorkAreaRules, PlacementAndStatusTexts) {
    const WorkAreaPoint origin{100, 50};
    // Dragged up and to the left: the corner is the smaller of each.
    EXPECT_EQ(PicturePlacement(300, 200, 220, 150, origin), (PlacementTexts{u"120x100", u"80x50"}));
    EXPECT_EQ(PicturePlacement(220, 150, 300, 200, origin), (PlacementTexts{u"120x100", u"80x50"}));
    EXPECT_EQ(PicturePlacement(220, 150, 220, 150, origin).imageSize, u"0x0");
    EXPECT_EQ(PointerStatusText(100, 50, origin), u"0 x 0");
    EXPECT_EQ(PointerStatusText(340, 230, origin), u"240 x 180");
    EXPECT_EQ(ElementBoxRows({280, 170, 50, 40}, origin), (ElementBoxTexts{u"180x120", u"50x40"}));
    EXPECT_EQ(ElementBoxRows({90, 45, 20.5f, 40}, origin), (ElementBoxTexts{u"-10x-5", u"20.5x40"}));
}
