// The main window's elements concern: the Add menu (mnuActionElements) and
// the element editor's fill and write-back, over the element list
// (Listbox2), the editor (Listbox3) and the work area (picDraw), which it
// finds on the window by name when a command runs. It installs the hooks
// fillElementPanel and updateSelectedElement for the other concerns.
#pragma once
#include <functional>

struct MainContext;

// What tests may put in place of the window's own steps; empty members
// keep the window's.
struct ElementsConcernSeams {
    std::function<void()> createImage;  // the composition's CreateImage("", False)
};

void RegisterElements(MainContext& context, ElementsConcernSeams seams = {});
