// The four-point warps that bend a glyph into the quadrilateral the guides
// cut out for it: a perspective (projective) map or a bilinear one, whose
// coefficients come from a small linear system.
#pragma once
#include <array>
#include <optional>

#include "render/wordart/PathModel.h"

struct FourPointWarp {
    bool perspective = true;
    // Perspective: x' = (a0 + a1 x + a2 y) / (1 + a6 x + a7 y),
    //              y' = (a3 + a4 x + a5 y) / (1 + a6 x + a7 y).
    // Bilinear:    x' = a0 + a1 x y + a2 x + a3 y, y' = a4 + a5 x y + a6 x + a7 y.
    std::array<double, 8> a{};
    PathPoint Map(PathPoint p) const;
};

// The warp taking source corner i to destination corner i; none when the
// corners make the system singular (three source corners on one line, say).
std::optional<FourPointWarp> SolveFourPointWarp(const std::array<PathPoint, 4>& source,
                                                const std::array<PathPoint, 4>& dest, bool perspective);
