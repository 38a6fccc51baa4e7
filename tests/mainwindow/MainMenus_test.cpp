// The main window's menu tree built on the menu model with the built-in
// texts and with language files: index runs, captions, the pop-up-only
// menus, routing of clicks and shortcuts, the output-folder caption.
#include "mainwindow/MainMenus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/ProgramValuesGuard.h"
#include "app/clsReadString.h"
#include "base/Text.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/MainMenuOptions.h"

namespace {
using Texts = std::vector<std::u16string>;

// Visits everything below the parent, each item before its own submenu. The parent itself is not
// visited, so callers that need it must visit it first, as WalkAll does.
void Walk(const MenuItem& parent, const std::function<void(const MenuItem&)>& visit) {
    for (const auto& item : parent.Items()) {
        visit(*item);
        Walk(*item, visit);
    }
}

// Visits the whole tree including the top menus, hidden ones too, in menu order.
void WalkAll(const MenuModel& menus, const std::function<void(const MenuItem&)>& visit) {
    for (const auto& top : menus.TopMenus()) {
        visit(*top);
        Walk(*top, visit);
    }
}

// The fixture fills only the texts. Each test builds the menus itself, which leaves room to put
// other texts in force first.
struct MainMenusTest : ::testing::Test {
    ProgramValuesGuard keep;
    MenuModel menus;

    // A null file gives the built-in texts. Calling this again replaces the texts in force, but
    // only menus built afterwards show the new ones.
    void UseTexts(const clsReadString* file) { FillLanguageTexts(Language(), file, u"Quillmara 1.0", u"Quillmara"); }
    // The design has to exist before the set-up steps can caption and fill it. The Help menu has
    // its own step, which comes last.
    void Build(std::u16string_view folder = u"C:\\Out") {
        BuildMainMenuDesign(menus);
        SetUpMainMenus(menus, folder);
        SetUpHelpMenu(menus);
    }
    void SetUp() override { UseTexts(nullptr); }

    // Lists the indexes in the order the items stand in the menus, unsorted, so a comparison
    // checks the position of the items as well as their numbers.
    std::vector<int16_t> Indexes(std::u16string_view name) const {
        std::vector<int16_t> out;
        WalkAll(menus, [&](const MenuItem& i) {
            if (i.Name() == name) out.push_back(i.Index());
        });
        return out;
    }
    // The captions of the visible items of a menu, as the user sees them.
    Texts Shown(std::u16string_view name, int16_t index = kNoIndex) const {
        Texts out;
        const MenuItem* menu = menus.Find(name, index);
        // An unknown menu gives an empty list, so a wrong name fails the comparison in the test
        // instead of dereferencing null.
        if (!menu) return out;
        for (const auto& item : menu->Items())
            if (item->Visible()) out.push_back(item->Caption());
        return out;
    }
    // Unlike Shown, this gathers by item name over the whole tree and keeps hidden items, so it
    // gives the elements of one array without the separators or other items standing beside them.
    Texts Captions(std::u16string_view name) const {
        Texts out;
        WalkAll(menus, [&](const MenuItem& i) {
            if (i.Name() == name) out.push_back(i.Caption());
        });
        return out;
    }
};
}  // namespace

TEST_F(MainMenusTest, ArraysKeepTheirIndexGaps) {
    Build();
    // The index is handed to the command handler together with the name, so the gaps matter:
    // closing them up would send clicks to a different case of the handler.
    EXPECT_EQ(Indexes(u"mnuImageOption"), (std::vector<int16_t>{8, 10, 11, 12, 15, 18, 20, 21, 22, 23, 25, 37, 38,
                                                                39, 40, 42, 45, 51, 52, 55, 56, 57, 60, 75}));
    EXPECT_EQ(Indexes(u"mnuOption"), (std::vector<int16_t>{1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Indexes(u"mnuAction"), (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 9, 10, 11}));
    EXPECT_EQ(Indexes(u"mnuCapture"), (std::vector<int16_t>{0, 1, 2, 10}));
    EXPECT_EQ(Indexes(u"mnuActionElements").size(), 13u);
    // Twelve elements are the entry for no light plus the eleven numbered styles.
    EXPECT_EQ(Indexes(u"mnuImageOptionLight").size(), 12u);
}

TEST_F(MainMenusTest, RunTimeArraysAreCaptionedByTheirRules) {
    Build();
    Texts light{u"无"}, draw{u"无"}, tens, window;
    // Numbers below ten get a leading zero: 1 ends in 01, while 10 and 11 stay as they are. Since
    // the entry for none is element 0, the number in a caption equals the index of its element.
    for (int i = 1; i <= 11; ++i) light.push_back(u"样式" + std::u16string(i < 10 ? u"0" : u"") + NumberText(i));
    for (int i = 1; i <= 6; ++i) draw.push_back(u"抽丝效果0" + NumberText(i));
    // Ten captions from 10% to 100%, so element i stands for (i + 1) * 10 percent; element 9 is
    // 100%.
    for (int i = 10; i <= 100; i += 10) tens.push_back(NumberText(i) + u"%");
    // Window opacity starts at 80% and goes up in steps of five: 80, 85, 90, 95, 100. Element 4 is
    // therefore 100%.
    for (int i = 80; i <= 100; i += 5) window.push_back(NumberText(i) + u"%");
    EXPECT_EQ(Captions(u"mnuImageOptionLight"), light);
    EXPECT_EQ(light[10], u"样式10");
    EXPECT_EQ(Captions(u"mnuImageOptionDraw"), draw);
    for (const char16_t* name : {u"mnuImageOptionShadowValue", u"mnuImageOptionLightValue",
                                 u"mnuImageOptionDrawValue", u"mnuOptionToolbarOpacity"})
        EXPECT_EQ(Captions(name), tens) << U16ToUtf8(name);
    EXPECT_EQ(Captions(u"mnuOptionWindowsOpacity"), window);
    EXPECT_EQ(Captions(u"mnuActionElements"),
              (Texts{u"文字", u"彩虹字", u"徽章", u"矩形", u"圆角矩形", u"圆形", u"三角形", u"箭头", u"五角星", u"图片",
                     u"月历", u"透明条", u"按钮"}));
    EXPECT_EQ(Captions(u"mnuOptionCheckerBoard"), (Texts{u"透明样式", u"背景颜色", u"主题颜色", u"黑色"}));
    EXPECT_EQ(Captions(u"mnuOptionImageCutPos"), (Texts{u"中心", u"高", u"低", u"随机", u"拉伸"}));
}

TEST_F(MainMenusTest, BarPopupOnlyMenusAndSubmenusAsShown) {
    Build();
    Texts bar;
    // The pop-up-only menus are top menus of the model as well and are kept off the bar by being
    // invisible, so they have to be filtered out here.
    for (const auto& top : menus.TopMenus())
        if (top->Visible()) bar.push_back(top->Caption());
    EXPECT_EQ(bar, (Texts{u"文件", u"编辑", u"截图", u"设置", u"帮助"}));
    // Hidden at load: the three pop-up-only menus and two Arrange items; nothing is checked.
    Texts hidden;
    bool anyChecked = false;
    WalkAll(menus, [&](const MenuItem& i) {
        // Array elements are listed as name plus index, such as mnuActionArrange0, and items
        // without an index by their name alone.
        if (!i.Visible()) hidden.push_back(i.Name() + (i.Index() == kNoIndex ? u"" : NumberText(i.Index())));
        anyChecked = anyChecked || i.Checked();
    });
    EXPECT_EQ(hidden, (Texts{u"mnuActionBase", u"mnuActionArrange0", u"mnuActionArrange1", u"mnuImageMaskBase",
                             u"mnuImageOptionBase"}));
    EXPECT_FALSE(anyChecked);

    EXPECT_EQ(menus.Find(u"mnuActionBase")->Caption(), u"元素");
    EXPECT_EQ(Shown(u"mnuActionBase"),
              (Texts{u"添加", u"复制", u"-", u"删除", u"清空", u"-", u"图层顺序", u"元素工程", u"-", u"启用"}));
    EXPECT_EQ(Shown(u"mnuAction", 6), (Texts{u"前移一层", u"后移一层"}));
    EXPECT_EQ(Shown(u"mnuImageMaskBase"),
              (Texts{u"尺寸控制", u"-", u"无", u"PNG 透明边框", u"GIF 动画边框", u"模版", u"-", u"随机选择"}));
    Texts toolbar;
    // The submenu shows the ten percentages and then a separator and the buttons-only item. The
    // last two do not belong to the mnuOptionToolbarOpacity array, whose captions are just the ten
    // percentages.
    for (int i = 10; i <= 100; i += 10) toolbar.push_back(NumberText(i) + u"%");
    toolbar.push_back(u"-");
    toolbar.push_back(u"仅按钮");
    EXPECT_EQ(Shown(u"mnuOption", 9), toolbar);
    EXPECT_EQ(Shown(u"mnuFileBase"),
              (Texts{u"打开", u"创建", u"-", u"保存", u"保存预览图", u"-", u"重新载入图片及嵌入设置", u"清除图片", u"-",
                     u"保存为模版", u"保存为卡片程序", u"-", u"批量处理", u"-", u"退出"}));
    EXPECT_EQ(Shown(u"mnuImageOptionBase").size(), 24u);
    EXPECT_EQ(Shown(u"mnuImageOptionBase").front(), u"高质量算法");
    EXPECT_EQ(Shown(u"mnuImageOptionBase").back(), u"手工绘制");
    EXPECT_EQ(Shown(u"mnuHelpBase"), (Texts{u"帮助主题", u"软件主页", u"-", u"关于"}));
}

// Checks the link between items and handler names in both directions: each command item has a name
// in the handler list, and no name in that list is left without an item.
TEST_F(MainMenusTest, EveryCommandItemReachesAHandlerAndSubmenusReachNone) {
    Build();
    const auto& names = MainMenuHandlerNames();
    Texts reached;
    std::vector<std::u16string> opensSubmenu;
    WalkAll(menus, [&](const MenuItem& i) {
        // The lookup goes by command id, as a menu click does. Items that open a submenu and
        // separators must give null, since there is no command to run for them.
        MenuItem* target = menus.CommandTarget(i.CommandId());
        if (i.HasSubmenu()) {
            EXPECT_EQ(target, nullptr);
            // Top menus have no parent and are left out of the list. An item without an index
            // appears with -1 behind its name, as in mnuImageSizeControl-1.
            if (i.Parent()) opensSubmenu.push_back(i.Name() + NumberText(i.Index()));
            return;
        }
        if (i.IsSeparator()) {
            EXPECT_EQ(target, nullptr);
            return;
        }
        // A failed ASSERT returns from this visit only; the walk goes on with the next item.
        ASSERT_EQ(target, &i);
        EXPECT_NE(std::find(names.begin(), names.end(), i.Name()), names.end()) << "no handler name for an item";
        // The elements of an array share one handler name, so a name is added only the first time
        // it is met.
        if (std::find(reached.begin(), reached.end(), i.Name()) == reached.end()) reached.push_back(i.Name());
    });
    // Equal sizes are enough here: the names reached are distinct and each was found in the
    // handler list, so a smaller count would mean a handler name without an item.
    EXPECT_EQ(reached.size(), names.size()) << "a handler name no item reaches";
    EXPECT_EQ(opensSubmenu, (Texts{u"mnuAction0", u"mnuAction6", u"mnuAction9", u"mnuImageSizeControl-1",
                                   u"mnuImageOption18", u"mnuImageOption38", u"mnuImageOption51",
                                   u"mnuImageOption52", u"mnuImageOption56", u"mnuImageOption57", u"mnuOption5",
                                   u"mnuOption9", u"mnuOption10", u"mnuOption11", u"mnuOption13"}));

    // Follows the path of a click by hand: command id to item, then the item's name and index to
    // the handler in the table. The recorder registers itself for the commands and notes each
    // call.
    CommandTable table;
    CommandRecorder recorder;
    recorder.RegisterAll(table);
    for (const MenuItem* item : {menus.Find(u"mnuImageOption", 8), menus.Find(u"mnuImageOption", 75),
                                 menus.Find(u"mnuCapture", 10), menus.Find(u"mnuOpen")}) {
        const MenuItem* target = menus.CommandTarget(item->CommandId());
        table.Dispatch(target->Name(), target->Index());
    }
    // Index 8 and 75 reach the same handler name and are told apart by the index alone. mnuOpen is
    // not an array, so its handler gets kNoIndex.
    EXPECT_EQ(recorder.calls, (std::vector<CommandRecorder::Call>{{u"mnuImageOption", 8},
                                                                   {u"mnuImageOption", 75},
                                                                   {u"mnuCapture", 10},
                                                                   {u"mnuOpen", kNoIndex}}));
    EXPECT_EQ(menus.Find(u"mnuImageOption", 8)->Caption(), u"高质量算法");
    EXPECT_EQ(menus.Find(u"mnuImageOption", 75)->Caption(), u"手工绘制");
    EXPECT_EQ(menus.Find(u"mnuCapture", 10)->Caption(), u"个人自拍 (需摄象头)");
}

// Each key text is parsed into a shortcut and looked up in the menu model. Name and index are both
// compared, because an array element such as mnuOption 1 is identified only by the two together.
TEST_F(MainMenusTest, ShortcutsReachTheirItems) {
    Build();
    struct Case {
        const char16_t* key;
        const char16_t* name;
        int16_t index;
    };
    const Case cases[] = {
        {u"Ctrl+O", u"mnuOpen", kNoIndex},   {u"Ctrl+N", u"mnuCreate", kNoIndex},
        {u"Ctrl+S", u"mnuSaveAs", kNoIndex}, {u"Ctrl+P", u"mnuSavePreview", kNoIndex},
        {u"Shift+F5", u"mnuReload", kNoIndex}, {u"Shift+Del", u"mnuClear", kNoIndex},
        {u"Ctrl+X", u"mnuExit", kNoIndex},   {u"Ctrl+V", u"mnuEdit", 0},
        {u"F5", u"mnuRefresh", kNoIndex},    {u"F8", u"mnuOption", 1},
        {u"F1", u"mnuHelp", 0},
    };
    for (const Case& c : cases) {
        const MenuItem* item = menus.ShortcutTarget(ParseShortcut(c.key));
        // Stops the test on a missing shortcut, since the lines below dereference the item.
        ASSERT_NE(item, nullptr) << U16ToUtf8(c.key);
        EXPECT_EQ(item->Name(), c.name);
        EXPECT_EQ(item->Index(), c.index);
    }
    // The function keys of the window's key handling are no menu shortcuts.
    for (const char16_t* key : {u"F3", u"F6", u"F7", u"F12"})
        EXPECT_EQ(menus.ShortcutTarget(ParseShortcut(key)), nullptr);
}

TEST_F(MainMenusTest, ALanguageFileDecidesTheCaptions) {
    clsReadString file;
    // No 131; 302 and 306 differ, and 306 is the one in force.
    file.LoadResText(u"123 Help\r\n302 Items\r\n306 Elements\r\n130 File\r\n");
    // The file's texts replace the built-in ones from SetUp. This has to happen before Build,
    // which writes the captions.
    UseTexts(&file);
    Build();
    EXPECT_EQ(menus.Find(u"mnuActionBase")->Caption(), u"Elements");
    EXPECT_EQ(menus.Find(u"mnuFileBase")->Caption(), u"File");
    const MenuItem* help = menus.Find(u"mnuHelp", 0);
    EXPECT_EQ(help->Caption(), u"帮助主题") << "131 is not in the file: built in";
    EXPECT_TRUE(help->Visible());
    EXPECT_EQ(menus.CommandTarget(help->CommandId()), help);
    // The percent captions are the same in every language; the light
    // styles' word is not in the file.
    EXPECT_EQ(menus.Find(u"mnuOptionWindowsOpacity", 4)->Caption(), u"100%");
    EXPECT_EQ(menus.Find(u"mnuImageOptionLight", 3)->Caption(), u"样式03");
}

TEST_F(MainMenusTest, OutputFolderCaptionShowsNoMnemonicAndReadsBackUnchanged) {
    // The folders cover one ampersand, no text at all, a pair plus a trailing one, and a plain
    // path without any.
    for (const std::u16string folder : {u"D:\\A&B", u"", u"C:\\&&x&", u"C:\\Users\\me\\Desktop"}) {
        // Each folder gets a model of its own, so the caption changed at the end of one pass
        // cannot reach the next.
        MenuModel fresh;
        BuildMainMenuDesign(fresh);
        SetUpMainMenus(fresh, folder);
        const MenuItem* item = fresh.Find(u"mnuOptionFolder", 0);
        // Each ampersand must appear twice in the caption: one becomes two, the three in the third
        // folder become six, and the empty folder has none.
        EXPECT_EQ(std::count(item->Caption().begin(), item->Caption().end(), u'&'),
                  2 * std::count(folder.begin(), folder.end(), u'&'));
        MainMenuOptions options(fresh);
        EXPECT_EQ(options.OutputFolder(), folder);
        // The new folder is written into the caption of the same item, so the pointer found above
        // shows the change, and OutputFolder reads it back with the doubling undone.
        options.SetOutputFolder(u"E:\\R&D");
        EXPECT_EQ(item->Caption(), u"E:\\R&&D");
        EXPECT_EQ(options.OutputFolder(), u"E:\\R&D");
    }
}
