// The drawing surface of a form, a picture box or a user control: a
// persistent 32-bit picture of the window's client size that the window
// shows on WM_PAINT and WM_PRINTCLIENT, so what is drawn survives covering.
//
// - Drawing goes into the persistent picture: the methods here, and GDI or
//   GDI+ through hDC(); Refresh() shows it at once, otherwise the window
//   shows it at its next paint.
// - Picture is the background: Cls fills BackColor and lays Picture over
//   it; SetPicture(Image()) keeps the current drawing as the background.
// - Coordinates are in the scale unit: ScaleMode 1 (twips) or 3 (pixels).
// - DrawMode is a ROP2 code (1 black ... 6 invert ... 7 xor pen ... 13 copy
//   pen ... 16 white); DrawStyle a pen style (0 solid, 1 dash, 2 dot,
//   3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside); FillStyle 0 fills shapes
//   with FillColor, 1 leaves them hollow.
// - Colours may be system colours (top bit set); they are resolved when
//   they reach GDI.
// - AutoRedraw only decides whether the owner also hears of each paint; the
//   persistent picture is kept either way.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/WinHandles_win.h"
#include "forms/DibSection_win.h"
#include "forms/PropertySet.h"
#include "forms/SurfacePicture_win.h"

enum class LineKind { Line, Box, FilledBox };

inline constexpr int16_t kScaleTwips = 1;
inline constexpr int16_t kScalePixels = 3;

class Surface {
public:
    explicit Surface(int16_t scaleMode = kScalePixels) : scaleMode_(scaleMode) {}
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The window that shows the surface, and its client size in pixels
    // (the owner calls Resize on every size change; contents are kept,
    // new area takes BackColor).
    void Attach(HWND window);
    void Resize(int32_t width, int32_t height);

    int16_t ScaleMode() const { return scaleMode_; }
    bool SetScaleMode(int16_t mode);  // 1 or 3; others are refused
    float ScaleWidth() const { return ToScaleX(width_); }
    float ScaleHeight() const { return ToScaleY(height_); }
    int32_t PixelWidth() const { return width_; }
    int32_t PixelHeight() const { return height_; }
    float ToScaleX(int32_t pixels) const;
    float ToScaleY(int32_t pixels) const;
    int32_t ToPixelsX(float scaled) const;
    int32_t ToPixelsY(float scaled) const;

    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }
    int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(int32_t color);
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t color);  // clears the surface, as Cls does
    int32_t FillColor() const { return fillColor_; }
    void SetFillColor(int32_t color) { fillColor_ = color; }
    int16_t FillStyle() const { return fillStyle_; }
    void SetFillStyle(int16_t style) { fillStyle_ = style == 0 ? 0 : 1; }
    int16_t DrawMode() const { return drawMode_; }
    bool SetDrawMode(int16_t mode);    // 1 to 16
    int16_t DrawStyle() const { return drawStyle_; }
    bool SetDrawStyle(int16_t style);  // 0 to 6
    int16_t DrawWidth() const { return drawWidth_; }
    bool SetDrawWidth(int16_t width);  // at least 1
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font);
    HFONT FontHandle() const { return static_cast<HFONT>(fontHandle_.get()); }

    // The persistent picture's DC, with the font, text colour, transparent
    // text background and DrawMode selected.
    HDC hDC();
    // The pixels, for drawing code that writes them itself.
    DibSection& Buffer() {
        ++generation_;
        return buffer_;
    }
    // The pixels, for reading only: controls blending what lies behind them,
    // a window copying a child's picture into its own.
    const DibSection& Shown() const { return buffer_; }
    // Moves on whenever the picture may have been drawn on (its DC or its
    // pixels handed out for drawing, a clear, a new size): a reader that
    // copied the picture tells by it whether its copy is still current.
    uint64_t Generation() const { return generation_; }

    void Cls();
    // Cls of a part only (pixels, clipped to the picture); the window shows
    // that part again at its next paint.
    void Cls(const RECT& area);
    void Line(float x1, float y1, float x2, float y2, int32_t color, LineKind kind = LineKind::Line);
    void Circle(float x, float y, float radius, int32_t color);
    // At its own size when width or height is below 0.
    void PaintPicture(const SurfacePicture& picture, float x, float y, float width = -1, float height = -1);

    const SurfacePicture& Picture() const { return picture_; }
    void SetPicture(SurfacePicture picture);  // then Cls
    SurfacePicture Image();
    // SetPicture(Image()) without its Cls, which would only paint the same
    // pixels again; the pixels of the picture kept before are reused when
    // nothing else holds them and the size is the same.
    void KeepDrawingAsPicture();

    // Shows the persistent picture now.
    void Refresh();
    // The paint messages of the owner's window; true when handled.
    bool HandlePaint(UINT msg, WPARAM wp, LRESULT& result);

private:
    void PrepareDC();
    void Invalidate();

    HWND window_ = nullptr;
    int16_t scaleMode_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    DibSection buffer_;
    SurfacePicture picture_;
    uint64_t generation_ = 0;
    bool autoRedraw_ = true;
    int32_t foreColor_ = static_cast<int32_t>(0x80000012);  // button text
    int32_t backColor_ = static_cast<int32_t>(0x8000000F);  // button face
    int32_t fillColor_ = 0;
    int16_t fillStyle_ = 1;
    int16_t drawMode_ = 13;
    int16_t drawStyle_ = 0;
    int16_t drawWidth_ = 1;
    FontSpec font_;
    UniqueGdiObject fontHandle_;
    HGDIOBJ firstFont_ = nullptr;
};

// A colour as GDI takes it: system colours (top bit set) resolved.
COLORREF ResolveColor(int32_t color);
