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
#include "MainWindowInTest.h"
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
    ProgramValuesGuard keep;
    MainWindowInTest window{L"QuillmaraCommandsTest"};
    std::unique_ptr<frmMain>& form = window.form;
    DialogRecorder dialogs;
    RecordedRequests requests;
    CommandRecorder others;  // every menu handler the concern under test does not replace
    bool cropShown = false;
    std::vector<bool> regionEnds;  // the endRegionSelect calls, work area shown or not
    std::vector<bool> transparencies;

    void SetUp() override {
        others.RegisterAll(window.Make().Commands());
        ASSERT_TRUE(window.Load());
        // The load's first composition may show a box of its own; that box
        // is the load's, not the command's under test.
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
        App().Window.Set(WindowState::Idle);
    }
    // The window goes while the recorders it reaches are still there.
    void TearDown() override { window.Unload(); }

    MainContext& Context() { return *form->Context(); }
    // The crop view takes the work area's place.
    void EnterCropView() {
        cropShown = true;
        if (Control* work = form->FindControl(u"picDraw")) work->SetVisible(false);
    }
    void Dispatch(std::u16string_view name, int16_t index = kNoIndex) { form->Commands().Dispatch(name, index); }
    std::wstring Stored(const wchar_t* name) { return window.Stored(name); }
    void Store(const wchar_t* name, const std::wstring& value) { window.Store(name, value); }
    // The calls the recorder saw under one name.
    std::vector<int16_t> CallsOf(std::u16string_view name) const {
        std::vector<int16_t> indexes;
        for (const auto& [n, i] : others.calls)
            if (n == name) indexes.push_back(i);
        return indexes;
    }
};
