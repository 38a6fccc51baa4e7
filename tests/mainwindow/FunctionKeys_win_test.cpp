// The key handler and the Help menu on the loaded main window: every other
// handler is recorded, the crop view and the panels are recording hooks.
#include "mainwindow/FunctionKeys_win.h"

#include "CommandFixture_win.h"
#include "app/SettingsStore_win.h"
#include "app/TempFolder_win.h"
#include "app/modCommon_win.h"
#include "compose/HeadlessComposeHost.h"
#include "controls/list/ctlListbox_win.h"
#include "render/layers/IElementList.h"

namespace {
using Call = CommandRecorder::Call;

// Keys go straight into the context's hook, without focus or window messages. What they lead to is
// seen in the counters, the slides and the recorder for the other commands' handlers.
class FunctionKeys : public CommandFixture {
protected:
    int32_t abouts = 0, randomMasks = 0, toggles = 0;
    std::vector<bool> slides;

    void SetUp() override {
        CommandFixture::SetUp();
        MainWindowHooks& hooks = Context().hooks;
        hooks.randomMask = [this] { ++randomMasks; };
        hooks.toggleElementPanel = [this] {
            // The hook changes the panel's visibility as well as counting, because the F2 handler
            // looks at that visibility and the order of the two matters.
            ++toggles;
            // The toggle closes an open settings panel.
            SettingsPanel()->SetVisible(false);
        };
        hooks.slideSettingsPanel = [this](bool hide) { slides.push_back(hide); };
        FunctionKeyServices services;
        services.composition = &requests;
        services.showAbout = [this] { ++abouts; };
        RegisterFunctionKeys(Context(), services);
        // This option is the edit mode that F2 asks for. It is on for all tests here, and the F2
        // test turns it off for its last part.
        form->Options().SetChecked(OptionMark::RefreshNow, true);
    }
    void Key(int16_t code) { Context().hooks.keyDown(code, 0); }
    Control* SettingsPanel() { return form->FindControl(u"Listbox1"); }
    IElementList& Elements() { return Context().host.ElementList(); }
};

TEST_F(FunctionKeys, KeysReachTheirCommandsOnlyWhenTheWindowIsReady) {
    const std::vector<int16_t> keys = {VK_F2, VK_F3, VK_F5, VK_F6, VK_F7, VK_F9, VK_F10, VK_F12, VK_ESCAPE};
    App().Window.Set(WindowState::Loading);
    // The crop view and one element are put in place so that Esc and F9 would have something to
    // act on; otherwise their silence would prove nothing.
    EnterCropView();
    Elements().AddItem(u"ScriptElements", u"e", u"", true, u"");
    for (int16_t k : keys) Key(k);
    EXPECT_TRUE(others.calls.empty());
    EXPECT_TRUE(regionEnds.empty());
    EXPECT_TRUE(dialogs.order.empty());
    EXPECT_EQ(randomMasks + toggles, 0);

    App().Window.Set(WindowState::Idle);
    // Leaving the crop view through the hook is itself recorded, so the record is cleared before
    // the real keys are sent.
    Context().hooks.endRegionSelect(true);
    regionEnds.clear();
    Key(VK_F3);
    Key(VK_F6);
    Key(VK_F7);
    Key(VK_F12);
    // A letter and F11 stand for keys without a command: they must add nothing to the three calls
    // expected below.
    Key('A');
    Key(VK_F11);
    EXPECT_EQ(others.calls, (std::vector<Call>{{u"mnuImageOption", 11}, {u"mnuAction", 11}, {u"mnuCapture", 1}}));
    EXPECT_EQ(randomMasks, 1);
}

TEST_F(FunctionKeys, TheFormAndTheControlsHandTheirKeysToTheOneHandler) {
    int16_t code = VK_F6;
    form->FormKeyDown.Raise(code, kShiftMask);  // Shift is not consulted
    auto* panel = static_cast<ctlListbox*>(SettingsPanel());
    // A static_cast of a null pointer stays null, so this check does catch a control that was not
    // found.
    ASSERT_NE(panel, nullptr);
    code = VK_F3;
    panel->KeyDown.Raise(code, 0);
    EXPECT_EQ(others.calls, (std::vector<Call>{{u"mnuAction", 11}, {u"mnuImageOption", 11}}));
}

TEST_F(FunctionKeys, F5AndEscActOnTheWorkAreaAndTheCropView) {
    EnterCropView();
    Key(VK_F5);
    EXPECT_TRUE(others.calls.empty()) << "no composition from the crop view";
    // Esc has two meanings by state: in the crop view it only leaves that view, and the next Esc
    // outside it asks for the exit command. One press must not do both.
    Key(VK_ESCAPE);
    EXPECT_EQ(regionEnds, std::vector<bool>{true}) << "Esc leaves the crop view, work area shown";
    EXPECT_TRUE(others.calls.empty());

    Key(VK_F5);
    Key(VK_ESCAPE);
    EXPECT_EQ(others.calls, (std::vector<Call>{{u"mnuRefresh", kNoIndex}, {u"mnuExit", kNoIndex}}));

    EnterCropView();
    // Unlike F5, which is dropped in the crop view, F12 leaves the view and then captures.
    Key(VK_F12);
    EXPECT_EQ(regionEnds, (std::vector<bool>{true, true}));
    EXPECT_EQ(others.calls.back(), (Call{u"mnuCapture", 1}));
}

TEST_F(FunctionKeys, F2SwitchesBetweenTheSettingsAndTheElementPanel) {
    SettingsPanel()->SetVisible(true);
    // The toggle hides the settings panel, so the handler has to note whether it was open before
    // calling the toggle. Looking afterwards would find it hidden and slide it straight back in.
    Key(VK_F2);
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(slides.empty()) << "an open settings panel: the element panel toggle only";

    // Settings panel hidden now: the toggle, then the settings panel slides in.
    Key(VK_F2);
    EXPECT_EQ(toggles, 2);
    // The argument says whether to hide, so false brings the panel in.
    EXPECT_EQ(slides, std::vector<bool>{false});

    form->Options().SetChecked(OptionMark::RefreshNow, false);
    EnterCropView();
    Key(VK_F2);
    EXPECT_EQ(regionEnds, std::vector<bool>{true}) << "out of edit mode only the crop view is left";
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(slides.size(), 1u);
}

TEST_F(FunctionKeys, F9RemovesTheElementsAfterAsking) {
    TempFolder temp;
    App().ActionScriptPath = ToU16(temp / L"Action.spt");
    temp.Write(L"Action.spt", "script");
    // The script file exists but the list is empty: the question depends on the elements, not on
    // the file.
    Key(VK_F9);
    EXPECT_TRUE(dialogs.messages.empty()) << "no elements: nothing asked";

    Elements().AddItem(u"ScriptElements", u"one", u"", true, u"");
    Elements().AddItem(u"ScriptElements", u"two", u"", true, u"");
    Key(VK_F9);  // the default answer is No
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, L"是否需要清除所有已经存在的元素？");
    EXPECT_EQ(dialogs.messages[0].style, 292u);
    EXPECT_EQ(Elements().ListCount(), 2);

    dialogs.messageAnswers.push_back(IDYES);
    Key(VK_F9);
    // Yes empties the list, deletes the script file and asks for one composition, not one for each
    // of the two elements.
    EXPECT_EQ(Elements().ListCount(), 0);
    EXPECT_EQ(GetFileAttributesW((temp / L"Action.spt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(requests.creates, 1);
}

TEST_F(FunctionKeys, F10DeletesTheSettingsAndClosesWithoutTheExitQuestion) {
    Store(L"ImageSize", L"200x300");
    Key(VK_F10);  // No
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].style, 292u);
    EXPECT_EQ(dialogs.messages[0].text, ToWide(UiText(246)));
    EXPECT_EQ(Stored(L"ImageSize"), L"200x300");
    EXPECT_TRUE(form->Loaded());

    dialogs.messageAnswers.push_back(IDYES);
    Key(VK_F10);
    // The list still holds the question answered No, at index 0. The second question is at 1 and
    // the closing notice at 2.
    ASSERT_EQ(dialogs.messages.size(), 3u) << "the question, the notice, and no exit question";
    EXPECT_EQ(dialogs.messages[2].text, L"程序将被关闭，请重新启动以应用默认设置。");
    EXPECT_EQ(dialogs.messages[2].style, 64u);
    HKEY opened = nullptr;
    // Checked after the window has closed, so the unloading must not write settings back and
    // create the key again.
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, window.Key().c_str(), 0, KEY_READ, &opened), ERROR_SUCCESS);
    EXPECT_FALSE(form->Loaded());
}

TEST_F(FunctionKeys, HelpOpensTheHelpFileTheHomePageAndTheAboutBox) {
    std::wstring help = GetExePath();
    // Swaps the last four characters, the extension with its dot, so the help file lies beside the
    // test program under the same name.
    help.replace(help.size() - 4, 4, L".chm");
    // Removes a file that an earlier, broken-off run may have left; the first part needs it to be
    // absent.
    DeleteFileW(help.c_str());
    Dispatch(u"mnuHelp", 0);
    EXPECT_TRUE(dialogs.order.empty()) << "no help file: nothing, no message";

    // An empty file is enough, because the shell call is recorded and nothing opens it.
    HANDLE file = CreateFileW(help.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EnterCropView();
    App().Window.Set(WindowState::Loading);  // the second start's "-h" does not wait for the window
    Dispatch(u"mnuHelp", 0);
    DeleteFileW(help.c_str());
    EXPECT_EQ(regionEnds, std::vector<bool>{true});
    // The window is still in the Loading state, so the home page and the about box do not wait for
    // it either.
    Dispatch(u"mnuHelp", 1);
    Dispatch(u"mnuHelp", 3);
    ASSERT_EQ(dialogs.shells.size(), 2u);
    EXPECT_EQ(dialogs.shells[0].verb, L"open");
    EXPECT_EQ(dialogs.shells[0].file, help);
    EXPECT_EQ(dialogs.shells[0].parameters, L"");
    EXPECT_EQ(dialogs.shells[0].directory, L"");
    EXPECT_EQ(dialogs.shells[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(dialogs.shells[1].file, L"https://brantwyk.example/quillmara");
    EXPECT_EQ(dialogs.shells[1].show, SW_SHOWNORMAL);
    EXPECT_EQ(abouts, 1);
}
}  // namespace
