#include "mainwindow/MainConcerns_win.h"

#include "mainwindow/MainContext_win.h"
#include "mainwindow/MainLayout_win.h"
#include "mainwindow/Panels_win.h"
#include "mainwindow/ThemeColors_win.h"
#include "mainwindow/ToolbarAlpha_win.h"
#include "mainwindow/WorkAreaScroll_win.h"

// Each concern declares its Register in its own header; add one line per
// concern here, in the order their handlers must be connected.
void RegisterMainConcerns(MainContext& context) {
    RegisterToolbarAlpha(context);
    RegisterMainLayout(context);
    RegisterPanels(context);
    RegisterThemeColors(context);
    RegisterWorkAreaScroll(context);
}
