// The live option state read and written through the menus: each mark on
// the item of its option, each radio choice in the tag of element 0.
#include "mainwindow/MainMenuOptions.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/ProgramValuesGuard.h"
#include "mainwindow/MainMenus.h"

namespace {
// Members are built in this order and destroyed in reverse: options works on menus, so menus has
// to come before it, and keep goes last, after everything that may use the program-wide values.
struct OptionsTest : ::testing::Test {
    ProgramValuesGuard keep;
    MenuModel menus;
    MainMenuOptions options{menus};
    // The texts are filled before the menus are built, because the captions are taken from them at
    // that point. The output folder is left empty here.
    void SetUp() override {
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
        BuildMainMenuDesign(menus);
        SetUpMainMenus(menus, u"");
    }
    // Collects the captions of the checked items below the top menus, in menu order, parents
    // before their children. The top menus themselves are not looked at.
    std::vector<std::u16string> CheckedCaptions() const {
        std::vector<std::u16string> out;
        // Held in a std::function because the lambda calls itself through the captured name.
        std::function<void(const MenuItem&)> walk = [&](const MenuItem& m) {
            for (const auto& i : m.Items()) {
                if (i->Checked()) out.push_back(i->Caption());
                walk(*i);
            }
        };
        for (const auto& top : menus.TopMenus()) walk(*top);
        return out;
    }
};
}  // namespace

// Sets one mark at a time and then searches the whole tree, so a mark that lands on the wrong
// item, or on two items, shows up as a different list of captions.
TEST_F(OptionsTest, EachMarkIsTheCheckOfItsOwnItem) {
    struct Case {
        OptionMark mark;
        const char16_t* caption;
        const char16_t* setting;
    };
    const Case cases[] = {
        {OptionMark::ActionEnabled, u"启用", u"ActionEnabled"},
        {OptionMark::HighQuality, u"高质量算法", u"HighQuality"},
        {OptionMark::ImageRegion, u"限制裁剪选择比率", u"ImageRegion"},
        {OptionMark::ImageRegionAuto, u"自动进入裁剪工具", u"ImageRegionAuto"},
        {OptionMark::ImageEffectSuperposition, u"效果叠加", u"ImageEffectSuperposition"},
        {OptionMark::ShowImageReflection, u"图象倒影", u"ShowImageReflection"},
        {OptionMark::ShowImageReflectionBlurEffect, u"模糊倒影", u"ShowImageReflectionBlurEffect"},
        {OptionMark::ImageStyle, u"拉伸效果", u"ImageStyle"},
        {OptionMark::RefreshNow, u"编辑模式", u"RefreshNow"},
        {OptionMark::OutputInfo, u"显示信息", u"OutputInfo"},
        {OptionMark::ShowExif, u"Exif 信息", u"ShowExif"},
        {OptionMark::AutoShowTools, u"设置栏感知", u"AutoShowTools"},
        {OptionMark::ImageOverwrite, u"覆盖提示", u"ImageOverwrite"},
        {OptionMark::OutputToSource, u"来源目录", u"OutputToSource"},
        {OptionMark::ToolbarOpacityButton, u"仅按钮", u"ToolbarOpacityButton"},
    };
    // Each pass ends by clearing its mark. Without that the next pass would find two checked
    // captions instead of one.
    for (const Case& c : cases) {
        EXPECT_FALSE(options.Checked(c.mark));
        options.SetChecked(c.mark, true);
        EXPECT_TRUE(options.Checked(c.mark));
        EXPECT_EQ(CheckedCaptions(), std::vector<std::u16string>{c.caption});
        EXPECT_EQ(SettingNameOf(c.mark), c.setting);
        options.SetChecked(c.mark, false);
    }
}

TEST_F(OptionsTest, ARadioChoiceChecksOneElementAndLivesInTheFirstTag) {
    EXPECT_EQ(options.Choice(RadioMenu::ImageLight), 0);  // nothing restored yet
    options.Choose(RadioMenu::ImageLight, 10);
    options.Choose(RadioMenu::ImageLight, 11);
    // Only the second choice is left checked. Element 0 is the entry for no light, so element 11
    // carries the caption numbered 11.
    EXPECT_EQ(CheckedCaptions(), std::vector<std::u16string>{u"样式11"});
    EXPECT_EQ(menus.Find(u"mnuImageOptionLight", 0)->Tag(), u"11");
    EXPECT_EQ(options.Choice(RadioMenu::ImageLight), 11);
    // Readers take the tag, not the check mark.
    menus.Find(u"mnuImageOptionLight", 0)->SetTag(u"4");
    EXPECT_EQ(options.Choice(RadioMenu::ImageLight), 4);

    // Check and tag sit on different items here: the check goes to element 4, the number 4 into
    // the tag of element 0.
    options.Choose(RadioMenu::WindowsOpacity, 4);
    EXPECT_EQ(menus.Find(u"mnuOptionWindowsOpacity", 0)->Tag(), u"4");
    EXPECT_TRUE(menus.Find(u"mnuOptionWindowsOpacity", 4)->Checked());
    // The toolbar array's separator and item behind it are no elements of it.
    options.SetChecked(OptionMark::ToolbarOpacityButton, true);
    options.Choose(RadioMenu::ToolbarOpacity, 9);
    EXPECT_TRUE(options.Checked(OptionMark::ToolbarOpacityButton));
    EXPECT_EQ(options.Choice(RadioMenu::ToolbarOpacity), 9);

    // The work-area background keeps no tag: its checked element is the choice.
    options.Choose(RadioMenu::CreateCheckerBoard, 2);
    EXPECT_EQ(menus.Find(u"mnuOptionCheckerBoard", 0)->Tag(), u"");
    EXPECT_EQ(options.Choice(RadioMenu::CreateCheckerBoard), 2);
    EXPECT_EQ(SettingNameOf(RadioMenu::ImageReflectionValue), u"ImageReflectionValue");
}

// A single ampersand in a menu caption marks the next letter as its mnemonic, and a doubled one is
// shown as one. Paths therefore have to be doubled on the way in and halved on the way out.
TEST(MenuCaptionOfPath, DoublesAmpersandsBothWays) {
    EXPECT_EQ(MenuCaptionOfPath(u"D:\\A&B"), u"D:\\A&&B");
    EXPECT_EQ(PathOfMenuCaption(u"D:\\A&&B"), u"D:\\A&B");
    // Runs of ampersands must survive too: three become six and come back as three, and a pair
    // already in the path becomes four, not two.
    for (const char16_t* path : {u"", u"&", u"&&&", u"C:\\x&&y\\&"})
        EXPECT_EQ(PathOfMenuCaption(MenuCaptionOfPath(path)), path);
}
