// The element renderer: turns an element record into an element image (its
// shape with its text centred on it) and draws it at its place with a drop
// or spread shadow, a reflection, its opacity and angle, or tiles it, or
// returns it as PNG bytes. The steps and the compositing are portable; what
// needs the system's drawing (text, word art, shapes, pictures, calendars)
// comes from an IElementPainter (ElementRenderer_win.h has the Windows one).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/layers/ElementLayout.h"
#include "render/layers/ElementRecord.h"
#include "render/layers/ElementText.h"
#include "render/primitives/ShapeStyles.h"

struct HDC__;
class c32bppDIB;

// Where an element is drawn, and the area its position refers to.
struct ElementCanvas {
    HDC__* dc = nullptr;        // the device context drawn on
    c32bppDIB* host = nullptr;  // or this image (then dc is not used)
    int32_t width = 0, height = 0;
    int32_t offsetX = 0, offsetY = 0;  // added to the position
};

struct ElementRenderOptions {
    bool highQuality = false;       // the working images' high-quality flag
    float reflectionPercent = 0.3f; // 0.1 to 1.0
    float reflectionOffset = 0.6f;  // strength of the mirrored row nearest the element
    bool pngOnly = false;           // return the element image as PNG bytes, draw nothing
};

// What the text image holds, read from the record.
struct ElementTextPlan {
    std::u16string text;                       // lines separated by CR LF
    ElementFont font;
    std::optional<ElementAlignment> alignment;  // none: no text
    std::optional<int16_t> wordArtStyle;       // none: plain text
    int32_t color = 0, color1 = 0, outlineColor = 0;
    int32_t outlineWidth = 0, fillStyle = 0;   // word art
    int32_t width = 0, height = 0;             // word art fills this whole image
};

// What is drawn on the element image, read from the record. A step whose
// numbers do not fit leaves `choice` at no shape.
struct ElementShapePlan {
    ElementShapeChoice choice;
    int32_t width = 0, height = 0;  // the record's size W x H
    double frameWidth = 0;          // FW
    ElementBox box;
    FillStyle fill;  // a texture names the record's picture file
    PenStyle pen;    // Solid with FW when FW is not 0
    int16_t radius = 0, direction = 0;
    BadgeGeometry badge;
    CalendarDate date;                        // a calendar's
    int32_t color = 0, color1 = 0, color2 = 0, color3 = 0;
    ElementFont font;
    std::u16string imageFile;
};

class IElementPainter {
public:
    virtual ~IElementPainter() = default;
    // Whether the record's picture file can be read as a plain local file.
    virtual bool CanReadPicture(std::u16string_view file) = 0;
    // Makes `textImage` (empty, with its quality flag set) the text; left
    // empty it draws no text.
    virtual void MakeTextImage(const ElementTextPlan& plan, c32bppDIB& textImage) = 0;
    // Draws the shape or calendar into the transparent element image; false
    // when nothing was drawn. The badge resamples the image to W x H.
    virtual bool DrawShape(const ElementShapePlan& plan, c32bppDIB& elementImage) = 0;
};

ElementTextPlan ElementTextPlanFor(const ElementRecord& record, const ElementSize& size);
ElementShapePlan ElementShapePlanFor(const ElementRecord& record, const ElementSize& size, bool textureReadable);
// The element image's size: the badge's square, else W x H.
ElementSize ElementImageSize(const ElementShapePlan& plan);

// Renders one element. layerCount (the composition's) grows by one after the
// text image, one after a drawn shape or calendar, one after the text is put
// on the shape (not for calendars) and one at the end. Returns the PNG bytes
// in PNG-only mode, else nothing.
std::vector<uint8_t> RenderElementWith(IElementPainter& painter, const ElementRecord& record,
                                       const ElementCanvas& canvas, const ElementRenderOptions& options,
                                       int32_t& layerCount);
