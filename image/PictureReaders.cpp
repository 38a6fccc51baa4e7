#include "image/PictureReaders.h"

#include "image/cGDIPlus.h"

namespace {
bool GdiPlusDecode(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& host, uintptr_t token) {
    cGDIPlus bridge;
    return bridge.LoadWithGdiPlus(fileName, bytes, host, token);
}

bool GdiPlusPng(const c32bppDIB& host, std::vector<uint8_t>& out, uintptr_t token) {
    cGDIPlus bridge;
    return bridge.SaveToPNG(out, host, token);
}

PictureReaderSet BuildProgramReaders() {
    PictureReaderSet r;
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
