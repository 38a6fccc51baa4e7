// The GDI+ brush and pen a word-art brush stands for, made at drawing time.
#pragma once
#include "base/GdipObjects_win.h"
#include "render/wordart/clsGDIbrush.h"

// Empty when the brush has no fill (or outline), or GDI+ refuses it.
GdipBrush CreateFillBrush(const clsGDIbrush& brush);
GdipPen CreateOutlinePen(const clsGDIbrush& brush);
