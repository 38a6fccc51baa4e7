// The opacity rules of the windows: the main window's menu index 0 to 4
// gives alpha 195 + 15 x index, where 4 means not layered; the secondary
// windows use 255 - (4 - WindowsOpacity) x 15, which is out of range (not
// layered) for their default 5.
#pragma once
#include <cstdint>
#include <optional>

// The alpha for the main window's opacity index; none for index 4 (opaque).
std::optional<int16_t> MainWindowOpacityAlpha(int32_t index);
int32_t SecondaryWindowAlpha(int32_t windowsOpacity);
