// The scroll bar under Wine: posted mouse messages and WM_TIMER with the
// ids 1 to 3 (the timer seam keeps real timers from firing), pixels read
// from what its window shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestUtil_win.h"
#include "base/SystemVersion.h"
#include "controls/scrollbar/ScrollBarLook.h"
#include "controls/scrollbar/VisualStyleApi_win.h"
#include "controls/scrollbar/ctlScrollbar_win.h"

#ifndef WM_THEMECHANGED
// Checks a vertical scroll bar from the outside: input goes in as window messages, and the result
// is read back as an event trace, as the state of its model and as pixels. The fixture gives each
// test a fresh form and bar, and its handlers append to one trace, so the order of events counts
// as much as their number. Classic drawing is compared with frame controls the system paints into
// a bitmap of the same size. For the other looks, a recorder takes the visual style calls, a
// handler lists the OnPaint parts, or single pixels are read.
#define WM_THEMECHANGED 0x031A
#endif

namespace {
using Trace = std::vector<std::string>;

struct ScrollBarTest : ::testing::Test {
    ControlForm host;
    ctlScrollbar* bar = nullptr;
    Trace trace;
    int32_t A = 0;  // the system's arrow length

    // A fatal failure in here keeps googletest from running the test body, so the tests can use
    // bar without a null check.
    void SetUp() override {
        A = GetSystemMetrics(SM_CYVSCROLL);
        bar = host.form.Children().Add<ctlScrollbar>(u"ctlScrollbar2");
        ASSERT_NE(bar, nullptr);
        // At 197 high the last row is 196, which is why tests aim at the second arrow with 196 -
        // 3.
        bar->Move(20, 20, 17, 197);
        bar->Change.Connect([this] { trace.push_back("Change"); });
        bar->Scroll.Connect([this] { trace.push_back("Scroll"); });
        bar->ThemeChanged.Connect([this] { trace.push_back("ThemeChanged"); });
        bar->MouseDown.Connect([this](int16_t& b, int16_t&, float&, float&) { trace.push_back("MouseDown " + std::to_string(b)); });
        bar->MouseUp.Connect([this](int16_t& b, int16_t&, float&, float&) { trace.push_back("MouseUp " + std::to_string(b)); });
        DoEvents();
    }
    HWND Wnd() const { return bar->hWnd(); }
    // Posts the message whether or not that timer is running, and handles it before returning. A
    // tick therefore proves nothing about the timer itself; Running asks the seam for that.
    void Tick(int32_t id) {
        PostMessageW(Wnd(), WM_TIMER, static_cast<WPARAM>(id), 0);
        DoEvents();
    }
    bool Running(int32_t id) const { return host.windowTimers.IsRunning(Wnd(), static_cast<UINT_PTR>(id)); }
};

// The frame control the system draws for that kind, at that size.
DibSection FrameControl(int32_t w, int32_t h, UINT kind) {
    DibSection ref(w, h);
    RECT r{0, 0, w, h};
    DrawFrameControl(ref.dc(), &r, DFC_SCROLL, kind);
    return ref;
}

// Counts the pixels of at that differ from ref, whose own corner (0, 0) lies on the corner of at.
// The whole 32-bit value is compared, so 0 means an exact match.
int32_t Differences(DibSection& shot, const BarRect& at, DibSection& ref, bool inverted = false) {
    int32_t n = 0;
    for (int32_t y = at.top; y < at.bottom; ++y)
        for (int32_t x = at.left; x < at.right; ++x) {
            uint32_t want = ref.Pixel(x - at.left, y - at.top);
            // Flips the three colour bytes, so white 0xFFFFFF is expected as 0, and leaves the top
            // byte as it is.
            if (inverted) want ^= 0xFFFFFF;
            if (shot.Pixel(x, y) != want) ++n;
        }
    return n;
}

// Records what the scroll bar asks of the visual style, as if one were active.
struct StyleRecorder : IVisualStyleApi {
    // Holds copies of both rectangles, because DrawBackground only gets references to the
    // caller's.
    struct Call {
        int part, state;
        RECT rect, clip;
    };
    std::vector<Call> calls;
    int opened = 0, closed = 0;
    // Puts itself in place for as long as it lives; the destructor takes it out again, so no
    // pointer to a dead recorder stays behind.
    StyleRecorder() { SetVisualStyleApi(this); }
    ~StyleRecorder() override { SetVisualStyleApi(nullptr); }
    bool StyleActive() override { return true; }
    // The handle is made up and only has to be non-null: DrawBackground and Close never look at
    // it. Any class list other than exactly "Scrollbar" gets null.
    HTHEME Open(HWND, const wchar_t* classList) override {
        ++opened;
        return std::wstring(classList) == L"Scrollbar" ? reinterpret_cast<HTHEME>(0x1234) : nullptr;
    }
    void DrawBackground(HTHEME, HDC, int part, int state, const RECT& rect, const RECT& clip) override {
        calls.push_back({part, state, rect, clip});
    }
    void Close(HTHEME) override { ++closed; }
};
}  // namespace

TEST_F(ScrollBarTest, TheFirstArrowAtMinDoesNotChangeAndStopsRepeating) {
    PostMouse(Wnd(), WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(trace, (Trace{"MouseDown 1"}));
    EXPECT_TRUE(bar->Model().Arrow1Pressed());
    EXPECT_EQ(host.windowTimers.IntervalOf(Wnd(), 1), 500u);
    DibSection shot = CaptureWindow(Wnd());
    DibSection pressed = FrameControl(17, A, DFCS_SCROLLUP | 0x4200);
    EXPECT_EQ(Differences(shot, bar->Model().RectArrow1(), pressed), 0);
    // Timer 1 is the delay before repeating. Its one tick hands over to timer 2, which repeats at
    // the shorter interval.
    Tick(1);
    EXPECT_FALSE(Running(1));
    EXPECT_EQ(host.windowTimers.IntervalOf(Wnd(), 2), 50u);
    Tick(2);  // finds nothing to change and stops
    EXPECT_FALSE(Running(2));
    PostMouse(Wnd(), WM_LBUTTONUP, 5, 5);
    // No Change between press and release: the value was at its minimum already, so neither the
    // press nor the repeat moved it.
    EXPECT_EQ(trace, (Trace{"MouseDown 1", "MouseUp 1"}));
}

TEST_F(ScrollBarTest, HoldingTheTrackPagesUntilTheThumbReachesThePointer) {
    const int32_t y = 120;
    PostMouse(Wnd(), WM_LBUTTONDOWN, 5, y, MK_LBUTTON);
    EXPECT_EQ(bar->Value(), 10);
    Tick(1);
    int32_t ticks = 0;
    // Ends at the first tick that leaves the value alone; the limit of 50 keeps a bar that never
    // settles from hanging the test.
    for (int32_t last = -1; last != bar->Value() && ticks < 50; ++ticks) {
        last = bar->Value();
        Tick(2);
    }
    const ScrollBarModel& m = bar->Model();
    EXPECT_GE(m.ThumbPos() + m.ThumbSize(), y);  // the end reached the pointer
    // With 17-pixel arrows the track is 163 long and the thumb 163 div 12 = 13. The 150 pixels
    // left carry 100 values, so a page of 10 moves the thumb about 15, less than the 16 allowed
    // here.
    EXPECT_LT(m.ThumbPos() + m.ThumbSize(), y + 16);  // one page earlier it had not
    EXPECT_TRUE(Running(2));  // paused, not stopped
    const int32_t paused = bar->Value();
    // Further down the track, 7 pixels above the second arrow. The repeat goes on from its pause
    // without a new press.
    PostMouse(Wnd(), WM_MOUSEMOVE, 5, 190 - A, MK_LBUTTON);
    Tick(2);
    EXPECT_EQ(bar->Value(), paused + 10);
    PostMouse(Wnd(), WM_LBUTTONUP, 5, 190 - A);
    EXPECT_FALSE(Running(2));
    // One Change for each page: a pause at 60 would mean six, and the page after the pointer moved
    // makes seven. The release adds none.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Change"), paused / 10 + 1);
}

TEST_F(ScrollBarTest, ADragSpringsBackBeyondTheLimit) {
    bar->SetValue(50);
    trace.clear();
    // Two pixels into the thumb, so that the press starts a drag and does not page the track.
    const int32_t grab = bar->Model().ThumbPos() + 2;
    PostMouse(Wnd(), WM_LBUTTONDOWN, 5, grab, MK_LBUTTON);
    PostMouse(Wnd(), WM_MOUSEMOVE, 5, grab + 30, MK_LBUTTON);
    const int32_t dragged = bar->Value();
    EXPECT_GT(dragged, 50);
    PostMouse(Wnd(), WM_MOUSEMOVE, 5, 196 + 26, MK_LBUTTON);  // 26 beyond the end
    EXPECT_EQ(bar->Value(), 50);
    // Column 16 is the bar's last, so this is far to the side at a height that gave the dragged
    // value before. The value stays at 50, where the drag began.
    PostMouse(Wnd(), WM_MOUSEMOVE, 16 + 251, grab + 30, MK_LBUTTON);  // 251 beside
    EXPECT_EQ(bar->Value(), 50);
    PostMouse(Wnd(), WM_MOUSEMOVE, 5, grab + 30, MK_LBUTTON);  // back inside
    EXPECT_EQ(bar->Value(), dragged);
    // Four moves but three Scrolls: out, back to 50, and out again. The sideways move found the
    // value at 50 already. Change has not come yet; it waits for the release.
    EXPECT_EQ(trace, (Trace{"MouseDown 1", "Scroll", "Scroll", "Scroll"}));
    PostMouse(Wnd(), WM_LBUTTONUP, 5, grab + 30);
    EXPECT_EQ(trace.back(), "Change");
}

TEST_F(ScrollBarTest, ADoubleClickOnAnArrowStepsTwiceAndARightPressOnlyReports) {
    const int32_t y = 196 - 3;
    PostMouse(Wnd(), WM_LBUTTONDOWN, 5, y, MK_LBUTTON);
    PostMouse(Wnd(), WM_LBUTTONUP, 5, y);
    // Windows sends the second press of a double click as this message in place of WM_LBUTTONDOWN.
    // Without handling for it the value would stop at 1.
    PostMouse(Wnd(), WM_LBUTTONDBLCLK, 5, y, MK_LBUTTON);
    PostMouse(Wnd(), WM_LBUTTONUP, 5, y);
    EXPECT_EQ(bar->Value(), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Change"), 2);
    trace.clear();
    PostMouse(Wnd(), WM_RBUTTONDOWN, 5, y, MK_RBUTTON);
    PostMouse(Wnd(), WM_RBUTTONUP, 5, y);
    EXPECT_EQ(trace, (Trace{"MouseDown 2", "MouseUp 2"}));
    EXPECT_EQ(bar->Value(), 2);
    EXPECT_FALSE(Running(1));
}

TEST_F(ScrollBarTest, HoverTimer) {
    PostMouse(Wnd(), WM_MOUSEMOVE, 5, 5);
    EXPECT_TRUE(bar->Model().Arrow1Hot());
    EXPECT_EQ(host.windowTimers.IntervalOf(Wnd(), 3), 25u);
    // Posted moves leave the real cursor where it is, so it is set away from the bar before the
    // tick looks for it.
    SetCursorPos(0, 0);
    Tick(3);
    EXPECT_FALSE(bar->Model().Arrow1Hot());
    EXPECT_FALSE(Running(3));
}

TEST_F(ScrollBarTest, ClassicLookFrameControlsAndThePatternTrack) {
    // Moves the thumb off the first arrow, so that there is a first track to check below.
    bar->SetValue(50);
    DibSection shot = CaptureWindow(Wnd());
    const ScrollBarModel& m = bar->Model();
    DibSection up = FrameControl(17, A, DFCS_SCROLLUP);
    DibSection down = FrameControl(17, A, DFCS_SCROLLDOWN);
    EXPECT_EQ(Differences(shot, m.RectArrow1(), up), 0);
    EXPECT_EQ(Differences(shot, m.RectArrow2(), down), 0);
    // The 0xAA / 0x55 rows in the DC's colours: background white for the
    // set bits, text black for the others.
    int32_t wrong = 0;
    // The pattern is fixed to the window's coordinates: (0, 18) is white, (1, 18) and (0, 19) are
    // black.
    for (int32_t y = m.RectTrack1().top; y < m.RectTrack1().bottom; ++y)
        for (int32_t x = 0; x < 17; ++x)
            if (shot.Pixel(x, y) != ((x + y) % 2 == 0 ? 0xFFFFFFu : 0u)) ++wrong;
    EXPECT_EQ(wrong, 0);
    // Pressed in the flat classic look: the flat arrow inverted.
    bar->SetStyle(1);
    PostMouse(Wnd(), WM_LBUTTONDOWN, 5, 196 - 3, MK_LBUTTON);
    shot = CaptureWindow(Wnd());
    DibSection flat = FrameControl(17, A, DFCS_SCROLLDOWN | DFCS_FLAT);
    EXPECT_EQ(Differences(shot, m.RectArrow2(), flat, true), 0);
    PostMouse(Wnd(), WM_LBUTTONUP, 5, 196 - 3);
}

TEST_F(ScrollBarTest, VisualStyleUnderWinesVersionPaintsClassic) {
    ASSERT_FALSE(bar->IsXP());  // Wine reports 6.1
    DibSection classic = CaptureWindow(Wnd());
    bar->SetStyle(2);
    DibSection styled = CaptureWindow(Wnd());
    // Covers the whole bar, so style 2 has to match the classic look to the pixel.
    EXPECT_EQ(Differences(styled, BarRect{0, 0, 17, 197}, classic), 0);
    SendMessageW(Wnd(), WM_THEMECHANGED, 0, 0);
    EXPECT_TRUE(trace.empty());  // not listened to
}

TEST_F(ScrollBarTest, VisualStylePartsOnAnInjectedXp) {
    OverrideSystemVersion(SystemVersion{2, 5, 1, 2600, 3});
    StyleRecorder style;
    // Created after the version and the recorder are in place, so this bar meets both from the
    // start; the fixture's bar is older than either.
    ctlScrollbar* xp = host.form.Children().Add<ctlScrollbar>(u"xp");
    ASSERT_TRUE(xp->IsXP());
    ASSERT_TRUE(xp->IsThemed());
    // Track 200 with range 100 and large change 10 gives a 16-pixel thumb.
    xp->Move(50, 20, 17, 200 + 2 * A);
    xp->SetStyle(2);
    xp->SetValue(20);
    UpdateWindow(xp->hWnd());
    ASSERT_EQ(xp->Model().ThumbSize(), 16);
    // Part and state in drawing order. Index 4 is the thumb, whose top is checked against the
    // model below.
    const std::vector<std::pair<int, int>> want = {{1, 1}, {1, 5}, {7, 1}, {6, 1}, {3, 1}, {9, 1}};
    ASSERT_EQ(style.calls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(style.calls[i].part, want[i].first) << i;
        EXPECT_EQ(style.calls[i].state, want[i].second) << i;
        EXPECT_TRUE(EqualRect(&style.calls[i].rect, &style.calls[i].clip)) << i;
    }
    const BarRect& thumb = xp->Model().RectThumb();
    EXPECT_EQ(style.calls[4].rect.top, thumb.top);
    // Each theme handle opened while painting has been closed again.
    EXPECT_EQ(style.opened, style.closed);
    // A 15-pixel thumb has no gripper.
    style.calls.clear();
    xp->Move(50, 20, 17, 180 + 2 * A);  // 180 div 12 = 15
    UpdateWindow(xp->hWnd());
    ASSERT_EQ(xp->Model().ThumbSize(), 15);
    EXPECT_EQ(style.calls.size(), 5u);
    // The theme change is listened to on XP.
    SendMessageW(xp->hWnd(), WM_THEMECHANGED, 0, 0);
    OverrideSystemVersion(std::nullopt);
}

TEST_F(ScrollBarTest, HostPaintingRaisesOnPaintPartByPart) {
    std::vector<std::vector<int32_t>> calls;
    // Part and state arrive last but are stored first, so calls[i][0] is the part.
    bar->OnPaint.Connect([&](HDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t part, int32_t state) {
        calls.push_back({part, state, x1, y1, x2, y2});
    });
    bar->SetStyle(3);
    UpdateWindow(Wnd());
    ASSERT_EQ(calls.size(), 5u);
    // Right and bottom are exclusive: the first arrow covers columns 0 to 16 and rows 0 to A - 1.
    EXPECT_EQ(calls[0], (std::vector<int32_t>{0, 0, 0, 0, 17, A}));
    EXPECT_EQ(calls[1][0], 1);
    EXPECT_EQ(calls[2][0], 2);
    EXPECT_EQ(calls[3][0], 3);
    EXPECT_EQ(calls[4][0], 5);
    // Too short for a thumb: the arrows and, with its band, part 4.
    calls.clear();
    bar->Move(20, 20, 17, 2 * A + 5);
    UpdateWindow(Wnd());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2][0], 4);
    calls.clear();
    // The two arrows now take the full height, so no band is left and part 4 is not raised either.
    bar->Move(20, 20, 17, 2 * A);
    UpdateWindow(Wnd());
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ScrollBarTest, TransparentShowsTheContainer) {
    // Pure green reads the same in either byte order, so the pixels need no RgbOf.
    host.form.Canvas().SetBackColor(0x00FF00);
    bar->SetTransparent(255);
    DibSection shot = CaptureWindow(Wnd());
    EXPECT_EQ(shot.Pixel(8, 100), 0x00FF00u);
    // Row 3 lies in the first arrow: the arrows give way to the container just as the track does.
    EXPECT_EQ(shot.Pixel(8, 3), 0x00FF00u);
    bar->SetTransparent(0);
    shot = CaptureWindow(Wnd());
    EXPECT_NE(shot.Pixel(8, 3), 0x00FF00u);
}

TEST_F(ScrollBarTest, FlatColourLook) {
    // Each channel of the track is 13 lower than this colour and each of the outline 26 lower:
    // 0xE1 is 225, 0xD4 is 212 and 0xC7 is 199.
    bar->SetBackColor(0xE1D6D5);
    bar->SetStyle(99);
    DibSection shot = CaptureWindow(Wnd());
    const ScrollBarModel& m = bar->Model();
    EXPECT_EQ(shot.Pixel(8, m.RectTrack2().top + 20), RgbOf(0xD4C9C8));  // idle track
    EXPECT_EQ(shot.Pixel(0, m.RectThumb().top), RgbOf(0xC7BCBB));       // idle thumb outline
    EXPECT_EQ(shot.Pixel(8, m.RectThumb().top + 5), RgbOf(0xE1D6D5));   // thumb
}
