// The main window, a form of the forms layer. Its load carries the start-up
// on: it makes the single-instance guard (and ends when another instance
// takes the command line), builds the window, hooks its system menu and
// dropped files, sets up the menus and the settings panel, reads its
// placement, sets ReadyFlag and shows itself, after which the program lives
// on the message loop.
//
// frmMain is the hub: every menu click reaches Commands() as (name, index)
// and goes to the handler its concern registered under that name; a name
// no concern has registered yet does nothing.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/ISettingsRows.h"
#include "app/cPrevInstance_win.h"
#include "forms/ControlEvent.h"
#include "forms/Form_win.h"
#include "mainwindow/MainMenuOptions.h"
#include "mainwindow/MainWindowHook_win.h"

class ctlListbox;
struct MainContext;

class frmMain : public Form, public IMainWindowHook {
public:
    // The window class of the forms layer's windows.
    static constexpr const wchar_t* kClassName = L"QmForm";

    frmMain();
    ~frmMain() override;
    // The one main window of the process.
    static frmMain& Instance();

    // The load handler: false when the window could not be made or a
    // running instance took this start's command line (HandedOver).
    bool Load();
    bool HandedOver() const { return handedOver_; }
    HWND hWnd() const override { return Form::hWnd(); }
    // Closing the window ends the message loop (tests switch this off).
    void SetEndsMessageLoop(bool on) { endsMessageLoop_ = on; }
    // Before Load: the handlers the concerns register are left out, so a
    // test can put its own in.
    void SetRegistersCommands(bool on) { registersCommands_ = on; }

    // Dropped files: file 0 is opened once the window is ready; the handle
    // is released in every case.
    void DropFile(HDROP hDrop) override;
    // The about command.
    void ShowAbout() override;
    // The guard's event: files are opened (template packages offered for
    // installation), "-h"/"-help" and "-a"/"-about" run the help commands.
    void f_cPI_PrevInstance(const PrevInstanceEvent& e);

    // How a picture is opened by path (name, crop, reset placement) until
    // the composition's OpenImage is in place.
    using OpenImageHook = std::function<void(const std::wstring& path, bool crop, bool resetPlacement)>;
    void SetOpenImageHook(OpenImageHook hook) { openImage_ = std::move(hook); }

    // The live option state of the menus.
    MainMenuOptions& Options() { return options_; }
    // The settings panel; the composition reads the image settings from it.
    ctlListbox* Listbox1() const { return listbox1_; }
    ISettingsRows* SettingsRows() const;
    // The three menus shown only as pop-ups.
    MenuItem* ActionMenu() { return Menus().Find(u"mnuActionBase"); }
    MenuItem* MaskMenu() { return Menus().Find(u"mnuImageMaskBase"); }
    MenuItem* ImageMenu() { return Menus().Find(u"mnuImageOptionBase"); }

    // What the window's concerns register with; null before the load.
    MainContext* Context() const { return context_; }
    // The form's own events, each handled by one concern (layout, keys).
    Event<> FormResize;
    Event<int16_t&, int16_t> FormKeyDown;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, UnloadMode mode) override;
    void Form_Resize() override;
    void Form_KeyDown(int16_t& keyCode, int16_t shift) override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void OpenImage(const std::wstring& path, bool crop, bool resetPlacement);
    void InstallTemplate(const std::wstring& package);
    void ShowHelp();
    void RegisterCommands();

    // Load steps of their own files.
    void SetUpMenus();          // frmMainMenus_win.cpp
    void SetUpHelpMenu();       // frmMainMenus_win.cpp
    void BuildSettingsRows();   // frmMainSettingsRows_win.cpp

    void RestorePlacement();
    void LayOutLeast();
    void ShowWindowNow();
    // Closing is refused while the window is not ready or a batch runs.
    bool QueryUnload() const;

    std::unique_ptr<cPrevInstance> f_cPI;
    bool handedOver_ = false;
    bool endsMessageLoop_ = true;
    bool registersCommands_ = true;
    OpenImageHook openImage_;
    MainMenuOptions options_;
    ctlListbox* listbox1_ = nullptr;
    MainContext* context_ = nullptr;
};
