// Geometry of the image: copies, resizing, tiling, perspective tilt,
// mirroring and trimming.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/Numbers.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBRender.h"
#include "image/cICOparser.h"

namespace {
// Copies `width` pixels of row yFrom (from the top) at xFrom to row yTo at xTo
// of the same image; the spans never overlap in the callers.
void CopySpan(c32bppDIB& image, int32_t xFrom, int32_t yFrom, int32_t xTo, int32_t yTo, int32_t width) {
    // Clipped widths from the callers can reach zero or below. Without this test a negative width
    // would turn into a huge size_t in the memcpy.
    if (width <= 0) return;
    std::memcpy(image.BitsPointer() + image.PixelOffset(xTo, yTo), image.BitsPointer() + image.PixelOffset(xFrom, yFrom),
                static_cast<size_t>(width) * 4);
}

// Doubles a filled band of rows [top, top + rows) from width `filled` until
// the image's width is covered.
void RepeatAcross(c32bppDIB& image, int32_t top, int32_t rows, int32_t filled) {
    const int32_t W = image.Width();
    // The filled part itself is the source of each copy, so the covered width doubles per round.
    // With W = 100 and filled = 30, 30 columns go to column 30, then 40 columns go to column 60. A
    // start of 0 would never grow, hence the f > 0 test.
    for (int32_t f = filled; f > 0 && f < W; f *= 2) {
        // Taking at most f columns keeps source [0, n) and target [f, f + n) apart, as memcpy
        // requires.
        const int32_t n = std::min(f, W - f);
        for (int32_t y = top; y < top + rows; ++y) CopySpan(image, 0, y, f, y, n);
        // Past half the width this round has already covered the rest, so leaving here also spares
        // f a doubling that could overflow for very wide images.
        if (f > W / 2) break;
    }
}

PictureRef WholePicture(const c32bppDIB& image) {
    return PictureRef::Whole(image.BitsPointer(), image.Width(), image.Height());
}
}  // namespace

// A size of 0 stands for the current one and a negative size asks for a mirrored copy. An empty
// target is created with this image's allocator and settings; an existing one takes over the GDI+
// token but keeps its own drawing settings. No result is returned, so a caller learns of a failed
// allocation from the target itself.
void c32bppDIB::CopyImageTo(std::unique_ptr<c32bppDIB>& target, int32_t NewWidth, int32_t NewHeight,
                            bool CopyOriginalFormat) {
    // Copying onto itself does nothing: giving the target a new size would take away the pixels
    // still to be read.
    if (!HasImage() || target.get() == this) return;
    const int32_t nw = NewWidth == 0 ? width_ : NewWidth;
    const int32_t nh = NewHeight == 0 ? height_ : NewHeight;
    // From here the sign carries the mirroring alone; buffers are sized by the absolute values.
    const int32_t tw = std::abs(nw), th = std::abs(nh);
    if (!target) {
        target = std::make_unique<c32bppDIB>(*allocator_);
        target->SetGdiToken(gdiToken_);
        target->SetGDIplusEnabled(isGDIplusEnabled());
        target->SetHighQualityInterpolation(highQuality_);
        if (!target->InitializeDIB(tw, th)) return;
    } else {
        target->SetGdiToken(gdiToken_);
        if (target->width_ != tw || target->height_ != th || !target->HasImage())
            if (!target->InitializeDIB(tw, th)) return;
    }
    target->alpha_ = alpha_;
    target->imageType_ = imageType_;

    // The comparison uses the signed sizes, so a width of -width_ does not count as unchanged and
    // goes on to the mirroring branch.
    if (nw == width_ && nh == height_) {
        std::memcpy(target->buffer_.bits, buffer_.bits, static_cast<size_t>(width_) * height_ * 4);
    } else {
        // The AlphaBlend bit is off while the copy is drawn. The line after the drawing puts back
        // just this bit, so other capability bits changed in between are kept.
        const int32_t caps = systemCaps_;
        systemCaps_ &= ~kCapsAlphaBlend;
        bool drawn = false;
        if (isGDIplusEnabled()) {
            RenderJob j;
            j.destWidth = nw;
            j.destHeight = nh;
            j.srcWidth = width_;
            j.srcHeight = height_;
            j.destHostDIB = target.get();
            j.HighQuality = true;
            drawn = RenderGdiPlusPath(nullptr, j, 0.0f);
        }
        if (!drawn) {
            // A failed GDI+ draw falls back to the own resampler rather than
            // leaving an empty copy.
            PictureRef source = WholePicture(*this);
            // Declared outside the if because source may refer to its bytes until the copy or
            // resampling below has finished.
            PixelGrid mirrored;
            if ((nw < 0 || nh < 0) && mirrored.Allocate(width_, height_)) {
                MirrorPixelsInto(source, nw < 0, nh < 0, mirrored.bytes.data());
                source = PictureRef::Of(mirrored);
            }
            // A pure mirror needs no resampling. For a 40 x 30 picture and a width of -40, tw is
            // 40 again and the mirrored bytes are copied one to one. The pointer comparison makes
            // sure that a mirrored grid was really made.
            if (tw == width_ && th == height_ && source.bits != buffer_.bits)
                std::memcpy(target->buffer_.bits, source.bits, static_cast<size_t>(tw) * th * 4);
            else
                ResamplePixelsInto(source, tw, th, 0, 0, highQuality_, target->buffer_.bits);
        }
        systemCaps_ = (systemCaps_ & ~kCapsAlphaBlend) | (caps & kCapsAlphaBlend);
    }
    // The kept source bytes are duplicated rather than moved, since this image goes on using its
    // own.
    if (CopyOriginalFormat) target->originalFormat_ = originalFormat_;
}

// Uses the same size convention as CopyImageTo (0 keeps, negative mirrors), but draws into a
// temporary image and then exchanges the contents. An unchanged signed size counts as success and
// touches nothing.
bool c32bppDIB::Resize(int32_t NewWidth, int32_t NewHeight) {
    if (!HasImage()) return false;
    const int32_t nw = NewWidth == 0 ? width_ : NewWidth;
    const int32_t nh = NewHeight == 0 ? height_ : NewHeight;
    if (nw == width_ && nh == height_) return true;

    c32bppDIB fresh(*allocator_);
    fresh.SetGdiToken(gdiToken_);
    fresh.SetGDIplusEnabled(isGDIplusEnabled());
    fresh.SetHighQualityInterpolation(highQuality_);
    // The old picture stays when the new one cannot be made.
    if (!fresh.InitializeDIB(std::abs(nw), std::abs(nh))) return false;

    bool drawn = false;
    // The order of the cases matters: GDI+ is taken for high quality and receives the signed
    // sizes, so the mirroring case below is reached just when GDI+ is off or high quality is not
    // wanted. The last case is the plain resampler with positive sizes.
    if (isGDIplusEnabled() && highQuality_) {
        RenderJob j;
        j.destWidth = nw;
        j.destHeight = nh;
        j.srcWidth = width_;
        j.srcHeight = height_;
        j.destHostDIB = &fresh;
        j.HighQuality = true;
        drawn = RenderGdiPlusPath(nullptr, j, 0.0f);
    } else if (nw < 0 || nh < 0) {
        PixelGrid mirrored;
        if (mirrored.Allocate(width_, height_)) {
            MirrorPixelsInto(WholePicture(*this), nw < 0, nh < 0, mirrored.bytes.data());
            // Mirroring is done at the old size and scaling follows, so the resampler gets the
            // absolute sizes of the new image.
            ResamplePixelsInto(PictureRef::Of(mirrored), fresh.width_, fresh.height_, 0, 0, highQuality_,
                               fresh.buffer_.bits);
            drawn = true;
        }
    } else if (isAlphaBlendFriendly() && !highQuality_) {
        // This branch is entered with the flag set, so setting it to true after the Render call
        // restores the earlier state.
        SetAlphaBlendFriendly(false);
        drawn = Render(nullptr, {.destWidth = nw, .destHeight = nh, .SetHalfTone = false, .destHostDIB = &fresh});
        SetAlphaBlendFriendly(true);
    } else {
        ResamplePixelsInto(WholePicture(*this), fresh.width_, fresh.height_, 0, 0, highQuality_, fresh.buffer_.bits);
        drawn = true;
    }
    fresh.imageType_ = imageType_;
    fresh.alpha_ = alpha_;
    // The kept bytes describe the source picture, not its current size, so they are handed over
    // before the swap. Otherwise they would be lost together with the temporary.
    fresh.originalFormat_ = std::move(originalFormat_);
    SwapDIBs(fresh);
    return drawn;
}

// Draws one tile into an off-screen canvas, adds a flipped neighbour if asked, spreads that unit
// across the first row by doubling, then spreads the rows downwards in the same way and draws the
// finished canvas once. A tile size of 0 means the picture's own size, a negative one a mirrored
// tile; gaps count by their absolute value.
bool c32bppDIB::TileImage(HDC__* destinationDC, const TileOptions& o) {
    if ((!destinationDC && !o.destHostDIB) || !HasImage() || o.destWidth <= 0 || o.destHeight <= 0) return false;
    const int32_t tileW = o.TileWidth == 0 ? width_ : o.TileWidth;
    const int32_t tileH = o.TileHeight == 0 ? height_ : o.TileHeight;
    const int32_t colGap = std::abs(o.ColumnGap), rowGap = std::abs(o.RowGap);
    const int32_t w = std::abs(tileW), h = std::abs(tileH);

    // One plain draw at the destination's size replaces tiling when it is smaller than a tile in
    // both directions. A 50 x 50 area with 64 x 64 tiles goes this way, while 200 x 50 is tiled
    // and its tiles are cut at the bottom.
    if (o.destWidth < w && o.destHeight < h)
        return Render(destinationDC, {.destX = o.destX, .destY = o.destY, .destWidth = o.destWidth,
                                      .destHeight = o.destHeight, .Opacity = o.Opacity, .destHostDIB = o.destHostDIB,
                                      .grayScale = o.grayScale, .LightAdjustment = o.LightAdjustment});

    c32bppDIB canvas;
    canvas.SetGDIplusEnabled(isGDIplusEnabled());
    if (!canvas.InitializeDIB(o.destWidth, o.destHeight)) return false;
    canvas.alpha_ = 2;
    // A picture without alpha is tiled without smoothing, so its edges stay
    // hard; the caller's setting comes back afterwards.
    const bool hq = highQuality_;
    if (alpha_ == 0) highQuality_ = false;
    // Grey scale and light are applied here, while the tile is made, and opacity waits for the
    // final draw of the canvas. Giving any of them in both places would apply it twice.
    const RenderOptions tile{.destWidth = tileW, .destHeight = tileH, .destHostDIB = &canvas,
                             .grayScale = o.grayScale, .LightAdjustment = o.LightAdjustment};
    Render(nullptr, tile);

    // The unit to repeat includes the gap, so the copies carry the spacing along.
    int32_t filled = w + colGap;
    const int32_t bandRows = std::min(h + rowGap, canvas.height_);
    if (o.FlipAlternateTilesX || o.FlipAlternateTilesY) {
        c32bppDIB alternate;
        alternate.SetGDIplusEnabled(isGDIplusEnabled());
        if (!alternate.InitializeDIB(w, h)) {
            // The member was changed above, so this early exit has to restore it too.
            highQuality_ = hq;
            return false;
        }
        RenderOptions flipped = tile;
        // Flipping is relative to the first tile: a TileWidth of -32 becomes 32 here, so the
        // neighbour differs even from a tile that is already mirrored.
        flipped.destWidth = o.FlipAlternateTilesX ? -tileW : tileW;
        flipped.destHeight = o.FlipAlternateTilesY ? -tileH : tileH;
        flipped.destHostDIB = &alternate;
        Render(nullptr, flipped);
        const int32_t x = w + colGap;
        // The neighbour is cut at the right edge: with canvas width 100, w = 60 and a gap of 10, x
        // is 70 and 30 columns are copied. A start beyond the edge makes n negative, and the loop
        // does not run.
        const int32_t n = std::min(w, canvas.width_ - x);
        for (int32_t y = 0; y < std::min(h, canvas.height_) && n > 0; ++y)
            std::memcpy(canvas.buffer_.bits + canvas.PixelOffset(x, y), alternate.buffer_.bits + alternate.PixelOffset(0, y),
                        static_cast<size_t>(n) * 4);
        // The unit is now the pair of tiles with both gaps, so the repeats keep alternating.
        filled = 2 * (w + colGap);
    }
    highQuality_ = hq;
    RepeatAcross(canvas, 0, bandRows, filled);

    int32_t filledRows = h + rowGap;
    if (o.StaggerRows && filledRows < canvas.height_) {
        const int32_t top = filledRows;
        const int32_t rows = std::min(h + rowGap, canvas.height_ - top);
        const int32_t half = w / 2;
        // The source of the half tile: the alternate tile when there is one.
        const int32_t halfFrom = (o.FlipAlternateTilesX || o.FlipAlternateTilesY) ? w + colGap + half : half;
        // Room for half a tile and one gap: with w = 40 and a gap of 6, the half tile fills
        // columns 0 to 19 and the full row restarts at 26.
        const int32_t shift = (w + 2 * colGap) / 2;
        for (int32_t y = 0; y < rows; ++y) {
            // The middle term is negative when the source half lies beyond the canvas; CopySpan
            // then copies nothing.
            const int32_t n = std::min({half, canvas.width_ - halfFrom, canvas.width_});
            if (y < bandRows) CopySpan(canvas, halfFrom, y, 0, top + y, n);
            if (y < bandRows && shift < canvas.width_) CopySpan(canvas, 0, y, shift, top + y, canvas.width_ - shift);
        }
        // The plain and the shifted row now form one unit, so copying it downwards keeps every
        // second row shifted.
        filledRows *= 2;
    }
    // The same doubling as in RepeatAcross, by whole rows. For a height of 250 and a unit of 50
    // rows it copies 50, then 100, then the last 50, and the break ends it before u grows further.
    for (int32_t u = filledRows; u > 0 && u < canvas.height_; u *= 2) {
        const int32_t n = std::min(u, canvas.height_ - u);
        for (int32_t y = 0; y < n; ++y) CopySpan(canvas, 0, y, 0, u + y, canvas.width_);
        if (u > canvas.height_ / 2) break;
    }
    return canvas.Render(destinationDC, {.destX = o.destX, .destY = o.destY, .Opacity = o.Opacity,
                                         .destHostDIB = o.destHostDIB});
}

// Draws this picture into DestDC with its right side squeezed. The left column keeps its height;
// towards the right the y = 0 edge moves in by cTilt1 of the height and the opposite edge by
// cTilt2, so both are fractions. DestDC must be another image, because this one is read during the
// writing.
bool c32bppDIB::MakeStretchImage(c32bppDIB& DestDC, float X1, float Y1, float cTilt1, float cTilt2) {
    if (!HasImage() || !DestDC.HasImage() || &DestDC == this) return false;
    const float W = static_cast<float>(width_), H = static_cast<float>(height_);
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            int32_t a = 0;
            const int32_t color = GetPixel(x, y, &a);
            // Skipping transparent pixels leaves what DestDC already shows there.
            if (a < 1) continue;
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // With W = H = 100, cTilt1 = 0.2 and cTilt2 = 0.1, at x = 50 the row y = 0 goes to 10
            // and y = 100 would go to 10 + 100 - 15 = 95. Several source rows can round to one
            // target row; the later one then wins.
            const float v = H * cTilt1 / W * fx + fy - (cTilt1 + cTilt2) * (fx / W) * fy;
            DestDC.SetPixel(RoundHalfEven(X1 + fx), RoundHalfEven(Y1 + v), color, a);
        }
    }
    return true;
}

// The same tilt within the picture itself. Here y runs up from the bottom, so cTilt1 raises the
// lower edge on the right and cTilt2 lowers the upper one.
bool c32bppDIB::MakeStretchImage2(float cTilt1, float cTilt2) {
    if (!HasImage()) return false;
    // Moves are read from the picture as it was, so no pixel moves twice.
    const std::vector<uint8_t> before(buffer_.bits, buffer_.bits + static_cast<size_t>(width_) * height_ * 4);
    const float W = static_cast<float>(width_), H = static_cast<float>(height_);
    const int64_t rowBytes = static_cast<int64_t>(width_) * 4;
    // Visible pixels are cleared in a pass of their own before any is written back; otherwise
    // parts of the old shape would stay beside the tilted one.
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x)
            if (before[static_cast<size_t>(y * rowBytes + x * 4 + 3)] != 0)
                std::memset(buffer_.bits + y * rowBytes + x * 4, 0, 4);
    for (int32_t y = 0; y < height_; ++y) {  // y counted from the bottom
        for (int32_t x = 0; x < width_; ++x) {
            const uint8_t* s = before.data() + y * rowBytes + x * 4;
            if (s[3] == 0) continue;
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const int32_t row = RoundHalfEven(H * cTilt1 / W * fx + fy - (cTilt1 + cTilt2) * (fx / W) * fy);
            // Columns do not change, so the row alone can leave the picture; such pixels are
            // dropped.
            if (row < 0 || row >= height_) continue;
            std::memcpy(buffer_.bits + row * rowBytes + x * 4, s, 4);
        }
    }
    return true;
}

bool c32bppDIB::MirrorImage(bool MirrorAxisX, bool MirrorAxisY) {
    if (!HasImage() || (!MirrorAxisX && !MirrorAxisY)) return false;
    PixelGrid mirrored;
    if (!mirrored.Allocate(width_, height_)) return false;
    MirrorPixelsInto(WholePicture(*this), MirrorAxisX, MirrorAxisY, mirrored.bytes.data());
    // Done before the pixels change, so that nothing cached from the old ones stays in use.
    ReleaseCachedGdiPlus();
    std::memcpy(buffer_.bits, mirrored.bytes.data(), mirrored.bytes.size());
    return true;
}

// Finds the box around all pixels with non-zero alpha and reports it in area, counted from the top
// left. Method is a bit mask of the sides to trim: 1 left, 2 top, 4 right, 8 bottom; 0 means all
// four. A fully transparent picture gives an empty area and false.
bool c32bppDIB::TrimImage(bool UpdateDIB, int32_t Method, PixelRect& area) {
    if (!HasImage() || Method < 0) return false;
    if (Method == 0) Method = 15;
    // The start values lie outside the picture, so the first visible pixel replaces all four, and
    // maxX still at -1 means that none was found.
    int32_t minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* p = buffer_.bits + PixelOffset(0, y);
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            if (p[3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) {
        area = {};
        return false;
    }
    const int32_t left = (Method & 1) ? minX : 0;
    const int32_t top = (Method & 2) ? minY : 0;
    const int32_t right = (Method & 4) ? maxX : width_ - 1;
    const int32_t bottom = (Method & 8) ? maxY : height_ - 1;
    // Both ends are inclusive, hence the + 1. With visible columns 3 to 6 in a width of 10, Method
    // 1 gives X = 3 and Width = 7, Method 5 gives X = 3 and Width = 4.
    area = {left, top, right - left + 1, bottom - top + 1};
    if (UpdateDIB && (area.Width < width_ || area.Height < height_)) {
        c32bppDIB cropped(*allocator_);
        if (!cropped.InitializeDIB(area.Width, area.Height)) return false;
        for (int32_t y = 0; y < area.Height; ++y)
            std::memcpy(cropped.buffer_.bits + cropped.PixelOffset(0, y), buffer_.bits + PixelOffset(left, top + y),
                        static_cast<size_t>(area.Width) * 4);
        cropped.imageType_ = imageType_;
        cropped.alpha_ = alpha_;
        cropped.originalFormat_ = std::move(originalFormat_);
        SwapDIBs(cropped);
        // After cropping the area is the whole new image, so its offset in the old one no longer
        // applies.
        area.X = area.Y = 0;
    }
    return true;
}

namespace {
// Depths 1, 2, 4 and 8 give the true number of colours. Others give fixed values: 16 gives
// 16776960, 24 gives -16777216 and 32 gives -1, so the result must not be used as a table size.
int32_t IconColourCount(int32_t bitDepth) {
    switch (bitDepth) {
    case 1: return 2;
    case 2: return 4;
    case 4: return 16;
    case 8: return 256;
    default:
        if (bitDepth < 24) return 16776960;
        return bitDepth == 24 ? -16777216 : -1;
    }
}
}  // namespace

std::vector<IconSourceSize> c32bppDIB::SourceIconSizes() const {
    constexpr int32_t kIconTypes[] = {kImageTypeMaskedIcon, kImageTypeMaskedCursor, kImageTypeAlphaIcon,
                                      kImageTypeIconPng, kImageTypeAlphaCursor};
    if (!HasImage() || std::find(std::begin(kIconTypes), std::end(kIconTypes), imageType_) == std::end(kIconTypes))
        return {};
    // Without kept bytes there is no directory to read, so the current image is reported as the
    // single entry, with the same -1 that IconColourCount gives for 32 bits.
    if (originalFormat_.empty()) return {IconSourceSize{width_, height_, 32, -1}};
    cICOparser reader;
    if (!reader.ReadDirectory(originalFormat_, 0, 0)) return {};
    std::vector<IconSourceSize> sizes;
    // The parser's entries are counted from 1.
    for (int32_t i = 1; i <= reader.IconCount(); ++i) {
        const int32_t depth = reader.BitDepth(i);
        sizes.push_back({reader.Width(i), reader.Height(i), depth, IconColourCount(depth)});
    }
    return sizes;
}
