// The set-up a headless composition in imgbench starts from: the
// application, the settings rows and the host as a fresh installation
// leaves them (Windows build only, where the compositions draw).
#pragma once
#include <string>

#include "app/modMain.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/StandInSettingsRows.h"

// The application ready to compose, with a fresh installation's texts
// and reflection offset, read as start-up reads it (left at 0, a
// reflection strip would be drawn fully transparent).
AppState& ReadyHeadlessApp();

// A fresh installation's settings rows, composing to SIZE ("WxH").
StandInSettingsRows FreshRows(const std::string& size);

// A host reading its files from disk, with a fresh installation's
// output information and size control.
void FreshHost(HeadlessComposeHost& host);
