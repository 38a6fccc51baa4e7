// The encoder helpers of the GDI+ bridge, shared with the other savers that
// encode GDI+ bitmaps themselves.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <vector>

// The class id of the encoder for a MIME type (compared without regard to
// case); false when GDI+ has none.
bool EncoderClsid(const wchar_t* mime, CLSID& clsid);

// The bytes a memory stream holds (its written size, not its block size).
bool BytesFromStream(IStream* stream, std::vector<uint8_t>& out);

// The file an encoder makes of the image, in memory, so that a file is only
// ever written whole (base/BinaryFile.h). False, with `out` empty, also when
// the encoder reports success but its file holds no picture of the image's
// size (image/EncodedPictureCheck.h).
bool EncodeImageToBytes(Gdiplus::GpImage* image, const CLSID& encoder, const Gdiplus::EncoderParameters* params,
                        std::vector<uint8_t>& out);
// A GDI+ bitmap through the GDI+ JPEG encoder at a quality (passed as it
// is); a resolution is set only when both values are non-zero.
bool EncodeJpegWithGdiPlus(Gdiplus::GpBitmap* bitmap, int32_t quality, float xDPI, float yDPI,
                           std::vector<uint8_t>& out);
// Test seam: sees each image, encoder and parameters just before the
// encoding (null: nothing sees them).
using EncodeObserver = void (*)(Gdiplus::GpImage* image, const CLSID& encoder, const Gdiplus::EncoderParameters* params);
void ObserveImageEncoding(EncodeObserver observer);
