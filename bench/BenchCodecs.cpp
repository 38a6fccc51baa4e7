#include "bench/BenchCodecs.h"

#include <cstring>

#include "bench/PamFile.h"
#include "image/c32bppDIB.h"
#include "image/cJPGWriter.h"
#ifdef _WIN32
#include "bench/GdipJpeg_win.h"
#endif

namespace {
bool ClaimsPam(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 'P' && b[1] == '7'; }

bool EncodePam(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    out = WritePam(image);
    if (out.empty()) error = "no image";
    return !out.empty();
}

bool EncodeOwnJpeg(const c32bppDIB& image, const EncodeOptions& options, std::vector<uint8_t>& out,
                   std::string& error) {
    if (EncodeJpeg(image, options.quality, 0xFFFFFF, out)) return true;
    error = "the JPEG encoder refused the image or the quality";
    return false;
}
#ifdef _WIN32
bool EncodeGdipJpeg(const c32bppDIB& image, const EncodeOptions& options, std::vector<uint8_t>& out,
                    std::string& error) {
    return GdipEncodeJpeg(image, options.quality, out, error);
}
#endif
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
        {"jpg", "own", EncodeOwnJpeg},
        {"jpeg", "own", EncodeOwnJpeg},
#ifdef _WIN32
        {"jpg", "gdiplus", EncodeGdipJpeg},
        {"jpeg", "gdiplus", EncodeGdipJpeg},
#endif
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
