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
