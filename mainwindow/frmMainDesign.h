// The main window's design: its controls in creation order, their
// containers and the design values the load keeps, as a forms layout. The
// load makes the controls from it; positions and sizes here are only a
// start, the layout code places everything again.
#pragma once
#include <string>

#include "forms/FormLayout.h"

std::u16string MainWindowLayoutText();
LayoutNode MainWindowLayout();
