/*
 * Copies a rectangle of a window or of the screen into a bitmap and wraps it in an OLE picture,
 * returned as IDispatch. Both CaptureScreen and CaptureActiveWindow go through
 * CaptureWindowBitmap, which draws into a memory device context and hands the bitmap, with a
 * palette on 256-colour displays, to CreateBitmapPicture. The handles have one owner at a time:
 * the Unique wrappers until the picture exists, the picture after that.
 */
#include "windows/ScreenCapture_win.h"

#include <olectl.h>

#include <vector>

namespace {
// A device context borrowed from a window, of its client area or of the
// whole window; given back with ReleaseDC.
class BorrowedDC {
public:
    // GetDC covers the client area, GetWindowDC the frame and title bar as well. The window is
    // kept because ReleaseDC needs it again.
    BorrowedDC(HWND window, bool client) : window_(window), dc_(client ? GetDC(window) : GetWindowDC(window)) {}
    ~BorrowedDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    // A copy would release the same device context twice.
    BorrowedDC(const BorrowedDC&) = delete;
    BorrowedDC& operator=(const BorrowedDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A logical palette of `count` entries from the display's system palette.
UniqueGdiObject SystemPaletteCopy(HDC source, const CaptureDeviceQueries& queries, UINT count) {
    // LOGPALETTE already contains one entry, so the block has room for one more than `count`. The
    // vector zeroes it, so entries the query leaves unfilled stay black.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    queries.systemPalette(source, 0, count, palette->palPalEntry);
    return UniqueGdiObject(CreatePalette(palette));
}
}  // namespace

const CaptureDeviceQueries& SystemCaptureQueries() {
    // Built once and shared by later calls. Passing other queries to CaptureWindowBitmap lets a
    // caller choose what the palette test sees.
    static const CaptureDeviceQueries system{
        [](HDC dc, int32_t index) { return static_cast<int32_t>(GetDeviceCaps(dc, index)); },
        [](HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
            return GetSystemPaletteEntries(dc, start, count, entries);
        }};
    return system;
}

ComPtr<IDispatch> CreateBitmapPicture(UniqueGdiObject bitmap, UniqueGdiObject palette) {
    PICTDESC description{};
    description.cbSizeofstruct = sizeof(PICTDESC);
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = static_cast<HBITMAP>(bitmap.get());
    description.bmp.hpal = static_cast<HPALETTE>(palette.get());
    ComPtr<IDispatch> picture;
    // TRUE makes the picture the owner of the handles. On failure they are still held by the two
    // parameters, which free them on return.
    if (FAILED(OleCreatePictureIndirect(&description, IID_IDispatch, TRUE, reinterpret_cast<void**>(picture.put()))) ||
        !picture)
        return {};
    // The picture deletes both handles when its last reference goes.
    bitmap.release();
    palette.release();
    return picture;
}

ComPtr<IDispatch> CaptureWindowBitmap(HWND window, bool client, int32_t left, int32_t top, int32_t width,
                                      int32_t height, const CaptureDeviceQueries& queries) {
    constexpr UINT kPaletteSize = 256;
    const BorrowedDC source(window, client);
    UniqueMemoryDC memory(CreateCompatibleDC(source.get()));
    UniqueGdiObject bitmap(CreateCompatibleBitmap(source.get(), width, height));
    UniqueGdiObject palette;
    if (memory && bitmap) {
        // The memory context's first bitmap is kept so that it can be put back before the context
        // is deleted.
        const HGDIOBJ keptBitmap = SelectObject(memory.get(), bitmap.get());
        HPALETTE keptPalette = nullptr;
        // Both must hold: the device works with a palette, and that palette has exactly 256
        // entries. True-colour displays skip this and give a picture without a palette.
        const bool paletteDisplay = (queries.deviceCaps(source.get(), RASTERCAPS) & RC_PALETTE) != 0 &&
                                    queries.deviceCaps(source.get(), SIZEPALETTE) == static_cast<int32_t>(kPaletteSize);
        if (paletteDisplay) {
            palette = SystemPaletteCopy(source.get(), queries, kPaletteSize);
            if (palette) {
                // Selected and realized before BitBlt, so that the copied pixels are matched to
                // these colours.
                keptPalette = SelectPalette(memory.get(), static_cast<HPALETTE>(palette.get()), FALSE);
                RealizePalette(memory.get());
            }
        }
        // `left` and `top` count from the corner of the borrowed context: the client area's or the
        // whole window's, depending on `client`.
        BitBlt(memory.get(), 0, 0, width, height, source.get(), left, top, SRCCOPY);
        // Selected out before the picture takes them: a selected bitmap
        // cannot be used elsewhere.
        SelectObject(memory.get(), keptBitmap);
        // The palette also has to leave the context before the picture becomes its owner.
        if (palette) SelectPalette(memory.get(), keptPalette, FALSE);
    }
    memory.reset();
    return CreateBitmapPicture(std::move(bitmap), std::move(palette));
}

ComPtr<IDispatch> CaptureScreen() {
    // These metrics give the size of the primary monitor, so other monitors are not in the
    // picture.
    return CaptureWindowBitmap(GetDesktopWindow(), false, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                               GetSystemMetrics(SM_CYSCREEN));
}

ComPtr<IDispatch> CaptureActiveWindow() {
    const HWND window = GetForegroundWindow();
    RECT rc{};
    GetWindowRect(window, &rc);
    // The window's context starts at its own corner, so only the size is taken from the screen
    // rectangle: left 100 and right 900 copy 800 pixels from 0.
    return CaptureWindowBitmap(window, false, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
}
