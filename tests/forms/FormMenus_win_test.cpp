/*
 * Checks a form's menus from the model through to the native menu and back to the command
 * handlers. The fixture builds the menus while the form loads and registers one recording handler
 * under four names. The tests then change items and read the native menu's texts and state, or
 * choose items by WM_COMMAND, popup answer or shortcut key and compare the recorded calls.
 */
#include "forms/FormMenus_win.h"

#include <gtest/gtest.h>

#include "FormsTestUtil_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/TextBox_win.h"

namespace {
std::vector<std::wstring> Captions(HMENU menu) { return MenuTexts(menu); }

struct MenuForm : ::testing::Test {
    using Calls = std::vector<std::pair<std::u16string, int16_t>>;
    // Declared before form, so it is destroyed after it: the handlers registered in the form write
    // here.
    Calls calls;
    TestForm form{[this](TestForm& f) {
        MenuModel& m = f.Menus();
        MenuItem* file = m.AddTopMenu(u"mnuFileBase", u"文件");
        m.AddItem(*file, u"mnuA", 0, u"零");
        m.AddItem(*file, u"mnuA", 1, u"-");
        m.AddItem(*file, u"mnuA", 5, u"五");
        m.AddItem(*file, u"mnuOpen", kNoIndex, u"打开", ParseShortcut(u"Ctrl+O"));
        MenuItem* action = m.AddTopMenu(u"mnuActionBase", u"Action");
        m.AddItem(*action, u"mnuAction", 1, u"一");
        MenuItem* sub = m.AddItem(*action, u"mnuAction", 6, u"子菜单");
        m.AddItem(*sub, u"mnuActionArrange", 2, u"前移一层");
        // Hidden before BuildMenus, so the bar has to be built without this menu.
        action->SetVisible(false);
        f.BuildMenus();
        // Added once the native menu exists; it must land after index 5 and before mnuOpen, not at
        // the end.
        m.Load(u"mnuA", 6)->SetCaption(u"六");
        const auto record = [this](std::u16string_view name, int16_t index) { calls.emplace_back(name, index); };
        for (const char16_t* name : {u"mnuA", u"mnuOpen", u"mnuAction", u"mnuActionArrange"})
            f.Commands().Register(name, record);
    }};
    void SetUp() override { ASSERT_TRUE(form.Load()); }
    // Position 0 is the file menu, the only one on the bar while mnuActionBase is hidden.
    HMENU FileMenu() { return GetSubMenu(GetMenu(form.hWnd()), 0); }
};
}  // namespace

TEST_F(MenuForm, ArrayElementsStandInOrderAndHiddenOnesComeBackInPlace) {
    ASSERT_NE(GetMenu(form.hWnd()), nullptr);
    EXPECT_EQ(Captions(GetMenu(form.hWnd())), (std::vector<std::wstring>{L"文件"}));  // the hidden menu is off the bar
    EXPECT_EQ(Captions(FileMenu()), (std::vector<std::wstring>{L"零", L"-", L"五", L"六", L"打开\tCtrl+O"}));
    MenuItem* five = form.Menus().Find(u"mnuA", 5);
    five->SetVisible(false);
    EXPECT_EQ(Captions(FileMenu()), (std::vector<std::wstring>{L"零", L"-", L"六", L"打开\tCtrl+O"}));
    five->SetVisible(true);
    EXPECT_EQ(Captions(FileMenu()), (std::vector<std::wstring>{L"零", L"-", L"五", L"六", L"打开\tCtrl+O"}));

    five->SetChecked(true);
    five->SetEnabled(false);
    five->SetCaption(u"5");
    const UINT state = GetMenuState(FileMenu(), five->CommandId(), MF_BYCOMMAND);
    EXPECT_TRUE(state & MF_CHECKED);
    EXPECT_TRUE(state & MF_GRAYED);
    // Still the third entry: a new caption changes the item where it stands.
    EXPECT_EQ(Captions(FileMenu())[2], L"5");
    form.Unload();
}

TEST_F(MenuForm, ClicksReachTheHandlerWithNameAndIndex) {
    SendMessageW(form.hWnd(), WM_COMMAND, MAKEWPARAM(form.Menus().Find(u"mnuA", 5)->CommandId(), 0), 0);
    SendMessageW(form.hWnd(), WM_COMMAND, MAKEWPARAM(form.Menus().Find(u"mnuOpen")->CommandId(), 0), 0);
    // An item that opens a submenu and a separator carry no command.
    SendMessageW(form.hWnd(), WM_COMMAND, MAKEWPARAM(form.Menus().Find(u"mnuAction", 6)->CommandId(), 0), 0);
    SendMessageW(form.hWnd(), WM_COMMAND, MAKEWPARAM(form.Menus().Find(u"mnuA", 1)->CommandId(), 0), 0);
    // mnuA and mnuAction do have handlers, so the two missing calls come from the kind of item
    // clicked, not from an unknown name.
    EXPECT_EQ(calls, (Calls{{u"mnuA", 5}, {u"mnuOpen", kNoIndex}}));
    form.Unload();
}

TEST_F(MenuForm, AHiddenTopMenuOpensAsAPopupWithAllItsItems) {
    DialogRecorder dialogs;
    // The recorder gives this id as the user's choice; it belongs to an item one level down,
    // inside the submenu.
    dialogs.menuAnswers.push_back(form.Menus().Find(u"mnuActionArrange", 2)->CommandId());
    form.PopupMenu(*form.Menus().Find(u"mnuActionBase"));
    ASSERT_EQ(dialogs.menus.size(), 1u);
    EXPECT_EQ(dialogs.menus[0].items, (std::vector<std::wstring>{L"一", L"子菜单"}));
    // With TPM_RETURNCMD the system returns the chosen id and sends no WM_COMMAND, so PopupMenu
    // itself must see that the handler runs.
    EXPECT_TRUE(dialogs.menus[0].flags & TPM_RETURNCMD);
    EXPECT_EQ(calls, (Calls{{u"mnuActionArrange", 2}}));
    form.PopupMenu(*form.Menus().Find(u"mnuActionBase"));  // nothing chosen
    EXPECT_EQ(calls.size(), 1u);
    form.Unload();
}

TEST_F(MenuForm, ShortcutsRunThroughTheMessageLoop) {
    TextBox* text = form.Children().Add<TextBox>(u"txt");
    form.Show();
    text->SetFocus();
    // Ctrl held while O goes down, as the keyboard would send it.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // The high bit marks a key as down; the other keys keep the state just read.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    // Posted, not sent: a sent message would go straight to the text box and bypass the loop that
    // looks for shortcuts.
    PostMessageW(text->hWnd(), WM_KEYDOWN, 'O', 0);
    DoEvents();
    // Ctrl is let go before the second O, which would otherwise count as Ctrl+O again.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(calls, (Calls{{u"mnuOpen", kNoIndex}}));
    PostMessageW(text->hWnd(), WM_KEYDOWN, 'O', 0);  // O alone is a key, not a shortcut
    DoEvents();
    EXPECT_EQ(calls.size(), 1u);
    form.Unload();
}
