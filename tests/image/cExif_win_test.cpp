/*
 * Checks on Windows how GDI+ property records are bounds-checked and how cExif loads, draws and
 * saves JPEG pictures. The record test builds its buffer by hand, while the cExif tests load
 * fixture pictures and compare the facts, the pixels drawn into a memory bitmap, or the file
 * written. Saving releases the loaded picture, so a test that goes on with the same object has to
 * load again first. Files written to the temporary folder are removed at the end of their test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "TestPaths.h"
#include "base/BinaryFile.h"
#include "base/BitmapInfo_win.h"
#include "base/Text.h"
#include "image/GDIPPropertyItem_win.h"
#include "image/cExif.h"

namespace {

std::u16string Fixture(const char* name) { return Utf8ToU16(std::string(QM_FIXTURE_DIR "/exif/") + name); }

TEST(GDIPPropertyItemWin, RecordsAreReadInsideTheirBuffer) {
    // The record, then its value, as GdipGetPropertyItem fills a buffer.
    alignas(8) uint8_t buffer[sizeof(Gdiplus::PropertyItem) + 4] = {};
    Gdiplus::PropertyItem record{};
    record.id = 0x010F;
    record.length = 4;
    record.type = 2;
    // The value pointer must lead into the same buffer, right behind the record, because the
    // reader checks it against the buffer's bounds.
    record.value = buffer + sizeof(record);
    std::memcpy(buffer, &record, sizeof(record));
    std::memcpy(buffer + sizeof(record), "Cam", 4);
    GDIPPropertyItem item = PropertyItemFromGdiplus(buffer);
    EXPECT_EQ(item.ID(), 0x010Fu);
    EXPECT_EQ(item.ParseString(), u"Cam");

    record.length = 5;  // one byte past the buffer
    std::memcpy(buffer, &record, sizeof(record));
    item = PropertyItemFromGdiplus(buffer);
    EXPECT_EQ(item.Length(), 5);
    EXPECT_EQ(item.DataBufferSize(), 0) << "the value is not taken";

    record.length = 4;
    record.value = buffer + sizeof(buffer);  // outside
    std::memcpy(buffer, &record, sizeof(record));
    EXPECT_EQ(PropertyItemFromGdiplus(buffer).DataBufferSize(), 0);
    // One byte less than a whole record leaves nothing that can be read, so even the ID stays 0.
    EXPECT_EQ(PropertyItemFromGdiplus(std::span(buffer, sizeof(record) - 1)).ID(), 0u);
}

TEST(cExifWin, ImageFactsComeFromGdiPlus) {
    cExif exif;
    ASSERT_TRUE(exif.Load(Fixture("exif-mm.jpg")));
    EXPECT_EQ(exif.Width(), 16);
    EXPECT_EQ(exif.Height(), 8);
    EXPECT_EQ(exif.PixelFormat(), u"24bppRGB");
    EXPECT_EQ(exif.FileType(), u"JPEG");
    EXPECT_EQ(exif.PaletteSize() >= 0, true);

    // Drawing at (2, 3) at its own size.
    HDC dc = CreateCompatibleDC(nullptr);
    // The negative height makes the rows run from the top down, so the pixel at column x, row y is
    // px[y * 20 + x]. The 16 x 8 picture drawn at (2, 3) covers columns 2 to 17 and rows 3 to 10,
    // which takes in the probe at column 3, row 4.
    BITMAPINFO bi = BitmapInfo32(20, -12);
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    exif.PaintDC(dc, 2, 3);
    // GDI may batch drawing calls, so they must be flushed before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* px = static_cast<const uint32_t*>(bits);
    EXPECT_EQ(px[0], 0u) << "outside the picture";
    EXPECT_NE(px[4 * 20 + 3] & 0xFFFFFF, 0u) << "inside the picture";
    // A bitmap cannot be deleted while it is selected into a device context, so the old object
    // goes back first.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

// GdipSetPropertyItem is not implemented by Wine: the setters then change
// nothing, and saving writes the picture without them.
TEST(cExifWin, SaveWritesAJpegAndReleasesThePicture) {
    cExif exif;
    ASSERT_TRUE(exif.Load(Fixture("exif-ii.jpg")));
    exif.SetEXIFartist(u"Someone Else");
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring name = std::wstring(dir) + L"qm_exif_save.jpg";
    ASSERT_TRUE(exif.Save(std::u16string(name.begin(), name.end()), 90));
    EXPECT_EQ(exif.EXIFmake(), u"") << "released after saving";
    cExif again;
    ASSERT_TRUE(again.Load(std::u16string(name.begin(), name.end())));
    EXPECT_EQ(again.Width(), 16);
    DeleteFileW(name.c_str());
}

// The file is encoded in memory and replaced whole: a full disk leaves the
// old file as it was, and the picture's own file (which GDI+ holds open
// while the picture is loaded) can be saved over.
TEST(cExifWin, SaveReplacesTheFileWholeOrNotAtAll) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring folder = std::wstring(dir) + L"qm-exif-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring name = folder + L"photo.jpg";
    const std::u16string name16(name.begin(), name.end());
    const std::vector<uint8_t> old(20000, 0x5A);
    ASSERT_TRUE(ReplaceWholeFile(std::filesystem::path(name), old));
    cExif exif;
    ASSERT_TRUE(exif.Load(Fixture("exif-ii.jpg")));
    // With 100 bytes reported as free the new JPEG cannot fit, so the save must fail before the
    // old file is touched. The override has to be lifted again, or the later save would fail too.
    OverrideFreeDiskSpace(100);
    EXPECT_FALSE(exif.Save(name16, 90));
    OverrideFreeDiskSpace(std::nullopt);
    EXPECT_EQ(ReadWholeFile(std::filesystem::path(name)), old);

    const std::u16string fixture = Fixture("exif-ii.jpg");
    ASSERT_TRUE(CopyFileW(std::wstring(fixture.begin(), fixture.end()).c_str(), name.c_str(), FALSE));
    ASSERT_TRUE(exif.Load(name16));
    EXPECT_TRUE(exif.Save(u"", 90)) << "saved over the file it was loaded from";
    {
        cExif again;
        ASSERT_TRUE(again.Load(name16));
        EXPECT_EQ(again.Width(), 16);
    }
    DeleteFileW(name.c_str());
    RemoveDirectoryW(folder.c_str());
    // A directory can be removed only when it is empty, so a leftover temporary file would keep
    // the folder in existence.
    EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES) << "no temporary file was left";
}

}  // namespace
