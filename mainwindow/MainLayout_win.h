// The main window's layout applied to its controls: installs the resize
// hook and handles the form's FormResize.
#pragma once

struct MainContext;

void RegisterMainLayout(MainContext& context);
