/*
 * Decodes, encodes and draws container images through GDI+. Loading draws the decoded picture into
 * the container's own bitmap; saving lays a GDI+ bitmap over the container's pixels, or over a
 * flattened copy, and sends it through EncodeBitmap and EncodeImageToBytes, which turn a memory
 * stream into checked bytes. Available stands before the load, save and render paths: it accepts
 * the caller's token or starts GDI+ into ownToken_, which the destructor ends. Rendering keeps
 * heldImage_ between calls; it borrows the container's pixels and has to be released before GDI+
 * is shut down.
 */
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/GdipObjects_win.h"
#include "base/Numbers.h"
#include "base/WinHandles_win.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBInternal.h"
#include "image/c32bppDIBRender.h"
#include "image/GdiPlusBitmap_win.h"
#include "image/OwnDCSelection.h"
#include "image/cGDIPlus.h"
#include "image/cGDIPlus_win.h"
#include "image/cJPGWriter.h"
#include "image/EncodedPictureCheck.h"
#include "image/GdiPlusDecode_win.h"
#include "image/JpegQualityProbe_win.h"
#include "image/modParsers_win.h"

// Also needed when ownToken_ is 0: the shutdown branch then just releases the held bitmap.
cGDIPlus::~cGDIPlus() { GdiPlusStartStop(ownToken_, true); }

// The result only says whether GDI+ was started, so a shutdown returns false as well. A start
// overwrites `token`, which therefore must not hold a start that still has to be ended.
bool cGDIPlus::GdiPlusStartStop(uintptr_t& token, bool shutdown) {
    if (!shutdown) {
        Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback
        ULONG_PTR t = 0;
        const Gdiplus::Status st = Gdiplus::GdiplusStartup(&t, &input, nullptr);
        if (st != Gdiplus::Ok) {
            token = 0;
            return false;
        }
        token = t;
        return token != 0;
    }
    // A GDI+ image must be disposed while GDI+ still runs, so this comes before the shutdown; the
    // next render builds the bitmap anew.
    heldImage_.reset();
    if (token) {
        Gdiplus::GdiplusShutdown(token);
        // Zeroing the token makes a second shutdown with it do nothing.
        token = 0;
    }
    return false;
}

bool cGDIPlus::isGDIplusOk(uintptr_t& gdiToken, bool KeepToken) {
    // The bridge's own start already proves the point; gdiToken is then left as the caller had it.
    if (ownToken_) return true;
    if (!DllExportExists(L"gdiplus.dll", "GdiplusStartup")) return false;
    const bool started = GdiPlusStartStop(gdiToken, false);
    if (started && !KeepToken) GdiPlusStartStop(gdiToken, true);
    return started;
}

// A caller's token only has to be non-zero, since GDI+ runs for the whole process and its drawing
// calls take no token. A start made here lasts until the destructor, so later calls return at the
// first line.
bool cGDIPlus::Available(uintptr_t globalToken) {
    if (globalToken || ownToken_) return true;
    if (!DllExportExists(L"gdiplus.dll", "GdiplusStartup")) return false;
    return GdiPlusStartStop(ownToken_, false);
}


bool cGDIPlus::LoadWithGdiPlus(std::u16string_view fileName, std::span<const uint8_t> bytes, c32bppDIB& image,
                               uintptr_t token) {
    using namespace Gdiplus;
    if (!Available(token)) return false;
    const GdipImage gp = fileName.empty() ? DecodeImageBytes(bytes)
                                          : DecodeImageFile(std::wstring(fileName.begin(), fileName.end()));
    if (!gp) return false;
    bool ok = false;
    RectF bounds;
    Unit unit = UnitPixel;
    // The bounds need not begin at (0, 0), for metafiles for instance, so their X and Y become the
    // source corner of the draw below.
    if (DllExports::GdipGetImageBounds(gp.get(), &bounds, &unit) == Ok) {
        const int32_t w = RoundHalfEven(bounds.Width);
        const int32_t h = RoundHalfEven(bounds.Height);
        if (image.InitializeDIB(w, h)) {
            // Declared before g, so the Graphics object is destroyed first and the DC outlives it.
            const OwnDCSelection selected(image);
            GdipGraphics g;
            if (selected.dc() && DllExports::GdipCreateFromHDC(selected.dc(), g.put()) == Ok && g) {
                // Source and destination have the same w by h in pixels, so nothing is scaled,
                // whatever resolution the picture carries.
                ok = DllExports::GdipDrawImageRectRectI(g.get(), gp.get(), 0, 0, w, h, static_cast<INT>(bounds.X),
                                                        static_cast<INT>(bounds.Y), w, h, UnitPixel, nullptr,
                                                        nullptr, nullptr) == Ok;
            }
        }
    }
    // A failed allocation, DC or draw ends here, and the container is emptied so that no
    // half-drawn picture remains.
    if (!ok) {
        image.DestroyDIB();
        return false;
    }
    int32_t state = 0, kind = 0;
    ValidateAlphaChannel(image.View(), false, state, kind);
    image.SetAlpha(state);
    c32bppDIBInternal::SetImageType(image, 10);
    return true;
}

bool EncoderClsid(const wchar_t* mime, CLSID& clsid) {
    UINT count = 0, size = 0;
    if (Gdiplus::DllExports::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    // GDI+ asks for more than count records, because the strings they point to lie in the same
    // block. The buffer must therefore live until the MIME types are compared and the class id is
    // copied out.
    std::vector<uint8_t> buf(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
    if (Gdiplus::DllExports::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType && lstrcmpiW(codecs[i].MimeType, mime) == 0) {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// Works only for streams made over global memory, as by CreateStreamOnHGlobal; for others the
// handle query fails. An empty stream counts as a failure too.
bool BytesFromStream(IStream* stream, std::vector<uint8_t>& out) {
    out.clear();
    STATSTG st{};
    if (!stream || FAILED(stream->Stat(&st, STATFLAG_NONAME)) || st.cbSize.QuadPart == 0) return false;
    HGLOBAL mem = nullptr;
    if (FAILED(GetHGlobalFromStream(stream, &mem)) || !mem) return false;
    const SIZE_T n = static_cast<SIZE_T>(st.cbSize.QuadPart);
    // n bytes are copied from this block, so a block smaller than the stream's stated size is
    // turned away.
    if (GlobalSize(mem) < n) return false;
    const void* p = GlobalLock(mem);
    if (!p) return false;
    // The bytes are copied because the memory still belongs to the stream; the handle is unlocked
    // here but not freed.
    out.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    GlobalUnlock(mem);
    return true;
}

namespace {
// A plain global without a lock: change it only while no encoding is running.
EncodeObserver g_encodeObserver = nullptr;
}  // namespace

void ObserveImageEncoding(EncodeObserver observer) { g_encodeObserver = observer; }

bool EncodeImageToBytes(Gdiplus::GpImage* image, const CLSID& encoder, const Gdiplus::EncoderParameters* params,
                        std::vector<uint8_t>& out) {
    out.clear();
    // Called before the stream exists, so the observer also sees encodings that fail afterwards.
    if (g_encodeObserver && image) g_encodeObserver(image, encoder, params);
    ComPtr<IStream> stream;
    // TRUE lets the stream free its memory on release, which happens as this function returns;
    // `out` has its own copy by then.
    if (!image || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return false;
    if (Gdiplus::DllExports::GdipSaveImageToStream(image, stream.get(), &encoder, params) != Gdiplus::Ok) return false;
    // A reported success that left no picture is a failure too.
    UINT width = 0, height = 0;
    Gdiplus::DllExports::GdipGetImageWidth(image, &width);
    Gdiplus::DllExports::GdipGetImageHeight(image, &height);
    if (BytesFromStream(stream.get(), out) &&
        EncodedPictureHoldsImage(out, static_cast<int32_t>(width), static_cast<int32_t>(height)))
        return true;
    out.clear();
    return false;
}

namespace {
bool EncodeBitmap(Gdiplus::GpBitmap* bmp, const wchar_t* mime, const Gdiplus::EncoderParameters* params,
                  float xDPI, float yDPI, std::vector<uint8_t>& out) {
    CLSID clsid;
    if (!EncoderClsid(mime, clsid)) return false;
    // Has to precede the encoding, as the encoder takes the resolution from the bitmap. It changes
    // no pixel.
    if (xDPI != 0 && yDPI != 0) Gdiplus::DllExports::GdipBitmapSetResolution(bmp, xDPI, yDPI);
    return EncodeImageToBytes(bmp, clsid, params, out);
}
}  // namespace

bool cGDIPlus::SaveToPNG(std::vector<uint8_t>& out, const c32bppDIB& cHost, uintptr_t GlobalToken, float xDPI,
                         float yDPI) {
    out.clear();
    if (!cHost.HasImage() || !Available(GlobalToken)) return false;
    // The bitmap reads the container's pixels in place, so cHost has to stay alive and unchanged
    // until the encoding is done. PARGB tells GDI+ that the colours are premultiplied; PNG stores
    // them unmultiplied.
    GdipImage bmp(UprightBitmap(cHost.BitsPointer(), cHost.Width(), cHost.Height(), PixelFormat32bppPARGB));
    if (!bmp) return false;
    const bool ok = EncodeBitmap(static_cast<Gdiplus::GpBitmap*>(bmp.get()), L"image/png", nullptr, xDPI, yDPI, out);
    if (!ok) out.clear();
    return ok;
}

bool EncodeJpegWithGdiPlus(Gdiplus::GpBitmap* bitmap, int32_t quality, float xDPI, float yDPI,
                           std::vector<uint8_t>& out) {
    // The Long parameter type means a 32-bit value read through a pointer, so this variable must
    // outlive the EncodeBitmap call.
    ULONG value = static_cast<ULONG>(quality);
    Gdiplus::EncoderParameters params{};
    params.Count = 1;
    CLSIDFromString(const_cast<LPOLESTR>(L"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}"), &params.Parameter[0].Guid);
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    params.Parameter[0].Value = &value;
    const bool ok = EncodeBitmap(bitmap, L"image/jpeg", &params, xDPI, yDPI, out);
    if (!ok) out.clear();
    return ok;
}

bool cGDIPlus::SaveToJPG(std::vector<uint8_t>& out, const c32bppDIB& cHost, int32_t Quality, int32_t TransFillColor,
                         uintptr_t GlobalToken, float xDPI, float yDPI) {
    out.clear();
    if (!cHost.HasImage() || !Available(GlobalToken)) return false;
    // Classified without premultiplying, so no pixel changes.
    int32_t state = 0, kind = 0;
    ValidateAlphaChannel(cHost.View(), false, state, kind);
    // JPEG has no alpha: the colour bytes are taken as they are (32bppRGB),
    // after flattening pictures with transparency onto the fill colour.
    std::vector<uint8_t> flat;
    // Points either at the container's pixels or into `flat`, which is declared outside the branch
    // so that it lives until an encoder has finished.
    const uint8_t* bits = cHost.BitsPointer();
    if (state != 0) {
        BlendToMatte(cHost, TransFillColor, flat, false);
        bits = flat.data();
    }
    // Where GDI+ ignores the quality, the own encoder takes it, within the
    // same limits, from the same colour bytes (alpha ignored).
    if (!GdiPlusJpegHonoursQuality()) {
        c32bppDIB opaque;
        if (!opaque.InitializeDIB(cHost.Width(), cHost.Height())) return false;
        const size_t n = static_cast<size_t>(cHost.Width()) * static_cast<size_t>(cHost.Height());
        // Pixels take four bytes with no padding between rows, so the picture is copied as one run
        // of n pixels and the row order stays the same.
        uint8_t* to = opaque.BitsPointer();
        for (size_t i = 0; i < n; ++i) {
            std::memcpy(to + i * 4, bits + i * 4, 3);
            // The fourth byte is forced to 255, so the own encoder receives a fully opaque picture
            // whatever the source held there.
            to[i * 4 + 3] = 255;
        }
        return EncodeJpeg(opaque, JpegEncoderQuality(Quality), 0, xDPI, yDPI, out);
    }
    GdipImage bmp(UprightBitmap(bits, cHost.Width(), cHost.Height(), PixelFormat32bppRGB));
    if (!bmp) return false;
    // A Quality of 10 goes to the encoder as 30, one of 150 as 100.
    return EncodeJpegWithGdiPlus(static_cast<Gdiplus::GpBitmap*>(bmp.get()), JpegEncoderQuality(Quality), xDPI,
                                 yDPI, out);
}

// --- drawing an image through GDI+
bool cGDIPlus::RenderWithGdiPlus(const c32bppDIB& image, HDC__* deviceContext, const RenderArgs& a) {
    using namespace Gdiplus;
    // Fully transparent drawing succeeds without touching anything, even with no image or device
    // context.
    if (a.Opacity == 0) return true;
    if (!image.HasImage() || !deviceContext || !Available(a.token)) return false;
    // The held bitmap fits only the pixel address and size it was made for. If either differs it
    // would read the wrong memory, so it is dropped and rebuilt.
    if (heldImage_ && (heldBits_ != image.BitsPointer() || heldWidth_ != image.Width() ||
                       heldHeight_ != image.Height()))
        heldImage_.reset();
    if (!heldImage_) {
        // Laid over the pixels upright (negative stride), so no orientation
        // has to be kept: mirrors come from negative destination sizes.
        heldImage_ = SystemObject(UprightBitmap(image.BitsPointer(), image.Width(), image.Height(), PixelFormat32bppPARGB),
                                  [](void* p) { DllExports::GdipDisposeImage(static_cast<GpImage*>(p)); });
        if (!heldImage_) return false;
        // Recorded only once the bitmap exists; after a failure heldImage_ is empty and the next
        // call tries again.
        heldBits_ = image.BitsPointer();
        heldWidth_ = image.Width();
        heldHeight_ = image.Height();
    }
    GdipGraphics graphics;
    if (DllExports::GdipCreateFromHDC(static_cast<HDC>(deviceContext), graphics.put()) != Ok || !graphics) return false;
    GpGraphics* g = graphics.get();
    DllExports::GdipSetInterpolationMode(g, a.HighQuality ? InterpolationModeHighQualityBicubic
                                                          : InterpolationModeNearestNeighbor);
    // Only the sizes lose their sign: destX and destY remain the left and top edge of the drawn
    // area for mirrored pictures too.
    const INT w = std::abs(a.destWidth), h = std::abs(a.destHeight);

    // Rows stand for the incoming red, green, blue, alpha and a constant 1, columns for the
    // outgoing channels; the identity changes nothing.
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i) m.m[i][i] = 1.0f;
    if (a.grayScale != -1) {
        const GrayWeights gw = GrayScaleWeights(a.grayScale);
        // Each outgoing colour gets the same weighted sum, which makes the pixel grey. With
        // weights 0.3, 0.6 and 0.1, a pixel of 100, 50, 200 becomes 30 + 30 + 20 = 80 in all three
        // channels.
        for (int j = 0; j < 3; ++j) {
            m.m[0][j] = gw.red;
            m.m[1][j] = gw.green;
            m.m[2][j] = gw.blue;
        }
    }
    // The constant row is added to the colours on a scale of 0 to 1: a LightAdjustment of 20 adds
    // 0.2, about 51 of 255.
    for (int j = 0; j < 3; ++j) m.m[4][j] = a.LightAdjustment / 100.0f;
    GdipImageAttributes attr;
    bool ok = true;
    // When nothing is to be adjusted, attr stays empty and the draw receives a null pointer, which
    // GDI+ takes as no adjustment.
    if (a.grayScale != -1 || a.LightAdjustment != 0 || a.Opacity != 100 || a.Angle != 0) {
        // Scales alpha alone: an Opacity of 40 gives the factor 0.4.
        m.m[3][3] = static_cast<float>(a.Opacity) / 100.0f;
        if (DllExports::GdipCreateImageAttributes(attr.put()) != Ok ||
            DllExports::GdipSetImageAttributesColorMatrix(attr.get(), ColorAdjustTypeBitmap, TRUE, &m, &m,
                                                          ColorMatrixFlagsDefault) != Ok) {
            attr.reset();
            // Grey or light alone may be dropped; an opacity must not be.
            ok = a.Opacity == 100;
        }
    }
    if (ok) {
        // Mirrors come from an upright mirrored copy of the source rectangle:
        // GDI+ draws negative sizes and mirroring transforms a pixel off.
        GpImage* picture = static_cast<GpImage*>(heldImage_.get());
        INT sx = a.srcX, sy = a.srcY;
        // Owns the pixels that mirroredBitmap lies over. The order of these two declarations makes
        // the bitmap go first.
        PixelGrid mirrored;
        GdipImage mirroredBitmap;
        if (a.destWidth < 0 || a.destHeight < 0) {
            PictureRef source{image.BitsPointer(), image.Width(), image.Height(), a.srcX, a.srcY, a.srcWidth,
                              a.srcHeight};
            // The copy reads the pixels directly, so the source rectangle must lie wholly inside
            // the image; a mirrored draw that reaches past an edge returns false.
            ok = source.x >= 0 && source.y >= 0 && source.x + source.w <= image.Width() &&
                 source.y + source.h <= image.Height() && mirrored.Allocate(a.srcWidth, a.srcHeight);
            if (ok) {
                MirrorPixelsInto(source, a.destWidth < 0, a.destHeight < 0, mirrored.bytes.data());
                *mirroredBitmap.put() = UprightBitmap(mirrored.bytes.data(), mirrored.width, mirrored.height,
                                                      PixelFormat32bppPARGB);
                ok = static_cast<bool>(mirroredBitmap);
                picture = mirroredBitmap.get();
                // The copy holds nothing but the source rectangle, so the draw starts at its
                // corner.
                sx = sy = 0;
            }
        }
        // The picture is drawn at (0, 0, w, h) and placed by the world
        // transform: turned about the destination's centre, moved into place.
        const MatrixOrder then = MatrixOrderAppend;
        // Appended transforms act in call order. For a 100 by 50 destination at (10, 20), the
        // picture is shifted by (-50, -25), turned about the origin, then shifted by (60, 45), the
        // destination's centre. Halves are whole numbers in both shifts, so odd sizes cancel out.
        if (ok && a.Angle != 0) {
            ok = DllExports::GdipTranslateWorldTransform(g, static_cast<REAL>(-(w / 2)), static_cast<REAL>(-(h / 2)),
                                                         then) == Ok &&
                 DllExports::GdipRotateWorldTransform(g, a.Angle, then) == Ok &&
                 DllExports::GdipTranslateWorldTransform(g, static_cast<REAL>(a.destX + w / 2),
                                                         static_cast<REAL>(a.destY + h / 2), then) == Ok;
        } else if (ok) {
            ok = DllExports::GdipTranslateWorldTransform(g, static_cast<REAL>(a.destX), static_cast<REAL>(a.destY),
                                                         then) == Ok;
        }
        // Pixel centres at half positions, so nearest-neighbour sampling picks
        // the same source pixels as the own resampler.
        DllExports::GdipSetPixelOffsetMode(g, PixelOffsetModeHalf);
        ok = ok && DllExports::GdipDrawImageRectRectI(g, picture, 0, 0, w, h, sx, sy, a.srcWidth, a.srcHeight,
                                                      UnitPixel, attr.get(), nullptr, nullptr) == Ok;
    }
    graphics.reset();  // its drawing reaches the DC before the flush
    // GDI batches its calls; flushing lets the caller read the pixels of a DIB section directly on
    // return.
    GdiFlush();
    return ok;
}
