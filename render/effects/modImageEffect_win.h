// The effect dispatcher on a GDI bitmap handle, as the composition calls it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

class modImageEffect;

// Runs effect EffectIndex on the bitmap (a 32-bit DIB section of
// Width x Height pixels) through the program-wide effect module. A 32-bit
// DIB section of that size is changed in its own memory; any other bitmap
// travels through GetDIBits and SetDIBits as 32-bit top-down rows. Text is
// read by index 998 and replaced by index 999. Always True.
bool ApplyImageEffect(HBITMAP BitmapHandle, int32_t Width, int32_t Height, int16_t EffectIndex,
                      std::wstring& Text, bool ShowProgress);
bool ApplyImageEffect(modImageEffect& module, HBITMAP BitmapHandle, int32_t Width, int32_t Height,
                      int16_t EffectIndex, std::wstring& Text, bool ShowProgress);
