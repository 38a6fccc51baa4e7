// The list's pictures on Windows: the system picture objects of the forms
// layer (sizes in HIMETRIC) as the rows and properties hold them, the
// thumbnail painter RenderThumb, and the four-corner gradient.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>

#include "base/WinHandles_win.h"
#include "controls/list/ListboxItem.h"

class ListPictureObject : public ListPicture {
public:
    explicit ListPictureObject(ComPtr<IPicture> picture) : picture_(std::move(picture)) {}
    IPicture* get() const { return picture_.get(); }

private:
    ComPtr<IPicture> picture_;
};

// Null for a null picture.
ListPictureRef MakeListPicture(ComPtr<IPicture> picture);
// The picture object a row or property holds, or null.
IPicture* PictureObjectOf(const ListPictureRef& picture);

// The picture's bitmap fitted into the box, centred, its ratio kept (small
// pictures enlarged), stretched in the DC's stretch mode; with blackBox the
// box is filled black first. Pictures without a bitmap draw nothing else.
void RenderThumb(HDC dc, IPicture* picture, int32_t x, int32_t y, int32_t width, int32_t height, bool blackBox);

// A rectangle line by line from a gradient down the left edge (top-left to
// bottom-left) to one down the right edge, each line a ramp between them;
// the last line and column stop one step short of the bottom and right
// colours. System colours are resolved first.
void DrawCornerGradient(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t topLeft,
                        int32_t topRight, int32_t bottomLeft, int32_t bottomRight);
// The two-colour gradient (0 horizontal, 1 vertical) with system colours
// resolved first.
void DrawListGradient(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mode, int32_t color1,
                      int32_t color2);
