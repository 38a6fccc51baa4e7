#include "image/PictureReaders.h"

#include "image/cGDIPlus.h"
#include "image/cPNGparser.h"

namespace {
bool GdiPlusDecode(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& host, uintptr_t token) {
    cGDIPlus bridge;
    return bridge.LoadWithGdiPlus(fileName, bytes, host, token);
}

bool GdiPlusPng(const c32bppDIB& host, std::vector<uint8_t>& out, uintptr_t token) {
    cGDIPlus bridge;
    return bridge.SaveToPNG(out, host, token);
}

bool PngStream(std::span<const uint8_t> bytes, c32bppDIB& host, int64_t offset, int64_t length, uintptr_t token) {
    cPNGparser reader;
    return reader.LoadStream(bytes, host, offset, length, token);
}

#ifdef _WIN32
bool PngFile(void* fileHandle, std::u16string_view fileName, c32bppDIB& host, uintptr_t token) {
    cPNGparser reader;
    return reader.LoadFile(fileHandle, fileName, host, token);
}
#endif

PictureReaderSet BuildProgramReaders() {
    PictureReaderSet r;
    r.png = PngStream;
#ifdef _WIN32
    r.pngFile = PngFile;
#endif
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
