// cRect: the selection rectangle of the icon editor, in image pixels, kept
// inside a bounding rectangle on request and shown at a zoom factor as a
// frame of marching ants (a diagonal black-and-white stripe that moves when
// the caller steps through eight pattern brushes). Rectangles are left,
// top, right, bottom with right and bottom exclusive, as in GDI.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "base/SystemObject.h"

struct HDC__;

struct RectL {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RectL&) const = default;
};

class cRect {
public:
    cRect() = default;
    cRect(const cRect&) = delete;
    cRect& operator=(const cRect&) = delete;

    // The bounds as given (not reordered); the selection becomes empty.
    void Init(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void Clear();
    // The selection, reordered so that left <= right and top <= bottom; with
    // CropMain kept inside the bounds.
    void SetCoords(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool CropMain = false);
    // None while the selection is empty.
    std::optional<RectL> GetCoords() const;
    bool IsEmpty() const { return selection_.right <= selection_.left || selection_.bottom <= selection_.top; }
    // Left and top inclusive, right and bottom exclusive.
    bool IsPointIn(int32_t X, int32_t Y) const;
    // The selection becomes its intersection with the bounds (empty, all 0,
    // when they do not overlap).
    void Crop();
    // Moves the selection, empty or not.
    void Offset(int32_t dX, int32_t dY);
    // oRect gets these bounds, selection and scale; no brushes, brush 0.
    void CloneTo(cRect& oRect) const;

    float ScaleFactor() const { return scale_; }
    // At least 0.001 (also for a value that is not a number).
    void SetScaleFactor(float value);
    int32_t X1() const { return selection_.left; }
    int32_t Y1() const { return selection_.top; }
    int32_t X2() const { return selection_.right; }
    int32_t Y2() const { return selection_.bottom; }
    const RectL& Bounds() const { return bounds_; }
    // The selection scaled for drawing, one pixel wider and higher so that
    // a frame drawn round it lies just outside the last selected pixel.
    const RectL& DisplayRect() const { return display_; }

    // The marching ants: an 8 x 8 one-bit pattern whose rows, top first, are
    // F0 78 3C 1E 0F 87 C3 E1; brush k shows it moved up by k rows.
    static std::array<uint8_t, 8> PatternRows(int32_t brush);
    int32_t BrushIndex() const { return brushIndex_; }
    // The next brush; after 7 back to 0.
    void RotatePatternBrushes() { brushIndex_ = (brushIndex_ + 1) % 8; }

    // GDI side (Windows; the portable build makes no brushes and draws
    // nothing). Creating again replaces the brushes; they go with the
    // object.
    void CreatePatternBrushes();
    void DestroyPatternBrushes();
    bool HasPatternBrushes() const { return brushes_[0] != nullptr; }
    // A one-pixel frame round the display rectangle moved by the offsets,
    // in the current brush: nothing while the selection is empty or the
    // brushes do not exist.
    void Draw(HDC__* hdc, int32_t xOffset = 0, int32_t yOffset = 0) const;

private:
    void UpdateDisplay();

    RectL bounds_, selection_, display_;
    float scale_ = 1.0f;
    int32_t brushIndex_ = 0;
    std::array<SystemObject, 8> brushes_{NoSystemObject(), NoSystemObject(), NoSystemObject(), NoSystemObject(),
                                          NoSystemObject(), NoSystemObject(), NoSystemObject(), NoSystemObject()};
};
