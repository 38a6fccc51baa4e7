// The size rule of a composition: the bytes of its layers and work area for
// a size, and where the build's budget cuts off.
#include "compose/CompositionBudget.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
TEST(CompositionBudget, BytesOfTheLayersAndTheWorkArea) {
    struct Case {
        const char* what;
        int32_t w, h;
        double f;
        int64_t bytes;
    };
    // 4 x (6 layers of w x ceil(h f) + the work area): the screen 1280 x 1024
    // while the picture and its 60-pixel margins fit it, else the picture
    // with the margins.
    const Case cases[] = {
        {"fits the screen", 800, 600, 1.0, 4LL * (6 * 800 * 600 + 1280 * 1024)},
        {"with a full reflection", 1000, 1000, 2.0, 4LL * (6 * 1000 * 2000 + 1280 * 2120)},
        {"a reflection rounds up", 1000, 5, 1.1, 4LL * (6 * 1000 * 6 + 1280 * 1024)},
        {"outgrows the screen", 5000, 5000, 2.0, 4LL * (6 * 5000 * 10000 + 5120LL * 10120)},
        {"each layer at the picture budget", 16000, 16000, 1.0, 4LL * (6LL * 16000 * 16000 + 16120LL * 16120)},
        {"a layer over the picture budget", 16385, 16384, 1.0, -1},
        {"reflected over the picture budget", 16384, 9000, 2.0, -1},
        {"100000 x 100000", 100000, 100000, 1.0, -1},
        {"the largest width", INT_MAX, 1, 1.0, -1},
        {"the largest height", 1, INT_MAX, 2.0, -1},
        {"no width", 0, 600, 1.0, -1},
        {"a negative height", 800, -600, 1.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CompositionBytes(c.w, c.h, 1280, 1024, c.f), c.bytes);
    }
}

TEST(CompositionBudget, TheBuildsBudgetCutsOffAtItsLargestSquare) {
    // The largest squares whose bytes stay within 4 GiB (64-bit) and 1 GiB
    // (32-bit): 4 x (6 n^2 + (n + 120)^2) for n = 12367 is 4,294,325,212
    // and for 12368 is 4,295,018,752; for n = 6175 1,073,643,100 and for
    // 6176 1,073,989,888.
    const int32_t largest = sizeof(void*) >= 8 ? 12367 : 6175;
    EXPECT_TRUE(FitsCompositionBudget(largest, largest, 1280, 1024, 1.0));
    EXPECT_FALSE(FitsCompositionBudget(largest + 1, largest + 1, 1280, 1024, 1.0));
    EXPECT_TRUE(FitsCompositionBudget(6000, 4000, 1280, 1024, 1.0)) << "a 24-megapixel photo";
    for (const auto& [w, h] : {std::pair{16000, 16000}, {100000, 100000}, {INT_MAX, 1}, {0, 0}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        EXPECT_FALSE(FitsCompositionBudget(w, h, 1280, 1024, 1.0));
    }
}
}  // namespace
