// The drawing toolkit's picture files: picture objects and bitmaps saved
// through the GDI+ encoder their extension names, the resolution stamped
// into a BMP file, whole-file reads, and the plain-file tests (with their
// seam) that every picture, texture and pen named by a record, a setting or
// a script passes before it is opened. Pictures are decoded elsewhere:
// through image/GdiPlusDecode_win.h.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <ocidl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/WinHandles_win.h"

// Writes the picture's bitmap through the GDI+ encoder its extension names
// (".jpg" with a quality, ".png", ".gif", ".tiff" with compression and colour
// depth; compared without regard to case). Any other extension writes
// nothing and returns False. A resolution is set only when both are non-zero.
bool SavePictureAs(IPicture* picture, std::wstring_view fileName, std::wstring_view extension, int32_t quality,
                   int32_t colorDepth, int32_t compression, float xDPI, float yDPI);
// Same for a bitmap handle.
bool SaveBitmapAs(HBITMAP bitmap, std::wstring_view fileName, std::wstring_view extension, int32_t quality,
                  int32_t colorDepth, int32_t compression, float xDPI, float yDPI);

// Rewrites the resolution fields of a BMP file (target may be the source).
void SetBitmapResolution(std::wstring_view source, std::wstring_view target, float xDPI, float yDPI);

// The file's bytes; empty on any failure.
std::vector<uint8_t> ReadWholeFile(std::wstring_view fileName);
// True when the path names an existing file that is not a folder.
bool IsPlainFile(std::wstring_view path);

// Pictures, textures and pens named by records, settings and scripts are
// opened only as plain local files, to read: the path made absolute must
// pass IsPlainLocalPath (base/BinaryFile.h) and name an existing file, not a
// folder. Any other path is missing, and the file system is not asked.
bool IsPlainLocalFile(std::wstring_view path);
// The bytes of such a file; empty for any other path or a failed read.
std::vector<uint8_t> ReadPlainLocalFile(std::wstring_view path);

// The file system calls behind those two (attributes, whole-file read), so
// tests can see which paths reach it. Null puts the system's back.
struct LocalFileCalls {
    DWORD (*attributes)(const std::wstring& fullPath);
    std::vector<uint8_t> (*read)(const std::wstring& fullPath);
};
void OverrideLocalFileCalls(const LocalFileCalls* calls);
