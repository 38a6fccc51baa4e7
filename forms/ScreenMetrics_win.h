// The screen's resolution as the forms measure with it: twips per pixel as
// whole numbers (15 at 96 pixels per inch), and fonts made from a font object.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/WinHandles_win.h"
#include "forms/PropertySet.h"

int32_t ScreenDpiX();
int32_t ScreenDpiY();
// 1440 / pixels per inch.
int32_t TwipsPerPixelX();
int32_t TwipsPerPixelY();
// A length between pixels and a scale mode (1 twips, 3 pixels), rounded
// half to even on the way to pixels.
float PixelsToScale(int32_t pixels, int16_t scaleMode, int32_t twipsPerPixel);
int32_t ScaleToPixels(float scaled, int16_t scaleMode, int32_t twipsPerPixel);

// A GDI font of the font object: height -(points x dpi / 72) rounded, the
// face name in UTF-16 (at most 31 units). Null when it cannot be made.
UniqueGdiObject CreateFontFromSpec(const FontSpec& font);
// The font object a GDI font stands for, at the screen's resolution.
FontSpec FontSpecOf(HFONT font);
