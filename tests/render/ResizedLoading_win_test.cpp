#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "HostTool_win.h"
#include "TestPaths.h"
#include "base/BinaryFile.h"
#include "image/c32bppDIB.h"
#include "render/primitives/BitmapResolution.h"
#include "render/primitives/PictureFiles_win.h"
#include "render/primitives/ResizedLoading_win.h"

namespace {

std::vector<uint8_t> PngOf(int32_t w, int32_t h, bool transparentLeft) {
    c32bppDIB image;
    image.InitializeDIB(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = transparentLeft ? w / 2 : 0; x < w; ++x) image.SetPixel(x, y, 0x0000FF);
    image.SetAlpha(transparentLeft ? 1 : 0);
    std::vector<uint8_t> png;
    image.SaveToStream_PNG(png);
    return png;
}

// The colour at a point of a picture object's bitmap.
COLORREF PixelOf(IPicture* picture, int x, int y) {
    OLE_HANDLE h = 0;
    picture->get_Handle(&h);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(h)));
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

SIZE SizeOf(IPicture* picture) {
    OLE_HANDLE h = 0;
    picture->get_Handle(&h);
    BITMAP bm{};
    GetObjectW(reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(h)), sizeof bm, &bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

TEST(ResizedLoading, PercentOfTheOwnSize) {
    const std::vector<uint8_t> png = PngOf(400, 300, false);
    ASSERT_FALSE(png.empty());
    int32_t w = -1, h = -1;
    ComPtr<IPicture> pic = LoadPictureResizedFromBytes(png, w, h, 0xFFFFFF, false, true, 50);
    ASSERT_TRUE(pic);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(SizeOf(pic.get()).cx, 200);
    EXPECT_EQ(LoadedPicture().width, 400);
    EXPECT_EQ(LoadedPicture().height, 300);
}

TEST(ResizedLoading, FittedOnTheBackColourAndTransparencyShowsIt) {
    const std::vector<uint8_t> png = PngOf(100, 50, true);
    int32_t w = 200, h = 200;
    ComPtr<IPicture> pic = LoadPictureResizedFromBytes(png, w, h, 0x00FF00, true, true, 100);
    ASSERT_TRUE(pic);
    EXPECT_EQ(PixelOf(pic.get(), 10, 10), RGB(0, 255, 0)) << "outside the picture";
    EXPECT_EQ(PixelOf(pic.get(), 60, 100), RGB(0, 255, 0)) << "the transparent half";
    EXPECT_EQ(PixelOf(pic.get(), 140, 100), RGB(255, 0, 0)) << "the opaque half (red) at (50,75)+";
}

TEST(ResizedLoading, UndecodableBytesGiveNothingAndKeepTheSize) {
    LoadedPicture() = {7, 8};
    std::vector<uint8_t> junk(100, 1);
    int32_t w = -1, h = -1;
    EXPECT_FALSE(LoadPictureResizedFromBytes(junk, w, h, 0, false, false, 100));
    EXPECT_EQ(LoadedPicture().width, 7);
    EXPECT_EQ(GetImageDimensions(L"C:\\no\\such.png").width, 0);
}

// GDI+ decodes a picture whole as it opens it: one whose header declares
// more than the picture budget (16385 x 16384, 805 MB to decode) is not
// opened, from its bytes or from its file.
TEST(ResizedLoading, APictureDeclaredOverTheBudgetIsNotOpened) {
    const std::string path = QM_FIXTURE_DIR "/hostile/jpeg-over-budget.jpg";
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes.has_value());
    int32_t w = 100, h = 100;
    EXPECT_FALSE(LoadPictureResizedFromBytes(*bytes, w, h, 0, false, false, 100));
    EXPECT_FALSE(LoadThumbnailFromBytes(*bytes, 120, 90, -1, true, true));
    w = 100, h = 100;
    EXPECT_FALSE(LoadPictureResized(std::wstring(path.begin(), path.end()), w, h, 0, false, false, 100));
    EXPECT_EQ(GetImageDimensions(std::wstring(path.begin(), path.end())).width, 0);
}

TEST(ResizedLoading, ThumbnailFillsTheBox) {
    const std::vector<uint8_t> png = PngOf(800, 600, false);
    ComPtr<IPicture> pic = LoadThumbnailFromBytes(png, 120, 90, -1, true, true);
    ASSERT_TRUE(pic);
    EXPECT_EQ(SizeOf(pic.get()).cx, 120);
    EXPECT_EQ(SizeOf(pic.get()).cy, 90);
    EXPECT_EQ(PixelOf(pic.get(), 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(pic.get(), 118, 88), RGB(255, 0, 0));
    EXPECT_EQ(LoadedPicture().width, 800);
}

TEST(PictureFiles, SaveByExtensionAndTheOtherFileRoutines) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring base = std::wstring(dir) + L"qm-pictures";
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
    EXPECT_FALSE(IsPlainFile(dir));
    EXPECT_TRUE(IsPlainFile(jpg));

    std::vector<uint8_t> hundred(100);
    for (int i = 0; i < 100; ++i) hundred[i] = static_cast<uint8_t>(i);
    ComPtr<IStream> s = BytesToStream(hundred, 10);
    ASSERT_TRUE(s);
    STATSTG st{};
    s->Stat(&st, STATFLAG_NONAME);
    EXPECT_EQ(st.cbSize.QuadPart, 90u);
    uint8_t first = 0;
    ULONG got = 0;
    s->Read(&first, 1, &got);
    EXPECT_EQ(first, 10);
    ComPtr<IStream> empty = BytesToStream({}, 0);
    ASSERT_TRUE(empty);
    empty->Stat(&st, STATFLAG_NONAME);
    EXPECT_EQ(st.cbSize.QuadPart, 0u);

    // A BMP stamped in place: pixels per metre = dpi x 39.37 rounded down
    // (96 gives 3779, 72 gives 2834) at offsets 38 and 42, nothing else
    // changed.
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(4, 4));
    const std::wstring bmp = base + L".bmp";
    ASSERT_TRUE(image.SaveToFile_Bitmap(bmp, false, 0, false));
    std::vector<uint8_t> expected = ReadWholeFile(std::wstring_view(bmp));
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

namespace {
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

}  // namespace

// The capture's snapshots: the quality set reaches the file (its tables are
// cjpeg's at that quality) on every platform, and the size follows.
TEST(PictureFiles, JpegSnapshotsTakeTheirQuality) {
    ComPtr<IPicture> pic = DetailedPicture();
    ASSERT_TRUE(pic);
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring jpg = std::wstring(dir) + L"qm-snapshot-" + std::to_wstring(GetCurrentProcessId()) + L".jpg";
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
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring gif = std::wstring(dir) + L"qm-gif-" + std::to_wstring(GetCurrentProcessId()) + L".gif";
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
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring folder = std::wstring(dir) + L"qm-picfiles-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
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
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(4, 4));
    const std::wstring bmp = folder + L"src.bmp";
    ASSERT_TRUE(image.SaveToFile_Bitmap(bmp, false, 0, false));
    std::vector<uint8_t> expected = ReadWholeFile(std::wstring_view(bmp));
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
