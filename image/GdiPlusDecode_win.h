// The one place the program hands encoded pictures to GDI+'s decoder. GDI+
// decodes a whole picture as it opens it, before its size can be asked, so
// every picture is first read for what its headers declare
// (DeclaredPictureSize.h): one over the picture budget, or one whose data
// cannot hold what it declares, never reaches the decoder. Every caller
// (the loading chain, the source placement, element pictures and textures,
// the resized loads, the EXIF reading, the icon writer, the layered
// picture) decodes through these; tools/check-layers.sh keeps GDI+'s image loading
// out of every other file. GDI+ must be started by the caller.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "base/GdipObjects_win.h"
#include "base/WinHandles_win.h"

// The picture GDI+ decodes from the bytes; none when it cannot, or when the
// bytes are refused by what they declare.
GdipImage DecodeImageBytes(std::span<const uint8_t> bytes);
// The same from the file of that name.
GdipImage DecodeImageFile(std::wstring_view fileName);
// The system's bitmap loader behind the same check: the BMP file of that
// name as a DIB section, its rows as the file stores them; none when the
// loader cannot read it, or when the file is refused by what it declares.
UniqueGdiObject DecodeBitmapFile(std::wstring_view fileName);

// Called with the picture's declared size each time a picture is handed to
// GDI+'s decoder or the bitmap loader (0 x 0 when its headers give none), so
// tests can see which pictures reach them. Null stops the calls.
using DecodeObserver = void (*)(int64_t declaredWidth, int64_t declaredHeight);
void ObserveImageDecoding(DecodeObserver observer);
