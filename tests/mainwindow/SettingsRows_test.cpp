// The settings panel's 46 rows as data: order, kinds, keys against the
// settings value table, defaults, choice lists and titles under a language
// file.
#include "mainwindow/SettingsRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PanelDefaults.h"
#include "app/ProgramValuesGuard.h"
#include "app/clsReadString.h"
#include "app/modLanguageTexts.h"
#include "base/Text.h"

namespace {
// The rows take their titles and choices from the program's language texts, so each test begins
// with those filled in from the built-in set, the null file standing for no language file.
struct SettingsRowsTest : ::testing::Test {
    ProgramValuesGuard keep;
    void SetUp() override { FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara"); }
    // The key must be in the list, as the search result is used without a check. The reference
    // points into the vector passed in, so callers keep that vector in a variable while they use
    // the row.
    static const SettingsRowDef& Row(const std::vector<SettingsRowDef>& rows, std::u16string_view key) {
        return *std::find_if(rows.begin(), rows.end(), [&](const SettingsRowDef& r) { return r.key == key; });
    }
    // A choice list is one string with "|" between the entries, so the number of parts is the
    // number of choices.
    static std::vector<std::u16string> Choices(const SettingsRowDef& row) { return SplitText(row.choices, u"|"); }
};
}  // namespace

// The 46 rows are 8 group headers and 38 settings. Headers share the key "0", so they are set
// aside before the keys are checked for duplicates.
TEST_F(SettingsRowsTest, HeadersAndKeysOfTheValueTable) {
    const auto rows = SettingsPanelRows();
    ASSERT_EQ(rows.size(), 46u);
    std::vector<std::u16string> headers;
    std::set<std::u16string> keys;
    for (const SettingsRowDef& r : rows) {
        if (r.key == u"0") {
            EXPECT_EQ(r.kind, 100);
            EXPECT_EQ(r.choices, u"");
            EXPECT_EQ(r.byDefault, u"");
            headers.push_back(r.title);
            continue;
        }
        EXPECT_TRUE(keys.insert(r.key).second) << "a key twice";
        // Comparing the two truth values checks both directions: a colour row with choices fails,
        // and so does any other row without them.
        EXPECT_EQ(r.choices.empty(), r.kind == 2) << "colour rows alone have no choices";
    }
    EXPECT_EQ(headers, (std::vector<std::u16string>{u"基本设置", u"边角设置", u"立体化设置", u"阴影设置",
                                                    u"随机撕边效果", u"标签", u"图片嵌入", u"图片旋转"}));
    // The expected keys come from the value table, picked by the exact reader text. Comparing
    // whole sets catches a row without a table entry as well as an entry without a row.
    std::set<std::u16string> panelEntries;
    for (const SettingDef& def : SettingsTable())
        if (def.readers == u"main window settings panel (load)") panelEntries.insert(def.name);
    EXPECT_EQ(keys, panelEntries);
    EXPECT_EQ(keys.size(), 38u);
}

TEST_F(SettingsRowsTest, DefaultsInTheOrderShown) {
    std::vector<std::u16string> shown;
    // Headers go into the same list in brackets, so a default that slips into another group shows
    // up as a difference.
    for (const SettingsRowDef& r : SettingsPanelRows()) shown.push_back(r.key == u"0" ? u"[" + r.title + u"]" : r.byDefault);
    EXPECT_EQ(shown, PanelDefaultsShown());
}

TEST_F(SettingsRowsTest, ChoiceListsInFull) {
    const auto rows = SettingsPanelRows();
    // One row of each list, in the order the lists are given.
    const std::pair<const char16_t*, size_t> counts[] = {
        {u"ImageSize", 105}, {u"ImageSize2", 74}, {u"ImageFrameWidth", 25}, {u"ImagePNGOpacity", 21},
        {u"ImageOpacity", 20}, {u"ImageBorderFrameWidth", 14}, {u"ImageRadiusTL", 4}, {u"ImageRadiusSize1", 20},
        {u"ImageBackShapeFrameWidth", 12}, {u"ImageBackShapeColorStyle", 9}, {u"ImageShadowStyle", 3},
        {u"ImageShadowDepth", 10}, {u"ImageTornEdge1", 7}, {u"ImageTagRadius", 9}, {u"ImageTagRadiusSize", 15},
        {u"ImagePos", 2}, {u"ImageRotate", 71}, {u"ImageFlip", 4},
    };
    // The key is added to the message because the loop would otherwise not tell which list has the
    // wrong length.
    for (const auto& [key, count] : counts) EXPECT_EQ(Choices(Row(rows, key)).size(), count) << U16ToUtf8(key);

    const auto sizes = Choices(Row(rows, u"ImageSize"));
    EXPECT_EQ(sizes.front(), u"原始尺寸");
    EXPECT_EQ(sizes.back(), u"200%");
    // The sizes are not sorted by number: 112x77 comes before 110x107, and this order must stay.
    EXPECT_LT(std::find(sizes.begin(), sizes.end(), u"112x77"), std::find(sizes.begin(), sizes.end(), u"110x107"));
    const auto embedded = Choices(Row(rows, u"ImageSize2"));
    EXPECT_EQ(std::count(embedded.begin(), embedded.end(), u"0x0"), 0);
    EXPECT_EQ(embedded.back(), u"800x600");
    // The angles run from -350 to 350 in steps of 10, which makes 71 entries with 0 at index 350 /
    // 10 = 35.
    const auto angles = Choices(Row(rows, u"ImageRotate"));
    EXPECT_EQ(angles[0], u"-350");
    EXPECT_EQ(angles[35], u"0");
    EXPECT_EQ(angles[70], u"350");
    EXPECT_EQ(Row(rows, u"ImageCanvasRotate").choices, Row(rows, u"ImageRotate").choices);
    EXPECT_EQ(Row(rows, u"ImageBackShapeColorStyle").choices,
              u"透明|垂直渐变色|横向渐变色|对角渐变色1|对角渐变色2|按钮渐变色1|按钮渐变色2|按钮渐变色3|中心渐变色");
    EXPECT_EQ(Row(rows, u"ImageFlip").choices, u"无|X|Y|XY");
    EXPECT_EQ(Row(rows, u"ImageTagRadius").choices, u"无|左上角|右上角|左下角|右下角|上面|下面|左面|右面");
}

// The built-in titles are checked first, then a small language file replaces three texts and the
// rows are built anew.
TEST_F(SettingsRowsTest, TitlesJoinTwoTextsAndFollowTheLanguageFile) {
    auto rows = SettingsPanelRows();
    EXPECT_EQ(Row(rows, u"ImagePNGOpacity").title, u"背景透明度");
    EXPECT_EQ(Row(rows, u"ImageOpacity").title, u"全局透明度");
    EXPECT_EQ(Row(rows, u"ImageRadiusBR").title, u"右下角样式");
    EXPECT_EQ(Row(rows, u"ImageCanvasRotate").title, u"画布旋转");

    // A file of one text: the rows it titles take it, every other title,
    // default and choice stays built in.
    const auto builtin = rows;
    // Each line of the file is a text number, a space and the text. Number 141 titles five rows,
    // 255 is the default of ImageSize and 250 is one choice of ImageShadowStyle.
    clsReadString file;
    file.LoadResText(u"141 Corner size\r\n255 Own size\r\n250 Shadow\r\n");
    FillLanguageTexts(Language(), &file, u"Quillmara 1.0", u"Quillmara");
    // The rows must be fetched again after the texts change; builtin still holds the earlier
    // titles to compare with.
    rows = SettingsPanelRows();
    std::vector<std::u16string> retitled;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Comparing by index relies on the language file leaving the number and order of the rows
        // alone.
        if (rows[i].title == u"Corner size") retitled.push_back(rows[i].key);
        else EXPECT_EQ(rows[i].title, builtin[i].title) << U16ToUtf8(rows[i].key);
    }
    EXPECT_EQ(retitled, (std::vector<std::u16string>{u"ImageRadiusSize1", u"ImageRadiusSize2", u"ImageRadiusSize3",
                                                     u"ImageRadiusSize4", u"ImageTagRadiusSize"}));
    EXPECT_EQ(Row(rows, u"ImageSize").byDefault, u"Own size");
    EXPECT_EQ(Row(rows, u"ImageShadowStyle").byDefault, u"无");
    // Only the middle choice comes from the file; its neighbours keep the built-in text, so one
    // list can mix languages.
    EXPECT_EQ(Row(rows, u"ImageShadowStyle").choices, u"无|Shadow|扩散");
    EXPECT_EQ(Row(rows, u"ImageRadiusTL").byDefault, u"圆角");
}
