/*
 * Fills the table of reader functions with thin forwarders: the PNG, GIF, ICO, BMP and TGA entries
 * go to parser objects, the GDI+ entries and the PNG file entry to ImagePlatform().
 * PictureReaders() returns this table unless an override is in place. No order of trying the
 * readers is decided here.
 */
#include "image/PictureReaders.h"

#include "image/ImagePlatform.h"
#include "image/cBMPparser.h"
#include "image/cGIFparser.h"
#include "image/cICOparser.h"
#include "image/cPNGparser.h"
#include "image/cTGAparser.h"

namespace {
// GDI+ and the PNG reader over an open file are the system's; natively they
// decline.
bool GdiPlusDecode(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& host, uintptr_t token) {
    return ImagePlatform().GdiPlusDecode(fileName, bytes, host, token);
}

bool GdiPlusPng(const c32bppDIB& host, std::vector<uint8_t>& out, uintptr_t token) {
    // The two zeros fill the places where the writers' table passes its x and y resolution.
    return ImagePlatform().GdiPlusEncodePng(host, out, token, 0, 0);
}

bool PngFile(void* file, std::u16string_view name, c32bppDIB& h, uintptr_t token) {
    return ImagePlatform().DecodePngFile(file, name, h, token);
}

// Each reader is a new object for each call.
bool Png(std::span<const uint8_t> b, c32bppDIB& h, int64_t off, int64_t len, uintptr_t token) {
    return cPNGparser().LoadStream(b, h, off, len, token);
}
bool Gif(std::span<const uint8_t> b, c32bppDIB& h, int64_t off, int64_t len) {
    return cGIFparser().LoadStream(b, h, off, len);
}
bool Ico(std::span<const uint8_t> b, int32_t w, int32_t hgt, c32bppDIB& h, int64_t off, int64_t len, int32_t depth,
         uintptr_t token) {
    return cICOparser().LoadStream(b, w, hgt, h, off, len, depth, token);
}
bool Bmp(std::span<const uint8_t> b, c32bppDIB& h, int64_t off, int64_t len) {
    return cBMPparser().LoadStream(b, h, off, len);
}
bool Tga(std::span<const uint8_t> b, c32bppDIB& h, int64_t off, int64_t len) {
    return cTGAparser().LoadStream(b, h, off, len);
}

PictureReaderSet BuildProgramReaders() {
    PictureReaderSet r;
    r.png = Png;
    r.pngFile = PngFile;
    r.gif = Gif;
    r.ico = Ico;
    r.bmp = Bmp;
    r.tga = Tga;
    r.gdiplus = GdiPlusDecode;
    r.gdiplusPng = GdiPlusPng;
    return r;
}

// Only the pointer is kept, so a replacement set must stay alive until it is replaced or nullptr
// is set.
const PictureReaderSet* g_override = nullptr;
}  // namespace

const PictureReaderSet& PictureReaders() {
    // Built on the first call, even when an override is in place, and unchanged after that.
    static const PictureReaderSet program = BuildProgramReaders();
    return g_override ? *g_override : program;
}

void OverridePictureReaders(const PictureReaderSet* readers) { g_override = readers; }
