/*
 * Draws the laid-out caption and its guides on a Windows device context, and turns standard fonts
 * and GDI+ paths into the forms the layout takes. Both drawing calls first have the object settle
 * its pending work, and draw nothing when that does not succeed. The hit test and the image savers
 * skip that step and work on the text path as it stands, so a layout has to come before them.
 */
#include "render/wordart/cWordArt_win.h"

#include "render/wordart/clsWApath_win.h"

CaptionFont CaptionFontFrom(const StdFont& font) {
    CaptionFont f;
    f.Name.assign(font.Name.begin(), font.Name.end());
    f.Size = static_cast<float>(font.Size);
    f.Bold = font.Weight > 550;
    f.Italic = font.Italic;
    f.Underline = font.Underline;
    f.Strikethrough = font.Strikethrough;
    return f;
}

bool cWordArt::AppendGuide_GDIpPath(bool TopGuide, Gdiplus::GpPath* thePath, bool JoinToExisting) {
    const auto model = ModelFromGdipPath(thePath);
    if (!model) return false;
    return AppendGuide_GDIpPath(TopGuide, *model, JoinToExisting);
}

int32_t cWordArt::Render(HDC__* hdc, float OffsetX, float OffsetY, bool OutlineOnly, int32_t OutlinePenColor) {
    if (!hdc) return kDrawn;
    const int32_t code = PrepareForDrawing();
    if (code != kDrawn) return code;
    if (OutlineOnly)
        text_.RenderOutline_XOR(hdc, OutlinePenColor, 1, 2, OffsetX, OffsetY);
    else
        text_.Render(hdc, OffsetX, OffsetY);
    return kDrawn;
}

void cWordArt::RenderGuides(HDC__* hdc, int32_t PenColor, int32_t Thickness, int32_t PenOpacity, bool OutlineOnly) {
    if (!hdc || !PrepareGuidesForDrawing()) return;
    if (OutlineOnly) {
        guides_.RenderOutline_XOR(hdc, PenColor, Thickness, 2);
        return;
    }
    if (PenColor < 0) PenColor = 0;
    // A thickness of 0 passes here and is raised to 1 by SetOutlineAttributes.
    if (Thickness < 0) Thickness = 1;
    // The pen is lent to the guides for this one drawing; the key is set back to null after
    // Render.
    guides_.Brush(u"Outline")->SetOutlineAttributes(PenColor, PenOpacity, Thickness, 2, 0);
    guides_.Render(hdc);
    guides_.SetBrush(u"Outline", nullptr);
}

bool cWordArt::IsPathPoint(HDC__* hdc, float X, float Y) { return text_.IsMouseOverPath(hdc, X, Y); }

bool cWordArt::SaveAsBMP(std::vector<uint8_t>& outArray, int32_t BkgColor) {
    // The 70 fills the quality argument; only SaveAsJPG passes on a caller's value.
    return text_.SaveToImageArray(outArray, 2, BkgColor, 70);
}

bool cWordArt::SaveAsPNG(std::vector<uint8_t>& outArray, int32_t BkgColor) {
    return text_.SaveToImageArray(outArray, 0, BkgColor, 70);
}

bool cWordArt::SaveAsJPG(std::vector<uint8_t>& outArray, int32_t BkgColor, int32_t Quality) {
    return text_.SaveToImageArray(outArray, 1, BkgColor, Quality);
}
