/*
 * Draws rounded rectangles, ellipses, stars, triangles and polygons onto a device context with
 * GDI+. Each shape is turned into a path, its fill and pen settings into a brush and a pen, and
 * the fill is painted before the outline so that the line stays on top. The helpers give back an
 * empty object when something cannot be made, and the drawing code skips that step, so a shape may
 * lose its fill and still get its outline. A rotation is put on the graphics just before the fill
 * and stays there, which makes everything drawn afterwards turn with it.
 */
#include "render/primitives/DrawShapes_win.h"

#include "base/ColorRoutines.h"
#include "base/GdipObjects_win.h"
#include "base/Numbers.h"
#include "base/WideText_win.h"
#include "image/GdiPlusBitmap_win.h"
#include "image/c32bppDIB.h"
#include "image/GdiPlusDecode_win.h"
#include "render/primitives/PictureFiles_win.h"

using namespace Gdiplus;

namespace {
ARGB Argb(int32_t color, uint8_t alpha) {
    const ChannelTriple c = SplitRGB(color);
    return ColorARGB(alpha, c.red, c.green, c.blue);
}

GdipImage ImageFromBytes(std::span<const uint8_t> bytes, int32_t rotateFlip) {
    if (bytes.size() <= 1) return {};  // an array without content gives no picture
    GdipImage img = DecodeImageBytes(bytes);
    if (!img) return img;
    // The value is a GDI+ RotateFlipType from 0 to 7, for example 1 for a quarter turn clockwise
    // and 4 for a left-right mirror. It changes the image in place, which is harmless here because
    // the image was just decoded for this call.
    if (rotateFlip) DllExports::GdipImageRotateFlip(img.get(), static_cast<RotateFlipType>(rotateFlip));
    return img;
}

// Only a plain local file, read whole and decoded from memory: GDI+ never
// opens the path itself, so a texture setting cannot reach out of the machine.
GdipImage ImageFromFile(std::u16string_view fileName, int32_t rotateFlip) {
    return ImageFromBytes(ReadPlainLocalFile(ToWide(fileName)), rotateFlip);
}

// Laid over the picture's own premultiplied pixels; a turn or flip works on
// a copy, so the picture itself never changes.
GdipImage ImageOverPicture(const c32bppDIB& picture, int32_t rotateFlip) {
    // Without a turn the result reads the picture's own memory, so the picture must stay alive and
    // keep its buffer until the drawing is done.
    GdipImage img;
    if (!picture.HasImage()) return img;
    *img.put() = UprightBitmap(picture.BitsPointer(), picture.Width(), picture.Height(), PixelFormat32bppPARGB);
    if (img && rotateFlip) {
        GdipImage turned;
        // If the copy fails there is no texture at all; turning img instead would rearrange the
        // shared pixels.
        if (DllExports::GdipCloneImage(img.get(), turned.put()) != Ok) return {};
        DllExports::GdipImageRotateFlip(turned.get(), static_cast<RotateFlipType>(rotateFlip));
        return turned;
    }
    return img;
}

// The texture a shape reads from a picture in memory, else from bytes.
GdipImage ImageFromPictureOrBytes(const TextureSource& t) {
    // A picture that is set but holds no image gives no texture; the bytes are not tried as a
    // fallback.
    if (t.picture) return ImageOverPicture(*t.picture, t.rotateFlip);
    return ImageFromBytes(t.bytes, t.rotateFlip);
}

// A texture starts at the origin of the drawing coordinates, not at the corner of the shape.
// Tiling repeats it from there in both directions; WrapModeClamp lays it down once and leaves
// everything beyond its edges unpainted.
GdipBrush MakeTextureBrush(GpImage* image, WrapMode wrap) {
    GdipBrush b;
    GpTexture* t = nullptr;
    if (image && DllExports::GdipCreateTexture(image, wrap, &t) == Ok) *b.put() = t;
    return b;
}

GdipBrush MakeSolidBrush(ARGB c) {
    GdipBrush b;
    GpSolidFill* s = nullptr;
    if (DllExports::GdipCreateSolidFill(c, &s) == Ok) *b.put() = s;
    return b;
}

// The colour runs from the path's centre point out to its boundary. An empty path has no such
// brush, and the result is then empty.
GdipBrush CentreGradient(GpPath* path, ARGB centre, ARGB surround) {
    GdipBrush b;
    GpPathGradient* pg = nullptr;
    if (DllExports::GdipCreatePathGradientFromPath(path, &pg) != Ok) return b;
    *b.put() = pg;
    DllExports::GdipSetPathGradientCenterColor(pg, centre);
    // One surround colour is enough: GDI+ applies it to the whole boundary.
    INT count = 1;
    DllExports::GdipSetPathGradientSurroundColorsWithCount(pg, &surround, &count);
    return b;
}

// GradientRectFor decides the rectangle, the colour order and which of the three constructions
// below is used; an invalid rectangle means no brush and so no fill.
GdipBrush LinearGradient(int32_t direction, float L, float T, float R, float B, ARGB c1, ARGB c2) {
    GdipBrush b;
    const GradientRect g = GradientRectFor(direction, L, T, R, B);
    if (!g.valid) return b;
    GpRect rect(g.x, g.y, g.width, g.height);
    // With swapColors set, a red c1 and a blue c2 give a gradient that starts blue and ends red.
    const ARGB start = g.swapColors ? c2 : c1, end = g.swapColors ? c1 : c2;
    GpLineGradient* lg = nullptr;
    Status st;
    if (g.byAngle && (g.angle == 0 || g.angle == 90)) {
        // Straight down or across is the plain vertical or horizontal mode;
        // that brush gives the same bands everywhere, while Wine's angle
        // brush stretches them past the rectangle.
        st = DllExports::GdipCreateLineBrushFromRectI(
            &rect, start, end, g.angle == 90 ? LinearGradientModeVertical : LinearGradientModeHorizontal,
            WrapModeTile, &lg);
    } else if (g.byAngle) {
        // FALSE keeps the angle as given instead of scaling it to the rectangle's proportions.
        st = DllExports::GdipCreateLineBrushFromRectWithAngleI(&rect, start, end, g.angle, FALSE, WrapModeTile, &lg);
    } else {
        // This case starts with vertical bands; the slant, if there is one, comes from g.tilt
        // below.
        st = DllExports::GdipCreateLineBrushFromRectI(&rect, start, end, LinearGradientModeVertical, WrapModeTileFlipX,
                                                      &lg);
    }
    if (st != Ok) return b;
    *b.put() = lg;
    if (g.tilt != 0) {
        // The bands are tilted through the brush transform, which every GDI+
        // has (rotating the line transform directly is missing in Wine's).
        GdipMatrix m;
        // Failure here is not fatal: the brush is returned with its bands untilted.
        if (DllExports::GdipCreateMatrix(m.put()) == Ok && DllExports::GdipGetLineTransform(lg, m.get()) == Ok) {
            // Appending makes the tilt act after whatever transform the brush already holds, so it
            // turns about the coordinate origin.
            DllExports::GdipRotateMatrix(m.get(), g.tilt, MatrixOrderAppend);
            DllExports::GdipSetLineTransform(lg, m.get());
        }
    }
    return b;
}

// The brush of a fill (its texture image already made), the linear
// gradients over the box L, T, R, B.
GdipBrush FillBrush(const FillStyle& f, GpPath* path, float L, float T, float R, float B, GpImage* texture,
                    WrapMode wrap) {
    const ARGB c1 = Argb(f.color1, f.alpha1), c2 = Argb(f.color2, f.alpha2);
    switch (f.kind) {
        case FillKind::Solid: return MakeSolidBrush(c1);
        // Here color1 is the centre and color2 the edge; for a solid fill color2 has no effect.
        case FillKind::CentreGradient: return CentreGradient(path, c1, c2);
        case FillKind::LinearGradient: return LinearGradient(f.gradientDirection, L, T, R, B, c1, c2);
        case FillKind::Texture: return MakeTextureBrush(texture, wrap);
        default: return {};
    }
}

GdipPen SolidPen(ARGB c, float width, int32_t dashStyle) {
    GdipPen p;
    if (DllExports::GdipCreatePen1(c, width, UnitPixel, p.put()) != Ok) p.reset();
    // A new pen is solid already, so style 0 needs no call. GDI+ measures dashes in pen widths, so
    // a thicker pen also has longer dashes.
    if (p && dashStyle) DllExports::GdipSetPenDashStyle(p.get(), static_cast<DashStyle>(dashStyle));
    return p;
}

// The pen keeps its own copy of the brush, so the local one may be released on return. Without an
// image there is no brush and the pen stays empty.
GdipPen TexturePen(GpImage* image, float width, WrapMode wrap) {
    GdipPen p;
    GdipBrush b = MakeTextureBrush(image, wrap);
    if (b && DllExports::GdipCreatePen2(b.get(), width, UnitPixel, p.put()) != Ok) p.reset();
    return p;
}

GdipPath NewPath() {
    GdipPath p;
    // With winding fill, parts that the outline goes round twice in the same direction stay
    // filled; alternate fill would leave holes there.
    if (DllExports::GdipCreatePath(FillModeWinding, p.put()) != Ok) p.reset();
    return p;
}

void AddPolygon(GpPath* path, const std::vector<PathPoint>& pts) {
    // Four points give three lines and the closing call adds the side back to the first. An empty
    // list or a single point adds no line.
    for (size_t i = 1; i < pts.size(); ++i)
        DllExports::GdipAddPathLineI(path, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    DllExports::GdipClosePathFigure(path);
}

// Fill (rotating first when asked and a brush exists), then outline.
void FillAndOutline(GpGraphics* g, GpPath* path, GpBrush* brush, GpPen* pen, float angle) {
    if (brush) {
        // The turn is about the origin of the DC, not the middle of the shape, so a shape far from
        // the origin also moves.
        if (angle != 0) DllExports::GdipRotateWorldTransform(g, angle, MatrixOrderAppend);
        DllExports::GdipFillPath(g, brush, path);
    }
    if (pen) DllExports::GdipDrawPath(g, pen, path);
}

// The texture is taken by value so that it lives until the drawing ends. The order is body,
// outline, shade line and then corner flaps, each covering what came before.
void DrawRoundRect(HDC dc, const RoundRectShape& s, GdipImage texture) {
    GdipGraphics g = GraphicsOn(dc, s.smoothingMode);
    if (!g) return;
    const ARGB pc = Argb(s.pen.color, s.pen.alpha), sc = Argb(s.shadeColor, s.shadeAlpha);
    GdipPath path = NewPath();
    if (!path) return;
    // The steps must be added in the order they come, since GDI+ joins the end of one piece to the
    // start of the next with a straight line.
    for (const PathStep& st : RoundRectOutline(s.x1, s.y1, s.x2, s.y2, s.cornerStyles, s.cornerRadii)) {
        if (st.kind == PathStep::Line)
            DllExports::GdipAddPathLineI(path.get(), st.from.x, st.from.y, st.to.x, st.to.y);
        else
            DllExports::GdipAddPathArcI(path.get(), st.x, st.y, st.w, st.h, st.start, st.sweep);
    }
    DllExports::GdipClosePathFigure(path.get());

    // Gradients span the full rectangle including the corners cut away by the outline, measured
    // before any rotation.
    GdipBrush brush = FillBrush(s.fill, path.get(), s.x1, s.y1, s.x2, s.y2, texture.get(), WrapModeClamp);
    if (brush) {
        if (s.angle != 0) DllExports::GdipRotateWorldTransform(g.get(), s.angle, MatrixOrderAppend);
        DllExports::GdipFillPath(g.get(), brush.get(), path.get());
    }
    const float penWidth = s.pen.width;
    if (s.pen.kind > FillKind::None && penWidth > 0) {
        GdipPen pen;
        // A pen kind other than these two leaves the pen empty, and the main outline is skipped;
        // the shade line below does not depend on it.
        if (s.pen.kind == FillKind::Solid) {
            pen = SolidPen(pc, penWidth, s.pen.dashStyle);
        } else if (s.pen.kind == FillKind::Texture) {
            GdipImage penImage = ImageFromFile(s.pen.texture.file, s.pen.texture.rotateFlip);
            pen = TexturePen(penImage.get(), penWidth, WrapModeTile);
        }
        if (pen) DllExports::GdipDrawPath(g.get(), pen.get(), path.get());
        // The shade goes over the right and bottom edges in a second colour, which gives a raised
        // or sunken look. It begins halfway round the top-right corner and ends halfway round the
        // bottom-left one.
        if (s.shadeLine) {
            GdipPen shade = SolidPen(sc, penWidth, s.pen.dashStyle);
            const CornerSet& st = s.cornerStyles;
            const CornerSet& r = s.cornerRadii;
            // Half the pen width in whole pixels, 1 for a width of 3 and 0 for a width of 1,
            // lengthens the straight parts so that they meet the arcs without a gap.
            const int32_t h = RoundHalfEven(penWidth) / 2;
            if (shade) {
                GpPen* p = shade.get();
                // GDI+ angles run clockwise from the right, so 315 plus 45 covers the half of the
                // corner next to the right edge. With x2 = 100 and radius 10 the arc's box starts
                // at 80 and is 20 wide.
                if (st.topRight == 0 && r.topRight > 0)
                    DllExports::GdipDrawArc(g.get(), p, s.x2 - 2 * r.topRight, s.y1, 2.0f * r.topRight,
                                            2.0f * r.topRight, 315, 45);
                // With y1 = 0, y2 = 50, both radii 10 and a pen width of 3, this line runs from 9
                // to 41.
                DllExports::GdipDrawLine(g.get(), p, s.x2, s.y1 + r.topRight - h, s.x2, s.y2 - r.bottomRight + h);
                if (st.bottomRight == 0 && r.bottomRight > 0)
                    DllExports::GdipDrawArc(g.get(), p, s.x2 - 2 * r.bottomRight, s.y2 - 2 * r.bottomRight,
                                            2.0f * r.bottomRight, 2.0f * r.bottomRight, 0, 90);
                DllExports::GdipDrawLine(g.get(), p, s.x1 + r.bottomLeft - h, s.y2, s.x2 - r.bottomRight + h, s.y2);
                if (st.bottomLeft == 0 && r.bottomLeft > 0)
                    DllExports::GdipDrawArc(g.get(), p, s.x1, s.y2 - 2 * r.bottomLeft, 2.0f * r.bottomLeft,
                                            2.0f * r.bottomLeft, 90, 45);
            }
        }
    }
    // Flaps are drawn only with thin pens, and also when there is no outline because the width is
    // 0.
    if (penWidth < 2) {
        for (const CornerFlap& f : RoundRectFlaps(s.x1, s.y1, s.x2, s.y2, s.cornerStyles, s.cornerRadii)) {
            GdipPath flap = NewPath();
            if (!flap) continue;
            if (f.style == 2) {
                AddPolygon(flap.get(), f.fold);
            } else {
                // A flap that is not a style 2 fold is a quarter arc closed by its chord; with an
                // arc size of 0 its path stays empty and nothing shows.
                if (f.arcSize > 0)
                    DllExports::GdipAddPathArcI(flap.get(), f.arcX, f.arcY, f.arcSize, f.arcSize, f.arcStart, 90);
                DllExports::GdipClosePathFigure(flap.get());
            }
            GdipBrush fb;
            GpPoint a(f.p1.x, f.p1.y), b(f.p2.x, f.p2.y);
            GpLineGradient* lg = nullptr;
            // The flap shades from near white at p1 to mid grey at p2, whatever the fill of the
            // body.
            if (DllExports::GdipCreateLineBrushI(&a, &b, 0xFFF5F5F5, 0xFF808080, WrapModeTileFlipX, &lg) == Ok)
                *fb.put() = lg;
            if (fb) DllExports::GdipFillPath(g.get(), fb.get(), flap.get());
            if (s.pen.kind != FillKind::None && penWidth > 0) {
                // The flap's outline is a solid line in the pen colour even when the main outline
                // is textured.
                GdipPen fp = SolidPen(pc, penWidth, s.pen.dashStyle);
                if (fp) DllExports::GdipDrawPath(g.get(), fp.get(), flap.get());
            }
        }
    }
}
}  // namespace

void DrawRoundRectShape(HDC dc, const RoundRectShape& shape) {
    GdipImage texture;
    // A fill texture comes from memory here, while a pen texture is read from its file in
    // DrawRoundRect.
    if (shape.fill.kind == FillKind::Texture) texture = ImageFromPictureOrBytes(shape.fill.texture);
    DrawRoundRect(dc, shape, std::move(texture));
}

void DrawRoundRectPicture(HDC dc, const RoundRectShape& shape, IPicture* picture) {
    GdipImage texture;
    OLE_HANDLE handle = 0;
    // If no usable handle is found, a texture fill is left out and the outline is still drawn.
    if (shape.fill.kind == FillKind::Texture && picture && SUCCEEDED(picture->get_Handle(&handle)) && handle) {
        GpBitmap* bmp = nullptr;
        if (DllExports::GdipCreateBitmapFromHBITMAP(reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(handle)), nullptr,
                                                    &bmp) == Ok) {
            *texture.put() = bmp;
            if (shape.fill.texture.rotateFlip)
                DllExports::GdipImageRotateFlip(bmp, static_cast<RotateFlipType>(shape.fill.texture.rotateFlip));
        }
    }
    // The caller's shape is const, so the fixed smoothing mode is set on a copy; the mode in the
    // passed shape has no effect here.
    RoundRectShape s = shape;
    s.smoothingMode = 2;
    DrawRoundRect(dc, s, std::move(texture));
}

void DrawEllipseShape(HDC dc, const EllipseShape& s) {
    GdipGraphics g = GraphicsOn(dc, 4);
    GdipPath path = NewPath();
    if (!g || !path) return;
    DllExports::GdipAddPathEllipseI(path.get(), s.x, s.y, s.width, s.height);
    DllExports::GdipClosePathFigure(path.get());
    GdipImage texture;
    if (s.fill.kind == FillKind::Texture) texture = ImageFromFile(s.fill.texture.file, s.fill.texture.rotateFlip);
    // The gradient box ends one pixel past the ellipse: x = 10 and width = 100 give 111. The sum
    // has to fit in 16 bits.
    const float R = static_cast<int16_t>(s.x + s.width + 1), B = static_cast<int16_t>(s.y + s.height + 1);
    GdipBrush brush = FillBrush(s.fill, path.get(), s.x, s.y, R, B, texture.get(), WrapModeTile);
    GdipPen pen;
    // Every pen kind above None is drawn as a solid line here, without a dash style.
    if (s.pen.kind > FillKind::None && s.pen.width > 0) pen = SolidPen(Argb(s.pen.color, s.pen.alpha), s.pen.width, 0);
    FillAndOutline(g.get(), path.get(), brush.get(), pen.get(), s.angle);
}

namespace {
// A solid pen, or a texture pen from the pen's file.
GdipPen KindPen(const PenStyle& p) {
    if (p.kind == FillKind::Solid) return SolidPen(Argb(p.color, p.alpha), p.width, 0);
    if (p.kind == FillKind::Texture) {
        GdipImage img = ImageFromFile(p.texture.file, p.texture.rotateFlip);
        return TexturePen(img.get(), p.width, WrapModeTile);
    }
    return {};
}
}  // namespace

void DrawStarShape(HDC dc, const StarShape& s) {
    GdipGraphics g = GraphicsOn(dc, 2);
    GdipPath path = NewPath();
    if (!g || !path) return;
    const std::vector<PathPoint> pts = StarPoints(s.cx, s.cy, s.innerRadius, s.depth, s.teeth);
    if (!pts.empty()) AddPolygon(path.get(), pts);
    GdipImage texture;
    if (s.fill.kind == FillKind::Texture) texture = ImageFromFile(s.fill.texture.file, s.fill.texture.rotateFlip);
    // The gradient box reaches to the tips of the teeth: an inner radius of 40 and a depth of 10
    // give 50 on each side of the centre.
    const float reach = static_cast<float>(s.innerRadius) + s.depth;
    GdipBrush brush = FillBrush(s.fill, path.get(), s.cx - reach, s.cy - reach, s.cx + reach, s.cy + reach,
                                texture.get(), WrapModeTile);
    GdipPen pen = KindPen(s.pen);
    FillAndOutline(g.get(), path.get(), brush.get(), pen.get(), 0);
}

void DrawTriangleShape(HDC dc, const TriangleShape& s) {
    GdipGraphics g = GraphicsOn(dc, 2);
    GdipPath path = NewPath();
    if (!g || !path) return;
    const std::vector<PathPoint> pts = TrianglePoints(s.x1, s.y1, s.x2, s.y2, s.direction, s.outlineKind);
    if (!pts.empty()) {
        // The first corner is repeated at the end, so the last side is a real line and the closing
        // call has nothing left to bridge.
        std::vector<PathPoint> closed = pts;
        closed.push_back(pts.front());
        AddPolygon(path.get(), closed);
    }
    GdipImage texture;
    if (s.fill.kind == FillKind::Texture) texture = ImageFromFile(s.fill.texture.file, s.fill.texture.rotateFlip);
    GdipBrush brush = FillBrush(s.fill, path.get(), static_cast<float>(s.x1), static_cast<float>(s.y1),
                                static_cast<float>(s.x2), static_cast<float>(s.y2), texture.get(), WrapModeTile);
    GdipPen pen = KindPen(s.pen);
    FillAndOutline(g.get(), path.get(), brush.get(), pen.get(), s.angle);
}

void FillPolygonRegion(HDC dc, const PolygonShape& s) {
    GdipGraphics g = GraphicsOn(dc, 2);
    GdipPath path = NewPath();
    // Two points are the least that leave a corner once the last is dropped; with fewer, front()
    // below would read an empty list.
    if (!g || !path || s.points.size() < 2) return;
    // The last point of the list is not a corner.
    std::vector<PathPoint> corners(s.points.begin(), s.points.end() - 1);
    corners.push_back(corners.front());
    AddPolygon(path.get(), corners);
    const ARGB fill = Argb(s.fill.color1, s.fill.alpha1);
    GdipImage texture;
    if (s.fill.kind == FillKind::Texture) texture = ImageFromBytes(s.fill.texture.bytes, s.fill.texture.rotateFlip);
    GdipBrush brush;
    if (s.fill.kind == FillKind::Solid) brush = MakeSolidBrush(fill);
    else if (s.fill.kind == FillKind::CentreGradient) brush = CentreGradient(path.get(), fill, fill);
    else if (s.fill.kind == FillKind::Texture) brush = MakeTextureBrush(texture.get(), WrapModeClamp);
    if (brush) {
        if (s.angle != 0) DllExports::GdipRotateWorldTransform(g.get(), s.angle, MatrixOrderAppend);
        GdipRegion region;
        // The region is built from the unturned corners; the graphics applies the rotation when
        // filling it.
        if (DllExports::GdipCreateRegionPath(path.get(), region.put()) == Ok)
            DllExports::GdipFillRegion(g.get(), brush.get(), region.get());
    }
    if (s.pen.kind > FillKind::None && s.pen.width > 0) {
        GdipPen pen;
        if (s.pen.kind == FillKind::Solid) {
            pen = SolidPen(Argb(s.pen.color, s.pen.alpha), s.pen.width, 0);
        } else if (s.pen.kind == FillKind::Texture) {
            // Pen textures come from bytes here and are clamped, so the outline has no colour
            // where it runs beyond the image.
            GdipImage img = ImageFromBytes(s.pen.texture.bytes, s.pen.texture.rotateFlip);
            pen = TexturePen(img.get(), s.pen.width, WrapModeClamp);
        }
        if (pen) DllExports::GdipDrawPath(g.get(), pen.get(), path.get());
    }
}
