#include "palette/gif/GifBorderAnimation.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "base/ProgressSink.h"
#include "image/c32bppDIB.h"
#include "palette/color/cPal8bpp.h"
#include "palette/color/mDither8bpp.h"
#include "palette/dib/cDIB.h"
#include "palette/gif/GifOptimiser.h"
#include "palette/gif/cGIF.h"

namespace {

// The border's logical screen as a viewer shows it, frame after frame:
// straight BGRA, alpha 0 where nothing has been drawn. Each frame is drawn
// over what the previous one left; after it is shown its disposal applies
// (2 clears its rectangle, 3 puts back what lay under it).
class BorderCanvas {
public:
    BorderCanvas(int32_t width, int32_t height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

    void Draw(const GifFrame& f) {
        if (f.disposalMethod == 3) saved_ = pixels_;
        const int32_t x0 = std::max<int32_t>(0, f.left), y0 = std::max<int32_t>(0, f.top);
        const int32_t x1 = std::min<int32_t>(width_, f.left + f.xorImage.Width());
        const int32_t y1 = std::min<int32_t>(height_, f.top + f.xorImage.Height());
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* in = f.xorImage.Row(y - f.top);
            uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_;
            for (int32_t x = x0; x < x1; ++x) {
                const uint8_t index = in[x - f.left];
                if (f.useTransparentColor && index == f.transparentColorIndex) continue;
                const uint8_t* e = f.localPalette.data() + index * 4;
                out[x] = e[0] | (e[1] << 8) | (e[2] << 16) | 0xFF000000u;
            }
        }
    }

    void Dispose(const GifFrame& f) {
        if (f.disposalMethod == 3 && saved_.size() == pixels_.size()) {
            pixels_.swap(saved_);
        } else if (f.disposalMethod == 2) {
            const int32_t x0 = std::max<int32_t>(0, f.left), y0 = std::max<int32_t>(0, f.top);
            const int32_t x1 = std::min<int32_t>(width_, f.left + f.xorImage.Width());
            const int32_t y1 = std::min<int32_t>(height_, f.top + f.xorImage.Height());
            for (int32_t y = y0; y < y1; ++y)
                std::fill(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + x0,
                          pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + x1, 0u);
        }
    }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint32_t At(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

private:
    int32_t width_, height_;
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t> saved_;
};

// The picture (premultiplied, rows bottom up) on the background colour, rows
// top down: the part of every frame that does not change.
bool PictureOnBackground(const c32bppDIB& picture, int32_t backColor, cDIB& out) {
    const int32_t w = picture.Width(), h = picture.Height();
    if (!out.Create(w, h, 32)) return false;
    const int32_t back[3] = {(backColor >> 16) & 0xFF, (backColor >> 8) & 0xFF, backColor & 0xFF};
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* in = picture.BitsPointer() + static_cast<int64_t>(h - 1 - y) * picture.scanWidth();
        uint8_t* row = out.Row(y);
        for (int32_t x = 0; x < w; ++x) {
            const int32_t a = in[x * 4 + 3];
            for (int c = 0; c < 3; ++c)
                row[x * 4 + c] = static_cast<uint8_t>(std::min(255, in[x * 4 + c] + (back[c] * (255 - a) + 127) / 255));
            row[x * 4 + 3] = 255;
        }
    }
    return true;
}

// The shown border stretched by nearest pixel over the top-left
// width x height of the frame.
void LayBorder(const BorderCanvas& canvas, int32_t width, int32_t height, cDIB& frame) {
    const int32_t w = std::min(width, frame.Width()), h = std::min(height, frame.Height());
    std::vector<int32_t> sourceX(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x) sourceX[x] = static_cast<int32_t>(int64_t{x} * canvas.Width() / width);
    for (int32_t y = 0; y < h; ++y) {
        const int32_t sy = static_cast<int32_t>(int64_t{y} * canvas.Height() / height);
        uint32_t* row = reinterpret_cast<uint32_t*>(frame.Row(y));
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = canvas.At(sourceX[x], sy);
            if (p >> 24) row[x] = p;
        }
    }
}

// Where the border covers the frame, the border pixel shown at (x, y) of
// the frame (as LayBorder lays it), or 0 where it lets the picture through.
uint32_t BorderAt(const BorderCanvas& canvas, int32_t width, int32_t height, int32_t x, int32_t y) {
    if (x >= width || y >= height) return 0;
    return canvas.At(static_cast<int32_t>(int64_t{x} * canvas.Width() / width),
                     static_cast<int32_t>(int64_t{y} * canvas.Height() / height));
}

// The palette every frame is reduced to, made from all frames: each frame,
// as it will be composed, sampled by nearest pixel into a copy no larger
// than 50 x 50, the copies one under the other. A palette of the first
// frame alone would give every later frame's own colours the nearest of
// the first frame's (a lime frame after a red one comes out dark grey),
// and one shared table keeps the picture's pixels the same index in every
// frame, which the size optimiser's differencing relies on.
bool AllFramesPalette(const cGIF& border, const cDIB& base, const GifBorderJob& job, cPal8bpp& palette) {
    const std::optional<BestFit> fit = base.GetBestFitInfo(50, 50);
    if (!fit || fit->width < 1 || fit->height < 1) return false;
    const int32_t w = fit->width, h = fit->height, count = border.FramesCount();
    cDIB sample;
    if (!sample.Create(w, h * count, 32)) return false;
    BorderCanvas canvas(border.ScreenWidth(), border.ScreenHeight());
    for (int16_t i = 1; i <= count; ++i) {
        const GifFrame& source = *border.Frame(i);
        canvas.Draw(source);
        for (int32_t ty = 0; ty < h; ++ty) {
            const auto y = static_cast<int32_t>(int64_t{ty} * base.Height() / h);
            const uint32_t* picture = reinterpret_cast<const uint32_t*>(base.Row(y));
            uint32_t* out = reinterpret_cast<uint32_t*>(sample.Row((i - 1) * h + ty));
            for (int32_t tx = 0; tx < w; ++tx) {
                const auto x = static_cast<int32_t>(int64_t{tx} * base.Width() / w);
                const uint32_t p = BorderAt(canvas, job.BorderWidth, job.BorderHeight, x, y);
                out[tx] = (p >> 24) ? p : picture[x];
            }
        }
        canvas.Dispose(source);
    }
    if (!palette.CreateOptimal(sample, 256, 6, 1.0f, 1.0f, 1.0f)) return false;
    BuildColorLookup(palette);
    return true;
}

}  // namespace

bool BuildGifBorderFrames(const GifBorderJob& job, cGIF& result, IProgressSink* progress) {
    result.Destroy();
    const c32bppDIB* picture = job.Picture;
    if (!picture || !picture->HasImage() || picture->Width() > 0x7FFF || picture->Height() > 0x7FFF ||
        job.BorderWidth < 1 || job.BorderHeight < 1)
        return false;
    cGIF border;
    if (!border.LoadFromStream(job.GifBytes) || border.FramesCount() < 1 || border.ScreenWidth() < 1 ||
        border.ScreenHeight() < 1)
        return false;

    cDIB base;
    if (!PictureOnBackground(*picture, job.BackColor, base)) return false;
    BorderCanvas canvas(border.ScreenWidth(), border.ScreenHeight());
    const auto width = static_cast<int16_t>(picture->Width());
    const auto height = static_cast<int16_t>(picture->Height());
    const int16_t count = border.FramesCount();
    if (progress) progress->SetMax(count);
    InitDitherTables();
    // The adapted palette, without error diffusion, whatever a previous
    // reduction left set.
    SetPaletteMode(1);
    SetDitherMode(0);
    cPal8bpp palette;
    bool ok = AllFramesPalette(border, base, job, palette);
    cDIB composed;
    for (int16_t i = 1; ok && i <= count; ++i) {
        if (progress) {
            if (i % 2 == 0) progress->PumpMessages();
            progress->Value(i);
        }
        const GifFrame& source = *border.Frame(i);
        canvas.Draw(source);
        base.CloneTo(composed);
        LayBorder(canvas, job.BorderWidth, job.BorderHeight, composed);
        canvas.Dispose(source);

        ok = result.FrameInsert(i, width, height);
        if (!ok) break;
        GifFrame& f = *result.Frame(i);
        ok = DitherTo8bpp(composed, f.xorImage, palette, true);
        if (!ok) break;
        // The frame's palette memory holds its effective palette (the
        // optimiser relies on it); the file gives it the global table.
        std::memcpy(f.localPalette.data(), palette.lpPalette(), static_cast<size_t>(palette.Entries()) * 4);
        f.localPaletteEntries = palette.Entries();
        f.localPaletteUsed = false;
        f.delay = source.delay;
        f.interlaced = source.interlaced;
        f.disposalMethod = source.disposalMethod;
        f.userInput = source.userInput;
        f.useTransparentColor = false;
    }
    SetPaletteMode(0);
    if (progress) progress->Value(0);
    if (!ok) {
        result.Destroy();
        return false;
    }
    // The screen is the picture's, so no viewer clips the frames.
    result.SetScreenWidth(static_cast<uint16_t>(width));
    result.SetScreenHeight(static_cast<uint16_t>(height));
    result.SetScreenPixelAspectRatio(1.0f);
    result.SetGlobalPaletteExists(true);
    result.SetGlobalPaletteEntries(palette.Entries());
    std::memcpy(result.lpGlobalPalette(), palette.lpPalette(), static_cast<size_t>(palette.Entries()) * 4);
    if (job.Transparent) OptimizeGIF(result, 1, true, true, progress);
    return true;
}

bool BuildGifBorderAnimation(const GifBorderJob& job, std::u16string_view FileName, IProgressSink* progress) {
    if (FileName.empty()) return false;
    cGIF result;
    return BuildGifBorderFrames(job, result, progress) && result.Save(FileName, progress);
}
