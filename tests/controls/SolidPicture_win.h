// A bitmap picture object of one colour, as the controls take for their
// icons and pictures.
#pragma once
#include <windows.h>
#include <olectl.h>

#include <cstdint>

#include "base/WinHandles_win.h"

inline ComPtr<IPicture> SolidPicture(int32_t width, int32_t height, COLORREF color) {
    WindowDC screen(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), width, height);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    HGDIOBJ old = SelectObject(dc.get(), bitmap);
    const RECT r{0, 0, width, height};
    UniqueGdiObject brush(CreateSolidBrush(color));
    FillRect(dc.get(), &r, static_cast<HBRUSH>(brush.get()));
    SelectObject(dc.get(), old);
    PICTDESC desc{};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = bitmap;
    ComPtr<IPicture> picture;
    // The picture owns the bitmap from here on.
    OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(picture.put()));
    return picture;
}
