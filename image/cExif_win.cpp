#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstring>
#include <string>

#include "base/WideText_win.h"
#include "base/WinHandles_win.h"
#include "image/DeclaredPictureSize_win.h"
#include "image/ExifReader.h"
#include "image/GDIPPropertyItem_win.h"
#include "image/cExif.h"
#include "image/cExif_win.h"
#include "image/cGDIPlus_win.h"
#include "image/modParsers_win.h"

namespace {
using namespace Gdiplus;

// {557CF401-1A04-11D3-9A73-0000F81EF32E} and {1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}
const CLSID kJpegEncoder = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
const GUID kQualityParameter = {0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

ComPtr<IStream> StreamOfBytes(std::span<const uint8_t> bytes) {
    ComPtr<IStream> stream;
    UniqueGlobal mem(GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size()));
    if (!mem) return stream;
    if (void* p = GlobalLock(mem.get())) {
        if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(mem.get());
    } else {
        return stream;
    }
    if (FAILED(CreateStreamOnHGlobal(mem.get(), TRUE, stream.put()))) return stream;
    mem.release();  // the stream owns the block now
    ULARGE_INTEGER size;
    size.QuadPart = bytes.size();
    stream->SetSize(size);
    return stream;
}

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
    bytes.resize(read);
    return bytes;
}

// A picture loaded by GDI+. When GDI+ reports no property items (Wine does
// so for JPEGs that have them), the items come from the own reader.
class GdiPlusPicture : public IExifPicture {
public:
    GdiPlusPicture(GpImage* image, std::span<const uint8_t> bytes) : image_(image) {
        UINT count = 0;
        if (DllExports::GdipGetPropertyCount(image_, &count) != Ok || count == 0) {
            own_ = ReadJpegExifItems(bytes);
            useOwn_ = true;
        }
    }
    ~GdiPlusPicture() override { DllExports::GdipDisposeImage(image_); }

    GDIPPropertyItem Item(uint32_t tag) const override {
        if (useOwn_) {
            for (const GDIPPropertyItem& i : own_)
                if (i.ID() == tag) return i;
            return {};
        }
        UINT size = 0;
        if (DllExports::GdipGetPropertyItemSize(image_, tag, &size) != Ok || size == 0 || size > 0x7FFFFFFF)
            return {};
        // PropertyItem holds a pointer: keep the buffer aligned for it.
        std::vector<uint64_t> buffer((size + 7) / 8);
        auto* record = reinterpret_cast<PropertyItem*>(buffer.data());
        if (DllExports::GdipGetPropertyItem(image_, tag, size, record) != Ok) return {};
        return PropertyItemFromGdiplus(std::span(reinterpret_cast<const uint8_t*>(buffer.data()), size));
    }
    int32_t PropertyCount() const override {
        if (useOwn_) return static_cast<int32_t>(own_.size());
        UINT count = 0;
        return DllExports::GdipGetPropertyCount(image_, &count) == Ok ? static_cast<int32_t>(count) : 0;
    }
    bool SetItem(const GDIPPropertyItem& item) override {
        PropertyItem record = GdiplusRecordOf(item);
        if (DllExports::GdipSetPropertyItem(image_, &record) != Ok) return false;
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
        ULONG q = static_cast<ULONG>(quality);
        EncoderParameters params;
        params.Count = 1;
        params.Parameter[0].Guid = kQualityParameter;
        params.Parameter[0].Type = EncoderParameterValueTypeLong;
        params.Parameter[0].NumberOfValues = 1;
        params.Parameter[0].Value = &q;
        return EncodeImageToBytes(image_, kJpegEncoder, &params, out);
    }
    int32_t Width() const override {
        UINT v = 0;
        return DllExports::GdipGetImageWidth(image_, &v) == Ok ? static_cast<int32_t>(v) : 0;
    }
    int32_t Height() const override {
        UINT v = 0;
        return DllExports::GdipGetImageHeight(image_, &v) == Ok ? static_cast<int32_t>(v) : 0;
    }
    int32_t PaletteSize() const override {
        INT v = 0;
        return DllExports::GdipGetImagePaletteSize(image_, &v) == Ok ? v : 0;
    }
    int32_t PixelFormatValue() const override {
        Gdiplus::PixelFormat f = 0;
        return DllExports::GdipGetImagePixelFormat(image_, &f) == Ok ? static_cast<int32_t>(f) : -1;
    }
    std::u16string RawFormat() const override {
        GUID g{};
        if (DllExports::GdipGetImageRawFormat(image_, &g) != Ok) return {};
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
        if (DllExports::GdipGetImageDimension(image_, &w, &h) == Ok)
            DllExports::GdipDrawImageRect(g, image_, x, y, w, h);
        DllExports::GdipDeleteGraphics(g);
    }

private:
    GpImage* image_;
    std::vector<GDIPPropertyItem> own_;
    bool useOwn_ = false;
};
}  // namespace

uintptr_t StartGdiPlusMetadata() {
    GdiplusStartupInput input;  // version 1, no callback
    ULONG_PTR token = 0;
    if (GdiplusStartup(&token, &input, nullptr) != Ok) return 0;
    return token;
}

void StopGdiPlusMetadata(uintptr_t token) { GdiplusShutdown(token); }

// GDI+ decodes the whole picture as it opens it, for its tags too: not one
// whose header declares more than the picture budget.
std::unique_ptr<IExifPicture> OpenGdiPlusMetadataBytes(std::span<const uint8_t> bytes) {
    if (DeclaredSizeRefusal(bytes) != ReadRefusal::None) return nullptr;
    ComPtr<IStream> stream = StreamOfBytes(bytes);
    if (!stream) return nullptr;
    GpImage* image = nullptr;
    if (DllExports::GdipLoadImageFromStream(stream.get(), &image) != Ok || !image) return nullptr;
    return std::make_unique<GdiPlusPicture>(image, bytes);
}

std::unique_ptr<IExifPicture> OpenGdiPlusMetadataFile(std::u16string_view fileName) {
    const std::wstring name = ToWide(fileName);
    if (DeclaredSizeRefusal(name) != ReadRefusal::None) return nullptr;
    GpImage* image = nullptr;
    if (DllExports::GdipLoadImageFromFile(name.c_str(), &image) != Ok || !image) return nullptr;
    UINT count = 0;
    const bool needOwn = DllExports::GdipGetPropertyCount(image, &count) != Ok || count == 0;
    return std::make_unique<GdiPlusPicture>(image, needOwn ? FileBytes(fileName) : std::vector<uint8_t>{});
}
