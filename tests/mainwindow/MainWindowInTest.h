// A main window loaded in the test process: the program-wide values it
// needs (a new picture of 240 x 320, the built-in texts), a settings key of
// its own (removed before and after), and its unload at the end of the test.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "app/modLanguage.h"
#include "app/modLanguageTexts.h"
#include "app/modMain.h"
#include "app/modRegistry_win.h"
#include "base/WideText_win.h"
#include "forms/MessageLoop_win.h"
#include "mainwindow/frmMain_win.h"

class MainWindowInTest {
public:
    explicit MainWindowInTest(const wchar_t* name)
        : parent_(L"Software\\Brantwyk\\" + std::wstring(name) + std::to_wstring(GetCurrentProcessId())),
          key_(parent_ + L"\\Settings") {
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0", u"Quillmara");
        App().SettingsKey = ToU16(key_);
        App().ProductName = u"Quillmara";
        App().AppTitleText = u"Quillmara 1.0";
        App().ThemeStyle = 14;
        App().Window.Set(WindowState::Loading);
        // No Version is stored in the test key, so closing asks nothing.
        App().VersionKey = u"10000";
        App().MaskKind = -1;
        // The new-image size the start-up reads before the window loads.
        App().OutputWidth = 240;
        App().OutputHeight = 320;
        RegRemoveKey(HKEY_CURRENT_USER, key_);
    }
    ~MainWindowInTest() {
        Unload();
        RegRemoveKey(HKEY_CURRENT_USER, key_);
        RegRemoveKey(HKEY_CURRENT_USER, parent_);
    }
    MainWindowInTest(const MainWindowInTest&) = delete;
    MainWindowInTest& operator=(const MainWindowInTest&) = delete;

    // Makes the window, without its concerns unless asked (a test then
    // registers the one it drives), ready to be loaded.
    frmMain& Make(bool withConcerns = false) {
        form = std::make_unique<frmMain>();
        form->SetEndsMessageLoop(false);
        form->SetRegistersCommands(withConcerns);
        return *form;
    }
    // Loads the window made last and lets its first messages run.
    bool Load() {
        const bool loaded = form->Load();
        DoEvents();
        return loaded;
    }

    const std::wstring& Key() const { return key_; }
    void Store(const wchar_t* name, const std::wstring& value) const {
        RegWriteString(HKEY_CURRENT_USER, key_, name, value);
    }
    std::wstring Stored(const wchar_t* name, const wchar_t* missing = L"<none>") const {
        return RegReadString(HKEY_CURRENT_USER, key_, name, missing);
    }
    void ClearKey() const { RegRemoveKey(HKEY_CURRENT_USER, key_); }
    // The window goes; a closing refused for not being ready is not.
    void Unload() {
        if (form && form->Loaded()) {
            App().Window.Set(WindowState::Idle);
            App().BatchIdle = true;
            form->Unload();
        }
        form.reset();
    }

    std::unique_ptr<frmMain> form;

private:
    std::wstring parent_, key_;
};
