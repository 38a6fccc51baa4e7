// Where the outlines of a text come from. Word art asks for the outline of a
// caption line; the system's outliner reads the glyphs of an installed face
// (Windows), tests hand in synthetic glyphs.
#pragma once
#include <cstdint>
#include <string_view>

struct PathModel;

// Style bits of an outlined text.
enum TextStyleBits : int32_t {
    kTextBold = 1,
    kTextItalic = 2,
    kTextUnderline = 4,
    kTextStrikeout = 8,
};

class IGlyphOutliner {
public:
    virtual ~IGlyphOutliner() = default;
    // Appends the outline of `text` with its top-left at (X, Y): every
    // contour a closed figure, a path marker after each glyph that has an
    // outline, blanks only advancing; underline and strikeout (style bits)
    // as a last section across the line. False, with nothing appended, when
    // the face is not installed or the text cannot be outlined.
    virtual bool AppendString(PathModel& path, float X, float Y, std::u16string_view text,
                              std::u16string_view fontName, float fontSize, int32_t fontStyle) = 0;
};

// The system's outliner: installed faces through GDI on Windows, none at all
// in the portable build (every call is refused).
IGlyphOutliner& SystemGlyphOutliner();
