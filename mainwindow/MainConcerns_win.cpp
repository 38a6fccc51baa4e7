#include "mainwindow/MainConcerns_win.h"

#include "mainwindow/FileCommands_win.h"
#include "mainwindow/FunctionKeys_win.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/menus/MenuChoices_win.h"

// Each concern declares its Register in its own header; add one line per
// concern here, in the order their handlers must be connected.
void RegisterMainConcerns(MainContext& context) {
    RegisterFileCommands(context);
    RegisterFunctionKeys(context);
    RegisterMenuChoices(context);
}
