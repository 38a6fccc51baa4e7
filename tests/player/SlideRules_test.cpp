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
