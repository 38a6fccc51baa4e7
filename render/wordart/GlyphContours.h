// The contours of one glyph as GetGlyphOutlineW returns them (a run of
// polygon headers, each followed by line, quadratic or cubic spline records,
// coordinates in 16.16 fixed point with y pointing up), turned into closed
// figures of a path. The bytes come from the system's font engine; they are
// still checked as outside data: a record that does not fit is refused.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "render/wordart/PathModel.h"

// Where a glyph's design units land: x = originX + u * scale,
// y = baselineY - v * scale.
struct GlyphPlacement {
    float originX = 0, baselineY = 0, scale = 1;
};

// Appends each contour as a closed figure. False, with nothing appended, for
// bytes that do not form contours.
bool AppendGlyphContours(PathModel& path, std::span<const uint8_t> outline, const GlyphPlacement& place);

// One character of a line: its outline bytes (empty for a blank) and its
// advance, both in the design units of the face.
struct GlyphOutlineData {
    std::vector<uint8_t> outline;
    int32_t advance = 0;
};

// Line measures of a face in design units (y up from the baseline).
struct FaceLineMetrics {
    int32_t emHeight = 2048;
    int32_t ascent = 0;
    int32_t underlinePosition = 0, underlineSize = 0;
    int32_t strikeoutPosition = 0, strikeoutSize = 0;
};

// Lays out a line of glyphs with its top-left at (X, Y) and the em scaled
// to FontSize: a marker after each glyph that has an outline, the baseline
// at Y plus the scaled ascent; underline and strikeout (style bits 4 and 8)
// add a rectangle across the line as the last section. A glyph whose bytes
// are broken is left out; its advance is kept.
void AppendTextOutline(PathModel& path, float X, float Y, float FontSize, std::span<const GlyphOutlineData> glyphs,
                       const FaceLineMetrics& face, int32_t style);
