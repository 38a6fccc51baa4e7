// The crop rectangle test and reset, output format extensions and colour texts.
#include <gtest/gtest.h>

#include "compose/CompositionState.h"
#include "render/layers/CropSelection.h"
#include "render/layers/IElementList.h"

namespace {
// Stands in for the element list: the test sets the row count, and each index passed to
// SetListIndex is recorded in order, so a test can tell no call from a call with -1. The other
// members only satisfy the interface.
struct FakeList : IElementList {
    int32_t count = 0;
    std::vector<int32_t> selected;
    int32_t ListCount() const override { return count; }
    void SetListIndex(int32_t i) override { selected.push_back(i); }
    std::u16string List(int32_t) const override { return {}; }
    bool ListIndexChecked(int32_t) const override { return false; }
    std::u16string ListOther(int32_t) const override { return {}; }
    void Clear() override {}
    void AddItem(const std::u16string&, const std::u16string&, const std::u16string&, bool,
                 const std::u16string&) override {}
    void SetRefresh(bool) override {}
};

TEST(CropSelection, OnlyAllFourMinusOneMeansNoRectangle) {
    EXPECT_FALSE(HasCropSelection(CropRect{}));
    // One field that differs from -1 is enough, so 0 must not be treated as unset.
    EXPECT_TRUE(HasCropSelection(CropRect{-1, -1, 0, -1})) << "a width of 0 alone is a rectangle";
    EXPECT_TRUE(HasCropSelection(CropRect{0, -1, -1, -1}));
    EXPECT_TRUE(HasCropSelection(CropRect{10, 20, 30, 40}));
}

TEST(CropSelection, ClearDeselectsTheElementListOnlyWhenItHasRows) {
    CropRect r{1, 2, 3, 4};
    FakeList empty;
    ClearCropSelection(r, &empty);
    EXPECT_EQ(r, CropRect{});
    EXPECT_TRUE(empty.selected.empty());

    r = {1, 2, 3, 4};
    FakeList rows;
    rows.count = 3;
    ClearCropSelection(r, &rows);
    EXPECT_EQ(r, CropRect{});
    // Exactly one call with -1 is expected; the empty list above must get none, though its
    // rectangle is reset all the same.
    EXPECT_EQ(rows.selected, std::vector<int32_t>{-1});

    r = {1, 2, 3, 4};
    // The list is optional: with a null pointer the rectangle is still reset.
    ClearCropSelection(r, nullptr);
    EXPECT_EQ(r, CropRect{});
}

TEST(CropSelection, TheCompositionKeepsItsRegion) {
    CompositionState state;
    EXPECT_FALSE(HasCropSelection(state.CropRegion));
    state.CropRegion = {5, 5, 50, 50};
    EXPECT_TRUE(HasCropSelection(state.CropRegion));
    ClearCropSelection(state.CropRegion, nullptr);
    EXPECT_FALSE(HasCropSelection(state.CropRegion));
}

TEST(FormatExtension, EveryIndexAndTheFallback) {
    // Indexes just outside 0 to 6, on either side, fall back to jpg.
    const std::pair<int32_t, std::u16string> cases[] = {{0, u"jpg"}, {1, u"png"}, {2, u"gif"}, {3, u"bmp"},
                                                         {4, u"tga"}, {5, u"tif"}, {6, u"ico"}, {-1, u"jpg"},
                                                         {7, u"jpg"}};
    for (const auto& [index, ext] : cases) EXPECT_EQ(FormatExtension(index), ext) << index;
}

// The last six characters count, and shorter text reads as if zeros stood in front: ABC is 000ABC,
// so red is BC, green 0A and blue 00. That also drops the &H prefix. The bytes are listed red
// first, while the number keeps blue in its highest byte.
TEST(ColorText, DigitsAreBlueGreenRed) {
    struct Case {
        std::u16string text;
        ColorChannels rgb;
        int32_t color;
    } cases[] = {
        {u"ABC", {0xBC, 0x0A, 0x00}, 0x000ABC},
        {u"1234567", {0x67, 0x45, 0x23}, 0x234567},
        {u"zz0000", {0, 0, 0}, 0},
        {u"FF0000", {0, 0, 0xFF}, 0xFF0000},
        {u"0000ff", {0xFF, 0, 0}, 0x0000FF},
        {u"", {0, 0, 0}, 0},
        {u"12zz56", {0x56, 0, 0x12}, 0x120056},
        {u"&HFFFFFF", {0xFF, 0xFF, 0xFF}, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorTextToBytes(c.text), c.rgb) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(ColorTextToColor(c.text), c.color) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(ColorText, AnInvalidPairKeepsItsChannel) {
    const ColorChannels start{1, 2, 3};
    // Pairs are parsed independently: zz leaves blue at its starting 3 while green and red become
    // 0. In the next text the middle pair is a space and g, so green keeps 2. Without a start
    // value such a channel is 0, as in the cases above.
    EXPECT_EQ(ColorTextToBytes(u"zz0000", start), (ColorChannels{0, 0, 3}));
    EXPECT_EQ(ColorTextToBytes(u"00 g00", start), (ColorChannels{0, 2, 0}));
}
}  // namespace
