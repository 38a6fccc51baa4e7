/*
 * Carries a pen stroke through press, move and release on two surfaces: the visible work area and
 * the layer picture that holds the drawing. Disc pens mark both surfaces at every step, while the
 * line and the boxes show a rubber band during the move and reach the layer on release. Work-area
 * coordinates become layer coordinates by subtracting the stroke's origin. Press and release end
 * in KeepDrawing, which makes the drawn content the box's picture.
 */
#include "mainwindow/canvas/DrawingPen_win.h"

#include <windows.h>

#include <algorithm>

#include "app/modLanguage.h"
#include "base/Numbers.h"
#include "compose/IComposeHost.h"
#include "forms/PictureBox_win.h"
#include "image/c32bppDIB.h"
#include "render/primitives/DrawPrimitives_win.h"
#include "render/primitives/DrawShapes_win.h"

namespace {
// Clamped before the cast, because converting a float outside the 16-bit range is undefined: 40000
// becomes 32767. Fractions are cut off, so 12.9 becomes 12.
int16_t Short(float v) { return static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f)); }

void Disc(HDC dc, float a, float b, int32_t width, int32_t color, uint8_t alpha) {
    // Accepts the null that LayerDC gives for a layer without an image, so Discs needs no check of
    // its own.
    if (!dc || width <= 0) return;
    const PenBox box = PenDiscBox(a, b, width);
    EllipseShape e;
    e.x = Short(box.x);
    e.y = Short(box.y);
    e.width = e.height = Short(box.width);
    // A gradient from the colour to itself: a uniform fill, no outline.
    e.fill.kind = FillKind::LinearGradient;
    e.fill.color1 = e.fill.color2 = color;
    e.fill.alpha1 = e.fill.alpha2 = alpha;
    e.fill.gradientDirection = 1;
    DrawEllipseShape(dc, e);
}

HDC LayerDC(const PenStroke& s) { return s.layer.HasImage() ? s.layer.LoadDIBinDC(true) : nullptr; }

// The cut-out and dot pens put a disc at the pointer on both surfaces.
void Discs(const PenStroke& s, const PenValues& pen, float x, float y, float u, float v) {
    // The cut-out pen ignores the chosen colour and opacity and uses its fixed pair.
    const bool cutOut = pen.kind == PenKind::CutOut;
    const int32_t color = cutOut ? kCutOutColor : pen.color;
    const uint8_t alpha = cutOut ? kCutOutAlpha : pen.alpha;
    Disc(s.workArea.hDC(), x, y, pen.width, color, alpha);
    Disc(LayerDC(s), u, v, pen.width, color, alpha);
}

bool DrawsDiscs(PenKind k) { return k == PenKind::CutOut || k == PenKind::Dot; }

// Marks the stroke's extent with round handles; ShowBorder keeps its default, so there is no
// frame. DrawSelectRect clears the box first, which removes the band of the previous move.
void RubberBand(const PenStroke& s, float x, float y) {
    const float ox = static_cast<float>(s.origin.x), oy = static_cast<float>(s.origin.y);
    DrawSelectRect(s.workArea,
                   {.X1 = s.pressX, .Y1 = s.pressY, .X2 = x, .Y2 = y, .Style = 2, .color1 = 0x000000,
                    .color2 = 0x404040, .areaX1 = ox + 1, .areaY1 = oy + 1, .areaX2 = ox + s.outputWidth,
                    .areaY2 = oy + s.outputHeight},
                   s.marks);
}

float Whole(float v) { return static_cast<float>(RoundHalfEven(v)); }

void KeepDrawing(PictureBox& work) {
    // The drawing becomes the picture itself, so the clearing at the start of the next rubber band
    // does not take it away.
    work.SetPicture(work.Image());
    work.Refresh();
}
}  // namespace

PenValues ReadStoredPenValues(const IComposeHost& host) {
    return ReadPenValues(host.ReadSetting(u"DrawPenWidth", u"5"), host.ReadSetting(u"DrawPenOpacity", u"100"),
                         host.ReadSetting(u"DrawPenColor", u"0"), host.ReadSetting(u"DrawPenEnable", UiText(378)));
}

void PenPress(const PenStroke& s, const PenValues& pen, float x, float y) {
    s.workArea.SetMousePointer(2);
    // A disc is placed at the press already, so a click without any movement leaves a mark. The
    // layer position is rounded here and on release, but not during the move.
    if (DrawsDiscs(pen.kind)) Discs(s, pen, x, y, Whole(x - s.origin.x), Whole(y - s.origin.y));
    KeepDrawing(s.workArea);
}

void PenMove(const PenStroke& s, const PenValues& pen, float x, float y) {
    s.workArea.SetMousePointer(2);
    switch (pen.kind) {
    case PenKind::CutOut:
    case PenKind::Dot: Discs(s, pen, x, y, x - s.origin.x, y - s.origin.y); break;
    case PenKind::Line:
        RubberBand(s, x, y);
        // Has to follow RubberBand, whose clearing would wipe it out. The preview is 1 wide
        // whatever the pen's width; the real width comes on release.
        DrawDashLine(s.workArea.hDC(), s.pressX, s.pressY, x, y, 1.0f, pen.alpha, pen.color, 0);
        break;
    case PenKind::Square:
    case PenKind::DottedBox: RubberBand(s, x, y); break;
    case PenKind::None: break;
    }
    // RubberBand refreshes the box before the preview line is drawn, so this second refresh is
    // what brings the line to the screen.
    s.workArea.Refresh();
}

void PenRelease(const PenStroke& s, const PenValues& pen, float x, float y) {
    const float ox = static_cast<float>(s.origin.x), oy = static_cast<float>(s.origin.y);
    // Both ends in layer coordinates: with the origin at (100, 50), a press at (130, 90) becomes
    // (30, 40).
    const float u1 = s.pressX - ox, v1 = s.pressY - oy, u2 = x - ox, v2 = y - oy;
    switch (pen.kind) {
    case PenKind::CutOut:
    case PenKind::Dot: Discs(s, pen, x, y, Whole(u2), Whole(v2)); break;
    case PenKind::Line: {
        const float w = static_cast<float>(pen.width);
        DrawDashLine(s.workArea.hDC(), s.pressX, s.pressY, x, y, w, pen.alpha, pen.color, 0);
        // Without a layer image the line still appears on the work area.
        if (HDC layer = LayerDC(s)) DrawDashLine(layer, u1, v1, u2, v2, w, pen.alpha, pen.color, 0);
        break;
    }
    case PenKind::Square: {
        // From the ordered corners, so a box dragged up or left is the same.
        const PenBox b = OrderedPenBox(u1, v1, u2, v2);
        // The shape wants two corners, the ordered box gives a corner and a size: x 10 and width
        // 20 run from 10 to 30.
        RoundRectShape r(b.x, b.y, b.x + b.width, b.y + b.height);
        r.fill.kind = FillKind::Solid;
        r.fill.color1 = pen.color;
        r.fill.alpha1 = pen.alpha;
        r.pen.width = static_cast<float>(pen.width);  // no outline: kind None
        r.smoothingMode = 2;
        if (HDC layer = LayerDC(s)) DrawRoundRectShape(layer, r);
        break;
    }
    case PenKind::DottedBox: {
        const PenBox b = OrderedPenBox(u1, v1, u2, v2);
        // Outline only, 1 wide, in the pen's colour and opacity; the pen's width plays no part.
        if (HDC layer = LayerDC(s)) DrawDashRectangle(layer, b.x, b.y, b.width, b.height, 1, pen.color, pen.alpha, 2);
        break;
    }
    case PenKind::None: break;
    }
    KeepDrawing(s.workArea);
}
