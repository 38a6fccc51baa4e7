/*
 * Carries out the portable plans with Windows drawing. Win32ElementPainter makes the text image,
 * either as plain text or as word art, and draws shapes by selecting the element image into a DC
 * and handing it to DrawOnDC, which fills in the parameter block of the matching primitive.
 * Calendars skip the DC and are drawn by the image itself. The painter holds no state, so
 * RenderElement creates one for each call and leaves the sequence of steps to RenderElementWith.
 */
#include "render/layers/ElementRenderer_win.h"

#include <cmath>

#include "base/WideText_win.h"
#include "image/CalendarLayout.h"
#include "image/OwnDCSelection.h"
#include "render/layers/ElementPicture_win.h"
#include "render/primitives/DrawPrimitives_win.h"
#include "render/primitives/DrawShapes_win.h"
#include "render/primitives/PictureFiles_win.h"

namespace {
// lrint follows the current rounding mode, by default to nearest with ties to even, so 2.5 gives 2
// and 3.5 gives 4. The cast does no range check; the values have to fit beforehand.
int16_t Round16(double v) { return static_cast<int16_t>(std::lrint(v)); }
int32_t Round32(double v) { return static_cast<int32_t>(std::lrint(v)); }

CornerSet AllCorners(int16_t v) { return {v, v, v, v}; }

// The outline's pen: the frame width (1 when 0, drawn only when not 0).
PenStyle OutlinePen(const ElementShapePlan& p, float width) {
    // Only the width is replaced. Kind and colour come from the plan, whose pen is made solid only
    // for a nonzero frame width, so a width of 1 passed for a zero frame does not by itself
    // produce an outline.
    PenStyle pen = p.pen;
    pen.width = width;
    return pen;
}

// The shapes but the picture read their texture themselves (the shaped
// rectangle from bytes), each as a plain local file only.
FillStyle FillWithBytes(const ElementShapePlan& p, const std::vector<uint8_t>& bytes) {
    // Works on a copy with the path cleared, so the primitive has only the bytes already read by
    // the caller and does not go back to the file.
    FillStyle f = p.fill;
    if (f.kind == FillKind::Texture) {
        f.texture.file.clear();
        f.texture.bytes = bytes;
    }
    return f;
}

RoundRectShape RectangleOn(const ElementShapePlan& p) {
    // The plan's box is origin and size, while this constructor takes two corners: x 2 with width
    // 70 becomes 2 and 72.
    RoundRectShape s(p.box.x, p.box.y, p.box.x + p.box.width, p.box.y + p.box.height);
    s.cornerStyles = AllCorners(0);
    s.cornerRadii = AllCorners(p.radius);
    s.smoothingMode = 2;
    s.pen = OutlinePen(p, p.frameWidth == 0 ? 1.0f : static_cast<float>(p.frameWidth));
    return s;
}

// Reads the file named by the record instead of the plan's fill, so the picture appears whichever
// colour style is set. If it cannot be read or decoded, the shape is still drawn with its default
// fill kind and the two gradient colours.
bool DrawPicture(HDC dc, const ElementShapePlan& p) {
    RoundRectShape s = RectangleOn(p);
    s.pen = OutlinePen(p, static_cast<float>(p.frameWidth));
    s.fill.color1 = p.color1;
    s.fill.color2 = p.color2;
    // The shape stores only a pointer to this image, so it has to stay alive until
    // DrawRoundRectShape has returned.
    c32bppDIB picture;
    const std::vector<uint8_t> bytes = ReadPlainLocalFile(ToWide(p.imageFile));
    if (!bytes.empty() && LoadElementPicture(bytes, p.width, p.height, picture)) {
        s.fill.kind = FillKind::Texture;
        s.fill.texture.picture = &picture;
    }
    DrawRoundRectShape(dc, s);
    return true;
}

// Takes its size from the image, not the plan, and uses the four record colours for the calendar's
// parts: color for days and today, color1 for the week row, color2 for the title, color3 for
// Sundays.
bool DrawCalendar(c32bppDIB& image, const ElementShapePlan& p) {
    CalendarSpec spec;
    spec.iDay = p.date.day;
    spec.iMonth = p.date.month;
    spec.iYear = p.date.year;
    spec.mWidth = image.Width();
    spec.mHeight = image.Height();
    spec.TitleColor = p.color2;
    spec.WeekColor = p.color1;
    spec.DayColor = spec.TodayColor = p.color;
    spec.SundayColor = p.color3;
    spec.mPadding = 10;
    spec.ShowWeek = true;
    spec.Style = p.choice.calendarStyle;
    const StdFont font = StdFontFrom(p.font);
    // A separate copy keeps that enlargement away from the font passed for the other two roles.
    StdFont title = font;  // the calendar enlarges its title font
    return image.MakeCalendar(spec, title, font, font);
}

// True means a primitive was called, not that it succeeded. No shape and calendar fall to the
// default, which returns false and so keeps the layer count unchanged.
bool DrawOnDC(HDC dc, const ElementShapePlan& p) {
    switch (p.choice.shape) {
    case ElementShape::Badge: {
        StarShape s;
        s.cx = p.badge.cx;
        s.cy = p.badge.cy;
        s.innerRadius = p.badge.innerRadius;
        s.depth = p.badge.depth;
        s.teeth = p.badge.teeth;
        s.fill = p.fill;
        s.pen = OutlinePen(p, static_cast<float>(Round32(p.frameWidth)));
        DrawStarShape(dc, s);
        return true;
    }
    case ElementShape::Rectangle:
    case ElementShape::Button: {
        const std::vector<uint8_t> bytes =
            p.fill.kind == FillKind::Texture ? ReadPlainLocalFile(ToWide(p.fill.texture.file)) : std::vector<uint8_t>{};
        RoundRectShape s = RectangleOn(p);
        s.fill = FillWithBytes(p, bytes);
        DrawRoundRectShape(dc, s);
        return true;
    }
    case ElementShape::Circle: {
        EllipseShape s;
        s.x = Round16(p.box.x);
        s.y = Round16(p.box.y);
        s.width = Round16(p.box.width);
        s.height = Round16(p.box.height);
        s.fill = p.fill;
        s.pen = OutlinePen(p, p.frameWidth == 0 ? 1.0f : static_cast<float>(Round32(p.frameWidth)));
        DrawEllipseShape(dc, s);
        return true;
    }
    case ElementShape::Triangle:
    case ElementShape::Arrow: {
        TriangleShape s;
        s.x1 = Round32(p.box.x);
        s.y1 = Round32(p.box.y);
        s.x2 = Round32(p.box.x + p.box.width);
        s.y2 = Round32(p.box.y + p.box.height);
        s.fill = p.fill;
        s.pen = OutlinePen(p, static_cast<float>(Round32(p.frameWidth)));
        s.direction = p.direction;
        // Triangle and arrow share one primitive and differ only in this value.
        s.outlineKind = p.choice.shape == ElementShape::Arrow ? 1 : 0;
        DrawTriangleShape(dc, s);
        return true;
    }
    case ElementShape::BorderFrame:
        // The 16-bit rounding relies on ElementShapePlanFor, which drops a border frame whose
        // width does not fit.
        DrawDashRectangle(dc, p.box.x, p.box.y, p.box.width, p.box.height, Round16(p.frameWidth), p.color3, 255, 1);
        return true;
    case ElementShape::Picture: return DrawPicture(dc, p);
    default: return false;
    }
}

class Win32ElementPainter : public IElementPainter {
public:
    bool CanReadPicture(std::u16string_view file) override { return IsPlainLocalFile(ToWide(file)); }

    void MakeTextImage(const ElementTextPlan& plan, c32bppDIB& textImage) override {
        // Leaving the image empty is how no text is signalled; the renderer checks HasImage before
        // drawing it.
        if (!plan.alignment) return;
        const StdFont font = StdFontFrom(plan.font);
        if (!plan.wordArtStyle) {
            TextOptions o;
            o.Alignment = PlainTextAlignmentFlag(*plan.alignment);
            o.ForeColor = plan.color;
            o.BackColor = -1;
            textImage.DrawText_stdFont(&font, ToWide(plan.text), o);
            return;
        }
        // Word art needs a transparent image of the full element size to stretch over, whereas the
        // plain text above is given no size at all.
        if (!textImage.InitializeDIB(plan.width, plan.height)) return;
        textImage.SetAlpha(2);
        OwnDCSelection selected(textImage);
        if (!selected.dc()) return;
        // The guides end at the last pixel: a 75 by 75 image is spanned from 0 to 74.
        DrawWordArtText(selected.dc(), plan.text, 0, 0, static_cast<float>(plan.width - 1),
                        static_cast<float>(plan.height - 1), *plan.wordArtStyle, font,
                        WordArtAlignment(*plan.alignment), plan.color, plan.color1, plan.outlineColor,
                        plan.outlineWidth, plan.fillStyle, 0);
    }

    bool DrawShape(const ElementShapePlan& plan, c32bppDIB& image) override {
        if (plan.choice.shape == ElementShape::Calendar) return DrawCalendar(image, plan);
        bool drawn = false;
        {
            // The inner block ends the DC selection before the badge is resized, so the image is
            // not replaced while still selected.
            OwnDCSelection selected(image);
            if (!selected.dc()) return false;
            drawn = DrawOnDC(selected.dc(), plan);
            // GDI may batch its calls, so they are flushed before the image's pixels are used
            // directly.
            GdiFlush();
        }
        // The badge is drawn on its square and stretched to the element's size.
        if (drawn && plan.choice.shape == ElementShape::Badge &&
            (image.Width() != plan.width || image.Height() != plan.height))
            image.Resize(plan.width, plan.height);
        return drawn;
    }
};
}  // namespace

// Field by field copy from the portable font to the Windows one; only the name needs converting,
// to wide text.
StdFont StdFontFrom(const ElementFont& f) {
    StdFont s;
    s.Name = ToWide(f.Name);
    s.Size = f.Size;
    s.Weight = f.Weight;
    s.Italic = f.Italic;
    s.Underline = f.Underline;
    s.Strikethrough = f.Strikethrough;
    s.Charset = f.Charset;
    return s;
}

std::vector<uint8_t> RenderElement(const ElementRecord& record, const ElementCanvas& canvas,
                                   const ElementRenderOptions& options, int32_t& layerCount) {
    Win32ElementPainter painter;
    return RenderElementWith(painter, record, canvas, options, layerCount);
}
