// The main window's shut-down: its Unload handler (the close box, the exit
// command, Esc and the settings reset all end there) and the end of the
// session. Closing is refused while a batch runs or the window is busy,
// then asked ("退出程序", No the default) unless the settings were just
// reset; on Yes the single-instance guard goes, the elements are kept in
// Action.spt (when there are any), the rows, marks and placement are
// written to the settings store and the pictures released. GDI+ ends with
// the window, once its controls are gone; at the end of the session, here.
#pragma once

struct MainContext;

void RegisterShutDown(MainContext& context);
