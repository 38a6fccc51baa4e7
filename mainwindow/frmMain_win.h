// The main window, a form of the forms layer. Its load (frmMainLoad_win.cpp)
// carries the start-up on in its steps: the single-instance guard (a
// running instance takes the command line and this process ends), GDI+, the
// system menu and dropped files, the menus, the controls of the window's
// design and the settings panel, the restored placement and options
// (frmMainRestoredState_win.cpp), the elements of the last run, the first
// composition while the window is hidden, the waiting command lines
// (frmMainSecondStart_win.cpp), then the window is shown and, when asked
// for, the welcome window.
//
// frmMain is the hub: every menu click reaches Commands() as (name, index)
// and goes to the handler its concern registered under that name; a name
// no concern has registered yet does nothing. Controls are reached by name:
// FindControl(u"Text1") cast to the control's type.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ISettingsRows.h"
#include "app/cPrevInstance_win.h"
#include "forms/ControlEvent.h"
#include "forms/Form_win.h"
#include "mainwindow/MainMenuOptions.h"
#include "mainwindow/MainWindowHook_win.h"

class ctlListbox;
struct MainContext;

// What the load reaches beyond the window, replaceable by tests.
struct MainLoadSeams {
    // GDI+'s start: the status (0 is success) and the token.
    std::function<int32_t(uintptr_t& token)> gdiplusStartup;
    // Ends the process at once, running no unload code.
    std::function<void(uint32_t exitCode)> endProcess;
    // Told the number of each load step as it begins.
    std::function<void(int32_t step)> stepBegins;
    // The program folder (holding Mask); empty: the executable's.
    std::wstring programFolder;
    // The start's own argument text; none: the process's command line.
    std::optional<std::wstring> ownCommand;
};

class frmMain : public Form, public IMainWindowHook {
public:
    // The window class of the forms layer's windows.
    static constexpr const wchar_t* kClassName = L"QmForm";

    frmMain();
    ~frmMain() override;
    // The one main window of the process.
    static frmMain& Instance();

    // The load: false when the window could not be made or the load ended
    // early (a running instance took this start's command line, HandedOver,
    // or GDI+ did not start).
    bool Load();
    bool HandedOver() const { return handedOver_; }
    // Before Load.
    void SetLoadSeams(MainLoadSeams seams) { seams_ = std::move(seams); }
    // The folder of Mask and the help file, with no trailing backslash.
    std::wstring ProgramFolder() const;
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
    // While a modal window holds the window still, the window state goes
    // back to normal only once that window has ended (it keeps the
    // activation meanwhile), and the boxes go over it.
    void f_cPI_PrevInstance(const PrevInstanceEvent& e);
    // While one of these lives (a save command from its file dialog to the
    // written file, the slideshow builder while it is open), a command line
    // handed over waits and is taken once the last one has ended: the file
    // is written from what the user saw when naming it.
    class HandOverHold {
    public:
        explicit HandOverHold(frmMain& form);
        ~HandOverHold();
        HandOverHold(const HandOverHold&) = delete;
        HandOverHold& operator=(const HandOverHold&) = delete;

    private:
        frmMain& form_;
    };
    // The single-instance guard; null before the load and after the unload.
    cPrevInstance* PrevInstanceGuard() const { return f_cPI.get(); }
    // A later start no longer finds this instance.
    void ReleasePrevInstanceGuard() { f_cPI.reset(); }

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
    void Form_Unload(bool& cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int16_t& keyCode, int16_t shift) override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void OpenImage(const std::wstring& path, bool crop, bool resetPlacement);
    void OfferTemplate(const std::wstring& package, const std::u16string& name);
    void TakeHeldHandOvers();
    void RestoreAfterModalWindow();
    // The restore's messages; true when the message was its own.
    bool HandleSecondStartMessage(UINT msg, WPARAM wp);
    void ShowHelp();
    void RegisterCommands();
    void Step(int32_t number);

    // The load steps, in their order (frmMainLoad_win.cpp unless noted).
    bool CheckSingleInstance();     // 1
    bool StartGdiplus();            // 4
    void SetUpMenus();              // 8, frmMainMenus_win.cpp
    void ReadMaskKind();            // 9
    void SetUpHelpMenu();           // 10, frmMainMenus_win.cpp
    void SetUpButtonsAndFields();   // 11, frmMainRestoredState_win.cpp
    void BuildSettingsRows();       // 12, frmMainSettingsRows_win.cpp
    void SetUpListsAndLayering();   // 13, frmMainRestoredState_win.cpp
    void RestorePlacement();        // 14, frmMainRestoredState_win.cpp
    void RestoreCheckMarks();       // 15, frmMainRestoredState_win.cpp
    void RestoreRadioChoices();     // 16, frmMainRestoredState_win.cpp
    void ShowEditModeItems();       // 17, frmMainRestoredState_win.cpp
    void KeepDrawings();            // 18, frmMainRestoredState_win.cpp
    void RefreshLists();            // 19, frmMainRestoredState_win.cpp
    void RestoreElements();         // 20
    void ComposeFirstPicture();     // 21
    void HandOverCommandLines();    // 22
    void ShowSettingsPanelAtStart();  // 26
    void ShowWelcome();             // 27

    void LayOutLeast();

    std::unique_ptr<cPrevInstance> f_cPI;
    int32_t handOverHolds_ = 0;
    std::vector<PrevInstanceEvent> heldHandOvers_;
    bool restoreAfterModal_ = false;  // a second start came while a modal window held the window
    bool handedOver_ = false;
    bool endsMessageLoop_ = true;
    bool registersCommands_ = true;
    OpenImageHook openImage_;
    MainMenuOptions options_;
    ctlListbox* listbox1_ = nullptr;
    MainContext* context_ = nullptr;
    MainLoadSeams seams_;
    std::pair<int32_t, int32_t> workAreaSize_{-1, -1};  // of the last least layout
};
