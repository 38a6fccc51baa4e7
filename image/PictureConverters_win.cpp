/*
 * Routes system bitmaps, metafiles and icons to the matching parser's ConvertstdPicTo32bpp, using
 * a new parser for each call, and hands out one constant table with both entries filled.
 */
#include "image/PictureConverters_win.h"

#include "image/cBMPparser.h"
#include "image/cICOparser.h"

namespace {
bool BitmapToImage(IPicture* picture, HBITMAP handle, c32bppDIB& host, int32_t bitCount) {
    return cBMPparser().ConvertstdPicTo32bpp(picture, handle, host, bitCount);
}
bool IconToImage(HICON handle, c32bppDIB& host) { return cICOparser().ConvertstdPicTo32bpp(handle, host); }
}  // namespace

const PictureConverterSet& PictureConverters() {
    static const PictureConverterSet converters{BitmapToImage, IconToImage};
    return converters;
}
