// The picture origin on the main window as it stands: picDraw's size, the
// output size and the heights of the splitter bar Button2 and the status
// bar Text1, each taken as 0 while its control is missing. The mouse works
// from it, and the composition's host gives the drawing the same heights.
#pragma once
#include <cstdint>

#include "mainwindow/canvas/SelectionGeometry.h"

class Form;
struct AppState;

WorkAreaPoint WorkAreaPictureOrigin(const Form& form, const AppState& app);
int32_t SplitterBarHeight(const Form& form);
int32_t StatusBarHeight(const Form& form);
