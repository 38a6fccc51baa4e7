// The see-through of the main window's bars, buttons, panels and fields:
// installs the setControlTransparent hook (SetControlTransparent).
#pragma once

struct MainContext;

void RegisterToolbarAlpha(MainContext& context);
