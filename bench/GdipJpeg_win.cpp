/*
 * Encodes an image to JPEG in memory through the flat GDI+ API. The pixels are wrapped in a GDI+
 * bitmap without copying, saved to a growable memory stream and then read back into the output
 * vector. GDI+ is started and shut down within each call, so a timing of the call includes that
 * cost.
 */
#include "bench/GdipJpeg_win.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "app/WinHandles_win.h"
#include "image/c32bppDIB.h"

namespace {
// {557CF401-1A04-11D3-9A73-0000F81EF32E}: the JPEG encoder.
const CLSID kJpegEncoder = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// {1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}: the quality parameter.
const GUID kEncoderQuality = {0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

// Ties GDI+ to a scope, with a zero token meaning that it did not start. Shutdown then happens
// only after a successful start, and GDI+ objects must be released before the session ends.
class GdiPlusSession {
public:
    GdiPlusSession() {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
    }
    ~GdiPlusSession() {
        if (token_) Gdiplus::GdiplusShutdown(token_);
    }
    explicit operator bool() const { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};
}  // namespace

bool GdipEncodeJpeg(const c32bppDIB& image, int32_t quality, std::vector<uint8_t>& out, std::string& error) {
    using namespace Gdiplus;
    GdiPlusSession session;
    if (!session) {
        error = "GDI+ does not start";
        return false;
    }
    // Must come before the address of the top row is worked out, because Height() - 1 makes no
    // sense for an empty image.
    if (!image.HasImage()) {
        error = "no image";
        return false;
    }
    // Rows are stored bottom-up: start at the top row and step backwards.
    const INT stride = image.scanWidth();
    // With 3 rows of 40 bytes the top row starts at byte 80, and the stride of -40 leads GDI+ to
    // 40 and then 0. GDI+ reads this memory in place, so the image has to stay alive and unchanged
    // until the bitmap is disposed of.
    BYTE* top = image.BitsPointer() + static_cast<size_t>(image.Height() - 1) * stride;
    GpBitmap* bitmap = nullptr;
    if (DllExports::GdipCreateBitmapFromScan0(image.Width(), image.Height(), -stride, PixelFormat32bppPARGB, top,
                                              &bitmap) != Ok) {
        error = "GdipCreateBitmapFromScan0 failed";
        return false;
    }
    ComPtr<IStream> stream;
    bool ok = SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()));
    if (ok) {
        // The parameter block holds only a pointer to q, so q must live until the save returns.
        ULONG q = static_cast<ULONG>(quality);
        EncoderParameters params;
        params.Count = 1;
        params.Parameter[0].Guid = kEncoderQuality;
        params.Parameter[0].Type = EncoderParameterValueTypeLong;
        params.Parameter[0].NumberOfValues = 1;
        params.Parameter[0].Value = &q;
        ok = DllExports::GdipSaveImageToStream(bitmap, stream.get(), &kJpegEncoder, &params) == Ok;
        if (!ok) error = "GdipSaveImageToStream failed";
    }
    // Disposed of before the result is tested, so a failed save does not leak the bitmap and GDI+
    // is still running at this point.
    DllExports::GdipDisposeImage(bitmap);
    if (!ok) return false;
    // Saving leaves the stream position behind the written data. Stat supplies the length for the
    // buffer, and the seek back to the start is needed for Read to deliver anything.
    STATSTG stat{};
    LARGE_INTEGER zero{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) {
        error = "stream failed";
        return false;
    }
    out.resize(static_cast<size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    if (FAILED(stream->Read(out.data(), static_cast<ULONG>(out.size()), &read)) || read != out.size()) {
        error = "stream read failed";
        return false;
    }
    return true;
}
