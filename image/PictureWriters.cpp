#include "image/PictureWriters.h"

#include "image/cGDIPlus.h"

// The GIF, BMP and TGA writers.
#include "image/cBMPparser.h"
#include "image/cGIFparser.h"
#include "image/cTGAparser.h"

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

bool GifWrite(const c32bppDIB& image, bool adaptive, uint8_t tolerance, std::vector<uint8_t>& out) {
    return cGIFparser().SaveAsGIF(image, adaptive, tolerance, out);
}
bool BmpWrite(const c32bppDIB& image, bool keep32, int32_t fill, std::vector<uint8_t>& out) {
    return cBMPparser().SaveAsBMP(image, keep32, fill, out);
}
bool TgaWrite(const c32bppDIB& image, bool premultiplied, bool compress, bool reduce, std::vector<uint8_t>& out) {
    return cTGAparser().SaveAsTGA(image, premultiplied, compress, reduce, out);
}

PictureWriterSet BuildProgramWriters() {
    PictureWriterSet w;
    w.gdiplusPng = GdiPlusPng;
    w.gdiplusJpeg = GdiPlusJpeg;
    w.gif = GifWrite;
    w.bmp = BmpWrite;
    w.tga = TgaWrite;
    return w;
}

const PictureWriterSet* g_override = nullptr;
}  // namespace

const PictureWriterSet& PictureWriters() {
    static const PictureWriterSet program = BuildProgramWriters();
    return g_override ? *g_override : program;
}

void OverridePictureWriters(const PictureWriterSet* writers) { g_override = writers; }
