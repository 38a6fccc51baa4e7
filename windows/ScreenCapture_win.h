// Pictures of what is on the screen: the whole primary display or the
// foreground window with its frame. A rectangle of a window's device
// context is copied into a bitmap of the display's format (with a copy of
// the system palette on a 256-colour palette display) and wrapped in a
// system picture object, which owns both handles from then on.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <functional>

#include "base/WinHandles_win.h"

// The display queries the copy depends on, so the palette branch can be
// taken on a true-colour display too.
struct CaptureDeviceQueries {
    std::function<int32_t(HDC dc, int32_t index)> deviceCaps;  // GetDeviceCaps
    std::function<UINT(HDC dc, UINT start, UINT count, PALETTEENTRY* entries)> systemPalette;
};
const CaptureDeviceQueries& SystemCaptureQueries();

// The picture object (requested as IDispatch) over the bitmap and the
// palette (none: null). Null, with both handles deleted, when the system
// makes none.
ComPtr<IDispatch> CreateBitmapPicture(UniqueGdiObject bitmap, UniqueGdiObject palette);

// Copies width x height pixels from (left, top) of the window's client area
// (client) or whole window (frame and title bar) into a new picture.
ComPtr<IDispatch> CaptureWindowBitmap(HWND window, bool client, int32_t left, int32_t top, int32_t width,
                                      int32_t height, const CaptureDeviceQueries& queries = SystemCaptureQueries());

// The primary display from the desktop's origin.
ComPtr<IDispatch> CaptureScreen();
// The foreground window's rectangle, frame and title bar included.
ComPtr<IDispatch> CaptureActiveWindow();
