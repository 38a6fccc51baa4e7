// The values the settings panel offers in each image-setting row, and the
// style texts the image settings are read by. Texts taken from the UI text
// table are those in force at the call, as the rows store them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The choices of the row with this key, in the order offered; empty for a
// colour row (it opens the colour chooser) and for a key outside the image
// settings.
std::vector<std::u16string> SettingsRowChoices(std::u16string_view key);

// Indexes 0 to 3: round, square, square notch, round notch.
std::vector<std::u16string> CornerStyleTexts();
// Indexes 0 to 8: no fill, four linear gradients, three button gradients,
// centre gradient.
std::vector<std::u16string> ColorStyleTexts();
// Indexes 0 to 2: none, drop shadow, diffuse shadow.
std::vector<std::u16string> ShadowStyleTexts();
