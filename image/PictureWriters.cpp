#include "image/PictureWriters.h"

#include "image/cGDIPlus.h"

namespace {
bool GdiPlusPng(const c32bppDIB& image, std::vector<uint8_t>& out, uintptr_t token, float x, float y) {
    cGDIPlus bridge;
    return bridge.SaveToPNG(out, image, token, x, y);
}

bool GdiPlusJpeg(const c32bppDIB& image, std::vector<uint8_t>& out, int32_t quality, int32_t fill, uintptr_t token,
                 float x, float y) {
    cGDIPlus bridge;
    return bridge.SaveToJPG(out, image, quality, fill, token, x, y);
}

PictureWriterSet BuildProgramWriters() {
    PictureWriterSet w;
    w.gdiplusPng = GdiPlusPng;
    w.gdiplusJpeg = GdiPlusJpeg;
    return w;
}

const PictureWriterSet* g_override = nullptr;
}  // namespace

const PictureWriterSet& PictureWriters() {
    static const PictureWriterSet program = BuildProgramWriters();
    return g_override ? *g_override : program;
}

void OverridePictureWriters(const PictureWriterSet* writers) { g_override = writers; }
