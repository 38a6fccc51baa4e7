// The composition hosted by the least main window, until its panels exist:
// a child window over the whole client area is the work area (a memory
// image shown as it is, the status text on its bottom line), the settings
// rows are the stand-in rows over the stored settings, the option marks and
// radio indexes are the stored settings of their names, and opening a
// picture calls OpenImage.
#pragma once

class frmMain;

// Called once the main window exists; it sets the form's open hook.
void InstallLeastComposeHost(frmMain& form);
