// Shared by the word-art tests.
#pragma once
#include <gtest/gtest.h>

#include "render/wordart/PathModel.h"

inline void ExpectPoint(PathPoint p, float x, float y, float tol = 0.001f) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}
