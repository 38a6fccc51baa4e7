/*
 * Fills the table of writer functions. GIF, BMP, TGA and PNG go through objects made for the call,
 * JPEG goes straight to EncodeJpeg, and the two GDI+ entries go to ImagePlatform().
 * PictureWriters() returns this table or the override; choosing between the program's own and the
 * GDI+ writers is left to the caller.
 */
#include "image/PictureWriters.h"

#include "image/cBMPparser.h"
#include "image/ImagePlatform.h"
#include "image/cGIFparser.h"
#include "image/cJPGWriter.h"
#include "image/c32bppDIB.h"
#include "image/cPNGwriter.h"
#include "image/cTGAparser.h"

namespace {
bool GdiPlusPng(const c32bppDIB& image, std::vector<uint8_t>& out, uintptr_t token, float x, float y) {
    return ImagePlatform().GdiPlusEncodePng(image, out, token, x, y);
}

bool GdiPlusJpeg(const c32bppDIB& image, std::vector<uint8_t>& out, int32_t quality, int32_t fill, uintptr_t token,
                 float x, float y) {
    return ImagePlatform().GdiPlusEncodeJpeg(image, out, quality, fill, token, x, y);
}

bool Gif(const c32bppDIB& image, bool adaptive, uint8_t tolerance, std::vector<uint8_t>& out) {
    return cGIFparser().SaveAsGIF(image, adaptive, tolerance, out);
}
bool Bmp(const c32bppDIB& image, bool keep32, int32_t fill, std::vector<uint8_t>& out) {
    return cBMPparser().SaveAsBMP(image, keep32, fill, out);
}
bool Tga(const c32bppDIB& image, bool premultiplied, bool compress, bool reduce, std::vector<uint8_t>& out) {
    return cTGAparser().SaveAsTGA(image, premultiplied, compress, reduce, out);
}
// WritePng runs on a copy of the store, not on the store itself; an image without one gets a
// default writer.
bool OwnPng(const c32bppDIB& image, std::vector<uint8_t>& out) {
    // The image's own property store when it has one, so its texts go in.
    cPNGwriter writer = image.PngProperties() ? *image.PngProperties() : cPNGwriter();
    return writer.WritePng(image, out);
}

PictureWriterSet BuildProgramWriters() {
    PictureWriterSet w;
    w.png = OwnPng;
    // EncodeJpeg already has the entry's signature, so it needs no forwarder.
    w.jpeg = EncodeJpeg;
    w.gif = Gif;
    w.bmp = Bmp;
    w.tga = Tga;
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

// The set is not copied: the caller keeps it alive while it is in use.
void OverridePictureWriters(const PictureWriterSet* writers) { g_override = writers; }
