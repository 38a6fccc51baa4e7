// The composition pipeline over a recording toolkit: what opening reads,
// that one composition runs at a time, and what the preparation settles
// (size, budget, mask, path).
#include "CompositionFixtures.h"

#include <gtest/gtest.h>

namespace {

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
        {u"D:\\pics\\photo.tga", true},    // the readers the open dialog offers
        {u"D:\\pics\\photo.ico", true},
        {u"D:\\pics\\pointer.CUR", true},
        {u"D:\\pics\\notes.txt", false},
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
        EXPECT_TRUE(App().ReadyFlag());  // composed and done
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
    App().Window.Set(WindowState::Loading);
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
    Source(u"D:\\a.txt", "70x46");
    host->options[ComposeOption::ShowExif] = true;
    composition->OpenImage(u"D:\\a.txt");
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
        taken = composition->IsNewChange(u"width 7");
        takenAgain = composition->IsNewChange(u"width 7");
    };
    composition->CreateImage();
    EXPECT_EQ(shownInside, 0u) << "nothing composed inside the running composition";
    EXPECT_EQ(toolkit.Only({"show"}).size(), 2u) << "the running one, then one for both calls";
    EXPECT_EQ(state.Settings.ImageFrameWidth, 7);
    EXPECT_FALSE(composition->Composing());
    EXPECT_TRUE(App().ReadyFlag());
    EXPECT_TRUE(taken);
    EXPECT_FALSE(takenAgain) << "the held composition will show it";
    EXPECT_FALSE(composition->IsNewChange(u"width 7")) << "the held composition showed it";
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

// No to replacing the file there: nothing failed, so the status bar keeps
// what it showed (not the failure text), and a link to the file saved
// before still opens it. A composition held meanwhile changes none of
// what the caller reads, the declined mark included.
TEST_F(CompositionTest, ADeclinedSaveLeavesTheStatusBarAndItsLinkAsTheyWere) {
    Set(u"ImageSize", u"300x200");
    bool decline = false;
    composition->SetSaveStep([&](Composition& c, std::u16string_view) {
        c.App().SaveFlags[0] = !decline;
        c.App().SaveDeclined = decline;
    });
    composition->CreateImage(u"C:\\out\\x.png", true);
    const std::u16string linked = host->statusText;
    ASSERT_EQ(linked.rfind(UiText(349) + u" C:\\out\\x.png [", 0), 0u);

    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "a call held meanwhile" : "alone");
        decline = true;
        toolkit.log.clear();
        int32_t pumps = 0;
        host->pumped = [&] {
            if (held && ++pumps == 1) composition->CreateImage();
        };
        composition->CreateImage(u"C:\\out\\y.png", true);
        EXPECT_EQ(toolkit.Only({"show"}).size(), held ? 2u : 1u);
        EXPECT_TRUE(App().SaveDeclined);
        EXPECT_EQ(host->statusText, linked);
        EXPECT_TRUE(App().SaveFlags[0]) << "the link to x.png stays live";
        EXPECT_EQ(App().OutputPath, u"C:\\out\\x.png");
        EXPECT_EQ(state.OutputPath, u"C:\\out\\x.png");
        host->pumped = nullptr;
    }

    // A save that fails is reported as one.
    decline = false;
    composition->SetSaveStep([](Composition& c, std::u16string_view) { c.App().SaveFlags[0] = false; });
    composition->CreateImage(u"C:\\out\\z.png", true);
    EXPECT_FALSE(App().SaveDeclined);
    EXPECT_EQ(host->statusText.rfind(UiText(499), 0), 0u);
}

TEST_F(CompositionTest, AChangeTakenAgainBeforeAnotherCompositionComposesNothingMore) {
    EXPECT_TRUE(composition->IsNewChange(u"a"));
    EXPECT_FALSE(composition->IsNewChange(u"a")) << "raised twice before its composition";
    composition->CreateImage();
    EXPECT_FALSE(composition->IsNewChange(u"a")) << "its composition shows it";
    EXPECT_TRUE(composition->IsNewChange(u"b"));
    composition->CreateImage();
    EXPECT_TRUE(composition->IsNewChange(u"a")) << "changed back";
    composition->CreateImage();
    composition->CreateImage();
    EXPECT_TRUE(composition->IsNewChange(u"a")) << "another composition since: the rows may hold another value";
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
// kind is not read as a source at all (whatever it holds).
TEST_F(CompositionTest, AnUndecodableSourceHasNoSizeAndIsReported) {
    for (const std::u16string bad : {u"D:\\broken.jpg", u"D:\\picture.txt"}) {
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
        EXPECT_TRUE(App().ReadyFlag());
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
    EXPECT_TRUE(App().ReadyFlag());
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
}  // namespace
