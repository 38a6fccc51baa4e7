// Render: argument normalisation, the choice of drawing path, and the own
// path (mirrored copy, resampler, light adjustment, blender and rotation).
#include "image/c32bppDIBRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/DevAssert.h"
#include "base/Numbers.h"
#include "image/ImageLimits.h"
#include "image/ImagePlatform.h"
#include "image/c32bppDIB.h"

namespace {
// A bilinear sum that should be a whole number can land a hair below it
// (0.3 * 100 + 0.7 * 100); this keeps flat areas flat before the floor.
constexpr double kFloorSlack = 1e-7;

// Rounds towards minus infinity, where a bare cast would round towards zero. The result has to fit
// in int32_t.
int32_t FloorInt(double v) { return static_cast<int32_t>(std::floor(v)); }
}  // namespace

// The size is reset before the checks, so a refused call leaves an empty 0 x 0 grid and not the
// previous picture. The zero fill matters to RenderRotated, which leaves the canvas pixels outside
// the turned picture unwritten and so transparent.
bool PixelGrid::Allocate(int32_t w, int32_t h) {
    bytes.clear();
    width = height = 0;
    if (w <= 0 || h <= 0) return false;
    if (!FitsByteLimit(w, h, 4, kMaxImageBytes)) return false;  // the image's own limit
    bytes.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    width = w;
    height = h;
    return true;
}

// With both flips off this is a plain copy, which RenderOwnPath uses to get pixels it may change.
// The output must hold w * h * 4 bytes and must not overlap the source, because the rows are moved
// with memcpy.
void MirrorPixelsInto(const PictureRef& src, bool flipX, bool flipY, uint8_t* out) {
    QM_DEV_ASSERT(src.x >= 0 && src.y >= 0 && src.x + src.w <= src.width && src.y + src.h <= src.height);
    const int32_t w = src.w, h = src.h;
    for (int32_t k = 0; k < h; ++k) {  // output row k from the top
        const int32_t srcRow = flipY ? h - 1 - k : k;
        // PixelFromTop adds the rectangle's y itself but takes a column of the whole buffer, so
        // only src.x is passed in here.
        const uint8_t* s = src.PixelFromTop(src.x, srcRow);
        // Storage runs from the bottom up: with h = 3, output row 0 (the top) is written to
        // storage row 2.
        uint8_t* d = out + static_cast<int64_t>(h - 1 - k) * w * 4;
        if (!flipX) {
            std::memcpy(d, s, static_cast<size_t>(w) * 4);
        } else {
            // Whole pixels are moved, so the order of the bytes within a pixel is kept. With w = 3
            // the output columns 0, 1, 2 read source columns 2, 1, 0.
            for (int32_t i = 0; i < w; ++i) std::memcpy(d + i * 4, s + (w - 1 - i) * 4, 4);
        }
    }
}

// Walks the output pixels and maps each one back to a source position by multiplying with the
// source/output ratio. The bilinear branch also weighs in the neighbours to the right and above,
// but never reads outside the rectangle.
void ResamplePixelsInto(const PictureRef& src, int32_t fullWidth, int32_t fullHeight, int32_t skipLeft,
                        int32_t skipTop, bool bilinear, uint8_t* out) {
    const int32_t outW = fullWidth - skipLeft;
    // Rows are produced from the bottom, so leaving out the top rows only shortens the loop, while
    // skipLeft has to be added to each column index below.
    const int32_t outH = fullHeight - skipTop;
    if (outW <= 0 || outH <= 0) return;
    // The ratio uses the full size, not the clipped one, so clipping does not change the scale.
    // With src.w = 100, fullWidth = 200 and skipLeft = 50, xs is 0.5 and the first output column
    // samples source column 25.
    const double xs = static_cast<double>(src.w) / fullWidth;
    const double ys = static_cast<double>(src.h) / fullHeight;
    const int32_t b = src.BottomRow();
    const int32_t lastCol = src.x + src.w - 1;
    const int32_t topRow = b + src.h - 1;

    if (!bilinear) {
        // The column mapping is the same for each row, so it is worked out once.
        std::vector<int32_t> colOffset(static_cast<size_t>(outW));
        for (int32_t k = 0; k < outW; ++k) {
            // The cap at lastCol catches a product that rounds up to the rectangle's right edge.
            // With src.w = 2 and fullWidth = 5 the positions 0, 0.4, 0.8, 1.2, 1.6 give columns 0,
            // 0, 0, 1, 1.
            const int32_t c = std::min(FloorInt((k + skipLeft) * xs + src.x), lastCol);
            colOffset[static_cast<size_t>(k)] = c * 4;
        }
        for (int32_t r = 0; r < outH; ++r) {
            const int32_t row = std::min(FloorInt(r * ys) + b, topRow);
            const uint8_t* s = src.Row(row);
            uint32_t* d = reinterpret_cast<uint32_t*>(out + static_cast<int64_t>(r) * outW * 4);
            for (int32_t k = 0; k < outW; ++k) std::memcpy(d + k, s + colOffset[static_cast<size_t>(k)], 4);
        }
        return;
    }

    // Horizontal sampling data for one output column: the left source column, the distance from it
    // towards the next one, and whether it is the last column and so has no right neighbour.
    struct Tap {
        int32_t x0;
        double fx;
        bool single;
    };
    std::vector<Tap> cols(static_cast<size_t>(outW));
    for (int32_t k = 0; k < outW; ++k) {
        const double xx = (k + skipLeft) * xs + src.x;
        int32_t x0 = std::min(FloorInt(xx), lastCol);
        cols[static_cast<size_t>(k)] = {x0, xx - x0, x0 >= lastCol};
    }
    for (int32_t r = 0; r < outH; ++r) {
        const double yy = r * ys + b;
        const int32_t y0 = std::min(FloorInt(yy), topRow);
        const double fy = yy - y0;
        const bool singleRow = y0 >= topRow;
        const uint8_t* row0 = src.Row(y0);
        // On the top row there is no row above to mix in. The full weight then goes to row0, so
        // the edge does not darken and nothing beyond the rectangle is read.
        const uint8_t* row1 = singleRow ? row0 : src.Row(y0 + 1);
        const double wy0 = singleRow ? 1.0 : 1.0 - fy;
        const double wy1 = singleRow ? 0.0 : fy;
        uint8_t* d = out + static_cast<int64_t>(r) * outW * 4;
        for (int32_t k = 0; k < outW; ++k, d += 4) {
            const Tap& t = cols[static_cast<size_t>(k)];
            const double wx0 = t.single ? 1.0 : 1.0 - t.fx;
            const double wx1 = t.single ? 0.0 : t.fx;
            double sum[4] = {0, 0, 0, 0};
            // The weights add up to 1: fx = 0.25 and fy = 0.5 give 0.375, 0.125, 0.375 and 0.125.
            // Alpha is weighted like the colours, which suits premultiplied pixels: a transparent
            // neighbour adds no colour of its own.
            auto add = [&](const uint8_t* p, double weight) {
                if (weight == 0) return;
                for (int c = 0; c < 4; ++c) sum[c] += weight * p[c];
            };
            add(row0 + t.x0 * 4, wx0 * wy0);
            if (!t.single) add(row0 + (t.x0 + 1) * 4, wx1 * wy0);
            if (!singleRow) {
                add(row1 + t.x0 * 4, wx0 * wy1);
                if (!t.single) add(row1 + (t.x0 + 1) * 4, wx1 * wy1);
            }
            // Flooring the four channels alike keeps each colour at or below alpha, provided the
            // source pixels obey that rule.
            for (int c = 0; c < 4; ++c) d[c] = ClampByte(FloorInt(sum[c] + kFloorSlack));
        }
    }
}

// Changes the pixels in place, so callers hand it a working copy and never the image's own buffer.
// They then set the job's LightAdjustment to 0 so that a later stage does not apply it twice.
void AdjustPixelLight(float LightAdjustment, const PixelView& pixels) {
    if (LightAdjustment == 0 || pixels.empty()) return;
    const float L = LightAdjustment / 100.0f * 255.0f;
    const int32_t perRow = pixels.rowBytes / 4;
    for (int32_t r = 0; r < pixels.rows; ++r) {
        uint8_t* p = pixels.row(r);
        for (int32_t x = 0; x < perRow; ++x, p += 4) {
            const int32_t a = p[3];
            if (a == 0) continue;
            // Colours are premultiplied, so the shift is scaled by alpha as well. At 20 percent L
            // is 51, and a pixel with alpha 128 is shifted by 6528 / 255 = 25.
            const int32_t d = RoundHalfEven(static_cast<double>(a) * L) / 255;
            for (int c = 0; c < 3; ++c) {
                int32_t v = p[c] + d;
                // A premultiplied colour must not exceed its alpha: 120 + 25 = 145 is cut back to
                // 128 when alpha is 128.
                if (L > 0) v = std::min(v, a);
                else v = std::max(v, 0);
                p[c] = static_cast<uint8_t>(std::clamp(v, 0, 255));
            }
        }
    }
}

// Puts premultiplied source pixels over the target. Since alpha is already contained in the source
// colours, they are added without multiplying by it again; only the target is scaled down. Fully
// transparent source pixels leave the target untouched.
void BlendSpan(const uint8_t* s, uint8_t* t, int32_t count, int32_t bpp, int32_t o, int32_t grayScale) {
    QM_DEV_ASSERT(o >= 0 && o <= 255 && (bpp == 3 || bpp == 4));
    const bool grey = grayScale != -1;
    const GrayWeights gw = GrayScaleWeights(grayScale);
    const double wB = gw.blue, wG = gw.green, wR = gw.red;
    for (int32_t i = 0; i < count; ++i, s += 4, t += bpp) {
        const int32_t a = s[3];
        if (a == 0) continue;
        int32_t sc[3] = {s[0], s[1], s[2]};
        if (grey) {
            // The grey value is a weighted sum of premultiplied colours, so it is premultiplied
            // too and alpha can stay as it is.
            const int32_t Y = RoundHalfEven(s[0] * wB + s[1] * wG + s[2] * wR);
            sc[0] = sc[1] = sc[2] = Y;
        }
        if (o == 255) {
            if (a == 255) {
                for (int c = 0; c < 3; ++c) t[c] = ClampByte(sc[c]);
                if (bpp == 4) t[3] = 255;
            } else {
                // For a = 128, a source colour of 100 and a target of 200, keep is 127 and the
                // result is 200 * 127 / 255 + 100 = 99 + 100 = 199.
                const int32_t keep = 255 - a;
                for (int c = 0; c < 3; ++c) t[c] = ClampByte(t[c] * keep / 255 + sc[c]);
                if (bpp == 4) t[3] = ClampByte(a + t[3] * keep / 255);
            }
        } else {
            // The effective alpha is a * o / 255. With a = 128 and o = 127 it is 63, so f = 192; a
            // target of 200 and a source of 100 give (38400 + 12700) / 255 = 200.
            const int32_t f = 255 - (a * o) / 255;
            for (int c = 0; c < 3; ++c) t[c] = ClampByte((t[c] * f + sc[c] * o) / 255);
            if (bpp == 4) t[3] = ClampByte((t[3] * f + a * o) / 255);
        }
    }
}

bool c32bppDIB::Render(HDC__* destinationDC, const RenderOptions& in) {
    // Too low an opacity draws nothing but still counts as success when there is an image, so this
    // test comes before the check of the target.
    if (in.Opacity < 1) return HasImage();
    if (!HasImage()) return false;
    if (!destinationDC && !in.destHostDIB) return false;

    RenderJob j;
    j.destX = in.destX;
    j.destY = in.destY;
    j.destWidth = in.destWidth == 0 ? width_ : in.destWidth;
    j.destHeight = in.destHeight == 0 ? height_ : in.destHeight;
    // A negative source position is moved to 0 without shortening the source size.
    j.srcX = std::max(in.srcX, 0);
    j.srcY = std::max(in.srcY, 0);
    j.srcWidth = in.srcWidth;
    j.srcHeight = in.srcHeight;
    // Mirroring is carried by the sign of the destination size alone from here on. A source width
    // of -50 with a destination width of 100 becomes 50 and -100; if both are negative the signs
    // cancel and nothing is mirrored.
    if (j.srcWidth == 0) j.srcWidth = width_;
    else if (j.srcWidth < 0) { j.srcWidth = -j.srcWidth; j.destWidth = -j.destWidth; }
    if (j.srcHeight == 0) j.srcHeight = height_;
    else if (j.srcHeight < 0) { j.srcHeight = -j.srcHeight; j.destHeight = -j.destHeight; }
    // Only the source is cropped to the image. The destination size stays, so the cropped part is
    // scaled to fill it. The 64-bit sum keeps large arguments from overflowing.
    if (static_cast<int64_t>(j.srcX) + j.srcWidth > width_) j.srcWidth = width_ - j.srcX;
    if (static_cast<int64_t>(j.srcY) + j.srcHeight > height_) j.srcHeight = height_ - j.srcY;
    // A source rectangle that starts beyond the picture holds nothing.
    if (j.srcWidth <= 0 || j.srcHeight <= 0) return false;

    // Whole turns such as 360 or -720 count as no rotation, while an angle with a fraction takes
    // the rotating path.
    const bool rotate = in.Angle != std::trunc(in.Angle) || RoundHalfEven(in.Angle) % 360 != 0;
    // The remainder maps 100 and 200 to 0, which the next line turns back into 100; 150 becomes
    // 50.
    j.Opacity = std::abs(in.Opacity) % 100;
    if (j.Opacity == 0) j.Opacity = 100;
    // A value outside -100..100 switches the adjustment off; it is not limited to the nearest end.
    j.LightAdjustment = (in.LightAdjustment > 100 || in.LightAdjustment < -100) ? 0.0f : in.LightAdjustment;
    // The sizes may be negative here because of mirroring, hence the absolute values.
    if (in.CenterOnDestXY) {
        j.destX -= std::abs(j.destWidth) / 2;
        j.destY -= std::abs(j.destHeight) / 2;
    }
    j.SetHalfTone = in.SetHalfTone;
    j.destHostDIB = in.destHostDIB;
    j.grayScale = in.grayScale;
    j.Angle = in.Angle;
    j.HighQuality = highQuality_;
    if (rotate) return RenderRotated(destinationDC, j);

    const bool mirror = j.destWidth < 0 || j.destHeight < 0;
    const bool scale = std::abs(j.destWidth) != j.srcWidth || std::abs(j.destHeight) != j.srcHeight;
    const bool gdiPlusOwnStart = gdiToken_ != 0 && isGDIplusEnabled();
    // This path is taken only for plain drawing: not mirrored, no grey, no light adjustment, and
    // no scaling when high quality is on.
    if (!keepGdiPlusActive_ && !gdiPlusOwnStart && isAlphaBlendFriendly() && !mirror && j.grayScale == -1 &&
        j.LightAdjustment == 0 && (!scale || !highQuality_)) {
        // Without AlphaBlend (natively) the own path draws instead.
        if (ImagePlatform().HasAlphaBlend()) return ImagePlatform().AlphaBlendPath(*this, destinationDC, j);
        return RenderOwnPath(destinationDC, j);
    }
    if (isGDIplusEnabled()) return RenderGdiPlusPath(destinationDC, j, 0.0f);
    return RenderOwnPath(destinationDC, j);
}

// Runs mirror, scale and blend in that order, pointing `picture` at the newest grid after each
// stage. The grids are declared up front because `picture` only refers to their bytes, which must
// live until BlendPixels returns. The job is changed on the way, so its sizes are positive and its
// light is used up after mirroring.
bool c32bppDIB::RenderOwnPath(HDC__* destinationDC, RenderJob& j) {
    PictureRef picture{buffer_.bits, width_, height_, j.srcX, j.srcY, j.srcWidth, j.srcHeight};
    PixelGrid mirrored, resampled, lit;
    // Turns 1..100 into the 0..255 scale of the blender; 50 becomes 127.
    const int32_t opacity255 = j.Opacity * 255 / 100;

    if (j.destWidth < 0 || j.destHeight < 0) {
        if (!mirrored.Allocate(j.srcWidth, j.srcHeight)) return false;
        MirrorPixelsInto(picture, j.destWidth < 0, j.destHeight < 0, mirrored.bytes.data());
        picture = PictureRef::Of(mirrored);
        j.destWidth = std::abs(j.destWidth);
        j.destHeight = std::abs(j.destHeight);
        AdjustPixelLight(j.LightAdjustment, mirrored.View());
        j.LightAdjustment = 0;
    }

    if (j.destWidth != j.srcWidth || j.destHeight != j.srcHeight) {
        // The part left of or above the target's origin is never computed. With destX = -30 and
        // destWidth = 200, 170 columns are made and drawn at 0, so BlendPixels is told that this
        // clipping is done.
        const int32_t skipLeft = j.destX < 0 ? -j.destX : 0;
        const int32_t skipTop = j.destY < 0 ? -j.destY : 0;
        if (static_cast<int64_t>(j.destWidth) - skipLeft < 1 || static_cast<int64_t>(j.destHeight) - skipTop < 1)
            return false;
        if (!resampled.Allocate(j.destWidth - skipLeft, j.destHeight - skipTop)) return false;
        ResamplePixelsInto(picture, j.destWidth, j.destHeight, skipLeft, skipTop, highQuality_,
                           resampled.bytes.data());
        AdjustPixelLight(j.LightAdjustment, resampled.View());
        j.LightAdjustment = 0;
        return BlendPixels(destinationDC, PictureRef::Of(resampled), std::max(j.destX, 0), std::max(j.destY, 0),
                           true, opacity255, j.destHostDIB, j.grayScale);
    }

    // Unscaled: blend a light-adjusted copy, or read the pixels in place.
    // Drawing an image into itself also goes through a copy.
    if (j.LightAdjustment != 0 || j.destHostDIB == this) {
        if (!lit.Allocate(picture.w, picture.h)) return false;
        MirrorPixelsInto(picture, false, false, lit.bytes.data());
        AdjustPixelLight(j.LightAdjustment, lit.View());
        picture = PictureRef::Of(lit);
    }
    return BlendPixels(destinationDC, picture, j.destX, j.destY, false, opacity255, j.destHostDIB, j.grayScale);
}

// Clips the picture to the target and blends it, either row by row into another image or through
// the platform onto a device. Returns false when nothing is left to draw.
bool c32bppDIB::BlendPixels(HDC__* destinationDC, const PictureRef& picture, int32_t destX, int32_t destY,
                            bool alreadyClipped, int32_t opacity255, c32bppDIB* host, int32_t grayScale) {
    int32_t px = 0, py = 0;
    int64_t w = picture.w, h = picture.h;
    int64_t tx = destX, ty = destY;
    if (!alreadyClipped) {
        // With tx = -30 and w = 100, drawing starts at picture column 30, 70 columns wide, at
        // target column 0.
        if (tx < 0) { px = static_cast<int32_t>(-tx); w += tx; tx = 0; }
        if (ty < 0) { py = static_cast<int32_t>(-ty); h += ty; ty = 0; }
    }
    if (host) {
        if (!host->HasImage()) return false;
        w = std::min<int64_t>(w, host->Width());
        h = std::min<int64_t>(h, host->Height());
        // The right and bottom edges are clipped here for a host image only; a device gets the
        // size as it is.
        w = std::min<int64_t>(w, host->Width() - tx);
        h = std::min<int64_t>(h, host->Height() - ty);
    }
    if (w <= 0 || h <= 0) return false;
    if (!host)
        return ImagePlatform().BlendOntoDevice(destinationDC, picture, px, py, static_cast<int32_t>(tx),
                                               static_cast<int32_t>(ty), static_cast<int32_t>(w),
                                               static_cast<int32_t>(h), opacity255, grayScale);
    for (int32_t k = 0; k < h; ++k) {
        const uint8_t* s = picture.PixelFromTop(picture.x + px, py + k);
        uint8_t* d = host->BitsPointer() + host->PixelOffset(static_cast<int32_t>(tx), static_cast<int32_t>(ty) + k);
        BlendSpan(s, d, static_cast<int32_t>(w), 4, opacity255, grayScale);
    }
    return true;
}

// Tries GDI+ first and draws by itself if that is disabled or fails. The own way fills a square
// canvas by mapping each canvas pixel back into the source, which leaves no holes, and then blends
// the canvas centred on the destination rectangle.
bool c32bppDIB::RenderRotated(HDC__* destinationDC, RenderJob& j) {
    if (isGDIplusEnabled() && RenderGdiPlusPath(destinationDC, j, j.Angle)) return true;

    PictureRef picture{buffer_.bits, width_, height_, j.srcX, j.srcY, j.srcWidth, j.srcHeight};
    PixelGrid copy;
    if (j.destWidth < 0 || j.destHeight < 0 || j.LightAdjustment != 0) {
        if (!copy.Allocate(j.srcWidth, j.srcHeight)) return false;
        MirrorPixelsInto(picture, j.destWidth < 0, j.destHeight < 0, copy.bytes.data());
        AdjustPixelLight(j.LightAdjustment, copy.View());
        picture = PictureRef::Of(copy);
        j.destWidth = std::abs(j.destWidth);
        j.destHeight = std::abs(j.destHeight);
        j.LightAdjustment = 0;
    }
    const int32_t srcW = picture.w, srcH = picture.h;
    const double xs = static_cast<double>(j.destWidth) / srcW;
    const double ys = static_cast<double>(j.destHeight) / srcH;
    const double pi = 4.0 * std::atan(1.0);
    // The own path turns by whole degrees, so 30.6 is drawn as 31.
    const int32_t degrees = RoundHalfEven(j.Angle) % 360;
    // Rows count upwards here, so the negated angle makes positive degrees turn the picture
    // clockwise.
    const double theta = -static_cast<double>(degrees) * pi / 180.0;
    double cosT = std::cos(theta), sinT = std::sin(theta);
    if (degrees % 90 == 0) {
        // Right angles exactly: cos(pi / 2) is not 0 in floating point, and
        // that noise would decide which edge column a sample falls in.
        cosT = std::round(cosT);
        sinT = std::round(sinT);
    }
    // The side is the diagonal of the destination size, so the picture fits at any angle: 300 x
    // 400 needs 500.
    const int32_t side = RoundHalfEven(std::sqrt(static_cast<double>(j.destWidth) * j.destWidth +
                                                 static_cast<double>(j.destHeight) * j.destHeight));
    PixelGrid canvas;
    if (!canvas.Allocate(side, side)) return false;

    const int32_t b = picture.BottomRow();
    const int32_t cx = srcW / 2 + picture.x;
    const int32_t cy = srcH / 2 + b;
    // The canvas column that maps to the source centre cx. Both halves are truncated separately:
    // side = 500 and srcW = 301 give 99 + 150 = 249.
    const int32_t uOrigin = (side - srcW) / 2 + srcW / 2;
    const int32_t vOrigin = (side - srcH) / 2 + srcH / 2;
    const int32_t lastCol = picture.x + srcW - 1;
    const int32_t topRow = b + srcH - 1;
    // One canvas column to the right moves the source position by this much. Each row starts from
    // a freshly computed position, so rounding errors add up over one row at most.
    const double stepX = cosT / xs, stepY = -sinT / ys;
    for (int32_t r = 0; r < side; ++r) {
        const double v = r - vOrigin;
        const double u0 = -uOrigin;
        // The inverse rotation, followed by division by the scale, since the canvas is in
        // destination pixels and the result in source pixels.
        double sx = cx + (u0 * cosT + v * sinT) / xs;
        double sy = cy + (v * cosT - u0 * sinT) / ys;
        uint8_t* d = canvas.bytes.data() + static_cast<int64_t>(r) * side * 4;
        for (int32_t c = 0; c < side; ++c, sx += stepX, sy += stepY, d += 4) {
            // Canvas pixels that fall outside the source rectangle keep their zero alpha, so the
            // blender skips them.
            if (sx < picture.x || sx >= picture.x + srcW || sy < b || sy >= b + srcH) continue;
            const int32_t x0 = std::min(FloorInt(sx), lastCol);
            const int32_t y0 = std::min(FloorInt(sy), topRow);
            if (!highQuality_) {
                std::memcpy(d, picture.Row(y0) + x0 * 4, 4);
                continue;
            }
            // Same weighting as in ResamplePixelsInto, with the last column and the top row taking
            // the full weight.
            const double fx = sx - x0, fy = sy - y0;
            const bool singleCol = x0 >= lastCol, singleRow = y0 >= topRow;
            const double wx0 = singleCol ? 1.0 : 1.0 - fx, wx1 = singleCol ? 0.0 : fx;
            const double wy0 = singleRow ? 1.0 : 1.0 - fy, wy1 = singleRow ? 0.0 : fy;
            double sum[4] = {0, 0, 0, 0};
            auto add = [&](int32_t col, int32_t row, double weight) {
                if (weight == 0) return;
                const uint8_t* p = picture.Row(row) + col * 4;
                for (int k = 0; k < 4; ++k) sum[k] += weight * p[k];
            };
            add(x0, y0, wx0 * wy0);
            if (!singleCol) add(x0 + 1, y0, wx1 * wy0);
            if (!singleRow) {
                add(x0, y0 + 1, wx0 * wy1);
                if (!singleCol) add(x0 + 1, y0 + 1, wx1 * wy1);
            }
            for (int k = 0; k < 4; ++k) d[k] = ClampByte(FloorInt(sum[k] + kFloorSlack));
        }
    }
    // The canvas is usually larger than the destination, so its corner can be negative and must
    // still be clipped: destX = 10, destWidth = 300 and side = 500 give -90.
    return BlendPixels(destinationDC, PictureRef::Of(canvas), j.destX + j.destWidth / 2 - side / 2,
                       j.destY + j.destHeight / 2 - side / 2, false, j.Opacity * 255 / 100, j.destHostDIB,
                       j.grayScale);
}

// The angle is passed apart from the job: Render passes 0 even if the job holds a full turn, and
// RenderRotated passes the job's unrounded angle.
bool c32bppDIB::RenderGdiPlusPath(HDC__* destinationDC, const RenderJob& job, float angle) {
    return ImagePlatform().GdiPlusPath(*this, destinationDC, job, angle);
}
