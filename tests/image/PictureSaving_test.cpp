// Which writer each saving member uses, and its fallback, with stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "image/PictureWriters.h"
#include "image/c32bppDIB.h"
#include "image/cGDIPlus.h"

namespace {

// Fake writers replace the real ones, so a save shows which writers it called, in what order and
// with which JPEG settings, without encoding anything. The SavingToBytes fixture installs them
// before each test and takes them out afterwards. They capture nothing and reach the running
// test's Log through g_log, which must be set before any save. The tests after the fixture use no
// fakes: they check the quality limits, the store of PNG properties and a really written PNG.
struct Log {
    std::string calls;
    // Switches only the two GDI+ fakes; the results of the others are fixed.
    bool gdiplusWorks = true;
    // -1 shows that the JPEG fake has not run.
    int32_t quality = -1, fill = -1;
};
// Points into the running fixture and is null between its tests.
Log* g_log = nullptr;

// Writes the first three letters of the name even when it reports failure. A test can thus tell
// whose bytes came out, and whether a failed save clears them. Names need at least three
// characters.
bool Produce(const char* name, bool ok, std::vector<uint8_t>& out) {
    g_log->calls += name;
    g_log->calls += ' ';
    out.assign(name, name + 3);
    return ok;
}

PictureWriterSet StandIns() {
    PictureWriterSet w;
    w.gdiplusPng = [](const c32bppDIB&, std::vector<uint8_t>& out, uintptr_t, float, float) {
        return Produce("gdiplus-png", g_log->gdiplusWorks, out);
    };
    w.gdiplusJpeg = [](const c32bppDIB&, std::vector<uint8_t>& out, int32_t q, int32_t fill, uintptr_t, float, float) {
        g_log->quality = q;
        g_log->fill = fill;
        return Produce("gdiplus-jpeg", g_log->gdiplusWorks, out);
    };
    w.png = [](const c32bppDIB&, std::vector<uint8_t>& out) { return Produce("png", true, out); };
    w.jpeg = [](const c32bppDIB&, int32_t, int32_t, std::vector<uint8_t>& out) { return Produce("jpeg", true, out); };
    w.gif = [](const c32bppDIB&, bool, uint8_t, std::vector<uint8_t>& out) { return Produce("gif", true, out); };
    // Fails on purpose: BMP stands for a format whose only writer gives up.
    w.bmp = [](const c32bppDIB&, bool, int32_t, std::vector<uint8_t>& out) { return Produce("bmp", false, out); };
    w.tga = [](const c32bppDIB&, bool, bool, bool, std::vector<uint8_t>& out) { return Produce("tga", true, out); };
    return w;
}

class SavingToBytes : public ::testing::Test {
protected:
    void SetUp() override {
        // Log first, since every fake dereferences g_log as soon as it runs.
        g_log = &log;
        writers = StandIns();
        // The override gets the address of a fixture member, so TearDown has to withdraw it before
        // the fixture is destroyed.
        OverridePictureWriters(&writers);
        ASSERT_TRUE(image.InitializeDIB(4, 4));
    }
    void TearDown() override {
        OverridePictureWriters(nullptr);
        g_log = nullptr;
    }
    Log log;
    PictureWriterSet writers;
    c32bppDIB image;
    std::vector<uint8_t> out;
};

TEST_F(SavingToBytes, PngFallsBackToTheOwnWriter) {
    EXPECT_TRUE(image.SaveToStream_PNG(out));
    EXPECT_EQ(log.calls, "gdiplus-png ");
    // Calls pile up in one string, so it is emptied before each new expectation.
    log.calls.clear();
    log.gdiplusWorks = false;
    EXPECT_TRUE(image.SaveToStream_PNG(out));
    EXPECT_EQ(log.calls, "gdiplus-png png ");
    // The failed GDI+ attempt had left "gdi" in the buffer; only the own writer's bytes may
    // remain.
    EXPECT_EQ(out, (std::vector<uint8_t>{'p', 'n', 'g'}));
}

TEST_F(SavingToBytes, PngPropertiesPutTheOwnWriterFirst) {
    ASSERT_TRUE(image.PngPropertySet(kPngTitle, std::u16string(u"Title")));
    EXPECT_TRUE(image.SaveToStream_PNG(out));
    // The own writer succeeds, so GDI+ is not tried at all.
    EXPECT_EQ(log.calls, "png ");
    // The ID -1 discards the whole store, not one property.
    ASSERT_TRUE(image.PngPropertySet(-1));
    log.calls.clear();
    EXPECT_TRUE(image.SaveToStream_PNG(out));
    EXPECT_EQ(log.calls, "gdiplus-png ") << "discarding the properties gives GDI+ back the lead";
}

TEST_F(SavingToBytes, JpegBytesHaveNoFallbackAndABlackFill) {
    EXPECT_TRUE(image.SaveToStream_JPG(out, 10));
    EXPECT_EQ(log.fill, 0);
    // 10 arrives unchanged although it is below the lowest quality written;
    // cGDIPlus::JpegEncoderQuality raises it to 30.
    EXPECT_EQ(log.quality, 10) << "the bridge clamps, not the member";
    log.gdiplusWorks = false;
    log.calls.clear();
    EXPECT_FALSE(image.SaveToStream_JPG(out));
    EXPECT_EQ(log.calls, "gdiplus-jpeg ");
    EXPECT_TRUE(out.empty()) << "a failed save leaves no bytes";
}

TEST_F(SavingToBytes, OneWriterFormatsAndMissingPictures) {
    EXPECT_TRUE(image.SaveToStream_GIF(out));
    EXPECT_TRUE(image.SaveToStream_TGA(out));
    EXPECT_FALSE(image.SaveToStream_Bitmap(out));
    EXPECT_TRUE(out.empty());
    // One log for all three saves: each format called its single writer once, and the failed BMP
    // was not followed by another.
    EXPECT_EQ(log.calls, "gif tga bmp ");
    c32bppDIB none;
    log.calls.clear();
    EXPECT_FALSE(none.SaveToStream_PNG(out));
    EXPECT_FALSE(none.SaveToStream_JPG(out));
    EXPECT_FALSE(none.SaveToStream_GIF(out));
    EXPECT_EQ(log.calls, "") << "no writer runs without a picture";
}

TEST(GdiPlusJpegQuality, ClampedTo30Through100) {
    EXPECT_EQ(cGDIPlus::JpegEncoderQuality(5), 30);
    EXPECT_EQ(cGDIPlus::JpegEncoderQuality(30), 30);
    EXPECT_EQ(cGDIPlus::JpegEncoderQuality(70), 70);
    EXPECT_EQ(cGDIPlus::JpegEncoderQuality(150), 100);
}

}  // namespace

namespace {

TEST(PngProperties, DefaultsWithoutAStore) {
    c32bppDIB image;
    // Without a store each property still answers with a default of its own type: -1 for the
    // colour, an empty date, an empty text.
    EXPECT_EQ(image.PngPropertyGet(kPngBackground), PngPropertyValue(int32_t{-1}));
    EXPECT_EQ(image.PngPropertyGet(kPngTime), PngPropertyValue(PngDate{}));
    EXPECT_EQ(image.PngPropertyGet(kPngTitle), PngPropertyValue(std::u16string()));
    EXPECT_FALSE(image.PngPropertySet(kPngTitle)) << "removing without a store";
    // Neither the reads nor the failed removal created a store.
    EXPECT_EQ(image.PngProperties(), nullptr);
}

TEST(PngProperties, SetGetRemoveAndSurviveDestroy) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    ASSERT_TRUE(image.PngPropertySet(kPngAuthor, std::u16string(u"Ann")));
    ASSERT_TRUE(image.PngPropertySet(kPngBackground, int32_t{0x123456}));
    ASSERT_TRUE(image.PngPropertySet(kPngTime, PngDate{2026, 12, 15, 10, 20, 30}));
    // A value of the wrong type is refused and the earlier date stays, as the check after
    // DestroyDIB confirms.
    EXPECT_FALSE(image.PngPropertySet(kPngTime, std::u16string(u"today"))) << "a date ID takes a date";
    image.DestroyDIB();
    EXPECT_EQ(image.PngPropertyGet(kPngAuthor), PngPropertyValue(std::u16string(u"Ann")));
    EXPECT_EQ(image.PngPropertyGet(kPngBackground), PngPropertyValue(int32_t{0x123456}));
    EXPECT_EQ(image.PngPropertyGet(kPngTime), PngPropertyValue(PngDate{2026, 12, 15, 10, 20, 30}));
    // Leaving out the value removes the property. The result tells whether there was one, so a
    // second removal returns false.
    EXPECT_TRUE(image.PngPropertySet(kPngAuthor));
    EXPECT_FALSE(image.PngPropertySet(kPngAuthor)) << "already removed";
    EXPECT_EQ(image.PngPropertyGet(kPngAuthor), PngPropertyValue(std::u16string()));
    EXPECT_TRUE(image.PngPropertySet(-1));
    EXPECT_EQ(image.PngPropertyGet(kPngBackground), PngPropertyValue(int32_t{-1}));
}

// The real own writer carries the stored title into a tEXt chunk.
TEST(PngProperties, OwnWriterWritesTheTitle) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(3, 2));
    ASSERT_TRUE(image.PngPropertySet(kPngTitle, std::u16string(u"Harbour")));
    std::vector<uint8_t> png;
    // The title puts the own writer first, so the text chunk does not depend on GDI+.
    ASSERT_TRUE(image.SaveToStream_PNG(png));
    const std::string bytes(png.begin(), png.end());
    // The literal contains a null, so its length is given: 4 + 5 + 1 + 7 = 17. Without it the
    // search text would end after "Title" and the value would go unchecked.
    EXPECT_NE(bytes.find(std::string("tEXtTitle\0Harbour", 17)), std::string::npos);
}

}  // namespace
