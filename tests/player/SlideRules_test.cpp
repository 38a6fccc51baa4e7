#include <gtest/gtest.h>

#include "player/SlideRules.h"

TEST(SlideRules, SlidesArePlacedAsTheCropPositionsPlacePictures) {
    const SlideshowBox area{20, 10, 360, 260};
    struct Case {
        SlideMode mode;
        int32_t w, h;
        double random;
        SlidePlacement expected;
    } cases[] = {
        {SlideMode::Stretch, 640, 480, 0, {{0, 0, 640, 480}, area}},
        // 640 x 480 fitted: scale 260 / 480, 346.7 x 260, centred across.
        {SlideMode::Auto, 640, 480, 0, {{0, 0, 640, 480}, {26, 10, 347, 260}}},
        // Filling: scale 360 / 640; the source window is 640 x 462.2 of 480.
        {SlideMode::Centre, 640, 480, 0, {{0, 9, 640, 462}, area}},
        {SlideMode::High, 640, 480, 0, {{0, 0, 640, 462}, area}},
        {SlideMode::Low, 640, 480, 0, {{0, 18, 640, 462}, area}},
        {SlideMode::Random, 640, 480, 1.0 / 3, {{0, 6, 640, 462}, area}},
        // A tall slide overflows downwards: 300 x 600 into a square.
        {SlideMode::High, 300, 600, 0, {{0, 0, 300, 300}, {0, 0, 200, 200}}},
        {SlideMode::Low, 300, 600, 0, {{0, 300, 300, 300}, {0, 0, 200, 200}}},
        {SlideMode::Auto, 300, 600, 0, {{0, 0, 300, 600}, {50, 0, 100, 200}}},
    };
    for (const Case& c : cases) {
        const SlideshowBox target = c.w == 300 ? SlideshowBox{0, 0, 200, 200} : area;
        EXPECT_EQ(PlaceSlide(c.mode, c.w, c.h, target, c.random), c.expected)
            << static_cast<int>(c.mode) << " " << c.w << "x" << c.h;
    }
    EXPECT_EQ(PlaceSlide(SlideMode::Auto, 0, 480, area, 0), SlidePlacement{});
    EXPECT_EQ(PlaceSlide(SlideMode::Centre, 640, 480, {0, 0, 0, 10}, 0), SlidePlacement{});
}

TEST(SlideRules, TheCommandLineOfAScreenSaver) {
    struct Case {
        const char16_t* line;
        bool screenSaver;
        PlayerRun run;
        uint64_t window;
    } cases[] = {
        {u"", false, PlayerRun::Album, 0},
        {u"/s", false, PlayerRun::Album, 0},
        {u"", true, PlayerRun::Information, 0},
        {u"/s", true, PlayerRun::ScreenSaver, 0},
        {u"/S", true, PlayerRun::ScreenSaver, 0},
        {u"-s", true, PlayerRun::ScreenSaver, 0},
        {u"/c", true, PlayerRun::Information, 0},
        {u"/c:1234", true, PlayerRun::Information, 0},
        {u"/p 1234", true, PlayerRun::Preview, 1234},
        {u"/P:99", true, PlayerRun::Preview, 99},
        {u"/p", true, PlayerRun::Information, 0},
        {u"/p x", true, PlayerRun::Information, 0},
        {u"/x", true, PlayerRun::Information, 0},
    };
    for (const Case& c : cases) {
        const PlayerStart start = ReadPlayerStart(c.line, c.screenSaver);
        EXPECT_EQ(start.run, c.run) << std::u16string(c.line).size() << c.screenSaver;
        EXPECT_EQ(start.previewWindow, c.window);
    }
}

TEST(SlideRules, ButtonTargetsOpenOnlyAddressesAndLocalPaths) {
    const TargetFolders folders{u"C:\\app", u"C:\\windows", u"C:\\windows\\system32", u"C:\\temp"};
    EXPECT_EQ(ExpandTargetMacros(u"#AppPath#\\Sample.exe", folders), u"C:\\app\\Sample.exe");
    EXPECT_EQ(ExpandTargetMacros(u"#WinPath#|#SysPath#|#TmpPath#|#apppath#", folders),
              u"C:\\windows|C:\\windows\\system32|C:\\temp|#apppath#");
    const std::pair<const char16_t*, TargetKind> cases[] = {
        {u"https://brantwyk.example/quillmara", TargetKind::WebAddress},
        {u"HTTP://X.EXAMPLE", TargetKind::WebAddress},
        {u"www.example.com", TargetKind::WebAddress},
        {u"mailto:q@x.example", TargetKind::MailAddress},
        {u"C:\\app\\Sample.exe", TargetKind::LocalPath},
        {u"C:\\my photos", TargetKind::LocalPath},
        {u"\\\\server\\share\\x.exe", TargetKind::Nothing},
        {u"javascript:alert(1)", TargetKind::Nothing},
        {u"file:///C:/x.exe", TargetKind::Nothing},
        {u"C:\\x.txt:stream", TargetKind::Nothing},
        {u"C:\\con", TargetKind::Nothing},
        {u"Sample.exe", TargetKind::Nothing},
        {u"\"C:\\a.exe\" /x", TargetKind::Nothing},
        {u"", TargetKind::Nothing},
    };
    for (const auto& [target, kind] : cases) EXPECT_EQ(ClassifyTarget(target), kind) << std::u16string(target).size();
}

// The album window for album pictures small, usual and larger than the
// screen, and for one the player cannot show, on several screens: a Wine
// frame (3 + 19 caption + 3) on 1280 x 1024, a Windows frame on 800 x 600
// less a task bar, a second screen with its task bar on top, and a work
// area narrower than the tool strip.
TEST(SlideRules, TheAlbumWindowHoldsItsToolStripAndStaysWithinTheWorkArea) {
    const WindowMetrics wine{{0, 0, 1280, 1024}, 6, 25, 116, 27};
    const WindowMetrics small{{0, 0, 800, 570}, 16, 39, 136, 39};
    const WindowMetrics second{{1280, 40, 1920, 1040}, 16, 39, 136, 39};
    const WindowMetrics tiny{{0, 0, 320, 240}, 6, 25, 116, 27};
    const SlideshowBox area{20, 20, 160, 110};
    struct Case {
        const char* what;
        int32_t width, height;
        SlideshowBox slideArea;
        bool tools;
        const WindowMetrics& metrics;
        int32_t stageWidth, stageHeight;
        SlideshowBox album, window;
    } cases[] = {
        // The strip is 4 + 6 x (64 + 4) = 412 wide; the picture centred on it.
        {"an icon", 64, 64, area, true, wine, 412, 64, {174, 0, 64, 64}, {431, 452, 418, 119}},
        // Without the strip: the smallest window, 116 less its frame.
        {"an icon, no strip", 64, 64, area, false, wine, 110, 64, {23, 0, 64, 64}, {582, 467, 116, 89}},
        {"a usual picture", 640, 480, area, true, small, 640, 480, {0, 0, 640, 480}, {72, 10, 656, 549}},
        // Within 1274 x (1024 - 25 - 30): scale 1274 / 3000, 2000 of it 849.3.
        {"a large picture", 3000, 2000, area, true, wine, 1274, 849, {0, 0, 1274, 849}, {0, 60, 1280, 904}},
        // Within 784 x 501: scale 501 / 2400, 3000 of it 626.25.
        {"a large picture, small screen", 3000, 2400, area, true, small, 626, 501, {0, 0, 626, 501},
         {79, 0, 642, 570}},
        // Scale 971 / 3000: 161.8 wide, on the strip's width.
        {"a tall picture, second screen", 500, 3000, area, true, second, 412, 971, {125, 0, 162, 971},
         {2026, 40, 428, 1040}},
        // The slide area's extent, 20 + 160 by 20 + 110.
        {"a refused picture", 0, 0, area, true, wine, 412, 130, {116, 0, 180, 130}, {431, 419, 418, 185}},
        {"a refused picture, no slide area", 0, 0, {}, true, wine, 640, 480, {0, 0, 640, 480}, {317, 244, 646, 535}},
        // The work area wins: 320 less the frame, the buttons narrowed.
        {"an icon, a screen narrower than the strip", 64, 64, area, true, tiny, 314, 64, {125, 0, 64, 64},
         {0, 60, 320, 119}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AlbumWindowLayout layout =
            LayOutAlbumWindow(AlbumExtent(c.width, c.height, c.slideArea), c.tools, c.metrics);
        EXPECT_EQ(layout.stage.width, c.stageWidth);
        EXPECT_EQ(layout.stage.height, c.stageHeight);
        EXPECT_EQ(layout.stage.album, c.album);
        EXPECT_EQ(layout.window, c.window);
        const int32_t strip = c.tools ? kToolStripHeight : 0;
        EXPECT_EQ(layout.clientWidth, c.stageWidth);
        EXPECT_EQ(layout.clientHeight, c.stageHeight + strip);
        EXPECT_EQ(layout.window.width, layout.clientWidth + c.metrics.frameWidth);
        EXPECT_EQ(layout.window.height, layout.clientHeight + c.metrics.frameHeight);
        const SlideshowBox& work = c.metrics.workArea;
        EXPECT_GE(layout.window.x, work.x);
        EXPECT_GE(layout.window.y, work.y);
        EXPECT_LE(layout.window.x + layout.window.width, work.x + work.width);
        EXPECT_LE(layout.window.y + layout.window.height, work.y + work.height);
        // Every tool button on the strip, inside the client area, in a row.
        ASSERT_EQ(layout.tools.size(), c.tools ? 6u : 0u);
        for (size_t i = 0; i < layout.tools.size(); ++i) {
            const SlideshowBox& b = layout.tools[i];
            EXPECT_GE(b.x, i == 0 ? 1 : layout.tools[i - 1].x + layout.tools[i - 1].width) << i;
            EXPECT_GE(b.y, c.stageHeight);
            EXPECT_GT(b.width, 0);
            EXPECT_LE(b.x + b.width, layout.clientWidth) << i;
            EXPECT_LE(b.y + b.height, layout.clientHeight);
        }
        if (c.tools && &c.metrics != &tiny) EXPECT_EQ(layout.tools[5], (SlideshowBox{344, c.stageHeight + 3, 64, 24}));
    }
}

// The screen saver's stage is the screen: the album picture centred on it,
// shrunk when larger; the slide area and the buttons go with it.
TEST(SlideRules, TheAlbumPictureIsCentredAndShrunkOnTheStage) {
    const StageLayout large = PlaceOnStage({3000, 2000}, 1280, 1024);
    // Scale 1280 / 3000: 853.3 high, (1024 - 853) / 2 from the top.
    EXPECT_EQ(large.album, (SlideshowBox{0, 85, 1280, 853}));
    EXPECT_EQ(large.ToStage({300, 600, 750, 500}), (SlideshowBox{128, 341, 320, 213}));
    const StageLayout usual = PlaceOnStage({400, 300}, 1280, 1024);
    EXPECT_EQ(usual.album, (SlideshowBox{440, 362, 400, 300}));
    EXPECT_EQ(usual.ToStage({20, 20, 160, 110}), (SlideshowBox{460, 382, 160, 110}));
    // A configuration's numbers beyond 32 bits stay within them.
    EXPECT_EQ(usual.ToStage({INT32_MAX, 0, INT32_MAX, 0}), (SlideshowBox{INT32_MAX, 362, INT32_MAX, 0}));
}
