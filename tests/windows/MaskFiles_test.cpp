/*
 * Pins down the rules for mask files as plain calls with values in and values out: which kind a
 * file name has, how one is drawn at random, and how the picker lists, selects, previews and
 * applies them. The kinds tie the tests together: 0 is .png, 1 is .gif, 2 is .spz and -1 is no
 * mask. No test touches the disk; whether a file exists is passed in as a flag.
 */
#include "windows/MaskFiles.h"

#include <gtest/gtest.h>

#include "app/ProgramValuesGuard.h"

namespace {
// The texts are filled without a language file, so the tests can expect the built-in Chinese ones.
// The guard is a member and therefore exists before SetUp changes the program's texts.
class MaskFilesTest : public ::testing::Test {
protected:
    void SetUp() override { FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara"); }
    ProgramValuesGuard guard;
};
}  // namespace

TEST_F(MaskFilesTest, KindOfAStoredMaskByItsExtensionWhenItExists) {
    struct Case { std::u16string_view mask; bool exists; int32_t kind; };
    const Case cases[] = {
        {u"round.png", true, 0}, {u"ROUND.PNG", true, 0}, {u"snow.Gif", true, 1}, {u"frame.spz", true, 2},
        {u"frame.spz", false, -1}, {u"photo.jpg", true, -1}, {u"noext", true, -1}, {u"", true, -1},
        {u"a.png.bak", true, -1},  // the text after the last dot
        {u"..\\x.png", true, -1},  // beside the program, not in Mask: no mask the composition takes
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskKindOfFile(c.mask, c.exists), c.kind) << std::string(c.mask.begin(), c.mask.end());
    EXPECT_EQ(MaskFilePattern(0), u"*.png");
    EXPECT_EQ(MaskFilePattern(1), u"*.gif");
    EXPECT_EQ(MaskFilePattern(2), u"*.spz");
    EXPECT_TRUE(MaskFilePattern(-1).empty());
    EXPECT_TRUE(MaskFilePattern(3).empty());
}

TEST_F(MaskFilesTest, RandomPositionIsUniformOverOneToCount) {
    struct Case { double r; int32_t count, position; };
    // The position is the whole part of r * count, plus 1: 0.34 * 3 = 1.02 gives 2, 0.3333 * 3 =
    // 0.9999 gives 1, and 0.6667 * 3 = 2.0001 gives 3. A count of 0 gives 0, which is no position.
    const Case cases[] = {{0.0, 3, 1}, {0.34, 3, 2}, {0.99, 3, 3}, {0.3333, 3, 1}, {0.6667, 3, 3},
                          {0.999999999, 1, 1}, {0.5, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(RandomMaskPosition(c.r, c.count), c.position) << c.r;
    // Every position is drawn equally often over an even grid of r.
    int32_t hits[5] = {};
    // Subtracting 1 relies on positions 1 to 5. The r values 0 to 0.199 fall on position 1, the
    // next 200 on position 2, and so on.
    for (int32_t i = 0; i < 1000; ++i) ++hits[RandomMaskPosition(i / 1000.0, 5) - 1];
    for (int32_t h : hits) EXPECT_EQ(h, 200);
}

TEST_F(MaskFilesTest, PickerRowsAreTheNoneRowThenTheFilesInSearchOrder) {
    // With no files even the none row is left out, which is why the selection of an empty list is
    // -1 and not 0.
    EXPECT_TRUE(MaskPickerRows({}).empty());
    // The input is not in alphabetical order, so a sort would show. Only the last extension is cut
    // from the shown text: a.b.png becomes a.b.
    const auto rows = MaskPickerRows({u"C:\\Q\\Mask\\b.png", u"C:\\Q\\Mask\\a.b.png"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (MaskPickerRow{u"none", u"关闭模版", u"", 0}));
    EXPECT_EQ(rows[1], (MaskPickerRow{u"tpl", u"b", u"b.png", 5}));
    EXPECT_EQ(rows[2], (MaskPickerRow{u"tpl", u"a.b", u"a.b.png", 5}));
}

TEST_F(MaskFilesTest, SelectionIsTheLastExactNameElseTheNoneRow) {
    const auto rows = MaskPickerRows({u"M\\x.png", u"M\\y.png", u"M\\x.png"});
    // Row 0 is the none row, so the files sit at 1, 2 and 3; x.png is at 1 and 3, and the later
    // one wins.
    EXPECT_EQ(MaskPickerSelection(rows, u"x.png"), 3);
    EXPECT_EQ(MaskPickerSelection(rows, u"y.png"), 2);
    EXPECT_EQ(MaskPickerSelection(rows, u"X.PNG"), 0);  // case counts
    EXPECT_EQ(MaskPickerSelection(rows, u""), 0);       // not the none row's empty name by accident
    EXPECT_EQ(MaskPickerSelection({}, u"x.png"), -1);
    // The selection counts from 0 and the text from 1, so 2 of 4 reads 3/4 and -1 of 0 reads 0/0.
    EXPECT_EQ(MaskPickerStatus(2, 4), u"点击一个项目预览，双击选中的项目应用 [3/4]");
    EXPECT_EQ(MaskPickerStatus(-1, 0), u"点击一个项目预览，双击选中的项目应用 [0/0]");
}

TEST_F(MaskFilesTest, PreviewOfATemplateIsTheJpegBesideItOfAMaskTheFile) {
    EXPECT_EQ(MaskPreviewFile(2, u"C:\\Q\\Mask\\", u"frame.spz"), u"C:\\Q\\Mask\\frame.jpg");
    EXPECT_EQ(MaskPreviewFile(2, u"C:\\Q\\Mask\\", u"a.b.spz"), u"C:\\Q\\Mask\\a.b.jpg");
    EXPECT_EQ(MaskPreviewFile(0, u"C:\\Q\\Mask\\", u"round.png"), u"C:\\Q\\Mask\\round.png");
    EXPECT_EQ(MaskPreviewFile(1, u"C:\\Q\\Mask\\", u"snow.gif"), u"C:\\Q\\Mask\\snow.gif");
    EXPECT_TRUE(MaskPreviewFile(0, u"C:\\Q\\Mask\\", u"").empty());
}

TEST_F(MaskFilesTest, ApplyingARowSetsTheMaskAndAsksForGifOnlyForABorderOffGif) {
    const MaskPickerRow none{u"none", u"关闭模版", u"", 0};
    const MaskPickerRow border{u"tpl", u"snow", u"snow.gif", 5};
    // `kind`, `row` and `format` go in; the remaining fields are the expected plan.
    struct Case { int32_t kind; MaskPickerRow row; int32_t format; int32_t newKind; std::u16string_view mask; bool userMode, asks; };
    // The first two cases differ only in the format: a kind 1 row asks at format 1 and not at
    // format 2. The none row gives kind -1 even when the picker was opened for kind 0 or 1.
    const Case cases[] = {
        {1, border, 1, 1, u"snow.gif", true, true},
        {1, border, 2, 1, u"snow.gif", true, false},
        {0, {u"tpl", u"r", u"r.png", 5}, 1, 0, u"r.png", true, false},
        {2, {u"tpl", u"f", u"f.spz", 5}, 0, 2, u"f.spz", true, false},
        {1, none, 1, -1, u"", false, false},  // none: no mask, UserMode kept
        {0, none, 1, -1, u"", false, false},
    };
    for (const Case& c : cases) {
        const MaskApply a = PlanMaskApply(c.kind, c.row, c.format);
        EXPECT_EQ(a.maskKind, c.newKind);
        EXPECT_EQ(a.imageMask, c.mask);
        EXPECT_EQ(a.writesUserMode, c.userMode);
        EXPECT_EQ(a.asksGifFormat, c.asks);
    }
    EXPECT_EQ(MaskPickerCaptionId(0), 233);
    EXPECT_EQ(MaskPickerCaptionId(1), 298);
    EXPECT_EQ(MaskPickerCaptionId(2), 444);
}
