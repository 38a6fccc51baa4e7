/*
 * Turns a window's opacity setting into the alpha value for a layered window.
 */
#include "app/WindowOpacity.h"

std::optional<int16_t> MainWindowOpacityAlpha(int32_t index) {
    if (index == 4) return std::nullopt;
    return static_cast<int16_t>(195 + 15 * index);
}

int32_t SecondaryWindowAlpha(int32_t windowsOpacity) { return 255 - (4 - windowsOpacity) * 15; }
