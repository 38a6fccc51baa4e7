#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "HostTool_win.h"
#include "ProcessScratch.h"
#include "base/BinaryFile.h"
#include "image/c32bppDIB.h"
#include "render/PngTestPictures.h"
#include "render/primitives/BitmapResolution.h"
#include "render/primitives/PictureFiles_win.h"
#include "render/primitives/ResizedLoading_win.h"

namespace {

// A file or folder of that name in this test process's scratch folder.
std::wstring ScratchPath(const wchar_t* name) { return (ProcessScratchDir() / name).wstring(); }

// A 4 x 4 bitmap saved as `path`: its bytes, none when it was not saved.
std::vector<uint8_t> SmallBitmapSavedAs(const std::wstring& path) {
    c32bppDIB image;
    if (!image.InitializeDIB(4, 4) || !image.SaveToFile_Bitmap(path, false, 0, false)) return {};
    return ReadWholeFile(std::wstring_view(path));
}

TEST(PictureFiles, SaveByExtensionAndTheOtherFileRoutines) {
    const std::wstring base = ScratchPath(L"pictures");
    const std::vector<uint8_t> png = PngOf(40, 30, false);
    int32_t w = -1, h = -1;
    ComPtr<IPicture> pic = LoadPictureResizedFromBytes(png, w, h, 0xFFFFFF, false, true, 100);
    ASSERT_TRUE(pic);

    const std::wstring tif = base + L".tif";
    DeleteFileW(tif.c_str());
    EXPECT_FALSE(SavePictureAs(pic.get(), tif, L".tif", 85, 24, 6, 0, 0));
    EXPECT_FALSE(IsPlainFile(tif)) << "an extension without encoder writes nothing";

    const std::wstring tiff = base + L".tiff";
    EXPECT_TRUE(SavePictureAs(pic.get(), tiff, L".TIFF", 85, 24, 6, 0, 0));
    EXPECT_EQ(GetImageDimensions(tiff).width, 40);
    const std::wstring jpg = base + L".jpg";
    EXPECT_TRUE(SavePictureAs(pic.get(), jpg, L".jpg", 85, 24, 6, 0, 0));
    const std::vector<uint8_t> bytes = ReadWholeFile(std::wstring_view(jpg));
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);

    EXPECT_TRUE(ReadWholeFile(std::wstring_view(base + L".missing")).empty());
    EXPECT_FALSE(IsPlainFile(L""));
    EXPECT_FALSE(IsPlainFile(ProcessScratchDir().wstring()));
    EXPECT_TRUE(IsPlainFile(jpg));

    // A BMP stamped in place: pixels per metre = dpi x 39.37 rounded down
    // (96 gives 3779, 72 gives 2834) at offsets 38 and 42, nothing else
    // changed.
    const std::wstring bmp = base + L".bmp";
    std::vector<uint8_t> expected = SmallBitmapSavedAs(bmp);
    ASSERT_GT(expected.size(), 46u);
    const uint8_t fields[8] = {0xC3, 0x0E, 0, 0, 0x12, 0x0B, 0, 0};  // 3779 and 2834, little-endian
    std::copy(std::begin(fields), std::end(fields), expected.begin() + 38);
    SetBitmapResolution(bmp, bmp, 96, 72);
    EXPECT_EQ(ReadWholeFile(std::wstring_view(bmp)), expected);
    DeleteFileW(bmp.c_str());
    DeleteFileW(tif.c_str());
    DeleteFileW(tiff.c_str());
    DeleteFileW(jpg.c_str());
}

// A 64 x 48 picture with detail in every block, as a picture object.
ComPtr<IPicture> DetailedPicture() {
    c32bppDIB image;
    EXPECT_TRUE(image.InitializeDIB(64, 48));
    uint32_t seed = 99;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int32_t noise = static_cast<int32_t>((seed >> 16) & 0x3F);
            image.SetPixel(x, y, (x * 3 + noise) | ((y * 4 + noise) << 8) | (((x + y) * 2 & 0xFF) << 16));
        }
    std::vector<uint8_t> png;
    EXPECT_TRUE(image.SaveToStream_PNG(png));
    int32_t w = -1, h = -1;
    return LoadPictureResizedFromBytes(png, w, h, 0xFFFFFF, false, true, 100);
}

// The capture's snapshots: the quality set reaches the file (its tables are
// cjpeg's at that quality) on every platform, and the size follows.
TEST(PictureFiles, JpegSnapshotsTakeTheirQuality) {
    ComPtr<IPicture> pic = DetailedPicture();
    ASSERT_TRUE(pic);
    const std::wstring jpg = ScratchPath(L"snapshot.jpg");
    std::vector<size_t> sizes;
    for (const int32_t quality : {30, 95}) {
        ASSERT_TRUE(SavePictureAs(pic.get(), jpg, L".jpg", quality, 24, 6, 0, 0));
        const std::vector<uint8_t> bytes = ReadWholeFile(std::wstring_view(jpg));
        sizes.push_back(bytes.size());
        const std::optional<int> seen = HostJpegQuality(bytes);
        if (!seen) GTEST_SKIP() << "no cjpeg and djpeg on the host";
        EXPECT_EQ(*seen, quality);
        c32bppDIB back;
        ASSERT_TRUE(back.LoadPicture_Stream(bytes));
        EXPECT_EQ(back.Width(), 64);
        EXPECT_EQ(back.Height(), 48);
    }
    EXPECT_GT(sizes[1], sizes[0] * 2);
    DeleteFileW(jpg.c_str());
}

// A GIF save through GDI+ either writes a GIF that holds the picture or
// fails and leaves no file; Wine's encoder, which leaves a GIF without an
// image, was reported as saved.
TEST(PictureFiles, AGifWithoutItsPictureIsNoSave) {
    ComPtr<IPicture> pic = DetailedPicture();
    ASSERT_TRUE(pic);
    const std::wstring gif = ScratchPath(L"saved.gif");
    DeleteFileW(gif.c_str());
    if (!RunHostCommand("identify -version")) GTEST_SKIP() << "no ImageMagick on the host";
    if (SavePictureAs(pic.get(), gif, L".gif", 85, 24, 6, 0, 0)) {
        const auto seen =
            RunHostCommand("identify -format '%w %h' " + WriteHostFile("saved.gif", ReadWholeFile(std::wstring_view(gif))));
        ASSERT_TRUE(seen) << "ImageMagick finds no picture in the GIF";
        EXPECT_EQ(*seen, "64 48");
    } else {
        EXPECT_FALSE(IsPlainFile(gif));
    }
    DeleteFileW(gif.c_str());
}

// Every save of these routines is written whole before it replaces the
// target: a full disk leaves an old file as it was, and a shorter new file
// keeps nothing of a longer old one.
TEST(PictureFiles, SavesReplaceTheTargetWholeOrNotAtAll) {
    const std::wstring folder = ScratchPath(L"picfiles") + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const auto fileCount = [&] {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((folder + L"*").c_str(), &fd);
        int n = 0;
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
        } while (FindNextFileW(h, &fd));
        FindClose(h);
        return n;
    };
    const std::vector<uint8_t> old(20000, 0x33);
    const std::wstring target = folder + L"old.bin";
    const auto read = [&] { return ReadWholeFile(std::wstring_view(target)); };

    int32_t w = -1, h = -1;
    ComPtr<IPicture> pic = LoadPictureResizedFromBytes(PngOf(40, 30, false), w, h, 0xFFFFFF, false, true, 100);
    ASSERT_TRUE(pic);
    for (const wchar_t* ext : {L".jpg", L".png", L".gif", L".tiff"}) {
        ASSERT_TRUE(ReplaceWholeFile(std::filesystem::path(target), old));
        OverrideFreeDiskSpace(10);  // less than any of these files
        EXPECT_FALSE(SavePictureAs(pic.get(), target, ext, 85, 24, 6, 0, 0)) << ext;
        OverrideFreeDiskSpace(std::nullopt);
        EXPECT_EQ(read(), old) << ext;
        EXPECT_EQ(fileCount(), 1) << ext << ": no temporary file is left";
        // Wine's GDI+ GIF encoder writes no picture: that save fails and
        // leaves the old file (the next test).
        if (SavePictureAs(pic.get(), target, ext, 85, 24, 6, 0, 0))
            EXPECT_LT(read().size(), old.size()) << ext << ": nothing of the old file is left";
        else
            EXPECT_EQ(std::wstring(ext), L".gif");
    }

    // Resolution stamping: the target becomes exactly the stamped source.
    const std::wstring bmp = folder + L"src.bmp";
    std::vector<uint8_t> expected = SmallBitmapSavedAs(bmp);
    ASSERT_GT(expected.size(), 46u);
    SetBitmapResolutionBytes(expected, 96, 72);
    ASSERT_TRUE(ReplaceWholeFile(std::filesystem::path(target), old));
    OverrideFreeDiskSpace(10);
    SetBitmapResolution(bmp, target, 96, 72);
    OverrideFreeDiskSpace(std::nullopt);
    EXPECT_EQ(read(), old) << "a full disk leaves the target";
    SetBitmapResolution(bmp, target, 96, 72);
    EXPECT_EQ(read(), expected) << "the old target's tail is gone";
    SetBitmapResolution(bmp, bmp, 96, 72);
    EXPECT_EQ(ReadWholeFile(std::wstring_view(bmp)), expected) << "the source itself";
    DeleteFileW(bmp.c_str());
    DeleteFileW(target.c_str());
    EXPECT_EQ(fileCount(), 0);
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
