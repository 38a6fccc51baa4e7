/*
 * Holds one picture as 4-byte pixels (blue, green, red, alpha, the colours taken as multiplied by
 * alpha) and copies blocks of it to and from other layouts. InitializeDIB gets cleared memory from
 * the allocator, the pixel and block calls work on it and fail while there is none, and DestroyDIB
 * gives it back. A device context may hold the pixels selected and must let go of them before they
 * are released or swapped. Capability bits, taken from the system version at construction, limit
 * whether GDI+ and alpha blending can be switched on.
 */
#include "image/c32bppDIB.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/DevAssert.h"
#include "base/SystemVersion.h"
#include "image/ImageLimits.h"
#include "image/ImagePlatform.h"
#include "image/Premultiply.h"
#include "image/modParsers.h"
#include "image/ZlibBinding.h"

namespace {
// While null, the platform itself is asked.
bool (*g_gdiPlusProbe)() = nullptr;
}  // namespace

bool GdiPlusWorks() {
    return g_gdiPlusProbe ? g_gdiPlusProbe() : ImagePlatform().GdiPlusStarts();
}

void OverrideGdiPlusProbe(bool (*probe)()) { g_gdiPlusProbe = probe; }

// Platform 1 with minor 10 gives kCapsWin98 alone. Platform 2 with major 4 gives kCapsWideFiles,
// joined by kCapsNoGdiPlus below service pack 6; major 5 gives kCapsNT5 and kCapsWideFiles.
int32_t SystemCapsFromVersion(int32_t platformId, int32_t major, int32_t minor, int32_t servicePackMajor) {
    int32_t caps = 0;
    if (platformId == 1) {
        caps = (minor == 0) ? kCapsNoGdiPlus : kCapsWin98;
    } else {
        if (major > 4) caps = kCapsNT5;
        else if (servicePackMajor < 6) caps = kCapsNoGdiPlus;
        caps |= kCapsWideFiles;
    }
    return caps;
}

c32bppDIB::c32bppDIB() : c32bppDIB(DefaultPixelAllocator()) {}

// The version bits must be in place before SetGDIplusEnabled, which reads kCapsNoGdiPlus from
// them.
c32bppDIB::c32bppDIB(IPixelAllocator& allocator) : allocator_(&allocator) {
    const SystemVersion v = CurrentSystemVersion();
    systemCaps_ = SystemCapsFromVersion(v.platformId, v.major, v.minor, v.servicePackMajor);
    SetGDIplusEnabled(true);
    if (isGDIplusEnabled()) highQuality_ = true;
    imageType_ = -1;
}

c32bppDIB::~c32bppDIB() { DestroyDIB(); }

void c32bppDIB::ReleaseCachedGdiPlus() { deviceCache_.reset(); }

void c32bppDIB::SetAlphaBlendFriendly(bool enabled) {
    if (enabled) {
        // Without either system bit the request has no effect.
        if (systemCaps_ & (kCapsNT5 | kCapsWin98)) systemCaps_ |= kCapsAlphaBlend;
    } else {
        systemCaps_ &= ~kCapsAlphaBlend;
    }
}

// Asking for GDI+ may leave it off, when the system rules it out or the probe fails, so callers
// check isGDIplusEnabled afterwards. A request for the present state returns before the probe is
// run again.
void c32bppDIB::SetGDIplusEnabled(bool enabled) {
    if (enabled == isGDIplusEnabled()) return;
    systemCaps_ &= ~kCapsGdiPlus;
    if (!enabled || (systemCaps_ & kCapsNoGdiPlus)) return;
    if (GdiPlusWorks()) systemCaps_ |= kCapsGdiPlus;
}

void c32bppDIB::SetGdiToken(uintptr_t token) {
    // The cache goes before the token changes, so nothing kept under the old token is used with
    // the new one.
    if (keepGdiPlusActive_) ReleaseCachedGdiPlus();
    gdiToken_ = token;
}

// Keeping GDI+ active needs GDI+ enabled: otherwise the flag falls back to false.
void c32bppDIB::SetKeepGDIplusActive(bool keepActive) {
    keepGdiPlusActive_ = keepActive;
    if (!keepActive) ReleaseCachedGdiPlus();
    else if (!isGDIplusEnabled()) keepGdiPlusActive_ = false;
}

// Makes a cleared picture of the given size; a negative height counts by its absolute value, taken
// in 64 bits because negating the lowest int32_t would overflow. Unless the size matches the
// present picture, the old pixels are released first, so a false return leaves the image empty.
bool c32bppDIB::InitializeDIB(int32_t w, int32_t h) {
    const int64_t width = w;
    const int64_t height = h < 0 ? -static_cast<int64_t>(h) : h;
    if (HasImage() && width == width_ && height == height_) {
        // The same size again (a picture read or composed once more): the
        // pixels are cleared where they are. A fresh allocation would touch
        // every page anew, which costs more than reading a photo does.
        ReleaseCachedGdiPlus();
        originalFormat_.clear();
        originalFormat_.shrink_to_fit();
        EraseDIB();
        return true;
    }
    DestroyDIB();
    if (width <= 0 || height == 0) return false;
    if (!FitsPictureBudget(width, height)) return false;
    PixelBuffer b = allocator_->Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!b.bits) return false;
    buffer_ = b;
    width_ = static_cast<int32_t>(width);
    height_ = static_cast<int32_t>(height);
    CreateOwnDCIfManaged();
    EraseDIB();
    return true;
}

// Gives the pixels back and resets the state to "no image". The own DC goes first, because GDI
// does not delete a bitmap that is still selected in a DC. On an empty image nothing is handed to
// the allocator, so repeated calls do no harm.
void c32bppDIB::DestroyDIB() {
    ReleaseCachedGdiPlus();
    ReleaseOwnDC();
    if (buffer_.bits) {
        allocator_->Release(buffer_);
        originalFormat_.clear();
        originalFormat_.shrink_to_fit();
    }
    buffer_ = PixelBuffer{};
    width_ = height_ = 0;
    ownDCPrevBitmap_ = nullptr;
    alpha_ = 0;
    imageType_ = -1;
}

// Every pixel becomes transparent black. The type becomes 0 here, against -1 when there is no
// image.
void c32bppDIB::EraseDIB() {
    if (!HasImage()) return;
    std::memset(buffer_.bits, 0, static_cast<size_t>(width_) * height_ * 4);
    imageType_ = 0;
    alpha_ = 1;
}

// Exchanges pixels and what describes them without copying a pixel. The allocators travel with the
// buffers, so that each buffer is later released by the one that made it; capability bits and DC
// management stay with their objects.
void c32bppDIB::SwapDIBs(c32bppDIB& other) {
    if (&other == this) return;
    ReleaseCachedGdiPlus();
    other.ReleaseCachedGdiPlus();
    // A DIB stays selected in its DC only while it is there; each image keeps
    // its own DC and selects the pixels it receives.
    const bool mineInDC = ownDC_ && ownDCPrevBitmap_;
    // Noted before the selections are undone, since that clears ownDCPrevBitmap_.
    const bool otherInDC = other.ownDC_ && other.ownDCPrevBitmap_;
    if (ownDC_) TakeDIBOutOfOwnDC();
    // Both pictures leave their DCs while each allocator_ is still the one that selected them.
    if (other.ownDC_) other.TakeDIBOutOfOwnDC();
    std::swap(allocator_, other.allocator_);
    std::swap(buffer_, other.buffer_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(imageType_, other.imageType_);
    std::swap(alpha_, other.alpha_);
    std::swap(originalFormat_, other.originalFormat_);
    // An object that received an empty image keeps its DC with nothing selected.
    if (mineInDC && HasImage()) PutDIBIntoOwnDC();
    if (otherInDC && other.HasImage()) other.PutDIBIntoOwnDC();
}

// Modes 0 and 1 fit the picture into the target at its own proportions, mode 2 takes the target
// size as it is, and other values give the picture's own size. Without an image the outputs are
// left untouched.
void c32bppDIB::ScaleImage(int32_t destWidth, int32_t destHeight, int32_t& NewWidth, int32_t& NewHeight,
                           int32_t ScaleMode) const {
    if (!HasImage()) return;
    if (ScaleMode == 0 || ScaleMode == 1) {
        float xr = static_cast<float>(destWidth) / static_cast<float>(width_);
        float yr = static_cast<float>(destHeight) / static_cast<float>(height_);
        // If only one ratio is above 1, the smaller one below already prevents enlarging.
        if (ScaleMode == 1 && xr > 1.0f && yr > 1.0f) xr = yr = 1.0f;
        // A 400 x 200 picture into 100 x 100 has ratios 0.25 and 0.5; the smaller gives 100 x 50.
        // Fractions are cut off.
        const float r = std::min(xr, yr);
        NewWidth = static_cast<int32_t>(static_cast<float>(width_) * r);
        NewHeight = static_cast<int32_t>(static_cast<float>(height_) * r);
    } else if (ScaleMode == 2) {
        NewWidth = destWidth;
        NewHeight = destHeight;
    } else {
        NewWidth = width_;
        NewHeight = height_;
    }
}

// Returns -1 outside the picture. The alpha output is 0 there as well as for a transparent pixel,
// so the return value is what tells the two apart.
int32_t c32bppDIB::GetPixel(int32_t X, int32_t Y, int32_t* AlphaValue, bool asPreMultiplied) const {
    if (AlphaValue) *AlphaValue = 0;
    if (!HasImage() || X < 0 || X > width_ - 1 || Y < 0 || Y > height_ - 1) return -1;
    const uint8_t* p = buffer_.bits + PixelOffset(X, Y);
    uint32_t b = p[0], g = p[1], r = p[2];
    const uint32_t a = p[3];
    if (AlphaValue) *AlphaValue = static_cast<int32_t>(a);
    // Undoes the multiplication, cutting fractions: 64 stored at alpha 128 gives 127. Alpha 0 is
    // left out, as it would divide by zero.
    if (!asPreMultiplied && a != 0 && a != 255) {
        b = b * 255 / a;
        g = g * 255 / a;
        r = r * 255 / a;
    }
    // Red is the lowest byte, the reverse of the order in memory; SetPixel takes its colour the
    // same way.
    return static_cast<int32_t>(r + g * 256 + b * 65536);
}

int32_t c32bppDIB::SetPixel(int32_t X, int32_t Y, int32_t Color, int32_t AlphaValue, bool isPreMultiplied) {
    if (!HasImage() || AlphaValue < 0 || AlphaValue > 255) return 0;
    if (X < 0 || X >= width_ || Y < 0 || Y >= height_) return 0;
    uint8_t* p = buffer_.bits + PixelOffset(X, Y);
    // Transparent pixels are stored as four zero bytes whatever the colour, as premultiplied form
    // requires.
    if (AlphaValue == 0) {
        std::memset(p, 0, 4);
        alpha_ = 2;
        return 1;
    }
    const uint32_t a = static_cast<uint32_t>(AlphaValue);
    uint32_t r = static_cast<uint32_t>(Color) & 255;
    uint32_t g = (static_cast<uint32_t>(Color) >> 8) & 255;
    uint32_t b = (static_cast<uint32_t>(Color) >> 16) & 255;
    // Premultiplied input only has channels above alpha brought down.
    const bool always = !isPreMultiplied && a != 255;
    // At alpha 128 a plain channel of 200 is stored as 100. Premultiplied input keeps 100 as it is
    // but has 200 brought down to 100.
    if (always || r > a) r = PremultiplyTruncated(r, a);
    if (always || g > a) g = PremultiplyTruncated(g, a);
    if (always || b > a) b = PremultiplyTruncated(b, a);
    p[0] = static_cast<uint8_t>(b);
    p[1] = static_cast<uint8_t>(g);
    p[2] = static_cast<uint8_t>(r);
    p[3] = static_cast<uint8_t>(a);
    // An opaque pixel leaves alpha_ alone, since others may still be translucent.
    if (a != 255) alpha_ = 2;
    return 1;
}

namespace {
// Cuts a rectangle to the image (a 0 size means the image's own); false when
// it starts outside or is empty afterwards.
bool ClipRect(PixelRect& r, int32_t imageWidth, int32_t imageHeight) {
    if (r.X < 0 || r.Y < 0) return false;
    // In an image 100 wide, X 30 with width 0 becomes 100 here and is then cut to 70.
    if (r.Width == 0) r.Width = imageWidth;
    if (r.Height == 0) r.Height = imageHeight;
    if (r.X >= imageWidth || r.Y >= imageHeight || r.Width < 0 || r.Height < 0) return false;
    // Compares with the room left rather than adding X and Width, a sum that could overflow.
    r.Width = std::min(r.Width, imageWidth - r.X);
    r.Height = std::min(r.Height, imageHeight - r.Y);
    return r.Width > 0 && r.Height > 0;
}

int32_t RowLength(const PixelLayout& layout, int32_t width) {
    // Four-byte pixels always end on a 4-byte boundary, so wordAligned makes no difference here.
    if (layout.bits32) return width * 4;
    return layout.wordAligned ? ScanWidth(24, width) : width * 3;
}
}  // namespace

// Copies a rectangle out in the layout asked for. The rectangle is a copy, so the caller does not
// see how it was clipped; a false return leaves `out` as it was.
bool c32bppDIB::GetDIBbits(std::vector<uint8_t>& out, const PixelLayout& layout, PixelRect rect) const {
    if (!HasImage() || !ClipRect(rect, width_, height_)) return false;
    const int32_t bpp = layout.bits32 ? 4 : 3;
    const int32_t rowLen = RowLength(layout, rect.Width);
    const bool whole = rect.X == 0 && rect.Y == 0 && rect.Width == width_ && rect.Height == height_;
    // This layout is the stored one, so the whole block is copied at once.
    if (layout.bits32 && layout.bgr && layout.bottomUp && layout.preMultiplied && whole) {
        out.assign(buffer_.bits, buffer_.bits + static_cast<size_t>(width_) * height_ * 4);
        return true;
    }
    // Filling with zeros first also sets any padding at the row ends.
    out.assign(static_cast<size_t>(rowLen) * rect.Height, 0);
    for (int32_t k = 0; k < rect.Height; ++k) {
        const uint8_t* s = buffer_.bits + PixelOffset(rect.X, rect.Y + k);
        // k counts from the top of the rectangle: with 3 rows, bottom-up output puts row 0 last,
        // at 2.
        const int32_t outRow = layout.bottomUp ? rect.Height - 1 - k : k;
        uint8_t* d = out.data() + static_cast<size_t>(outRow) * rowLen;
        for (int32_t i = 0; i < rect.Width; ++i, s += 4, d += bpp) {
            uint32_t b = s[0], g = s[1], r = s[2];
            const uint32_t a = s[3];
            if (!layout.preMultiplied) {
                // Nothing can be recovered at alpha 0, and the division below needs a nonzero
                // alpha.
                if (a == 0) {
                    b = g = r = 0;
                } else if (a != 255) {
                    b = b * 255 / a;
                    g = g * 255 / a;
                    r = r * 255 / a;
                }
            }
            if (layout.bgr) {
                d[0] = static_cast<uint8_t>(b); d[1] = static_cast<uint8_t>(g); d[2] = static_cast<uint8_t>(r);
            } else {
                d[0] = static_cast<uint8_t>(r); d[1] = static_cast<uint8_t>(g); d[2] = static_cast<uint8_t>(b);
            }
            if (bpp == 4) d[3] = static_cast<uint8_t>(a);
        }
    }
    return true;
}

// Writes the input into a rectangle, reordering the channels but storing their values as given.
// Input with 3 bytes a pixel leaves the alpha already stored.
bool c32bppDIB::SetDIBbits(const std::vector<uint8_t>& in, const PixelLayout& layout, PixelRect rect) {
    if (!HasImage() || rect.X < 0 || rect.Y < 0 || in.empty()) return false;
    if (!ClipRect(rect, width_, height_)) return false;
    const int32_t bpp = layout.bits32 ? 4 : 3;
    const int32_t rowLen = RowLength(layout, rect.Width);
    // The input must cover the image's full height of rows, whatever the
    // rectangle: callers hand over whole-image buffers.
    if (static_cast<int64_t>(in.size()) < static_cast<int64_t>(height_) * rowLen) return false;
    for (int32_t k = 0; k < rect.Height; ++k) {
        const int32_t inRow = layout.bottomUp ? rect.Height - 1 - k : k;
        // Input is read from its own start, not from the rectangle's place: its first pixel in a
        // row goes to rect.X.
        const uint8_t* s = in.data() + static_cast<size_t>(inRow) * rowLen;
        uint8_t* d = buffer_.bits + PixelOffset(rect.X, rect.Y + k);
        for (int32_t i = 0; i < rect.Width; ++i, s += bpp, d += 4) {
            if (layout.bgr) {
                d[0] = s[0]; d[1] = s[1]; d[2] = s[2];
            } else {
                d[0] = s[2]; d[1] = s[1]; d[2] = s[0];
            }
            if (bpp == 4) d[3] = s[3];
        }
    }
    int32_t state = 0, kind = 0;
    // alpha_ speaks for the whole image, so it is worked out anew after the write.
    ValidateAlphaChannel(View(), true, state, kind);
    alpha_ = state;
    return true;
}

// Gives one byte a pixel, the alpha, with rows padded by zeros when aligned.
bool c32bppDIB::GetAlphaMask(std::vector<uint8_t>& out, bool asWordAligned, bool asBottomUp, PixelRect rect) const {
    if (!HasImage() || !ClipRect(rect, width_, height_)) return false;
    const int32_t rowLen = asWordAligned ? ScanWidth(8, rect.Width) : rect.Width;
    out.assign(static_cast<size_t>(rowLen) * rect.Height, 0);
    for (int32_t k = 0; k < rect.Height; ++k) {
        const uint8_t* s = buffer_.bits + PixelOffset(rect.X, rect.Y + k);
        const int32_t outRow = asBottomUp ? rect.Height - 1 - k : k;
        uint8_t* d = out.data() + static_cast<size_t>(outRow) * rowLen;
        for (int32_t i = 0; i < rect.Width; ++i) d[i] = s[i * 4 + 3];
    }
    return true;
}

bool c32bppDIB::GetOrginalFormat(std::vector<uint8_t>& out) const {
    // With no original kept, `out` is emptied and the result is false.
    out = originalFormat_;
    return !out.empty();
}

// The own DC comes from the pixels' allocator: heap memory has none.
void c32bppDIB::ReleaseOwnDC() {
    // The earlier bitmap must be back in the DC before the DC goes.
    TakeDIBOutOfOwnDC();
    ownDC_.reset();
}

void c32bppDIB::TakeDIBOutOfOwnDC() {
    QM_DEV_ASSERT(ownDC_ || !ownDCPrevBitmap_);  // a selection lives only in the own DC
    // A non-null ownDCPrevBitmap_ marks the pixels as selected; clearing it makes a second call do
    // nothing.
    if (ownDC_ && ownDCPrevBitmap_) {
        allocator_->RestoreSelection(ownDC_.get(), ownDCPrevBitmap_);
        ownDCPrevBitmap_ = nullptr;
    }
}

void c32bppDIB::PutDIBIntoOwnDC() {
    // Selecting twice would overwrite the saved bitmap with the picture's own, and the DC could
    // not be restored.
    if (ownDC_ && !ownDCPrevBitmap_ && buffer_.handle) ownDCPrevBitmap_ = allocator_->SelectPixels(ownDC_.get(), buffer_);
}

void c32bppDIB::CreateOwnDCIfManaged() {
    if (manageOwnDC_ && !ownDC_) ownDC_ = allocator_->CreateMemoryDC();
}

// Switched on without an image, this only sets the flag; InitializeDIB then creates the DC along
// with the pixels.
void c32bppDIB::SetManageOwnDC(bool manage) {
    if (!manage) {
        ReleaseOwnDC();
    } else if (!ownDC_ && HasImage()) {
        ownDC_ = allocator_->CreateMemoryDC();  // created, the pixels not selected
    }
    manageOwnDC_ = manage;
}

// With true, gives the DC with the pixels selected, creating it even when unmanaged; repeated
// calls return the same DC. With false, takes the pixels out, keeps the DC only if it is managed,
// and returns null.
HDC__* c32bppDIB::LoadDIBinDC(bool bLoad) {
    if (bLoad) {
        if (!HasImage()) return nullptr;
        if (!ownDC_) ownDC_ = allocator_->CreateMemoryDC();
        if (!ownDC_) return nullptr;  // pixels no DC can hold (heap memory)
        PutDIBIntoOwnDC();
        return static_cast<HDC__*>(ownDC_.get());
    }
    TakeDIBOutOfOwnDC();
    if (!manageOwnDC_) ownDC_.reset();
    ownDCPrevBitmap_ = nullptr;
    return nullptr;
}

// zlib counts as present when a library with crc32 is found.
bool c32bppDIB::isZlibEnabled() const { return ZlibExportFound("crc32"); }
