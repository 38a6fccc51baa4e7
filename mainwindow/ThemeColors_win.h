// The main window's theme: ApplyThemeColor over the window and its
// controls (the applyThemeColor hook), the six palette swatches in the
// status bar with their fade and their colour dialog, and the swatches'
// places when the status bar is sized.
#pragma once

struct MainContext;

void RegisterThemeColors(MainContext& context);
