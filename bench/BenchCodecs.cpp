#include "bench/BenchCodecs.h"

#include <cstring>

#include "bench/PamFile.h"
#include "image/c32bppDIB.h"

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

const std::vector<BenchEffect>& BenchEffects() {
    static const std::vector<BenchEffect> effects = {};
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
