// The mouse cursor of a picture object, for a control's MouseIcon: an icon
// or cursor picture as it is (its own hot spot), a bitmap as an opaque
// cursor with its hot spot at the top left corner.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include "base/WinHandles_win.h"

struct CursorTraits {
    static HICON invalid() { return nullptr; }
    static void close(HICON h) { DestroyIcon(h); }
};
using UniqueCursor = UniqueHandle<HICON, CursorTraits>;

// None for no picture, an empty one or a kind that has no pixels here (a
// metafile).
UniqueCursor CursorFromPicture(IPicture* picture);
