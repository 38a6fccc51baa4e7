// Saving into bytes: the writer for each format and its fallback.
#include "image/PictureWriters.h"
#include "image/c32bppDIB.h"

namespace {
bool Done(bool ok, std::vector<uint8_t>& out) {
    if (!ok) out.clear();
    return ok;
}
}  // namespace

bool c32bppDIB::SaveToStream_Bitmap(std::vector<uint8_t>& out, bool keep, int32_t fill) const {
    out.clear();
    const PictureWriterSet& w = PictureWriters();
    return HasImage() && w.bmp && Done(w.bmp(*this, keep, fill, out), out);
}

bool c32bppDIB::SaveToStream_PNG(std::vector<uint8_t>& out, float xDPI, float yDPI) const {
    out.clear();
    if (!HasImage()) return false;
    const PictureWriterSet& w = PictureWriters();
    if (w.gdiplusPng && w.gdiplusPng(*this, out, gdiToken_, xDPI, yDPI)) return true;
    out.clear();
    return w.png && Done(w.png(*this, out), out);
}

bool c32bppDIB::SaveToStream_JPG(std::vector<uint8_t>& out, int32_t Quality, float xDPI, float yDPI) const {
    out.clear();
    const PictureWriterSet& w = PictureWriters();
    return HasImage() && w.gdiplusJpeg && Done(w.gdiplusJpeg(*this, out, Quality, 0, gdiToken_, xDPI, yDPI), out);
}

bool c32bppDIB::SaveToStream_GIF(std::vector<uint8_t>& out, bool adaptive, uint8_t tolerance) const {
    out.clear();
    const PictureWriterSet& w = PictureWriters();
    return HasImage() && w.gif && Done(w.gif(*this, adaptive, tolerance, out), out);
}

bool c32bppDIB::SaveToStream_TGA(std::vector<uint8_t>& out, bool compress, bool reduce, bool allowPremultiplied) const {
    out.clear();
    const PictureWriterSet& w = PictureWriters();
    return HasImage() && w.tga && Done(w.tga(*this, allowPremultiplied, compress, reduce, out), out);
}
