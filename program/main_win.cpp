// Program entry: the start-up sequence, whose last step loads the main
// window, then the message loop on which the program lives.
#include <windows.h>

#include "app/StartupServices_win.h"
#include "forms/MessageLoop_win.h"
#include "image/ImagePlatform_win.h"
#include "mainwindow/OverwriteQuestion_win.h"
#include "mainwindow/frmMain_win.h"
#include "palette/dib/cDIB_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    InstallWin32ImagePlatform();
    InstallDibSectionMemory();
    InstallOverwriteQuestion();
    bool loaded = false;
    Main([&loaded] { loaded = frmMain::Instance().Load(); });
    if (!loaded) return frmMain::Instance().HandedOver() ? 0 : 1;
    // The forms' loop: it runs the menu shortcuts.
    return RunMessageLoop();
}
