// The work area's mouse and keys (picDraw, and the animated-GIF preview on
// it, whose events the window passes on shifted by its place): pick, move
// and size elements by their handles, place the picture by a Shift-drag,
// the right-button menus, the preview's toggle and the drawing pen. Nothing
// is composed while the mouse moves; a release that comes while a
// composition runs is handled once it returns.
#pragma once
#include <functional>

struct MainContext;

// What tests may put in place of the window's own steps.
struct WorkAreaMouseSeams {
    std::function<void()> createImage;  // the composition's CreateImage("", False)
};

void RegisterWorkAreaMouse(MainContext& context, WorkAreaMouseSeams seams = {});
