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
