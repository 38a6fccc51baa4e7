// The side panels and the buttons around them: the settings panel's slide,
// the element panel's toggle, the splitter bars' clicks and hovers, the
// scheme button, the corner button, the crop toolbar's buttons, and the
// edit-mode and batch switches of the menus and bars. Installs the hooks
// slideSettingsPanel, toggleElementPanel, showSettingsBar and enableMainUI.
#pragma once

struct MainContext;

void RegisterPanels(MainContext& context);
