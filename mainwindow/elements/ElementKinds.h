// The thirteen kinds of element the Add menu offers, the editor values each
// starts with, and the size rules of badges and pictures.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "render/layers/IElementEditorRows.h"

inline constexpr int16_t kElementKindCount = 13;
inline constexpr int16_t kPictureKind = 9;

// The UI text id of kind `index`'s menu caption; 0 outside 0..12.
int32_t ElementKindCaptionId(int16_t index);

// Writes the editor rows of kind `index` (0..12; any other writes nothing)
// over the starting values: the strip takes the recorded point's y whether
// or not one is set (-1 puts it one pixel above the top) and the output's
// width. The picture kind writes only what needs no file; see
// WritePictureKind.
void WriteElementKind(int16_t index, IElementEditorRows& editor, int32_t picturePointY, int32_t outputWidth);

// The picture element's size: a third of the output's width, with the
// picture's aspect ratio ("80x60" for 1024 x 768 on 240). None when the
// picture gives no size.
std::optional<std::u16string> PictureElementSize(int32_t outputWidth, int32_t pictureWidth, int32_t pictureHeight);
// The rows of a picture element of that file and size text.
void WritePictureKind(IElementEditorRows& editor, std::u16string_view path, std::u16string_view sizeText);

// A badge is square: a size whose two numbers differ becomes the first
// twice. None when nothing changes (no badge, or square already).
std::optional<std::u16string> SquareBadgeSize(std::u16string_view shapeText, std::u16string_view sizeText);

