// The slider's picture routines: the flat thumb as a picture object (a
// bitmap picture that owns its bitmap, see BitmapToPicture) and a picture
// drawn with one colour left out.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>

#include "base/WinHandles_win.h"

// A picture of width x height: border colour all round, the fill inside,
// and the four corner pixels white. Null when it cannot be made.
ComPtr<IPicture> MakeThumbPicture(int32_t width, int32_t height, COLORREF fill, COLORREF border);
// A bitmap picture at (x, y) with the key colour transparent (-1 as width
// or height: the bitmap's own); an icon at its own size with its own
// transparency. Other pictures draw nothing.
void DrawKeyedPicture(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF key);
// The picture stretched into the rectangle, without transparency.
void DrawStretchedPicture(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height);
