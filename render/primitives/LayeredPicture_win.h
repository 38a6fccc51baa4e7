// A picture file shown as a per-pixel layered window.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// Draws the picture file at its own size into a 32-bit bitmap of
// width x height and makes the window a per-pixel layered window of it
// (constant alpha 200). A file that cannot be read, or is refused by what
// it declares, leaves the window layered and empty. Always 0.
int32_t ShowPngLayeredWindow(const std::wstring& file, HWND wnd, HDC dc, int32_t width, int32_t height);
