// How shapes are filled and outlined: one fill and one pen description for
// every shape (rectangles, ellipses, stars, triangles, polygons), and for the
// element renderer and the controls that draw such shapes.
#pragma once
#include <cstdint>
#include <span>
#include <string>

class c32bppDIB;

// Fill kinds, numbered as the settings store them. A pen uses None, Solid
// and Texture; other numbers draw nothing.
enum class FillKind : int32_t { None = 0, Solid = 1, CentreGradient = 2, LinearGradient = 3, Texture = 4 };

// The picture of a texture fill or pen. A shape reads the source its callers
// have: a picture in memory (laid under GDI+ as it is), encoded picture
// bytes, or a picture file.
struct TextureSource {
    const c32bppDIB* picture = nullptr;  // must outlive the drawing call
    std::span<const uint8_t> bytes;
    std::u16string file;
    int32_t rotateFlip = 0;  // GDI+ rotate-and-flip value, applied to the picture first
};

struct FillStyle {
    FillKind kind = FillKind::None;
    int32_t color1 = 0, color2 = 0;  // 0x00BBGGRR; gradients run from color1 to color2
    uint8_t alpha1 = 255, alpha2 = 255;
    int32_t gradientDirection = 1;   // linear gradients: 1 to 7
    TextureSource texture;
};

struct PenStyle {
    FillKind kind = FillKind::None;
    float width = 0;
    int32_t color = 0;  // 0x00BBGGRR
    uint8_t alpha = 255;
    int32_t dashStyle = 0;  // GDI+ dash style, where the shape draws dashes
    TextureSource texture;
};
