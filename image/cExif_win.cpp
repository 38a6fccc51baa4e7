/*
 * Opens pictures with GDI+ and serves their property items, size and format, and can also change
 * an item, encode the picture as JPEG and paint it. Both open functions decode first and return
 * null when that fails; otherwise the image moves into a GdiPlusPicture. Its constructor decides
 * once whether items come from GDI+ or from a list parsed out of the file's bytes, and Item,
 * PropertyCount and SetItem follow that choice, while the other methods ask GDI+ directly. GDI+
 * has to be running for as long as such a picture exists, so the stop call comes after the last
 * picture is gone.
 */
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstring>
#include <string>

#include "base/WideText_win.h"
#include "base/GdipObjects_win.h"
#include "base/WinHandles_win.h"
#include "image/ExifReader.h"
#include "image/GDIPPropertyItem_win.h"
#include "image/GdiPlusDecode_win.h"
#include "image/cExif.h"
#include "image/cExif_win.h"
#include "image/cGDIPlus_win.h"
#include "image/modParsers_win.h"

namespace {
using namespace Gdiplus;

// {557CF401-1A04-11D3-9A73-0000F81EF32E} and {1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}
const CLSID kJpegEncoder = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
const GUID kQualityParameter = {0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

// Gives an empty vector when the file cannot be opened, is empty or exceeds 0x7FFFFFFF bytes, a
// limit that keeps the size within the DWORD ReadFile takes.
std::vector<uint8_t> FileBytes(std::u16string_view fileName) {
    std::vector<uint8_t> bytes;
    const std::wstring name = ToWide(fileName);
    UniqueFile f = OpenFileUnicode(name.c_str(), true);
    if (!f) return bytes;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(f.get(), &size) || size.QuadPart <= 0 || size.QuadPart > 0x7FFFFFFF) return bytes;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
    // A short read cuts the vector to the bytes that arrived; a failed one leaves it empty.
    bytes.resize(read);
    return bytes;
}

// A picture loaded by GDI+. When GDI+ reports no property items (Wine does
// so for JPEGs that have them), the items come from the own reader.
class GdiPlusPicture : public IExifPicture {
public:
    // `bytes` may be empty when GDI+ lists items, as it is used only in the other case. The count
    // is asked of image_, because `image` has been moved from by then.
    GdiPlusPicture(GdipImage image, std::span<const uint8_t> bytes) : image_(std::move(image)) {
        UINT count = 0;
        if (DllExports::GdipGetPropertyCount(image_.get(), &count) != Ok || count == 0) {
            own_ = ReadJpegExifItems(bytes);
            useOwn_ = true;
        }
    }
    GDIPPropertyItem Item(uint32_t tag) const override {
        if (useOwn_) {
            for (const GDIPPropertyItem& i : own_)
                if (i.ID() == tag) return i;
            return {};
        }
        // The record's length varies with its value, so the size is asked first and a buffer of
        // that size is filled: the PropertyItem header, then the data its pointer leads to.
        UINT size = 0;
        if (DllExports::GdipGetPropertyItemSize(image_.get(), tag, &size) != Ok || size == 0 || size > 0x7FFFFFFF)
            return {};
        // PropertyItem holds a pointer: keep the buffer aligned for it.
        std::vector<uint64_t> buffer((size + 7) / 8);
        auto* record = reinterpret_cast<PropertyItem*>(buffer.data());
        if (DllExports::GdipGetPropertyItem(image_.get(), tag, size, record) != Ok) return {};
        // Only `size` bytes are passed on, not the rounded buffer: a 30-byte record sits in (30 +
        // 7) / 8 = 4 words, which is 32 bytes.
        return PropertyItemFromGdiplus(std::span(reinterpret_cast<const uint8_t*>(buffer.data()), size));
    }
    int32_t PropertyCount() const override {
        if (useOwn_) return static_cast<int32_t>(own_.size());
        UINT count = 0;
        return DllExports::GdipGetPropertyCount(image_.get(), &count) == Ok ? static_cast<int32_t>(count) : 0;
    }
    // GDI+ takes the item first, so a refusal leaves the own list unchanged; after a success the
    // list is brought into step, replacing the entry with the same tag or adding one.
    bool SetItem(const GDIPPropertyItem& item) override {
        PropertyItem record = GdiplusRecordOf(item);
        if (DllExports::GdipSetPropertyItem(image_.get(), &record) != Ok) return false;
        if (useOwn_) {
            for (GDIPPropertyItem& i : own_)
                if (i.ID() == item.ID()) {
                    i = item;
                    return true;
                }
            own_.push_back(item);
        }
        return true;
    }
    bool EncodeJpeg(int32_t quality, std::vector<uint8_t>& out) override {
        // The parameter block holds only the address of q, so q has to live until the encoding
        // returns.
        ULONG q = static_cast<ULONG>(quality);
        EncoderParameters params;
        params.Count = 1;
        params.Parameter[0].Guid = kQualityParameter;
        params.Parameter[0].Type = EncoderParameterValueTypeLong;
        params.Parameter[0].NumberOfValues = 1;
        params.Parameter[0].Value = &q;
        return EncodeImageToBytes(image_.get(), kJpegEncoder, &params, out);
    }
    int32_t Width() const override {
        UINT v = 0;
        return DllExports::GdipGetImageWidth(image_.get(), &v) == Ok ? static_cast<int32_t>(v) : 0;
    }
    int32_t Height() const override {
        UINT v = 0;
        return DllExports::GdipGetImageHeight(image_.get(), &v) == Ok ? static_cast<int32_t>(v) : 0;
    }
    int32_t PaletteSize() const override {
        INT v = 0;
        return DllExports::GdipGetImagePaletteSize(image_.get(), &v) == Ok ? v : 0;
    }
    int32_t PixelFormatValue() const override {
        Gdiplus::PixelFormat f = 0;
        // Failure gives -1 here, not 0 as in the size queries, because 0 is GDI+'s own value for
        // an undefined format.
        return DllExports::GdipGetImagePixelFormat(image_.get(), &f) == Ok ? static_cast<int32_t>(f) : -1;
    }
    std::u16string RawFormat() const override {
        GUID g{};
        if (DllExports::GdipGetImageRawFormat(image_.get(), &g) != Ok) return {};
        // The text takes 38 characters with braces and hyphens, plus the terminating null.
        char buf[40];
        std::snprintf(buf, sizeof buf, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                      static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2],
                      g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
        return std::u16string(buf, buf + std::strlen(buf));
    }
    void Paint(void* hdc, int16_t x, int16_t y) override {
        GpGraphics* g = nullptr;
        if (DllExports::GdipCreateFromHDC(static_cast<HDC>(hdc), &g) != Ok || !g) return;
        REAL w = 0, h = 0;
        if (DllExports::GdipGetImageDimension(image_.get(), &w, &h) == Ok)
            DllExports::GdipDrawImageRect(g, image_.get(), x, y, w, h);
        DllExports::GdipDeleteGraphics(g);
    }

private:
    GdipImage image_;
    // Filled only when useOwn_ is true.
    std::vector<GDIPPropertyItem> own_;
    // Set by the constructor alone, so the source of the items does not change after SetItem.
    bool useOwn_ = false;
};
}  // namespace

uintptr_t StartGdiPlusMetadata() {
    GdiplusStartupInput input;  // version 1, no callback
    ULONG_PTR token = 0;
    // The output argument may be null because the default input keeps GDI+'s background thread.
    if (GdiplusStartup(&token, &input, nullptr) != Ok) return 0;
    return token;
}

void StopGdiPlusMetadata(uintptr_t token) { GdiplusShutdown(token); }

// GDI+ decodes the whole picture as it opens it, for its tags too: through
// the guarded decode.
std::unique_ptr<IExifPicture> OpenGdiPlusMetadataBytes(std::span<const uint8_t> bytes) {
    GdipImage image = DecodeImageBytes(bytes);
    if (!image) return nullptr;
    return std::make_unique<GdiPlusPicture>(std::move(image), bytes);
}

std::unique_ptr<IExifPicture> OpenGdiPlusMetadataFile(std::u16string_view fileName) {
    GdipImage image = DecodeImageFile(ToWide(fileName));
    if (!image) return nullptr;
    UINT count = 0;
    // The same test as in the constructor, made early so that the file is read again only when its
    // bytes are needed. The two must stay alike, or the constructor would parse an empty vector.
    const bool needOwn = DllExports::GdipGetPropertyCount(image.get(), &count) != Ok || count == 0;
    return std::make_unique<GdiPlusPicture>(std::move(image), needOwn ? FileBytes(fileName) : std::vector<uint8_t>{});
}
