// Saving files under Wine: the overwrite question, safe replacement, and the
// GDI+ encoders' output decoded back by GDI+.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "base/BinaryFile.h"
#include "image/ImageTestUtil.h"
#include "image/SaveQuestions_win.h"
#include "image/c32bppDIB.h"
#include "image/cGDIPlus.h"
#include "image/JpegQualityProbe_win.h"
#include "image/cGDIPlus_win.h"
#include "image/cJPGWriter_win.h"
#include "render/HostTool_win.h"

namespace {

// Real saves go into a folder of the process's own, and the results are read back as bytes,
// decoded again or measured with host tools. The SavingFiles fixture replaces the overwrite
// question with Answer, which counts its calls and replies from a global, so no dialog can block a
// run. The free disk space, the JPEG quality probe and the view of the GDI+ encoder are overridden
// only around the saves that need them, then reset.
int g_questions = 0;
// SetUp resets the counter but not this, so a test that expects a question sets its answer first.
bool g_answerYes = false;
bool Answer(std::wstring_view) {
    ++g_questions;
    return g_answerYes;
}

// The path ends in a backslash, so callers append a file name directly and FilesIn can append its
// wildcard.
std::wstring TempFolder() {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // One folder per process: CTest runs the tests of this file side by side.
    const std::wstring folder = std::wstring(dir) + L"qm-save-test-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    // The result is ignored because the folder may already exist from an earlier call in this
    // process.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Returns a marker text when the file cannot be opened, so a missing or locked file is not
// confused with an empty one.
std::string ReadFile(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "<missing>";
    std::string s;
    // The loop calls ::ReadFile because this helper hides the Win32 function of the same name. It
    // ends at the first read that fails or returns no bytes.
    char buf[4096];
    DWORD got = 0;
    while (::ReadFile(f, buf, sizeof buf, &got, nullptr) && got) s.append(buf, got);
    CloseHandle(f);
    return s;
}

// Replaces whatever was there and closes the handle before returning, so the save under test can
// replace the file in turn.
void WriteText(const std::wstring& path, const std::string& text) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD wrote = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
    CloseHandle(f);
}

// Directories are skipped, which also drops the "." and ".." entries. A result of 1 after a save
// therefore means the target alone, with no temporary file beside it.
int FilesIn(const std::wstring& folder) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"*").c_str(), &fd);
    int n = 0;
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
}

class SavingFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TempFolder();
        target = folder + L"picture.png";
        // Windows refuses to delete a read-only file, so the attribute goes first. One may remain
        // from a run that stopped early.
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(target.c_str());
        g_questions = 0;
        OverrideOverwriteQuestion(Answer);
        ASSERT_TRUE(image.InitializeDIB(3, 2));
        image.SetPixel(0, 0, 0x0000FF);
        // A half-transparent pixel, so the PNG round trip also covers alpha.
        image.SetPixel(2, 1, 0x00FF00, 128);
    }
    void TearDown() override {
        OverrideOverwriteQuestion(nullptr);
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(target.c_str());
        // Succeeds only when the folder is empty, so it must come after the target is deleted.
        RemoveDirectoryW(folder.c_str());
    }
    std::wstring folder, target;
    c32bppDIB image;
};

TEST_F(SavingFiles, NoKeepsTheOldFileByteForByte) {
    WriteText(target, "old contents");
    g_answerYes = false;
    EXPECT_FALSE(image.SaveToFile_PNG(target));
    // Exactly one question, and the refusal came before anything was written to the target.
    EXPECT_EQ(g_questions, 1);
    EXPECT_EQ(ReadFile(target), "old contents");
    g_answerYes = true;
    EXPECT_TRUE(image.SaveToFile_PNG(target));
    // The first byte of a PNG is 0x89; the three after it spell the name.
    EXPECT_EQ(ReadFile(target).substr(1, 3), "PNG");
    EXPECT_EQ(FilesIn(folder), 1) << "no temporary file is left";
}

TEST_F(SavingFiles, WithoutPromptAReadOnlyFileIsReplaced) {
    WriteText(target, "old");
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(image.SaveToFile_PNG(target, false));
    EXPECT_EQ(g_questions, 0);
    EXPECT_EQ(ReadFile(target).substr(1, 3), "PNG");
}

TEST_F(SavingFiles, AFileHeldOpenStaysAsItWas) {
    WriteText(target, "held");
    // Share mode 0 denies every other open, including the one needed to replace or delete the
    // file.
    HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(image.SaveToFile_PNG(target, false));
    // Closed before the comparison, since ReadFile could not open the file while it is held.
    CloseHandle(held);
    EXPECT_EQ(ReadFile(target), "held");
    EXPECT_EQ(FilesIn(folder), 1) << "the temporary file is removed";
}

// A full disk under every saver of the container and the own JPEG writer:
// False, the old file byte for byte, no temporary file.
TEST_F(SavingFiles, AFullDiskLeavesTheOldFile) {
    const std::string old(20000, 'x');
    // Each saver runs with the overwrite question off, so the fixture's answer plays no part.
    const std::pair<const char*, std::function<bool()>> savers[] = {
        {"png", [&] { return image.SaveToFile_PNG(target, false); }},
        {"jpg", [&] { return image.SaveToFile_JPG(target, 80, 0, false); }},
        {"bmp", [&] { return image.SaveToFile_Bitmap(target, false, 0, false); }},
        {"gif", [&] { return image.SaveToFile_GIF(target, true, 128, false); }},
        {"tga", [&] { return image.SaveToFile_TGA(target, false, false, false, false); }},
        {"own jpeg", [&] { return EncodeJpegToFile(target, image, 80, 0); }},
    };
    for (const auto& [what, save] : savers) {
        WriteText(target, old);
        OverrideFreeDiskSpace(10);  // less than any of these files
        EXPECT_FALSE(save()) << what;
        // Reset before the save is repeated. That the same call then succeeds shows that the disk
        // limit, not the picture or the arguments, caused the failure.
        OverrideFreeDiskSpace(std::nullopt);
        EXPECT_EQ(ReadFile(target), old) << what;
        EXPECT_EQ(FilesIn(folder), 1) << what << ": no temporary file is left";
        EXPECT_TRUE(save()) << what << " with room on the disk";
        EXPECT_NE(ReadFile(target), old) << what;
    }
    // The own encoder's quality 0 encodes nothing and writes nothing.
    WriteText(target, old);
    EXPECT_FALSE(EncodeJpegToFile(target, image, 0, 0));
    EXPECT_EQ(ReadFile(target), old);
}

TEST_F(SavingFiles, EmptyNamesAndEmptyImagesAskNothing) {
    EXPECT_FALSE(image.SaveToFile_PNG(L""));
    c32bppDIB none;
    EXPECT_FALSE(none.SaveToFile_PNG(target));
    EXPECT_FALSE(none.SaveToFile_JPG(target));
    EXPECT_EQ(g_questions, 0);
    // The refused saves did not even create an empty target.
    EXPECT_EQ(ReadFile(target), "<missing>");
}

TEST_F(SavingFiles, PngRoundTripsThroughGdiPlus) {
    ASSERT_TRUE(image.SaveToFile_PNG(target));
    cGDIPlus bridge;
    c32bppDIB back;
    ASSERT_TRUE(bridge.LoadWithGdiPlus(std::u16string(target.begin(), target.end()), {}, back, 0));
    ASSERT_EQ(back.Width(), 3);
    ASSERT_EQ(back.Height(), 2);
    // Compared exactly, because PNG loses nothing. Green 255 at alpha 128 is stored premultiplied
    // as 128, becomes 255 again in the file and 128 once more after loading.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(StoredPixel(back, x, y), StoredPixel(image, x, y)) << x << "," << y;
}

// GDI+ writes no text chunk for this picture; the own writer writes the
// stored title, and after discarding the store GDI+ writes again.
TEST_F(SavingFiles, PngPropertiesChooseTheOwnWriter) {
    // Joined from pieces because a null inside one literal would end the string there.
    const std::string title = std::string("tEXtTitle") + '\0' + "Quay";
    // The save without a title comes first, to show that the text found later is due to the
    // property.
    ASSERT_TRUE(image.SaveToFile_PNG(target, false));
    EXPECT_EQ(ReadFile(target).find(title), std::string::npos);
    ASSERT_TRUE(image.PngPropertySet(kPngTitle, std::u16string(u"Quay")));
    ASSERT_TRUE(image.SaveToFile_PNG(target, false));
    EXPECT_NE(ReadFile(target).find(title), std::string::npos);
    ASSERT_TRUE(image.PngPropertySet(-1));
    ASSERT_TRUE(image.SaveToFile_PNG(target, false));
    EXPECT_EQ(ReadFile(target).find(title), std::string::npos);
}

// Left column transparent, the rest opaque blue; the JPEG shows the fill.
TEST(SavingJpeg, TransparentPartsTakeTheFillColour) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(32, 16));
    // The halves meet at x = 16, a multiple of the 8 and 16 pixel blocks of JPEG, so the hard edge
    // falls between blocks and does not disturb either side.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) image.SetPixel(x, y, 0xFF0000);
    image.SetAlpha(1);
    struct Case { int32_t fill; uint8_t b, g, r; };
    // Fill colours are 0xBBGGRR while the expected bytes are listed as blue, green, red: 0x0000FF
    // must come back as 0, 0, 255.
    for (Case c : {Case{0, 0, 0, 0}, Case{0x0000FF, 0, 0, 255}}) {
        std::vector<uint8_t> jpeg;
        cGDIPlus bridge;
        ASSERT_TRUE(bridge.SaveToJPG(jpeg, image, 90, c.fill));
        // FF D8 is the marker that opens every JPEG stream.
        ASSERT_EQ(jpeg[0], 0xFF);
        ASSERT_EQ(jpeg[1], 0xD8);
        c32bppDIB back;
        ASSERT_TRUE(bridge.LoadWithGdiPlus(u"", jpeg, back, 0));
        // Both samples lie well inside their halves, away from the edge; the margin of 8 allows
        // for JPEG loss.
        const auto left = StoredPixel(back, 4, 8), right = StoredPixel(back, 28, 8);
        EXPECT_NEAR(left[0], c.b, 8) << c.fill;
        EXPECT_NEAR(left[1], c.g, 8) << c.fill;
        EXPECT_NEAR(left[2], c.r, 8) << c.fill;
        EXPECT_NEAR(right[0], 255, 8);
        EXPECT_NEAR(right[2], 0, 8);
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(image.SaveToStream_JPG(bytes));
    EXPECT_EQ(StoredPixel(image, 4, 8), (std::array<uint8_t, 4>{0, 0, 0, 0})) << "saving never changes the pixels";
}

namespace {
// Detail in every 8 x 8 block, so that the quality shows in the size.
void FillWithDetail(c32bppDIB& image, int32_t w, int32_t h) {
    // On failure this assertion leaves only the helper, not the test that called it.
    ASSERT_TRUE(image.InitializeDIB(w, h));
    // A fixed seed gives the same pixels on every run, so file sizes can be compared.
    uint32_t seed = 12345;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Takes bits 16 to 21, because the low bits of such a generator repeat quickly. The
            // noise lies between 0 and 63.
            const auto noise = static_cast<uint8_t>((seed >> 16) & 0x3F);
            // At 96 x 64 nothing wraps: the largest values are 95 * 2 + 63 = 253, 63 * 3 + 63 =
            // 252 and 158 + 63 = 221. Larger pictures would wrap past 255.
            StorePixel(image, x, y, static_cast<uint8_t>(x * 2 + noise), static_cast<uint8_t>(y * 3 + noise),
                       static_cast<uint8_t>((x + y) + noise), 255);
        }
    image.SetAlpha(0);
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

// The quality a user sets is the quality written, on every platform: the
// size grows with it, and its tables are cjpeg's at that quality. Below
// 30 is written at 30 and above 100 at 100; a resolution on both axes
// reaches the density fields.
TEST(SavingJpeg, TheQualityAndResolutionReachTheFile) {
    c32bppDIB image;
    FillWithDetail(image, 96, 64);
    const struct {
        int32_t asked, written;
    } cases[] = {{10, 30}, {30, 30}, {95, 95}, {150, 100}};
    const std::wstring target = TempFolder() + L"quality.jpg";
    std::vector<size_t> sizes;
    for (const auto& c : cases) {
        ASSERT_TRUE(image.SaveToFile_JPG(target, c.asked, 0, false)) << c.asked;
        const std::string bytes = ReadFile(target);
        sizes.push_back(bytes.size());
        const std::optional<int> estimate = HostJpegQuality(Bytes(bytes));
        // Skipping leaves the whole test, so on a host without these tools the size and resolution
        // checks below do not run either.
        if (!estimate) GTEST_SKIP() << "no cjpeg and djpeg on the host";
        EXPECT_EQ(*estimate, c.written) << "asked " << c.asked;
    }
    EXPECT_EQ(sizes[0], sizes[1]) << "10 is written as 30";
    // Sizes are in the order of the cases: index 1 is quality 30, index 2 is 95.
    EXPECT_GT(sizes[2], sizes[1] * 2) << "95 against 30";

    const struct {
        float x, y;
        const char* seen;  // ImageMagick's %x %y %U
    } resolutions[] = {{300, 300, "300 300 PixelsPerInch"}, {72, 144, "72 144 PixelsPerInch"}};
    // The unequal pair, 72 and 144, would reveal swapped axes, which 300 by 300 cannot.
    for (const auto& r : resolutions) {
        ASSERT_TRUE(image.SaveToFile_JPG(target, 80, 0, false, r.x, r.y));
        // The command runs on the host, so the saved bytes are first copied to a file there.
        const auto seen =
            RunHostCommand("identify -format '%x %y %U' " + WriteHostFile("dpi.jpg", Bytes(ReadFile(target))));
        ASSERT_TRUE(seen);
        EXPECT_EQ(*seen, r.seen);
    }
    DeleteFileW(target.c_str());
}

namespace {
// -1 means that no GDI+ encoding was seen, -2 that one was seen without exactly one parameter.
int32_t g_encodedQuality = -1;
void SeeQuality(Gdiplus::GpImage*, const CLSID&, const Gdiplus::EncoderParameters* params) {
    g_encodedQuality = params && params->Count == 1 ? static_cast<int32_t>(*static_cast<ULONG*>(params->Parameter[0].Value)) : -2;
}
}  // namespace

// Where the probe finds that GDI+ honours the quality, GDI+ encodes (at the
// limited quality); where it does not, the own encoder writes the stream,
// at the same limited quality and with the density fields.
TEST(SavingJpeg, TheProbeChoosesTheEncoder) {
    c32bppDIB image;
    FillWithDetail(image, 24, 16);
    for (const bool honours : {true, false}) {
        OverrideJpegQualityProbe(honours);
        // Reset in each round, or the 30 from the first would still be there in the second, where
        // GDI+ must not encode.
        g_encodedQuality = -1;
        ObserveImageEncoding(SeeQuality);
        std::vector<uint8_t> out;
        EXPECT_TRUE(cGDIPlus().SaveToJPG(out, image, 10, 0, 0, 96, 96)) << honours;
        ObserveImageEncoding(nullptr);
        EXPECT_EQ(g_encodedQuality, honours ? 30 : -1) << honours;
        std::vector<uint8_t> own;
        // The reference is the own encoder's output at 30, the limit for the requested 10, with
        // the same density. Equal bytes mean that it wrote the stream; with GDI+ encoding they
        // have to differ.
        ASSERT_TRUE(EncodeJpeg(image, 30, 0, 96, 96, own));
        EXPECT_EQ(out == own, !honours) << honours;
    }
    OverrideJpegQualityProbe(std::nullopt);
}

TEST(SavingPng, ResolutionIsWrittenOnlyWithBothValues) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(1, 1));
    cGDIPlus bridge;
    std::vector<uint8_t> png;
    // Finds the chunk by its type and returns the horizontal value that follows it, or -1 when
    // there is no such chunk.
    auto hasPhys = [&] {
        const std::string s(png.begin(), png.end());
        const size_t at = s.find("pHYs");
        // Written as a long so that both returns have one type, which a lambda without a declared
        // return type requires.
        if (at == std::string::npos) return -1L;
        // pixels per metre, big-endian
        return static_cast<long>((png[at + 4] << 24) | (png[at + 5] << 16) | (png[at + 6] << 8) | png[at + 7]);
    };
    ASSERT_TRUE(bridge.SaveToPNG(png, image, 0, 300, 300));
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 4), (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
    // The chunk counts pixels per metre: 300 / 0.0254 is about 11811.
    EXPECT_NEAR(hasPhys(), 11811, 1) << "300 dpi";
    ASSERT_TRUE(bridge.SaveToPNG(png, image, 0, 300, 0));
    // With the vertical value 0 the requested 300 must not appear; a missing chunk and one with
    // another density both pass.
    EXPECT_NE(hasPhys(), 11811);
}

}  // namespace
