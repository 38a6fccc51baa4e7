// Pixel operations of the image: checkerboard, grey, inversion, fades,
// masks, TV lines, alpha gradient, torn edges, transparent colour, drop
// shadow, light and colour blends, and the calendar's date routines.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/ChineseDate.h"
#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "base/RandomSource.h"
#include "image/Premultiply.h"
#include "image/c32bppDIB.h"
#include "image/c32bppDIBRender.h"
#include "image/modParsers.h"

namespace {
// Calls f(pixel) for every pixel, rows from the bottom, each from the left.
template <typename F>
void ForEachPixel(const PixelView& view, F&& f) {
    // f gets a pointer to four bytes in the order blue, green, red, alpha, and may change them in
    // place.
    const int32_t perRow = view.rowBytes / 4;
    for (int32_t r = 0; r < view.rows; ++r) {
        uint8_t* p = view.row(r);
        for (int32_t x = 0; x < perRow; ++x, p += 4) f(p);
    }
}

// nearest(value) stored when it fits a byte; otherwise the byte stays.
void StoreIfByte(uint8_t& byte, double value) {
    // Unlike ClampByte, a value out of range changes nothing: 200 * 1.5 = 300 leaves the 200,
    // while 100 * 1.5 is stored as 150.
    const int32_t v = RoundHalfEven(value);
    if (v >= 0 && v <= 255) byte = static_cast<uint8_t>(v);
}
}  // namespace

bool c32bppDIB::CreateCheckerBoard(int32_t CheckerSize1, int32_t CheckerSize2, int32_t FirstColor,
                                   int32_t SecondColor) {
    if (!HasImage()) return false;
    // A cell size below 1 would never end the painting; one cell covers all.
    if (CheckerSize1 < 1) CheckerSize1 = width_;
    // The same rule for the height. It also keeps the divisions below away from zero.
    if (CheckerSize2 < 1) CheckerSize2 = height_;
    const ChannelTriple c[2] = {SplitRGB(FirstColor), SplitRGB(SecondColor)};
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* p = buffer_.bits + PixelOffset(0, y);
        const int32_t rowCell = y / CheckerSize2;
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            // Cells alternate by the parity of cell row plus cell column. With 8-pixel cells,
            // pixel (9, 3) gives 0 + 1 and takes the second colour; the top left cell has the
            // first.
            const ChannelTriple& k = c[(rowCell + x / CheckerSize1) % 2];
            p[0] = static_cast<uint8_t>(k.blue);
            p[1] = static_cast<uint8_t>(k.green);
            p[2] = static_cast<uint8_t>(k.red);
            p[3] = 255;
        }
    }
    alpha_ = 0;
    imageType_ = 64;
    return true;
}

// Formula -1 stands for no grey scale and returns false without a change. Fully transparent pixels
// are skipped and alpha is kept.
bool c32bppDIB::MakeGrayScale(int32_t Formula) {
    if (!HasImage() || Formula == -1) return false;
    const GrayWeights w = GrayScaleWeights(Formula);
    ForEachPixel(View(), [&](uint8_t* p) {
        if (p[3] == 0) return;
        const int32_t Y = RoundHalfEven(p[0] * static_cast<double>(w.blue) + p[1] * static_cast<double>(w.green) +
                                        p[2] * static_cast<double>(w.red));
        p[0] = p[1] = p[2] = ClampByte(Y);
    });
    return true;
}

bool c32bppDIB::MakeImageInverse() {
    if (!HasImage()) return false;
    ForEachPixel(View(), [](uint8_t* p) {
        if (p[3] == 0) return;
        // Colours are stored multiplied by alpha, so the opposite of a value is its distance from
        // alpha, not from 255: with alpha 128, 100 becomes 28. The min stops a colour above alpha
        // from wrapping round.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[3] - std::min(p[c], p[3]));
    });
    return true;
}

// Effect 0 fades by Value percent and effect 1 gives a warm tone. Any other effect changes nothing
// but still returns true.
bool c32bppDIB::MakeImageEffect(int16_t Effect, float Value) {
    if (!HasImage()) return false;
    if (Effect == 0) {
        const double factor = static_cast<double>(Value) / 100.0;
        ForEachPixel(View(), [&](uint8_t* p) {
            if (p[3] == 0) return;
            // Alpha is scaled with the colours, which keeps them in proportion; scaling alpha
            // alone would leave colours too bright for it.
            for (int c = 0; c < 4; ++c) StoreIfByte(p[c], p[c] * factor);
        });
    } else if (Effect == 1) {
        ForEachPixel(View(), [](uint8_t* p) {
            if (p[3] == 0) return;
            // The mean is added to red and taken from blue. With blue 40, green 60 and red 80 the
            // mean is 60, so red becomes 140 and blue |40 - 60| = 20. Pixels whose red is not
            // above their blue are left alone.
            const int32_t m = RoundHalfEven((p[0] + p[1] + p[2]) / 3.0);
            if (p[2] > p[0]) {
                // Toning can leave a colour above alpha; it is kept within a byte.
                const int32_t red = std::abs(p[2] + m), blue = std::abs(p[0] - m);
                p[2] = ClampByte(red);
                p[0] = ClampByte(blue);
            }
        });
    }
    return true;
}

// Uses this image's alpha as a stencil: each pixel that is not fully transparent is replaced by
// the source pixel at the same place, alpha included. Where the source is empty or too small, the
// pixel becomes opaque white.
bool c32bppDIB::RenderMaskImage(const c32bppDIB& sourceDIB) {
    if (!HasImage()) return false;
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* p = buffer_.bits + PixelOffset(0, y);
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            if (p[3] == 0) continue;
            if (sourceDIB.HasImage() && x < sourceDIB.Width() && y < sourceDIB.Height())
                std::memcpy(p, sourceDIB.BitsPointer() + sourceDIB.PixelOffset(x, y), 4);
            else
                std::memset(p, 255, 4);
        }
    }
    return true;
}

bool c32bppDIB::MakeImageTransparentMask() {
    if (!HasImage()) return false;
    ForEachPixel(View(), [](uint8_t* p) {
        // Any alpha above 0, even 1, counts as visible and gives black; fully transparent pixels
        // give white. Transparent pixels must not be skipped here, because the mask is opaque
        // throughout.
        const uint8_t v = p[3] == 0 ? 255 : 0;
        p[0] = p[1] = p[2] = v;
        p[3] = 255;
    });
    return true;
}

bool c32bppDIB::MakeImageAlphaTVLine(float percent, int32_t Color, int16_t Direction, int32_t StepValue) {
    if (!HasImage()) return false;
    // A step below 1 is refused because it is the divisor of the remainders below.
    if (StepValue < 1 || (Direction != 0 && Direction != 1)) return false;
    const ChannelTriple k = SplitRGB(Color);
    const double pc = percent;
    auto tint = [&](uint8_t* p) {
        if (p[3] == 0) return;
        StoreIfByte(p[0], p[0] * (1.0 + pc));
        StoreIfByte(p[1], p[1] + (k.blue - p[1]) * pc);
        StoreIfByte(p[2], p[2] + (k.red - p[2]) * pc);
        StoreIfByte(p[3], p[3] + (k.green - p[3]) * pc);
    };
    const PixelView v = View();
    for (int32_t r = 0; r < v.rows; ++r) {
        // Direction 0 tints whole rows, counted from the bottom: with a step of 3 these are rows
        // 0, 3, 6 and so on. Direction 1 visits every row but tints each StepValue-th column.
        if (Direction == 0 && r % StepValue != 0) continue;
        uint8_t* p = v.row(r);
        for (int32_t x = 0; x < width_; ++x, p += 4)
            if (Direction == 0 || x % StepValue == 0) tint(p);
    }
    return true;
}

// Keeps the lowest part of the picture, fading upwards, and clears the rest, as for a reflection.
// Here percent is a fraction of the height, and PercentOffset is the strength at the bottom row.
bool c32bppDIB::MakeImageAlphaGradient(float percent, float PercentOffset) {
    if (!HasImage()) return false;
    const int32_t L = RoundHalfEven(static_cast<double>(height_) * percent);
    const PixelView v = View();
    for (int32_t r = 0; r < v.rows; ++r) {
        uint8_t* p = v.row(r);
        // With height 100 and percent 0.4, L is 40: row 0 gets PercentOffset, row 10 gets 0.75 of
        // it, and rows from 40 up are cleared. The test r < L also keeps L = 0 away from the
        // division.
        const double factor = r < L ? (static_cast<double>(L - r) / L) * PercentOffset : 0.0;
        for (int32_t x = 0; x < width_; ++x, p += 4) {
            if (p[3] == 0) continue;
            if (r >= L) {
                std::memset(p, 0, 4);
                continue;
            }
            for (int c = 0; c < 4; ++c) StoreIfByte(p[c], p[c] * factor);
        }
    }
    return true;
}

bool c32bppDIB::MakeImageTornEdge(const TornEdgeOptions& options) { return MakeImageTornEdge(options, CommonRandom()); }

// Eats into each side with a depth above 0 by a random walk: at every step along the side the
// depth changes by 1 or 2 and that many pixels are cleared inwards. The random source is passed
// in, so the same sequence of numbers gives the same edge.
bool c32bppDIB::MakeImageTornEdge(const TornEdgeOptions& o, RandomSource& random) {
    if (!HasImage()) return false;
    const uint8_t border[4] = {o.aBorderColorB, o.aBorderColorG, o.aBorderColorR, o.aBorderColorA};
    // Clears pixel (x, y from the top) when inside the picture.
    auto clear = [&](int32_t x, int32_t y) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_) std::memset(buffer_.bits + PixelOffset(x, y), 0, 4);
    };
    // Colours the pixel just inside the tear, unless it is already transparent, so no border
    // appears in areas torn away before.
    auto mark = [&](int32_t x, int32_t y) {
        if (!o.aBorder || x < 0 || x >= width_ || y < 0 || y >= height_) return;
        uint8_t* p = buffer_.bits + PixelOffset(x, y);
        if (p[3] != 0) std::memcpy(p, border, 4);
    };
    enum Side { kTop, kBottom, kLeft, kRight };
    // The order must match the Side values, which serve as the index.
    const int32_t depth[4] = {o.tBorder, o.bBorder, o.lBorder, o.rBorder};
    for (int side = kTop; side <= kRight; ++side) {
        const int32_t N = depth[side];
        if (N <= 0) continue;
        int32_t d = N;
        const int32_t steps = (side == kTop || side == kBottom) ? width_ : height_;
        for (int32_t i = 0; i < steps; ++i) {
            // Three numbers are drawn at each step although one of r2 and r3 goes unused. The
            // count per step stays fixed, so skipping a draw would shift all later ones and change
            // the edge.
            const double r1 = random.Next(), r2 = random.Next(), r3 = random.Next();
            if (r1 >= 0.5) d += r2 < 0.5 ? 2 : 1;
            else d -= r3 < 0.5 ? 2 : 1;
            // Keeps the depth between a fifth of N and N: for N = 10 between 2 and 10, so a step
            // from 10 to 12 ends at 10 again. Below N = 5 the lower limit is 0.
            d = std::max(std::min(d, N), N / 5);
            switch (side) {
                case kTop:  // column i, the top d rows
                    for (int32_t y = 0; y < std::min(d, height_); ++y) clear(i, y);
                    mark(i, d);
                    break;
                case kBottom:  // the bottom d + 1 rows
                    for (int32_t k = 0; k <= d && k < height_; ++k) clear(i, height_ - 1 - k);
                    mark(i, height_ - 1 - (d + 1));
                    break;
                case kLeft: {  // row i from the bottom, the leftmost d + 1 columns
                    const int32_t y = height_ - 1 - i;
                    for (int32_t x = 0; x <= d && x < width_; ++x) clear(x, y);
                    mark(d + 1, y);
                    break;
                }
                case kRight: {  // the rightmost d columns
                    const int32_t y = height_ - 1 - i;
                    for (int32_t k = 0; k < d && k < width_; ++k) clear(width_ - 1 - k, y);
                    mark(width_ - d - 1, y);
                    break;
                }
            }
        }
    }
    return true;
}

int32_t c32bppDIB::GetPixelAlphaValue(int32_t X, int32_t Y) const {
    // -1 cannot be mistaken for an alpha value, which lies between 0 and 255.
    if (!HasImage() || X < 0 || X >= width_ || Y < 0 || Y >= height_) return -1;
    return buffer_.bits[PixelOffset(X, Y) + 3];
}

// Makes the pixels of one opaque colour transparent or, with Revert, fills all-zero pixels with
// that colour. Reverting cannot tell pixels cleared by an earlier call from those that were empty
// before.
bool c32bppDIB::MakeTransparent(int32_t TransparentColor, bool Revert) {
    if (!HasImage()) return false;
    const ChannelTriple k = SplitRGB(TransparentColor);
    // Laid out as in memory, so all four bytes are compared at once. For pure red the key is 0, 0,
    // 255, 255; a half transparent red does not match.
    const uint8_t key[4] = {static_cast<uint8_t>(k.blue), static_cast<uint8_t>(k.green), static_cast<uint8_t>(k.red),
                            255};
    const uint8_t zero[4] = {0, 0, 0, 0};
    bool changed = false;
    ForEachPixel(View(), [&](uint8_t* p) {
        if (!Revert && std::memcmp(p, key, 4) == 0) {
            std::memset(p, 0, 4);
            changed = true;
        } else if (Revert && std::memcmp(p, zero, 4) == 0) {
            std::memcpy(p, key, 4);
        }
    });
    if (!Revert) {
        // The image is marked as having alpha just when a pixel was really cleared.
        if (changed) {
            alpha_ = 1;
            if (imageType_ == 1) imageType_ = 7;
        }
    } else {
        int32_t state = 0, kind = 0;
        // Filling may or may not have removed the last transparency, so the alpha state is worked
        // out again from the pixels.
        ValidateAlphaChannel(View(), false, state, kind);
        alpha_ = state;
        if (state == 0 && (imageType_ == 6 || imageType_ == 7)) imageType_ = 1;
    }
    return true;
}

// Builds a new image in one colour whose alpha is this picture's alpha averaged over a square of d
// x d pixels. It is larger by blurDepth on each side to hold the soft border. This picture is not
// changed; null is returned without an image or when the allocation fails.
std::unique_ptr<c32bppDIB> c32bppDIB::CreateDropShadow(int32_t blurDepth, int32_t Color) const {
    if (!HasImage()) return nullptr;
    blurDepth = std::clamp(blurDepth, 0, 10);
    // For a depth of 2, b is 4 and d is 5, so a 100 x 50 picture gives a 104 x 54 shadow. Depth 0
    // gives d = 1 and copies the alpha unchanged.
    const int32_t b = 2 * blurDepth, d = b + 1;
    auto shadow = std::make_unique<c32bppDIB>(*allocator_);
    if (!shadow->InitializeDIB(width_ + b, height_ + b)) return nullptr;
    const ChannelTriple k = SplitRGB(Color);
    const int32_t SW = shadow->width_, SH = shadow->height_;
    const int32_t area = d * d;
    // Running box sums: colSum[x] holds the alpha of source column x - b .. x
    // over the d source rows y - b .. y, updated as y advances.
    std::vector<int32_t> colSum(static_cast<size_t>(SW), 0);
    // Places outside the picture count as 0. The window can therefore run over the edges, and rows
    // y - d below 0 take nothing away.
    auto srcAlpha = [&](int32_t x, int32_t y) -> int32_t {  // rows from the bottom
        if (x < 0 || x >= width_ || y < 0 || y >= height_) return 0;
        return buffer_.bits[(static_cast<int64_t>(y) * width_ + x) * 4 + 3];
    };
    std::vector<int32_t> rowAlpha(static_cast<size_t>(width_));
    for (int32_t y = 0; y < SH; ++y) {
        // The source row entering (y) and the one leaving (y - d).
        for (int32_t x = 0; x < width_; ++x)
            rowAlpha[static_cast<size_t>(x)] = srcAlpha(x, y) - srcAlpha(x, y - d);
        int32_t running = 0;
        std::vector<int32_t>& vertical = colSum;  // vertical sums per source column, stored at index x
        for (int32_t x = 0; x < width_; ++x) vertical[static_cast<size_t>(x)] += rowAlpha[static_cast<size_t>(x)];
        uint8_t* p = shadow->buffer_.bits + static_cast<int64_t>(y) * SW * 4;
        for (int32_t x = 0; x < SW; ++x, p += 4) {
            // The window moves by one column: x enters on the right and x - d leaves on the left,
            // so the cost per pixel does not depend on the blur depth. Both need their own range
            // test because the shadow is wider than the source.
            if (x < width_) running += vertical[static_cast<size_t>(x)];
            if (x - d >= 0 && x - d < width_) running -= vertical[static_cast<size_t>(x - d)];
            // Over an opaque area at depth 2 this is 25 * 255 / 25 = 255; at the outermost corner
            // one opaque pixel gives 255 / 25 = 10. Sums below area give 0, and the pixel stays as
            // it was initialised.
            const int32_t a = running / area;
            if (a == 0) continue;
            p[3] = static_cast<uint8_t>(std::min(a, 255));
            if (a >= 255) {
                p[0] = static_cast<uint8_t>(k.blue);
                p[1] = static_cast<uint8_t>(k.green);
                p[2] = static_cast<uint8_t>(k.red);
            } else {
                const auto alpha = static_cast<uint32_t>(a);
                // Colours are stored multiplied by alpha, so a partly transparent shadow pixel
                // needs the colour scaled down.
                p[0] = PremultiplyTruncated(static_cast<uint32_t>(k.blue), alpha);
                p[1] = PremultiplyTruncated(static_cast<uint32_t>(k.green), alpha);
                p[2] = PremultiplyTruncated(static_cast<uint32_t>(k.red), alpha);
            }
        }
    }
    shadow->alpha_ = 2;
    shadow->imageType_ = 7;
    return shadow;
}

// Makes the shadow anew on each call and drops it after drawing. X and Y place the shadow image
// with its blur margin included.
bool c32bppDIB::RenderDropShadow_JIT(HDC__* hdc, int32_t X, int32_t Y, int32_t blurDepth, int32_t Color,
                                     int32_t Opacity, float LightAdjustment, c32bppDIB* destHostDIB) {
    std::unique_ptr<c32bppDIB> shadow = CreateDropShadow(blurDepth, Color);
    if (!shadow) return false;
    shadow->SetGDIplusEnabled(isGDIplusEnabled());
    shadow->SetHighQualityInterpolation(highQuality_);
    return shadow->Render(hdc, {.destX = X, .destY = Y, .Opacity = Opacity, .destHostDIB = destHostDIB,
                                .LightAdjustment = LightAdjustment});
}

bool c32bppDIB::MakeLighterDarker(float percent) {
    if (!HasImage()) return false;
    // A value outside -100 to 100 is treated as 0 and not cut to the limit, so 150 returns false
    // and changes nothing.
    if (percent > 100 || percent < -100) percent = 0;
    if (percent == 0) return false;
    AdjustPixelLight(percent, View());
    return true;
}

// Mixes each visible pixel's colours with BlendColor and keeps its alpha. An opacity of 0 or less
// counts as done, and values above 100 act as 100, where nothing of the old colour is kept.
bool c32bppDIB::BlendToColor(int32_t BlendColor, int32_t BlendOpacity) {
    if (!HasImage()) return false;
    if (BlendOpacity <= 0) return true;
    const int32_t o = std::min(BlendOpacity, 100);
    const ChannelTriple k = SplitRGB(BlendColor);
    const int32_t key[3] = {k.blue, k.green, k.red};
    int32_t keep[256];
    // Precomputes the old colour's share for every byte value. At opacity 40, an opaque pixel's
    // 100 mixed with 200 gives 40 * 200 + 100 * 60 = 14000, divided by 100 that is 140.
    for (int32_t i = 0; i < 256; ++i) keep[i] = i * (100 - o);
    ForEachPixel(View(), [&](uint8_t* p) {
        const int32_t a = p[3];
        if (a == 0) return;
        for (int c = 0; c < 3; ++c) {
            const int32_t mixed = o * key[c] + keep[p[c]];
            p[c] = ClampByte(a == 255 ? mixed / 100 : a * mixed / 25500);
        }
    });
    return true;
}

int32_t c32bppDIB::DaysInMonth(int16_t month, int16_t year) { return CivilDaysInMonth(month, year); }

// The day is the last argument, after month and year; all three are int16_t, so the compiler does
// not notice a mix-up.
int32_t c32bppDIB::WeekdayIndex(int16_t month, int16_t year, int16_t day) { return CivilWeekday(month, year, day); }
