// The mask, the template's picture, an animated border's frames and the
// elements' picture files: each weighed by what its headers declare before
// anything decodes it, and a mask or template that cannot be loaded or
// held let go, so the next composition (the next start's) shows the
// picture.
#include "CompositionFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/PngFormat.h"
#include "render/layers/ElementRecord.h"

namespace {
constexpr bool k64Bit = sizeof(void*) >= 8;

// A GIF of a 4 x 4 screen with `frames` frames of one pixel each, every
// frame's LZW data clear, 0, end.
std::vector<uint8_t> OnePixelFramesGif(int frames) {
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    for (int i = 0; i < frames; ++i) {
        const uint8_t frame[] = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0};
        gif.insert(gif.end(), std::begin(frame), std::end(frame));
    }
    gif.push_back(0x3B);
    return gif;
}

// A PNG of `side` x `side` grey whose image data are 16 bytes that decode
// nowhere: the walk weighs 64 x 64 (their rows need 5 bytes at deflate's
// largest expansion) and refuses 16384 x 16384.
std::vector<uint8_t> PngOfSixteenDataBytes(uint32_t side) {
    std::vector<uint8_t> png(kPngSignature, kPngSignature + 8);
    const auto chunk = [&](const char* type, std::vector<uint8_t> data) {
        const uint32_t n = static_cast<uint32_t>(data.size());
        for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<uint8_t>(n >> s));
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        png.insert(png.end(), 4, 0);  // no check value: nothing reads it here
    };
    std::vector<uint8_t> header(13, 0);
    for (int i = 0; i < 4; ++i) header[i] = header[4 + i] = static_cast<uint8_t>(side >> (24 - 8 * i));
    header[8] = 8;
    chunk("IHDR", header);
    chunk("IDAT", std::vector<uint8_t>(16, 0xAB));
    chunk("IEND", {});
    return png;
}

class MaskBudgetTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        App().MaskKind = 0;
        Set(u"ImageSize", u"800x600");
        composition->CreateImage();
        ASSERT_EQ(state.OutputImage.Width(), 800);
        toolkit.log.clear();
        toolkit.decodes = 0;
        host->messages.clear();
    }
    void PngMask(const std::vector<uint8_t>& bytes) {
        host->files[host->maskFolder + u"m.png"] = bytes;
        host->settings[u"ImageMask"] = u"m.png";
    }
    // Refused with the message for a bad size, nothing decoded or drawn,
    // the picture shown kept; let go (ImageMask empty, no mask kind) unless
    // `kept`.
    void ExpectRefused(bool kept = false) {
        EXPECT_EQ(host->messages, std::vector<std::u16string>{UiText(336)});
        EXPECT_EQ(toolkit.decodes, 0);
        EXPECT_EQ(toolkit.Only({"place", "shape", "render", "element", "show"}), Lines{});
        EXPECT_EQ((PixelSize{state.OutputImage.Width(), state.OutputImage.Height()}), (PixelSize{800, 600}));
        EXPECT_EQ((PixelSize{App().OutputWidth, App().OutputHeight}), (PixelSize{800, 600}));
        EXPECT_EQ(host->settings[u"ImageMask"].empty(), !kept);
        EXPECT_EQ(App().MaskKind, kept ? 0 : -1);
        EXPECT_TRUE(host->settingsPanelEnabled);
        EXPECT_TRUE(App().ReadyFlag());
    }
};

TEST_F(MaskBudgetTest, AMaskIsWeighedByItsHeadersBeforeAnythingDecodesIt) {
    struct Case {
        const char* what;
        bool fromTemplate;
        std::vector<uint8_t> picture;
        int32_t sizeControl;
        bool refused;
    };
    const Case cases[] = {
        // Its size becomes the output's: 6 layers and the mask's 2 of 1 GiB.
        {"a 16384 x 16384 mask", false, PictureBytes("16384x16384"), 0, true},
        {"a template's 16384 x 16384 picture", true, PictureBytes("16384x16384"), 1, true},
        {"a mask the headers declare nothing of", false, PictureBytes("not a picture"), 0, true},
        {"a mask declaring more than its data hold", false, PngOfSixteenDataBytes(16384), 1, true},
        {"one past the largest square a mask may set", false, PictureBytes(k64Bit ? "10651x10651" : "5448x5448"), 0,
         true},
        {"a mask of its own size", false, PictureBytes("640x480"), 0, false},
        {"a template's picture", true, PictureBytes("640x480"), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host->radios[ComposeRadio::ImageSizeControl] = c.sizeControl;
        if (c.fromTemplate) {
            Package(u"t.spz", ScriptLine({kScriptSettingTag, u"ImageFrameWidth", u"0"}),
                    std::string(c.picture.begin(), c.picture.end()));
        } else {
            PngMask(c.picture);
        }
        App().MaskKind = 0;
        toolkit.decodes = 0;
        composition->CreateImage();
        if (c.refused) {
            ExpectRefused();
        } else {
            EXPECT_EQ(host->messages, std::vector<std::u16string>{});
            EXPECT_EQ(toolkit.decodes, 1);
            EXPECT_TRUE(state.MaskImage.HasImage());
            EXPECT_FALSE(host->settings[u"ImageMask"].empty());
        }
        // Back to the picture of 800 x 600.
        host->settings[u"ImageMask"] = u"";
        host->radios[ComposeRadio::ImageSizeControl] = 0;
        composition->CreateImage();
        ASSERT_EQ(state.OutputImage.Width(), 800);
        host->messages.clear();
        toolkit.log.clear();
    }
}

TEST_F(MaskBudgetTest, AMaskThatDoesNotDecodeIsLetGoAndTheNextCompositionShowsThePicture) {
    for (const int32_t sizeControl : {0, 1}) {
        SCOPED_TRACE(sizeControl);
        host->radios[ComposeRadio::ImageSizeControl] = sizeControl;
        PngMask(PngOfSixteenDataBytes(64));
        App().MaskKind = 0;
        composition->CreateImage();
        EXPECT_EQ(host->messages, std::vector<std::u16string>{UiText(336)});
        EXPECT_TRUE(host->settings[u"ImageMask"].empty());
        EXPECT_EQ(App().MaskKind, -1);
        EXPECT_EQ(toolkit.Only({"show"}), Lines{});
        host->messages.clear();
        toolkit.log.clear();
        composition->CreateImage();
        EXPECT_EQ(host->messages, std::vector<std::u16string>{});
        EXPECT_EQ(toolkit.Only({"show"}).size(), 1u);
        toolkit.log.clear();
    }
}

TEST_F(MaskBudgetTest, InABatchARefusedMaskStaysAndEveryPictureIsRefused) {
    host->radios[ComposeRadio::ImageSizeControl] = 0;
    PngMask(PictureBytes("16384x16384"));
    App().BatchIdle = false;
    for (int i = 0; i < 2; ++i) composition->CreateImage();
    EXPECT_EQ(host->messages, (std::vector<std::u16string>{UiText(336), UiText(336)}));
    EXPECT_EQ(host->settings[u"ImageMask"], u"m.png");
    EXPECT_EQ(App().MaskKind, 0);
    EXPECT_EQ(toolkit.decodes, 0);
}

TEST_F(MaskBudgetTest, ASizeOfTheUsersOwnTooLargeLeavesTheMaskSet) {
    // The user's size wins over the mask's: the refusal is the size's.
    host->radios[ComposeRadio::ImageSizeControl] = 1;
    PngMask(PictureBytes("300x400"));
    Set(u"ImageSize", u"16000x16000");
    composition->CreateImage();
    ExpectRefused(true);
}

TEST_F(MaskBudgetTest, ATemplateWhoseOwnSizesCannotBeHeldIsLetGo) {
    struct Case {
        const char* what;
        std::u16string script;
        bool letGo;
    };
    const Case cases[] = {
        {"its output size", ScriptLine({kScriptSettingTag, u"ImageSize", u"16000x16000"}), true},
        {"its picture area", ScriptLine({kScriptSettingTag, u"ImageSize2", u"16000x16000"}) +
                                 ScriptLine({kScriptSettingTag, u"ImagePos", u"0x0"}),
         true},
        // The rows' own size, which the template leaves as it is.
        {"the rows' size", ScriptLine({kScriptSettingTag, u"ImageFrameWidth", u"3"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Source(u"D:\\a.jpg", "70x46");
        composition->OpenImage(u"D:\\a.jpg");
        if (!c.letGo) Set(u"ImageSize", u"16000x16000");
        Package(u"big.spz", c.script, std::nullopt);
        App().MaskKind = 2;
        host->messages.clear();
        toolkit.log.clear();
        const int32_t w = App().OutputWidth, h = App().OutputHeight;
        composition->CreateImage();
        EXPECT_EQ(host->messages, std::vector<std::u16string>{UiText(336)});
        EXPECT_EQ(toolkit.Only({"place", "show"}), Lines{});
        EXPECT_EQ((PixelSize{App().OutputWidth, App().OutputHeight}), (PixelSize{w, h}));
        EXPECT_EQ(host->settings[u"ImageMask"].empty(), c.letGo);
        EXPECT_EQ(App().MaskKind, c.letGo ? -1 : 2);
        Set(u"ImageSize", u"800x600");
    }
}

TEST_F(MaskBudgetTest, AnElementsPictureFileIsWeighedBeforeItIsDrawn) {
    host->options[ComposeOption::ActionEnabled] = true;
    // An element record of its size and its picture file, the other fields
    // empty.
    const auto record = [](std::u16string size, std::u16string file) {
        std::vector<std::u16string> fields(kElementFieldCount);
        fields[3] = std::move(size);
        fields[22] = std::move(file);
        return JoinElementFields(fields);
    };
    toolkit.fileSizes[u"C:\\logo.png"] = {400, 300};
    toolkit.fileSizes[u"C:\\huge.png"] = {16384, 16384};
    host->elements.AddItem(u"ScriptElements", u"logo", record(u"100x100", u"C:\\logo.png"), true, u"");
    host->elements.AddItem(u"ScriptElements", u"text", record(u"100x100", u""), true, u"");
    composition->CreateImage();
    EXPECT_EQ(host->messages, std::vector<std::u16string>{});
    EXPECT_EQ(toolkit.weighedFiles, std::vector<std::u16string>{u"C:\\logo.png"});
    EXPECT_EQ(toolkit.elements.size(), 2u);
    // A picture that the 64-bit budget holds but with 6 layers of 12000 x
    // 12000 besides, and one over the 32-bit budget at once.
    Set(u"ImageSize", k64Bit ? u"9000x9000" : u"800x600");
    host->elements.AddItem(u"ScriptElements", u"huge", record(u"100x100", u"C:\\huge.png"), true, u"");
    toolkit.elements.clear();
    composition->CreateImage();
    EXPECT_EQ(host->messages, std::vector<std::u16string>{UiText(336)});
    EXPECT_EQ(toolkit.elements.size(), 0u);
}

TEST_F(MaskBudgetTest, AnAnimatedBordersFramesCountWhenItIsSaved) {
    // 2,000 frames of one pixel: a few kB shown, and saved over 2000 x 2000
    // a frame of 4 MB for each, 8 GB.
    host->files[host->maskFolder + u"b.gif"] = OnePixelFramesGif(2000);
    host->settings[u"ImageMask"] = u"b.gif";
    host->settings[u"ImageFormat"] = u"2";
    host->radios[ComposeRadio::ImageSizeControl] = 1;
    Set(u"ImageSize", u"2000x2000");
    App().MaskKind = 1;
    composition->CreateImage();
    EXPECT_EQ(host->messages, std::vector<std::u16string>{});
    EXPECT_EQ(host->player.loads, 1);
    composition->CreateImage(u"C:\\out\\b.gif", true);
    EXPECT_EQ(host->messages, std::vector<std::u16string>{UiText(336)});
    EXPECT_FALSE(App().SaveFlags[0]);
    // The save's refusal: the border stays for the picture shown.
    EXPECT_EQ(host->settings[u"ImageMask"], u"b.gif");
    // At 200 x 200 the 2,000 frames take 80 MB.
    Set(u"ImageSize", u"200x200");
    host->messages.clear();
    composition->CreateImage(u"C:\\out\\b.gif", true);
    EXPECT_EQ(host->messages, std::vector<std::u16string>{});
}

// What a template draws counts like what the element list draws: a
// composition with it costs seconds at the most, and one that would cost
// more lets the template go.
TEST_F(MaskBudgetTest, ATemplateOfMoreElementsThanACompositionDrawsIsLetGo) {
    const auto elements = [](size_t count, std::u16string size) {
        std::vector<std::u16string> fields(kElementFieldCount);
        fields[3] = std::move(size);
        std::u16string script;
        for (size_t i = 0; i < count; ++i)
            script += ScriptLine({kScriptElementsTag, u"e", u"True", JoinElementFields(fields)});
        return script;
    };
    host->options[ComposeOption::ActionEnabled] = true;
    struct Case {
        const char* what;
        size_t count;
        std::u16string size;
        bool drawn;
    };
    const Case cases[] = {
        {"a thousand", 1000, u"10x10", true},
        {"a thousand and one", 1001, u"10x10", false},
        // 2^28 pixels drawn at the most: 67 boxes of 2000 x 2000 are within,
        // 68 are not.
        {"67 of 2000 x 2000", 67, u"2000x2000", true},
        {"68 of 2000 x 2000", 68, u"2000x2000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Package(u"many.spz", elements(c.count, c.size), std::nullopt);
        App().MaskKind = 2;
        host->messages.clear();
        toolkit.log.clear();
        toolkit.elements.clear();
        composition->CreateImage();
        if (c.drawn) {
            EXPECT_EQ(host->messages, std::vector<std::u16string>{});
            EXPECT_EQ(toolkit.elements.size(), c.count);
            EXPECT_EQ(host->settings[u"ImageMask"], u"many.spz");
        } else {
            EXPECT_EQ(toolkit.elements.size(), 0u);
            ExpectRefused();
        }
    }
}

TEST_F(MaskBudgetTest, TheElementListsBoxesOverWhatACompositionDrawsAreRefusedAndTheMaskStays) {
    host->options[ComposeOption::ActionEnabled] = true;
    std::vector<std::u16string> fields(kElementFieldCount);
    fields[3] = u"2000x2000";
    for (int i = 0; i < 68; ++i) host->elements.AddItem(u"ScriptElements", u"e", JoinElementFields(fields), true, u"");
    PngMask(PictureBytes("300x400"));
    composition->CreateImage();
    ExpectRefused(true);
    // One fewer is drawn, with the mask.
    host->elements.rows.pop_back();
    host->messages.clear();
    composition->CreateImage();
    EXPECT_EQ(host->messages, std::vector<std::u16string>{});
    EXPECT_EQ(toolkit.elements.size(), 67u);
}
}  // namespace
