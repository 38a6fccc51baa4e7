/*
 * Checks how stored setting texts become the opening format, the option list and the shown choice
 * of the save options, and how the final choices become setting writes on closing. Settings reach
 * the tested functions through a callback over an in-memory map, so a test changes a setting by
 * editing the map and calling again. Formats are plain indexes from 0 to 6, and values outside
 * that range are tested beside the valid ones. The language texts must be filled first, because
 * titles and choices are compared as Chinese text.
 */
#include "windows/SaveOptions.h"

#include <gtest/gtest.h>

#include <map>

#include "app/ProgramValuesGuard.h"

namespace {
class SaveOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara"); }

    // The lambda holds `this` and looks in `stored` when called, so it sees later edits of the map
    // but must not outlive the fixture. A key stored with an empty text returns that empty text;
    // only an absent key gives the default.
    SaveSettingReader Reader() {
        return [this](std::u16string_view name, std::u16string_view defaultValue) {
            const auto it = stored.find(std::u16string(name));
            return it == stored.end() ? std::u16string(defaultValue) : it->second;
        };
    }

    // A fixture member is built before SetUp runs and destroyed after the test body, so the guard
    // spans the change of the language texts.
    ProgramValuesGuard guard;
    std::map<std::u16string, std::u16string> stored;
};
}  // namespace

TEST_F(SaveOptionsTest, OpeningFormatIsTheStoredIndexOrJpegOutsideTheList) {
    EXPECT_EQ(OpeningFormat(Reader()), 1);  // nothing stored: PNG
    struct Case { std::u16string_view stored; int32_t shown; };
    // 7 is the first index past the list. A bad value gives 0, which differs from the 1 given when
    // nothing is stored.
    const Case cases[] = {{u"0", 0}, {u"3", 3}, {u"6", 6}, {u"7", 0}, {u"-1", 0}, {u"9", 0}, {u"x", 0}};
    for (const Case& c : cases) {
        stored[u"ImageFormat"] = std::u16string(c.stored);
        EXPECT_EQ(OpeningFormat(Reader()), c.shown) << c.shown;
    }
}

TEST_F(SaveOptionsTest, EachFormatOffersItsOwnList) {
    const std::u16string resolutions = u"不设置|72|96|300|600|1200|1600|2000|2400|3000";
    struct Case { int32_t format; std::u16string_view title; std::u16string_view setting; bool quality; };
    const Case cases[] = {
        {0, u"DPI 设置", u"ImageDPI", true},  {1, u"DPI 设置", u"ImageDPI", false},
        {2, u"GIF 动画优化", u"GIFTransparent", false}, {3, u"DPI 设置", u"ImageDPI", false},
        {4, u"TGA 数据压缩", u"TGACompress", false}, {5, u"DPI 设置", u"ImageDPI", false},
        {6, u"包含 256 色", u"IconFormat", false},
    };
    for (const Case& c : cases) {
        FormatOptionList list;
        ASSERT_TRUE(OptionListForFormat(c.format, Reader(), list)) << c.format;
        EXPECT_EQ(list.title, c.title) << c.format;
        EXPECT_EQ(list.setting, c.setting) << c.format;
        EXPECT_EQ(list.choices, c.setting == u"ImageDPI" ? resolutions : u"否|是") << c.format;
        EXPECT_EQ(ShowsQuality(c.format), c.quality) << c.format;
    }
    // The values match no real option list, so a partial write before the false return would show.
    FormatOptionList untouched{u"t", u"a|b", 1, u"s"};
    EXPECT_FALSE(OptionListForFormat(7, Reader(), untouched));
    EXPECT_EQ(untouched.choices, u"a|b");  // another index leaves the list as it was
}

TEST_F(SaveOptionsTest, ShownChoiceFollowsTheStoredValueAndItsDefault) {
    FormatOptionList list;
    // Nothing stored: the first resolution, GIF and TGA on, ICON off.
    const int32_t defaults[] = {0, 0, 1, 0, 1, 0, 0};
    for (int32_t format = 0; format < kSaveFormatCount; ++format) {
        ASSERT_TRUE(OptionListForFormat(format, Reader(), list));
        EXPECT_EQ(list.shown, defaults[format]) << format;
    }
    // Assigning replaces the whole map. The four DPI formats share one setting, so they all show
    // 3. "False" and "0" both read as off, and a lowercase "true" reads as on.
    stored = {{u"ImageDPI", u"3"}, {u"GIFTransparent", u"False"}, {u"TGACompress", u"0"}, {u"IconFormat", u"true"}};
    const int32_t shown[] = {3, 3, 0, 3, 0, 3, 1};
    for (int32_t format = 0; format < kSaveFormatCount; ++format) {
        ASSERT_TRUE(OptionListForFormat(format, Reader(), list));
        EXPECT_EQ(list.shown, shown[format]) << format;
    }
    // An index the list lacks shows "不设置" rather than a stale text.
    stored[u"ImageDPI"] = u"10";
    // The resolution list has ten choices, 0 to 9, so 10 is the first index beyond it.
    ASSERT_TRUE(OptionListForFormat(1, Reader(), list));
    EXPECT_EQ(list.shown, 0);
}

TEST_F(SaveOptionsTest, QualityLabel) {
    EXPECT_EQ(QualityLabel(85), u"JPEG品质 (85%)");
    EXPECT_EQ(QualityLabel(1), u"JPEG品质 (1%)");
}

TEST_F(SaveOptionsTest, ClosingStoresTheFormatTheQualityOnlyWhenShownAndTheFormatsOption) {
    using W = std::vector<SettingWrite>;
    // The writes are compared in order: format, then quality, then the format's own option.
    // Resolutions are stored as an index, the yes/no options as "True" or "False".
    EXPECT_EQ(SettingsAtClose(0, true, 70, 2), (W{{u"ImageFormat", u"0"}, {u"ImageQuality", u"70"}, {u"ImageDPI", u"2"}}));
    EXPECT_EQ(SettingsAtClose(5, false, 70, 4), (W{{u"ImageFormat", u"5"}, {u"ImageDPI", u"4"}}));  // TIFF
    EXPECT_EQ(SettingsAtClose(3, false, 85, 0), (W{{u"ImageFormat", u"3"}, {u"ImageDPI", u"0"}}));
    EXPECT_EQ(SettingsAtClose(2, false, 85, 1), (W{{u"ImageFormat", u"2"}, {u"GIFTransparent", u"True"}}));
    EXPECT_EQ(SettingsAtClose(4, false, 85, 0), (W{{u"ImageFormat", u"4"}, {u"TGACompress", u"False"}}));
    // A choice of -1, nothing selected, is stored as "False".
    EXPECT_EQ(SettingsAtClose(6, false, 85, -1), (W{{u"ImageFormat", u"6"}, {u"IconFormat", u"False"}}));
    // A format outside the list has no option of its own, so only the index itself is written.
    EXPECT_EQ(SettingsAtClose(-1, false, 85, 0), (W{{u"ImageFormat", u"-1"}}));
}
