// The radio families of the Image and Option menus, the output folder, the
// Explorer verb and the buttons-only switch on the loaded main window.
#include "mainwindow/menus/MenuChoices_win.h"

#include "CommandFixture_win.h"
#include "app/SettingsTable.h"
#include "app/TempFolder_win.h"
#include "app/modCommon_win.h"
#include "base/Text.h"

namespace {
// One row for each radio family: its menu array, the registry value its choice is stored under,
// the number of elements, and the effects a choice is expected to have.
struct Family {
    std::u16string_view array;
    const wchar_t* value;
    int16_t items;
    bool overlay;  // re-applies the toolbar transparency
    bool composes;
};

// The window opacity neither composes nor touches the toolbar, as it concerns the window itself.
// The crop position composes but is no overlay.
const Family kFamilies[] = {
    {u"mnuImageOptionShadowValue", L"ImageReflectionValue", 10, true, true},
    {u"mnuImageOptionLight", L"ImageLight", 12, true, true},
    {u"mnuImageOptionLightValue", L"ImageLightValue", 10, true, true},
    {u"mnuImageOptionDraw", L"ImageDraw", 7, true, true},
    {u"mnuImageOptionDrawValue", L"ImageDrawValue", 10, true, true},
    {u"mnuOptionImageCutPos", L"ImageCut", 5, false, true},
    {u"mnuOptionWindowsOpacity", L"WindowsOpacity", 5, false, false},
};

class MenuChoices : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        // The fixture's requests object counts the compose requests in creates, which the tests
        // read before and after a command.
        RegisterMenuChoices(Context(), &requests);
    }
    std::vector<int16_t> CheckedItems(std::u16string_view array) {
        std::vector<int16_t> checked;
        // Looks at indexes 0 to 19, more than the largest family of 12 needs, and skips those
        // without an item.
        for (int16_t i = 0; i < 20; ++i)
            if (const MenuItem* item = form->Menus().Find(array, i); item && item->Checked()) checked.push_back(i);
        return checked;
    }
    int32_t ItemCount(std::u16string_view array) {
        // Counts upwards from 0 and stops at the first index without an item, so a gap in the
        // array would make the count too small.
        int32_t n = 0;
        while (form->Menus().Find(array, static_cast<int16_t>(n))) ++n;
        return n;
    }
    std::u16string Tag(std::u16string_view array) { return form->Menus().Find(array, 0)->Tag(); }
    std::wstring ClassesValue(const std::wstring& subKey) {
        return RegReadString(HKEY_CLASSES_ROOT, subKey, L"", L"<none>");
    }
};

TEST_F(MenuChoices, EachFamilyStoresChecksTagsAndApplies) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(std::string(f.array.begin(), f.array.end()));
        ASSERT_EQ(ItemCount(f.array), f.items);
        // The last element is chosen twice in a row to show that repeating a choice still applies
        // it. For the light family the indexes are 0, 11 and 11.
        for (int16_t index : {int16_t(0), int16_t(f.items - 1), int16_t(f.items - 1)}) {
            const int32_t creates = requests.creates;
            // The recorded calls pile up over the whole loop, so each step compares with the count
            // taken just before its command.
            const size_t transparencies0 = transparencies.size();
            Dispatch(f.array, index);
            EXPECT_EQ(Stored(f.value), std::to_wstring(index));
            EXPECT_EQ(CheckedItems(f.array), std::vector<int16_t>{index});
            EXPECT_EQ(Tag(f.array), NumberText(index));
            EXPECT_EQ(requests.creates - creates, f.composes ? 1 : 0) << "the same choice again composes again";
            EXPECT_EQ(transparencies.size() - transparencies0, f.overlay ? 1u : 0u);
            if (f.overlay) {
                EXPECT_FALSE(transparencies.back());
            }
        }
    }
}

TEST_F(MenuChoices, DuringTheLoadNothingIsComposedAndAnIndexOutsideTheFamilyChecksNothing) {
    App().Window.Set(WindowState::Loading);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(std::string(f.array.begin(), f.array.end()));
        const size_t transparencies0 = transparencies.size();
        Dispatch(f.array, 1);
        EXPECT_EQ(CheckedItems(f.array), std::vector<int16_t>{1});
        EXPECT_EQ(transparencies.size() - transparencies0, f.overlay ? 1u : 0u) << "still re-applied";
        // No family has an element 40. The number is still stored and tagged, and the check set by
        // the command before is cleared.
        Dispatch(f.array, 40);
        EXPECT_TRUE(CheckedItems(f.array).empty());
        EXPECT_EQ(Stored(f.value), L"40");
        EXPECT_EQ(Tag(f.array), u"40");
    }
    EXPECT_EQ(requests.creates, 0);
}

// An overlay choice leaves the crop view open, while the crop position closes it. The order of the
// two commands matters, since the second one ends the view.
TEST_F(MenuChoices, TheCropPositionLeavesTheCropViewFirst) {
    EnterCropView();
    Dispatch(u"mnuImageOptionLight", 2);
    EXPECT_TRUE(regionEnds.empty()) << "the overlays keep the crop view";
    Dispatch(u"mnuOptionImageCutPos", 3);
    EXPECT_EQ(regionEnds, std::vector<bool>{true});
    EXPECT_EQ(Stored(L"ImageCut"), L"3");
}

TEST_F(MenuChoices, OpacityMakesTheMainWindowLayeredOrNot) {
    const HWND wnd = form->hWnd();
    const auto layered = [wnd] { return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };
    const auto alpha = [wnd] {
        BYTE a = 0;
        DWORD flags = 0;
        // For a window that is not layered this call fails and the result stays 0.
        GetLayeredWindowAttributes(wnd, nullptr, &a, &flags);
        return a;
    };
    Dispatch(u"mnuOptionWindowsOpacity", 0);
    ASSERT_TRUE(layered());
    // The alpha value is 195 + 15 * index: index 0 gives 195 and index 3 gives 240.
    EXPECT_EQ(alpha(), 195);
    Dispatch(u"mnuOptionWindowsOpacity", 3);
    EXPECT_EQ(alpha(), 240);
    Dispatch(u"mnuOptionWindowsOpacity", 5);  // 270: out of range, style as it was
    EXPECT_TRUE(layered());
    EXPECT_EQ(alpha(), 240);
    // Index 4 comes to 255, fully opaque, so the window needs no layered style and loses it.
    Dispatch(u"mnuOptionWindowsOpacity", 4);
    EXPECT_FALSE(layered());
    // The value out of range is tried again on a window without the style, to show that it is not
    // added either.
    Dispatch(u"mnuOptionWindowsOpacity", 5);
    EXPECT_FALSE(layered());
}

TEST_F(MenuChoices, TheExplorerVerbIsWrittenOnceAndRemovedWhole) {
    const std::wstring verb = ToWide(ExplorerVerbKey());
    const std::wstring command = verb + L"\\command";
    EXPECT_EQ(verb, L"*\\Shell\\打开自 Quillmara");
    const std::wstring expected = ToWide(ExplorerVerbCommand(ToU16(GetExePath())));
    // Removing first gives a known start, whatever the registry held before the test.
    Dispatch(u"mnuOptionSystem", 1);
    ASSERT_EQ(ClassesValue(command), L"<none>");

    Dispatch(u"mnuOptionSystem", 0);
    EXPECT_EQ(ClassesValue(command), expected);
    // The same command in other letters counts as ours: a second register
    // leaves what is there.
    std::wstring upper = expected;
    // Changes the letters in place. The length stays the same, so the string's own buffer is
    // enough.
    CharUpperW(upper.data());
    RegWriteString(HKEY_CLASSES_ROOT, command, L"", upper);
    Dispatch(u"mnuOptionSystem", 0);
    EXPECT_EQ(ClassesValue(command), upper);
    // Another program's command is replaced.
    RegWriteString(HKEY_CLASSES_ROOT, command, L"", L"\"C:\\other.exe\" \"%1\"");
    Dispatch(u"mnuOptionSystem", 0);
    EXPECT_EQ(ClassesValue(command), expected);

    Dispatch(u"mnuOptionSystem", 1);
    HKEY opened = nullptr;
    // The open is expected to fail, in which case there is no key handle to close.
    EXPECT_NE(RegOpenKeyExW(HKEY_CLASSES_ROOT, verb.c_str(), 0, KEY_READ, &opened), ERROR_SUCCESS)
        << "the verb's key goes with its command";
    Dispatch(u"mnuOptionSystem", 0);
    EXPECT_EQ(ClassesValue(command), expected) << "registering after removing writes again";
    // Takes the verb out of the registry again, so that the test leaves no entry behind.
    Dispatch(u"mnuOptionSystem", 1);
}

TEST_F(MenuChoices, TheOutputFolderIsOpenedOrChosen) {
    TempFolder temp;
    form->Options().SetOutputFolder(ToU16(temp.path()));
    // The answers are queued for the folder dialog, and the empty one counts as cancelled.
    dialogs.folderAnswers.push_back(L"");
    Dispatch(u"mnuOptionFolder", 2);
    ASSERT_EQ(dialogs.folders.size(), 1u);
    EXPECT_EQ(dialogs.folders[0].title, L"选择目录");
    EXPECT_EQ(dialogs.folders[0].preselect, temp.path());
    EXPECT_EQ(dialogs.folders[0].owner, form->hWnd());
    EXPECT_EQ(form->Options().OutputFolder(), ToU16(temp.path())) << "a cancelled dialog changes nothing";
    // Still nothing stored, which also shows that SetOutputFolder above changes only the menu's
    // caption and not the registry.
    EXPECT_EQ(Stored(L"OutputFolder"), L"<none>");
    EXPECT_EQ(requests.creates, 0);

    // The ampersand in the name checks the way through the caption, where it stands doubled: the
    // option, the registry and the shell must all get it single.
    const std::wstring chosen = temp / L"A&B";
    CreateDirectoryW(chosen.c_str(), nullptr);
    dialogs.folderAnswers.push_back(chosen);
    Dispatch(u"mnuOptionFolder", 2);
    EXPECT_EQ(form->Options().OutputFolder(), ToU16(chosen));
    EXPECT_EQ(Stored(L"OutputFolder"), chosen);
    EXPECT_EQ(requests.creates, 1);

    Dispatch(u"mnuOptionFolder", 0);
    ASSERT_EQ(dialogs.shells.size(), 1u);
    EXPECT_EQ(dialogs.shells[0].verb, L"open");
    EXPECT_EQ(dialogs.shells[0].file, chosen);
    EXPECT_EQ(dialogs.shells[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(requests.creates, 1) << "opening the folder changes nothing";

    // A caption that names no folder is not handed to the shell.
    form->Options().SetOutputFolder(ToU16(temp / L"missing"));
    Dispatch(u"mnuOptionFolder", 0);
    // This path names a program, and the open verb would run it, so the command has to insist on a
    // folder.
    form->Options().SetOutputFolder(u"C:\\windows\\notepad.exe");
    Dispatch(u"mnuOptionFolder", 0);
    // Still the one call from before, so neither of the last two commands reached the shell.
    EXPECT_EQ(dialogs.shells.size(), 1u);

    App().Window.Set(WindowState::Loading);
    Dispatch(u"mnuOptionFolder", 2);
    EXPECT_EQ(dialogs.folders.size(), 2u) << "nothing while the window is not ready";
}

TEST_F(MenuChoices, TheButtonsOnlySwitchFlipsItsMarkWhenReady) {
    // The starting mark is read and not assumed, so the test checks the flip itself.
    const bool before = form->Options().Checked(OptionMark::ToolbarOpacityButton);
    Dispatch(u"mnuOptionToolbar", 1);
    EXPECT_EQ(form->Options().Checked(OptionMark::ToolbarOpacityButton), !before);
    EXPECT_EQ(transparencies, std::vector<bool>{false});
    EXPECT_EQ(Stored(L"ToolbarOpacityButton"), L"<none>") << "stored only at unload";
    // Index 0 is not the switch: the mark stays flipped and the transparency is not applied again,
    // as the counts at the end show.
    Dispatch(u"mnuOptionToolbar", 0);
    App().Window.Set(WindowState::Loading);
    // While the window is loading the switch does nothing, so the mark still has the value from
    // the first command.
    Dispatch(u"mnuOptionToolbar", 1);
    EXPECT_EQ(form->Options().Checked(OptionMark::ToolbarOpacityButton), !before);
    EXPECT_EQ(transparencies.size(), 1u);
}
}  // namespace
