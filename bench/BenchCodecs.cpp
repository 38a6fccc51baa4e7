#include "bench/BenchCodecs.h"

#include <cstring>

#include "bench/PamFile.h"
#include "image/c32bppDIB.h"
#include "image/cGDIPlus.h"
#include "image/cJPGWriter.h"
#ifdef _WIN32
#include "bench/GdipJpeg_win.h"
#endif

namespace {
bool ClaimsPam(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 'P' && b[1] == '7'; }

bool ClaimsAnything(const std::vector<uint8_t>&) { return true; }

// The program's loading chain, as OpenImage uses it.
bool DecodeChain(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    if (image.LoadPicture_Stream(b)) return true;
    error = "the loading chain could not decode the bytes";
    return false;
}

bool DecodeGdiPlus(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    cGDIPlus bridge;
    if (bridge.LoadWithGdiPlus(u"", b, image, 0)) return true;
    error = "GDI+ could not decode the bytes (or is not available)";
    return false;
}

// The saving members, as the composition saves.
bool EncodeChainPng(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    if (image.SaveToStream_PNG(out)) return true;
    error = "no PNG writer succeeded";
    return false;
}
bool EncodeChainJpeg(const c32bppDIB& image, const EncodeOptions& o, std::vector<uint8_t>& out, std::string& error) {
    if (image.SaveToStream_JPG(out, o.quality)) return true;
    error = "the JPEG encoder failed (GDI+ missing?)";
    return false;
}
bool EncodeChainGif(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    if (image.SaveToStream_GIF(out)) return true;
    error = "no GIF writer";
    return false;
}
bool EncodeChainBmp(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    if (image.SaveToStream_Bitmap(out)) return true;
    error = "no BMP writer";
    return false;
}
bool EncodeChainTga(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    if (image.SaveToStream_TGA(out)) return true;
    error = "no TGA writer";
    return false;
}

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
        {"chain", ClaimsAnything, DecodeChain},
        {"gdiplus", ClaimsAnything, DecodeGdiPlus},
    };
    return decoders;
}

const std::vector<BenchEncoder>& BenchEncoders() {
    static const std::vector<BenchEncoder> encoders = {
        {"pam", "pam", EncodePam},
        {"png", "chain", EncodeChainPng},
        {"jpg", "own", EncodeOwnJpeg},
        {"jpeg", "own", EncodeOwnJpeg},
#ifdef _WIN32
        {"jpg", "gdiplus", EncodeGdipJpeg},
        {"jpeg", "gdiplus", EncodeGdipJpeg},
#endif
        {"jpg", "chain", EncodeChainJpeg},
        {"jpeg", "chain", EncodeChainJpeg},
        {"gif", "chain", EncodeChainGif},
        {"bmp", "chain", EncodeChainBmp},
        {"tga", "chain", EncodeChainTga},
    };
    return encoders;
}

const std::vector<BenchEffect>& BenchEffects() {
    static const std::vector<BenchEffect> effects = {};
    return effects;
}

bool DecodeAny(const std::vector<uint8_t>& bytes, c32bppDIB& image, std::string& error, const std::string& reader) {
    for (const BenchDecoder& d : BenchDecoders()) {
        if (!reader.empty()) {
            if (reader == d.name) return d.decode(bytes, image, error);
            continue;
        }
        if (d.claims(bytes)) return d.decode(bytes, image, error);
    }
    if (!reader.empty()) {
        error = "no reader named " + reader;
        return false;
    }
    error = "no decoder claims this file";
    return false;
}

const BenchEncoder* FindEncoder(const std::string& extension, const std::string& name) {
    for (const BenchEncoder& e : BenchEncoders())
        if (extension == e.extension && (name.empty() || name == e.name)) return &e;
    return nullptr;
}
