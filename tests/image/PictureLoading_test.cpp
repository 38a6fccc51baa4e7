// The loading chain's order and claiming rules, with stand-in readers.
#include <gtest/gtest.h>

#include <string>

#include "image/PictureReaders.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"

namespace {

// What each stand-in does when offered bytes.
enum class Act { Decline, ClaimAndFail, Decode };

// What the readers shall do in one test, and what they were given. The six acts must stay first
// and in this order, because the order test fills them by position. A -1 means that no reader has
// noted a value yet.
struct Script {
    Act png = Act::Decline, gif = Act::Decline, ico = Act::Decline, bmp = Act::Decline, tga = Act::Decline,
        gdiplus = Act::Decline;
    std::string log;
    int64_t offset = -1, length = -1;
    int32_t iconCx = -1, iconCy = -1, iconDepth = -1;
};
Script* g_script = nullptr;

// Notes the offer before acting on it, so the log also shows readers that declined. The result is
// the claim, not success: ClaimAndFail returns true as Decode does, and only the missing picture
// in the host tells them apart.
bool Run(Act act, const char* name, c32bppDIB& host, int32_t type) {
    g_script->log += name;
    g_script->log += ' ';
    if (act == Act::Decode) {
        host.InitializeDIB(2, 2);
        c32bppDIBInternal::SetImageType(host, type);
    }
    return act != Act::Decline;
}

PictureReaderSet StandIns() {
    PictureReaderSet r;
    // Only this reader notes the range. PNG is offered the bytes first, so the range is recorded
    // on any load that reaches the chain.
    r.png = [](std::span<const uint8_t>, c32bppDIB& h, int64_t off, int64_t len, uintptr_t) {
        g_script->offset = off;
        g_script->length = len;
        return Run(g_script->png, "png", h, 10);
    };
    r.gif = [](std::span<const uint8_t>, c32bppDIB& h, int64_t, int64_t) { return Run(g_script->gif, "gif", h, 9); };
    r.ico = [](std::span<const uint8_t>, int32_t cx, int32_t cy, c32bppDIB& h, int64_t, int64_t, int32_t depth,
               uintptr_t) {
        // The arguments are noted even when the reader declines, so the clamping test needs no
        // decoded icon.
        g_script->iconCx = cx;
        g_script->iconCy = cy;
        g_script->iconDepth = depth;
        return Run(g_script->ico, "ico", h, 3);
    };
    r.bmp = [](std::span<const uint8_t>, c32bppDIB& h, int64_t, int64_t) { return Run(g_script->bmp, "bmp", h, 1); };
    r.tga = [](std::span<const uint8_t>, c32bppDIB& h, int64_t, int64_t) { return Run(g_script->tga, "tga", h, 128); };
    // GDI+ reports success, not a claim, so ClaimAndFail counts as false here. Its type 10 is the
    // same as the PNG reader's; the log is what tells the two apart.
    r.gdiplus = [](std::u16string_view, std::span<const uint8_t>, c32bppDIB& h, uintptr_t) {
        return Run(g_script->gdiplus, "gdiplus", h, 10) && g_script->gdiplus == Act::Decode;
    };
    // Ignores the picture and hands back four fixed bytes, which a test can recognise among the
    // kept ones.
    r.gdiplusPng = [](const c32bppDIB&, std::vector<uint8_t>& out, uintptr_t) {
        out = {0x89, 'P', 'N', 'G'};
        return true;
    };
    return r;
}

bool ProbeYes() { return true; }
bool ProbeNo() { return false; }

class LoadingChain : public ::testing::Test {
protected:
    void SetUp() override {
        g_script = &script;
        readers = StandIns();
        OverridePictureReaders(&readers);
        // GDI+ counts as present by default, so the expected logs do not depend on the machine.
        OverrideGdiPlusProbe(ProbeYes);
        bytes.resize(100);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
        // A 4 x 2 bitmap of 32 bits with its rows: every part of its data
        // there, as the header walk finds.
        const uint8_t header[54] = {'B', 'M', 86, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0,
                                    1, 0, 32, 0};
        // The sizes must agree for the walk to find all the data: 54 header bytes and 4 x 2 x 4 =
        // 32 pixel bytes make the 86 given in the header. Changing one means changing the others.
        proven.assign(std::begin(header), std::end(header));
        proven.resize(86, 0x40);
    }
    // The overrides are taken back after each test, because the script and the readers they use go
    // away with the fixture.
    void TearDown() override {
        OverridePictureReaders(nullptr);
        OverrideGdiPlusProbe(nullptr);
        g_script = nullptr;
    }
    Script script;
    PictureReaderSet readers;
    std::vector<uint8_t> bytes;   // none of the formats the header walk reads
    std::vector<uint8_t> proven;  // a bitmap whose data the walk found all there
};

TEST_F(LoadingChain, OffersTheBytesInOrderUntilOneClaims) {
    struct Case {
        const char* what;
        Act png, gif, ico, bmp, tga, gdiplus;
        bool loaded;
        int32_t type;
        const char* log;
        bool walkedWhole = false;  // the bytes are `proven`
    };
    // Readers that must not be reached are often set to Decode, so a chain that runs on too far
    // shows up as a loaded picture as well as in the log. In the row where GDI+ decodes, for
    // example, TGA would decode too, but its name must not appear.
    const Case cases[] = {
        {"png decodes", Act::Decode, Act::Decline, Act::Decline, Act::Decline, Act::Decline, Act::Decline, true, 10, "png "},
        {"gif decodes", Act::Decline, Act::Decode, Act::Decline, Act::Decline, Act::Decline, Act::Decline, true, 9, "png gif "},
        {"ico decodes", Act::Decline, Act::Decline, Act::Decode, Act::Decline, Act::Decline, Act::Decline, true, 3, "png gif ico "},
        {"bmp decodes", Act::Decline, Act::Decline, Act::Decline, Act::Decode, Act::Decline, Act::Decline, true, 1, "png gif ico bmp "},
        {"nobody claims, gdi+ decodes", Act::Decline, Act::Decline, Act::Decline, Act::Decline, Act::Decode, Act::Decode, true, 10,
         "png gif ico bmp gdiplus "},
        {"nobody claims, gdi+ fails, tga last", Act::Decline, Act::Decline, Act::Decline, Act::Decline, Act::Decode, Act::Decline,
         true, 128, "png gif ico bmp gdiplus tga "},
        {"png claims and fails: gdi+ only", Act::ClaimAndFail, Act::Decode, Act::Decode, Act::Decode, Act::Decode, Act::Decline,
         false, -1, "png gdiplus ", true},
        {"gif claims and fails: no ico, no bmp, no tga", Act::Decline, Act::ClaimAndFail, Act::Decode, Act::Decode, Act::Decode,
         Act::Decline, false, -1, "png gif gdiplus ", true},
        {"claimed, failed, then gdi+ saves it", Act::Decline, Act::Decline, Act::ClaimAndFail, Act::Decode, Act::Decode,
         Act::Decode, true, 10, "png gif ico gdiplus ", true},
        // A file an own reader found damaged goes to GDI+ only when the
        // header walk found all of its data there.
        {"claimed and failed, data not all weighed: not gdi+", Act::Decline, Act::Decline, Act::ClaimAndFail, Act::Decode,
         Act::Decode, Act::Decode, false, -1, "png gif ico "},
        {"png claims and fails, data not all weighed: nothing more", Act::ClaimAndFail, Act::Decode, Act::Decode,
         Act::Decode, Act::Decode, Act::Decode, false, -1, "png "},
        {"nobody claims, data not all weighed: gdi+", Act::Decline, Act::Decline, Act::Decline, Act::Decline, Act::Decline,
         Act::Decode, true, 10, "png gif ico bmp gdiplus "},
    };
    for (const Case& c : cases) {
        // Replacing the whole script also empties the log and sets the noted values back to -1.
        // The object stays the same one, so g_script remains valid.
        script = Script{c.png, c.gif, c.ico, c.bmp, c.tga, c.gdiplus};
        c32bppDIB image;
        EXPECT_EQ(image.LoadPicture_Stream(c.walkedWhole ? proven : bytes), c.loaded) << c.what;
        EXPECT_EQ(image.HasImage(), c.loaded) << c.what;
        EXPECT_EQ(image.ImageType(), c.type) << c.what;
        EXPECT_EQ(script.log, c.log) << c.what;
    }
}

// GDI+ would decode here, but with the probe saying no it is not even offered the bytes, and TGA
// follows BMP directly.
TEST_F(LoadingChain, WithoutGdiPlusTheTgaReaderIsLast) {
    OverrideGdiPlusProbe(ProbeNo);
    script.gdiplus = Act::Decode;
    script.tga = Act::Decode;
    c32bppDIB image;
    EXPECT_TRUE(image.LoadPicture_Stream(bytes));
    EXPECT_EQ(script.log, "png gif ico bmp tga ");
    EXPECT_EQ(image.ImageType(), 128);
}

// Input refused before the chain leaves the old picture alone; once the chain starts, the old
// picture is lost even if nobody decodes. The limit lies between 19 and 20 bytes.
TEST_F(LoadingChain, ShortArraysKeepThePictureLongerOnesReplaceIt) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(5, 5));
    EXPECT_FALSE(image.LoadPicture_Stream(std::span<const uint8_t>(bytes.data(), 19)));
    EXPECT_TRUE(image.HasImage()) << "19 bytes: refused before the chain";
    EXPECT_EQ(script.log, "");
    EXPECT_FALSE(image.LoadPicture_Stream(std::span<const uint8_t>(bytes.data(), 20)));
    EXPECT_FALSE(image.HasImage()) << "20 undecodable bytes: the picture is gone";
    EXPECT_EQ(image.ImageType(), -1);

    // The 20-byte load removed the picture, so a new one is needed to show that the next three
    // refusals keep it.
    ASSERT_TRUE(image.InitializeDIB(5, 5));
    EXPECT_FALSE(image.LoadPicture_Stream({}));
    // 90 + 20 = 110 is past the 100 bytes there are. The call after it starts at 100, where
    // nothing is left to read.
    EXPECT_FALSE(image.LoadPicture_Stream(bytes, 32, 32, 90, 20)) << "a range past the end";
    EXPECT_FALSE(image.LoadPicture_Stream(bytes, 32, 32, 100, 0));
    EXPECT_TRUE(image.HasImage());
}

TEST_F(LoadingChain, StartIndexAndKeptBytes) {
    script.png = Act::Decode;
    c32bppDIB image;
    // A length of 0 means the rest of the array: 100 - 5 = 95.
    ASSERT_TRUE(image.LoadPicture_Stream(bytes, 32, 32, 5, 0, true));
    EXPECT_EQ(script.offset, 5);
    EXPECT_EQ(script.length, 95);
    EXPECT_EQ(image.OriginalFormatBytes(), bytes) << "the whole array is kept";
    // Reset so that a value left from the first load cannot satisfy the check below.
    script.offset = -1;
    ASSERT_TRUE(image.LoadPicture_Stream(bytes, 32, 32, -3, 30));
    EXPECT_EQ(script.offset, 0) << "a negative start becomes 0";
    EXPECT_EQ(script.length, 30);
    EXPECT_TRUE(image.OriginalFormatBytes().empty()) << "kept only with SaveFormat";
}

// With SaveFormat set, a picture from GDI+ keeps the PNG made by gdiplusPng and not the 100 bytes
// it was loaded from.
TEST_F(LoadingChain, GdiPlusPicturesKeepAPngOfThemselves) {
    script.gdiplus = Act::Decode;
    c32bppDIB image;
    ASSERT_TRUE(image.LoadPicture_Stream(bytes, 32, 32, 0, 0, true));
    EXPECT_EQ(image.ImageType(), 10);
    EXPECT_EQ(image.OriginalFormatBytes(), (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
}

// Negative sizes become 0. A depth of 48 or -2 becomes 32, while 8 passes unchanged. The load
// results are ignored, as all the readers decline.
TEST_F(LoadingChain, IconArgumentsAreClamped) {
    c32bppDIB image;
    image.LoadPicture_Stream(bytes, -5, 40, 0, 0, false, 48);
    EXPECT_EQ(script.iconCx, 0);
    EXPECT_EQ(script.iconCy, 40);
    EXPECT_EQ(script.iconDepth, 32);
    image.LoadPicture_Stream(bytes, 16, -1, 0, 0, false, -2);
    EXPECT_EQ(script.iconCy, 0);
    EXPECT_EQ(script.iconDepth, 32);
    image.LoadPicture_Stream(bytes, 16, 16, 0, 0, false, 8);
    EXPECT_EQ(script.iconDepth, 8);
}

TEST_F(LoadingChain, ReloadFromTheKeptBytes) {
    script.bmp = Act::Decode;
    c32bppDIB image;
    ASSERT_TRUE(image.LoadPicture_Stream(bytes));
    // The first load did not ask to keep its bytes, so the reload fails, and it must do so without
    // dropping the picture.
    EXPECT_FALSE(image.LoadPicture_FromOrignalFormat()) << "nothing kept";
    EXPECT_TRUE(image.HasImage());
    ASSERT_TRUE(image.LoadPicture_Stream(bytes, 32, 32, 0, 0, true));
    // Only the log is cleared; BMP is still set to decode. The log then shows that the reload
    // offers the kept bytes to the chain from PNG onwards, not straight to the reader that decoded
    // them before.
    script.log.clear();
    ASSERT_TRUE(image.LoadPicture_FromOrignalFormat());
    EXPECT_EQ(script.log, "png gif ico bmp ");
    EXPECT_EQ(image.OriginalFormatBytes(), bytes) << "the reload keeps the same bytes";
}

}  // namespace
