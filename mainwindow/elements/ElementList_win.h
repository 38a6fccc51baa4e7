// The element list's and the element editor's handlers on the main window
// and the element commands (mnuAction, mnuActionArrange, mnuActionProject),
// over Listbox2, Listbox3 and picDraw found by name. The list's Click comes
// before the list selects the clicked row, so its steps run from a message
// posted to the window, once the row is selected.
#pragma once
#include <functional>

struct MainContext;

// What tests may put in place of the window's own steps; empty members
// keep the window's.
struct ElementListSeams {
    std::function<void()> createImage;  // the composition's CreateImage("", False)
};

void RegisterElementList(MainContext& context, ElementListSeams seams = {});
