// Whole compositions drawn by the Windows toolkit into a headless host, and
// the composed pixels checked against ImageMagick's reading of the same
// photo (ImageMagick's built-in "rose:" picture, saved as a JPEG fixture).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HostileFixtures.h"
#include "TestPaths.h"
#include "ComposeTestSupport.h"
#include "ProcessScratch.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "app/modLanguage.h"
#include "base/BinaryFile.h"
#include "compose/ComposeToolkit_win.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/ScriptFormat.h"
#include "compose/StandInSettingsRows.h"
#include "image/GdiPlusDecode_win.h"
#include "image/PngFormat.h"

namespace {
struct Rgba {
    int b = 0, g = 0, r = 0, a = 0;
};

Rgba PixelAt(const c32bppDIB& image, int32_t x, int32_t y) {
    const uint8_t* p = image.BitsPointer() + image.PixelOffset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

std::u16string Fixture(const char* name) {
    const std::string path = std::string(QM_FIXTURE_DIR) + "/compose/" + name;
    return std::u16string(path.begin(), path.end());
}

class HeadlessTest : public ComposeTest {
protected:
    void SetUp() override {
        ComposeTest::SetUp();
        App().Window.Set(WindowState::Idle);
        App().ProductTag = u"_Quillmara";
        rows.emplace(StandInSettingsRows::WithDefaults());
        host.emplace(*rows);
        host->useDisk = true;
        composition.emplace(App(), state, *host, toolkit);
        // The photo's own frame: 240 x 160, a 10-pixel margin on a red
        // background, a 60-pixel tag band on the right, a 3-pixel black
        // frame line and the colours inverted (effect 46).
        Set(u"ImageSize", u"240x160");
        Set(u"ImageFrameWidth", u"10");
        Set(u"ImageFrameColor", u"FF");
        Set(u"ImagePNGOpacity", u"100");
        Set(u"ImageTagRadius", UiText(261));
        Set(u"ImageTagRadiusSize", u"60");
        Set(u"ImageTagRadiusColor", u"CE");
        Set(u"ImageTagRadiusBorderColor", u"CE");
        Set(u"ImageBorderFrameWidth", u"3");
        Set(u"ImageBorderColor", u"0");
        host->settings[u"ImageEffect47"] = u"True";
    }
    void Set(std::u16string_view key, std::u16string_view value) { rows->SetListFromKey(key, value); }

    std::optional<StandInSettingsRows> rows;
    std::optional<HeadlessComposeHost> host;
    CompositionState state;
    ComposeToolkit toolkit;
    std::optional<Composition> composition;
};

void ExpectFramedRose(const c32bppDIB& image, int32_t ox, int32_t oy) {
    const Rgba frame = PixelAt(image, ox + 1, oy + 80);
    EXPECT_EQ(frame.r + frame.g + frame.b, 0) << "the frame line";
    const Rgba background = PixelAt(image, ox + 5, oy + 80);
    EXPECT_EQ(background.r, 255);
    EXPECT_EQ(background.g + background.b, 0) << "the background within the margin";
    const Rgba tag = PixelAt(image, ox + 200, oy + 80);
    EXPECT_EQ(tag.r, 206);
    EXPECT_EQ(tag.g + tag.b, 0) << "the tag band is laid over the effect";
    // `convert rose.jpg -resize 222x146! -depth 8 -format '%[pixel:p{91,73}]'
    // info:` gives srgb(235,43,42): the photo as the placement covers the
    // inner 221 x 141 box of the 241 x 161 canvas, at (9, 7). Inverted 20,
    // 212, 213. Its neighbours lie within 4 levels; resamplers differ by a
    // few more.
    const Rgba photo = PixelAt(image, ox + 100, oy + 80);
    constexpr int kTolerance = 12;
    EXPECT_NEAR(photo.r, 255 - 235, kTolerance);
    EXPECT_NEAR(photo.g, 255 - 43, kTolerance);
    EXPECT_NEAR(photo.b, 255 - 42, kTolerance);
    EXPECT_EQ(photo.a, 255);
}

TEST_F(HeadlessTest, TheFramedRoseIsComposedAndShown) {
    composition->OpenImage(Fixture("rose.jpg"));
    ASSERT_TRUE(App().SourceLoaded);
    ASSERT_EQ(state.OutputImage.Width(), 240);
    ASSERT_EQ(state.OutputImage.Height(), 160);
    ExpectFramedRose(state.OutputImage, 0, 0);
    // On the work area at the picture's origin plus one.
    const int32_t ox = (host->WorkAreaWidth() - 240) / 2 + 1;
    const int32_t oy = (host->WorkAreaHeight() - 160 - 46) / 2 + 1;
    host->workArea.LoadDIBinDC(false);
    ExpectFramedRose(host->workArea, ox, oy);
}

TEST_F(HeadlessTest, WithoutTheLanguageFileEffectNamesTheEffectStillRuns) {
    Language().EffectNames.clear();
    composition->OpenImage(Fixture("rose.jpg"));
    ExpectFramedRose(state.OutputImage, 0, 0);
}

TEST_F(HeadlessTest, EffectsLeaveNoColourAboveItsAlpha) {
    host->settings[u"ImageEffect47"] = u"False";
    host->settings[u"ImageEffect1"] = u"True";  // brightness
    Set(u"ImageOpacityBack", u"50");
    Set(u"ImagePNGOpacity", u"0");
    Set(u"ImageBorderFrameWidth", u"0");
    Set(u"ImageTagRadius", UiText(249));
    composition->OpenImage(Fixture("rose.jpg"));
    const c32bppDIB& out = state.OutputImage;
    int32_t above = 0, halfOpaque = 0;
    for (int32_t y = 0; y < out.Height(); ++y)
        for (int32_t x = 0; x < out.Width(); ++x) {
            const Rgba p = PixelAt(out, x, y);
            if (p.r > p.a || p.g > p.a || p.b > p.a) ++above;
            if (p.a > 100 && p.a < 160) ++halfOpaque;
        }
    EXPECT_EQ(above, 0);
    EXPECT_GT(halfOpaque, 200 * 120);  // the content is there, half opaque
}

TEST_F(HeadlessTest, TwoCompositionsAtTheRandomAnchorAreEqual) {
    // A tall box over the wide photo leaves room for the anchor to move.
    Set(u"ImageSize", u"100x300");
    Set(u"ImageTagRadius", UiText(249));
    host->radios[ComposeRadio::ImageCut] = 3;
    composition->OpenImage(Fixture("rose.jpg"));
    std::vector<uint8_t> first;
    state.OutputImage.GetDIBbits(first);
    for (int i = 0; i < 3; ++i) {
        composition->CreateImage();
        std::vector<uint8_t> again;
        state.OutputImage.GetDIBbits(again);
        EXPECT_EQ(again, first);
    }
}

std::vector<uint8_t> FixtureBytes(const char* name) {
    return ReadWholeFile(std::filesystem::path(QM_FIXTURE_DIR) / name).value_or(std::vector<uint8_t>{});
}

// A TIFF whose header reads 3 x 2 but which no decoder reads: the fixture
// with its compression (tag 259) set to a scheme that does not exist.
std::vector<uint8_t> UnknownCodingTiff() {
    std::vector<uint8_t> b = FixtureBytes("encoded/red-3x2-ii.tif");
    if (b.size() < 8) return b;
    const size_t ifd = b[4] | b[5] << 8 | b[6] << 16 | size_t{b[7]} << 24;
    const size_t count = ifd + 2 <= b.size() ? (b[ifd] | b[ifd + 1] << 8) : 0;
    for (size_t i = 0; i < count && ifd + 14 + 12 * i <= b.size(); ++i) {
        uint8_t* entry = &b[ifd + 2 + 12 * i];
        if ((entry[0] | entry[1] << 8) == 259) entry[8] = 99, entry[9] = 0;
    }
    return b;
}

// A source opened at its own size that gives no picture says so with the
// same box, whatever its kind and whichever step finds it.
TEST_F(HeadlessTest, ASourceThatGivesNoPictureAtItsOwnSizeIsReported) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"bytes no reader knows", "broken.jpg", std::vector<uint8_t>(64, 0x5A)},
        {"a TIFF in a coding no decoder reads", "unknown.tif", UnknownCodingTiff()},
        {"a TIFF whose strip lies past its end", "short.tif", FixtureBytes("hostile/tiff-16384-short-strip.tif")},
        {"a JPEG whose data cannot hold its size", "huge.jpg", FixtureBytes("hostile/jpeg-16000x8000.jpg")},
        {"an icon under a name not read as a source", "sizes.dat", FixtureBytes("ico/sizes.ico")},
    };
    Set(u"ImageSize", UiText(255));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.bytes.size(), 8u);
        host->messages.clear();
        composition->OpenImage(Fixture("rose.jpg"));
        EXPECT_EQ(App().OutputWidth, 70);
        const std::filesystem::path path = ProcessScratchDir() / c.name;
        ASSERT_TRUE(ReplaceWholeFile(path, c.bytes));
        composition->OpenImage(path.u16string());
        std::filesystem::remove(path);
        EXPECT_EQ(App().OutputWidth, 0);
        EXPECT_EQ(host->messages, std::vector<std::u16string>{UiText(336)});
    }
}

// Icons, cursors and TGA pictures open at their own size as the loading
// chain reads them: the icon's and the cursor's 32 x 32 entries, the TGA's
// 3 x 2 pixels.
TEST_F(HeadlessTest, IconsCursorsAndTgaOpenAtTheirOwnSize) {
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0};
    tga.resize(tga.size() + 3 * 2 * 3, 0x80);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t w, h;
    } cases[] = {
        {"sizes.ico", FixtureBytes("ico/sizes.ico"), 32, 32},
        {"arrow.CUR", FixtureBytes("ico/arrow.cur"), 32, 32},
        {"grey.tga", tga, 3, 2},
    };
    Set(u"ImageSize", UiText(255));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->messages.clear();
        const std::filesystem::path path = ProcessScratchDir() / c.name;
        ASSERT_TRUE(ReplaceWholeFile(path, c.bytes));
        composition->OpenImage(path.u16string());
        std::filesystem::remove(path);
        EXPECT_TRUE(App().SourceLoaded);
        EXPECT_EQ(App().OutputWidth, c.w);
        EXPECT_EQ(App().OutputHeight, c.h);
        EXPECT_TRUE(host->messages.empty());
    }
}

// Pictures handed to GDI+'s decoder, and those of them declaring more than
// 4096 x 4096.
int g_decodes = 0, g_largeDecodes = 0;
void CountDecode(int64_t width, int64_t height) {
    ++g_decodes;
    if (width * height > 4096 * 4096) ++g_largeDecodes;
}

// A PNG header of 16384 x 16384 RGBA with 1.1 MB of image data: what a
// real picture of one colour takes at deflate's largest expansion, so its
// headers are all the walk has to go by (the data themselves hold nothing).
std::vector<uint8_t> Png16384WithItsData() {
    std::vector<uint8_t> png(kPngSignature, kPngSignature + 8);
    const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        const uint32_t n = static_cast<uint32_t>(data.size());
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(n >> shift));
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        png.insert(png.end(), 4, 0);
    };
    chunk("IHDR", {0, 0, 0x40, 0, 0, 0, 0x40, 0, 8, 6, 0, 0, 0});
    chunk("IDAT", std::vector<uint8_t>(1100000, 0));
    chunk("IEND", {});
    return png;
}

// Every hostile fixture, and a 16384 x 16384 PNG whose data could hold it,
// as a PNG mask and as a template's picture: nothing that declares more
// than 4096 x 4096 reaches a decoder; each is refused with the message for
// a bad size, the picture shown kept and the mask let go, or is a small
// picture that masks the composition. The large PNG is refused undecoded.
TEST_F(HeadlessTest, AHostileMaskIsRefusedBeforeAnythingDecodesIt) {
    const std::filesystem::path folder = ProcessScratchDir() / "Mask";
    std::filesystem::create_directories(folder);
    host->maskFolder = folder.u16string() + u"\\";
    host->radios[ComposeRadio::ImageSizeControl] = 0;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> masks;
    for (const std::string& name : HostileFixtureNames())
        masks.emplace_back(name, FixtureBytes(("hostile/" + name).c_str()));
    ASSERT_GE(masks.size(), 25u);
    masks.emplace_back("rgba-16384.png", Png16384WithItsData());
    composition->OpenImage(Fixture("rose.jpg"));
    ASSERT_EQ(state.OutputImage.Width(), 240);
    ObserveImageDecoding(CountDecode);
    for (const bool asTemplate : {false, true}) {
        for (const auto& [name, bytes] : masks) {
            SCOPED_TRACE((asTemplate ? "template of " : "mask ") + name);
            ASSERT_GT(bytes.size(), 8u);
            const std::filesystem::path file = folder / (asTemplate ? name + ".spz" : name);
            if (asTemplate) {
                std::vector<uint8_t> script = {'S', 'c', 'r', 'i', 'p', 't', 'V', 'e', 'r', 's', 'i', 'o', 'n',
                                               '#', '#', '#', '1', '\r', '\n'};
                clsDES cipher;
                ASSERT_TRUE(cipher.EncryptByte(script, kDefaultCipherKeyText));
                clsFilePKZ pkz;
                pkz.FileName(file.u16string());
                ASSERT_TRUE(pkz.CreateAchive());
                ASSERT_TRUE(pkz.AddByteFile(u"t.spt", script));
                ASSERT_TRUE(pkz.AddByteFile(u"mask", bytes));
                ASSERT_TRUE(pkz.UpDateHeader());
                pkz.CloseAchive();
            } else {
                ASSERT_TRUE(ReplaceWholeFile(file, bytes));
            }
            host->settings[u"ImageMask"] = file.filename().u16string();
            App().MaskKind = asTemplate ? 2 : 0;
            host->messages.clear();
            g_decodes = g_largeDecodes = 0;
            composition->CreateImage();
            EXPECT_EQ(g_largeDecodes, 0);
            if (host->messages.empty()) {
                ASSERT_NE(name, "rgba-16384.png");
                // A small picture: the mask, and the output of its size.
                EXPECT_TRUE(state.MaskImage.HasImage());
                EXPECT_LE(int64_t{state.MaskImage.Width()} * state.MaskImage.Height(), 4096 * 4096);
                EXPECT_EQ(state.OutputImage.Width(), state.MaskImage.Width());
                host->settings[u"ImageMask"] = u"";
                composition->CreateImage();
                continue;
            }
            EXPECT_EQ(host->messages, std::vector<std::u16string>{UiText(336)});
            if (name == "rgba-16384.png") EXPECT_EQ(g_decodes, 0);
            EXPECT_FALSE(state.MaskImage.HasImage());
            EXPECT_EQ(host->settings[u"ImageMask"], u"");
            EXPECT_EQ(App().MaskKind, -1);
            EXPECT_EQ(state.OutputImage.Width(), 240);
            EXPECT_EQ(App().OutputWidth, 240);
        }
    }
    ObserveImageDecoding(nullptr);
    // The next composition shows the picture again, without a mask.
    host->messages.clear();
    composition->CreateImage();
    EXPECT_EQ(host->messages, std::vector<std::u16string>{});
    ExpectFramedRose(state.OutputImage, 0, 0);
}
}  // namespace
