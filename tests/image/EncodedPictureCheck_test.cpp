// The check of an encoder's output: complete files of each format hold a
// picture of their size; a file cut short, of another size or without its
// picture data does not.
#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "image/EncodedPictureCheck.h"
#include "image/ImageTestUtil.h"

namespace {
std::vector<uint8_t> Fixture(const char* name) { return ReadTestFile(std::string(QM_FIXTURE_DIR "/") + name); }

std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t size) {
    b.resize(size);
    return b;
}

// What Wine's GDI+ GIF encoder leaves: the header, the screen of the
// picture's size and a two-colour table, then the trailer.
const std::vector<uint8_t> kGifWithoutImage = {'G', 'I', 'F', '8', '9', 'a', 6, 0, 10, 0, 0x80, 0, 0,
                                               0,   0,   0,   255, 255, 255, 0x3B};
}  // namespace

TEST(EncodedPictureCheck, CompleteFilesOfTheirSize) {
    // Sizes as ImageMagick's identify gives them.
    const struct {
        const char* file;
        int32_t w, h;
    } cases[] = {{"elements/red12.png", 12, 12},       {"loading/solid-40x30.jpg", 40, 30},
                 {"gif/transp.gif", 6, 10},            {"bmp/rgb24.bmp", 5, 3},
                 {"encoded/red-3x2-ii.tif", 3, 2},     {"encoded/blue-3x2-mm.tif", 3, 2}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> b = Fixture(c.file);
        ASSERT_FALSE(b.empty()) << c.file;
        EXPECT_TRUE(EncodedPictureHoldsImage(b, c.w, c.h)) << c.file;
        EXPECT_FALSE(EncodedPictureHoldsImage(b, c.w + 1, c.h)) << c.file << " is not one pixel wider";
        EXPECT_FALSE(EncodedPictureHoldsImage(b, c.w, c.h + 1)) << c.file << " is not one pixel higher";
    }
}

TEST(EncodedPictureCheck, FilesWithoutTheirPicture) {
    const std::vector<uint8_t> png = Fixture("elements/red12.png"), jpg = Fixture("loading/solid-40x30.jpg"),
                               gif = Fixture("gif/transp.gif"), bmp = Fixture("bmp/rgb24.bmp"),
                               tif = Fixture("encoded/red-3x2-ii.tif");
    ASSERT_FALSE(png.empty() || jpg.empty() || gif.empty() || bmp.empty() || tif.empty());
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t w, h;
    } cases[] = {
        {"the GIF Wine writes", kGifWithoutImage, 6, 10},
        {"a GIF cut inside its image", Cut(gif, gif.size() - 8), 6, 10},
        {"a GIF cut after its screen", Cut(gif, 13), 6, 10},
        {"a PNG without its end chunk", Cut(png, png.size() - 12), 12, 12},
        {"a PNG of its header chunk alone", Cut(png, 33), 12, 12},
        {"a JPEG without its end marker", Cut(jpg, jpg.size() - 2), 40, 30},
        {"a JPEG of its tables alone", Cut(jpg, 100), 40, 30},
        {"a BMP of its headers alone", Cut(bmp, 54), 5, 3},
        {"a TIFF of its header alone", Cut(tif, 8), 3, 2},
        {"a TIFF cut before its directory", Cut(tif, 40), 3, 2},
        {"nothing", {}, 1, 1},
        {"an unknown signature", std::vector<uint8_t>(64, 'x'), 1, 1},
        {"a picture of no size", png, 0, 0},
    };
    for (const auto& c : cases) EXPECT_FALSE(EncodedPictureHoldsImage(c.bytes, c.w, c.h)) << c.what;
}
