// The settings rows without the panel, and the values the panel offers.
#include "compose/StandInSettingsRows.h"

#include <algorithm>

#include "ComposeTestSupport.h"
#include "compose/ReadImageSettings.h"
#include "compose/SettingsRowChoices.h"

namespace {
using StandInSettingsRowsTest = ComposeTest;
}

// Checks the settings rows that take the place of the panel: their order, keyed access and
// defaults, and the choices offered for each setting. Rows are built from a function that gives a
// value per key, or with defaults, and are then read by index or by key; the defaults also go
// through ReadImageSettings, to show the numbers they become. The expected order follows the
// shared field list, with a header row of key "0" and no text put before the first setting of each
// group. Indices outside the list read as empty text.
TEST_F(StandInSettingsRowsTest, OneRowPerSettingInOrderWithAHeaderBeforeEachGroup) {
    const StandInSettingsRows rows([](std::u16string_view key) { return u"v:" + std::u16string(key); });
    std::vector<std::u16string> keys;
    for (int32_t i = 0; i < rows.ListCount(); ++i) {
        keys.push_back(rows.ListKey(i));
        EXPECT_EQ(rows.List(i), keys.back() == u"0" ? u"" : u"v:" + keys.back());
    }
    std::vector<std::u16string> expected;
    for (const ImageSettingField& f : ImageSettingFields()) {
        for (std::u16string_view first : {u"ImageSize", u"ImageRadiusTL", u"ImageTornEdge1", u"ImageBackShapeFrameWidth",
                                          u"ImageShadowStyle", u"ImageSize2", u"ImageCanvasRotate", u"ImageTagRadius"})
            if (f.key == first) expected.push_back(u"0");
        expected.emplace_back(f.key);
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(rows.ListCount(), 46);
    EXPECT_EQ(rows.ListKey(46), u"");
    EXPECT_EQ(rows.List(-1), u"");
}

TEST_F(StandInSettingsRowsTest, KeyedAccessMissesQuietly) {
    StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
    rows.SetListFromKey(u"ImageFrameWidth", u"12");
    // Writing to an unknown or empty key must not add a row; the unchanged count of 46 below
    // confirms it.
    rows.SetListFromKey(u"NoSuchRow", u"1");
    rows.SetListFromKey(u"", u"1");
    EXPECT_EQ(rows.ListFromKey(u"ImageFrameWidth"), u"12");
    // Keys are matched with regard to case, so the same letters in lower case find nothing.
    EXPECT_EQ(rows.ListFromKey(u"imageframewidth"), u"");
    EXPECT_EQ(rows.ListFromKey(u"NoSuchRow"), u"");
    EXPECT_EQ(rows.ListCount(), 46);
    rows.SetRefresh(false);
    EXPECT_FALSE(rows.Refresh());
}

TEST_F(StandInSettingsRowsTest, DefaultsReadAsTheFreshPanelShowsThem) {
    const StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
    EXPECT_EQ(rows.ListFromKey(u"ImageSize"), u"原始尺寸");
    EXPECT_EQ(rows.ListFromKey(u"ImageTagRadiusColor"), u"CE");
    EXPECT_EQ(rows.ListFromKey(u"ImageSize2"), u"0x0");
    CompositionState state;
    // Turns the row texts into typed settings, which shows that each default is text the reader
    // accepts.
    ReadImageSettings(state, rows, u"", nullptr);
    const ImageSettings& s = state.Settings;
    EXPECT_EQ(s.ImageRadiusTL, 0);
    EXPECT_EQ(s.ImageShadowDepth, 3);
    EXPECT_EQ(s.ImageTagRadiusSize, 60);
    // The row's text CE is read as hexadecimal: 12 * 16 + 14 = 206. ImageTagRadiusSize, by
    // contrast, is read as decimal.
    EXPECT_EQ(s.ImageTagRadiusColor, 206);
    EXPECT_EQ(s.ImageFrameColor, 0xFFFFFF);
    EXPECT_EQ(s.ImageBackShapeColor2, 0xCDCDCD);
    EXPECT_EQ(s.ImageOpacity, 100);
    EXPECT_EQ(s.ImageFlip, 0.0f);
    EXPECT_EQ(s.ImageTagRadius, u"无");
}

TEST_F(StandInSettingsRowsTest, ChoicesOfferedByEachRow) {
    // Joins the choices with | so that one comparison covers content, order and number. The
    // separator is left out while the result is still empty, that is, before the first choice.
    auto joined = [](std::u16string_view key) {
        std::u16string out;
        for (const std::u16string& c : SettingsRowChoices(key)) out += (out.empty() ? u"" : u"|") + c;
        return out;
    };
    EXPECT_EQ(joined(u"ImageFrameWidth"), u"0|1|2|3|5|6|8|10|12|15|20|25|30|35|40|45|50|55|60|65|70|75|80|85|90");
    EXPECT_EQ(joined(u"ImageBorderFrameWidth"), u"0|1|2|3|4|5|6|7|8|9|10|12|15|20");
    EXPECT_EQ(joined(u"ImageRadiusSize3"), u"0|3|5|10|15|20|25|30|35|40|45|50|55|60|65|70|75|80|85|90");
    EXPECT_EQ(joined(u"ImageBackShapeFrameWidth"), u"0|1|2|4|6|8|10|12|14|16|18|20");
    EXPECT_EQ(joined(u"ImageTagRadiusSize"), u"5|10|15|20|25|30|40|50|60|70|80|90|100|110|120");
    EXPECT_EQ(joined(u"ImageTornEdge2"), u"0|5|10|15|20|25|30");
    EXPECT_EQ(joined(u"ImageRadiusBL"), u"圆角|直角|方折角|圆折角");
    EXPECT_EQ(joined(u"ImageBackShapeColorStyle"),
              u"透明|垂直渐变色|横向渐变色|对角渐变色1|对角渐变色2|按钮渐变色1|按钮渐变色2|按钮渐变色3|中心渐变色");
    EXPECT_EQ(joined(u"ImageShadowStyle"), u"无|阴影|扩散");
    EXPECT_EQ(joined(u"ImageTagRadius"), u"无|左上角|右上角|左下角|右下角|上面|下面|左面|右面");
    EXPECT_EQ(joined(u"ImageFlip"), u"无|X|Y|XY");
    EXPECT_EQ(joined(u"ImagePos"), u"0x0|35x35");
    // The two opacity lists differ in length by one, so they cannot be swapped for each other.
    EXPECT_EQ(SettingsRowChoices(u"ImagePNGOpacity").size(), 21u);
    EXPECT_EQ(SettingsRowChoices(u"ImageOpacityBack").size(), 20u);
    const auto angles = SettingsRowChoices(u"ImageRotate");
    // Stops the test if the length is wrong, because the entry at index 35 is read below. From
    // -350 at index 0 to 0 at index 35 is an average step of 10, and index 35 is the middle of 71
    // entries.
    ASSERT_EQ(angles.size(), 71u);
    EXPECT_EQ(angles.front(), u"-350");
    EXPECT_EQ(angles[35], u"0");
    EXPECT_TRUE(SettingsRowChoices(u"ImageFrameColor").empty()) << "a colour row opens the chooser";
    // An unknown key gives an empty list just as a colour row does, so an empty result alone does
    // not tell the two apart.
    EXPECT_TRUE(SettingsRowChoices(u"NoSuchRow").empty());
}

TEST_F(StandInSettingsRowsTest, SizeListsOfThePictureAndItsArea) {
    const auto sizes = SettingsRowChoices(u"ImageSize");
    // The checks below index up to 98, so a shorter list must end the test here.
    ASSERT_EQ(sizes.size(), 105u);
    EXPECT_EQ(sizes.front(), u"原始尺寸");
    EXPECT_EQ(sizes[10], u"112x77");
    // Together with the entry before it, this shows that the list is not sorted by ascending
    // width; the order is part of what is checked.
    EXPECT_EQ(sizes[11], u"110x107");
    EXPECT_EQ(sizes[98], u"1920x1080");
    EXPECT_EQ(sizes.back(), u"200%");
    const auto area = SettingsRowChoices(u"ImageSize2");
    ASSERT_EQ(area.size(), 74u);
    EXPECT_EQ(area.front(), u"原始尺寸");
    EXPECT_EQ(area.back(), u"800x600");
    // Sizes that the area's list must not offer. Counting them catches an entry that slipped in
    // anywhere, not just at the ends checked above.
    for (std::u16string_view left : {u"150x32", u"320x200", u"480x854", u"720x480", u"800x480", u"25%"})
        EXPECT_EQ(std::count(area.begin(), area.end(), left), 0) << testing::PrintToString(std::u16string(left));
    // The sixth entry from the end, index 68 of 74; it fixes the order near the tail, where
    // 800x600 comes last.
    EXPECT_EQ(area[area.size() - 6], u"600x800");
}
