// Template packages in the composition: where their size comes from, how
// they are read, the tip, the budget and their elements.
#include "CompositionFixtures.h"

#include <gtest/gtest.h>

namespace {

// The package's own picture decides the size before its script does. The percentage has no source
// picture to scale and must give 800x600, not the 1024x768 the case before ended with.
TEST_F(TemplateTest, PackageSizeComesFromItsPictureThenItsScript) {
    struct Case {
        const char* what;
        std::u16string scriptSize;
        std::optional<std::string> picture;
        PixelSize expected;
    };
    const Case cases[] = {
        {"script and picture", u"1024x768", "640x480", {640, 480}},
        {"script alone", u"1024x768", std::nullopt, {1024, 768}},
        {"a percentage and no picture", u"50%", std::nullopt, {800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Package(u"t.spz", ScriptLine({kScriptSettingTag, u"ImageSize", c.scriptSize}), c.picture);
        composition->InitSetting(u"");
        EXPECT_EQ((PixelSize{App().OutputWidth, App().OutputHeight}), c.expected);
        // The script's text is stored as written even where the picture decided the size: in the
        // first case the setting reads 1024x768 while the output is 640x480.
        EXPECT_EQ(state.Settings.ImageSize, c.scriptSize);
    }
}

TEST_F(TemplateTest, AReadOnlyPackageApplies) {
    const std::u16string path =
        Package(u"ro.spz", ScriptLine({kScriptSettingTag, u"ImageFrameWidth", u"7"}), "640x480");
    // Leaves the owner the right to read and nothing else, so a reader that opens the package for
    // writing as well fails here.
    std::filesystem::permissions(std::filesystem::path(path), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    composition->InitSetting(u"");
    // Given back at once, since Windows does not delete a read-only file and the package has to be
    // removable afterwards.
    std::filesystem::permissions(std::filesystem::path(path), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // The width proves that the script was read and the 640 below that the picture was, so both
    // come out of the locked package.
    EXPECT_EQ(state.Settings.ImageFrameWidth, 7);
    EXPECT_EQ(state.MaskImage.Width(), 640);
}

TEST_F(TemplateTest, ANonPackageIsClosedUnread) {
    // The bad file is written directly instead of through Package, so its folder has to exist
    // first.
    std::filesystem::create_directories(folder.dir());
    WriteAll(folder.dir() / "bad.spz", Bytes("XYZ this is not an archive at all"));
    host->settings[u"ImageMask"] = u"bad.spz";
    composition->InitSetting(u"");
    EXPECT_EQ(App().OutputWidth, 800);
    EXPECT_FALSE(state.MaskImage.HasImage());
}

TEST_F(TemplateTest, TheTipComesUpWhenTheTemplateBecomesTheMaskAndNeverInABatch) {
    Package(u"t.spz", ScriptLine({kScriptTipTag, u"hello"}), std::nullopt);
    composition->InitSetting(u"");
    // A second preparation with the same template must not raise the tip again.
    composition->InitSetting(u"");
    EXPECT_EQ(tips, std::vector<std::u16string>{u"hello"});
    // Dropping the mask makes t.spz a new mask at the last call. Without this step the tip would
    // be held back as a repeat, and the batch rule would not be tested.
    host->settings[u"ImageMask"] = u"";
    composition->InitSetting(u"");
    App().BatchIdle = false;
    host->settings[u"ImageMask"] = u"t.spz";
    composition->InitSetting(u"");
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(TemplateTest, AnOutputSizeTheCompositionCannotHoldIsRefusedBeforeAnyLayer) {
    // From a template's script and from the size row alike: the message for
    // a bad size, nothing drawn or made, the picture shown and its size kept.
    for (const bool fromTemplate : {true, false}) {
        // 16000x16000 is 256 million pixels, which still fits 32 bits at four bytes each, so an
        // overflow check alone would let it through. The others are a pixel count beyond 32 bits,
        // the largest 32-bit width and a negative side.
        for (const std::u16string size : {u"16000x16000", u"100000x100000", u"2147483647x1", u"-5x10"}) {
            SCOPED_TRACE(testing::Message() << (fromTemplate ? "template " : "row ") << std::string(size.begin(), size.end()));
            // Each round first composes a good 800x600 picture without a mask, so that there is
            // something to keep and nothing is left of the round before.
            host->settings[u"ImageMask"] = u"";
            Set(u"ImageSize", u"800x600");
            composition->CreateImage();
            ASSERT_EQ(state.OutputImage.Width(), 800);
            toolkit.log.clear();
            host->messages.clear();
            // Taken after the good composition and before the refused one, which must leave the
            // work area as it is.
            const int32_t areaWidth = host->workArea.Width(), areaHeight = host->workArea.Height();
            if (fromTemplate)
                Package(u"big.spz", ScriptLine({kScriptSettingTag, u"ImageSize", size}), std::nullopt);
            else
                Set(u"ImageSize", size);
            composition->CreateImage();
            ASSERT_EQ(host->messages.size(), 1u);
            EXPECT_EQ(host->messages[0], UiText(336));
            EXPECT_EQ(toolkit.log, Lines{});
            EXPECT_EQ((PixelSize{host->workArea.Width(), host->workArea.Height()}), (PixelSize{areaWidth, areaHeight}));
            EXPECT_EQ((PixelSize{state.OutputImage.Width(), state.OutputImage.Height()}), (PixelSize{800, 600}));
            EXPECT_EQ((PixelSize{state.PenLayer.Width(), state.PenLayer.Height()}), (PixelSize{800, 600}));
            // The application's size has to agree with the picture still shown, not with the
            // refused text.
            EXPECT_EQ((PixelSize{App().OutputWidth, App().OutputHeight}), (PixelSize{800, 600}));
            EXPECT_TRUE(App().ReadyFlag());
        }
    }
}

TEST_F(TemplateTest, TemplateElementsAreDrawnOnceAfterACropView) {
    const std::u16string element = ScriptLine({kScriptElementsTag, u"text", u"True", u"0x0||hello"});
    Package(u"t.spz", element, std::nullopt);
    Source(u"D:\\a.jpg", "70x46");
    host->options[ComposeOption::ImageRegionAuto] = true;
    composition->OpenImage(u"D:\\a.jpg");  // the crop view prepares without composing
    ASSERT_EQ(host->cropViewsShown, 1);
    // Closes the crop view by hand, so that the next call composes instead of preparing for it.
    host->cropViewShown = false;
    composition->CreateImage();
    // Reading a script appends its element lines, and it has been read twice by now, for the crop
    // view and for this composition. One element shows that the first reading's lines were not
    // kept.
    EXPECT_EQ(toolkit.elements.size(), 1u);
    composition->CreateImage();  // the next composition collects them again
    EXPECT_EQ(toolkit.elements.size(), 2u);
}
}  // namespace
