// The main window's menus on the forms layer: the tree is set up on the
// model while the window is hidden, then mirrored into the menu bar. The
// Action, Mask and Image menus stay off the bar and open as pop-ups
// (Form::PopupMenu); the shortcuts run through the message loop.
#include "app/SettingsStore_win.h"
#include "base/WideText_win.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/frmMain_win.h"

void frmMain::SetUpMenus() {
    BuildMainMenuDesign(Menus());
    // A stored empty text stays empty; only a missing value gives the desktop.
    SetUpMainMenus(Menus(), ToU16(ReadSetting(u"OutputFolder")));
    BuildMenus();
}

void frmMain::SetUpHelpMenu() { ::SetUpHelpMenu(Menus()); }
