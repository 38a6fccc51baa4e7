// A drawing toolkit that draws nothing and writes down every layer it is
// asked for, one line each. Picture bytes are plain texts: "WxH" is a
// picture of that size (decoded as a blank image), anything else no
// picture.
#pragma once
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compose/CompositionState.h"
#include "compose/IComposeToolkit.h"
#include "image/DeclaredPictureSize.h"

// One byte per char, with no terminator. PlaceSource uses it to write a size text that PictureSize
// can read back.
inline std::vector<uint8_t> PictureBytes(const std::string& text) { return {text.begin(), text.end()}; }

// The calls that draw or place layers append to `log` in the order they arrive, and some also keep
// a copy of their arguments in a vector for closer checks. Nothing here is cleared between calls,
// so a toolkit used for two compositions holds the records of both, one after the other.
class RecordingToolkit : public IComposeToolkit {
public:
    std::optional<PixelSize> PictureSize(std::span<const uint8_t> bytes) override {
        int w = 0, h = 0;
        // sscanf needs a terminated string, which the span does not promise, so the bytes are
        // copied first.
        const std::string text(bytes.begin(), bytes.end());
        // Both numbers must be read and be positive: "240x320" gives 240 by 320, while "0x5" and
        // an empty text give no size. Text after the second number is not looked at.
        if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return std::nullopt;
        return PixelSize{w, h};
    }
    // A "WxH" text declares that size; real picture bytes what the header
    // walk reads of them.
    std::optional<PixelSize> DeclaredSize(std::span<const uint8_t> bytes) override {
        // The size text is tried first, so the header walk sees only bytes that do not read as
        // "WxH".
        if (const auto size = PictureSize(bytes)) return size;
        const auto d = AcceptedDeclaredSize(bytes);
        if (!d) return std::nullopt;
        return PixelSize{static_cast<int32_t>(d->width), static_cast<int32_t>(d->height)};
    }
    // The sizes of the element picture files a test names.
    std::optional<PixelSize> DeclaredFileSize(std::u16string_view path) override {
        // Noted before the lookup, so a path without a known size is recorded too.
        weighedFiles.emplace_back(path);
        const auto found = fileSizes.find(std::u16string(path));
        if (found == fileSizes.end()) return std::nullopt;
        return found->second;
    }
    // A real GIF decodes too, as a blank image of the size it declares.
    bool LoadPicture(c32bppDIB& image, std::span<const uint8_t> bytes) override {
        // The length is tested first, so an empty or very short span is never indexed past its
        // end.
        const bool gif = bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F';
        // The letters of a GIF signature fail the "WxH" reading, so for a GIF DeclaredSize falls
        // through to the header walk. Other bytes get only the text reading, even where
        // DeclaredSize would find a size in their header.
        const auto size = gif ? DeclaredSize(bytes) : PictureSize(bytes);
        // Done before the size is judged, so a failed load does not leave the former picture
        // behind.
        image.DestroyDIB();
        // Counts failed attempts as well.
        ++decodes;
        // Without a size the right side is not evaluated, and the load reports false.
        return size && image.InitializeDIB(size->Width, size->Height);
    }
    void PlaceSource(CompositionState& state, std::span<const uint8_t>, const PlacementArgs& args) override {
        placements.push_back(args);
        Log("place " + std::to_string(args.Mode) + " " + std::to_string(args.CanvasWidth) + "x" +
            std::to_string(args.CanvasHeight) + " anchor " + std::to_string(args.CropAnchor));
        // The prepared stream is itself a size text, so loading it later yields a blank image as
        // large as the canvas: a 240 by 320 canvas is stored as the bytes of "240x320".
        state.PreparedSourceStream = PictureBytes(std::to_string(args.CanvasWidth) + "x" +
                                                  std::to_string(args.CanvasHeight));
        // The test picks this time beforehand through `placementTime`; nothing is measured.
        state.SourcePlacementTime = placementTime;
    }
    // The bytes come back unchanged, so a faded source keeps the size it had. Only the log line
    // tells that fading was asked for.
    std::vector<uint8_t> FadedSource(std::span<const uint8_t> source, int32_t opacity) override {
        Log("fade " + std::to_string(opacity));
        return {source.begin(), source.end()};
    }
    void DrawRoundRect(c32bppDIB& target, const RoundRectCall& call) override {
        shapes.push_back(call);
        // Any kind other than the three tested here is logged as a gradient.
        std::string kind = call.fill.kind == FillKind::Texture  ? "texture"
                           : call.fill.kind == FillKind::Solid ? "solid"
                           : call.fill.kind == FillKind::None  ? "outline"
                                                                : "gradient";
        // Num cuts the fractions off, so a corner at 10.9 is logged as 10. Tests that need the
        // exact floats read them from `shapes`.
        Log("shape " + kind + " " + Name(target) + " " + Num(call.x1) + "," + Num(call.y1) + "-" + Num(call.x2) +
            "," + Num(call.y2));
    }
    void FillPolygon(c32bppDIB& target, const PolygonCall& call) override {
        polygons.push_back(call);
        Log("tag " + Name(target));
    }
    // The progress sink is left alone, so no progress is ever reported from here.
    void ApplyEffect(c32bppDIB& target, int16_t index, IProgressSink&) override {
        Log("effect " + std::to_string(index) + " " + Name(target));
    }
    void DrawOverlay(c32bppDIB& target, const OverlayCall& call) override {
        Log(std::string(call.texture ? "texture overlay " : "light overlay ") + std::to_string(call.style) + " " +
            Name(target));
    }
    void DrawElement(c32bppDIB& target, const ElementCall& call) override {
        // Only the record text of the call is kept.
        elements.push_back(call.record);
        Log("element " + Name(target));
    }
    void RenderPicture(c32bppDIB& source, c32bppDIB& target, int32_t x, int32_t y, int32_t opacity,
                       float angle) override {
        // The angle stays out of the line, so a test cannot tell from the log whether a picture
        // was turned.
        Log("render " + Name(source) + " onto " + Name(target) + " at " + std::to_string(x) + "," +
            std::to_string(y) + " opacity " + std::to_string(opacity));
        (void)angle;
    }
    void CutOutPenLayer(c32bppDIB&, const c32bppDIB&) override { Log("cut out pen"); }
    void TearEdges(c32bppDIB& layer, const TornEdgeOptions&) override { Log("torn edges " + Name(layer)); }
    // Only style, opacity and output reach the log; the unnamed arguments are dropped.
    void DrawShadow(const c32bppDIB&, c32bppDIB& output, int32_t style, int32_t, int32_t, int32_t opacity,
                    float) override {
        Log("shadow " + std::to_string(style) + " opacity " + std::to_string(opacity) + " onto " + Name(output));
    }
    void Reflect(c32bppDIB& output, const ReflectionArgs&) override { Log("reflection " + Name(output)); }
    void Perspective(c32bppDIB& output, float, float) override { Log("perspective " + Name(output)); }
    void FillWorkArea(HDC__*, int32_t width, int32_t height, int32_t color, bool, int32_t style) override {
        Log("work area " + std::to_string(style) + " " + std::to_string(width) + "x" + std::to_string(height));
        (void)color;
    }
    void ShowPicture(HDC__*, c32bppDIB& picture, int32_t x, int32_t y) override {
        Log("show " + Name(picture) + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    void DrawRulerLine(HDC__*, float x1, float y1, float x2, float y2, int32_t color) override {
        // Ruler lines and labels go to their own vectors and not to `log`, so expected layer lists
        // need not account for them.
        rulerLines.push_back({x1, y1, x2, y2});
        // Overwritten by each line, so it holds the colour of the last one.
        rulerColor = color;
    }
    void DrawRulerLabel(HDC__*, std::u16string_view text, float, float, int32_t) override {
        // Each UTF-16 unit is narrowed to one char, which keeps plain digits such as "240" intact.
        rulerLabels.emplace_back(text.begin(), text.end());
    }
    PixelSize MeasureRulerLabel(HDC__*, std::u16string_view text) override {
        // A fixed measure, independent of any font: 6 per UTF-16 unit and 12 high, so "240"
        // measures 18 by 12.
        return {static_cast<int32_t>(text.size()) * 6, 12};
    }
    bool CopyWorkArea(HDC__*, int32_t width, int32_t height, c32bppDIB& into) override {
        Log("work area kept " + std::to_string(width) + "x" + std::to_string(height));
        // The kept area gets the asked size but none of the work area's pixels, and a failure to
        // create it is passed on to the caller.
        return into.InitializeDIB(width, height);
    }
    void PutWorkArea(HDC__*, c32bppDIB& from) override {
        Log("work area put back " + std::to_string(from.Width()) + "x" + std::to_string(from.Height()));
    }

    // Names the images the composition passes by their address.
    void Name(const c32bppDIB& image, std::string name) { names.push_back({&image, std::move(name)}); }

    // The log without the lines that do not start with one of `prefixes`.
    std::vector<std::string> Only(std::initializer_list<std::string> prefixes) const {
        std::vector<std::string> out;
        // With start position 0, rfind can match only at the beginning of the line. Lines keep
        // their logged order.
        for (const std::string& line : log)
            for (const std::string& p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    out.push_back(line);
                    // A line that fits two prefixes is listed once.
                    break;
                }
        return out;
    }

    std::vector<std::string> log;
    std::vector<PlacementArgs> placements;
    std::vector<RoundRectCall> shapes;
    std::vector<PolygonCall> polygons;
    std::vector<std::u16string> elements;
    std::vector<std::vector<float>> rulerLines;
    std::vector<std::string> rulerLabels;
    // Stays -1 until the first ruler line is drawn.
    int32_t rulerColor = -1;
    double placementTime = 0;
    int decodes = 0;  // pictures LoadPicture was asked to decode
    // Filled by the test; DeclaredFileSize matches the path exactly, including its case.
    std::map<std::u16string, PixelSize> fileSizes;
    std::vector<std::u16string> weighedFiles;

private:
    void Log(std::string line) { log.push_back(std::move(line)); }
    static std::string Num(float v) { return std::to_string(static_cast<int>(v)); }
    std::string Name(const c32bppDIB& image) const {
        // The first entry for an address wins, so naming the same image again does not change what
        // is logged.
        for (const auto& n : names)
            if (n.first == &image) return n.second;
        return "layer";
    }
    // The pointers are only compared, never followed or freed. A new image at the address of a
    // named one that is gone would be logged under the old name.
    std::vector<std::pair<const c32bppDIB*, std::string>> names;
};
