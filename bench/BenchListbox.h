// imgbench listrows and listpaint: the list control in a hidden window.
//   listrows: 10,000 AddItem with Refresh off, then on (and one AddItem at
//   100 and at 10,000 rows), 10,000 ListFromKey reads of the last key, and
//   ItemArrangeToIndex from the last row to the first.
//   listpaint: one repaint of a list like the settings grid (46 rows of 25
//   pixels with titles, 300 x 700) and of one of 10,000 rows, at the top and
//   scrolled half way.
// Each figure is the median of N runs in milliseconds. Windows build only.
#pragma once
#include <string>

int ListboxCommand(const std::string& command, int repeat);
