/*
 * Holds the tables of decoders, encoders and effects that the benchmarks pick from, and one fixed
 * composition run. Each table row wraps a codec or effect in a common signature that returns
 * success and, for codecs, fills in an error text. DecodeAny and FindEncoder walk their tables
 * from the top and take the first match, so row order decides the default. The composition run
 * places a photo, draws it with shapes and light, adds shadow and reflection, and encodes a PNG.
 */
#include "bench/BenchCodecs.h"

#include <cstring>
#include <optional>
#include <utility>

#include "bench/PamFile.h"
#include "image/c32bppDIB.h"
#include "image/ImagePlatform.h"
#include "image/cJPGWriter.h"
#include "image/PngFormat.h"
#include "image/cPNGparser.h"
#include "image/cPNGwriter.h"

// The GIF, ICO/CUR, BMP and TGA readers and writers, called directly.
#include "image/cBMPparser.h"
#include "image/cGIFparser.h"
#include "image/cICOparser.h"
#include "image/cTGAparser.h"
#include "render/effects/modImageEffect.h"

namespace {
bool ClaimsPam(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 'P' && b[1] == '7'; }

// For readers without a signature test. In a search without a reader name, the first row using
// this ends the search.
bool ClaimsAnything(const std::vector<uint8_t>&) { return true; }

// The program's loading chain, as OpenImage uses it.
bool DecodeChain(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    if (image.LoadPicture_Stream(b)) return true;
    error = "the loading chain could not decode the bytes";
    return false;
}

bool DecodeGdiPlus(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    if (ImagePlatform().GdiPlusDecode(u"", b, image, 0)) return true;
    error = "GDI+ could not decode the bytes (or is not available)";
    return false;
}

// The saving members, as the composition saves.
bool EncodeChainPng(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    // The options are ignored here, so a quality setting has no effect on this encoder; the JPEG
    // ones do pass it on.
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

// The own PNG codec on its own (GDI+ left out).
bool ClaimsPng(const std::vector<uint8_t>& b) {
    // The length is tested first so that memcmp does not read past a short buffer.
    return b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0;
}
bool DecodeOwnPng(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    cPNGparser reader;
    // Must be set before LoadStream, or GDI+ could do the decoding and the figure would not be
    // this reader's.
    reader.SetSkipGdiPlus(true);
    if (reader.LoadStream(b, image, 0, static_cast<int64_t>(b.size()), 0) && image.HasImage()) return true;
    error = "the PNG reader could not decode the bytes";
    return false;
}
// Both PNG rows of the own writer come through here and differ just in filterChoice: 0 for "own",
// 6 for "own-adaptive".
bool EncodePngWithFilter(const c32bppDIB& image, int32_t filterChoice, std::vector<uint8_t>& out, std::string& error) {
    cPNGwriter writer;
    writer.SetFilterChoice(filterChoice);
    if (writer.WritePng(image, out)) return true;
    error = "the PNG writer failed (zlib missing?)";
    return false;
}
bool EncodeOwnPng(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    return EncodePngWithFilter(image, 0, out, error);
}
bool EncodeOwnPngAdaptive(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out,
                          std::string& error) {
    return EncodePngWithFilter(image, 6, out, error);
}

// Setting bit 0x20 turns an ASCII capital into its small letter (0x47 "G" becomes 0x67 "g"), so
// both spellings of the signature match.
bool ClaimsGif(const std::vector<uint8_t>& b) { return b.size() >= 3 && (b[0] | 0x20) == 'g' && (b[1] | 0x20) == 'i' && (b[2] | 0x20) == 'f'; }
// An icon file starts with a zero word and a little-endian type word, 1 for an icon and 2 for a
// cursor: 00 00 01 00 or 00 00 02 00.
bool ClaimsIco(const std::vector<uint8_t>& b) { return b.size() >= 4 && b[0] == 0 && b[1] == 0 && (b[2] == 1 || b[2] == 2) && b[3] == 0; }
bool ClaimsBmp(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 'B' && b[1] == 'M'; }

// Turns a reader's result into the common form. A reader that returns true but leaves no picture
// counts as a failure with its own message. image is a reference, so HasImage sees what the reader
// passed as the first argument has just loaded.
bool Decoded(bool ok, const c32bppDIB& image, const char* what, std::string& error) {
    if (ok && image.HasImage()) return true;
    error = std::string(what) + (ok ? " claimed the bytes but made no picture" : " did not take the bytes");
    return false;
}
bool DecodeGif(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    return Decoded(cGIFparser().LoadStream(b, image, 0, 0), image, "the GIF reader", error);
}
bool DecodeIco(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    return Decoded(cICOparser().LoadStream(b, 32, 32, image, 0, 0, 32, 0), image, "the ICO reader", error);
}
bool DecodeBmp(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    return Decoded(cBMPparser().LoadStream(b, image, 0, 0), image, "the BMP reader", error);
}
bool DecodeTga(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    return Decoded(cTGAparser().LoadStream(b, image, 0, 0), image, "the TGA reader", error);
}

// The own writers with the composition's options.
bool EncodeOwnGif(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    // The arguments are fixed, here and in the BMP and TGA writers below, so the caller's options
    // do not change these outputs.
    if (cGIFparser().SaveAsGIF(image, true, 128, out)) return true;
    error = "the GIF writer failed";
    return false;
}
bool EncodeOwnBmp(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    if (cBMPparser().SaveAsBMP(image, false, 0xFFFFFF, out)) return true;
    error = "the BMP writer failed";
    return false;
}
bool EncodeOwnTga(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    if (cTGAparser().SaveAsTGA(image, true, true, false, out)) return true;
    error = "the TGA writer failed";
    return false;
}

bool EncodePam(const c32bppDIB& image, const EncodeOptions&, std::vector<uint8_t>& out, std::string& error) {
    // WritePam gives its result directly, so an empty buffer is the sign of failure; out is
    // replaced in either case.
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
bool EncodeGdipJpeg(const c32bppDIB& image, const EncodeOptions& options, std::vector<uint8_t>& out,
                    std::string& error) {
    // Gets the same quality and the same 0xFFFFFF as EncodeOwnJpeg, so the two encoders can be
    // compared on equal terms.
    if (ImagePlatform().GdiPlusEncodeJpeg(image, out, options.quality, 0xFFFFFF, 0, 0, 0)) return true;
    error = "the GDI+ JPEG encoder failed (or GDI+ is not available)";
    return false;
}
}  // namespace

const std::vector<BenchDecoder>& BenchDecoders() {
    // Order matters: "pam" is tested first, and "chain" claims whatever is left. The rows after
    // "chain" are therefore reached by name alone; a new reader that should be picked by its
    // signature belongs above it.
    static const std::vector<BenchDecoder> decoders = {
        {"pam", ClaimsPam, ReadPam},
        {"chain", ClaimsAnything, DecodeChain},
        {"gdiplus", ClaimsAnything, DecodeGdiPlus},
        {"png", ClaimsPng, DecodeOwnPng},
        {"gif", ClaimsGif, DecodeGif},
        {"ico", ClaimsIco, DecodeIco},
        {"bmp", ClaimsBmp, DecodeBmp},
        {"tga", ClaimsAnything, DecodeTga},
    };
    return decoders;
}

const std::vector<BenchEncoder>& BenchEncoders() {
    // The first row for an extension is its default: "png" gives the chain, "jpg" the own encoder.
    // "jpg" and "jpeg" have separate rows because extensions are compared exactly; keep the two
    // sets alike.
    static const std::vector<BenchEncoder> encoders = {
        {"pam", "pam", EncodePam},
        {"png", "chain", EncodeChainPng},
        {"png", "own", EncodeOwnPng},
        {"png", "own-adaptive", EncodeOwnPngAdaptive},
        {"jpg", "own", EncodeOwnJpeg},
        {"jpeg", "own", EncodeOwnJpeg},
        {"jpg", "gdiplus", EncodeGdipJpeg},
        {"jpeg", "gdiplus", EncodeGdipJpeg},
        {"jpg", "chain", EncodeChainJpeg},
        {"jpeg", "chain", EncodeChainJpeg},
        {"gif", "chain", EncodeChainGif},
        {"bmp", "chain", EncodeChainBmp},
        {"tga", "chain", EncodeChainTga},
        {"gif", "own", EncodeOwnGif},
        {"bmp", "own", EncodeOwnBmp},
        {"tga", "own", EncodeOwnTga},
    };
    return encoders;
}

namespace {
// The pixel effects by index, as the composition applies them.
template <int16_t Index>
bool ApplyPixelEffect(c32bppDIB& image, std::string&) {
    // The index is a template argument, so each effect becomes a function of its own that fits the
    // table without carrying the index along.
    return ImageEffectModule().ApplyImageEffect(image, Index, false);
}

template <int16_t... Index>
std::vector<BenchEffect> PixelEffectRows(std::integer_sequence<int16_t, Index...>) {
    // Expands to one row per index, in ascending order.
    return {BenchEffect{Index, ApplyPixelEffect<Index>}...};
}
}  // namespace

const std::vector<BenchEffect>& BenchEffects() {
    static const std::vector<BenchEffect> effects = [] {
        // Makes the indexes 0 to 117, so up to there a row's position equals its effect index. The
        // count is a compile-time constant and must grow with the effects.
        std::vector<BenchEffect> rows = PixelEffectRows(std::make_integer_sequence<int16_t, 118>{});
        // The grain, which has an index but no name or setting.
        rows.push_back(BenchEffect{997, ApplyPixelEffect<997>});
        return rows;
    }();
    return effects;
}

bool DecodeAny(const std::vector<uint8_t>& bytes, c32bppDIB& image, std::string& error, const std::string& reader) {
    for (const BenchDecoder& d : BenchDecoders()) {
        // A named reader is used without asking its claim test, so a reader can be tried on bytes
        // it would not claim.
        if (!reader.empty()) {
            if (reader == d.name) return d.decode(bytes, image, error);
            continue;
        }
        // The first claimant's result is final: if it fails, no later reader is tried and its
        // error text stands.
        if (d.claims(bytes)) return d.decode(bytes, image, error);
    }
    if (!reader.empty()) {
        error = "no reader named " + reader;
        return false;
    }
    error = "no decoder claims this file";
    return false;
}

// An empty name takes the first row for the extension; both comparisons are exact, so "PNG" finds
// nothing. The pointer leads into the static table: it stays valid, is not to be freed, and is
// null when no row matches.
const BenchEncoder* FindEncoder(const std::string& extension, const std::string& name) {
    for (const BenchEncoder& e : BenchEncoders())
        if (extension == e.extension && (name.empty() || name == e.name)) return &e;
    return nullptr;
}

// --- composition steps (compose-steps)
#ifdef _WIN32
#include "render/layers/PictureOverlays_win.h"
#include "render/layers/ShadowReflection.h"
#include "image/OwnDCSelection.h"
#include "render/layers/SourcePlacement_win.h"
#include "render/primitives/DrawShapes_win.h"
#include "base/GdiPlusSession_win.h"

bool BenchComposeSteps(const std::vector<uint8_t>& photo, int32_t W, int32_t H, std::vector<uint8_t>& outPng,
                       std::string& error) {
    // Static, so GDI+ starts at the first call and later calls do not pay for it again.
    static GdiPlusSession gdiplus;  // the main window keeps GDI+ running likewise
    if (!gdiplus) {
        error = "GDI+ does not start";
        return false;
    }
    // The margin is shared by the placement, the picture's shape and the light, which must agree
    // or the layers would not line up.
    constexpr int32_t kMargin = 10, kShapeRadius = 24, kPictureRadius = 16;
    PlacementArgs place;
    place.Mode = kPlaceCropFill;
    place.CanvasWidth = W + 1;  // as the composition: the output size plus 1
    place.CanvasHeight = H + 1;
    place.Margin = kMargin;
    place.HighQuality = true;
    place.ToPng = false;  // the placed picture stays in memory as the texture
    const PlacementResult placed = PlaceSourcePicture(photo, place);
    // The canvas pointer is tested before it is followed, since a failed placement may leave it
    // empty.
    if (!placed.canvas || !placed.canvas->HasImage()) {
        error = "the source placement gave no picture";
        return false;
    }

    c32bppDIB content;
    if (!content.InitializeDIB(W, H)) {
        error = "no memory for the content image";
        return false;
    }
    content.SetAlpha(2);
    // Held in an optional so that the selection can be ended before this function returns; dc is
    // usable just until then.
    std::optional<OwnDCSelection> contentDC(content);
    HDC dc = contentDC->dc();
    RoundRectShape back(0, 0, static_cast<float>(W), static_cast<float>(H));
    back.fill.kind = FillKind::Solid;
    back.fill.color1 = 0xFFFFFF;
    back.cornerRadii = {kShapeRadius, kShapeRadius, kShapeRadius, kShapeRadius};
    DrawRoundRectShape(dc, back);
    // The placed picture (already inside the margin) as the texture of its
    // own rounded shape.
    RoundRectShape pic(kMargin, kMargin, static_cast<float>(W - kMargin), static_cast<float>(H - kMargin));
    // With W = 800 and H = 600 the shape was given 10, 10, 790 and 590.
    pic.fill.kind = FillKind::Texture;
    // A plain pointer into placed, which must therefore live until the shape is drawn.
    pic.fill.texture.picture = placed.canvas.get();
    pic.cornerRadii = {kPictureRadius, kPictureRadius, kPictureRadius, kPictureRadius};
    DrawRoundRectShape(dc, pic);
    OverlayArgs light;
    light.CanvasWidth = W;
    light.CanvasHeight = H;
    light.Style = 2;
    light.Margin = kMargin;
    // Reuses the picture's radii so that the light follows the same rounded corners.
    light.CornerRadii = pic.cornerRadii;
    light.Strength = 2;
    light.HighQuality = true;
    DrawLightOverlay(dc, light);
    // Ends the drawing on content before the shadow and Render read it as an image.
    contentDC.reset();

    c32bppDIB output;
    if (!output.InitializeDIB(W, H)) {
        error = "no memory for the output image";
        return false;
    }
    // The shadow goes into output first, so that the content rendered next lies over it.
    DrawDropShadow(content, output, kShadowDrop, 6, 0x404040, 100, 0);
    // No DC is given; the target is the image named in destHostDIB.
    content.Render(nullptr, {.destHostDIB = &output});
    // Runs last because it works on the finished output, so shadow and content are both in the
    // picture it mirrors.
    MakeReflection(output, {.Percent = 0.3f, .Offset = 0.6f, .HighQuality = true});
    if (!output.SaveToStream_PNG(outPng)) {
        error = "no PNG writer succeeded";
        return false;
    }
    return true;
}
#else
// Keeps the same signature on other systems, so callers need no platform test and get an ordinary
// failure.
bool BenchComposeSteps(const std::vector<uint8_t>&, int32_t, int32_t, std::vector<uint8_t>&, std::string& error) {
    error = "the composition steps draw through GDI+: run the Windows build";
    return false;
}
#endif
