// A short text hidden in the blue bytes of a picture. Row 0 holds the header:
// the number of decimal digits of the text length, then those digits. The
// characters follow from row 1 on, one in every third pixel from column 0.
#include <string>

#include "base/AnsiCodePage.h"
#include "render/effects/modImageEffect.h"

SingleByteCodes SystemAnsiCodes() {
    SingleByteCodes codes;
    codes.lowByte = [](char16_t c) -> uint8_t {
        const std::vector<uint8_t> bytes = ToAnsiBytes(std::u16string_view(&c, 1));
        return bytes.empty() ? uint8_t{'?'} : bytes.back();
    };
    codes.character = [](uint8_t b) -> char16_t {
        const std::u16string text = FromAnsiBytes(std::span<const uint8_t>(&b, 1));
        return text.empty() ? u'?' : text[0];
    };
    return codes;
}

namespace {
constexpr int32_t kSlotStep = 3;
}  // namespace

template <typename F>
void modImageEffect::WalkTextSlots(int32_t count, F&& f) {
    int32_t k = 0;
    for (int32_t y = 1; y < height_ && k < count; ++y)
        for (int32_t x = 0; x < width_ && k < count; x += kSlotStep) {
            f(EffectPixels.px(x, y)[kBlue], k);
            ++k;
            EffectProgress(static_cast<int16_t>(static_cast<double>(k - 1) / count * 100.0));
        }
}

std::u16string modImageEffect::HiddenTextInPixels(const std::u16string& Text, int32_t Mode) {
    if (width_ <= 0 || height_ <= 0) return {};
    uint8_t* header = EffectPixels.row(0);
    if (Mode == 0) {
        // A text longer than the 32-bit count cannot be stored, nor could a
        // reader take it back.
        if (Text.size() > static_cast<size_t>(INT32_MAX)) return {};
        const int32_t length = static_cast<int32_t>(Text.size());
        const std::string digits = std::to_string(length);
        header[kBlue] = static_cast<uint8_t>(digits.size());
        // The digits that do not fit into a narrow first row are dropped.
        for (size_t i = 0; i < digits.size() && static_cast<int64_t>(i) + 1 < width_; ++i)
            header[4 * (i + 1) + kBlue] = static_cast<uint8_t>(digits[i] - '0');
        WalkTextSlots(length, [&](uint8_t& blue, int32_t k) { blue = codes_.lowByte(Text[k]); });
        return {};
    }
    if (Mode != 1) return {};
    // Each header byte past the first contributes all its decimal digits. A
    // header cut off by the picture's edge is no number.
    const int32_t count = header[kBlue];
    if (count >= width_) return {};
    std::string digits;
    for (int32_t i = 1; i <= count; ++i) digits += std::to_string(header[4 * i + kBlue]);
    int64_t length = 0;
    for (char d : digits) {
        length = length * 10 + (d - '0');
        if (length > INT32_MAX) return {};  // not a 32-bit number: no text
    }
    std::u16string out;
    WalkTextSlots(static_cast<int32_t>(length), [&](uint8_t& blue, int32_t) { out += codes_.character(blue); });
    return out;
}
