/*
 * Checks what a button control draws, pixel by pixel, along with its window region, fade timer,
 * tooltip and image drawing. Tests place the button on a form through ButtonOnForm, set properties
 * or a status, and read the result back with f.Pixel or by calling PaintButton or PaintImage on a
 * DibSection of their own. Expected pixels are either fixed numbers, a blend worked out in the
 * test, or a second DibSection drawn with plain GDI or theme calls. Where the system decides the
 * look, that second picture is made at run time, so the comparison follows the machine's colours,
 * theme and resolution.
 */
#include "controls/button/ctlButton_win.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <uxtheme.h>

#include <cwchar>

#include "ButtonTestUtil_win.h"
#include "GdiSlots_win.h"
#include "base/ColorRoutines.h"
#include "base/WideText_win.h"
#include "controls/button/ButtonTextLayout.h"

namespace {
// FillRect leaves out the right and bottom edge of its rectangle, so {0, 0, w, h} covers columns 0
// to w - 1 and rows 0 to h - 1, the whole bitmap.
DibSection Filled(int32_t w, int32_t h, COLORREF color) {
    DibSection dib(w, h);
    HBRUSH brush = CreateSolidBrush(color);
    const RECT r{0, 0, w, h};
    FillRect(dib.dc(), &r, brush);
    DeleteObject(brush);
    return dib;
}

// Takes over the expected region and deletes it, so callers create it inside the call and must not
// use it afterwards. GetWindowRgn copies into a region that already exists, hence the empty one
// made first. A window without a region gives ERROR and counts as different.
bool SameRegion(HWND wnd, HRGN expected) {
    HRGN actual = CreateRectRgn(0, 0, 0, 0);
    const bool has = GetWindowRgn(wnd, actual) != ERROR;
    const bool same = has && EqualRgn(actual, expected);
    DeleteObject(actual);
    DeleteObject(expected);
    return same;
}

// The form's persistent picture under the button: a pattern of colours,
// x in red, y in green.
void PaintPattern(Form& form) {
    DibSection& canvas = form.Canvas().Buffer();
    for (int32_t y = 0; y < canvas.height(); ++y) {
        uint32_t* row = canvas.Row(y);
        // Neighbouring pixels differ in both directions, so a background fetched one pixel off
        // does not match. Canvas pixel (40, 50), for example, is (40, 150, 90).
        for (int32_t x = 0; x < canvas.width(); ++x) row[x] = Px(x % 256, (y * 3) % 256, 90);
    }
}

// A flat look: style 0 without its edge, one colour per state.
void MakeFlat(ctlButton& b, int32_t back) {
    b.SetStyle(0);
    b.SetShowBorder(0);
    b.SetBackColor(back);
}
}  // namespace

TEST(ctlButtonPaint, DefaultLookGradientBorderCornersAndRegion) {
    ButtonOnForm f(10, 10, 100, 30);
    ASSERT_NE(f.button, nullptr);
    // Row 0 belongs to the border, so the gradient is sampled from row 1 to row 28 of 30. Red
    // falls 234, 216, 199 on the way down.
    EXPECT_EQ(f.Pixel(50, 1), Px(234, 233, 251));
    EXPECT_EQ(f.Pixel(50, 15), Px(216, 215, 233));
    EXPECT_EQ(f.Pixel(50, 28), Px(199, 198, 216));
    // The line is symmetric: it starts at 3 and ends at 96, which is 99 - 3 for a button 100 wide.
    for (int32_t x = 3; x <= 96; ++x) ASSERT_EQ(f.Pixel(x, 0), Px(172, 171, 189)) << x;
    EXPECT_NE(f.Pixel(2, 0), Px(172, 171, 189));  // the line stops 3 short of the corner
    EXPECT_EQ(f.Pixel(0, 0), Px(198, 197, 215));
    EXPECT_EQ(f.Pixel(1, 0), Px(198, 197, 215));  // 60 % border over the top row
    // The numbers fit 40 % border over the gradient's row 1: 0.4 x 172 + 0.6 x 234 = 209.2, so 209
    // in red.
    EXPECT_EQ(f.Pixel(1, 1), Px(209, 208, 226));
    EXPECT_TRUE(SameRegion(f.button->hWnd(), CreateRoundRectRgn(0, 0, 101, 31, 3, 3)));
    // Round-rectangle regions leave out their right and bottom edge: the
    // squared one is the control's own rectangle.
    f.button->SetShowBorder(6);
    EXPECT_TRUE(SameRegion(f.button->hWnd(), CreateRectRgn(0, 0, 100, 30)));
}

TEST(ctlButtonPaint, PlainStylesDrawTheSystemEdge) {
    const struct {
        int32_t style;
        UINT rest, pressed;
    } cases[] = {{0, EDGE_RAISED, EDGE_SUNKEN}, {18, BDR_RAISEDINNER, BDR_SUNKENOUTER}};
    for (const auto& c : cases) {
        ButtonOnForm f(5, 5, 60, 24);
        f.button->SetStyle(c.style);
        for (const int32_t status : {0, 2}) {
            f.button->SetStatus(status);
            // A fresh ground for each status, because DrawEdge with BF_RECT paints just the rim.
            // The inside keeps the 230 grey, so the full comparison checks the face as well as the
            // edge.
            DibSection expected = Filled(60, 24, RGB(230, 230, 230));
            RECT r{0, 0, 60, 24};
            DrawEdge(expected.dc(), &r, status == 2 ? c.pressed : c.rest, BF_RECT);
            for (int32_t y = 0; y < 24; ++y)
                for (int32_t x = 0; x < 60; ++x)
                    ASSERT_EQ(f.Pixel(x, y), expected.Pixel(x, y)) << c.style << " " << status << " at " << x << "," << y;
        }
        EXPECT_TRUE(SameRegion(f.button->hWnd(), CreateRectRgn(0, 0, 60, 24)));  // no rounded corners
    }
}

// OpenThemeData gives null when no theme applies to the window. PaintButton is then expected to
// leave the target as it was, and the unusual fill colour makes a stray write visible.
TEST(ctlButtonPaint, VisualStyleButtonOrNothing) {
    ButtonOnForm f(20, 30, 80, 26);
    PaintPattern(f.form);
    f.button->SetStyle(24);
    HTHEME theme = OpenThemeData(f.button->hWnd(), L"Button");
    for (const int32_t status : {0, 1, 2, 3}) {
        f.button->SetStatus(status);
        DibSection painted = Filled(80, 26, RGB(0x12, 0x34, 0x56));
        f.button->PaintButton(painted.dc(), status);
        DibSection expected = Filled(80, 26, RGB(0x12, 0x34, 0x56));
        if (theme) {
            // The container's picture goes in first, at full alpha, because a themed button can
            // have transparent parts such as its corners. Drawn in the other order, the background
            // would cover the button.
            f.button->BlendContainerBackground(expected.dc(), 255);
            RECT r{0, 0, 80, 26};
            // Indexed by status: 0, 1 and 2 become theme states 1, 2 and 3, but 3 becomes 5, so
            // adding one to the status would not do.
            const int32_t state[] = {1, 2, 3, 5};
            DrawThemeBackground(theme, expected.dc(), 1, state[status], &r, &r);
        }
        for (int32_t y = 0; y < 26; ++y)
            for (int32_t x = 0; x < 80; ++x) ASSERT_EQ(painted.Pixel(x, y), expected.Pixel(x, y)) << status << " " << x << "," << y;
    }
    if (theme) CloseThemeData(theme);
}

TEST(ctlButtonPaint, SeeThroughAtRestAndBlendedByTheStateAlpha) {
    ButtonOnForm f(40, 50, 70, 20);
    PaintPattern(f.form);
    f.button->SetTransparentBack(true);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 70; ++x)
            ASSERT_EQ(f.Pixel(x, y), f.form.Canvas().Buffer().Pixel(40 + x, 50 + y)) << x << "," << y;
    // Hovered, it draws its own look again.
    f.button->SetStatus(1);
    // Button pixel (35, 10) lies over canvas pixel (40 + 35, 50 + 10) = (75, 60).
    EXPECT_NE(f.Pixel(35, 10), f.form.Canvas().Buffer().Pixel(75, 60));

    f.button->SetStatus(0);
    // See-through mode is switched off again so that what follows measures the alpha from
    // SetTransparent alone.
    f.button->SetTransparentBack(false);
    MakeFlat(*f.button, RGB(230, 230, 230));
    f.button->SetTransparent(128);
    for (int32_t y = 0; y < 20; y += 3)
        for (int32_t x = 0; x < 70; x += 3) {
            const uint32_t under = f.form.Canvas().Buffer().Pixel(40 + x, 50 + y);
            uint32_t expected = 0;
            // The three shifts pick the 8-bit channels one at a time. 128 is the weight of what
            // lies underneath and 127 that of the button: blue 90 under 230 gives (90 x 128 + 230
            // x 127) / 255 = 159. The division cuts off the fraction, so the check goes through
            // Near instead of asking for equality.
            for (int shift : {0, 8, 16}) expected |= ((((under >> shift) & 255) * 128 + 230 * 127) / 255) << shift;
            ASSERT_TRUE(Near(f.Pixel(x, y), expected, 1)) << x << "," << y;
        }
}

TEST(ctlButtonPaint, StatusBarGrip) {
    ButtonOnForm f(0, 0, 100, 20);
    f.button->SetMode(5);
    f.button->SetStatusBarResize(true);
    // The box is 17 pixels square and ends 1 pixel short of the button's right edge: 99 - 82 = 17
    // and 18 - 1 = 17.
    EXPECT_EQ(f.button->GripRect(), (GripBox{82, 1, 99, 18}));
    EXPECT_EQ(f.Pixel(84, 18), Px(224, 223, 241));  // A(BackColor, 0.1)
    EXPECT_EQ(f.Pixel(83, 18), Px(198, 197, 215));
    EXPECT_EQ(f.Pixel(98, 18), Px(198, 197, 215));
}

TEST(ctlButtonPaint, FadeInOverTheTimerSeam) {
    // Declared before the button, so it is there when the button is built and, as locals are
    // destroyed in reverse, still there when the button goes.
    ManualTimers timers;
    ButtonOnForm f(0, 0, 40, 20);
    MakeFlat(*f.button, RGB(0, 0, 0));
    f.button->SetShowEffect(true);
    Timer& fade = f.button->FadeTimer();
    // Fires until nothing is left to fire, so the next change starts from a finished black face.
    while (timers.service.Fire(fade)) {
    }
    ASSERT_EQ(f.Pixel(20, 10), Px(0, 0, 0));

    // The new look after the first tick: (new x 16 + old x 239) / 255.
    f.button->SetBackColor(RGB(255, 160, 32));
    EXPECT_TRUE(timers.service.IsRunning(fade));
    EXPECT_EQ(f.Pixel(20, 10), Px(0, 0, 0));  // the fade has not begun
    ASSERT_TRUE(timers.service.Fire(fade));
    EXPECT_EQ(f.button->FadeAlpha(), 16);
    // Black adds nothing to the blend, so the new colour's share stands alone: 255, 160 and 32 at
    // 16 of 255 give 16, 10 and 2.
    EXPECT_TRUE(Near(f.Pixel(20, 10), Px(255 * 16 / 255, 160 * 16 / 255, 32 * 16 / 255), 1));
    EXPECT_EQ(timers.service.IntervalOf(fade), 20u);  // EffectSpeed from the first tick on
    // A repaint while Refresh is False leaves the fade alone.
    f.button->SetRefresh(false);
    // Starts at 1 for the tick fired above; the loop adds the other 17.
    int32_t ticks = 1;
    while (timers.service.Fire(fade)) ++ticks;
    EXPECT_EQ(ticks, 18);  // 17 rising ticks and one at 255
    EXPECT_EQ(f.Pixel(20, 10), Px(255, 160, 32));
    f.button->SetRefresh(true);
    // Runs out whatever fade turning Refresh back on may start, so the counts below begin with an
    // idle timer.
    while (timers.service.Fire(fade)) {
    }

    // The order matters: each status fades from the finished look of the one before. Going back to
    // rest takes the same 18 ticks as the colour change above, while statuses 1 and 2 get there
    // sooner.
    const struct {
        int32_t status;
        int32_t ticks;
    } paces[] = {{1, 10}, {2, 6}, {0, 18}};
    for (const auto& p : paces) {
        f.button->SetStatus(p.status);
        int32_t n = 0;
        while (timers.service.Fire(fade)) ++n;
        EXPECT_EQ(n, p.ticks) << p.status;
    }

    // Speed 0 shows the new look at once.
    f.button->SetEffectSpeed(0);
    f.button->SetBackColor(RGB(10, 20, 30));
    EXPECT_FALSE(timers.service.IsRunning(fade));
    EXPECT_EQ(f.Pixel(20, 10), Px(10, 20, 30));
    // Without the fade flag or disabled, shown at once too.
    f.button->SetEffectSpeed(20);
    f.button->RedrawButton(false);
    EXPECT_FALSE(timers.service.IsRunning(fade));
    f.button->SetEnabled(false);
    EXPECT_FALSE(timers.service.IsRunning(fade));
}

TEST(ctlButtonPaint, LoadedCaptionDrawsInUtf16) {
    PropertySet design;
    design.WriteInt32(u"Style", 0, 15);
    design.WriteInt32(u"ShowBorder", 0, 1);
    design.WriteBool(u"ShowCorner", false, true);
    // 0xE6 is 230, the same grey that the expected picture is filled with.
    design.WriteColor(u"BackColor", 0xE6E6E6, 0);
    // These letters are missing from the Western code page 1252, so a caption pushed through it
    // would not draw the same glyphs as DrawTextW below.
    design.WriteText(u"Caption", u"ő Ő", u"");
    design.WriteFont(u"Font", FontSpec{u"Tahoma", 14.0f, true});
    ButtonOnForm f(0, 0, 80, 30, &design);
    EXPECT_FALSE(f.button->IsWinNT());
    DibSection expected = Filled(80, 30, RGB(230, 230, 230));
    // The height is worked out from the DC's vertical dots per inch, so the expected text follows
    // the display scaling of the machine.
    const CaptionFont font = CaptionFontOf(f.button->Font(), GetDeviceCaps(expected.dc(), LOGPIXELSY));
    LOGFONTW lf{};
    lf.lfHeight = font.height;
    lf.lfWeight = font.weight;
    std::wcscpy(lf.lfFaceName, L"Tahoma");
    HFONT h = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(expected.dc(), h);
    // Without this, DrawTextW would fill the background of the text with the DC's own background
    // colour over the grey.
    SetBkMode(expected.dc(), TRANSPARENT);
    RECT r{0, 0, 80, 30};
    DrawTextW(expected.dc(), L"ő Ő", -1, &r, 16485);
    // The old font goes back in first, because a font must not be deleted while a DC has it
    // selected.
    SelectObject(expected.dc(), old);
    DeleteObject(h);
    // Guards against an empty success: two pictures without any text would match as well.
    int32_t inked = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 80; ++x) {
            ASSERT_EQ(f.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
            if (expected.Pixel(x, y) != Px(230, 230, 230)) ++inked;
        }
    EXPECT_GT(inked, 20);
}

TEST(ctlButtonPaint, PresetTextColourIsTheSystemButtonText) {
    ButtonOnForm f(0, 0, 60, 40);
    f.button->SetStyle(15);
    // A large letter has strokes thick enough to hold pixels of the pure text colour; smoothed
    // edges are mixed with the background and do not count as exact.
    f.button->SetFont(FontSpec{u"Tahoma", 22.0f, true});
    f.button->SetCaption(u"M");
    const uint32_t text = PxOf(GetSysColor(COLOR_BTNTEXT));
    int32_t exact = 0, unresolved = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 60; ++x) {
            if (f.Pixel(x, y) == text) ++exact;
            // COLOR_BTNTEXT is index 18. If the index were painted as a colour value instead of
            // being looked up, it would show as red 18.
            if (f.Pixel(x, y) == Px(18, 0, 0)) ++unresolved;
        }
    EXPECT_GT(exact, 10);
    EXPECT_EQ(unresolved, 0);
}

TEST(ctlButtonPaint, LightSpotOnlyFromSixTenthsDown) {
    ButtonOnForm f(0, 0, 100, 30);
    f.button->SetStatus(1);
    // Both pictures are painted with status 1 and differ just in ShowLight, so a differing pixel
    // comes from the light.
    DibSection plain(100, 30), lit(100, 30);
    f.button->PaintButton(plain.dc(), 1);
    f.button->SetShowLight(true);
    f.button->PaintButton(lit.dc(), 1);
    int32_t changed = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            // Six tenths of 30 rows is 18: row 17 must still be equal, row 18 may differ.
            if (y < 18) ASSERT_EQ(lit.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
            else if (lit.Pixel(x, y) != plain.Pixel(x, y)) ++changed;
        }
    EXPECT_GT(changed, 100);
}

TEST(ctlButtonPaint, TooltipOfOneToolWrappingAt240) {
    ButtonOnForm f(0, 0, 100, 30);
    f.button->SetTooltip(u"按钮的提示");
    f.button->SetTooltipTitle(u"标题");
    f.button->CreateTooltip();
    HWND tip = f.button->TooltipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // The low 16 bits hold the styles particular to the tooltip class; the mask drops general ones
    // such as visible or popup. 67 is 64 + 3, and type 0 further down leaves just the 3.
    EXPECT_EQ(GetWindowLongPtrW(tip, GWL_STYLE) & 0xFFFF, 67);
    // A tooltip wraps its text once it has a maximum width; without one this message answers -1.
    EXPECT_EQ(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 240);
    wchar_t text[64] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof(TOOLINFOW);
    tool.hwnd = f.button->hWnd();
    // The tooltip finds a tool by the pair hwnd and uId, so both must be given as they were
    // registered. Here the button's window handle serves for both.
    tool.uId = reinterpret_cast<UINT_PTR>(f.button->hWnd());
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"按钮的提示");

    f.button->SetTooltipType(0);
    f.button->SetStatus(2);
    f.button->CreateTooltip();  // pressed: the old tip stays
    EXPECT_EQ(f.button->TooltipWindow(), tip);
    f.button->SetStatus(0);
    f.button->CreateTooltip();
    EXPECT_NE(f.button->TooltipWindow(), tip);
    // The new tip replaces the old one: its window must be gone, not merely hidden.
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(GetWindowLongPtrW(f.button->TooltipWindow(), GWL_STYLE) & 0xFFFF, 3);
}

namespace {
// A 16 x 16 bitmap, grey with a magenta hole at (8, 8).
HBITMAP KeyedBitmap() {
    DibSection dib = Filled(16, 16, RGB(128, 128, 128));
    SetPixel(dib.dc(), 8, 8, RGB(255, 0, 255));
    HDC screen = GetDC(nullptr);
    // Made from the screen DC on purpose: a new memory DC holds a one-bit bitmap, and a bitmap
    // compatible with it would be monochrome.
    HBITMAP copy = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, copy);
    BitBlt(dc, 0, 0, 16, 16, dib.dc(), 0, 0, SRCCOPY);
    // Taken out of the DC before returning, since a bitmap can be selected into one DC at a time.
    // The caller owns the copy and deletes it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return copy;
}
}  // namespace

TEST(ctlButtonPaint, PaintImageKeysShadowsAndKeepsAnIconsMask) {
    ButtonOnForm f(0, 0, 40, 40);
    HBITMAP bitmap = KeyedBitmap();
    // 19 pixels leave room beside the 16 x 16 image for a shadow moved by 2.
    DibSection white = Filled(19, 19, RGB(255, 255, 255));
    f.button->PaintImage(bitmap, white.dc(), 0, 0, 19, 19, 255, 0xFF00FF, 0, 50, 2, 2);
    EXPECT_EQ(white.Pixel(0, 0), Px(128, 128, 128));
    EXPECT_TRUE(Near(white.Pixel(8, 8), Px(128, 128, 128), 1));  // shadow alpha 127 over white
    EXPECT_EQ(white.Pixel(0, 18), Px(255, 255, 255));
    // Column 17 is right of the image, which ends at 15, so just the shadow reaches it: black at
    // alpha 85 over white leaves 255 - 85 = 170.
    EXPECT_TRUE(Near(white.Pixel(17, 10), Px(170, 170, 170), 1));  // alpha 85
    // Half the alpha over all: the image at 128 of 255.
    DibSection half = Filled(19, 19, RGB(255, 255, 255));
    f.button->PaintImage(bitmap, half.dc(), 0, 0, 19, 19, 128, 0xFF00FF, -1, 50, 2, 2);
    // (128 x 128 + 255 x 127) / 255 = 191, grey over white.
    EXPECT_TRUE(Near(half.Pixel(0, 0), Px(191, 191, 191), 1));
    EXPECT_EQ(half.Pixel(8, 8), Px(255, 255, 255));  // no shadow asked for

    // An all-magenta icon with an opaque mask stays magenta.
    DibSection colour = Filled(16, 16, RGB(255, 0, 255));
    HDC screen = GetDC(nullptr);
    HBITMAP colourBits = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, colourBits);
    BitBlt(dc, 0, 0, 16, 16, colour.dc(), 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // One bit per pixel makes 32 bytes. A zero bit in an icon's mask means opaque, so the whole
    // icon is to be drawn.
    const std::vector<uint8_t> zeros(16 * 16 / 8, 0);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, zeros.data());
    // CreateIconIndirect copies both bitmaps, so the originals still belong to the test and are
    // deleted at the end beside the icon.
    ICONINFO info{TRUE, 0, 0, mask, colourBits};
    HICON icon = CreateIconIndirect(&info);
    DibSection onWhite = Filled(19, 19, RGB(255, 255, 255));
    f.button->PaintImage(icon, onWhite.dc(), 0, 0, 19, 19, 255, 0xFF00FF, -1, 0, 2, 2);
    // The key colour passed in is the icon's own colour, yet the pixel stays: for an icon the mask
    // decides, not the key.
    EXPECT_EQ(onWhite.Pixel(5, 5), Px(255, 0, 255));
    EXPECT_EQ(onWhite.Pixel(17, 17), Px(255, 255, 255));

    // Every call gives back what it made, the icon's two bitmap copies too
    // (counted from the second call: the first may leave what GDI keeps).
    f.button->PaintImage(icon, onWhite.dc(), 0, 0, 19, 19, 255, 0xFF00FF, 0, 60, 2, 2);
    const int before = HighestFreshGdiSlot();
    // Repeated so that a handle lost on each call would add up.
    for (int i = 0; i < 20; ++i) f.button->PaintImage(icon, onWhite.dc(), 0, 0, 19, 19, 255, 0xFF00FF, 0, 60, 2, 2);
    EXPECT_EQ(HighestFreshGdiSlot(), before);
    DestroyIcon(icon);
    DeleteObject(mask);
    DeleteObject(colourBits);
    DeleteObject(bitmap);
}
