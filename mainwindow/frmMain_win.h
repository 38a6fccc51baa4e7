// The main window. Its load carries the start-up on: it makes the
// single-instance guard (and ends when another instance takes the command
// line), builds the window, hooks its system menu and dropped files, reads
// its settings, sets ReadyFlag and shows itself, after which the program
// lives on the message loop. Later work adds the menus, the settings rows
// and the panels to the steps of Load.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/cPrevInstance_win.h"
#include "mainwindow/MainWindowHook_win.h"

class frmMain : public IMainWindowHook {
public:
    static constexpr const wchar_t* kClassName = L"QuillmaraMain";

    // The one main window of the process.
    static frmMain& Instance();

    // The load handler: false when the window could not be made or a
    // running instance took this start's command line (HandedOver).
    bool Load();
    bool HandedOver() const { return handedOver_; }
    HWND hWnd() const override { return hwnd_; }

    // Dropped files: file 0 is opened once the window is ready; the handle
    // is released in every case.
    void DropFile(HDROP hDrop) override;
    // The about command.
    void ShowAbout() override;
    // The guard's event: files are opened (template packages offered for
    // installation), "-h"/"-help" and "-a"/"-about" run their commands.
    void f_cPI_PrevInstance(const PrevInstanceEvent& e);

    // How a picture is opened by path (name, crop, reset placement) until
    // the composition's OpenImage is in place.
    using OpenImageHook = std::function<void(const std::wstring& path, bool crop, bool resetPlacement)>;
    void SetOpenImageHook(OpenImageHook hook) { openImage_ = std::move(hook); }

private:
    void OpenImage(const std::wstring& path, bool crop, bool resetPlacement);
    void InstallTemplate(const std::wstring& package);
    void ShowHelp();

    bool CreateFrame();
    void RestorePlacement();
    void ShowWindowNow();
    // Closing is refused while the window is not ready or a batch runs.
    bool QueryUnload() const;

    static LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    int showState_ = SW_SHOWNORMAL;
    std::unique_ptr<cPrevInstance> f_cPI;
    bool handedOver_ = false;
    OpenImageHook openImage_;
};
