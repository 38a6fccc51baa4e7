// The system's part of the image layer. Portable image code reaches devices
// and GDI+ only through this interface: drawing onto device contexts
// (AlphaBlend, GDI, GDI+), the GDI+ codecs and the pictures GDI+ reads
// metadata from. The portable default has no device and no GDI+ (the native
// build's case); the Windows build installs its own once at start-up
// (InstallWin32ImagePlatform), so the portable library never calls into the
// Windows one.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class c32bppDIB;
class IExifPicture;
struct HDC__;
struct PictureRef;
struct RenderJob;

// What a device path keeps with an image between its calls (the GDI+ path
// keeps a bitmap laid over the pixels while KeepGDIplusActive is set).
class ImageDeviceCache {
public:
    virtual ~ImageDeviceCache() = default;
};

class IImagePlatform {
public:
    virtual ~IImagePlatform() = default;

    // --- GDI+
    // Whether GDI+ starts on this system.
    virtual bool GdiPlusStarts() = 0;
    // Decodes a file (when `fileName` is not empty) or bytes into `host`:
    // premultiplied pixels, Alpha classified, ImageType 10. `token` is a
    // running GDI+ token or 0. False leaves `host` without a picture.
    virtual bool GdiPlusDecode(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& host,
                               uintptr_t token) = 0;
    // Whole PNG and JPEG file images (`out` emptied first); a resolution is
    // written only when both values are non-zero.
    virtual bool GdiPlusEncodePng(const c32bppDIB& image, std::vector<uint8_t>& out, uintptr_t token, float xDPI,
                                  float yDPI) = 0;
    virtual bool GdiPlusEncodeJpeg(const c32bppDIB& image, std::vector<uint8_t>& out, int32_t quality,
                                   int32_t fillColor, uintptr_t token, float xDPI, float yDPI) = 0;
    // The own PNG reader over an open file (a HANDLE), read from position 0.
    virtual bool DecodePngFile(void* fileHandle, std::u16string_view fileName, c32bppDIB& host,
                               uintptr_t token) = 0;

    // --- drawing onto devices: the device paths of c32bppDIB::Render
    // Whether AlphaBlend exists; without it Render takes its other paths.
    virtual bool HasAlphaBlend() = 0;
    // `image` drawn by AlphaBlend onto `dc` or into job.destHostDIB.
    virtual bool AlphaBlendPath(c32bppDIB& image, HDC__* dc, const RenderJob& job) = 0;
    // `image` drawn by GDI+ onto `dc` or into job.destHostDIB, turned by
    // `angle` degrees; false without GDI+.
    virtual bool GdiPlusPath(c32bppDIB& image, HDC__* dc, const RenderJob& job, float angle) = 0;
    // Blends width x height pixels of `picture` from (pictureX, pictureY)
    // onto `dc` at (destX, destY); false without a device.
    virtual bool BlendOntoDevice(HDC__* dc, const PictureRef& picture, int32_t pictureX, int32_t pictureY,
                                 int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t opacity255,
                                 int32_t grayScale) = 0;

    // --- pictures for their metadata (cExif); a token of 0 means the
    // service is not available
    virtual uintptr_t StartMetadataService() = 0;
    virtual void StopMetadataService(uintptr_t token) = 0;
    virtual std::unique_ptr<IExifPicture> OpenMetadataFile(uintptr_t token, std::u16string_view fileName) = 0;
    virtual std::unique_ptr<IExifPicture> OpenMetadataBytes(uintptr_t token, std::span<const uint8_t> bytes) = 0;
};

// The installed platform, else the portable default.
IImagePlatform& ImagePlatform();
// Null returns to the portable default.
void InstallImagePlatform(IImagePlatform* platform);
