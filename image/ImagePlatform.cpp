/*
 * Keeps the one platform object that image code asks for, and supplies a fallback that refuses
 * device and GDI+ work. Callers see these refusals as ordinary false results and take another
 * path. Only metadata does real work here, from bytes in memory.
 */
#include "image/ImagePlatform.h"

#include "base/BinaryFile.h"
#include "image/ExifReader.h"
#include "image/cExif.h"

namespace {
// No device and no GDI+: every draw goes into host images on the own path,
// every decode through the own readers, and EXIF items come from the own
// reader (every non-empty file "loads").
class PortableImagePlatform final : public IImagePlatform {
public:
    bool GdiPlusStarts() override { return false; }
    bool GdiPlusDecode(std::u16string_view, std::span<const uint8_t>, c32bppDIB&, uintptr_t) override {
        return false;
    }
    bool GdiPlusEncodePng(const c32bppDIB&, std::vector<uint8_t>& out, uintptr_t, float, float) override {
        // Emptied even on failure, so no earlier content can be taken for an encoded picture.
        out.clear();
        return false;
    }
    bool GdiPlusEncodeJpeg(const c32bppDIB&, std::vector<uint8_t>& out, int32_t, int32_t, uintptr_t, float,
                           float) override {
        out.clear();
        return false;
    }
    bool DecodePngFile(void*, std::u16string_view, c32bppDIB&, uintptr_t) override { return false; }

    bool HasAlphaBlend() override { return false; }
    bool AlphaBlendPath(c32bppDIB&, HDC__*, const RenderJob&) override { return false; }
    bool GdiPlusPath(c32bppDIB&, HDC__*, const RenderJob&, float) override { return false; }
    bool BlendOntoDevice(HDC__*, const PictureRef&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                         int32_t) override {
        return false;
    }

    // Any non-zero token will do: 0 would tell callers that metadata is not available. Nothing is
    // started, so stopping has nothing to release.
    uintptr_t StartMetadataService() override { return 1; }
    void StopMetadataService(uintptr_t) override {}
    std::unique_ptr<IExifPicture> OpenMetadataFile(uintptr_t token, std::u16string_view fileName) override {
        const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(PathFromText(fileName));
        if (!bytes) return nullptr;
        // The bytes are freed on return, so the picture must not keep a view of them.
        return OpenMetadataBytes(token, *bytes);
    }
    std::unique_ptr<IExifPicture> OpenMetadataBytes(uintptr_t, std::span<const uint8_t> bytes) override {
        if (bytes.empty()) return nullptr;
        return MakeItemPicture(ReadJpegExifItems(bytes));
    }
};

// Not owned: the installed object must live as long as anyone may call through it.
IImagePlatform* g_installed = nullptr;
}  // namespace

IImagePlatform& ImagePlatform() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static PortableImagePlatform portable;
    return g_installed ? *g_installed : portable;
}

void InstallImagePlatform(IImagePlatform* platform) { g_installed = platform; }
