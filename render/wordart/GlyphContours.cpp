/*
 * Decodes glyph outline records into path figures and sets a line of such glyphs along a baseline.
 * AppendTextOutline walks the glyphs with a pen position and passes each outline to
 * AppendGlyphContours, which parses it into a scratch path and adds that to the real one after the
 * whole outline has been accepted. ParseContours checks each length against the bytes left before
 * reading, and turns quadratic curves into cubics, so that the path holds just lines and cubics.
 */
#include "render/wordart/GlyphContours.h"

#include "base/ByteOrder.h"
#include "render/wordart/GlyphOutliner.h"

namespace {
constexpr uint32_t kPolygonType = 24;  // TT_POLYGON_TYPE
constexpr uint16_t kPrimLine = 1, kPrimQuadratic = 2, kPrimCubic = 3;
constexpr size_t kHeaderSize = 16, kCurveHeaderSize = 4, kPointSize = 8;

uint32_t ReadU32(const uint8_t* p) { return static_cast<uint32_t>(ReadLE32(p)); }

PathPoint ReadFixedPoint(const uint8_t* p, const GlyphPlacement& place) {
    // Dividing by 65536 undoes the 16.16 format: a raw 98304 is 1.5. The vertical part is
    // subtracted because glyph y points up and path y down, so with scale 0.5 and baseline 100 a v
    // of 1.5 lands at 99.25.
    const double u = ReadSignedLE32(p) / 65536.0, v = ReadSignedLE32(p + 4) / 65536.0;
    return {static_cast<float>(place.originX + u * place.scale), static_cast<float>(place.baselineY - v * place.scale)};
}

void Push(PathModel& path, PathPoint p, uint8_t type) {
    path.points.push_back(p);
    path.types.push_back(type);
}

// A quadratic segment as the cubic of the same curve.
void PushQuadratic(PathModel& path, PathPoint from, PathPoint control, PathPoint to) {
    // The cubic's control points lie two thirds of the way from each end to the quadratic's
    // control point: for x values 0, 3 and 6 they are 2 and 4.
    Push(path, {from.x + 2.0f / 3 * (control.x - from.x), from.y + 2.0f / 3 * (control.y - from.y)}, kPathBezier);
    Push(path, {to.x + 2.0f / 3 * (control.x - to.x), to.y + 2.0f / 3 * (control.y - to.y)}, kPathBezier);
    Push(path, to, kPathBezier);
}

bool ParseContours(PathModel& out, std::span<const uint8_t> bytes, const GlyphPlacement& place) {
    size_t off = 0;
    while (off < bytes.size()) {
        if (bytes.size() - off < kHeaderSize) return false;
        const uint32_t cb = ReadU32(&bytes[off]);
        // Comparing cb with the bytes left, and not adding it to off first, avoids overflow. The
        // minimum of one header also makes sure that the outer loop moves forward.
        if (ReadU32(&bytes[off + 4]) != kPolygonType || cb < kHeaderSize || cb > bytes.size() - off) return false;
        PathPoint last = ReadFixedPoint(&bytes[off + 8], place);
        Push(out, last, kPathStart);
        size_t c = off + kHeaderSize;
        const size_t end = off + cb;
        while (c < end) {
            if (end - c < kCurveHeaderSize) return false;
            const uint16_t kind = ReadLE16(&bytes[c]);
            const size_t count = ReadLE16(&bytes[c + 2]);
            // The check above guarantees a whole record header, so the subtraction cannot wrap.
            // Dividing the space left gives the number of whole points that fit.
            if (count == 0 || count > (end - c - kCurveHeaderSize) / kPointSize) return false;
            const uint8_t* p = &bytes[c + kCurveHeaderSize];
            if (kind == kPrimLine) {
                for (size_t i = 0; i < count; ++i) {
                    last = ReadFixedPoint(p + i * kPointSize, place);
                    Push(out, last, kPathLine);
                }
            } else if (kind == kPrimCubic) {
                if (count % 3 != 0) return false;
                for (size_t i = 0; i < count; ++i) Push(out, ReadFixedPoint(p + i * kPointSize, place), kPathBezier);
                // The last point must be kept up to date in each branch, because a quadratic
                // record that follows starts its first curve there.
                last = out.points.back();
            } else if (kind == kPrimQuadratic) {
                // Off-curve points with the on-curve midpoints between them
                // implied; the last point lies on the curve.
                if (count < 2) return false;
                for (size_t i = 0; i + 1 < count; ++i) {
                    const PathPoint control = ReadFixedPoint(p + i * kPointSize, place);
                    PathPoint to = ReadFixedPoint(p + (i + 1) * kPointSize, place);
                    // For points A, B, C the first curve has control A and ends midway between A
                    // and B; the second has control B and ends at C itself, which is not averaged.
                    if (i + 2 < count) to = {(control.x + to.x) / 2, (control.y + to.y) / 2};
                    PushQuadratic(out, last, control, to);
                    last = to;
                }
            } else {
                return false;
            }
            c += kCurveHeaderSize + count * kPointSize;
        }
        // The start point pushed above guarantees an entry here. Or-ing adds the close flag and
        // keeps the kind of the point.
        out.types.back() |= kPathClose;
        off = end;
    }
    return true;
}
}  // namespace

bool AppendGlyphContours(PathModel& path, std::span<const uint8_t> outline, const GlyphPlacement& place) {
    // A bad record may turn up after some contours have been read; the scratch path keeps those
    // out of the caller's path.
    PathModel contours;
    if (!ParseContours(contours, outline, place)) return false;
    path.AddPath(contours, false);
    return true;
}

void AppendTextOutline(PathModel& path, float X, float Y, float FontSize, std::span<const GlyphOutlineData> glyphs,
                       const FaceLineMetrics& face, int32_t style) {
    // This guards the division below. Nothing is added in this case, not even an underline.
    if (face.emHeight <= 0) return;
    // With FontSize 32 and an em of 2048 the scale is 1/64, so an advance of 1024 moves the pen by
    // 16.
    const float scale = FontSize / static_cast<float>(face.emHeight);
    const float baseline = Y + static_cast<float>(face.ascent) * scale;
    float penX = X;
    for (const GlyphOutlineData& g : glyphs) {
        const int32_t before = path.Count();
        if (!g.outline.empty() && AppendGlyphContours(path, g.outline, {penX, baseline, scale}) &&
            path.Count() > before)
            path.SetMarker();
        penX += static_cast<float>(g.advance) * scale;
    }
    // The width is known once the pen has passed the last glyph, so the rectangles come after the
    // loop.
    const float width = penX - X;
    // Positions count upwards from the baseline, so a negative one goes below it: -200 at scale
    // 1/64 is 3.125 under the baseline.
    if (style & kTextUnderline)
        path.AddRectangle(X, baseline - static_cast<float>(face.underlinePosition) * scale, width,
                          static_cast<float>(face.underlineSize) * scale);
    if (style & kTextStrikeout)
        path.AddRectangle(X, baseline - static_cast<float>(face.strikeoutPosition) * scale, width,
                          static_cast<float>(face.strikeoutSize) * scale);
}
