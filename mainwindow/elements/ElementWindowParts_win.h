// What the element handlers share on the main window: composing so that
// the work area keeps the composition as its picture (clearing it for the
// handles then brings the picture back), the selected element's handles,
// and the screen's twips per pixel for the text-size rule.
#pragma once
#include <cstdint>
#include <functional>

#include "mainwindow/canvas/CanvasState.h"

struct MainContext;

// CreateImage with an empty path and no saving (or the test's stand-in).
void ComposeForElements(MainContext& context, const std::function<void()>& createImage);
void DrawElementHandles(MainContext& context, const SelectionBox& box);
int32_t ScreenTwipsPerPixel();
