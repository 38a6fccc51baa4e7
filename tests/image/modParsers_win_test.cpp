/*
 * Checks the Windows helpers against the real system: looking up DLL exports, file routines with a
 * Chinese name, and OLE pictures and streams made from bytes or a bitmap handle. Files go into the
 * temporary folder and are deleted at the end. File handles live in inner blocks, so a file is
 * closed before the next step opens or deletes it. The narrow file calls rely on code page 936,
 * which has a test of its own.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "image/modParsers_win.h"

namespace {

std::wstring TempPath(const wchar_t* name) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // GetTempPathW ends the folder with a backslash, so the name is appended directly.
    return std::wstring(dir) + name;
}

TEST(CodecHelpersWin, AnsiCodePageIsSimplifiedChinese) { EXPECT_EQ(GetACP(), 936u); }

TEST(CodecHelpersWin, DllExportExists) {
    EXPECT_TRUE(DllExportExists(L"kernel32.dll", "GetVersion"));
    EXPECT_TRUE(DllExportExists(L"gdiplus.dll", "GdiplusStartup"));
    EXPECT_TRUE(DllExportExists(L"zlib1.dll", "crc32"));
    EXPECT_FALSE(DllExportExists(L"kernel32.dll", "NoSuchExport"));
    EXPECT_FALSE(DllExportExists(L"no-such-library.dll", "crc32"));
}

TEST(CodecHelpersWin, DllExportExistsIgnoresTheCurrentFolder) {
    // A library that sits only in the current folder is not loaded.
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring dir(exe);
    // Keeps the trailing separator, so a file name can follow directly. zlib1.dll must sit beside
    // the test program for the copy to work.
    dir = dir.substr(0, dir.find_last_of(L"\\/") + 1);
    const std::wstring work = TempPath(L"qm-cwd-test");
    CreateDirectoryW(work.c_str(), nullptr);
    // The new name matters: as zlib1.dll the library could be found in the program's own folder,
    // whatever the current folder is.
    const std::wstring copy = work + L"\\qmzlibcopy.dll";
    ASSERT_TRUE(CopyFileW((dir + L"zlib1.dll").c_str(), copy.c_str(), FALSE));
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    SetCurrentDirectoryW(work.c_str());
    EXPECT_FALSE(DllExportExists(L"qmzlibcopy.dll", "crc32"));
    // Must come before the removal below, since Windows does not remove a folder that is the
    // current one of a process.
    SetCurrentDirectoryW(old);
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(work.c_str());
}

TEST(CodecHelpersWin, FileRoutinesWithAChineseName) {
    const std::wstring name = TempPath(L"图片素材-测试.bin");
    DeleteFileUnicode(name.c_str(), true);
    EXPECT_FALSE(FileExistsUnicode(name.c_str(), true));
    EXPECT_FALSE(OpenFileUnicode(name.c_str(), true, true)) << "reading a missing file fails";
    {
        // The second argument chooses reading (true) or writing (false), the third the wide or the
        // narrow interface.
        UniqueFile f = OpenFileUnicode(name.c_str(), false, true);
        ASSERT_TRUE(f);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(f.get(), "abc", 3, &written, nullptr));
    }
    EXPECT_TRUE(FileExistsUnicode(name.c_str(), true));
    {
        // The narrow interface reaches the same file through code page 936.
        UniqueFile f = OpenFileUnicode(name.c_str(), true, false);
        ASSERT_TRUE(f);
        char buf[8] = {};
        DWORD read = 0;
        ASSERT_TRUE(ReadFile(f.get(), buf, sizeof buf, &read, nullptr));
        EXPECT_EQ(std::string(buf, read), "abc");
    }
    // A read-only file is still deleted: its attributes are cleared first.
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(DeleteFileUnicode(name.c_str(), true));
    EXPECT_FALSE(FileExistsUnicode(name.c_str(), true));
    EXPECT_FALSE(DeleteFileUnicode(name.c_str(), true));
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    EXPECT_TRUE(FileExistsUnicode(dir, true)) << "a folder counts";
}

TEST(CodecHelpersWin, WritingKeepsTheOldAttributes) {
    const std::wstring name = TempPath(L"qm-attr.bin");
    DeleteFileUnicode(name.c_str(), true);
    { UniqueFile f = OpenFileUnicode(name.c_str(), false, true); ASSERT_TRUE(f); }
    // The next open for writing must succeed on a hidden file and leave the hidden bit in place.
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_HIDDEN);
    { UniqueFile f = OpenFileUnicode(name.c_str(), false, true); ASSERT_TRUE(f); }
    EXPECT_NE(GetFileAttributesW(name.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    DeleteFileUnicode(name.c_str(), true);
}

// A 2 x 1 24-bit BMP file: blue pixel, red pixel.
std::vector<uint8_t> TinyBmp() {
    // The headers take 14 + 40 bytes, so the pixels start at 54. The row is 2 x 3 = 6 bytes padded
    // to 8, which makes 62 in all. Pixels are stored blue, green, red.
    std::vector<uint8_t> b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                              40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                              8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              255, 0, 0, 0, 0, 255, 0, 0};
    return b;
}

TEST(CodecHelpersWin, PictureFromBytes) {
    const std::vector<uint8_t> bmp = TinyBmp();
    std::vector<uint8_t> padded(5, 0xEE);
    padded.insert(padded.end(), bmp.begin(), bmp.end());
    // The picture must be read from index 5, past the filler bytes, and not from the start of the
    // vector.
    ComPtr<IPicture> pic = PictureFromBytes(padded, 5, bmp.size());
    ASSERT_TRUE(pic);
    SHORT type = 0;
    pic->get_Type(&type);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    OLE_XSIZE_HIMETRIC w = 0;
    pic->get_Width(&w);
    EXPECT_GT(w, 0);

    std::vector<uint8_t> junk(64, 0x5A);
    EXPECT_FALSE(PictureFromBytes(junk, 0, junk.size()));
    // 10 + 62 = 72 reaches past the 62 bytes, so no picture comes back.
    EXPECT_FALSE(PictureFromBytes(bmp, 10, bmp.size())) << "range past the end";
}

// A stream over a copy of the bytes from a start index, positioned at 0;
// an empty stream for no bytes.
TEST(CodecHelpersWin, BytesToStream) {
    std::vector<uint8_t> hundred(100);
    for (int i = 0; i < 100; ++i) hundred[i] = static_cast<uint8_t>(i);
    ComPtr<IStream> s = BytesToStream(hundred, 10);
    ASSERT_TRUE(s);
    hundred[10] = 0xEE;  // a copy: the stream keeps what it was given
    STATSTG st{};
    // STATFLAG_NONAME leaves the name out, so there is no string to free.
    s->Stat(&st, STATFLAG_NONAME);
    EXPECT_EQ(st.cbSize.QuadPart, 90u);
    uint8_t first[2] = {};
    ULONG got = 0;
    s->Read(first, 2, &got);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(first[0], 10);
    EXPECT_EQ(first[1], 11);
    ComPtr<IStream> empty = BytesToStream({}, 0);
    ASSERT_TRUE(empty);
    empty->Stat(&st, STATFLAG_NONAME);
    EXPECT_EQ(st.cbSize.QuadPart, 0u);
    // A start equal to the size is allowed and gives an empty stream, not a null one.
    ComPtr<IStream> past = BytesToStream(hundred, 100);
    ASSERT_TRUE(past);
    past->Stat(&st, STATFLAG_NONAME);
    EXPECT_EQ(st.cbSize.QuadPart, 0u) << "a start at the end";
}

TEST(CodecHelpersWin, PictureFromHandleOwnsTheBitmap) {
    HBITMAP bmp = CreateBitmap(3, 3, 1, 32, nullptr);
    ASSERT_NE(bmp, nullptr);
    {
        // From here the picture owns the bitmap, so the test does not delete it; the last release
        // at the end of this block does.
        ComPtr<IPicture> pic = PictureFromHandle(bmp, PICTYPE_BITMAP);
        ASSERT_TRUE(pic);
        OLE_HANDLE h = 0;
        pic->get_Handle(&h);
        EXPECT_EQ(reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(h)), bmp);
    }
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(bmp), 0u) << "released with the picture";
    EXPECT_FALSE(PictureFromHandle(nullptr, PICTYPE_BITMAP));
}

}  // namespace
