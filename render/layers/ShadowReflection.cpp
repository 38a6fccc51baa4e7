#include "render/layers/ShadowReflection.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "base/ColorRoutines.h"
#include "base/Numbers.h"
#include "image/Premultiply.h"
#include "image/c32bppDIB.h"
#include "render/effects/modImageEffect.h"

int32_t DrawDropShadow(const c32bppDIB& source, c32bppDIB& target, int32_t style, int32_t depth, int32_t color,
                       int32_t opacity, float angle) {
    std::unique_ptr<c32bppDIB> shadow = source.CreateDropShadow(depth, color);
    if (shadow && target.HasImage()) {
        // The shadow is blended by the image's own renderer, the same on
        // every platform and exact to the byte.
        shadow->SetGDIplusEnabled(false);
        shadow->SetHighQualityInterpolation(source.HighQualityInterpolation());
        if (style == kShadowDrop) {
            shadow->Render(nullptr, {.Opacity = opacity, .destHostDIB = &target, .Angle = angle});
        } else if (style == kShadowSpread) {
            shadow->Render(nullptr, {.destX = target.Width() / 2, .destY = target.Height() / 2, .Opacity = opacity,
                                     .destHostDIB = &target, .Angle = angle, .CenterOnDestXY = true});
        }
    }
    return 1;
}

int32_t ReflectionHeight(int32_t height, float percent) {
    return RoundHalfEven(static_cast<double>(percent + 1.0f) * height);
}

namespace {
// Row y from the top of an image.
uint8_t* RowFromTop(c32bppDIB& image, int32_t y) { return image.BitsPointer() + image.PixelOffset(0, y); }

// Every pixel of the rows 0..rows-1 (from the top) in one premultiplied colour.
void FillRows(c32bppDIB& image, int32_t rows, int32_t color, int32_t alpha) {
    const ChannelTriple c = SplitRGB(color);
    auto pre = [alpha](int32_t v) { return PremultiplyRounded(static_cast<uint32_t>(v), static_cast<uint32_t>(alpha)); };
    const uint8_t px[4] = {pre(c.blue), pre(c.green), pre(c.red), static_cast<uint8_t>(alpha)};
    for (int32_t y = 0; y < rows; ++y) {
        uint8_t* p = RowFromTop(image, y);
        for (int32_t x = 0; x < image.Width(); ++x, p += 4) std::memcpy(p, px, 4);
    }
}
}  // namespace

int32_t MakeReflection(c32bppDIB& picture, const ReflectionArgs& a) {
    const int32_t W = picture.Width(), H = picture.Height();
    const int32_t Hn = ReflectionHeight(H, a.Percent);
    int32_t layers = 0;
    c32bppDIB work;
    work.SetHighQualityInterpolation(a.HighQuality);
    // Nothing to reflect, a strip of no height, or no memory: the picture
    // stays as it is.
    c32bppDIB result;
    if (!picture.HasImage() || Hn <= H || !work.InitializeDIB(W, Hn) ||
        (a.BackOpacity > 0 && !result.InitializeDIB(W, Hn)))  // without a back the work image becomes the result
        return layers;
    const size_t rowBytes = static_cast<size_t>(W) * 4;
    // The picture at its natural size on the transparent work image: a copy.
    for (int32_t y = 0; y < H; ++y) std::memcpy(RowFromTop(work, y), RowFromTop(picture, y), rowBytes);

    picture.MakeImageAlphaGradient(a.Percent, a.Offset);
    if (a.Darken) {
        std::u16string noText;
        ApplyImageEffect(picture, 2, noText, true);
    }
    // Mirrored top to bottom into the rows from H; rows past Hn are lost.
    for (int32_t k = 0; k < Hn - H && k < H; ++k)
        std::memcpy(RowFromTop(work, H + k), RowFromTop(picture, H - 1 - k), rowBytes);
    ++layers;

    if (a.BackOpacity > 0) {
        FillRows(result, H, a.BackColor, std::min(a.BackOpacity, 100) * 255 / 100);
        ++layers;
        work.SetGDIplusEnabled(false);  // the own blender, exact on every platform
        work.Render(nullptr, {.Opacity = 100, .destHostDIB = &result});
    } else {
        // Drawn onto a fully transparent image the work image is a copy.
        result.SwapDIBs(work);
    }
    ++layers;
    result.SetAlpha(2);
    result.SetHighQualityInterpolation(picture.HighQualityInterpolation());
    picture.SwapDIBs(result);
    return layers;
}
