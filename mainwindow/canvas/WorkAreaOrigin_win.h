// The picture origin on the main window as it stands: picDraw's size, the
// output size and the heights of the splitter bar Button2 and the status
// bar Text1, each taken as 0 while its control is missing.
#pragma once
#include "mainwindow/canvas/SelectionGeometry.h"

class Form;
struct AppState;

WorkAreaPoint WorkAreaPictureOrigin(const Form& form, const AppState& app);
