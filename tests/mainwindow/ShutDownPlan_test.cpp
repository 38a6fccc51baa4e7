// What the closing window writes: rows by key in list order, the marks with
// the window state and the toolbar in the table's order, the placement in
// twips only in the normal state; and when the exit question is asked.
#include "mainwindow/menus/ShutDownPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/Text.h"
#include "controls/ListboxTestSupport.h"

namespace {
std::vector<std::u16string> Names(const std::vector<ShutDownValue>& plan) {
    std::vector<std::u16string> names;
    for (const ShutDownValue& v : plan) names.push_back(v.name);
    return names;
}
}  // namespace

TEST(ShutDownPlan, RowsThenMarksThenPlacementInTheirOrder) {
    FakeListbox settings, editor;
    settings.AddItem(u"0", u"", u"", false, u"图片");
    settings.AddItem(u"ImageSize", u"800x600", u"", false, u"尺寸");
    settings.AddItem(u"ImageColor", u"FF", u"", false, u"颜色");
    // A second row with a key already taken writes the first row's text.
    settings.AddItem(u"ImageSize", u"1x1", u"", false, u"again");
    editor.AddItem(u"0", u"", u"", false, u"编辑元素");
    editor.AddItem(u"ElementsPos", u"15%x10%", u"", false, u"绘制位置");
    const std::set<OptionMark> on{OptionMark::ActionEnabled, OptionMark::HighQuality,
                                  OptionMark::ToolbarOpacityButton};
    const ShutDownWindow window{[&](OptionMark m) { return on.contains(m); }, 0, true, {100, 50, 900, 600, 96, 96}};
    const std::vector<ShutDownValue> plan = ShutDownPlan(&settings, &editor, window);
    const std::vector<std::u16string> expected{
        u"ImageSize", u"ImageColor", u"ImageSize", u"ElementsPos", u"ActionEnabled", u"WindowState",
        u"RefreshNow", u"OutputInfo", u"ShowExif", u"AutoShowTools", u"ImageOverwrite", u"OutputToSource",
        u"HighQuality", u"ImageRegion", u"ImageRegionAuto", u"ImageEffectSuperposition", u"ShowImageReflection",
        u"ShowImageReflectionBlurEffect", u"ImageStyle", u"ToolbarOpacityButton", u"Toolbar", u"WindowPosX",
        u"WindowPosY", u"WindowWidth", u"WindowHeight"};
    EXPECT_EQ(Names(plan), expected);
    auto text = [&](size_t i) { return plan.at(i).text; };
    EXPECT_EQ(text(0), u"800x600");
    EXPECT_EQ(text(2), u"800x600");
    EXPECT_EQ(text(3), u"15%x10%");
    EXPECT_EQ(text(4), u"True");
    EXPECT_EQ(text(5), u"0");
    EXPECT_EQ(text(6), u"False");
    EXPECT_EQ(text(12), u"True");
    EXPECT_EQ(text(19), u"True");
    EXPECT_EQ(text(20), u"True") << "the crop toolbar shown";
    EXPECT_EQ(text(21), u"1500");
    EXPECT_EQ(text(22), u"750");
    EXPECT_EQ(text(23), u"13500");
    EXPECT_EQ(text(24), u"9000");
}

// A settings row without a text (its default was an empty UI text) leaves
// the stored value alone; an element-editor row writes its empty text, as
// an element's text may be empty.
TEST(ShutDownPlan, SettingsRowsWithoutATextWriteNothing) {
    FakeListbox settings, editor;
    settings.AddItem(u"ImageRadiusTL", u"", u"", false, u"");
    settings.AddItem(u"ImageRadiusTR", u"直角", u"", false, u"");
    settings.AddItem(u"ImageFlip", u"", u"", false, u"");
    editor.AddItem(u"ElementsText", u"", u"", false, u"");
    const std::vector<ShutDownValue> plan = ShutDownPlan(&settings, &editor, {nullptr, 2, false, {}});
    ASSERT_GE(plan.size(), 2u);
    EXPECT_EQ(plan[0], (ShutDownValue{u"ImageRadiusTR", u"直角"}));
    EXPECT_EQ(plan[1], (ShutDownValue{u"ElementsText", u""}));
    for (const ShutDownValue& v : plan) EXPECT_TRUE(v.name != u"ImageRadiusTL" && v.name != u"ImageFlip") << U16ToUtf8(v.name);
}

TEST(ShutDownPlan, PlacementOnlyInTheNormalStateAndInTheScreensTwips) {
    const struct {
        int16_t state;
        OuterWindowRect outer;
        std::u16string stateText;
        std::vector<std::u16string> placement;
    } cases[] = {
        {1, {100, 50, 900, 600, 96, 96}, u"1", {}},
        {2, {100, 50, 900, 600, 96, 96}, u"2", {}},
        // 12 twips to a pixel at 120 dots per inch.
        {0, {-8, 10, 1024, 768, 120, 120}, u"0", {u"-96", u"120", u"12288", u"9216"}},
    };
    for (const auto& c : cases) {
        const std::vector<ShutDownValue> plan = ShutDownPlan(nullptr, nullptr, {nullptr, c.state, false, c.outer});
        ASSERT_GE(plan.size(), 17u);
        EXPECT_EQ(plan[1], (ShutDownValue{u"WindowState", c.stateText}));
        EXPECT_EQ(plan[16], (ShutDownValue{u"Toolbar", u"False"}));
        std::vector<std::u16string> placement;
        for (size_t i = 17; i < plan.size(); ++i) placement.push_back(plan[i].text);
        EXPECT_EQ(placement, c.placement) << "state " << c.state;
    }
}

TEST(ShutDownPlan, AsksUnlessTheStoredVersionIsOlder) {
    EXPECT_TRUE(AsksOnExit(u"39007", u"39007"));
    EXPECT_TRUE(AsksOnExit(u"39008", u"39007"));
    // After the settings reset the version reads "0".
    EXPECT_FALSE(AsksOnExit(u"0", u"39007"));
    EXPECT_FALSE(AsksOnExit(u"3900", u"39007")) << "a prefix sorts first";
}
