// Screen and window copies under Xvfb: a red window on the screen, the
// copies read back through GetDIBits, and the palette branch through the
// display-query seam (Xvfb runs at 24 bits).
#include "windows/ScreenCapture_win.h"

#include <gtest/gtest.h>
#include <olectl.h>

#include <vector>

#include "ColourWindow_win.h"
#include "forms/MessageLoop_win.h"

namespace {
// A null dispatch or a refused interface gives a null pointer, which callers must test before use.
// QueryInterface adds a reference, so the result keeps the object alive independently of
// `dispatch`.
ComPtr<IPicture> AsPicture(const ComPtr<IDispatch>& dispatch) {
    ComPtr<IPicture> picture;
    if (dispatch) dispatch->QueryInterface(IID_IPicture, reinterpret_cast<void**>(picture.put()));
    return picture;
}

struct Pixels {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> bgra;  // top-down
    // Row y starts at y * width because the rows have no padding. The mask drops the top byte,
    // which carries no colour here. There is no bounds check: x and y must lie inside the picture.
    uint32_t At(int32_t x, int32_t y) const { return bgra[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

// Reads the size from the bitmap itself, then has GDI convert the pixels to 32 bits whatever the
// display's depth. The handle still belongs to the picture, so it is not deleted here.
Pixels ReadBitmap(IPicture* picture) {
    OLE_HANDLE handle = 0;
    picture->get_Handle(&handle);
    const HBITMAP bitmap = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(handle));
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    Pixels p{info.bmWidth, info.bmHeight, std::vector<uint32_t>(static_cast<size_t>(info.bmWidth) * info.bmHeight)};
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for top-down rows; a positive one would put the bottom row first and
    // break At().
    bi.bmiHeader.biHeight = -info.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, info.bmHeight, p.bgra.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return p;
}

// The handle stays the picture's property and is valid only while the picture lives. Null means
// the picture has no palette.
HPALETTE PaletteOf(IPicture* picture) {
    OLE_HANDLE palette = 0;
    picture->get_hPal(&palette);
    return reinterpret_cast<HPALETTE>(static_cast<uintptr_t>(palette));
}

// The byte order is the reverse of a COLORREF: RGB(255, 0, 0) is 0x0000FF, while the same red in a
// 32-bit pixel is 0xFF0000.
constexpr uint32_t kRed = 0xFF0000;  // as BGRA reads red

TEST(ScreenCapture, CopiesThePrimaryDisplayWithTheWindowsOnIt) {
    ColourWindow red(RECT{200, 150, 360, 270}, RGB(255, 0, 0), WS_OVERLAPPEDWINDOW);
    RECT client{};
    GetClientRect(red.hWnd(), &client);
    POINT centre{client.right / 2, client.bottom / 2};
    // The copy starts at the primary display's top-left corner, the origin of screen coordinates,
    // so the converted point serves directly as a pixel position.
    ClientToScreen(red.hWnd(), &centre);

    const ComPtr<IPicture> picture = AsPicture(CaptureScreen());
    ASSERT_TRUE(picture);
    SHORT type = 0;
    picture->get_Type(&type);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    EXPECT_EQ(PaletteOf(picture.get()), nullptr) << "a true-colour display gives no palette";
    const Pixels p = ReadBitmap(picture.get());
    EXPECT_EQ(p.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(p.height, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(p.At(centre.x, centre.y), kRed);
}

TEST(ScreenCapture, CopiesTheForegroundWindowWithFrameAndTitle) {
    ColourWindow red(RECT{100, 100, 300, 250}, RGB(255, 0, 0), WS_OVERLAPPEDWINDOW);
    // The capture takes whichever window is in the foreground, so the sizes below mean nothing
    // unless that is the red one.
    ASSERT_EQ(GetForegroundWindow(), red.hWnd());
    RECT outer{}, client{};
    // GetWindowRect answers in screen coordinates, but a client rectangle starts at 0,0.
    // ClientToScreen supplies the missing offset, and subtracting the outer corner from it gives
    // the client's place inside the copy.
    GetWindowRect(red.hWnd(), &outer);
    GetClientRect(red.hWnd(), &client);
    POINT origin{0, 0};
    ClientToScreen(red.hWnd(), &origin);

    const ComPtr<IPicture> picture = AsPicture(CaptureActiveWindow());
    ASSERT_TRUE(picture);
    const Pixels p = ReadBitmap(picture.get());
    EXPECT_EQ(p.width, outer.right - outer.left);
    EXPECT_EQ(p.height, outer.bottom - outer.top);
    // The client area sits inside the frame at its own offset.
    const int32_t cx = origin.x - outer.left + client.right / 2, cy = origin.y - outer.top + client.bottom / 2;
    EXPECT_GT(origin.y - outer.top, 0) << "the title bar is part of the copy";
    EXPECT_EQ(p.At(cx, cy), kRed);
    EXPECT_NE(p.At(1, 1), kRed) << "the frame's corner is the frame's, not the client's";
}

TEST(ScreenCapture, APaletteDisplayGivesACopyOfTheSystemPalette) {
    struct Case {
        int32_t rasterCaps, paletteSize;
        bool palette;
    };
    const Case cases[] = {
        {RC_PALETTE | RC_BITBLT, 256, true},
        {RC_BITBLT, 256, false},         // no palette device
        {RC_PALETTE | RC_BITBLT, 16, false},  // only a 256-entry palette is copied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paletteSize);
        // Counts the palette callback's calls, to show that the palette is read once when both
        // conditions hold and not at all otherwise.
        int32_t paletteReads = 0;
        const CaptureDeviceQueries queries{
            [&](HDC, int32_t index) { return index == RASTERCAPS ? c.rasterCaps : index == SIZEPALETTE ? c.paletteSize : 0; },
            [&](HDC, UINT start, UINT count, PALETTEENTRY* entries) {
                ++paletteReads;
                EXPECT_EQ(start, 0u);
                // Each channel follows its own formula, so swapped channels or shifted entries
                // would show. Entry 200 becomes red 200, green 255 - 200 = 55 and blue 200 / 2 =
                // 100, the values checked below.
                for (UINT i = 0; i < count; ++i) entries[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
                return count;
            }};
        const ComPtr<IPicture> picture =
            AsPicture(CaptureWindowBitmap(GetDesktopWindow(), false, 0, 0, 64, 32, queries));
        ASSERT_TRUE(picture);
        const HPALETTE palette = PaletteOf(picture.get());
        EXPECT_EQ(palette != nullptr, c.palette);
        EXPECT_EQ(paletteReads, c.palette ? 1 : 0);
        if (!palette) continue;
        // With a null buffer GetPaletteEntries copies nothing and returns the palette's number of
        // entries.
        EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);
        PALETTEENTRY entry{};
        GetPaletteEntries(palette, 200, 1, &entry);
        EXPECT_EQ(entry.peRed, 200);
        EXPECT_EQ(entry.peGreen, 55);
        EXPECT_EQ(entry.peBlue, 100);
        const Pixels p = ReadBitmap(picture.get());
        EXPECT_EQ(p.width, 64);
        EXPECT_EQ(p.height, 32);
    }
}

TEST(ScreenCapture, ThePictureOwnsItsBitmap) {
    ComPtr<IDispatch> dispatch = CaptureWindowBitmap(GetDesktopWindow(), false, 0, 0, 8, 8);
    const ComPtr<IPicture> picture = AsPicture(dispatch);
    ASSERT_TRUE(picture);
    OLE_HANDLE handle = 0;
    picture->get_Handle(&handle);
    // Only the handle's value is kept, with no ownership, so that GDI can be asked about it after
    // the picture has gone.
    const HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(handle));
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    // `dispatch` and `picture` each hold a reference, so both must be reset before the object can
    // go. GetObjectType then returns 0 because the handle no longer names a GDI object.
    dispatch.reset();
    const_cast<ComPtr<IPicture>&>(picture).reset();
    EXPECT_EQ(GetObjectType(bitmap), 0u) << "the last release deletes the bitmap";
}
}  // namespace
