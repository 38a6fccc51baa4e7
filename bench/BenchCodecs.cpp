#include "bench/BenchCodecs.h"

#include <cstring>
#include <utility>

#include "bench/PamFile.h"
#include "image/c32bppDIB.h"
#include "render/effects/modImageEffect.h"

namespace {
bool ClaimsPam(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 'P' && b[1] == '7'; }

bool EncodePam(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    out = WritePam(image);
    if (out.empty()) error = "no image";
    return !out.empty();
}
}  // namespace

const std::vector<BenchDecoder>& BenchDecoders() {
    static const std::vector<BenchDecoder> decoders = {
        {"pam", ClaimsPam, ReadPam},
    };
    return decoders;
}

const std::vector<BenchEncoder>& BenchEncoders() {
    static const std::vector<BenchEncoder> encoders = {
        {"pam", "pam", EncodePam},
    };
    return encoders;
}

namespace {
// The pixel effects by index, as the composition applies them.
template <int16_t Index>
bool ApplyPixelEffect(c32bppDIB& image, std::string&) {
    return ImageEffectModule().ApplyImageEffect(image, Index, false);
}

template <int16_t... Index>
std::vector<BenchEffect> PixelEffectRows(std::integer_sequence<int16_t, Index...>) {
    return {BenchEffect{Index, ApplyPixelEffect<Index>}...};
}
}  // namespace

const std::vector<BenchEffect>& BenchEffects() {
    static const std::vector<BenchEffect> effects = [] {
        std::vector<BenchEffect> rows = PixelEffectRows(std::make_integer_sequence<int16_t, 118>{});
        return rows;
    }();
    return effects;
}

bool DecodeAny(const std::vector<uint8_t>& bytes, c32bppDIB& image, std::string& error) {
    for (const BenchDecoder& d : BenchDecoders())
        if (d.claims(bytes)) return d.decode(bytes, image, error);
    error = "no decoder claims this file";
    return false;
}

const BenchEncoder* FindEncoder(const std::string& extension, const std::string& name) {
    for (const BenchEncoder& e : BenchEncoders())
        if (extension == e.extension && (name.empty() || name == e.name)) return &e;
    return nullptr;
}
