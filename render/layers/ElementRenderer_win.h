// The element renderer on Windows: RenderElement draws one element record
// onto a device context (or returns its PNG bytes), with the text, word art,
// shapes, pictures and calendars drawn through GDI and GDI+ over the
// portable steps of ElementRenderer.h. GDI+ must be running.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "image/c32bppDIB.h"
#include "render/layers/ElementRenderer.h"

// See RenderElementWith: canvas.dc is the composed picture's DC (canvas.host
// null), canvas.width x height the output size.
std::vector<uint8_t> RenderElement(const ElementRecord& record, const ElementCanvas& canvas,
                                   const ElementRenderOptions& options, int32_t& layerCount);

// Word art of `text` ("\n" marks line breaks) between the guides of
// wordArtStyle (0..6) over width x height at (x, y): filled with the
// gradient fillStyle from fillColor1 to fillColor2 (8: fillColor1 solid),
// outlined when outlineWidth is not 0; alignment 0 left, 1 right, 2 centre.
void DrawWordArtText(HDC destDC, std::u16string_view text, int32_t x, int32_t y, float width, float height,
                     int16_t wordArtStyle, const StdFont& textFont, int32_t textAlignment, int32_t fillColor1,
                     int32_t fillColor2, int32_t outlineColor, int32_t outlineWidth, int32_t fillStyle, float angle);

StdFont StdFontFrom(const ElementFont& font);
