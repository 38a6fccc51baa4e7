// The standard picture box over a persistent 32-bit picture (see Surface):
// drawing with its methods or through hDC (GDI and GDI+) survives covering,
// Cls brings the Picture back, SetPicture(Image()) keeps the drawing.
// Coordinates and mouse events are in its own ScaleMode (twips unless set
// to 3, pixels). It holds controls too, placed in its scale.
#pragma once
#include "forms/Container_win.h"
#include "forms/Surface_win.h"

class PictureBox : public ControlContainer {
public:
    PictureBox(Container& container, std::u16string name, int16_t index);
    std::u16string_view Kind() const override { return u"PictureBox"; }

    Surface& Canvas() { return surface_; }
    HDC hDC() { return surface_.hDC(); }
    void Cls() { surface_.Cls(); }
    void Line(float x1, float y1, float x2, float y2, int32_t color, LineKind kind = LineKind::Line) {
        surface_.Line(x1, y1, x2, y2, color, kind);
    }
    void Circle(float x, float y, float radius, int32_t color) { surface_.Circle(x, y, radius, color); }
    void PaintPicture(const SurfacePicture& picture, float x, float y, float width = -1, float height = -1) {
        surface_.PaintPicture(picture, x, y, width, height);
    }
    void Refresh() { surface_.Refresh(); }
    bool AutoRedraw() const { return surface_.AutoRedraw(); }
    void SetAutoRedraw(bool on) { surface_.SetAutoRedraw(on); }
    int16_t DrawMode() const { return surface_.DrawMode(); }
    bool SetDrawMode(int16_t mode) { return surface_.SetDrawMode(mode); }
    int16_t DrawStyle() const { return surface_.DrawStyle(); }
    bool SetDrawStyle(int16_t style) { return surface_.SetDrawStyle(style); }
    const SurfacePicture& Picture() const { return surface_.Picture(); }
    void SetPicture(SurfacePicture picture) { surface_.SetPicture(std::move(picture)); }
    SurfacePicture Image() { return surface_.Image(); }
    int16_t ScaleMode() const { return surface_.ScaleMode(); }
    bool SetScaleMode(int16_t mode) { return surface_.SetScaleMode(mode); }
    float ScaleWidth() const { return surface_.ScaleWidth(); }
    float ScaleHeight() const { return surface_.ScaleHeight(); }
    // 0 none, 1 fixed single (a sunken edge).
    int16_t BorderStyle() const { return border_; }
    void SetBorderStyle(int16_t style);
    void SetBackColor(int32_t color) override;
    void SetForeColor(int32_t color) override;
    void SetFont(const FontSpec& font) override;

    // Raised on every paint while AutoRedraw is False, after the persistent
    // picture is shown.
    Event<> Paint;
    // Raised after every size change, the persistent picture already resized.
    Event<> Resize;

    int16_t ChildScaleMode() const override { return surface_.ScaleMode(); }
    Surface* PersistentSurface() override { return &surface_; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void ReadDesign(const PropertySet& design) override;
    float EventX(int32_t pixels) const override { return surface_.ToScaleX(pixels); }
    float EventY(int32_t pixels) const override { return surface_.ToScaleY(pixels); }

private:
    Surface surface_{kScaleTwips};
    int16_t border_ = 1;
};
