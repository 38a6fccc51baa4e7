// The composition pipeline over a recording toolkit: what opening reads,
// what the preparation settles (size, mask, template, path), which layers a
// composition asks for and in which order, and what the display and the
// status bar show.
#include "compose/Composition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "ComposeTestSupport.h"
#include "RecordingToolkit.h"
#include "app/TestFiles.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "app/modLanguage.h"
#include "base/AnsiCodePage.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/ScriptFormat.h"
#include "compose/SettingsRowChoices.h"
#include "compose/StandInSettingsRows.h"

namespace {
using Lines = std::vector<std::string>;

class CompositionTest : public ComposeTest {
protected:
    void SetUp() override {
        ComposeTest::SetUp();
        App().ReadyFlag = true;
        App().BatchIdle = true;
        App().ProductTag = u"_Quillmara";
        App().ReflectionPercentOffset = 0.6f;
        rows.emplace(StandInSettingsRows::WithDefaults());
        host.emplace(*rows);
        composition.emplace(App(), state, *host, toolkit);
        composition->SetTipHandler([this](const std::u16string& tip) { tips.push_back(tip); });
        toolkit.Name(state.OutputImage, "output");
        toolkit.Name(state.MaskImage, "mask");
        toolkit.Name(state.PenLayer, "pen");
        host->fixedTick = 1000;
    }
    void Set(std::u16string_view key, std::u16string_view value) { rows->SetListFromKey(key, value); }
    void Source(const std::u16string& path, const std::string& bytes) { host->files[path] = PictureBytes(bytes); }

    std::optional<StandInSettingsRows> rows;
    std::optional<HeadlessComposeHost> host;
    CompositionState state;
    RecordingToolkit toolkit;
    std::optional<Composition> composition;
    std::vector<std::u16string> tips;
};

// --- opening

TEST_F(CompositionTest, OpeningReadsOnlyFilesWhoseExtensionNamesAPictureWord) {
    struct Case {
        std::u16string path;
        bool read;
    };
    const Case cases[] = {
        {u"D:\\pics\\PHOTO.JPG", true},
        {u"D:\\pics\\photo.jpgx", true},   // the word anywhere in the extension
        {u"D:\\pics.png\\photo", true},    // no "." in the file name: the whole path is searched
        {u"D:\\pics\\photo.tga", false},
        {u"D:\\pics\\photo.ico", false},
        {u"D:\\pics\\missing.jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        host->files.clear();
        if (c.path.find(u"missing") == std::u16string::npos) Source(c.path, "70x46");
        state.SourceBytes = PictureBytes("old");
        composition->OpenImage(c.path);
        EXPECT_EQ(App().SourcePath, c.path);
        EXPECT_EQ(App().SourceLoaded, c.read);
        EXPECT_EQ(state.SourceBytes.empty(), !c.read);
        EXPECT_TRUE(App().ReadyFlag);  // composed and done
    }
}

TEST_F(CompositionTest, ClearPasteAndTheDroppedRequest) {
    Source(u"D:\\a.jpg", "70x46");
    composition->OpenImage(u"D:\\a.jpg");
    // Clear: no name, the bytes go.
    composition->OpenImage(u"");
    EXPECT_FALSE(App().SourceLoaded);
    EXPECT_TRUE(state.SourceBytes.empty());
    // Paste: the caller's bytes stay, no path, so no default output path.
    state.SourceBytes = PictureBytes("30x20");
    composition->OpenImage(u"", true);
    EXPECT_TRUE(App().SourceLoaded);
    EXPECT_EQ(state.SourceBytes, PictureBytes("30x20"));
    EXPECT_TRUE(state.OutputPath.empty());
    // While not ready nothing changes.
    App().ReadyFlag = false;
    composition->OpenImage(u"D:\\a.jpg");
    EXPECT_TRUE(App().SourcePath.empty());
}

TEST_F(CompositionTest, ReloadResetsThePlacementWithoutComposingPerRow) {
    Source(u"D:\\a.jpg", "70x46");
    Set(u"ImagePos", u"5x5");
    Set(u"ImageSize2", u"50x50");
    Set(u"ImageRotate", u"30");
    Set(u"ImageCanvasRotate", u"10");
    Set(u"ImageFlip", u"1");
    state.CropRegion = {1, 2, 3, 4};
    composition->OpenImage(u"D:\\a.jpg", false, true);
    EXPECT_EQ(rows->ListFromKey(u"ImagePos"), u"0x0");
    EXPECT_EQ(rows->ListFromKey(u"ImageSize2"), u"0x0");
    EXPECT_EQ(rows->ListFromKey(u"ImageRotate"), u"0");
    EXPECT_EQ(rows->ListFromKey(u"ImageCanvasRotate"), u"0");
    EXPECT_EQ(rows->ListFromKey(u"ImageFlip"), UiText(249));
    EXPECT_EQ(state.CropRegion, CropRect{});
    EXPECT_TRUE(rows->Refresh());
}

TEST_F(CompositionTest, CropRegionAfterOpeningShowsTheCropViewUnlessABatchRuns) {
    Source(u"D:\\a.jpg", "70x46");
    host->options[ComposeOption::ImageRegionAuto] = true;
    composition->OpenImage(u"D:\\a.jpg");
    EXPECT_EQ(host->cropViewsShown, 1);
    EXPECT_TRUE(toolkit.Only({"show"}).empty());  // nothing composed

    host->cropViewShown = false;
    App().BatchIdle = false;
    bool saved = false;
    composition->SetSaveStep([&](Composition&, std::u16string_view) { saved = true; });
    composition->OpenImage(u"D:\\a.jpg");
    EXPECT_EQ(host->cropViewsShown, 1);
    EXPECT_TRUE(saved);  // a batch composes and saves under the default path
}

TEST_F(CompositionTest, ExifPanelIsFilledOnlyForAReadFileWithTheOption) {
    Source(u"D:\\a.jpg", "70x46");
    Source(u"D:\\a.tga", "70x46");
    host->options[ComposeOption::ShowExif] = true;
    composition->OpenImage(u"D:\\a.tga");
    EXPECT_EQ(host->exifFills, 0);
    composition->OpenImage(u"D:\\a.jpg");
    EXPECT_EQ(host->exifFills, 1);
}

// --- one composition at a time

// What the messages the composition lets run do: the handlers of two edits
// ask for a composition each. Neither starts inside the running one; both
// are composed by one composition after it, with the last value.
TEST_F(CompositionTest, CallsWhileComposingAreHeldAndComposedOnceAfterwards) {
    Set(u"ImageSize", u"300x200");
    size_t shownInside = 99;
    bool taken = false, takenAgain = true;
    int32_t pumps = 0;
    host->pumped = [&] {
        if (++pumps > 1) return;  // the held composition's pump runs nothing more
        EXPECT_TRUE(composition->Composing());
        for (const char16_t* width : {u"5", u"7"}) {
            Set(u"ImageFrameWidth", width);
            composition->CreateImage();
        }
        shownInside = toolkit.Only({"show"}).size();
        taken = composition->TakeChange(u"width 7");
        takenAgain = composition->TakeChange(u"width 7");
    };
    composition->CreateImage();
    EXPECT_EQ(shownInside, 0u) << "nothing composed inside the running composition";
    EXPECT_EQ(toolkit.Only({"show"}).size(), 2u) << "the running one, then one for both calls";
    EXPECT_EQ(state.Settings.ImageFrameWidth, 7);
    EXPECT_FALSE(composition->Composing());
    EXPECT_TRUE(App().ReadyFlag);
    EXPECT_TRUE(taken);
    EXPECT_FALSE(takenAgain) << "the held composition will show it";
    EXPECT_FALSE(composition->TakeChange(u"width 7")) << "the held composition showed it";
}

TEST_F(CompositionTest, AHeldCallLeavesTheSaveItFollowsAsItsCallerReadsIt) {
    Set(u"ImageSize", u"300x200");
    std::vector<std::u16string> saves;
    composition->SetSaveStep([&](Composition& c, std::u16string_view) {
        saves.push_back(c.State().OutputPath);
        c.App().SaveFlags[0] = true;
    });
    int32_t pumps = 0;
    host->pumped = [&] {
        if (++pumps == 1) composition->CreateImage();
    };
    composition->CreateImage(u"C:\\out\\x.png", true);
    EXPECT_EQ(saves, std::vector<std::u16string>{u"C:\\out\\x.png"});
    EXPECT_EQ(toolkit.Only({"show"}).size(), 2u);
    EXPECT_TRUE(App().SaveFlags[0]);
    EXPECT_EQ(App().OutputPath, u"C:\\out\\x.png");
    EXPECT_EQ(host->statusText.rfind(UiText(349) + u" C:\\out\\x.png [", 0), 0u) << "the save's status text";

    // A save asked for while a composition runs is not replaced by a plain
    // call after it.
    saves.clear();
    pumps = 0;
    host->pumped = [&] {
        if (++pumps > 1) return;
        composition->CreateImage(u"C:\\out\\y.png", true);
        composition->CreateImage();
    };
    composition->CreateImage();
    EXPECT_EQ(saves, std::vector<std::u16string>{u"C:\\out\\y.png"});
}

TEST_F(CompositionTest, AChangeTakenAgainBeforeAnotherCompositionComposesNothingMore) {
    EXPECT_TRUE(composition->TakeChange(u"a"));
    EXPECT_FALSE(composition->TakeChange(u"a")) << "raised twice before its composition";
    composition->CreateImage();
    EXPECT_FALSE(composition->TakeChange(u"a")) << "its composition shows it";
    EXPECT_TRUE(composition->TakeChange(u"b"));
    composition->CreateImage();
    EXPECT_TRUE(composition->TakeChange(u"a")) << "changed back";
    composition->CreateImage();
    composition->CreateImage();
    EXPECT_TRUE(composition->TakeChange(u"a")) << "another composition since: the rows may hold another value";
}

// --- preparing

TEST_F(CompositionTest, DefaultOutputPaths) {
    Source(u"D:\\pics\\photo.jpg", "70x46");
    struct Case {
        const char* what;
        std::u16string format;
        bool toSource;
        bool mask;
        std::u16string fileName;
        std::u16string expected;
    };
    const Case cases[] = {
        {"png", u"1", false, false, u"", u"C:\\out\\photo_800x600_Quillmara.png"},
        {"beside the source", u"1", true, false, u"", u"D:\\pics\\photo_800x600_Quillmara.png"},
        {"icon", u"6", false, false, u"", u"C:\\out\\photo_Quillmara.ico"},
        {"mask", u"1", false, true, u"", u"C:\\out\\photo_" + UiText(155) + u"_Quillmara.png"},
        {"a given name", u"1", false, false, u"E:\\x.bmp", u"E:\\x.bmp"},
    };
    Set(u"ImageSize", u"800x600");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host->settings[u"ImageFormat"] = c.format;
        host->options[ComposeOption::OutputToSource] = c.toSource;
        host->settings[u"ImageMask"] = c.mask ? u"frame.png" : u"";
        if (c.mask) host->files[host->maskFolder + u"frame.png"] = PictureBytes("800x600");
        composition->OpenImage(u"D:\\pics\\photo.jpg");
        composition->InitSetting(c.fileName);
        EXPECT_EQ(state.OutputPath, c.expected);
    }
    // A given name wins without a source file.
    composition->OpenImage(u"");
    composition->InitSetting(u"E:\\y.png");
    EXPECT_EQ(state.OutputPath, u"E:\\y.png");
}

TEST_F(CompositionTest, OutputSizeFromTheSourceTheSizeTextAndAPngMask) {
    Source(u"D:\\a.jpg", "801x601");
    composition->OpenImage(u"D:\\a.jpg");
    struct Case {
        std::u16string size;
        std::u16string maskSize;  // empty: no mask
        int32_t sizeControl;
        PixelSize expected;
    };
    const Case cases[] = {
        {UiText(255), u"", 1, {801, 601}},
        {u"50%", u"", 1, {400, 300}},
        {u"640X480", u"", 1, {640, 480}},  // an uppercase X splits as well
        {u"800x", u"", 1, {800, 0}},
        {u"abc", u"", 1, {0, 0}},
        {u"800x600", u"300x400", 0, {300, 400}},  // mask size first
        {u"800x600", u"300x400", 1, {800, 600}},  // user settings first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size.begin(), c.size.end()));
        Set(u"ImageSize", c.size);
        host->radios[ComposeRadio::ImageSizeControl] = c.sizeControl;
        host->settings[u"ImageMask"] = c.maskSize.empty() ? u"" : u"m.png";
        host->files[host->maskFolder + u"m.png"] = PictureBytes(std::string(c.maskSize.begin(), c.maskSize.end()));
        composition->InitSetting(u"");
        EXPECT_EQ((PixelSize{App().OutputWidth, App().OutputHeight}), c.expected);
    }
}

TEST_F(CompositionTest, OwnSizeOrPercentWithoutASourceKeepsTheLastSize) {
    App().OutputWidth = 123;
    App().OutputHeight = 45;
    for (std::u16string size : {UiText(255), std::u16string(u"50%")}) {
        Set(u"ImageSize", size);
        composition->InitSetting(u"");
        EXPECT_EQ(App().OutputWidth, 123);
        EXPECT_EQ(App().OutputHeight, 45);
    }
}

// The output size is stored as the next start's new-picture size only when
// that start would take it back: no side beyond the screen (1280 x 1024).
TEST_F(CompositionTest, TheNewPictureSizeIsStoredOnlyWithinTheScreen) {
    for (const auto& [size, stored] : {std::pair<std::u16string, std::u16string>{u"800x600", u"800x600"},
                                       {u"1280x1024", u"1280x1024"},
                                       {u"4000x3000", u"1280x1024"},
                                       {u"1281x100", u"1280x1024"},
                                       {u"300x200", u"300x200"}}) {
        SCOPED_TRACE(std::string(size.begin(), size.end()));
        Set(u"ImageSize", size);
        composition->CreateImage();
        EXPECT_TRUE(host->messages.empty());
        EXPECT_EQ(host->settings[u"DefaultNewImageWidth"] + u"x" + host->settings[u"DefaultNewImageHeight"], stored);
    }
}

// A source that gives no picture: bytes that do not decode, or a file whose
// kind is not read as a source at all (an icon, a TGA, whatever it holds).
TEST_F(CompositionTest, AnUndecodableSourceHasNoSizeAndIsReported) {
    for (const std::u16string bad : {u"D:\\broken.jpg", u"D:\\icon.ico", u"D:\\picture.tga"}) {
        SCOPED_TRACE(std::string(bad.begin(), bad.end()));
        host->messages.clear();
        toolkit.log.clear();
        Source(u"D:\\ok.jpg", "640x480");
        Source(bad, bad == u"D:\\broken.jpg" ? "not a picture" : "640x480");
        Set(u"ImageSize", UiText(255));
        composition->OpenImage(u"D:\\ok.jpg");
        composition->OpenImage(bad);
        EXPECT_EQ(App().OutputWidth, 0);
        EXPECT_EQ(App().OutputHeight, 0);
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_EQ(host->messages[0], UiText(336));
        EXPECT_TRUE(App().ReadyFlag);
        EXPECT_FALSE(App().SaveFlags[0]);
        EXPECT_EQ(toolkit.Only({"show"}).size(), 1u);  // only the good source was composed
    }
}

// 9000 x 9000 holds 3.9 GB of layers, work area and the canvas the source
// is placed on; a source of 16384 x 16384 adds its three decoded pictures,
// 3 GiB, past the budget.
TEST_F(CompositionTest, TheSourcesDecodedPicturesCountInTheOutputsBudget) {
    Source(u"D:\\large.jpg", "16384x16384");
    Set(u"ImageSize", u"9000x9000");
    composition->OpenImage(u"D:\\large.jpg");
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0], UiText(336));
    EXPECT_EQ(toolkit.log, Lines{});
    EXPECT_FALSE(state.OutputImage.HasImage());
    EXPECT_TRUE(App().ReadyFlag);
}

TEST_F(CompositionTest, PictureAreaIsImageSize2OrTheOutput) {
    Set(u"ImageSize", u"800x600");
    for (const auto& [area, expected] : {std::pair<std::u16string, PixelSize>{u"0x0", {800, 600}},
                                         {UiText(255), {800, 600}},
                                         {u"300x200", {300, 200}}}) {
        Set(u"ImageSize2", area);
        composition->InitSetting(u"");
        EXPECT_EQ((PixelSize{state.TargetWidth, state.TargetHeight}), expected);
    }
}

TEST_F(CompositionTest, OnlyAPlainFileNameInTheMaskFolderIsAMask) {
    Set(u"ImageSize", u"800x600");
    host->radios[ComposeRadio::ImageSizeControl] = 0;
    for (std::u16string name : {u"..\\x.png", u"C:\\x.png", u"NUL.png", u"sub\\x.png"}) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        host->files[host->maskFolder + name] = PictureBytes("300x400");
        host->settings[u"ImageMask"] = name;
        composition->InitSetting(u"");
        EXPECT_TRUE(composition->MaskFilePath().empty());
        EXPECT_FALSE(state.MaskImage.HasImage());
        EXPECT_EQ(App().OutputWidth, 800);
    }
}

// Template packages on the disk, in the mask folder.
class TemplateTest : public CompositionTest {
protected:
    void SetUp() override {
        CompositionTest::SetUp();
        host->useDisk = true;
        host->maskFolder = folder.Text() + u"/";
        Set(u"ImageSize", u"800x600");
        Set(u"ImageFrameWidth", u"0");
    }
    std::u16string Package(const std::u16string& name, const std::u16string& script,
                           std::optional<std::string> picture) {
        std::vector<uint8_t> bytes = ToAnsiBytes(ScriptLine({kScriptVersionTag, u"1.0.000"}) + script);
        clsDES cipher;
        EXPECT_TRUE(cipher.EncryptByte(bytes, kDefaultCipherKeyText));
        clsFilePKZ pkz;
        pkz.FileName(folder.Text(std::filesystem::path(name)));
        EXPECT_TRUE(pkz.CreateAchive());
        EXPECT_TRUE(pkz.AddByteFile(u"Quillmara.spt", bytes));
        if (picture) EXPECT_TRUE(pkz.AddByteFile(u"mask.png", PictureBytes(*picture)));
        EXPECT_TRUE(pkz.UpDateHeader());
        pkz.CloseAchive();
        host->settings[u"ImageMask"] = name;
        return folder.Text(std::filesystem::path(name));
    }
    ScratchFolder folder;
};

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
        EXPECT_EQ(state.Settings.ImageSize, c.scriptSize);
    }
}

TEST_F(TemplateTest, AReadOnlyPackageApplies) {
    const std::u16string path =
        Package(u"ro.spz", ScriptLine({kScriptSettingTag, u"ImageFrameWidth", u"7"}), "640x480");
    std::filesystem::permissions(std::filesystem::path(path), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    composition->InitSetting(u"");
    std::filesystem::permissions(std::filesystem::path(path), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    EXPECT_EQ(state.Settings.ImageFrameWidth, 7);
    EXPECT_EQ(state.MaskImage.Width(), 640);
}

TEST_F(TemplateTest, ANonPackageIsClosedUnread) {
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
    composition->InitSetting(u"");
    EXPECT_EQ(tips, std::vector<std::u16string>{u"hello"});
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
        for (const std::u16string size : {u"16000x16000", u"100000x100000", u"2147483647x1", u"-5x10"}) {
            SCOPED_TRACE(testing::Message() << (fromTemplate ? "template " : "row ") << std::string(size.begin(), size.end()));
            host->settings[u"ImageMask"] = u"";
            Set(u"ImageSize", u"800x600");
            composition->CreateImage();
            ASSERT_EQ(state.OutputImage.Width(), 800);
            toolkit.log.clear();
            host->messages.clear();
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
            EXPECT_EQ((PixelSize{App().OutputWidth, App().OutputHeight}), (PixelSize{800, 600}));
            EXPECT_TRUE(App().ReadyFlag);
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
    host->cropViewShown = false;
    composition->CreateImage();
    EXPECT_EQ(toolkit.elements.size(), 1u);
    composition->CreateImage();  // the next composition collects them again
    EXPECT_EQ(toolkit.elements.size(), 2u);
}

// --- composing

class LayersTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        Source(u"D:\\a.jpg", "70x46");
        composition->OpenImage(u"D:\\a.jpg");
        toolkit.log.clear();
        toolkit.placements.clear();
    }
    // One pen dot on a pen layer of the output size.
    void DrawOnPenLayer(int32_t w, int32_t h) {
        ASSERT_TRUE(state.PenLayer.InitializeDIB(w, h));
        std::memset(state.PenLayer.BitsPointer() + state.PenLayer.PixelOffset(5, 5), 255, 4);
    }
    // The drawing calls, without the work area's.
    Lines Layers() const {
        return toolkit.Only({"place", "shape", "effect", "light", "texture", "tag", "element", "render", "torn",
                             "shadow", "reflection", "perspective"});
    }
    void EveryLayerOn() {
        Set(u"ImageSize", u"300x200");
        DrawOnPenLayer(300, 200);
        Set(u"ImageFrameWidth", u"10");
        Set(u"ImageBackShapeColorStyle", ColorStyleTexts()[1]);
        Set(u"ImageBackShapeFrameWidth", u"2");
        Set(u"ImagePNGOpacity", u"100");
        Set(u"ImageTagRadius", UiText(261));
        Set(u"ImageTornEdge1", u"3");
        Set(u"ImageShadowStyle", ShadowStyleTexts()[1]);
        Set(u"ImageBorderFrameWidth", u"3");
        host->settings[u"ImageEffect4"] = u"True";
        host->settings[u"ImageEffect11"] = u"True";
        // A template: one element of its own and its picture as the mask.
        Package(u"t.spz", ScriptLine({kScriptElementsTag, u"t", u"True", u"a||b"}), "300x200");
        host->radios[ComposeRadio::ImageLight] = 2;
        host->radios[ComposeRadio::ImageDraw] = 1;
        host->options[ComposeOption::ShowImageReflection] = true;
        host->options[ComposeOption::ImageStyle] = true;
        host->elements.AddItem(u"ScriptElements", u"row 0", u"r0||x", true, u"");
        host->elements.AddItem(u"ScriptElements", u"row 1", u"r1||x", true, u"");
    }
};

// The other sizes a row or a template sets go through the same budget
// before anything is made: the picture area's canvas, one pixel larger than
// the area each way (2147483647 x 1 would overflow it), and every element's
// box, from the element rows and from a template's element lines.
TEST_F(LayersTest, AreasAndElementsTheCompositionCannotHoldAreRefusedBeforeAnyLayer) {
    enum class From { Row, Template, ElementRow, TemplateElement };
    struct Case {
        From from;
        std::u16string size;
    };
    const Case cases[] = {
        {From::Row, u"2147483647x1"},          {From::Row, u"100000x100000"},
        {From::Row, u"20000x20000"},           {From::Row, u"-5x10"},
        {From::Template, u"2147483647x1"},     {From::Template, u"16385x16384"},
        {From::ElementRow, u"2147483647x1"},   {From::ElementRow, u"20000x20000"},
        {From::TemplateElement, u"100000x100000"},
    };
    const auto element = [](const std::u16string& size) { return u"0x0||big||" + UiText(249) + u"||" + size; };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << " "
                                        << std::string(c.size.begin(), c.size.end()));
        host->settings[u"ImageMask"] = u"";
        host->elements.Clear();
        Set(u"ImageSize", u"800x600");
        Set(u"ImageSize2", u"0x0");
        Set(u"ImagePos", u"0x0");
        composition->CreateImage();
        ASSERT_EQ(state.OutputImage.Width(), 800);
        toolkit.log.clear();
        host->messages.clear();
        switch (c.from) {
            case From::Row: Set(u"ImageSize2", c.size); break;
            case From::Template:
                Package(u"area.spz", ScriptLine({kScriptSettingTag, u"ImageSize2", c.size}), {});
                break;
            case From::ElementRow: host->elements.AddItem(u"ScriptElements", u"big", element(c.size), true, u""); break;
            case From::TemplateElement:
                Package(u"big.spz", ScriptLine({kScriptElementsTag, u"big", u"True", element(c.size)}), {});
                break;
        }
        composition->CreateImage();
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_EQ(host->messages[0], UiText(336));
        EXPECT_EQ(toolkit.log, Lines{});
        EXPECT_EQ((PixelSize{state.OutputImage.Width(), state.OutputImage.Height()}), (PixelSize{800, 600}));
        EXPECT_TRUE(App().ReadyFlag);
    }

    // A crop of the source at its own size gives the layers the crop's size:
    // counted before they are made (a crop comes from the crop view, within
    // the source; one past the budget is made up here).
    host->settings[u"ImageMask"] = u"";
    host->elements.Clear();
    host->messages.clear();
    toolkit.log.clear();
    Set(u"ImageSize", UiText(255));
    state.CropRegion = {0, 0, 20000, 20000};
    composition->CreateImage();
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(toolkit.log, Lines{});
    state.CropRegion = {10, 10, 40, 30};
    composition->CreateImage();
    EXPECT_EQ(host->messages.size(), 1u);
    EXPECT_EQ((PixelSize{state.OutputImage.Width(), state.OutputImage.Height()}), (PixelSize{40, 30}));
    Set(u"ImageSize", u"800x600");

    // Within the budget: the area's canvas one pixel larger, a large element
    // drawn.
    host->settings[u"ImageMask"] = u"";
    host->elements.Clear();
    host->messages.clear();
    Set(u"ImageSize2", u"3000x2000");
    host->elements.AddItem(u"ScriptElements", u"big", element(u"4000x3000"), true, u"");
    composition->CreateImage();
    EXPECT_TRUE(host->messages.empty());
    ASSERT_FALSE(toolkit.placements.empty());
    EXPECT_EQ((PixelSize{toolkit.placements.back().CanvasWidth, toolkit.placements.back().CanvasHeight}),
              (PixelSize{3001, 2001}));
    EXPECT_EQ(toolkit.elements.back(), element(u"4000x3000"));
}

TEST_F(LayersTest, EveryLayerInItsOrder) {
    EveryLayerOn();
    composition->CreateImage();
    const Lines expected = {
        "place 1 301x201 anchor 0",
        "shape solid output 0,0-300,200",
        "shape gradient layer 11,11-288,188",
        "shape texture layer 11,11-288,188",
        "effect 3 layer",
        "effect 10 layer",
        "shape texture layer 12,12-287,187",
        "shape outline layer 11,11-288,188",
        "light overlay 2 layer",
        "texture overlay 1 layer",
        "tag layer",
        "element layer",
        "element layer",
        "element layer",
        "render pen onto layer at 0,0 opacity 100",
        "torn edges layer",
        "shadow 1 opacity 100 onto output",
        "render layer onto output at 0,0 opacity 100",
        "shape outline output 0,0-299,199",
        "reflection output",
        "perspective output",
    };
    EXPECT_EQ(Layers(), expected);
}

// The pen layer is cut out and laid only when something is drawn on it.
TEST_F(LayersTest, APenLayerIsCutOutAndLaidOnlyWithADrawing) {
    host->settings[u"DrawPenEnable"] = UiText(417);
    Set(u"ImageSize", u"300x200");
    for (const bool drawn : {false, true}) {
        toolkit.log.clear();
        if (drawn) DrawOnPenLayer(300, 200);
        composition->CreateImage();
        const Lines pen = toolkit.Only({"cut out", "render pen"});
        const Lines expected = drawn ? Lines{"cut out pen", "render pen onto layer at 0,0 opacity 100"} : Lines{};
        EXPECT_EQ(pen, expected) << drawn;
    }
}

TEST_F(LayersTest, ADragComposesOnlyItsSubsetAndLeavesTheDraggedRowOut) {
    EveryLayerOn();
    composition->CreateImage();
    toolkit.log.clear();
    toolkit.elements.clear();
    App().DragInProgress = true;
    host->elements.listIndex = 1;
    composition->CreateImage();
    const Lines expected = {
        "shape gradient layer 11,11-288,188",
        "shape texture layer 11,11-288,188",
        "shape texture layer 12,12-287,187",
        "shape outline layer 11,11-288,188",
        "element layer",
        "render layer onto output at 0,0 opacity 100",
    };
    EXPECT_EQ(Layers(), expected);
    EXPECT_EQ(toolkit.elements, std::vector<std::u16string>{u"r0||x"});
}

TEST_F(LayersTest, EffectsRunByTheBuiltInTableWithoutALanguageFileList) {
    Language().EffectNames.clear();  // a language.ini without id 999
    host->settings[u"ImageEffect47"] = u"True";
    host->settings[u"ImageEffect118"] = u"True";
    composition->CreateImage();
    EXPECT_EQ(toolkit.Only({"effect"}), (Lines{"effect 46 layer", "effect 117 layer"}));
}

// A batch run holds the effect switches: read at its first picture, kept
// for the others, read again once released.
TEST_F(LayersTest, HeldEffectSwitchesAreReadOnceUntilReleased) {
    host->settings[u"ImageEffect47"] = u"True";
    composition->HoldEffectSwitches(true);
    composition->CreateImage();
    host->settings[u"ImageEffect47"] = u"False";
    host->settings[u"ImageEffect3"] = u"True";
    composition->CreateImage();
    EXPECT_EQ(toolkit.Only({"effect"}), (Lines{"effect 46 layer", "effect 46 layer"}));
    toolkit.log.clear();
    composition->HoldEffectSwitches(false);
    composition->CreateImage();
    EXPECT_EQ(toolkit.Only({"effect"}), (Lines{"effect 2 layer"}));
}

TEST_F(LayersTest, ContentCasesAndPictureRect) {
    Set(u"ImageSize", u"300x200");
    struct Case {
        const char* what;
        std::u16string frame, area, pos;
        std::string draw;
        PictureRectValues rect;
    };
    const Case cases[] = {
        {"whole output", u"0", u"0x0", u"0x0", "render layer onto layer at 0,0 opacity 100", {0, 0, 300, 200}},
        {"inset", u"10", u"0x0", u"0x0", "shape texture layer 10,10-289,189", {10, 10, 289, 189}},
        {"picture area", u"10", u"100x80", u"20x30", "render layer onto layer at 20,30 opacity 100",
         {20, 30, 100, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(u"ImageFrameWidth", c.frame);
        Set(u"ImageSize2", c.area);
        Set(u"ImagePos", c.pos);
        toolkit.log.clear();
        composition->CreateImage();
        const Lines drawn = toolkit.Only({"render layer onto layer", "shape texture"});
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0], c.draw);
        EXPECT_EQ(state.PictureRect, c.rect);
    }
}

TEST_F(LayersTest, SourcePlacementCases) {
    struct Case {
        const char* what;
        std::u16string size, area, pos;
        int32_t cut;
        CropRect crop;
        std::string placed;  // empty: the source is used as it is
    };
    const Case cases[] = {
        {"fill", u"300x200", u"0x0", u"0x0", 0, {}, "place 1 301x201 anchor 0"},
        {"stretch", u"300x200", u"0x0", u"0x0", 4, {}, "place 3 301x201 anchor 0"},
        {"area, low", u"300x200", u"100x80", u"5x5", 2, {}, "place 1 101x81 anchor 2"},
        {"area, stretch", u"300x200", u"100x80", u"5x5", 4, {}, "place 3 101x81 anchor 0"},
        {"own size with a crop", UiText(255), u"0x0", u"0x0", 1, {5, 5, 40, 30}, "place 1 40x30 anchor 1"},
        {"own size", UiText(255), u"0x0", u"0x0", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(u"ImageSize", c.size);
        Set(u"ImageSize2", c.area);
        Set(u"ImagePos", c.pos);
        host->radios[ComposeRadio::ImageCut] = c.cut;
        toolkit.log.clear();
        composition->OpenImage(u"D:\\a.jpg");
        state.CropRegion = c.crop;
        toolkit.log.clear();
        composition->CreateImage();
        const Lines placed = toolkit.Only({"place"});
        EXPECT_EQ(placed, c.placed.empty() ? Lines{} : Lines{c.placed});
        if (c.placed.empty()) {
            EXPECT_EQ(state.PreparedSourceStream, state.SourceBytes);
        }
    }
    EXPECT_EQ(App().OutputWidth, 70);  // the own size
}

// The pen draws on the output's pixels: whatever sets the output size, the
// layer has that size after a composition, keeps what was drawn while the
// size stays, and starts again empty when it changes.
TEST_F(LayersTest, ThePenLayerFollowsTheOutputSizeACropSetsToo) {
    Set(u"ImageSize", UiText(255));
    state.CropRegion = {5, 5, 40, 30};
    const auto size = [this] { return std::pair{state.PenLayer.Width(), state.PenLayer.Height()}; };
    const auto stroke = [this]() -> uint8_t& { return state.PenLayer.BitsPointer()[state.PenLayer.PixelOffset(3, 4) + 3]; };
    composition->CreateImage();
    ASSERT_EQ(std::pair(App().OutputWidth, App().OutputHeight), std::pair(40, 30));
    ASSERT_EQ(size(), std::pair(40, 30)) << "the crop's size, not the source's";
    stroke() = 255;
    composition->CreateImage();
    EXPECT_EQ(size(), std::pair(40, 30));
    EXPECT_EQ(stroke(), 255) << "what was drawn stays while the size stays";
    state.CropRegion = {};
    composition->CreateImage();
    ASSERT_EQ(size(), std::pair(70, 46));
    EXPECT_EQ(stroke(), 0) << "a new size starts empty";
}

TEST_F(LayersTest, TheRandomAnchorIsDrawnOnceUntilTheSourceOrCanvasChanges) {
    Set(u"ImageSize", u"300x200");
    host->radios[ComposeRadio::ImageCut] = 3;
    double next = 0.25;
    composition->SetRandomSource([&] { return next += 0.25; });
    composition->CreateImage();
    composition->CreateImage(u"C:\\out\\x.png", true);  // the save composes what was shown
    ASSERT_EQ(toolkit.placements.size(), 2u);
    EXPECT_EQ(toolkit.placements[0].RandomAnchor, 0.5);
    EXPECT_EQ(toolkit.placements[1].RandomAnchor, 0.5);
    Set(u"ImageSize", u"400x200");
    composition->CreateImage();
    EXPECT_EQ(toolkit.placements.back().RandomAnchor, 0.75);
    composition->OpenImage(u"D:\\a.jpg");
    EXPECT_EQ(toolkit.placements.back().RandomAnchor, 1.0);
}

TEST_F(LayersTest, ThePerspectiveWaitsForNoSelectionOnlyOnTheScreen) {
    Set(u"ImageSize", u"300x200");
    host->options[ComposeOption::ImageStyle] = true;
    host->elements.AddItem(u"ScriptElements", u"row", u"r||x", true, u"");
    host->elements.listIndex = 0;
    composition->CreateImage();
    EXPECT_TRUE(toolkit.Only({"perspective"}).empty());
    composition->SetSaveStep([](Composition& c, std::u16string_view) { c.App().SaveFlags[0] = true; });
    composition->CreateImage(u"C:\\out\\x.png", true);
    EXPECT_EQ(toolkit.Only({"perspective"}).size(), 1u);
}

TEST_F(LayersTest, AGifBorderCountsByEitherSign) {
    Set(u"ImageSize", u"300x200");
    host->settings[u"ImageMask"] = u"border.gif";
    host->files[host->maskFolder + u"border.gif"] = PictureBytes("300x200");
    struct Case {
        std::u16string format;
        bool maskDrawn, previewed;
    };
    for (const Case& c : {Case{u"2", false, true}, Case{u"1", true, false}}) {
        host->settings[u"ImageFormat"] = c.format;
        toolkit.log.clear();
        composition->CreateImage();
        EXPECT_EQ(!toolkit.Only({"render mask"}).empty(), c.maskDrawn);
        EXPECT_EQ(host->player.visible, c.previewed);
    }
    EXPECT_EQ(host->player.placed, (std::vector<float>{491, 390, 300, 200}));
}

TEST_F(LayersTest, TagCornerBands) {
    Set(u"ImageSize", u"300x200");
    Set(u"ImageTagRadiusSize", u"60");
    Set(u"ImageTagRadius", UiText(261));
    composition->CreateImage();
    ASSERT_EQ(toolkit.polygons.size(), 1u);
    EXPECT_EQ(toolkit.polygons[0].points, (std::vector<PathPoint>{{299, 0}, {299, 199}, {239, 199}, {239, 0}}));
    Set(u"ImageTagRadius", u"elsewhere");
    composition->CreateImage();
    EXPECT_EQ(toolkit.polygons.size(), 1u);
}

TEST_F(LayersTest, ShadowUsesTheSmallerOpacity) {
    Set(u"ImageSize", u"300x200");
    Set(u"ImageShadowStyle", ShadowStyleTexts()[1]);
    Set(u"ImageOpacity", u"60");
    Set(u"ImageOpacityBack", u"40");
    composition->CreateImage();
    EXPECT_EQ(toolkit.Only({"shadow"}), (Lines{"shadow 1 opacity 40 onto output"}));
}

TEST_F(LayersTest, EditModeOffShowsTheSourceAlone) {
    host->options[ComposeOption::RefreshNow] = false;
    host->settingsPanelVisible = true;
    composition->CreateImage();
    EXPECT_EQ(host->sourceOnlyShows, 1);
    EXPECT_FALSE(host->settingsPanelVisible);
    EXPECT_TRUE(toolkit.Only({"show", "place"}).empty());
    EXPECT_EQ(host->statusText, UiText(367) + u" [0.000s]");
    EXPECT_TRUE(App().ReadyFlag);
}

// --- display

TEST_F(LayersTest, StatusTexts) {
    Set(u"ImageSize", u"300x200");
    composition->CreateImage();
    EXPECT_EQ(host->statusText, UiText(367) + u" [0.000s]");
    toolkit.placementTime = 45;
    composition->CreateImage();
    EXPECT_EQ(host->statusText, UiText(367) + u" [0.000s/0.045s]");
    composition->SetSaveStep([](Composition& c, std::u16string_view) { c.App().SaveFlags[0] = true; });
    composition->CreateImage(u"C:\\out\\x.png", true);
    EXPECT_EQ(host->statusText, UiText(349) + u" C:\\out\\x.png [0.000s/0.045s]");
    composition->SetSaveStep({});
    composition->CreateImage(u"C:\\out\\x.png", true);
    EXPECT_EQ(host->statusText, UiText(499) + u"  [0.000s/0.045s]");
}

TEST_F(LayersTest, RulersAndTheirColour) {
    Set(u"ImageSize", u"240x320");
    Set(u"ImageFrameColor", u"FFFFFF");
    host->options[ComposeOption::OutputInfo] = true;
    host->radios[ComposeRadio::CreateCheckerBoard] = 1;
    composition->CreateImage();
    EXPECT_EQ(toolkit.rulerColor, 0x000000);
    // Horizontal labels 0..240 by 24, then vertical 0..320 by 32.
    std::vector<std::string> expected;
    for (int x = 0; x <= 240; x += 24) expected.push_back(std::to_string(x));
    for (int y = 0; y <= 320; y += 32) expected.push_back(std::to_string(y));
    EXPECT_EQ(toolkit.rulerLabels, expected);
    // The picture's origin: (1280 - 240) / 2 = 520, (1024 - 320 - 46) / 2 = 329.
    EXPECT_EQ(toolkit.rulerLines.front(), (std::vector<float>{520, 314, 520, 326}));  // a long tick
    EXPECT_EQ(toolkit.rulerLines[1], (std::vector<float>{544, 314, 544, 322}));
    EXPECT_EQ(toolkit.Only({"show"}), (Lines{"show output at 521,330"}));

    Set(u"ImageFrameColor", u"0");
    composition->CreateImage();
    EXPECT_EQ(toolkit.rulerColor, 0xFFFFFF);
}
}  // namespace
