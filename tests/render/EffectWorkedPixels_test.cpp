// Effects whose result for a pixel depends on that pixel alone, checked on
// hand-computed pixels. Pixels are written (blue, green, red, alpha).
#include <gtest/gtest.h>

#include "render/EffectTestUtil.h"

namespace {

// One row of the table: the effect to run, the pixel it gets, the pixel it must return and the
// arithmetic behind it. A row is run as a 1 x 1 picture, so it suits effects that need no
// neighbouring pixel. An effect that looks at its surroundings needs a larger picture.
struct PixelCase {
    // Handed unchanged to ApplyImageEffect. Several rows may share an index, since each one
    // reaches a different edge of the same formula, such as a rounded half, a clamp or a wrap.
    int16_t index;
    // Three numbers leave alpha at its default of 255, while a fourth sets it. Equality compares
    // alpha as well, so every row also pins the alpha of the result. The numbers run blue, green,
    // red, although many of the notes name red first: {50, 100, 200} is R200, G100, B50.
    Bgra in, out;
    // Printed when the row fails, so it should hold the intermediate values that lead to the
    // expected pixel.
    const char* why;
};

// When adding a row, work out the order of rounding, clamping and averaging, since the expected
// values depend on it. Contrast +50 on {100, 150, 200} has mean 150, and the distances -50, 0 and
// 50 grow by half to give 75, 150 and 225. Charcoal on {50, 100, 200} clamps 273 and 291 to 255
// before averaging: (255 + 255 + 93) / 3 = 201, where the unclamped mean would be 219. Rows marked
// as wrapping keep the low 8 bits instead: -13 becomes 243 and 585 becomes 73.
const PixelCase kCases[] = {
    // Brightness: table of i x (percent + 100) / 100 rounded half to even.
    {1, {1, 3, 169}, {2, 4, 254}, "+50: 1.5 -> 2, 4.5 -> 4, 253.5 -> 254"},
    {1, {170, 0, 255}, {255, 0, 255}, "+50 clamps at 255"},
    {3, {1, 3, 255}, {0, 2, 128}, "-50: 0.5 -> 0, 1.5 -> 2, 127.5 -> 128"},
    {0, {100, 0, 213}, {120, 0, 255}, "+20"},
    {2, {100, 255, 5}, {80, 204, 4}, "-20"},
    {1, {200, 0, 0, 100}, {255, 0, 0, 100}, "colour above alpha is stored as computed"},
    // Contrast around the pixel's own mean.
    {4, {100, 150, 200}, {75, 150, 225}, "+50"},
    {5, {100, 150, 200}, {125, 150, 175}, "-50"},
    {4, {90, 90, 90}, {90, 90, 90}, "grey is unchanged"},
    {4, {0, 10, 255}, {0, 0, 255}, "clamped both ways"},
    {5, {1, 2, 6}, {2, 2, 4}, "mean 3: 2, 2.5 -> 2, 4.5 -> 4"},
    // Gamma.
    {6, {0, 64, 255}, {0, 101, 255}, "gamma 150"},
    {7, {128, 0, 255}, {64, 0, 255}, "gamma 50: 64.25 -> 64"},
    // Greyscale 0.59 G + 0.30 R + 0.11 B.
    {50, {40, 100, 200}, {123, 123, 123}, "grey"},
    {50, {255, 255, 255}, {255, 255, 255}, "white"},
    // Sepia; the light results are clamped instead of wrapping.
    {24, {60, 80, 100}, {0, 4, 19}, "divisor 256"},
    {23, {60, 80, 100}, {1, 9, 38}, "divisor 128"},
    {23, {200, 200, 200}, {255, 244, 255}, "312 and 297 clamp to 255"},
    // Inversion; each name says the channel it inverts.
    {46, {10, 20, 30}, {245, 235, 225}, "all"},
    {47, {10, 20, 30}, {245, 20, 30}, "invert blue"},
    {48, {10, 20, 30}, {10, 235, 30}, "invert green"},
    {49, {10, 20, 30}, {10, 20, 225}, "invert red"},
    // Channel removal, also in transparent pixels.
    {43, {10, 20, 30}, {0, 20, 30}, "remove blue"},
    {44, {10, 20, 30}, {10, 0, 30}, "remove green"},
    {45, {10, 20, 30, 0}, {10, 20, 0, 0}, "remove red, even when transparent"},
    // Permutations: the name lists what new red, green and blue take.
    {17, {10, 20, 30}, {30, 20, 10}, "BGR"},
    {18, {10, 20, 30}, {20, 30, 10}, "BRG"},
    {19, {10, 20, 30}, {30, 10, 20}, "GBR"},
    {20, {10, 20, 30}, {10, 30, 20}, "GRB"},
    {21, {10, 20, 30}, {20, 10, 30}, "RBG"},
    // Colour steps of 32.
    {39, {128, 10, 250}, {160, 42, 255}, "increase all"},
    {40, {128, 10, 250}, {160, 10, 250}, "increase blue"},
    {41, {128, 10, 250}, {128, 42, 250}, "increase green"},
    {42, {128, 10, 250}, {128, 10, 255}, "increase red"},
    {35, {128, 40, 20}, {96, 8, 0}, "reduce all"},
    {36, {128, 40, 20}, {96, 40, 20}, "reduce blue"},
    {38, {128, 40, 20}, {128, 40, 0}, "reduce red"},
    // Memory colours on (R200, G100, B50).
    {100, {50, 100, 200}, {9, 30, 78}, "mode 0: t1 78, t2 30, t3 9"},
    {101, {50, 100, 200}, {78, 30, 9}, "mode 1"},
    {102, {50, 100, 200}, {9, 78, 30}, "mode 2"},
    {105, {50, 100, 200}, {30, 78, 9}, "mode 5"},
    {106, {50, 100, 200}, {0, 39, 36}, "mode 6: u 0, 39, 70, a 36"},
    {107, {50, 100, 200}, {36, 39, 0}, "mode 7"},
    {108, {50, 100, 200}, {39, 0, 36}, "mode 8"},
    {108, {255, 255, 255}, {255, 255, 255}, "mode 8 limits u to 255 before the mean"},
    {109, {50, 100, 200}, {255, 255, 255}, "t 462, u clamped"},
    {109, {128, 128, 128}, {96, 96, 96}, "t 285, u 96"},
    {110, {128, 128, 128}, {224, 224, 224}, "additive: 128 + 96"},
    {112, {128, 128, 128}, {128, 128, 255}, "additive on red only"},
    {114, {128, 128, 128}, {255, 128, 128}, "additive on blue only"},
    // Colour maps, wrapped to 8 bits.
    {93, {50, 100, 200}, {156, 150, 150}, "mode 0"},
    {83, {50, 100, 200}, {243, 205, 81}, "mode 6: -13, -51, -175 wrap"},
    {84, {50, 100, 200}, {130, 190, 160}, "mode 7: c 29"},
    {85, {50, 100, 200}, {67, 132, 0}, "mode 11: red 256 wraps to 0"},
    {87, {0, 3, 2}, {0, 2, 2}, "mode 1: 2.5 -> 2"},
    {87, {0, 4, 3}, {0, 4, 4}, "mode 1: 3.5 -> 4"},
    {89, {50, 100, 201}, {50, 100, 100}, "mode 9: 100.5 -> 100"},
    {94, {50, 100, 200}, {100, 200, 200}, "mode 8"},
    // Artistic formulas on (R200, G50, B30), wrapped to 8 bits.
    {75, {30, 50, 200}, {73, 240, 180}, "freeze 1.5: blue 585"},
    {74, {30, 50, 200}, {248, 123, 132}, "freeze 1.1"},
    {16, {30, 50, 200}, {0, 6, 3}, "liquefy"},
    {77, {30, 50, 200}, {180, 26, 135}, "yellow: green 794"},
    {76, {30, 50, 200}, {72, 72, 136}, "dark moon"},
    {78, {30, 50, 200}, {50, 14, 14}, "decay"},
    {80, {30, 50, 200}, {165, 55, 150}, "purple rain"},
    {81, {30, 50, 200}, {215, 225, 200}, "ghost"},
    {79, {30, 50, 200}, {103, 142, 127}, "unreal"},
    {79, {0, 10, 0}, {108, 145, 145}, "unreal: 10 / 0 is +infinity"},
    {79, {0, 0, 0}, {0, 0, 0}, "unreal: 0 / 0 keeps the channel"},
    {82, {30, 50, 200}, {63, 50, 37}, "flame: red 293"},
    {82, {200, 50, 30}, {200, 50, 30}, "flame only where red is above blue"},
    {15, {30, 50, 200}, {15, 25, 100}, "aquarium halves"},
    {15, {0, 129, 255}, {0, 64, 128}, "aquarium: 64.5 -> 64, 127.5 -> 128"},
    {15, {20, 60, 100}, {40, 120, 200}, "aquarium doubles"},
    {99, {50, 100, 200}, {133, 149, 189}, "old photo: grey 125"},
    {99, {255, 255, 255}, {255, 255, 255}, "old photo on white"},
    // Threshold and charcoal.
    {26, {127, 127, 127}, {0, 0, 0}, "below every threshold"},
    {26, {0, 128, 127}, {255, 255, 255}, "green not below 128"},
    {25, {47, 47, 47}, {0, 0, 0}, "threshold 48"},
    {27, {191, 191, 192}, {255, 255, 255}, "threshold 192"},
    {28, {50, 100, 200}, {201, 201, 201}, "charcoal: 273, 291, 93"},
    {28, {100, 100, 100}, {60, 60, 60}, "charcoal: 78, 54, 47"},
    {28, {255, 255, 255}, {255, 255, 255}, "charcoal on white"},
};

// AfterEffect builds a new picture and a new module for each row, so no row sees state left by
// another and rows can be added, removed or reordered freely.
TEST(EffectWorkedPixels, EachEffectGivesTheHandComputedPixel) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run lists every failing row. The
    // index and the input are printed because all rows share this one assertion; the stream
    // operator for Bgra casts the bytes to int, which would otherwise print as characters.
    for (const PixelCase& c : kCases)
        EXPECT_EQ(AfterEffect(c.index, c.in), c.out) << "effect " << c.index << ", " << c.in << ": " << c.why;
}

}  // namespace
