// The main window loaded in the test process with a settings key of its
// own and every menu handler replaced by a recorder: the menu bar, the
// pop-up-only menus, clicks and shortcuts reaching (name, index), the keys
// a text box keeps, the output-folder caption and the settings panel.
#include "mainwindow/frmMain_win.h"

#include <gtest/gtest.h>

#include "MainWindowInTest.h"
#include "PanelDefaults.h"
#include "app/ProgramValuesGuard.h"
#include "app/clsReadString.h"
#include "app/modCommon_win.h"
#include "app/modLanguageTexts.h"
#include "app/modRegistry_win.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "controls/list/ctlListbox_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/FormMenus_win.h"
#include "forms/MessageLoop_win.h"
#include "mainwindow/MainCommands.h"

namespace {
using Calls = std::vector<CommandRecorder::Call>;
using Texts = std::vector<std::wstring>;

// Loads the main window with recorders in place of the menu handlers and checks which (name,
// index) each click, pop-up choice or shortcut reaches. LoadForm registers the recorder and then
// loads; the tests afterwards read the real Win32 menus, send commands or post keys and compare
// the recorded calls. The later tests look at the settings panel and at captions taken from stored
// settings or a language file, which therefore have to be in place before LoadForm. The recorder
// keeps its calls until a test clears them.
struct MainForm : ::testing::Test {
    ProgramValuesGuard keep;
    MainWindowInTest window{L"QuillmaraMenusTest"};
    std::unique_ptr<frmMain>& form = window.form;
    CommandRecorder recorder;

    void TearDown() override { window.Unload(); }
    void Store(const wchar_t* name, const std::wstring& value) { window.Store(name, value); }
    void LoadForm() {
        // Make gives the form before it is loaded, so the recorder is already in place when Load
        // runs.
        recorder.RegisterAll(window.Make().Commands());
        ASSERT_TRUE(window.Load());
    }
    HMENU Bar() const { return GetMenu(form->hWnd()); }
    // Gives the number Windows uses for the item in WM_COMMAND, or 0 if there is no such item. It
    // needs a loaded form.
    UINT IdOf(std::u16string_view name, int16_t index = kNoIndex) {
        MenuItem* item = form->Menus().Find(name, index);
        return item ? item->CommandId() : 0;
    }
    // Sent and not posted, so the window has dealt with the command by the time this returns and
    // the calls can be compared at once.
    void Command(UINT id) { SendMessageW(form->hWnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // A key as the keyboard brings it: posted to the window with the focus,
    // Ctrl or Shift held, through the forms' loop.
    static void Key(HWND target, WPARAM key, BYTE modifier) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        // The high bit marks a key as held. The modifier has to stay down until DoEvents has
        // handled the posted messages, because a shortcut is recognised only then; it is released
        // afterwards. A modifier of 0 changes an entry that belongs to no key, which is how F8 is
        // pressed alone.
        state[modifier] = 0x80;
        SetKeyboardState(state);
        PostMessageW(target, WM_KEYDOWN, key, 1);
        // The top two bits say that the key was down before and is now released, as Windows sets
        // them for a key-up; the low 1 is the repeat count.
        PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        DoEvents();
        state[modifier] = 0;
        SetKeyboardState(state);
    }
};
}  // namespace

TEST_F(MainForm, MenuBarAndThePopupOnlyMenus) {
    LoadForm();
    EXPECT_EQ(MenuTexts(Bar()), (Texts{L"文件", L"编辑", L"截图", L"设置", L"帮助"}));
    EXPECT_EQ(MenuTexts(GetSubMenu(Bar(), 0)),
              (Texts{L"打开\tCtrl+O", L"创建\tCtrl+N", L"-", L"保存\tCtrl+S", L"保存预览图\tCtrl+P", L"-",
                     L"重新载入图片及嵌入设置\tShift+F5", L"清除图片\tShift+Del", L"-", L"保存为模版",
                     L"保存为卡片程序", L"-", L"批量处理", L"-", L"退出\tCtrl+X"}));
    // The toolbar-transparency submenu of the Option menu.
    Texts toolbar;
    for (int i = 10; i <= 100; i += 10) toolbar.push_back(std::to_wstring(i) + L"%");
    toolbar.push_back(L"-");
    toolbar.push_back(L"仅按钮");
    EXPECT_EQ(MenuTexts(GetSubMenu(GetSubMenu(Bar(), 3), 6)), toolbar);

    // While this exists, pop-up menus are recorded instead of opened. With no answers given
    // nothing is chosen, so the recorder has no calls after the three menus.
    DialogRecorder dialogs;
    form->PopupMenu(*form->ActionMenu());
    form->PopupMenu(*form->MaskMenu());
    form->PopupMenu(*form->ImageMenu());
    ASSERT_EQ(dialogs.menus.size(), 3u);
    EXPECT_EQ(dialogs.menus[0].items,
              (Texts{L"添加", L"复制", L"-", L"删除", L"清空", L"-", L"图层顺序", L"元素工程", L"-", L"启用"}));
    EXPECT_EQ(dialogs.menus[1].items,
              (Texts{L"尺寸控制", L"-", L"无", L"PNG 透明边框", L"GIF 动画边框", L"模版", L"-", L"随机选择"}));
    EXPECT_EQ(dialogs.menus[2].items.size(), 24u);
    EXPECT_TRUE(recorder.calls.empty());
    // Arrange shows two items, the element submenu all thirteen.
    const MenuItem* arrange = form->Menus().Find(u"mnuAction", 6);
    size_t shown = 0;
    // Adds 1 for each visible item, since a bool counts as 0 or 1.
    for (const auto& item : arrange->Items()) shown += item->Visible();
    EXPECT_EQ(shown, 2u);
}

TEST_F(MainForm, ClicksPopupChoicesAndShortcutsReachTheirHandlers) {
    LoadForm();
    DialogRecorder dialogs;
    // One answer is used up by each PopupMenu below, in this order. The numbers come from the
    // loaded menus, so this has to follow LoadForm.
    dialogs.menuAnswers = {IdOf(u"mnuImageOption", 8), IdOf(u"mnuImageOption", 75), IdOf(u"mnuActionArrange", 3)};
    form->PopupMenu(*form->ImageMenu());
    form->PopupMenu(*form->ImageMenu());
    form->PopupMenu(*form->ActionMenu());
    // The webcam item as the system menu numbers it, and items that only
    // open a submenu.
    Command(GetMenuItemID(GetSubMenu(Bar(), 2), 3));
    // This item and the next two open submenus, so their commands reach no handler and the
    // expected list ends with mnuCapture.
    Command(IdOf(u"mnuOption", 9));
    Command(IdOf(u"mnuAction", 0));
    Command(IdOf(u"mnuImageSizeControl"));
    EXPECT_EQ(recorder.calls, (Calls{{u"mnuImageOption", 8}, {u"mnuImageOption", 75}, {u"mnuActionArrange", 3},
                                     {u"mnuCapture", 10}}));
    recorder.calls.clear();

    // The focus on the settings panel, no editor open.
    form->Listbox1()->SetFocus();
    Key(GetFocus(), 'O', VK_CONTROL);
    Key(GetFocus(), 'X', VK_CONTROL);
    Key(GetFocus(), VK_F8, 0);
    EXPECT_EQ(recorder.calls, (Calls{{u"mnuOpen", kNoIndex}, {u"mnuExit", kNoIndex}, {u"mnuOption", 1}}));
    recorder.calls.clear();

    // Not while the window is not ready.
    App().Window.Set(WindowState::Loading);
    Key(GetFocus(), 'O', VK_CONTROL);
    // Set back before the check, so the window is not left in its loading state when it is
    // unloaded.
    App().Window.Set(WindowState::Idle);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(MainForm, ATextEditorKeepsItsCutAndPasteKeys) {
    LoadForm();
    // Rows are 25 high, so a click at y = 37 falls into the second one, which covers 25 to 49.
    ctlListbox* list = form->Listbox1();
    // The row of ImageSize (the second) opens its list editor.
    SendMessageW(list->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 37));
    SendMessageW(list->hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(150, 37));
    DoEvents();
    ComboBox* combo = list->ComboEditor();
    ASSERT_TRUE(combo->Visible());
    // Closes the dropped list, so that the keys below act on the text and not on the list.
    SendMessageW(combo->hWnd(), CB_SHOWDROPDOWN, FALSE, 0);
    // From 0 to -1 selects the whole text, so Ctrl+X empties the box.
    SendMessageW(combo->hWnd(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    // The focus is on the edit window inside the combo box, not on the combo box itself; keys have
    // to be posted there to be seen as typed into a text box.
    HWND edit = GetFocus();
    wchar_t cls[16] = {};
    GetClassNameW(edit, cls, 16);
    ASSERT_EQ(lstrcmpiW(cls, L"Edit"), 0) << "the combo's edit part has the focus";
    ASSERT_EQ(combo->Text(), u"原始尺寸");

    Key(edit, 'X', VK_CONTROL);
    EXPECT_TRUE(recorder.calls.empty()) << "Ctrl+X in a text box asks nothing";
    EXPECT_EQ(combo->Text(), u"");
    std::wstring clip;
    // The clipboard is shared by all programs and may be held by another one; clip then stays
    // empty and the comparison below fails.
    if (OpenClipboard(nullptr)) {
        if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
            clip = static_cast<const wchar_t*>(GlobalLock(h));
            GlobalUnlock(h);
        }
        CloseClipboard();
    }
    EXPECT_EQ(clip, L"原始尺寸");
    Key(edit, 'V', VK_CONTROL);
    // Shift+Del is also the shortcut of a File menu item, yet in a text box it stays an editing
    // key and records nothing.
    Key(edit, VK_DELETE, VK_SHIFT);
    EXPECT_TRUE(recorder.calls.empty());
    // Other shortcuts still run from the editor.
    Key(edit, 'O', VK_CONTROL);
    EXPECT_EQ(recorder.calls, (Calls{{u"mnuOpen", kNoIndex}}));
}

// A caption the file does not give (131) keeps its built-in text.
TEST_F(MainForm, ALanguageFileWithoutACaptionKeepsTheBuiltInOne) {
    clsReadString file;
    file.LoadResText(u"123 Help\r\n302 Items\r\n306 Elements\r\n");
    // The texts have to be filled before LoadForm, as the menus take their captions while the form
    // loads.
    FillLanguageTexts(Language(), &file, u"Quillmara 1.0", u"Quillmara");
    LoadForm();
    const Texts help = MenuTexts(GetSubMenu(Bar(), 4));
    ASSERT_EQ(help.size(), 4u);
    EXPECT_EQ(help[0], L"帮助主题\tF1");
    EXPECT_EQ(form->ActionMenu()->Caption(), u"Elements");
    Command(GetMenuItemID(GetSubMenu(Bar(), 4), 0));
    EXPECT_EQ(recorder.calls, (Calls{{u"mnuHelp", 0}}));
}

TEST_F(MainForm, OutputFolderCaptionFromTheStoredSetting) {
    struct Case {
        // No value means that the setting is absent, which gives the desktop folder; an empty text
        // is a stored choice and stays empty.
        std::optional<std::wstring> stored;
        std::wstring shown;   // in the system menu
        std::u16string read;  // as the save commands read it back
    };
    const std::wstring desktop = GetSpecialFolderPath(nullptr, L"16");
    ASSERT_FALSE(desktop.empty());
    const Case cases[] = {
        {std::nullopt, desktop, ToU16(desktop)},
        {L"", L"", u""},
        {L"D:\\A&B", L"D:\\A&&B", u"D:\\A&B"},
    };
    for (const Case& c : cases) {
        window.ClearKey();
        if (c.stored) Store(L"OutputFolder", *c.stored);
        LoadForm();
        HMENU folder = GetSubMenu(GetSubMenu(Bar(), 3), 10);
        const Texts texts = MenuTexts(folder);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], c.shown);
        EXPECT_EQ(texts[2], L"选择目录");
        EXPECT_EQ(form->Options().OutputFolder(), c.read);
        // Unloads the window so the next round can load with another value. gtest calls TearDown
        // once more at the end, so Unload has to accept a window that is already unloaded.
        TearDown();
    }
}

TEST_F(MainForm, SettingsPanelFromAnEmptyKey) {
    LoadForm();
    ctlListbox* list = form->Listbox1();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(form->SettingsRows(), static_cast<ISettingsRows*>(list));
    ASSERT_EQ(list->ListCount(), 46);
    std::vector<std::u16string> values;
    // A row with the key "0" is a header and has no value, so its title is put in brackets;
    // headers and values can then be compared in one list, in order.
    for (int32_t i = 0; i < list->ListCount(); ++i)
        values.push_back(list->ListKey(i) == u"0" ? u"[" + list->TitleText(i) + u"]" : list->List(i));
    EXPECT_EQ(values, PanelDefaultsShown());
    EXPECT_EQ(list->Left(), 0);
    EXPECT_EQ(list->Top(), 0);
    EXPECT_EQ(list->Width(), 210);
    EXPECT_EQ(list->Properties().TitleWidth, 80);
    EXPECT_EQ(list->Properties().ItemHeight, 25);
    EXPECT_EQ(list->Properties().TitleStyle, 2);
    EXPECT_TRUE(list->Editable());
    EXPECT_TRUE(list->Refresh());
    EXPECT_TRUE(list->ShowGridLine());
    EXPECT_FALSE(list->ShowHighlight());
    EXPECT_EQ(list->Style(), 14);
    EXPECT_EQ(list->ItemMode(0), 100);
    EXPECT_EQ(list->ItemMode(3), 2);
    EXPECT_EQ(list->ItemMode(1), 1);

    // A header row opens no editor.
    SendMessageW(list->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 12));
    // y = 12 lies in row 0, which covers 0 to 24.
    SendMessageW(list->hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(150, 12));
    DoEvents();
    EXPECT_FALSE(list->ComboEditor()->Visible());
    EXPECT_FALSE(list->TextEditor()->Visible());
}

TEST_F(MainForm, StoredValuesShownAsStoredAndSteppedByDoubleClick) {
    DialogRecorder boxes;  // the size "7" composes into the invalid-size box, which would wait
    Store(L"ImageFrameColor", L"");
    Store(L"ImageSize", L"7");
    Store(L"ImageRotate", L"350");
    Store(L"ImageShadowDepth", L"10");
    // Stored as a number and not as text: the panel does not take it and shows the default of 100.
    const DWORD number = 5;
    RegSetKeyValueW(HKEY_CURRENT_USER, window.Key().c_str(), L"ImageOpacity", REG_DWORD, &number, sizeof(number));
    LoadForm();
    ctlListbox* list = form->Listbox1();
    // A stored empty text is shown as it is; the default does not replace it.
    EXPECT_EQ(list->ListFromKey(u"ImageFrameColor"), u"");
    EXPECT_EQ(list->ListFromKey(u"ImageOpacity"), u"100");
    EXPECT_EQ(list->ListFromKey(u"ImageSize"), u"7");
    struct Step {
        const char16_t* key;
        const char16_t* after;
    };
    // 350 goes to -350 and 10 to 1, so a step beyond the last value starts again at the first. The
    // size "7" goes to the original size.
    for (const Step& s : {Step{u"ImageSize", u"原始尺寸"}, Step{u"ImageRotate", u"-350"},
                          Step{u"ImageShadowDepth", u"1"}}) {
        // The click lands on the same point for each key, so the index set here decides which row
        // is stepped.
        list->SetListIndex(list->ListIndexFromKey(s.key));
        SendMessageW(list->hWnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(150, 5));
        // No button-up message follows the double click, so a mouse capture it may have taken is
        // let go by hand.
        ReleaseCapture();
        DoEvents();
        EXPECT_EQ(list->ListFromKey(s.key), s.after);
    }
}

TEST_F(MainForm, PanelTitlesFollowTheLanguageFile) {
    clsReadString file;
    file.LoadResText(u"141 Corner size\r\n");  // one text: the rest built in
    FillLanguageTexts(Language(), &file, u"Quillmara 1.0", u"Quillmara");
    LoadForm();
    ctlListbox* list = form->Listbox1();
    std::vector<std::u16string> retitled, untitled;
    for (int32_t i = 0; i < list->ListCount(); ++i) {
        // Several rows share text 141, so one line in the language file renames five titles; the
        // keys are gathered in row order.
        if (list->TitleText(i) == u"Corner size") retitled.push_back(list->ListKey(i));
        if (list->TitleText(i).empty()) untitled.push_back(list->ListKey(i));
    }
    EXPECT_EQ(retitled, (std::vector<std::u16string>{u"ImageRadiusSize1", u"ImageRadiusSize2", u"ImageRadiusSize3",
                                                     u"ImageRadiusSize4", u"ImageTagRadiusSize"}));
    // Every other row falls back to its built-in title, so none is left blank.
    EXPECT_TRUE(untitled.empty());
}
