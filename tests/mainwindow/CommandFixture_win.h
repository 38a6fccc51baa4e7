// The main window loaded in the test process with a settings key of its own,
// no concern registered, the dialogs recorded and the composition's requests
// recorded, so one concern at a time is registered and driven. The crop view
// is a flag the recording hooks keep.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/WideText_win.h"
#include "forms/Control_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/MessageLoop_win.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "windows/ICompositionRequests.h"

struct RecordedRequests : ICompositionRequests {
    struct Open {
        std::u16string fileName;
        bool formStream, resetPos;
        bool operator==(const Open&) const = default;
    };
    void OpenImage(const std::u16string& fileName, bool formStream, bool resetPos) override {
        opens.push_back({fileName, formStream, resetPos});
    }
    void CreateImage(const std::u16string& fileName, bool saveNow) override {
        EXPECT_TRUE(fileName.empty());
        EXPECT_FALSE(saveNow);
        ++creates;
    }
    std::vector<Open> opens;
    int32_t creates = 0;
};

class CommandFixture : public ::testing::Test {
protected:
    const std::wstring keyParent = L"Software\\Brantwyk\\QuillmaraCommandsTest" + std::to_wstring(GetCurrentProcessId());
    const std::wstring key = keyParent + L"\\Settings";

    ProgramValuesGuard keep;
    DialogRecorder dialogs;
    RecordedRequests requests;
    CommandRecorder others;  // every menu handler the concern under test does not replace
    std::unique_ptr<frmMain> form;
    bool cropShown = false;
    std::vector<bool> regionEnds;  // the endRegionSelect calls, work area shown or not
    std::vector<bool> transparencies;

    void SetUp() override {
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
        App().SettingsKey = ToU16(key);
        App().ProductName = u"Quillmara";
        App().ThemeStyle = 14;
        App().ReadyFlag = false;
        App().VersionKey = u"10000";  // no Version stored: closing asks nothing
        RegRemoveKey(HKEY_CURRENT_USER, key);
        form = std::make_unique<frmMain>();
        form->SetEndsMessageLoop(false);
        form->SetRegistersCommands(false);
        others.RegisterAll(form->Commands());
        ASSERT_TRUE(form->Load());
        DoEvents();
        // The load composes once with no picture and so shows the invalid-size
        // box; that box is the load's, not the command's under test.
        dialogs.messages.clear();
        dialogs.order.clear();
        MainWindowHooks& hooks = Context().hooks;
        hooks.cropViewShown = [this] { return cropShown; };
        hooks.endRegionSelect = [this](bool show) {
            regionEnds.push_back(show);
            cropShown = false;
            if (Control* work = form->FindControl(u"picDraw")) work->SetVisible(show);
        };
        hooks.setControlTransparent = [this](bool opaque) { transparencies.push_back(opaque); };
        App().ReadyFlag = true;
    }
    void TearDown() override {
        if (form && form->Loaded()) {
            App().ReadyFlag = true;
            App().BatchIdle = true;
            form->Unload();
        }
        form.reset();
        RegRemoveKey(HKEY_CURRENT_USER, key);
        RegRemoveKey(HKEY_CURRENT_USER, keyParent);
    }

    MainContext& Context() { return *form->Context(); }
    // The crop view takes the work area's place.
    void EnterCropView() {
        cropShown = true;
        if (Control* work = form->FindControl(u"picDraw")) work->SetVisible(false);
    }
    void Dispatch(std::u16string_view name, int16_t index = kNoIndex) { form->Commands().Dispatch(name, index); }
    std::wstring Stored(const wchar_t* name) { return RegReadString(HKEY_CURRENT_USER, key, name, L"<none>"); }
    void Store(const wchar_t* name, const std::wstring& value) { RegWriteString(HKEY_CURRENT_USER, key, name, value); }
    // The calls the recorder saw under one name.
    std::vector<int16_t> CallsOf(std::u16string_view name) const {
        std::vector<int16_t> indexes;
        for (const auto& [n, i] : others.calls)
            if (n == name) indexes.push_back(i);
        return indexes;
    }
};
