/*
 * Hands the window's one context to each concern's Register in turn, on the calling thread and
 * with no result to check. The concerns share that context by reference, so what one puts into its
 * hooks is there for the others once its call has returned. A call moved up or down changes which
 * hooks are already filled when the next concern registers.
 */
#include "mainwindow/MainConcerns_win.h"

#include "mainwindow/ExifPanel_win.h"
#include "mainwindow/FileCommands_win.h"
#include "mainwindow/FunctionKeys_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/canvas/WorkAreaMouse_win.h"
#include "mainwindow/elements/ElementList_win.h"
#include "mainwindow/elements/ElementsConcern_win.h"
#include "mainwindow/Saving_win.h"
#include "mainwindow/menus/MaskMenu_win.h"
#include "mainwindow/WelcomeCommands_win.h"
#include "mainwindow/SaveProgramCommand_win.h"
#include "mainwindow/MainLayout_win.h"
#include "mainwindow/Panels_win.h"
#include "mainwindow/PopupPanel_win.h"
#include "mainwindow/ThemeColors_win.h"
#include "mainwindow/ToolbarAlpha_win.h"
#include "mainwindow/WorkAreaScroll_win.h"
#include "mainwindow/menus/MenuChoices_win.h"
#include "mainwindow/canvas/CropView_win.h"
#include "mainwindow/menus/ImageMenu_win.h"
#include "mainwindow/menus/OptionMenu_win.h"
#include "mainwindow/menus/ShutDown_win.h"

// Each concern declares its Register in its own header; add one line per
// concern here, in the order their handlers must be connected.
void RegisterMainConcerns(MainContext& context) {
    RegisterElements(context);
    RegisterElementList(context);
    RegisterWorkAreaMouse(context);
    RegisterSaving(context);
    RegisterMaskMenu(context);
    RegisterWelcomeCommands(context);
    RegisterSaveProgramCommand(context);
    RegisterToolbarAlpha(context);
    // Fills hooks.resize and connects the layout to the form's resize event. The layout tests
    // setControlTransparent at each run, not here, so that hook may be filled before or after this
    // call.
    RegisterMainLayout(context);
    RegisterPanels(context);
    RegisterThemeColors(context);
    RegisterWorkAreaScroll(context);
    RegisterFileCommands(context);
    RegisterFunctionKeys(context);
    RegisterMenuChoices(context);
    RegisterCropView(context);
    RegisterImageMenu(context);
    RegisterOptionMenu(context);
    RegisterPopupPanel(context);
    RegisterExifPanel(context);
    RegisterShutDown(context);
}
