// imgbench elements: ten overlay elements of every kind (plain text, word
// art, badge, rectangle, a shadowed button, circle, triangle, arrow, month
// calendar and a tiled one) drawn onto a 1200 x 900 picture through
// RenderElement, as a composition draws its element list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One frame: a fresh opaque canvas, the ten elements, the canvas as PNG
// bytes into `png`. False with `error` set when it cannot run (Windows
// build only).
bool BenchElements(std::vector<uint8_t>& png, std::string& error);

#ifdef _WIN32
#include "render/layers/ElementRecord.h"
// The ten elements, placed on a 1200 x 900 picture (Windows build only).
const std::vector<ElementRecord>& BenchElementRecords();
#endif
