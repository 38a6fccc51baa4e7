// The names of the screen's fonts, as the font choosers list them.
#pragma once
#include <string>
#include <vector>

// Every face the screen offers once, in the system's order of enumeration.
std::vector<std::wstring> ScreenFontNames();
