// Loading files, clipboard file lists and picture objects under Wine.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "TestPaths.h"
#include "base/BitmapInfo_win.h"
#include "base/WinHandles_win.h"
#include "image/GdiSelection_win.h"
#include "image/ImageTestUtil.h"
#include "image/c32bppDIB.h"

namespace {

// The tests load pictures from disk files, clipboard lists and bitmaps, byte streams and null
// objects, and check what ends up in a c32bppDIB. Small helpers or the image's own savers prepare
// much of the input; a load member then runs, and size, type number and stored pixels are
// compared. Several tests put a small picture in place first, because a failed load keeps or
// destroys the old picture depending on how far it gets. The clipboard test is one ordered
// sequence whose steps replace each other's clipboard contents.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
// Wide copies char by char without decoding, so the fixture path has to be plain ASCII.
const std::wstring kJpeg = Wide(std::string(QM_FIXTURE_DIR) + "/loading/solid-40x30.jpg");

// Writes a file of exactly the given length, filled with 0x11, into the temporary folder. An older
// file of that name is overwritten, and the caller deletes the new one.
std::wstring TempFile(const wchar_t* name, size_t bytes) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring path = std::wstring(dir) + name;
    // Share mode 0 keeps everyone else out while this handle is open, so it must be closed before
    // the path is handed to a loader.
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::vector<uint8_t> data(bytes, 0x11);
    DWORD written = 0;
    WriteFile(f, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(f);
    return path;
}

TEST(LoadPictureFile, AJpegLoadsThroughGdiPlus) {
    c32bppDIB image;
    ASSERT_TRUE(image.LoadPicture_File(kJpeg));
    EXPECT_EQ(image.Width(), 40);
    EXPECT_EQ(image.Height(), 30);
    EXPECT_EQ(image.ImageType(), 10);
    EXPECT_EQ(image.Alpha(), 0);
    // ImageMagick decodes the solid colour as RGB 48,97,192.
    const auto p = StoredPixel(image, 10, 10);
    // Stored bytes run blue, green, red, alpha, so the 192 of the blue channel comes first. The
    // margin of 3 allows for JPEG loss.
    EXPECT_NEAR(p[0], 192, 3);
    EXPECT_NEAR(p[1], 97, 3);
    EXPECT_NEAR(p[2], 48, 3);
    EXPECT_EQ(p[3], 255);
    EXPECT_TRUE(image.OriginalFormatBytes().empty());
}

TEST(LoadPictureFile, KeptBytesOfAGdiPlusPictureAreAPng) {
    c32bppDIB image;
    // The last argument asks for the original bytes to be kept; the test above leaves it out and
    // finds none.
    ASSERT_TRUE(image.LoadPicture_File(kJpeg, 32, 32, true));
    const std::vector<uint8_t>& kept = image.OriginalFormatBytes();
    ASSERT_GT(kept.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(kept.begin(), kept.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
    // And the kept PNG reloads to the same picture.
    ASSERT_TRUE(image.LoadPicture_FromOrignalFormat());
    EXPECT_EQ(image.Width(), 40);
    EXPECT_EQ(image.OriginalFormatBytes(), kept);
}

TEST(LoadPictureFile, ShortAndMissingFiles) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(3, 3));
    const std::wstring short56 = TempFile(L"qm-56.bin", 56);
    EXPECT_FALSE(image.LoadPicture_File(short56));
    EXPECT_TRUE(image.HasImage()) << "56 bytes: refused, the picture stays";
    EXPECT_FALSE(image.LoadPicture_File(L"C:\\no\\such\\file.png"));
    EXPECT_TRUE(image.HasImage());
    // The 3 x 3 picture has survived both refusals above, so if it is gone after the next call,
    // that call removed it.
    const std::wstring junk57 = TempFile(L"qm-57.bin", 57);
    EXPECT_FALSE(image.LoadPicture_File(junk57));
    EXPECT_FALSE(image.HasImage()) << "57 bytes go through the chain, which destroys the picture first";
    DeleteFileW(short56.c_str());
    DeleteFileW(junk57.c_str());
}

// Puts a CF_HDROP list of wide names on the clipboard.
bool PutFileList(const std::vector<std::wstring>& names) {
    // Starts at 1 for the extra null that ends the whole list; each name adds its own terminator.
    // A single name of 8 characters needs 1 + 8 + 1 = 10.
    size_t chars = 1;
    for (const auto& n : names) chars += n.size() + 1;
    // Clipboard memory has to be movable. Zero filling matters too: the copy loop writes no
    // terminators and relies on the zeros already there.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* df = static_cast<DROPFILES*>(GlobalLock(mem));
    // The list is found through this offset from the start of the structure, and here it follows
    // directly.
    df->pFiles = sizeof(DROPFILES);
    df->fWide = TRUE;
    auto* p = reinterpret_cast<wchar_t*>(reinterpret_cast<uint8_t*>(df) + sizeof(DROPFILES));
    for (const auto& n : names) {
        std::memcpy(p, n.c_str(), n.size() * sizeof(wchar_t));
        p += n.size() + 1;
    }
    GlobalUnlock(mem);
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // Once this succeeds the system owns the memory, so it is neither freed nor touched again
    // here.
    const bool ok = SetClipboardData(CF_HDROP, mem) != nullptr;
    CloseClipboard();
    return ok;
}

// The clipboard is shared by every test process of the Wine session, so all
// clipboard checks run in this one test.
TEST(LoadPictureClipboard, FileListsAndPictures) {
    // Only the second name is ever opened; the others just have to be listed. The third has
    // characters outside ASCII, which would not survive a narrow conversion.
    ASSERT_TRUE(PutFileList({L"C:\\a.png", kJpeg, L"C:\\图片.jpg"}));
    std::vector<std::wstring> names;
    ASSERT_EQ(c32bppDIB::GetPastedFileNames(names), 3);
    EXPECT_EQ(names[2], L"C:\\图片.jpg");
    c32bppDIB image;
    // No list can have -1 entries, so the 3 checked below must have been written by the call.
    int32_t count = -1;
    EXPECT_TRUE(image.LoadPicture_PastedFiles(0, 32, 32, false, 32, &count));
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(image.HasImage()) << "index 0 only counts";
    // Indexes start at 1: with three names 4 is out of range, and 2 is the JPEG.
    EXPECT_FALSE(image.LoadPicture_PastedFiles(4));
    EXPECT_TRUE(image.LoadPicture_PastedFiles(2));
    EXPECT_EQ(image.Width(), 40);

    ASSERT_TRUE(image.InitializeDIB(2, 2));
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    EXPECT_FALSE(image.LoadPicture_ClipBoard());
    EXPECT_TRUE(image.HasImage()) << "no picture on the clipboard: the current one stays";

    // A bitmap put on the clipboard comes back through the BMP conversion.
    HBITMAP bmp = nullptr;
    {
        // The block ends the selection and both DCs before the bitmap goes to the clipboard,
        // because a bitmap still selected into a DC must not be handed over.
        const WindowDC screen(nullptr);
        // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one
        // compatible with it could not store red.
        bmp = CreateCompatibleBitmap(screen.get(), 6, 4);
        const UniqueMemoryDC mem(CreateCompatibleDC(screen.get()));
        const GdiSelection selected(mem.get(), bmp);
        const RECT all{0, 0, 6, 4};
        const UniqueGdiObject red(CreateSolidBrush(RGB(255, 0, 0)));
        FillRect(mem.get(), &all, static_cast<HBRUSH>(red.get()));
    }
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // From here the system owns the bitmap, so there is no DeleteObject for it.
    ASSERT_TRUE(SetClipboardData(CF_BITMAP, bmp));
    CloseClipboard();
    ASSERT_TRUE(image.LoadPicture_ClipBoard());
    EXPECT_EQ(image.Width(), 6);
    EXPECT_EQ(image.Height(), 4);
    EXPECT_EQ(StoredPixel(image, 3, 2), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// Files of each own format go through the chain to their reader.
TEST(LoadPictureFile, EveryFormatThroughTheChain) {
    c32bppDIB source;
    ASSERT_TRUE(source.InitializeDIB(5, 3));
    // Colours are 0xBBGGRR: red and green in opposite corners, blue in the middle. A reader that
    // swaps channels or flips rows or columns fails the checks below.
    source.SetPixel(0, 0, 0x0000FF);
    source.SetPixel(4, 2, 0x00FF00);
    source.SetPixel(2, 1, 0xFF0000);
    std::vector<uint8_t> bytes;
    for (int format = 0; format < 3; ++format) {
        bytes.clear();
        int32_t type = 0;
        if (format == 0) { ASSERT_TRUE(source.SaveToStream_Bitmap(bytes)); type = 1; }
        if (format == 1) { ASSERT_TRUE(source.SaveToStream_GIF(bytes)); type = 9; }
        if (format == 2) { ASSERT_TRUE(source.SaveToStream_TGA(bytes)); type = 128; }
        c32bppDIB back;
        ASSERT_TRUE(back.LoadPicture_Stream(bytes)) << format;
        EXPECT_EQ(back.ImageType(), type) << format;
        EXPECT_EQ(back.Width(), 5) << format;
        EXPECT_EQ(back.GetPixel(0, 0), 0x0000FF) << format;
        EXPECT_EQ(back.GetPixel(4, 2), 0x00FF00) << format;
        EXPECT_EQ(back.GetPixel(2, 1), 0xFF0000) << format;
    }
    c32bppDIB png;
    const std::string path = std::string(QM_FIXTURE_DIR) + "/pngsuite/basn6a08.png";
    // For a PNG the kept bytes are the file itself, whereas the JPEG above was kept as a newly
    // made PNG.
    ASSERT_TRUE(png.LoadPicture_File(std::wstring(path.begin(), path.end()), 32, 32, true));
    EXPECT_EQ(png.ImageType(), 10);
    EXPECT_EQ(png.Width(), 32);
    EXPECT_EQ(png.OriginalFormatBytes().size(), 184u) << "the whole file is kept";
}

// Every format the chain reads is drawn by Render onto a device: each pixel
// on the white device is the loaded pixel laid over white.
TEST(LoadPictureFile, EveryFormatIsDrawnWithRender) {
    const std::string fixtures = QM_FIXTURE_DIR;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> sources;
    for (const char* name : {"/bmp/rgb24.bmp", "/gif/transp.gif", "/ico/sizes.ico", "/loading/solid-40x30.jpg"})
        sources.push_back({name, ReadTestFile(fixtures + name)});
    sources.push_back({"basn6a08.png", ReadTestFile(std::string(QM_FIXTURE_DIR) + "/pngsuite/basn6a08.png")});
    c32bppDIB tgaSource;
    ASSERT_TRUE(tgaSource.InitializeDIB(4, 3));
    // A half-transparent pixel, so that blending is tested as well as plain copying.
    tgaSource.SetPixel(1, 1, 0x3366CC, 128);
    tgaSource.SetPixel(3, 2, 0x00FF00);
    std::vector<uint8_t> tga;
    ASSERT_TRUE(tgaSource.SaveToStream_TGA(tga));
    sources.push_back({"tga", tga});

    constexpr int kSize = 64;
    // The negative height makes the rows run top-down, so row y starts at y * kSize * 4 in the
    // section's memory.
    BITMAPINFO info = BitmapInfo32(kSize, -kSize);
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    for (const auto& [name, bytes] : sources) {
        SCOPED_TRACE(name);
        c32bppDIB image;
        ASSERT_TRUE(image.LoadPicture_Stream(bytes));
        // Pictures are drawn at column 1, so 63 is the widest that fits. With a wider one the
        // comparison would run on into the next row.
        ASSERT_LE(image.Width(), kSize - 1);
        // White again for each picture, or remains of the previous one would be counted as errors.
        std::memset(bits, 0xFF, kSize * kSize * 4);
        RenderOptions at;
        at.destX = 1;
        at.destY = 1;
        ASSERT_TRUE(image.Render(dc, at));
        // GDI may batch drawing calls; the section's memory can be read only after they are
        // flushed.
        GdiFlush();
        const auto* device = static_cast<const uint8_t*>(bits);
        int wrong = 0;
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x) {
                const auto px = StoredPixel(image, x, y);  // premultiplied
                const uint8_t* got = device + ((y + 1) * kSize + x + 1) * 4;
                // Example: red 204 at alpha 128 is stored premultiplied as about 102, and over
                // white gives 102 + 255 - 128 = 229. A difference of up to 2 is accepted as
                // rounding.
                for (int c = 0; c < 3; ++c)
                    if (std::abs(int(got[c]) - (px[c] + 255 - px[3])) > 2) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(device[0], 0xFF) << "nothing drawn outside the picture";
    }
    // A bitmap has to be out of the DC before it can be deleted, hence this order.
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
}

TEST(LoadPictureObjects, EmptyAndMissingObjectsLeaveNoPicture) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    EXPECT_FALSE(image.LoadPicture_StdPicture(nullptr));
    EXPECT_FALSE(image.HasImage());
    // The null picture above destroyed the first one, so the handle case needs its own. A missing
    // file, by contrast, leaves the picture alone.
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    EXPECT_FALSE(image.LoadPicture_ByHandle(nullptr));
    EXPECT_FALSE(image.HasImage());
}

}  // namespace
