// Text outlines from the glyphs of an installed face, read with
// GetGlyphOutlineW (GDI+ on Wine sets no per-glyph markers in its string
// outlines, so they are built here alike on every system). Characters the
// face lacks come from 宋体, so Chinese captions draw in any face.
#include <windows.h>

#include <string>
#include <vector>

#include "base/WinHandles_win.h"
#include "render/wordart/GlyphContours.h"
#include "render/wordart/GlyphOutliner.h"

namespace {
// The em of the outlines asked for; they are scaled to the font size after.
constexpr int kEmHeight = 2048;
// Curves are requested as cubic splines, and without hinting, so that the shapes are not fitted to
// the pixel grid of the large em before being scaled.
constexpr UINT kOutlineFormat = GGO_BEZIER | GGO_UNHINTED;
const wchar_t kFallbackFace[] = L"\u5B8B\u4F53";  // 宋体

// Returning 0 stops the enumeration at the first match, so the count ends as 0 or 1 and tells just
// whether the family exists.
int CALLBACK CountFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return 0;
}

// CreateFontW gives some other face for a name that is not installed.
bool FaceInstalled(HDC dc, const std::wstring& name) {
    wchar_t face[LF_FACESIZE] = {};
    // The font made for this name must already be selected into dc, since this asks which face GDI
    // really chose. A different name is not yet a refusal, as a family can be known under more
    // than one; the enumeration below decides.
    if (GetTextFaceW(dc, LF_FACESIZE, face) > 0 && lstrcmpiW(face, name.c_str()) == 0) return true;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, name.c_str(), LF_FACESIZE);
    int count = 0;
    EnumFontFamiliesExW(dc, &lf, CountFamily, reinterpret_cast<LPARAM>(&count), 0);
    return count > 0;
}

UniqueGdiObject MakeFont(const std::wstring& name, int32_t style) {
    // A negative height sets the em height and not the cell height. The outlines and metrics
    // therefore come in units of 1/2048 em, matching the emHeight handed to the layout.
    return UniqueGdiObject(CreateFontW(-kEmHeight, 0, 0, 0, (style & kTextBold) ? FW_BOLD : FW_NORMAL,
                                       (style & kTextItalic) ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                       name.c_str()));
}

// One character's outline bytes and advance in the face selected into `dc`.
GlyphOutlineData ReadGlyph(HDC dc, UINT code, UINT flags) {
    // Each FIXED entry lists its fraction before its whole part, so {0, 1} is 1.0 and this is the
    // identity matrix.
    static const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GlyphOutlineData g;
    GLYPHMETRICS gm{};
    // Without a buffer the call returns the size needed and fills in the metrics.
    const DWORD size = GetGlyphOutlineW(dc, code, kOutlineFormat | flags, &gm, 0, nullptr, &identity);
    if (size == GDI_ERROR) {
        // A character with no obtainable outline may still have metrics; its advance keeps the
        // following characters in place.
        if (GetGlyphOutlineW(dc, code, GGO_METRICS | flags, &gm, 0, nullptr, &identity) != GDI_ERROR)
            g.advance = gm.gmCellIncX;
        return g;
    }
    g.advance = gm.gmCellIncX;
    if (size == 0) return g;  // a blank
    g.outline.resize(size);
    // If the second read fails, the half-filled buffer is dropped and the character counts as a
    // blank with its advance.
    if (GetGlyphOutlineW(dc, code, kOutlineFormat | flags, &gm, size, g.outline.data(), &identity) == GDI_ERROR)
        g.outline.clear();
    return g;
}

// Keeps no state between calls: each AppendString makes its own device context and fonts. The path
// is first touched after the last check, so a refused call leaves it as it was.
class GdiGlyphOutliner : public IGlyphOutliner {
public:
    bool AppendString(PathModel& path, float X, float Y, std::u16string_view text, std::u16string_view fontName,
                      float fontSize, int32_t fontStyle) override {
        // The negated comparison also refuses a NaN size.
        if (text.empty() || fontName.empty() || !(fontSize > 0)) return false;
        const std::wstring name(fontName.begin(), fontName.end());
        // The context is declared before the font, so the font is destroyed first; it has to be
        // deselected by then.
        UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
        UniqueGdiObject font = MakeFont(name, fontStyle);
        if (!dc || !font) return false;
        const HGDIOBJ old = SelectObject(dc.get(), font.get());
        bool ok = FaceInstalled(dc.get(), name);
        FaceLineMetrics face;
        TEXTMETRICW tm{};
        OUTLINETEXTMETRICW otm{};
        otm.otmSize = sizeof otm;
        ok = ok && GetTextMetricsW(dc.get(), &tm) && GetOutlineTextMetricsW(dc.get(), sizeof otm, &otm) != 0;
        std::vector<GlyphOutlineData> glyphs;
        if (ok) {
            face.emHeight = kEmHeight;
            face.ascent = tm.tmAscent;
            face.underlinePosition = otm.otmsUnderscorePosition;
            face.underlineSize = static_cast<int32_t>(otm.otmsUnderscoreSize);
            face.strikeoutPosition = otm.otmsStrikeoutPosition;
            face.strikeoutSize = static_cast<int32_t>(otm.otmsStrikeoutSize);
            const std::wstring chars(text.begin(), text.end());
            std::vector<WORD> indices(chars.size());
            // One index comes back per UTF-16 unit, and the flag marks characters the face lacks
            // with 0xFFFF.
            GetGlyphIndicesW(dc.get(), chars.c_str(), static_cast<int>(chars.size()), indices.data(),
                             GGI_MARK_NONEXISTING_GLYPHS);
            UniqueGdiObject fallback;
            glyphs.reserve(chars.size());
            for (size_t i = 0; i < chars.size(); ++i) {
                if (indices[i] != 0xFFFF) {
                    glyphs.push_back(ReadGlyph(dc.get(), indices[i], GGO_GLYPH_INDEX));
                    continue;
                }
                // The fallback font is made at the first missing character and reused for later
                // ones. If it cannot be made, the caption's own font stays selected.
                if (!fallback) fallback = MakeFont(kFallbackFace, fontStyle);
                const HGDIOBJ own = SelectObject(dc.get(), fallback ? fallback.get() : font.get());
                // The character code is passed here, since glyph indices are valid just for the
                // face they were looked up in.
                glyphs.push_back(ReadGlyph(dc.get(), chars[i], 0));
                // The next character may be read by index from the main face, so that must be
                // selected again. This also frees the fallback for deletion at the end of the
                // block.
                SelectObject(dc.get(), own);
            }
        }
        // This runs before the test of ok, so the font is deselected on the failing path too.
        SelectObject(dc.get(), old);
        if (!ok) return false;
        AppendTextOutline(path, X, Y, fontSize, glyphs, face, fontStyle);
        return true;
    }
};
}  // namespace

IGlyphOutliner& SystemGlyphOutliner() {
    static GdiGlyphOutliner outliner;
    return outliner;
}
