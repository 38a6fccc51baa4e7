/*
 * Drives an animated GIF control through its properties, actions and events, with the timer ticks
 * fired by hand so that no test waits for real time. A test puts a player on the fixture's form,
 * loads GIF bytes and then fires the decoding or the play timer through the shared timers object,
 * which also tells the interval a timer runs at. With DelayAnimation 0 the play timer runs
 * straight after the load; with 1 the decoding tick has to be fired first. Tests that want 0
 * therefore set it before they load.
 */
#include "controls/anigif/ctlAniGIF_win.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "../SolidPicture_win.h"
#include "AniGifTestUtil_win.h"
#include "forms/PictureResources_win.h"
#include "image/modParsers_win.h"
#include "forms/ScreenMetrics_win.h"

namespace {
// Every event of a player as a short text.
struct EventTrace {
    std::string text;
    // The handlers keep a pointer to this trace, so it must stay where it is after Watch, and no
    // event may come once it is gone.
    void Watch(ctlAniGIF& p) {
        // "T" marks a change made by a timer tick, "F" one made by a call such as SetAction.
        p.FrameChanged.Connect([this](int32_t i, bool timer) {
            text += "changed " + std::to_string(i) + (timer ? " T;" : " F;");
        });
        p.LoopsEnded.Connect([this] { text += "ended;"; });
    }
    // Hands over the text and leaves an empty one, so the next check sees just what came after
    // this one.
    std::string Take() { return std::exchange(text, {}); }
};
}  // namespace

TEST_F(PlayerTest, MemberValues) {
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    const struct {
        // A delay is held to a range: 5 is raised to 10, 40000 is cut to 32700, and 75 lies inside
        // and stays.
        int32_t in, stored;
    } delays[] = {{5, 10}, {40000, 32700}, {75, 75}};
    for (const auto& c : delays) {
        p->SetMinFrameDelay(c.in);
        EXPECT_EQ(p->MinFrameDelay(), c.stored) << c.in;
    }
    // The sign is dropped: -3 is kept as 3. The count is taken before a GIF is there, while
    // LoopsRemaining stays 0.
    p->SetLoops(-3);
    EXPECT_EQ(p->Loops(), 3);
    EXPECT_EQ(p->LoopsRemaining(), 0);  // no GIF yet
    // Playing without a GIF is ignored, so the action stays at 0.
    p->SetAction(1);
    EXPECT_EQ(p->Action(), 0);
    ASSERT_TRUE(p->LoadAnimatedGIF_Array(Frames(3)));
    // Set again with a GIF loaded, the same value now reaches the remaining count too.
    p->SetLoops(-3);
    EXPECT_EQ(p->LoopsRemaining(), 3);
    // 0 loops stands for endless play, held as the largest int instead of a count that could run
    // out.
    p->SetLoops(0);
    EXPECT_EQ(p->LoopsRemaining(), INT_MAX);

    // A value outside the modes does not get through: 5 still reads as 1, and below BackStyle 2
    // reads as the 1 set before it.
    p->SetStretch(5);
    EXPECT_EQ(p->Stretch(), 1);
    p->SetBackStyle(1);
    p->SetBackStyle(2);
    EXPECT_EQ(p->BackStyle(), 1);
    // Stretch and AutoSize read back apart, but with AutoSize on the saved Stretch is 10 and not
    // 2. Code that reads the saved set must not take that number for the plain mode.
    p->SetStretch(2);
    p->SetAutoSize(true);
    EXPECT_EQ(p->Stretch(), 2);
    EXPECT_TRUE(p->AutoSize());
    PropertySet saved;
    p->WriteProperties(saved);
    EXPECT_EQ(saved.ValueText(u"Stretch"), u"10");
    // None of the setters above may drop the loaded frames.
    EXPECT_EQ(p->FrameCount(), 3);
}

TEST_F(PlayerTest, LoadingFiles) {
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    EXPECT_FALSE(p->LoadAnimatedGIF_File(FixturePath("no-such.gif")));
    EXPECT_EQ(p->CurrentFrame(), 0);
    // A file that is there but holds no GIF fails the same way as a missing one.
    EXPECT_FALSE(p->LoadAnimatedGIF_File(FixturePath("README.md")));
    EXPECT_EQ(p->FrameCount(), 0);

    // "ñ" has no place in code page 936: the name must go to the wide
    // functions.
    ASSERT_EQ(GetACP(), 936u);
    // An existing folder is no error for create_directories, so a folder left by an earlier run
    // does no harm.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm-anigif";
    std::filesystem::create_directories(dir);
    const std::filesystem::path spain = dir / std::filesystem::path(u"Espa\u00F1a.gif");
    ASSERT_TRUE(ReplaceWholeFile(spain, FixtureBytes("disposals.gif")));
    EXPECT_TRUE(p->LoadAnimatedGIF_File(spain.u16string()));
    EXPECT_EQ(p->FrameCount(), 5);
    // This form of remove throws when the file cannot be deleted, so the load must have closed it
    // by now.
    std::filesystem::remove(spain);

    // A load that fails leaves nothing of the one before.
    EXPECT_FALSE(p->LoadAnimatedGIF_Array(std::vector<uint8_t>{'G', 'I', 'F'}));
    // Three bytes are less than a GIF signature. The five frames loaded above must be gone as
    // well, and with them any timer they had started.
    EXPECT_EQ(p->FrameCount(), 0);
    EXPECT_TRUE(timers.running.empty());
}

TEST_F(PlayerTest, HostileSizesFailCleanly) {
    // A few hundred bytes whose second frame is 5000 x 5000 at (60000, 60000).
    GifBuilder g(2);
    // The first frame is a plain 2 x 2 one, so a load that gave up only at the second frame could
    // leave it behind.
    g.Fill(0, 0, 2, 2, 1).Control(1, 0);
    g.bytes.insert(g.bytes.end(), {0x2C, 0x60, 0xEA, 0x60, 0xEA, 0x88, 0x13, 0x88, 0x13, 0, 8, 2, 0x00, 0x01, 0});
    g.End();
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    EXPECT_FALSE(p->LoadAnimatedGIF_Array(g.bytes));
    // The whole GIF is refused, not just the bad frame: no frame is current, no timer runs, and
    // the canvas keeps the control's 40 pixels instead of growing to the frame's place.
    EXPECT_EQ(p->CurrentFrame(), 0);
    EXPECT_TRUE(timers.running.empty());
    EXPECT_EQ(p->Canvas().PixelWidth(), 40);
}

TEST_F(PlayerTest, SavedSetReadsBack) {
    PropertySet design;
    // Four frames with a loop count of 9 in the file, so that the saved Loops below can be seen to
    // win over it.
    design.WriteBytes(u"GIF", Frames(4, 0, 9, true));
    // The saved -1 is read as DelayAnimation 1, and the saved -7 loops lose their sign just as in
    // SetLoops.
    design.SetValueText(u"DelayLoad", u"-1");
    design.SetValueText(u"Loops", u"-7");
    design.SetValueText(u"Delay", u"30");
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30, &design);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->DelayAnimation(), 1);
    EXPECT_EQ(p->FrameCount(), 4);
    EXPECT_EQ(p->Loops(), 7);  // the saved count over the file's 9
    EXPECT_EQ(p->MinFrameDelay(), 30);
    // DelayAnimation 1: frame 1 shown, the others decoded at the 20 ms tick.
    EXPECT_EQ(timers.IntervalOf(p->DecodeTimerId()), 20u);
    // The one decoding tick ends its own timer and starts play. The frames carry delay 0, so play
    // runs at the saved minimum of 30.
    ASSERT_TRUE(timers.Fire(p->DecodeTimerId()));
    EXPECT_EQ(timers.IntervalOf(p->DecodeTimerId()), 0u);
    EXPECT_EQ(timers.IntervalOf(p->PlayTimerId()), 30u);
    EXPECT_EQ(p->Action(), 1);
    EXPECT_EQ(p->LoopsRemaining(), 7);
}

TEST_F(PlayerTest, FrameIntervals) {
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    // With 0 the load leaves nothing for a decoding tick, so the play timer can be read at once.
    p->SetDelayAnimation(0);
    ASSERT_TRUE(p->LoadAnimatedGIF_Array(Frames(3)));
    EXPECT_EQ(timers.IntervalOf(p->PlayTimerId()), 50u);  // delay 0, minimum 50
    // From the next step on, the stepped delay takes the place of the frames' own interval. Four
    // steps over three frames also cross the wrap from the last frame to the first.
    p->SetSteppedDelay(100);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Step(*p));
        EXPECT_EQ(timers.IntervalOf(p->PlayTimerId()), 100u) << i;
    }
    // The timer lies on the container's window.
    ASSERT_EQ(timers.running.size(), 1u);
    EXPECT_EQ(timers.running[0].window, form.hWnd());
}

TEST_F(PlayerTest, LoopsThroughTheTimer) {
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    EventTrace events;
    events.Watch(*p);
    p->SetDelayAnimation(0);
    ASSERT_TRUE(p->LoadAnimatedGIF_Array(Frames(4, 3, 2, true)));
    EXPECT_EQ(p->Loops(), 2);
    // Starting to play from the load raises no event; the first one comes with the first tick.
    EXPECT_EQ(events.Take(), "");
    std::string trace;
    while (Step(*p)) trace += std::to_string(p->CurrentFrame());
    EXPECT_EQ(trace, "23412344");  // twice through, stopping on the last frame
    // A timer step reports the frame it leaves, so the numbers lag one behind the trace: "changed
    // 1" comes as frame 2 appears. The eighth step reports 4, has no loop left, stays on frame 4
    // and then raises the end.
    EXPECT_EQ(events.Take(),
              "changed 1 T;changed 2 T;changed 3 T;changed 4 T;changed 1 T;changed 2 T;changed 3 T;changed 4 T;ended;");
    EXPECT_EQ(p->Action(), 0);
    EXPECT_EQ(p->CurrentFrame(), 4);
    // The remaining count is back at 2 after the end, ready for another play.
    EXPECT_EQ(p->LoopsRemaining(), 2);
}

TEST_F(PlayerTest, ActionsThroughTheControl) {
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    EventTrace events;
    events.Watch(*p);
    p->SetDelayAnimation(0);
    ASSERT_TRUE(p->LoadAnimatedGIF_Array(Frames(6)));
    // Two steps bring the player from frame 1 to frame 3; their events are thrown away.
    Step(*p);
    Step(*p);
    events.Take();
    Step(*p);  // from frame 3
    EXPECT_EQ(events.Take(), "changed 3 T;");
    Step(*p);
    // Action 2 pauses: the frame stays and the play timer stops.
    p->SetAction(2);
    EXPECT_EQ(p->CurrentFrame(), 5);
    EXPECT_EQ(timers.IntervalOf(p->PlayTimerId()), 0u);
    p->SetAction(1);  // paused on 5: goes on from 5
    EXPECT_EQ(p->CurrentFrame(), 5);
    Step(*p);
    EXPECT_EQ(p->CurrentFrame(), 6);
    events.Take();
    // Action 3 moves one frame by hand and leaves the player paused. From frame 6 it wraps to 1,
    // and the event names the frame now shown, unlike a timer step.
    p->SetAction(3);  // on the last frame
    EXPECT_EQ(p->CurrentFrame(), 1);
    EXPECT_EQ(p->Action(), 2);
    EXPECT_EQ(events.Take(), "changed 1 F;");
    p->SetAction(3);
    p->SetAction(3);
    // Stopping goes back to frame 1 and reports it, hence the last "changed 1 F" after frames 2
    // and 3.
    p->SetAction(0);
    EXPECT_EQ(events.Take(), "changed 2 F;changed 3 F;changed 1 F;");
    p->SetAction(3);
    p->SetAction(0);
    p->SetAction(1);  // stopped: starts at 1
    EXPECT_EQ(p->CurrentFrame(), 1);
    EXPECT_EQ(p->Action(), 1);
    // Hiding pauses; showing a paused GIF plays it again.
    p->SetVisible(false);
    EXPECT_EQ(p->Action(), 2);
    p->SetVisible(true);
    EXPECT_EQ(p->Action(), 1);
}

TEST_F(PlayerTest, OneFrameGif) {
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    EventTrace events;
    events.Watch(*p);
    ASSERT_EQ(p->DelayAnimation(), 1);
    // A single frame needs neither decoding tick nor play: it is reported at once, no timer is
    // set, and a play request is ignored.
    ASSERT_TRUE(p->LoadAnimatedGIF_Array(Frames(1)));
    EXPECT_EQ(events.Take(), "changed 1 F;");
    EXPECT_TRUE(timers.running.empty());
    p->SetAction(1);
    EXPECT_EQ(p->Action(), 0);
}

TEST_F(PlayerTest, TwoPlayersKeepTheirOwnTimers) {
    ctlAniGIF* a = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    ctlAniGIF* b = AddPlayer(u"ctlAniGIF2", 50, 0, 40, 30);
    for (ctlAniGIF* p : {a, b}) {
        p->SetDelayAnimation(0);
        ASSERT_TRUE(p->LoadAnimatedGIF_Array(Frames(5)));
    }
    // Both timers lie on the same container window, where a second timer with the same id would
    // replace the first.
    EXPECT_NE(a->PlayTimerId(), b->PlayTimerId());
    EXPECT_EQ(timers.running.size(), 2u);
    Step(*a);
    Step(*a);
    Step(*b);
    EXPECT_EQ(a->CurrentFrame(), 3);
    EXPECT_EQ(b->CurrentFrame(), 2);
    // Stopping one player must end its own timer and leave the other's running, so b can still
    // step to 3.
    a->SetAction(0);
    EXPECT_EQ(timers.running.size(), 1u);
    EXPECT_TRUE(Step(*b));
    EXPECT_EQ(b->CurrentFrame(), 3);
    // A player that goes stops its timers.
    form.Children().Remove(u"ctlAniGIF2");
    EXPECT_TRUE(timers.running.empty());
}

TEST_F(PlayerTest, ColourTablesAndTheFramePicture) {
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    EXPECT_FALSE(p->AnimatedGIF());
    EXPECT_FALSE(p->GetPalette(0).has_value());
    GifBuilder g(4);
    // Both frames are filled with colour index 1; the second brings its own table of two colours.
    g.Fill(0, 0, 2, 1, 1).Fill(0, 0, 2, 1, 1, 2).End();
    p->SetStretch(4);
    p->SetDelayAnimation(2);
    ASSERT_TRUE(p->LoadAnimatedGIF_Array(g.bytes));
    // Index 0 is the GIF's global table and the frames count from 1, so 3 lies past the two
    // frames.
    EXPECT_EQ(p->GetPalette(0), (std::vector<int32_t>{0x000000, 0x010203, 0x020406, 0x030609}));
    EXPECT_FALSE(p->GetPalette(1).has_value());  // frame 1 uses the global table
    EXPECT_EQ(p->GetPalette(2)->size(), 2u);
    EXPECT_FALSE(p->GetPalette(3).has_value());

    // The tables are cached once; a second call has nothing to do and says so with false.
    EXPECT_TRUE(p->CacheColorTables());
    EXPECT_FALSE(p->CacheColorTables());
    const std::vector<int32_t> red = {0, 0xFF0000, 0, 0};
    EXPECT_FALSE(p->SetPalette(0, std::vector<int32_t>{1, 2}));  // shorter than the table
    // The new table shows on the canvas without a Repaint: the pixel of index 1 turns red.
    EXPECT_TRUE(p->SetPalette(0, red));
    EXPECT_EQ(p->Canvas().Buffer().Pixel(0, 0), 0xFF0000u);
    // After this call the cached tables are no longer there to restore, so the second one returns
    // false.
    EXPECT_TRUE(p->RestoreColorTables(true));
    EXPECT_FALSE(p->RestoreColorTables(true));
    p->Repaint();
    EXPECT_EQ(p->Canvas().Buffer().Pixel(0, 0), 0x010203u);

    ComPtr<IPicture> frame = p->AnimatedGIF();
    ASSERT_TRUE(frame);
    OLE_XSIZE_HIMETRIC w = 0;
    frame->get_Width(&w);
    // Picture sizes come in hundredths of a millimetre, 2540 to the inch. Two pixels at 96 dpi are
    // about 53 of them, and MulDiv rounds that back to 2.
    EXPECT_EQ(MulDiv(w, 96, 2540), 2);
}

TEST_F(PlayerTest, MouseInTheContainersUnits) {
    // The mode is set before the player is added, so its place and size are given in twips too.
    form.SetScaleMode(kScaleTwips);
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 150, 150, 600, 450);
    float x = -1, y = -1;
    int16_t button = 0;
    p->MouseDown.Connect([&](int16_t b, int16_t, float mx, float my) {
        button = b;
        x = mx;
        y = my;
    });
    // Messages carry pixels and the event carries the container's units: at 96 dpi, 15 twips to a
    // pixel, (3, 4) arrives as (45, 60).
    SendMessageW(p->hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    SendMessageW(p->hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(button, kLeftButton);
    EXPECT_EQ(x, 3.0f * TwipsPerPixelX());
    EXPECT_EQ(y, 4.0f * TwipsPerPixelY());
    EXPECT_EQ(p->ActualWidth(), 0);
}

TEST_F(PlayerTest, TheCompositionsCallsThroughThePlayerInterface) {
    // The container's picture: one colour, to see where the player draws.
    const COLORREF under = RGB(10, 200, 30);
    // Painted before the player is made, since a see-through player shows the container's picture
    // wherever the GIF does not cover it.
    HDC formDC = form.Canvas().hDC();
    const RECT all{0, 0, 400, 300};
    HBRUSH brush = CreateSolidBrush(under);
    FillRect(formDC, &all, brush);
    DeleteObject(brush);
    ctlAniGIF* control = AddPlayer(u"ctlAniGIF1", 0, 0, 10, 10);
    IAniGifPlayer& player = *control;
    player.SetPlayerVisible(false);
    // As after saving: see-through, stretched over the picture's place.
    player.SetBackStyle(0);
    player.SetStretch(2);
    player.PlacePlayer(20, 10, 24, 16);
    ASSERT_TRUE(player.LoadAnimatedGIF_Array(FixtureBytes("quarters.gif")));
    player.SetDelayAnimation(1);
    player.SetPlayerVisible(true);
    EXPECT_TRUE(player.PlayerVisible());
    EXPECT_EQ(control->Canvas().PixelWidth(), 24);
    // The GIF is 20 pixels wide and the place given is 24, which makes the horizontal scale 1.2.
    EXPECT_EQ(control->ScaleX(), 24.0f / 20);
    // DelayAnimation 1 from creation: the decoding tick first, then play.
    ASSERT_TRUE(timers.Fire(control->DecodeTimerId()));
    EXPECT_EQ(player.Action(), 1);
    player.SetAction(0);
    EXPECT_EQ(player.Action(), 0);
    EXPECT_TRUE(timers.running.empty());
    EXPECT_NE(control->Canvas().Buffer().Pixel(2, 2), Rgb(under));  // a quarter of the GIF
    // Clearing drops the frames and also redraws: the pixel that showed the GIF shows the
    // container's colour again.
    player.ClearPlayer();
    EXPECT_EQ(control->FrameCount(), 0);
    EXPECT_EQ(control->CurrentFrame(), 0);
    EXPECT_TRUE(timers.running.empty());
    EXPECT_EQ(control->Canvas().Buffer().Pixel(2, 2), Rgb(under));
    // Cleared while the decoding tick is pending: nothing stays set.
    ASSERT_TRUE(player.LoadAnimatedGIF_Array(FixtureBytes("quarters.gif")));
    EXPECT_FALSE(timers.running.empty());
    player.ClearPlayer();
    EXPECT_TRUE(timers.running.empty());
}

namespace {
// The cursor the window sets when the mouse is over its client area.
HCURSOR CursorOver(HWND wnd) {
    // The cursor is taken away first, so a window that sets none is not credited with one left
    // from before.
    SetCursor(nullptr);
    SendMessageW(wnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}
}  // namespace

TEST_F(PlayerTest, MouseIconIsTheCustomCursor) {
    // The loader is shared by the whole program, so the end of the test has to take this one out
    // again.
    SetPictureLoader([](const std::u16string& name) {
        return name == u"pointer" ? SolidPicture(16, 16, RGB(255, 0, 0)) : ComPtr<IPicture>();
    });
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    p->SetMouseIcon({u"pointer"});
    ASSERT_NE(p->MouseIconCursor(), nullptr);
    EXPECT_NE(CursorOver(p->hWnd()), p->MouseIconCursor());  // MousePointer 0: the default
    p->SetMousePointer(99);
    const HCURSOR custom = CursorOver(p->hWnd());
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom, p->MouseIconCursor());
    // GetIconInfo makes new bitmaps that belong to the caller, which is why both are deleted
    // below.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(custom, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(colour.bmWidth, 16);
    EXPECT_EQ(info.xHotspot, 0u);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    p->SetMousePointer(2);
    EXPECT_EQ(CursorOver(p->hWnd()), LoadCursorW(nullptr, IDC_CROSS));

    // Setting none drops the cursor and the pointer kind.
    p->SetMousePointer(99);
    p->SetMouseIcon({});
    EXPECT_EQ(p->MousePointer(), 0);
    EXPECT_EQ(p->MouseIconCursor(), nullptr);

    // From the saved set.
    PropertySet design;
    design.WritePicture(u"MouseIcon", {u"pointer"});
    design.WriteInt16(u"MousePointer", 99, 0);
    ctlAniGIF* loaded = AddPlayer(u"ctlAniGIF2", 50, 0, 40, 30, &design);
    const HCURSOR fromSet = CursorOver(loaded->hWnd());
    EXPECT_NE(fromSet, nullptr);
    EXPECT_EQ(fromSet, loaded->MouseIconCursor());
    SetPictureLoader({});
}

TEST_F(PlayerTest, InADesignerFrameOneStandsStillOutlined) {
    // Set before the player is added, so that it finds itself in a designer from its first moment.
    form.designMode = true;
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    EventTrace trace;
    trace.Watch(*p);
    const std::vector<uint8_t> gif = FixtureBytes("quarters.gif");
    ASSERT_TRUE(p->LoadAnimatedGIF_Array(gif));
    EXPECT_EQ(p->FrameCount(), 2);
    EXPECT_EQ(p->CurrentFrame(), 1);
    // At the GIF's own size, the Stretch mode kept.
    EXPECT_EQ(p->Canvas().PixelWidth(), 20);
    EXPECT_EQ(p->Canvas().PixelHeight(), 10);
    EXPECT_EQ(p->Stretch(), 1);
    // No timer, no play, no event.
    EXPECT_EQ(timers.IntervalOf(p->DecodeTimerId()), 0u);
    EXPECT_EQ(timers.IntervalOf(p->PlayTimerId()), 0u);
    // Playing is refused in a designer, even with two frames loaded.
    p->SetAction(1);
    EXPECT_EQ(p->Action(), 0);
    EXPECT_EQ(trace.Take(), "");
    // The bytes stay for the saved set.
    PropertySet saved;
    p->WriteProperties(saved);
    EXPECT_EQ(saved.ReadBytes(u"GIF"), gif);

    // Frame 1's red quarter inside a dotted outline in the window-frame
    // colour.
    const uint32_t red = 0xC81E1E;
    const uint32_t frameColour = GetSysColor(COLOR_WINDOWFRAME);
    // System colours hold blue in the high byte and red in the low one; the canvas has them the
    // other way round. RGB(10, 200, 30), for example, is 0x1EC80A and becomes 0x0AC81E.
    const uint32_t outline = ((frameColour & 0xFF) << 16) | (frameColour & 0xFF00) | ((frameColour >> 16) & 0xFF);
    // Were the two colours the same, counting dots would prove nothing.
    ASSERT_NE(outline, red);
    // Looks along the top and left edges of the red quarter, 10 and 5 pixels. The corner lies on
    // both and counts twice.
    const auto edgeDots = [](ctlAniGIF& player, uint32_t colour) {
        int32_t dots = 0;
        for (int32_t x = 0; x < 10; ++x) dots += player.Canvas().Buffer().Pixel(x, 0) == colour;
        for (int32_t y = 0; y < 5; ++y) dots += player.Canvas().Buffer().Pixel(0, y) == colour;
        return dots;
    };
    EXPECT_EQ(p->Canvas().Buffer().Pixel(0, 0), outline);
    const int32_t dots = edgeDots(*p, outline);
    // The corner alone already gives 2, so more than 2 means further dots, and fewer than 15 means
    // gaps.
    EXPECT_GT(dots, 2);
    EXPECT_LT(dots, 15);  // dotted: red shows between the dots
    EXPECT_EQ(p->Canvas().Buffer().Pixel(4, 2), red);

    // A picture written as AnimatedGIF becomes the GIF; none empties it.
    ComPtr<IPicture> picture = PictureFromBytes(gif, 0, gif.size());
    ASSERT_TRUE(picture);
    // Emptied first, so the two frames afterwards can come only from the picture.
    p->SetAnimatedGIF(nullptr);
    EXPECT_EQ(p->FrameCount(), 0);
    p->SetAnimatedGIF(picture.get());
    EXPECT_EQ(p->FrameCount(), 2);
    EXPECT_EQ(p->Canvas().Buffer().Pixel(4, 2), red);

    // The same GIF in run mode: played, its bytes released, no outline,
    // and AnimatedGIF written there changes nothing.
    form.designMode = false;
    ctlAniGIF* running = AddPlayer(u"ctlAniGIF2", 50, 0, 20, 10);
    ASSERT_TRUE(running->LoadAnimatedGIF_Array(gif));
    ASSERT_TRUE(timers.Fire(running->DecodeTimerId()));
    EXPECT_EQ(running->Action(), 1);
    PropertySet runSaved;
    running->WriteProperties(runSaved);
    EXPECT_TRUE(runSaved.ReadBytes(u"GIF").empty());
    // Stopped before the edges are read, so the picture does not depend on play.
    running->SetAction(0);
    EXPECT_EQ(edgeDots(*running, outline), 0);
    running->SetAnimatedGIF(nullptr);
    EXPECT_EQ(running->FrameCount(), 2);
}
