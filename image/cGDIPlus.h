// cGDIPlus: the image container's bridge to GDI+. Made for a single call in
// almost every case. Its members are built for Windows only; portable code
// reaches them through ImagePlatform(), whose native default has no GDI+ and
// sends callers down their own-codec paths. The quality rule is portable.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/SystemObject.h"
#include "image/ImagePlatform.h"

class c32bppDIB;
struct HDC__;

class cGDIPlus final : public ImageDeviceCache {
public:
    cGDIPlus() = default;
    ~cGDIPlus() override;
    cGDIPlus(const cGDIPlus&) = delete;
    cGDIPlus& operator=(const cGDIPlus&) = delete;

    // Whether GDI+ can be started. Starts it into `gdiToken`; unless
    // KeepToken is True it is shut down again at once (a mere test).
    bool isGDIplusOk(uintptr_t& gdiToken, bool KeepToken = false);
    // Start (shutdown False) or end GDI+ for a token.
    bool GdiPlusStartStop(uintptr_t& token, bool shutdown);

    // Decodes a file (when `fileName` is not empty) or bytes with GDI+ into
    // `image`: premultiplied pixels, Alpha classified, ImageType 10. `token`
    // is a running GDI+ token or 0 (the bridge then starts GDI+ itself).
    // False leaves `image` without a picture.
    bool LoadWithGdiPlus(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& image,
                         uintptr_t token);

    // Encodes `cHost` as a PNG file image into `outStream` (emptied first).
    // A resolution is written only when both values are non-zero.
    bool SaveToPNG(std::vector<uint8_t>& outStream, const c32bppDIB& cHost, uintptr_t GlobalToken = 0,
                   float xDPI = 0, float yDPI = 0);
    // Encodes `cHost` as JPEG; pixels with alpha are flattened onto
    // TransFillColor (0x00BBGGRR) first; the quality is clamped to 30..100.
    bool SaveToJPG(std::vector<uint8_t>& outStream, const c32bppDIB& cHost, int32_t Quality = 80,
                   int32_t TransFillColor = 0, uintptr_t GlobalToken = 0, float xDPI = 0, float yDPI = 0);
    // The quality handed to the JPEG encoder.
    static int32_t JpegEncoderQuality(int32_t quality) { return quality < 30 ? 30 : (quality > 100 ? 100 : quality); }

    uintptr_t OwnToken() const { return ownToken_; }

    // --- drawing an image through GDI+ (the renderer, copies and resizing)
    struct RenderArgs {
        float Angle = 0;            // degrees, clockwise on screen, about the destination's centre
        int32_t Opacity = 100;      // percent
        int32_t destX = 0, destY = 0;
        int32_t destWidth = 0, destHeight = 0;  // negative mirrors along that axis
        int32_t srcX = 0, srcY = 0;             // srcY counted from the top
        int32_t srcWidth = 0, srcHeight = 0;
        bool HighQuality = false;   // high-quality bicubic, else nearest neighbour
        int32_t grayScale = -1;     // -1 none; weight set of GrayScaleWeights
        uintptr_t token = 0;        // a running GDI+ token, or 0
        float LightAdjustment = 0;  // percent added to every colour
    };
    // Draws a rectangle of `image` onto a device context. The bridge keeps a
    // GDI+ bitmap over the image's pixels for later calls on the same image.
    bool RenderWithGdiPlus(const c32bppDIB& image, HDC__* deviceContext, const RenderArgs& args);

private:
    // GDI+ can be used: a token was given or started, or gdiplus.dll starts.
    bool Available(uintptr_t globalToken);

    uintptr_t ownToken_ = 0;    // a start made by the bridge itself
    SystemObject heldImage_ = NoSystemObject();  // GDI+ image kept by the render path
    const uint8_t* heldBits_ = nullptr;  // the pixels heldImage_ lies over (render path)
    int32_t heldWidth_ = 0, heldHeight_ = 0;
};
