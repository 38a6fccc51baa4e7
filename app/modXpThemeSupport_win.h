// Visual-style support: the common-controls start-up, the check for version
// 6 of the common controls (declared in the program's manifest) and whether
// the application is drawn themed.
#pragma once
#include <windows.h>

#include <cstdint>

// Once per process: with common controls 6 loaded, loads shell32 and
// registers the extended combo-box classes (ICC_USEREX_CLASSES).
void InitThemedControls();
bool ThemedControlsInitialised();

// True when the loaded common-controls library reports a major version
// above 5; false when it cannot be asked.
bool IsComCtl6Loaded();

// The application is themed, a visual style is active and the
// application's theme properties allow controls.
bool pvIsThemed();

// An OLE colour as RGB: a negative value names a system colour by its low
// byte.
COLORREF pvTranslateColor(int32_t oleColor);

// Fills x, y to x + width, y + height with the colour.
void pvDrawRect(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF color);
