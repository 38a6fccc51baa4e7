// A main-window context for the concerns' tests: a menu model as the window
// builds it, the settings rows with their defaults, a headless composition
// host composing with the real toolkit and saving through the save step,
// files in this process's scratch folder, and the dialog recorder, so no
// case waits on a dialog. The window itself is never made.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "ProcessScratch.h"
#include "app/ProgramValuesGuard.h"
#include "base/WideText_win.h"
#include "compose/ComposeToolkit_win.h"
#include "compose/ComposedPictureSave_win.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/StandInSettingsRows.h"
#include "forms/DialogRecorder_win.h"
#include "image/SaveQuestions_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/frmMain_win.h"

// Counts the compositions (each begins with UI text 239 on the status bar)
// and whether the settings rows painted meanwhile.
class ConcernHost : public HeadlessComposeHost {
public:
    explicit ConcernHost(StandInSettingsRows& rows) : HeadlessComposeHost(rows), rows_(rows) {}
    void SetStatusText(std::u16string_view text) override {
        HeadlessComposeHost::SetStatusText(text);
        // UiText(239) has to be filled before the first composition, which ConcernTest::SetUp does
        // through FillLanguageTexts. The flag is read at the start of the composition, so an entry
        // tells what Refresh() was then, not at the end.
        if (text == UiText(239)) composedWhileRefresh.push_back(rows_.Refresh());
    }
    // One entry for each composition begun, in order, so its size is their count.
    std::vector<bool> composedWhileRefresh;

private:
    StandInSettingsRows& rows_;
};

class ConcernTest : public ::testing::Test {
protected:
    void SetUp() override {
        App().ProductName = u"Quillmara";
        App().AppTitleText = u"Quillmara 3.9.7 beta";
        App().VersionKey = u"39007";
        App().ListSeparator = u"||";
        App().ProductTag = u"_Quillmara";
        // Takes the title and product name assigned above, so it has to follow them. ConcernHost
        // also relies on these texts to recognise a composition's start.
        FillLanguageTexts(Language(), nullptr, App().AppTitleText, App().ProductName);
        App().Window.Set(WindowState::Idle);
        App().BatchIdle = true;
        App().MaskKind = -1;
        App().SaveFlags = {false, false};
        BuildMainMenuDesign(form.Menus());
        SetUpMainMenus(form.Menus(), ToU16(folder.wstring()));
        // A command's request is answered from the window state, which was set to Idle above. A
        // case that sets another state changes the answers, because the state is asked at each
        // request.
        form.Commands().SetAnswers([](Request kind) { return App().Window.Ask(kind); });
        // Creates the scratch folder along with Mask, so the output folder below exists too.
        std::filesystem::create_directories(folder / "Mask");
        host.useDisk = true;
        // The mask folder ends in a backslash, while the output folder is given without one.
        host.maskFolder = (folder / "Mask").u16string() + u"\\";
        host.outputFolder = folder.u16string();
        host.options[ComposeOption::RefreshNow] = true;
        host.options[ComposeOption::ImageRegionAuto] = false;
        host.settings[u"HomePage"] = u"https://brantwyk.example/quillmara";
        composer.SetSaveStep([this](Composition& c, std::u16string_view ext) { SaveComposition(c, host, ext); });
        // The answer is set outside the fixture's own members, so TearDown has to clear it or it
        // would stay set for later tests.
        OverrideOverwriteQuestion(SayYes);
        rows.SetListFromKey(u"ImageSize", u"240x320");
    }
    void TearDown() override {
        OverrideOverwriteQuestion(nullptr);
        // With an error code remove_all does not throw, so a file that cannot be deleted does not
        // fail the case.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static bool SayYes(std::wstring_view) { return true; }

    std::u16string Path(const char* name) const { return (folder / name).u16string(); }
    std::u16string MaskPath(const char* name) const { return (folder / "Mask" / name).u16string(); }
    void OpenPhoto() {
        std::string rose = std::string(QM_FIXTURE_DIR) + "/compose/rose.jpg";
        for (char& c : rose)
            if (c == '/') c = '\\';
        // The path is widened one char at a time, which is right for ASCII paths only.
        composer.OpenImage(std::u16string(rose.begin(), rose.end()));
    }
    // A file that cannot be opened gives an empty vector, the same as an empty file. Exists tells
    // the two apart.
    static std::vector<uint8_t> Bytes(const std::u16string& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool Exists(const std::u16string& path) { return std::filesystem::exists(std::filesystem::path(path)); }

    // Members are built in this order and destroyed in reverse, so the guard outlives everything
    // below it that works on App(). The host needs the rows, the composer needs state, host and
    // toolkit, and the context refers to nearly all of them and so comes last.
    ProgramValuesGuard guard;
    DialogRecorder dialogs;
    // Named after the running test, so cases with different names do not meet each other's files.
    std::filesystem::path folder = ProcessScratchDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    frmMain form;
    StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
    ConcernHost host{rows};
    CompositionState state;
    ComposeToolkit toolkit;
    Composition composer{App(), state, host, toolkit};
    CanvasState canvas;
    MainWindowHooks hooks;
    MainContext context{form, App(), form.Commands(), composer, state, host, rows, host, canvas, hooks};
};
