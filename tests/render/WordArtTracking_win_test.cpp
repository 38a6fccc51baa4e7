// Moving, sizing and turning word art with the handle windows, driven by
// the mouse and key messages a user would cause; and the rubber-band path
// tracker's reversible drawing.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/GdiPlusSession_win.h"
#include "base/WinHandles_win.h"
#include "render/wordart/GlyphOutliner.h"
#include "render/wordart/cWordArt.h"
#include "render/wordart/clsPathTracker_win.h"
#include "render/wordart/clsTrackingHandle_win.h"
#include "render/wordart/clsWApath.h"

namespace {
// Sends window messages straight to the handle windows that a cWordArt puts on a host window, then
// compares the object's scale, angle and position, the calls its callback received and the pixels
// left on the host. An edit runs from Tracking_Begin through button down, moves and button up, and
// stays open for another drag until Tracking_End, Escape or a reset of the guides. Recorder
// collects the callback's calls, and the fixture supplies a visible host and an object of known
// size. The last two tests drive clsPathTracker directly, with a device context passed to each
// call, first on the host and then on a bitmap in memory.
struct Recorder final : ITrackingCallback {
    std::vector<bool> terminated;  // Canceled of each end
    int started = 0, changed = 0;
    // Stays -1 until a change is reported; the tests look at bit 0, which is set while Shift is
    // held.
    int16_t lastShift = -1;
    void TrackingTerminated(std::u16string_view Key, bool Canceled) override {
        // Both objects in these tests are tracked under this one key, so the check holds for
        // either recorder.
        EXPECT_EQ(Key, u"art");
        terminated.push_back(Canceled);
    }
    void TrackingStarted(std::u16string_view, float, float, int32_t) override { ++started; }
    void TrackingPointChanged(std::u16string_view, float, float, int16_t Shift, int32_t, bool&) override {
        ++changed;
        lastShift = Shift;
    }
};

// The default handling erases with the class brush, which is what turns exposed parts of the host
// white again.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* HostClass() {
    // A class name can be registered once per process, and SetUp runs for each test, so the result
    // is kept in a static. On failure the function returns null and SetUp stops there.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"QmTrackingTestHost";
        return RegisterClassExW(&wc) != 0;
    }();
    return registered ? L"QmTrackingTestHost" : nullptr;
}

// Empties the queue without waiting for more. Key messages need no translation here, because the
// tests send them directly.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

int CountChildren(HWND parent) {
    int count = 0;
    // The enumeration includes hidden windows, so the count tells how many handles exist, not how
    // many are shown.
    EnumChildWindows(
        parent, [](HWND, LPARAM p) -> BOOL { return ++*reinterpret_cast<int*>(p), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// A white 260 x 260 host on a top-level window shown without activation,
// and word art whose guides make an unrotated 100 x 50 box at (20, 30).
class WordArtTracking : public ::testing::Test {
protected:
    // Declared before art, so it is destroyed after it: GDI+ objects must not outlive the session.
    GdiPlusSession gdiplus;
    HWND top = nullptr, host = nullptr;
    cWordArt art{SystemGlyphOutliner()};
    Recorder callback;

    void SetUp() override {
        ASSERT_TRUE(HostClass());
        top = CreateWindowExW(WS_EX_TOOLWINDOW, HostClass(), nullptr, WS_POPUP, 0, 0, 280, 280, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(top);
        // The host is offset by 10 inside its parent, so host, parent and screen coordinates do
        // not coincide.
        host = CreateWindowExW(0, HostClass(), nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 260, 260, top, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(host);
        // A child counts as visible only while its parents are shown, and the pixel tests read the
        // screen, so the window has to be really on display.
        ShowWindow(top, SW_SHOWNOACTIVATE);
        UpdateWindow(top);
        Pump();
        MakeBox(art);
    }
    void TearDown() override {
        // A test that stopped in the middle of a drag may still hold the mouse. Destroying the top
        // window then takes the host and its handles with it.
        ReleaseCapture();
        if (top) DestroyWindow(top);
        Pump();
    }
    static void MakeBox(cWordArt& a) {
        // The reset makes this usable on an object that was already scaled: the Shift test calls
        // it again to start from scale 1. The two guides form the upper and lower edge, and the
        // move puts the box at (20, 30) to (120, 80).
        a.ResetGuides();
        ASSERT_TRUE(a.AppendGuide_Line(true, 0, 0, 100, 0));
        ASSERT_TRUE(a.AppendGuide_Line(false, 0, 50, 100, 50));
        ASSERT_TRUE(a.Move(20, 30));
    }
    // Handle 0 moves, 1 to 8 size and 9 and 10 turn. The result is null while the host has no
    // handle windows.
    HWND Handle(int n) const {
        const TrackingHandleWindows* windows = ExistingTrackingHandlesOf(host);
        return windows ? (*windows)[n] : nullptr;
    }
    // A mouse message to handle n at a point given in host coordinates.
    void Mouse(int n, UINT message, int x, int y, WPARAM keys = 0) {
        POINT p{x, y};
        // Handles have their own client coordinates, so the point is converted for each message.
        // With handle 5 at (115, 50), the host point (120, 55) becomes (5, 5). SendMessageW
        // returns after the handler has run, so results can be checked at once.
        MapWindowPoints(host, Handle(n), &p, 1);
        SendMessageW(Handle(n), message, keys, MAKELPARAM(p.x, p.y));
    }
    void Key(int n, UINT message, WPARAM key) { SendMessageW(Handle(n), message, key, 0); }
    // The shown top-left corner of the object's box.
    PathPoint TopLeft() {
        std::array<PathPoint, 8> points;
        EXPECT_EQ(art.GetBoundingPoints_PTR(true, points), 4);
        return points[0];
    }
    // Where handle n sits in the host.
    RECT PlaceOf(int n) const {
        RECT r;
        GetWindowRect(Handle(n), &r);
        // The count of 2 treats the rectangle as two points, its top-left and bottom-right
        // corners.
        MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The host's pixels as the screen shows them.
    std::vector<uint8_t> HostPixels() {
        // Outstanding repaints and batched drawing have to reach the screen first, or an area
        // still waiting to be erased would look like a trace.
        Pump();
        UpdateWindow(top);
        GdiFlush();
        RECT r;
        GetClientRect(host, &r);
        BITMAPINFO info{};
        // The negative height puts the top row first. At 32 bits a row needs no padding, so pixel
        // i starts at byte 4 * i.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB};
        void* bits = nullptr;
        WindowDC screen(host);
        UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
        UniqueGdiObject dib(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // An empty result makes the callers' check of the first reading fail.
        if (!dib) return {};
        const HGDIOBJ old = SelectObject(dc.get(), dib.get());
        BitBlt(dc.get(), 0, 0, r.right, r.bottom, screen.get(), 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected, and dib is destroyed before dc.
        SelectObject(dc.get(), old);
        // Blue, green and red: the fourth byte is not the screen's.
        const auto* p = static_cast<const uint8_t*>(bits);
        std::vector<uint8_t> colours;
        for (size_t i = 0; i < static_cast<size_t>(r.right) * r.bottom; ++i) colours.insert(colours.end(), p + 4 * i, p + 4 * i + 3);
        return colours;
    }
};

TEST_F(WordArtTracking, HandlesShowAroundTheObjectAndEscapeCancelsWithoutADrag) {
    art.Tracking_Begin(u"art", host, &callback);
    ASSERT_TRUE(art.IsTracking());
    ASSERT_TRUE(Handle(5));
    EXPECT_EQ(CountChildren(host), 11);
    EXPECT_EQ(PlaceOf(0).left, -100) << "the move handle waits out of sight";
    EXPECT_EQ(PlaceOf(0).top, -100);
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(IsWindowVisible(Handle(n))) << n;
    // Corners (20, 30), (119, 30), (119, 79), (20, 79): the last pixels.
    const RECT right = PlaceOf(5);
    EXPECT_EQ(right.left, 115) << "the middle of the right side, (119, 54.5), less 4";
    EXPECT_EQ(right.top, 50) << "50.5 rounds to even";
    EXPECT_EQ(right.right - right.left, 7);
    EXPECT_EQ(PlaceOf(9).top, 12) << "14 above the top-right corner";
    EXPECT_EQ(PlaceOf(10).top, 79 + 14 - 4) << "14 below the bottom-left one";

    // No button is down, yet Escape ends the whole edit and is reported as cancelled. The windows
    // are only checked to be hidden, and no start is counted, since that belongs to a drag.
    Key(3, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(callback.terminated, std::vector<bool>{true});
    EXPECT_FALSE(art.IsTracking());
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(IsWindowVisible(Handle(n))) << n;
    EXPECT_EQ(callback.started, 0);
}

TEST_F(WordArtTracking, ShiftOnTheRightHandleKeepsAspectAndCentreUntilReleased) {
    // Held to the end: (1.2, 1.2) about the centre.
    art.Tracking_Begin(u"art", host, &callback);
    // The drag goes 20 to the right, so the width grows from 100 to 120, a scale of 1.2. Shift
    // carries that over to the height, 50 to 60, and keeps the centre: left 70 - 60 = 10, top 55 -
    // 30 = 25.
    Mouse(5, WM_LBUTTONDOWN, 120, 55, MK_LBUTTON);
    EXPECT_EQ(callback.started, 1);
    // The capture keeps the mouse messages coming to a window 7 pixels wide once the pointer has
    // left it.
    EXPECT_EQ(GetCapture(), Handle(5));
    Mouse(5, WM_MOUSEMOVE, 140, 55, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(callback.lastShift & 1, 1);
    Mouse(5, WM_LBUTTONUP, 140, 55, MK_SHIFT);
    EXPECT_EQ(callback.terminated, std::vector<bool>{false});
    EXPECT_NEAR(art.ScaleX(), 1.2f, 1e-4);
    EXPECT_NEAR(art.ScaleY(), 1.2f, 1e-4);
    EXPECT_NEAR(TopLeft().x, 10, 0.01) << "the centre (70, 55) kept";
    EXPECT_NEAR(TopLeft().y, 25, 0.01);
    EXPECT_TRUE(art.IsTracking()) << "the handles are back for the next drag";
    EXPECT_TRUE(IsWindowVisible(Handle(5)));
    art.Tracking_End(false);

    // Released mid-drag: the height follows the mouse again, the left side stays.
    MakeBox(art);
    // A fresh recorder, so that the counts and the end reports of the first part do not mix with
    // the second.
    callback = {};
    art.Tracking_Begin(u"art", host, &callback);
    Mouse(5, WM_LBUTTONDOWN, 120, 55, MK_LBUTTON);
    Mouse(5, WM_MOUSEMOVE, 140, 55, MK_LBUTTON | MK_SHIFT);
    const int before = callback.changed;
    // No mouse move comes with the key, so the handle has to work out the drag again from the last
    // position, now without Shift.
    Key(5, WM_KEYUP, VK_SHIFT);
    EXPECT_EQ(callback.changed, before + 1) << "releasing Shift alone updates the drag";
    EXPECT_EQ(callback.lastShift & 1, 0);
    Mouse(5, WM_LBUTTONUP, 140, 55);
    EXPECT_NEAR(art.ScaleX(), 1.2f, 1e-4);
    EXPECT_NEAR(art.ScaleY(), 1.0f, 1e-4);
    EXPECT_NEAR(TopLeft().x, 20, 0.01) << "the left side stays";
    EXPECT_NEAR(TopLeft().y, 30, 0.01);
}

TEST_F(WordArtTracking, ACancelLeavesTheObjectAndAFinishedTurnAppliesIt) {
    const PathPoint start = TopLeft();
    art.Tracking_Begin(u"art", host, &callback);
    // Rotation handle 9 sits 14 above the top-right corner (120, 30).
    Mouse(9, WM_LBUTTONDOWN, 120, 16, MK_LBUTTON);
    // The pointer has moved by (50, 50), which would turn the object; Escape then has to discard a
    // turn that was already being previewed.
    Mouse(9, WM_MOUSEMOVE, 170, 66, MK_LBUTTON);
    Key(9, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(callback.terminated, std::vector<bool>{true});
    EXPECT_FALSE(art.IsTracking());
    EXPECT_EQ(art.Angle(), 0.0f);
    EXPECT_EQ(art.ScaleX(), 1.0f);
    EXPECT_EQ(art.ScaleY(), 1.0f);
    EXPECT_EQ(TopLeft().x, start.x);
    EXPECT_EQ(TopLeft().y, start.y);

    callback = {};
    art.Tracking_Begin(u"art", host, &callback);
    Mouse(9, WM_LBUTTONDOWN, 120, 16, MK_LBUTTON);
    // With Shift the angle would snap from 26.565 to 15. The next move, at the same point without
    // Shift, has to give the free angle again, so snapping must not build on itself.
    Mouse(9, WM_MOUSEMOVE, 170, 66, MK_LBUTTON | MK_SHIFT);
    Mouse(9, WM_MOUSEMOVE, 170, 66, MK_LBUTTON);
    Mouse(9, WM_LBUTTONUP, 170, 66);
    EXPECT_EQ(callback.terminated, std::vector<bool>{false});
    EXPECT_NEAR(art.Angle(), 26.565f, 1e-3);  // atan(50 / 100) from the lever (-50, 0)
    EXPECT_EQ(art.ScaleX(), 1.0f);
    art.Tracking_End(false);
    EXPECT_EQ(callback.terminated, std::vector<bool>{false}) << "a quiet end is not reported";
}

TEST_F(WordArtTracking, ASecondObjectCancelsTheFirstAndReusesItsWindows) {
    art.Tracking_Begin(u"art", host, &callback);
    ASSERT_TRUE(ExistingTrackingHandlesOf(host));
    // A copy of the window handles, so the comparison after the second Tracking_Begin is not made
    // against the same array.
    const TrackingHandleWindows windows = *ExistingTrackingHandlesOf(host);

    cWordArt other(SystemGlyphOutliner());
    MakeBox(other);
    Recorder second;
    other.Tracking_Begin(u"art", host, &second);
    // A host has one set of handles, so a new edit on it ends the running one, and the first
    // callback hears of that as a cancel.
    EXPECT_EQ(callback.terminated, std::vector<bool>{true});
    EXPECT_FALSE(art.IsTracking());
    EXPECT_TRUE(other.IsTracking());
    EXPECT_EQ(*ExistingTrackingHandlesOf(host), windows);
    EXPECT_EQ(CountChildren(host), 11);

    // The newcomer's handles work.
    Mouse(0, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);  // the move handle
    // A move by (10, 20) takes the corner from (20, 30) to (30, 50). The handle waits at (-100,
    // -100), but direct messages reach it there.
    Mouse(0, WM_MOUSEMOVE, 15, 25, MK_LBUTTON);
    Mouse(0, WM_LBUTTONUP, 15, 25);
    EXPECT_EQ(second.terminated, std::vector<bool>{false});
    std::array<PathPoint, 8> points;
    ASSERT_EQ(other.GetBoundingPoints_PTR(true, points), 4);
    EXPECT_NEAR(points[0].x, 30, 0.01);
    EXPECT_NEAR(points[0].y, 50, 0.01);
    EXPECT_EQ(callback.terminated.size(), 1u) << "the first hears nothing more";

    // Resetting the guides ends the edit as cancelled.
    other.ResetGuides();
    // The finished move comes first, then the cancel caused by the reset.
    EXPECT_EQ(second.terminated, (std::vector<bool>{false, true}));
}

TEST_F(WordArtTracking, DraggingLeavesNoTraceOnTheHost) {
    const std::vector<uint8_t> before = HostPixels();
    ASSERT_FALSE(before.empty());
    art.Tracking_Begin(u"art", host, &callback);
    Mouse(6, WM_LBUTTONDOWN, 120, 80, MK_LBUTTON);
    bool previewSeen = false;
    for (int step = 1; step <= 4; ++step) {
        Mouse(6, WM_MOUSEMOVE, 120 + 10 * step, 80 + 5 * step, MK_LBUTTON);
        // Reading the pixels also lets pending repaints through in the middle of the drag, so the
        // remaining moves have to erase correctly after that.
        if (step == 2) previewSeen = HostPixels() != before;
    }
    EXPECT_TRUE(previewSeen) << "the outline shows while dragging";
    Mouse(6, WM_LBUTTONUP, 160, 100);
    // The handles are children of the host and would appear in its pixels, so the edit ends before
    // the comparison.
    art.Tracking_End(false);
    // Compared inside EXPECT_TRUE, so a failure does not try to print 260 * 260 * 3 = 202800
    // bytes.
    EXPECT_TRUE(HostPixels() == before);
}

TEST_F(WordArtTracking, TheRubberBandLeavesNoTraceOnTheHost) {
    const std::vector<uint8_t> before = HostPixels();
    clsWApath path;
    path.Append_Ellipse(0, 0, 60, 40);
    path.Move(30, 40);
    clsPathTracker tracker;
    {
        // Each step takes its own device context and releases it, so the tracker has to carry what
        // it needs to erase from one call to the next.
        WindowDC dc(host);
        tracker.InitializeSizeMove(dc.get(), 50, 50, path);
        ASSERT_TRUE(tracker.Active());
    }
    EXPECT_FALSE(HostPixels() == before);
    // The pointer stays at one place while the mode changes, so each update has to remove the
    // shape as the previous mode drew it.
    for (int32_t mode : {0, 6, 3, 8}) {
        WindowDC dc(host);
        tracker.UpdateSizeMove(dc.get(), 70, 65, mode);
    }
    {
        WindowDC dc(host);
        ASSERT_TRUE(tracker.TerminateSizeMove(dc.get(), false));
    }
    EXPECT_TRUE(HostPixels() == before);
}

TEST(PathTracker, InvertsTheShapeAndRestoresThePixels) {
    GdiPlusSession gdiplus;
    // A white 24-bit picture to draw on.
    BITMAPINFO info{};
    // A row takes 120 * 3 = 360 bytes, a multiple of 4, so there is no padding and the plain index
    // in the lambda below is right.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, -120, 1, 24, BI_RGB};
    void* bits = nullptr;
    UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    UniqueGdiObject dib(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(dib);
    const HGDIOBJ old = SelectObject(dc.get(), dib.get());
    const size_t bytes = 120 * 120 * 3;
    std::memset(bits, 0xFF, bytes);
    const std::vector<uint8_t> before(static_cast<uint8_t*>(bits), static_cast<uint8_t*>(bits) + bytes);
    // Reads the first byte of a pixel, which is enough: white and its inverse have three equal
    // bytes.
    const auto at = [&](int x, int y) { return static_cast<const uint8_t*>(bits)[(y * 120 + x) * 3]; };

    // A 30 x 40 rectangle at (20, 30): square 50 at (10, 25), grabbed at (40, 50).
    clsWApath path;
    path.Append_Rectangle(0, 0, 30, 40);
    path.Move(20, 30);
    clsPathTracker tracker;
    tracker.InitializeSizeMove(dc.get(), 40, 50, path);
    ASSERT_TRUE(tracker.Active());
    // The test reads the bitmap's memory itself, so GDI's batched calls have to be finished first.
    GdiFlush();
    EXPECT_EQ(at(35, 50), 0) << "the shape is inverted";
    // The point (12, 27) lies in the square from (10, 25) to (60, 75) but outside the rectangle,
    // which starts at (20, 30).
    EXPECT_EQ(at(12, 27), 255) << "the rest of the square is not";
    // The pointer goes from (40, 50) to (50, 70), so the rectangle moves to (30, 50), the position
    // reported at the end.
    tracker.UpdateSizeMove(dc.get(), 50, 70, 0);
    GdiFlush();
    EXPECT_EQ(at(45, 70), 0) << "moved by (10, 20)";
    EXPECT_EQ(at(25, 35), 255) << "and gone from where it was";
    const auto moved = tracker.TerminateSizeMove(dc.get(), false);
    GdiFlush();
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->newX, 30);
    EXPECT_EQ(moved->newY, 50);
    EXPECT_EQ(moved->scaleX, 1.0f);
    EXPECT_FALSE(tracker.Active());
    EXPECT_TRUE(std::memcmp(bits, before.data(), bytes) == 0);

    // The same tracker is used again after its end, this time with a sizing mode, and the cancel
    // has to restore the pixels as well.
    tracker.InitializeSizeMove(dc.get(), 40, 50, path);
    tracker.UpdateSizeMove(dc.get(), 60, 70, 6);
    EXPECT_FALSE(tracker.TerminateSizeMove(dc.get(), true)) << "a cancel reports nothing";
    GdiFlush();
    EXPECT_TRUE(std::memcmp(bits, before.data(), bytes) == 0);
    // The old bitmap goes back in before dib is destroyed, because a selected bitmap cannot be
    // deleted.
    SelectObject(dc.get(), old);
}
}  // namespace
