/*
 * Encodes the picture in memory with EncodeJpeg and writes the finished stream to a file; success
 * requires that the write reports the full length.
 */
#include <windows.h>

#include "image/c32bppDIB.h"
#include "image/cJPGWriter_win.h"
#include "image/modParsers_win.h"

bool EncodeJpegToFile(const std::wstring& FileName, const c32bppDIB& image, int32_t Quality,
                      int32_t TransparentFillColor) {
    // Tested before the file is opened, so a call without a picture leaves an existing file as it
    // was.
    if (!image.HasImage() || !image.handle()) return false;
    UniqueFile file = OpenFileUnicode(FileName.c_str(), false);
    if (!file) return false;
    std::vector<uint8_t> stream;
    if (!EncodeJpeg(image, Quality, TransparentFillColor, stream)) return false;
    if (stream.size() > MAXDWORD) return false;
    SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
    DWORD written = 0;
    const BOOL ok = WriteFile(file.get(), stream.data(), static_cast<DWORD>(stream.size()), &written, nullptr);
    return ok && written == stream.size();
}
