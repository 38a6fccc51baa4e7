// The player's album window over a crafted slideshow program: a slide it
// cannot show (its header declares more than the picture budget) gets the
// player's note and the play goes on; an album picture it cannot show does
// not size the stage; a small album picture gets a window as wide as the
// tool strip, a large one a window within the work area, the picture
// shrunk. The window is worked through its tool buttons and read from its
// own DC.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/TestFiles.h"
#include "app/clsFilePKZ.h"
#include "base/ByteOrder.h"
#include "base/GdiPlusSession_win.h"
#include "forms/DibSection_win.h"
#include "forms/MessageLoop_win.h"
#include "player/PlayerWindow_win.h"
#include "windows/SlideshowWriter.h"

namespace {
constexpr int kForward = 104;  // the fourth tool button
constexpr uint32_t kGreen = 0x00FF00, kRed = 0xFF0000, kBlue = 0x0000FF;
constexpr uint32_t kBack = 0x808080;
// The stage is at least as wide as the tool strip, 4 + 6 x (64 + 4); a
// narrower album picture stands centred on it.
constexpr int32_t kStripWidth = 412;

// A 24-bit bottom-up bitmap of one colour (0x00RRGGBB).
std::vector<uint8_t> SolidBmp(int32_t w, int32_t h, uint32_t rgb) {
    const uint32_t row = static_cast<uint32_t>((w * 3 + 3) / 4 * 4);
    std::vector<uint8_t> b{'B', 'M'};
    AppendLE32(b, 54 + row * static_cast<uint32_t>(h)), AppendLE32(b, 0), AppendLE32(b, 54);
    AppendLE32(b, 40), AppendLE32(b, static_cast<uint32_t>(w)), AppendLE32(b, static_cast<uint32_t>(h));
    AppendLE16(b, 1), AppendLE16(b, 24), b.resize(54, 0);
    std::vector<uint8_t> line(row, 0);
    for (int32_t x = 0; x < w; ++x) {
        line[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(rgb);
        line[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
        line[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(rgb >> 16);
    }
    for (int32_t y = 0; y < h; ++y) b.insert(b.end(), line.begin(), line.end());
    return b;
}

std::vector<uint8_t> Fixture(const char* name) { return ReadAll(std::string(QM_FIXTURE_DIR "/hostile/") + name); }

// A slideshow program as the builder lays it out, around a stand-in player:
// two configuration entries (the window is given its configuration), the
// album picture, then the slides.
struct CraftedProgram {
    ScratchFolder dir;
    SlideshowPayload payload;
    explicit CraftedProgram(const std::vector<std::pair<std::u16string, std::vector<uint8_t>>>& pictures) {
        clsFilePKZ pkz;
        pkz.FileName(dir.Text("payload.pkz"));
        EXPECT_TRUE(pkz.CreateAchive());
        EXPECT_TRUE(pkz.AddByteFile(u"cfg.tmp", Bytes("config")));
        EXPECT_TRUE(pkz.AddByteFile(u"cfg.tmp", Bytes("config")));
        for (const auto& [name, bytes] : pictures) EXPECT_TRUE(pkz.AddByteFile(name, bytes));
        EXPECT_TRUE(pkz.UpDateHeader());
        pkz.CloseAchive();
        WriteAll(dir.dir() / "album.exe",
                 AssembleSlideshowProgram(std::vector<uint8_t>(64, 'M'), ReadAll(dir.dir() / "payload.pkz")));
        EXPECT_EQ(payload.Open(dir.Text("album.exe")), PayloadRefusal::None);
    }
    ~CraftedProgram() { payload.Close(); }
};

// The album's settings: the slides stretched into 160 x 110 at (20, 20),
// over the album picture, no fade, no timer of its own, the tool strip.
SlideshowConfig AlbumConfig() {
    SlideshowConfig c;
    c.ImageBackColor = 0x808080;
    c.ImagePosition = {20, 20, 160, 110};
    c.ImageEffect = false;
    c.ImageAutoStart = false;
    c.ImageShowTools = true;
    c.ImageMode = SlideMode::Stretch;
    c.ImageArrange = SlideArrange::InsideOver;
    c.ImageToolbar = {u"播放", u"暂停", u"后退", u"前进", u"信息", u"确定"};
    return c;
}

DibSection Shot(HWND wnd) {
    DoEvents();
    UpdateWindow(wnd);
    RECT r{};
    GetClientRect(wnd, &r);
    DibSection shot(std::max<LONG>(1, r.right), std::max<LONG>(1, r.bottom));
    HDC dc = GetDC(wnd);
    BitBlt(shot.dc(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(wnd, dc);
    return shot;
}

// How many pixels of the box [x0, x1) x [y0, y1) have the colour.
int32_t Count(DibSection& shot, uint32_t rgb, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int32_t n = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) n += shot.Pixel(x, y) == rgb ? 1 : 0;
    return n;
}

uint32_t SystemRgb(int index) {
    const COLORREF c = GetSysColor(index);
    return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

// The note in the system's tip colours inside the box, none of `gone` left.
void ExpectNote(DibSection& shot, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t gone) {
    EXPECT_GT(Count(shot, SystemRgb(COLOR_INFOBK), x0, y0, x1, y1), 1000);
    EXPECT_GT(Count(shot, SystemRgb(COLOR_INFOTEXT), x0, y0, x1, y1), 100);  // its frame and text
    EXPECT_EQ(Count(shot, gone, x0, y0, x1, y1), 0);
}

void Click(HWND button) {
    RECT r{};
    GetClientRect(button, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(button, WM_LBUTTONUP, 0, at);
    DoEvents();
}

// The window's end posts a quit for the player's loop; the tests' own loop
// must not see it.
void EndWindow(std::unique_ptr<PlayerWindow>& window) {
    window.reset();
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}
// A box's edges, left, top, right, bottom, as the tests compare them.
std::array<LONG, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A stretched slide's edge pixels are blended with what lies beside it:
// its pure colour may stop up to 2 pixels short of each edge.
void ExpectSlideAt(const RECT& seen, const RECT& area) {
    EXPECT_NEAR(seen.left, area.left, 2);
    EXPECT_NEAR(seen.top, area.top, 2);
    EXPECT_NEAR(seen.right, area.right, 2);
    EXPECT_NEAR(seen.bottom, area.bottom, 2);
}

// The smallest box holding every pixel of the colour.
RECT Bounds(DibSection& shot, uint32_t rgb, int32_t width, int32_t height) {
    RECT r{width, height, -1, -1};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (shot.Pixel(x, y) == rgb) r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y),
                                              std::max<LONG>(r.right, x + 1), std::max<LONG>(r.bottom, y + 1)};
    return r;
}
}  // namespace

TEST(PlayerWindow, ASlideItCannotShowGetsTheNoteAndThePlayGoesOn) {
    GdiPlusSession gdiplus;
    // The middle slide: 159 bytes whose frame header declares 16385 x 16384.
    CraftedProgram program({{u"Quillmara.png", SolidBmp(200, 150, kGreen)},
                            {u"1-red.jpg", SolidBmp(64, 48, kRed)},
                            {u"2-huge.jpg", Fixture("jpeg-over-budget.jpg")},
                            {u"3-blue.jpg", SolidBmp(64, 48, kBlue)}});
    c32bppDIB album;
    ASSERT_TRUE(LoadShownPicture(*program.payload.Read(2), album));
    auto window = std::make_unique<PlayerWindow>(program.payload, AlbumConfig(), album);
    ASSERT_TRUE(window->Create({}));
    const HWND wnd = window->hWnd();
    const HWND forward = GetDlgItem(wnd, kForward);
    ASSERT_TRUE(forward);

    const int32_t left = (kStripWidth - 200) / 2;
    DibSection first = Shot(wnd);
    EXPECT_EQ(first.Pixel(left + 100, 75), kRed);
    EXPECT_EQ(first.Pixel(left + 5, 5), kGreen);
    EXPECT_EQ(first.Pixel(left - 5, 5), kBack);

    Click(forward);
    DibSection huge = Shot(wnd);
    ExpectNote(huge, left + 20, 20, left + 180, 130, kRed);
    EXPECT_EQ(huge.Pixel(left + 22, 22), kGreen);  // the album picture around the note
    EXPECT_EQ(huge.Pixel(left + 5, 5), kGreen);

    Click(forward);
    DibSection next = Shot(wnd);
    EXPECT_EQ(next.Pixel(left + 100, 75), kBlue);
    EXPECT_EQ(Count(next, SystemRgb(COLOR_INFOBK), 0, 0, kStripWidth, 150), 0);
    EndWindow(window);
}

// The window, frame and tool strip included, lies within the work area;
// it is never narrower than the strip; every tool button lies inside it
// and the strip and the stage beside the album picture are painted. A
// small album picture stands centred; a large one is shrunk in proportion
// to fit, the slides' area with it; one the player cannot show gives the
// stage the extent of the slide area and its note.
TEST(PlayerWindow, TheWindowHoldsItsToolStripWithinTheWorkArea) {
    GdiPlusSession gdiplus;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> album;
        bool shown;
    };
    const Case cases[] = {
        {"an icon", SolidBmp(64, 64, kGreen), true},
        {"an album picture beyond the screen", SolidBmp(3000, 2400, kGreen), true},
        {"an album picture over the budget", Fixture("png-over-budget.png"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CraftedProgram program({{u"Quillmara.png", c.album}, {u"1-red.jpg", SolidBmp(64, 48, kRed)}});
        c32bppDIB album;
        EXPECT_EQ(LoadShownPicture(*program.payload.Read(2), album), c.shown);
        auto window = std::make_unique<PlayerWindow>(program.payload, AlbumConfig(), album);
        ASSERT_TRUE(window->Create({}));
        const HWND wnd = window->hWnd();
        RECT client{}, frame{};
        GetClientRect(wnd, &client);
        GetWindowRect(wnd, &frame);
        EXPECT_GE(frame.left, work.left);
        EXPECT_GE(frame.top, work.top);
        EXPECT_LE(frame.right, work.right);
        EXPECT_LE(frame.bottom, work.bottom);
        EXPECT_GE(client.right, kStripWidth);
        const int32_t stageHeight = client.bottom - 30;
        for (int id = kForward - 3; id <= kForward + 2; ++id) {
            RECT tool{};
            GetWindowRect(GetDlgItem(wnd, id), &tool);
            MapWindowPoints(nullptr, wnd, reinterpret_cast<POINT*>(&tool), 2);
            EXPECT_GE(tool.left, 0) << id;
            EXPECT_GE(tool.top, stageHeight) << id;
            EXPECT_LE(tool.right, client.right) << id;
            EXPECT_LE(tool.bottom, client.bottom) << id;
        }
        DibSection title = Shot(wnd);
        EXPECT_EQ(title.Pixel(1, client.bottom - 2), SystemRgb(COLOR_BTNFACE));  // the strip left of the buttons
        const RECT green = Bounds(title, kGreen, client.right, stageHeight);
        Click(GetDlgItem(wnd, kForward));
        DibSection slide = Shot(wnd);
        const RECT red = Bounds(slide, kRed, client.right, stageHeight);
        if (!c.shown) {
            // 20 + 160 by 20 + 110, centred on the strip's width.
            const int32_t left = (kStripWidth - 180) / 2;
            EXPECT_EQ(client.right, kStripWidth);
            EXPECT_EQ(stageHeight, 130);
            ExpectNote(title, left, 0, left + 180, 130, kGreen);
            EXPECT_EQ(title.Pixel(2, 2), kBack);
            ExpectSlideAt(red, RECT{left + 20, 20, left + 180, 130});
        } else if (album.Width() == 64) {
            EXPECT_EQ(client.right, kStripWidth);
            EXPECT_EQ(stageHeight, 64);
            EXPECT_EQ(Edges(green), Edges(RECT{174, 0, 238, 64}));
            EXPECT_EQ(title.Pixel(2, 2), kBack);
            EXPECT_EQ(title.Pixel(client.right - 2, 2), kBack);
            // The slide area reaches beyond the icon: cut at the stage.
            ExpectSlideAt(red, RECT{194, 20, 354, 64});
        } else {
            // Shrunk in proportion to the work area's height (the screen is
            // wider than 3000 x 2400 is high), the stage as large as it;
            // the slide area shrunk with it.
            EXPECT_EQ(Edges(green), Edges(RECT{0, 0, client.right, stageHeight}));
            EXPECT_NEAR(client.right, stageHeight * 3000 / 2400, 1);
            EXPECT_EQ(frame.bottom - frame.top, work.bottom - work.top);
            const double scale = stageHeight / 2400.0;
            ExpectSlideAt(red, RECT{static_cast<LONG>(20 * scale), static_cast<LONG>(20 * scale),
                                    static_cast<LONG>(180 * scale), static_cast<LONG>(130 * scale)});
        }
        EndWindow(window);
    }
}
