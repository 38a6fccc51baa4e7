// DrawWordArtText apart from the shapes: the word-art path model and the
// shape geometry each declare their own point type.
#include "render/layers/ElementRenderer_win.h"

#include "render/wordart/cWordArt_win.h"

// Gathers the arguments into a WordArtText, has PrepareWordArt set caption, brush and guides on a
// fresh cWordArt, and only then places, turns and renders it.
void DrawWordArtText(HDC destDC, std::u16string_view text, int32_t x, int32_t y, float width, float height,
                     int16_t wordArtStyle, const StdFont& textFont, int32_t textAlignment, int32_t fillColor1,
                     int32_t fillColor2, int32_t outlineColor, int32_t outlineWidth, int32_t fillStyle,
                     float angle) {
    cWordArt art;
    WordArtText w;
    w.text = std::u16string(text);
    w.width = width;
    w.height = height;
    w.style = wordArtStyle;
    // Already in word-art numbering, where 1 is right and 2 is centre; a PlainTextAlignmentFlag
    // value would mean something else here.
    w.alignment = textAlignment;
    w.fillColor1 = fillColor1;
    w.fillColor2 = fillColor2;
    w.outlineColor = outlineColor;
    w.outlineWidth = outlineWidth;
    w.fillStyle = fillStyle;
    PrepareWordArt(art, w, CaptionFontFrom(textFont));
    // The position goes in here, so Render gets 0, 0.
    art.Move(static_cast<float>(x), static_cast<float>(y));
    art.SetAngle(angle);
    art.Render(destDC, 0, 0);
}
