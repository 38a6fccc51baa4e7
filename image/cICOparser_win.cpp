// Icon and cursor handles to 32-bit images.
#include <windows.h>

#include <vector>

#include "base/WinHandles_win.h"
#include "image/BitmapRows_win.h"
#include "image/OwnDCSelection.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/cICOparser.h"
#include "image/modParsers.h"

namespace {
// `rows` scan lines of a bitmap from `firstRow` (counted from the bottom) as
// 1 bit per pixel, rows padded to 4 bytes.
bool MaskRows(HBITMAP mask, int32_t width, int32_t firstRow, int32_t rows, int32_t totalRows, std::vector<uint8_t>& out) {
    // BITMAPINFO has room for one colour only, while GetDIBits writes a two-colour table for a
    // 1-bit bitmap.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } bi{};
    bi.header.biSize = sizeof(BITMAPINFOHEADER);
    bi.header.biWidth = width;
    // A positive height asks for bottom-up rows, the order ApplyMask expects and the one in which
    // firstRow counts.
    bi.header.biHeight = totalRows;
    bi.header.biPlanes = 1;
    bi.header.biBitCount = 1;
    bi.colours[1] = RGBQUAD{255, 255, 255, 0};
    out.assign(static_cast<size_t>(ScanWidth(1, width)) * rows, 0);
    WindowDC screen(nullptr);
    // GetDIBits returns the number of lines copied, so a partial copy counts as failure too.
    return GetDIBits(screen.get(), mask, static_cast<UINT>(firstRow), static_cast<UINT>(rows), out.data(),
                     reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS) == rows;
}
}  // namespace

bool cICOparser::ConvertstdPicTo32bpp(HICON__* handle, c32bppDIB& cHost) {
    ICONINFO info{};
    if (!handle || !GetIconInfo(handle, &info)) return false;
    // GetIconInfo creates both bitmaps for the caller, who must delete them; the wrappers do so on
    // each return path.
    UniqueGdiObject colour(info.hbmColor), mask(info.hbmMask);
    const bool cursor = !info.fIcon;
    entries_.assign(1, Entry{});
    fileType_ = cursor ? 0 : 1;  // the handle's one entry: 1 icon, 0 cursor
    bool ok = false;
    // A two-colour icon has no colour bitmap, and its picture has to be drawn instead.
    if (colour) {
        BITMAP bm{};
        if (GetObjectW(colour.get(), sizeof(bm), &bm) != sizeof(bm) || !cHost.InitializeDIB(bm.bmWidth, bm.bmHeight))
            return false;
        if (!GetBitmapRows32(static_cast<HBITMAP>(colour.get()), cHost)) {
            cHost.DestroyDIB();
            return false;
        }
        const PixelView view = cHost.View();
        bool ownAlpha = false;
        // One nonzero alpha byte is enough to treat the picture as having its own alpha, and the
        // mask is then ignored. If all are zero, transparency comes from the mask.
        for (int32_t r = 0; r < view.rows && !ownAlpha; ++r)
            for (int32_t x = 0; x < cHost.Width() && !ownAlpha; ++x) ownAlpha = view.row(r)[x * 4 + 3] != 0;
        entries_[0].bitCount = ownAlpha ? 32 : 1;
        if (ownAlpha) {
            int32_t alphaState = 0, kind = 0;
            ValidateAlphaChannel(view, true, alphaState, kind);
            cHost.SetAlpha(alphaState);
            c32bppDIBInternal::SetImageType(cHost, cursor ? kImageTypeAlphaCursor : kImageTypeAlphaIcon);
            return true;
        }
        std::vector<uint8_t> rows;
        BITMAP mb{};
        // Beside a colour bitmap the mask holds only the AND mask, so reading starts at row 0.
        ok = mask && GetObjectW(mask.get(), sizeof(mb), &mb) == sizeof(mb) &&
             MaskRows(static_cast<HBITMAP>(mask.get()), cHost.Width(), 0, cHost.Height(), mb.bmHeight, rows);
        if (ok) ApplyMask(cHost, rows.data(), ScanWidth(1, cHost.Width()), cursor);
    } else {
        // A two-colour icon: its mask bitmap holds the AND mask (upper half)
        // over the image (lower half).
        BITMAP mb{};
        if (!mask || GetObjectW(mask.get(), sizeof(mb), &mb) != sizeof(mb) ||
            !cHost.InitializeDIB(mb.bmWidth, mb.bmHeight / 2))
            return false;
        entries_[0].bitCount = 1;
        bool drawn = false;
        {
            // The block ends the selection before the pixels are touched directly. GdiFlush
            // completes the batched drawing first, as ApplyMask would otherwise work on pixels GDI
            // has yet to write.
            const OwnDCSelection selected(cHost);
            drawn = selected.dc() && DrawIcon(selected.dc(), 0, 0, handle);
            GdiFlush();
        }
        std::vector<uint8_t> rows;
        const int32_t h = cHost.Height();
        // Rows count from the bottom, so the upper half starts at h: for a 32 x 64 mask bitmap,
        // rows 32 to 63 are read.
        ok = drawn && MaskRows(static_cast<HBITMAP>(mask.get()), cHost.Width(), h, h, mb.bmHeight, rows);
        if (ok) ApplyMask(cHost, rows.data(), ScanWidth(1, cHost.Width()), cursor);
    }
    // The image was already created above, so a failed mask or drawing must not leave it behind
    // half made.
    if (!ok) cHost.DestroyDIB();
    return ok;
}
