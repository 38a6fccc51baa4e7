/*
 * Checks the two text rules behind the file commands, each with a table of input texts and
 * expected results. A text that is refused gives an empty optional, which differs from a readable
 * text that yields zero: "axb" is 0 by 0, while "abc" is refused.
 */
#include "mainwindow/FileCommandRules.h"

#include <gtest/gtest.h>

namespace {
const std::u16string kOwnSize = u"原始尺寸";
constexpr PixelSize kLast{640, 480};

struct SizeCase {
    std::u16string text;
    std::optional<PixelSize> expected;
    const char* why;
};

TEST(CreatedPictureSize, FollowsTheSizeTextOrRefusesIt) {
    const SizeCase cases[] = {
        {u"200x300", PixelSize{200, 300}, "width by height"},
        {u"200X300", PixelSize{200, 300}, "an upper-case X separates too, as the composition reads it"},
        {u"50%", kLast, "a percentage makes the last output size"},
        {u"150 %", kLast, "any text with a percent sign"},
        {kOwnSize, kLast, "the own-size text makes the last output size"},
        {u"800x", PixelSize{800, 0}, "a missing height reads 0 (no picture is made)"},
        {u"12.6x7.4", PixelSize{13, 7}, "each side's leading number, rounded"},
        {u"axb", PixelSize{0, 0}, "no numbers: 0 by 0"},
        {u"abc", std::nullopt, "no x, no percent, not the own size: refused"},
        {u"", std::nullopt, "empty: refused"},
        {u"原始", std::nullopt, "only the exact own-size text counts"},
    };
    // The last output size differs from every size written in the table, so a result of 640 by 480
    // can only come from the fallback.
    for (const SizeCase& c : cases) EXPECT_EQ(CreatedPictureSize(c.text, kOwnSize, kLast), c.expected) << c.why;
}

// Spaces around the number are accepted but trailing letters are not, and the range includes both
// ends. 84.5 gives 84, where rounding halves up would give 85.
TEST(CaptureQuality, IsANumberFromZeroTo255) {
    const std::pair<std::u16string, std::optional<int32_t>> cases[] = {
        {u"85", 85}, {u"0", 0}, {u"255", 255}, {u" 90 ", 90}, {u"84.5", 84},
        {u"256", std::nullopt}, {u"300", std::nullopt}, {u"-1", std::nullopt},
        {u"abc", std::nullopt}, {u"", std::nullopt}, {u"85x", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CaptureQuality(text), expected) << std::string(text.begin(), text.end());
}
}  // namespace
