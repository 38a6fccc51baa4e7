#include "image/PictureReaders.h"

#include "image/cGDIPlus.h"

// The GIF, ICO/CUR, BMP and TGA readers.
#include "image/cBMPparser.h"
#include "image/cGIFparser.h"
#include "image/cICOparser.h"
#include "image/cTGAparser.h"

namespace {
bool GdiPlusDecode(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& host, uintptr_t token) {
    cGDIPlus bridge;
    return bridge.LoadWithGdiPlus(fileName, bytes, host, token);
}

bool GdiPlusPng(const c32bppDIB& host, std::vector<uint8_t>& out, uintptr_t token) {
    cGDIPlus bridge;
    return bridge.SaveToPNG(out, host, token);
}

bool GifRead(std::span<const uint8_t> b, c32bppDIB& host, int64_t offset, int64_t length) {
    return cGIFparser().LoadStream(b, host, offset, length);
}
bool IcoRead(std::span<const uint8_t> b, int32_t w, int32_t h, c32bppDIB& host, int64_t offset, int64_t length,
             int32_t depth, uintptr_t token) {
    return cICOparser().LoadStream(b, w, h, host, offset, length, depth, token);
}
bool BmpRead(std::span<const uint8_t> b, c32bppDIB& host, int64_t offset, int64_t length) {
    return cBMPparser().LoadStream(b, host, offset, length);
}
bool TgaRead(std::span<const uint8_t> b, c32bppDIB& host, int64_t offset, int64_t length) {
    return cTGAparser().LoadStream(b, host, offset, length);
}

PictureReaderSet BuildProgramReaders() {
    PictureReaderSet r;
    r.gif = GifRead;
    r.ico = IcoRead;
    r.bmp = BmpRead;
    r.tga = TgaRead;
    r.gdiplus = GdiPlusDecode;
    r.gdiplusPng = GdiPlusPng;
    return r;
}

const PictureReaderSet* g_override = nullptr;
}  // namespace

const PictureReaderSet& PictureReaders() {
    static const PictureReaderSet program = BuildProgramReaders();
    return g_override ? *g_override : program;
}

void OverridePictureReaders(const PictureReaderSet* readers) { g_override = readers; }
