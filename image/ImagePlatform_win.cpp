/*
 * Connects the platform interface to the Windows code: GDI+ for codecs and metadata, AlphaBlend
 * and GDI+ for drawing. The class holds no state of its own and mostly passes its arguments
 * straight on. InstallWin32ImagePlatform puts it in place of the portable default, and must run
 * before image code that needs a device or GDI+.
 */
#include <windows.h>

#include "image/ImagePlatform.h"
#include "image/ImagePlatform_win.h"
#include "image/c32bppDIBRender_win.h"
#include "image/c32bppDIB_win.h"
#include "image/cExif_win.h"
#include "image/cGDIPlus.h"
#include "image/cPNGparser.h"

namespace {
class Win32ImagePlatform final : public IImagePlatform {
public:
    bool GdiPlusStarts() override {
        // Tried once, on the first call, and the answer is kept for the life of the process.
        // Initialisation of a local static is thread-safe, so concurrent first calls run the test
        // only once.
        static const bool works = [] {
            cGDIPlus bridge;
            uintptr_t token = 0;
            return bridge.isGDIplusOk(token, false);
        }();
        return works;
    }
    bool GdiPlusDecode(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& host,
                       uintptr_t token) override {
        // Each call makes its own bridge, so nothing held in it carries over from one picture to
        // the next. A running GDI+ comes in only through the token.
        cGDIPlus bridge;
        return bridge.LoadWithGdiPlus(fileName, bytes, host, token);
    }
    bool GdiPlusEncodePng(const c32bppDIB& image, std::vector<uint8_t>& out, uintptr_t token, float xDPI,
                          float yDPI) override {
        cGDIPlus bridge;
        return bridge.SaveToPNG(out, image, token, xDPI, yDPI);
    }
    bool GdiPlusEncodeJpeg(const c32bppDIB& image, std::vector<uint8_t>& out, int32_t quality, int32_t fillColor,
                           uintptr_t token, float xDPI, float yDPI) override {
        cGDIPlus bridge;
        return bridge.SaveToJPG(out, image, quality, fillColor, token, xDPI, yDPI);
    }
    bool DecodePngFile(void* fileHandle, std::u16string_view fileName, c32bppDIB& host, uintptr_t token) override {
        return cPNGparser().LoadFile(fileHandle, fileName, host, token);
    }

    // Answered without a test, so Render may always try the AlphaBlend path here.
    bool HasAlphaBlend() override { return true; }
    bool AlphaBlendPath(c32bppDIB& image, HDC__* dc, const RenderJob& job) override {
        return RenderWithAlphaBlend(image, dc, job);
    }
    bool GdiPlusPath(c32bppDIB& image, HDC__* dc, const RenderJob& job, float angle) override {
        return RenderWithGdiPlusPath(image, dc, job, angle);
    }
    bool BlendOntoDevice(HDC__* dc, const PictureRef& picture, int32_t pictureX, int32_t pictureY, int32_t destX,
                         int32_t destY, int32_t width, int32_t height, int32_t opacity255,
                         int32_t grayScale) override {
        return BlendPixelsOntoDevice(dc, picture, pictureX, pictureY, destX, destY, width, height, opacity255,
                                     grayScale);
    }

    uintptr_t StartMetadataService() override { return StartGdiPlusMetadata(); }
    void StopMetadataService(uintptr_t token) override { StopGdiPlusMetadata(token); }
    // The token is not passed on, so the functions called cannot judge by it whether the service
    // runs. Callers must check for 0 from StartMetadataService themselves.
    std::unique_ptr<IExifPicture> OpenMetadataFile(uintptr_t, std::u16string_view fileName) override {
        return OpenGdiPlusMetadataFile(fileName);
    }
    std::unique_ptr<IExifPicture> OpenMetadataBytes(uintptr_t, std::span<const uint8_t> bytes) override {
        return OpenGdiPlusMetadataBytes(bytes);
    }
};
}  // namespace

void InstallWin32ImagePlatform() {
    // Static because the installed pointer is kept without ownership. Calling this again installs
    // the same object.
    static Win32ImagePlatform platform;
    InstallImagePlatform(&platform);
    // The default allocator changes together with the platform. Calling InstallImagePlatform alone
    // would leave it as it was, and passing null there later does not restore it.
    SetDefaultPixelAllocator(&DibSectionAllocator());
}
