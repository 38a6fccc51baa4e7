#include <windows.h>

#include "base/BinaryFile.h"
#include "image/c32bppDIB.h"
#include "image/cJPGWriter_win.h"

bool EncodeJpegToFile(const std::wstring& FileName, const c32bppDIB& image, int32_t Quality,
                      int32_t TransparentFillColor) {
    if (FileName.empty() || !image.HasImage() || !image.handle()) return false;
    std::vector<uint8_t> stream;
    if (!EncodeJpeg(image, Quality, TransparentFillColor, stream) || stream.empty()) return false;
    return ReplaceWholeFile(std::filesystem::path(FileName), stream);
}
