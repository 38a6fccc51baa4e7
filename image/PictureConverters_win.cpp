#include "image/PictureConverters_win.h"

#include "image/cBMPparser.h"

namespace {
bool Bitmap(IPicture* picture, HBITMAP handle, c32bppDIB& host, int32_t bitCount) {
    return cBMPparser().ConvertstdPicTo32bpp(picture, handle, host, bitCount);
}

PictureConverterSet BuildConverters() {
    PictureConverterSet c;
    c.bitmap = Bitmap;
    return c;
}
}  // namespace

const PictureConverterSet& PictureConverters() {
    static const PictureConverterSet converters = BuildConverters();
    return converters;
}
