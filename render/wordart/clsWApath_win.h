// GDI+ paths from word-art path models and back.
#pragma once
#include <optional>

#include "base/GdipObjects_win.h"
#include "render/wordart/PathModel.h"

// A new GDI+ path with the model's points, types and fill mode; empty when
// GDI+ refuses it.
GdipPath GdipPathFromModel(const PathModel& model);

// The points and types of a GDI+ path; none for a path GDI+ cannot read
// or one that forms no figures the word-art walks can follow.
std::optional<PathModel> ModelFromGdipPath(Gdiplus::GpPath* path);

// Draws the model's outline with `pen`, `figuresPerCall` figures to a GDI+
// call, each Bezier handed over as line segments of at most about 2 device
// pixels. Wine's GDI+ subdivides the curves it strokes by a recursion that
// a thin, doubled-back curve of a warped glyph drives past the end of the
// thread's stack (a long caption's outline ended the program so); bounded
// groups of lines stroke the same outline.
void StrokeFigureGroups(Gdiplus::GpGraphics* g, Gdiplus::GpPen* pen, const PathModel& model, int32_t figuresPerCall);
