// The main window's key handler and its Help menu. Every control of the
// window hands its key-down to the one handler (context.hooks.keyDown), as
// does the form itself; the function keys and Esc reach the commands
// without the mouse. Only the key code counts, not Shift, Ctrl or Alt.
#pragma once
#include <functional>
#include <string>

struct MainContext;
class ICompositionRequests;

struct FunctionKeyServices {
    ICompositionRequests* composition = nullptr;  // null: the window's composition
    // The help file: the program's own name with ".chm", beside it.
    std::wstring helpFile;                        // empty: beside the program
    std::function<void()> showAbout;              // null: the window's about box
};

void RegisterFunctionKeys(MainContext& context);
void RegisterFunctionKeys(MainContext& context, FunctionKeyServices services);
