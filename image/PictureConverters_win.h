// Conversions of system picture objects into the image: bitmaps and
// metafiles through the BMP reader, icons and cursors through the ICO reader.
// An entry is null while that reader is not part of the program.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <cstdint>

class c32bppDIB;

struct PictureConverterSet {
    // A bitmap handle (picture null) or a metafile picture object (handle null).
    bool (*bitmap)(IPicture* picture, HBITMAP handle, c32bppDIB& host, int32_t bitCount) = nullptr;
    bool (*icon)(HICON handle, c32bppDIB& host) = nullptr;
};

const PictureConverterSet& PictureConverters();
