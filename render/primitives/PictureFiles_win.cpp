/*
 * Saves bitmaps in the format their extension names, stamps a resolution into BMP bytes, and
 * checks and reads files. SavePictureAs unwraps a picture object to its bitmap handle and leaves
 * the rest to SaveBitmapAs, which encodes into memory and only then replaces the target. JPEG
 * takes a separate encoder when the GDI+ one is found to ignore the quality. IsPlainLocalFile and
 * ReadPlainLocalFile share one path check, and both ask the file system through a table of calls
 * that can be swapped.
 */
#include "render/primitives/PictureFiles_win.h"

#include <gdiplus.h>

#include "base/BinaryFile.h"
#include "image/JpegQualityProbe_win.h"
#include "image/c32bppDIB.h"
#include "image/cGDIPlus_win.h"
#include "image/cJPGWriter.h"
#include "image/modParsers_win.h"
#include "render/primitives/BitmapResolution.h"
#include "base/GdiPlusSession_win.h"

namespace {
// Like the wait cursor of a long save.
class WaitCursor {
public:
    // Keeps the cursor that was showing, so the destructor restores it on every way out of a save,
    // early returns included.
    WaitCursor() : old_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(old_); }

private:
    HCURSOR old_;
};

bool SameExtension(std::wstring_view a, const wchar_t* b) {
    // lstrcmpiW needs a terminated string, which a view does not promise, hence the copy.
    const std::wstring s(a);
    return lstrcmpiW(s.c_str(), b) == 0;
}

CLSID Clsid(const wchar_t* text) {
    CLSID id{};
    CLSIDFromString(const_cast<LPOLESTR>(text), &id);
    return id;
}

// The bitmap as GDI+ reads it for its encoders (alpha ignored), through the
// own JPEG encoder: for a GDI+ that ignores the quality. The quality stays
// within what the GDI+ encoder takes (1..100; 0 is as coarse as 1).
bool EncodeJpegOwn(Gdiplus::GpBitmap* bmp, int32_t quality, float xDPI, float yDPI, std::vector<uint8_t>& out) {
    using namespace Gdiplus;
    UINT w = 0, h = 0;
    if (DllExports::GdipGetImageWidth(bmp, &w) != Ok || DllExports::GdipGetImageHeight(bmp, &h) != Ok) return false;
    c32bppDIB image;
    if (w == 0 || h == 0 || !image.InitializeDIB(static_cast<int32_t>(w), static_cast<int32_t>(h))) return false;
    BitmapData data{};
    const GpRect all{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
    if (DllExports::GdipBitmapLockBits(bmp, &all, ImageLockModeRead, PixelFormat32bppRGB, &data) != Ok) return false;
    // The picture's rows are bottom-up; the bytes of 32bppRGB are B, G, R
    // and an unused fourth, which becomes opaque.
    for (UINT y = 0; y < h; ++y) {
        // The cast keeps the product signed: GDI+ may report a negative Stride, and multiplying it
        // by the unsigned y would wrap.
        const auto* from = static_cast<const uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
        // Flips the rows: with h = 3, source row 0 lands in row 2, at byte 2 * w * 4.
        uint8_t* to = image.BitsPointer() + static_cast<size_t>(h - 1 - y) * w * 4;
        for (UINT x = 0; x < w; ++x) {
            to[x * 4] = from[x * 4];
            to[x * 4 + 1] = from[x * 4 + 1];
            to[x * 4 + 2] = from[x * 4 + 2];
            to[x * 4 + 3] = 255;
        }
    }
    DllExports::GdipBitmapUnlockBits(bmp, &data);
    image.SetAlpha(0);
    return EncodeJpeg(image, quality < 1 ? 1 : (quality > 100 ? 100 : quality), 0, xDPI, yDPI, out);
}
}  // namespace

bool SaveBitmapAs(HBITMAP bitmap, std::wstring_view fileName, std::wstring_view extension, int32_t quality,
                  int32_t colorDepth, int32_t compression, float xDPI, float yDPI) {
    using namespace Gdiplus;
    // Only the encoders GDI+ has: an unknown extension writes nothing.
    const wchar_t* encoder = nullptr;
    if (SameExtension(extension, L".jpg")) encoder = L"{557CF401-1A04-11D3-9A73-0000F81EF32E}";
    else if (SameExtension(extension, L".png")) encoder = L"{557CF406-1A04-11D3-9A73-0000F81EF32E}";
    else if (SameExtension(extension, L".gif")) encoder = L"{557CF402-1A04-11D3-9A73-0000F81EF32E}";
    else if (SameExtension(extension, L".tiff")) encoder = L"{557CF405-1A04-11D3-9A73-0000F81EF32E}";
    // Refusals come before the wait cursor is shown and GDI+ is started.
    if (!encoder || !bitmap || fileName.empty()) return false;
    WaitCursor wait;
    GdiPlusSession session;
    if (!session) return false;
    GpBitmap* bmp = nullptr;
    if (DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &bmp) != Ok || !bmp) return false;
    if (xDPI != 0 && yDPI != 0) DllExports::GdipBitmapSetResolution(bmp, xDPI, yDPI);
    // Room for two parameters (TIFF); JPEG uses one, PNG and GIF none.
    struct {
        UINT Count;
        EncoderParameter Parameter[2];
    } params{};
    // The parameters hold pointers into this array, so it has to stay alive until the encoding is
    // done.
    ULONG values[2] = {static_cast<ULONG>(quality), 0};
    if (SameExtension(extension, L".jpg")) {
        params.Count = 1;
        params.Parameter[0] = {Clsid(L"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}"), 1, EncoderParameterValueTypeLong,
                               &values[0]};
    } else if (SameExtension(extension, L".tiff")) {
        values[0] = static_cast<ULONG>(compression);
        values[1] = static_cast<ULONG>(colorDepth);
        params.Count = 2;
        params.Parameter[0] = {Clsid(L"{E09D739D-CCD4-44EE-8EBA-3FBF8BE4FC58}"), 1, EncoderParameterValueTypeLong,
                               &values[0]};
        params.Parameter[1] = {Clsid(L"{66087055-AD66-4C7C-9A18-38A2310B8337}"), 1, EncoderParameterValueTypeLong,
                               &values[1]};
    }
    // Encoded in memory first: a failed encode or a full disk leaves an old
    // file as it was.
    std::vector<uint8_t> bytes;
    const bool encoded =
        SameExtension(extension, L".jpg") && !GdiPlusJpegHonoursQuality()
            ? EncodeJpegOwn(bmp, quality, xDPI, yDPI, bytes)
            : EncodeImageToBytes(bmp, Clsid(encoder), reinterpret_cast<const EncoderParameters*>(&params), bytes);
    // Released on success and failure alike, and while `session` still lives, because a GDI+
    // object must not outlast the shutdown of GDI+.
    DllExports::GdipDisposeImage(bmp);
    return encoded && ReplaceWholeFile(std::filesystem::path(std::wstring(fileName)), bytes);
}

bool SavePictureAs(IPicture* picture, std::wstring_view fileName, std::wstring_view extension, int32_t quality,
                   int32_t colorDepth, int32_t compression, float xDPI, float yDPI) {
    if (!picture) return false;
    OLE_HANDLE handle = 0;
    SHORT type = 0;
    // Other picture types, such as icons and metafiles, carry handles that are not an HBITMAP and
    // are turned away.
    if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(picture->get_Handle(&handle))) return false;
    // OLE_HANDLE is a 32-bit unsigned value, so it is widened through uintptr_t before it becomes
    // a pointer-sized handle. The picture keeps the bitmap; nothing here deletes it.
    return SaveBitmapAs(reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(handle)), fileName, extension, quality,
                        colorDepth, compression, xDPI, yDPI);
}

std::vector<uint8_t> ReadWholeFile(std::wstring_view fileName) {
    // The path argument picks the overload that returns an optional; passing the view on would
    // call this function again. An empty file and a failed read both come out as an empty vector.
    return ReadWholeFile(std::filesystem::path(std::wstring(fileName))).value_or(std::vector<uint8_t>());
}

void SetBitmapResolution(std::wstring_view source, std::wstring_view target, float xDPI, float yDPI) {
    std::vector<uint8_t> bytes = ReadWholeFile(source);
    // This also catches the empty result of a failed read, so the target is then left untouched.
    if (bytes.size() <= 46) return;
    SetBitmapResolutionBytes(bytes, xDPI, yDPI);
    // The target becomes exactly the stamped source: a longer old target
    // keeps no tail.
    ReplaceWholeFile(std::filesystem::path(std::wstring(target)), bytes);
}

bool IsPlainFile(std::wstring_view path) {
    if (path.empty()) return false;
    const std::wstring p(path);
    // Asks the system directly, so calls set by OverrideLocalFileCalls do not see this test.
    const DWORD attrs = GetFileAttributesW(p.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {
DWORD SystemAttributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }
std::vector<uint8_t> SystemRead(const std::wstring& path) { return ReadWholeFile(std::wstring_view(path)); }
constexpr LocalFileCalls kSystemFileCalls{SystemAttributes, SystemRead};
// Points at the table in use and never at a copy of it, so an override has to outlive its use. It
// is a plain pointer without a lock.
const LocalFileCalls* g_fileCalls = &kSystemFileCalls;

// The absolute form of a plain local path; empty for any other.
std::wstring PlainLocalFullPath(std::wstring_view path) {
    if (path.empty()) return {};
    const std::wstring p(path);
    // GetFullPathNameW works on the text alone; it opens nothing.
    const DWORD need = GetFullPathNameW(p.c_str(), 0, nullptr, nullptr);
    if (need == 0) return {};
    // The first call counts the terminating null and the second does not: C:\a.png gives need = 9,
    // then got = 8, and the resize drops the null. A result of need or more means the path no
    // longer fits, for instance after a change of the current directory.
    std::wstring full(need, L'\0');
    const DWORD got = GetFullPathNameW(p.c_str(), need, full.data(), nullptr);
    if (got == 0 || got >= need) return {};
    full.resize(got);
    // The absolute form is tested, so relative parts are already resolved, and a refused path
    // returns before the attributes call. The cast works because wchar_t has 16 bits on Windows.
    if (!IsPlainLocalPath(std::u16string_view(reinterpret_cast<const char16_t*>(full.data()), full.size())))
        return {};
    const DWORD attrs = g_fileCalls->attributes(full);
    if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return full;
}
}  // namespace

bool IsPlainLocalFile(std::wstring_view path) { return !PlainLocalFullPath(path).empty(); }

std::vector<uint8_t> ReadPlainLocalFile(std::wstring_view path) {
    const std::wstring full = PlainLocalFullPath(path);
    if (full.empty()) return {};
    // Reads the absolute path that passed the check, not the caller's text, so a later change of
    // the current directory cannot lead to another file.
    return g_fileCalls->read(full);
}

void OverrideLocalFileCalls(const LocalFileCalls* calls) { g_fileCalls = calls ? calls : &kSystemFileCalls; }
