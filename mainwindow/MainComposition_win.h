// The main window's one composition and what it works through: the host
// that is the window to the composition, the drawing toolkit, the
// composition's state, the work area's state and the settings grid's
// handlers. The work area is picDraw, the status bar Text1 (also the
// progress sink), the player ctlAniGIF1. The option marks and radio indexes
// are the menus' live state; opening a picture calls OpenImage.
#pragma once

class frmMain;
struct MainContext;

// Called once the main window exists; it sets the form's open hook and
// returns the context the window's concerns register with.
MainContext& InstallMainComposition(frmMain& form);
