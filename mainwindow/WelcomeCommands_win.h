// The welcome window as a concern of the main window: installs the hook
// that shows it modally over the main window (at start while ShowTip says
// so, and from the scheme button).
#pragma once

struct MainContext;

void RegisterWelcomeCommands(MainContext& context);
