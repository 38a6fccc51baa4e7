// The composition hosted by the least main window, until its panels exist:
// a child window right of the settings panel is the work area (a memory
// image shown as it is, the status text on its bottom line), the settings
// rows are the panel's (the stand-in rows over the stored settings when the
// window has no panel), the option marks and radio indexes are the menus'
// live state, and opening a picture calls OpenImage.
#pragma once

class frmMain;

// Called once the main window exists; it sets the form's open hook.
void InstallLeastComposeHost(frmMain& form);
