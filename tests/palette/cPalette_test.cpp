/*
 * Checks the palette class and its octree colour reduction by comparing single entries with known
 * values. The first tests fill a cPalette from a fixed generator or by hand, then read it back
 * through At, the nearest-entry lookup, or JASC text and files. Hand-made entries reach the lookup
 * only after BuildLogicalPalette, so that call sits between setters and queries. The Octree tests
 * paint a 32-bit cDIB, pass it to CreateOptimal and look at the entries, including those past the
 * count.
 */
#include "palette/color/cPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "PaletteTestUtil.h"
#include "palette/dib/cDIB.h"

namespace {
PaletteColor At(const cPalette& p, int i) {
    return {p.rgbR(static_cast<uint8_t>(i)), p.rgbG(static_cast<uint8_t>(i)), p.rgbB(static_cast<uint8_t>(i))};
}
}  // namespace

TEST(cPalette, FixedPalettesHaveTheirEntries) {
    struct Case {
        const char* name;
        void (*make)(cPalette&);
        int16_t entries;
        int index;
        PaletteColor color;
    };
    auto halftone2 = [](cPalette& p) { p.CreateHalftone(2); };
    auto halftone0 = [](cPalette& p) { p.CreateHalftone(0); };
    auto halftone1 = [](cPalette& p) { p.CreateHalftone(1); };
    auto halftone4 = [](cPalette& p) { p.CreateHalftone(4); };
    auto websafe = [](cPalette& p) { p.CreateWebsafe(); };
    auto spectrum = [](cPalette& p) { p.CreateSpectrum(); };
    auto ega = [](cPalette& p) { p.CreateEGA(); };
    auto xp = [](cPalette& p) { p.CreateWindowXPBasic(); };
    auto grey1 = [](cPalette& p) { p.CreateGreyScale(1); };
    auto grey0 = [](cPalette& p) { p.CreateGreyScale(0); };
    auto grey2 = [](cPalette& p) { p.CreateGreyScale(2); };
    // A halftone palette is a cube with red changing fastest. CreateHalftone(2) has 4 levels per
    // channel, 85 apart, hence 4 x 4 x 4 = 64 entries, with green's first step at index 4 and
    // blue's at 16. CreateHalftone(1) has 3 levels, and the middle one, 127.5, comes out as 128.
    // The web-safe greys from index 216 rise by 8, so entry 247 is (247 - 216) x 8 = 248.
    const Case cases[] = {
        {"halftone(2) 1", halftone2, 64, 1, {85, 0, 0}},
        {"halftone(2) 4", halftone2, 64, 4, {0, 85, 0}},
        {"halftone(2) 16", halftone2, 64, 16, {0, 0, 85}},
        {"halftone(2) 63", halftone2, 64, 63, {255, 255, 255}},
        {"halftone(0) 7", halftone0, 8, 7, {255, 255, 255}},
        {"halftone(1) 1", halftone1, 27, 1, {128, 0, 0}},
        {"halftone(4) 215", halftone4, 216, 215, {255, 255, 255}},
        {"halftone(4) 1", halftone4, 216, 1, {51, 0, 0}},
        {"web-safe 8", websafe, 256, 8, {51, 0, 0}},
        {"web-safe 215", websafe, 256, 215, {204, 255, 255}},
        {"web-safe 216", websafe, 256, 216, {0, 0, 0}},
        {"web-safe 217", websafe, 256, 217, {8, 8, 8}},
        {"web-safe 247", websafe, 256, 247, {248, 248, 248}},
        {"web-safe 7", websafe, 256, 7, {192, 192, 192}},
        {"web-safe 249", websafe, 256, 249, {255, 0, 0}},
        {"web-safe 255", websafe, 256, 255, {255, 255, 255}},
        {"spectrum 0", spectrum, 256, 0, {255, 255, 255}},
        {"spectrum 15", spectrum, 256, 15, {0, 0, 0}},
        {"spectrum 16", spectrum, 256, 16, {255, 217, 217}},
        {"spectrum 24", spectrum, 256, 24, {255, 0, 0}},
        {"spectrum 31", spectrum, 256, 31, {76, 0, 0}},
        {"spectrum 40", spectrum, 256, 40, {255, 102, 0}},
        {"spectrum 255", spectrum, 256, 255, {76, 0, 30}},
        {"EGA 7", ega, 16, 7, {192, 192, 192}},
        {"EGA 12", ega, 16, 12, {0, 0, 255}},
        {"XP basic 14", xp, 33, 14, {0, 131, 215}},
        {"XP basic 32", xp, 33, 32, {0, 0, 0}},
        {"grey(1) 3", grey1, 16, 3, {51, 51, 51}},
        {"grey(0) 1", grey0, 2, 1, {255, 255, 255}},
        {"grey(2) 200", grey2, 256, 200, {200, 200, 200}},
    };
    for (const Case& c : cases) {
        cPalette p;
        c.make(p);
        EXPECT_EQ(p.Entries(), c.entries) << c.name;
        EXPECT_EQ(At(p, c.index), c.color) << c.name;
        EXPECT_EQ(p.lpPalette()[c.index * 4 + 3], 0) << c.name;
    }
}

// Entries 8 to 215 are 208 slots, just enough for the 6 x 6 x 6 cube without its 8 corners.
// Counting how often each cube colour turns up catches both a duplicate and a gap.
TEST(cPalette, WebsafeCubeHoldsEveryNonCornerColourOnce) {
    cPalette p;
    p.CreateWebsafe();
    std::vector<int> seen(6 * 6 * 6, 0);
    for (int i = 8; i <= 215; ++i) {
        const PaletteColor c = At(p, i);
        // These stop the test before the divisions below, which would round a value such as 52
        // down to a valid level and hide the error.
        ASSERT_EQ(c.red % 51, 0);
        ASSERT_EQ(c.green % 51, 0);
        ASSERT_EQ(c.blue % 51, 0);
        // Red is the lowest base-6 digit: (204, 255, 255) counts at (5 x 6 + 5) x 6 + 4 = 214.
        ++seen[(c.blue / 51 * 6 + c.green / 51) * 6 + c.red / 51];
    }
    int corners = 0;
    for (int v = 0; v < 216; ++v) {
        const bool corner = (v % 6 == 0 || v % 6 == 5) && ((v / 6) % 6 == 0 || (v / 6) % 6 == 5) &&
                            (v / 36 == 0 || v / 36 == 5);
        EXPECT_EQ(seen[v], corner ? 0 : 1) << v;
        corners += corner;
    }
    EXPECT_EQ(corners, 8);
}

TEST(cPalette, HsvConversionByHueSector) {
    struct Case {
        int32_t h, s, v;
        PaletteColor rgb;
    };
    // Hue is in degrees, saturation and value in percent. Half intensities round up: value 50 is
    // 127.5 and becomes 128, and so does the red at hue 90. Hue 400 is not wrapped round to 40 but
    // gives black.
    const Case cases[] = {
        {0, 0, 100, {255, 255, 255}}, {120, 100, 100, {0, 255, 0}}, {240, 100, 100, {0, 0, 255}},
        {180, 100, 50, {0, 128, 128}}, {300, 100, 100, {255, 0, 255}}, {90, 100, 100, {128, 255, 0}},
        {400, 100, 100, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(HSVToRGB(c.h, c.s, c.v), c.rgb) << c.h << "," << c.s << "," << c.v;
}

TEST(cPalette, GreyScaleDetection) {
    cPalette p;
    p.CreateGreyScale(1);
    EXPECT_TRUE(p.IsGreyScale());
    p.CreateEGA();
    EXPECT_FALSE(p.IsGreyScale());
    p.Initialize(0);
    EXPECT_FALSE(p.IsGreyScale());
    cPalette never;
    EXPECT_FALSE(never.IsGreyScale());
}

TEST(cPalette, NearestEntryRule) {
    cPalette ega;
    ega.CreateEGA();
    // No explicit BuildLogicalPalette is needed here, because CreateEGA leaves the lookup ready.
    EXPECT_EQ(ega.ClosestIndex(250, 10, 10), 9);
    EXPECT_EQ(ega.ClosestIndex(255, 0, 0), 9);
    EXPECT_EQ(ega.ClosestIndex(0, 0, 255), 12);
    EXPECT_EQ(ega.ClosestColor(200, 190, 180), (PaletteColor{192, 192, 192}));

    // Ties go to the lowest index; only the entries counted at the last
    // BuildLogicalPalette take part.
    cPalette p;
    p.Initialize(3);
    p.SetRgbR(0, 10);
    p.SetRgbR(1, 30);
    p.SetRgbR(2, 20);
    p.BuildLogicalPalette();
    EXPECT_EQ(p.ClosestIndex(20, 0, 0), 2);
    EXPECT_EQ(p.ClosestIndex(25, 0, 0), 1);  // 30 and 20 tie at 25: index 1
    p.SetRgbR(1, 25);                          // not rebuilt: the lookup is unchanged
    // The lookup still holds 10, 30 and 20, so 24 is nearest to 20 at index 2. With the new 25 in
    // effect the answer would be 1.
    EXPECT_EQ(p.ClosestIndex(24, 0, 0), 2);
    // Takes the 20 at index 2 out of the count. The rebuild also picks up the 25, which lies 5
    // from the query while the 10 lies 10 away.
    p.SetEntries(2);
    p.BuildLogicalPalette();
    EXPECT_EQ(p.ClosestIndex(20, 0, 0), 1);

    cPalette none;
    EXPECT_EQ(none.ClosestIndex(1, 2, 3), 0);
    none.Initialize(5);
    EXPECT_EQ(none.ClosestIndex(1, 2, 3), 0);
}

TEST(cPalette, EntriesOutsideTheTableAreRefused) {
    cPalette p;
    p.Initialize(300);
    EXPECT_EQ(p.Entries(), 0);
    p.SetEntries(256);
    EXPECT_EQ(p.Entries(), 256);
    p.SetEntries(257);
    EXPECT_EQ(p.Entries(), 256);
    p.SetEntries(-1);
    EXPECT_EQ(p.Entries(), 256);
    cPalette uninitialised;
    // Before Initialize there is no table: the write is dropped, the read gives 0 and the pointer
    // is null.
    uninitialised.SetRgbG(3, 7);
    EXPECT_EQ(uninitialised.rgbG(3), 0);
    EXPECT_EQ(uninitialised.lpPalette(), nullptr);
}

TEST(cPalette, SortByLuminanceBrightestFirst) {
    cPalette p;
    // Entry 0 stays black and must move from first to last. The numbers below match the usual luma
    // weights: 255 x 0.299 = 76.2 for red and 255 x 0.114 = 29.1 for blue.
    p.Initialize(4);
    p.SetRgbR(1, 255), p.SetRgbG(1, 255), p.SetRgbB(1, 255);  // white
    p.SetRgbR(2, 255);                                        // red (76)
    p.SetRgbB(3, 255);                                        // blue (29)
    p.SortPalette();
    EXPECT_EQ(At(p, 0), (PaletteColor{255, 255, 255}));
    EXPECT_EQ(At(p, 1), (PaletteColor{255, 0, 0}));
    EXPECT_EQ(At(p, 2), (PaletteColor{0, 0, 255}));
    EXPECT_EQ(At(p, 3), (PaletteColor{0, 0, 0}));
}

TEST(cPalette, JascTextExactlyAndBack) {
    cPalette p;
    p.CreateGreyScale(0);
    // Lines are separated by CR LF, and the last one has no line end. The third line is the entry
    // count, which the reader checks against the colour lines.
    EXPECT_EQ(p.JASCText(), "JASC-PAL\r\n0100\r\n2\r\n0 0 0\r\n255 255 255");

    const auto file = TestTempDir() / "bw.pal";
    ASSERT_TRUE(p.SaveToJASCFile(file.u16string()));
    const std::vector<uint8_t> bytes = ReadBytes(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "JASC-PAL\r\n0100\r\n2\r\n0 0 0\r\n255 255 255");

    cPalette q;
    ASSERT_TRUE(q.LoadFromJASCFile(file.u16string()));
    EXPECT_EQ(q.Entries(), 2);
    EXPECT_EQ(At(q, 1), (PaletteColor{255, 255, 255}));
    EXPECT_EQ(At(q, 0), (PaletteColor{0, 0, 0}));
}

TEST(cPalette, SavingReplacesAnExistingFile) {
    const auto file = TestTempDir() / "replace.pal";
    // The old content is much longer than the EGA text, so a save that only overwrote the start
    // would leave a tail of x and fail the comparison.
    WriteBytes(file, std::vector<uint8_t>(5000, 'x'));
    cPalette p;
    p.CreateEGA();
    ASSERT_TRUE(p.SaveToJASCFile(file.u16string()));
    const std::vector<uint8_t> bytes = ReadBytes(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), p.JASCText());
    for (const auto& entry : std::filesystem::directory_iterator(TestTempDir()))
        EXPECT_NE(entry.path().extension(), ".tmp") << "left behind: " << entry.path();
    EXPECT_FALSE(p.SaveToJASCFile((TestTempDir() / "no-such-folder" / "x.pal").u16string()));
}

TEST(cPalette, JascFilesFromOutside) {
    std::string many = "JASC-PAL\r\n0100\r\n256";
    for (int i = 0; i < 257; ++i) many += "\r\n1 2 3";
    struct Case {
        const char* what;
        std::string text;
        bool result;
        bool touched;  // the palette was replaced
        int16_t entries;
    };
    // Failures come in two kinds. A bad header, version, line ending or count, or too many colour
    // lines, leaves the old palette alone. A bad channel or too few lines shows up only after the
    // palette has taken the declared count. The empty line and the one with two spaces are passed
    // over, leaving 7 8 9 to fill the single entry.
    const Case cases[] = {
        {"count 3, two lines", "JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n4 5 6", false, true, 3},
        {"skipped odd lines", "JASC-PAL\r\n0100\r\n1\r\n\r\n1  2 3\r\n7 8 9\r\n", true, true, 1},
        {"lower-case header", "jasc-pal\r\n0100\r\n1\r\n1 2 3", false, false, 0},
        {"wrong version", "JASC-PAL\r\n0101\r\n1\r\n1 2 3", false, false, 0},
        {"LF lines", "JASC-PAL\n0100\n1\n1 2 3", false, false, 0},
        {"count above 256", "JASC-PAL\r\n0100\r\n257\r\n1 2 3", false, false, 0},
        {"count not a number", "JASC-PAL\r\n0100\r\nzwei\r\n1 2 3", false, false, 0},
        {"257 colour lines", many, false, false, 0},
        {"channel above 255", "JASC-PAL\r\n0100\r\n1\r\n1 256 3", false, true, 1},
        {"channel not a number", "JASC-PAL\r\n0100\r\n1\r\n1 -2 3", false, true, 1},
        {"empty", "", false, false, 0},
    };
    for (const Case& c : cases) {
        cPalette p;
        p.CreateEGA();
        EXPECT_EQ(p.LoadFromJASCText(c.text), c.result) << c.what;
        EXPECT_EQ(p.Entries(), c.touched ? c.entries : 16) << c.what;
    }
    // A load that returns false for lack of lines keeps the colours it did read and leaves the
    // rest black.
    cPalette two;
    two.LoadFromJASCText("JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n4 5 6");
    EXPECT_EQ(At(two, 1), (PaletteColor{4, 5, 6}));
    EXPECT_EQ(At(two, 2), (PaletteColor{0, 0, 0}));

    cPalette missing;
    EXPECT_FALSE(missing.LoadFromJASCFile((TestTempDir() / "missing.pal").u16string()));
}

// --- octree

namespace {
// Builds a one-row picture with colour i at x = i, so the list order is the pixel order.
// EXPECT_TRUE is used since the ASSERT macros return without a value and do not compile in a
// function that returns one.
cDIB ImageOf(const std::vector<PaletteColor>& colors) {
    cDIB dib;
    EXPECT_TRUE(dib.Create(static_cast<int32_t>(colors.size()), 1, 32));
    for (size_t i = 0; i < colors.size(); ++i)
        Put32(dib, static_cast<int32_t>(i), 0, colors[i].red, colors[i].green, colors[i].blue);
    return dib;
}
}  // namespace

TEST(Octree, OneColourGivesThatColour) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(7, 5, 32));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) Put32(dib, x, y, 12, 200, 99);
    cPalette p;
    // The average of 35 equal pixels has to be exact. The count becomes the requested 255 even
    // though only one leaf exists, and the other entries are black.
    p.CreateOptimal(dib, 255, 8);
    EXPECT_EQ(p.Entries(), 255);
    EXPECT_EQ(At(p, 0), (PaletteColor{12, 200, 99}));
    for (int i = 1; i < 256; ++i) EXPECT_EQ(At(p, i), (PaletteColor{0, 0, 0})) << i;
    p.CreateOptimal(dib, 1, 6);
    EXPECT_EQ(p.Entries(), 1);
    EXPECT_EQ(At(p, 0), (PaletteColor{12, 200, 99}));
}

TEST(Octree, LeavesFollowTheSplitsAndLevels) {
    cPalette p;
    // One level: nothing can be folded, so three leaves remain in node order.
    p.CreateOptimal(ImageOf({{0, 0, 0}, {255, 0, 0}, {255, 255, 255}}), 2, 1);
    // The count is the requested 2, while the third leaf is still stored behind it at index 2.
    EXPECT_EQ(p.Entries(), 2);
    EXPECT_EQ(At(p, 0), (PaletteColor{0, 0, 0}));
    EXPECT_EQ(At(p, 1), (PaletteColor{255, 0, 0}));
    EXPECT_EQ(At(p, 2), (PaletteColor{255, 255, 255}));

    // 128 falls into the lower half of the first split, 129 into the upper.
    p.CreateOptimal(ImageOf({{128, 0, 0}, {0, 0, 0}}), 8, 1);
    EXPECT_EQ(At(p, 0), (PaletteColor{64, 0, 0}));  // one leaf holding both
    p.CreateOptimal(ImageOf({{129, 0, 0}, {0, 0, 0}}), 8, 1);
    // Leaves appear in the order in which the pixels first reached them: 129 precedes black
    // because it comes first in the row.
    EXPECT_EQ(At(p, 0), (PaletteColor{129, 0, 0}));
    EXPECT_EQ(At(p, 1), (PaletteColor{0, 0, 0}));

    // Six levels put (10,10,10) and (11,11,11) in one leaf (10.5 -> 10),
    // eight levels keep them apart.
    p.CreateOptimal(ImageOf({{10, 10, 10}, {11, 11, 11}}), 256, 6);
    EXPECT_EQ(At(p, 0), (PaletteColor{10, 10, 10}));
    EXPECT_EQ(At(p, 1), (PaletteColor{0, 0, 0}));
    p.CreateOptimal(ImageOf({{10, 10, 10}, {11, 11, 11}}), 256, 8);
    EXPECT_EQ(At(p, 0), (PaletteColor{10, 10, 10}));
    EXPECT_EQ(At(p, 1), (PaletteColor{11, 11, 11}));
}

TEST(Octree, OtherImagesAndArgumentsLeaveThePalette) {
    cDIB eight;
    ASSERT_TRUE(eight.Create(4, 4, 8));
    cDIB one = ImageOf({{1, 2, 3}});
    // The refused calls share one palette with nothing reset in between. The count alone would not
    // do as a check, since an accepted call with 16 colours also gives 16; entry 9 still being EGA
    // red settles it.
    cPalette p;
    p.CreateEGA();
    p.CreateOptimal(eight, 16, 8);
    p.CreateOptimal(one, 0, 8);
    p.CreateOptimal(one, 257, 8);
    p.CreateOptimal(one, 16, 9);
    p.CreateOptimal(cDIB(), 16, 8);
    EXPECT_EQ(p.Entries(), 16);
    EXPECT_EQ(At(p, 9), (PaletteColor{255, 0, 0}));
}

TEST(Octree, NoisyPicturesStayWithinTheColourCount) {
    std::mt19937 random(7);
    for (int32_t colors : {2, 16, 255, 256}) {
        cDIB dib;
        ASSERT_TRUE(dib.Create(97, 61, 32));
        for (int y = 0; y < 61; ++y)
            for (int x = 0; x < 97; ++x)
                Put32(dib, x, y, static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                      static_cast<uint8_t>(random()));
        cPalette p;
        p.CreateOptimal(dib, colors, 8);
        EXPECT_EQ(p.Entries(), colors);
        // Colours found beyond the count would show up as non-black entries
        // past it. The root's eight children are never folded, so up to
        // eight colours remain for smaller counts.
        for (int i = std::max(colors, 8); i < 256; ++i) EXPECT_EQ(At(p, i), (PaletteColor{0, 0, 0})) << colors << " " << i;
    }
}

#ifndef _WIN32
namespace {
// PSNR of a picture against its reduction to a palette (nearest entry).
double Psnr(const std::vector<uint8_t>& rgba, const std::vector<uint8_t>& reduced) {
    double sum = 0;
    size_t n = 0;
    // Steps over whole pixels of four bytes and compares the first three, so alpha has no
    // influence. Both vectors must have the same length, which the caller asserts first.
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c, ++n) {
            const double d = static_cast<double>(rgba[i + c]) - reduced[i + c];
            sum += d * d;
        }
    // An error of 1 in every channel gives a mean of 1 and 10 x log10(65025) = 48.1 dB. Identical
    // pictures divide by zero and yield infinity, which still compares as the better result.
    return 10 * std::log10(255.0 * 255.0 / (sum / static_cast<double>(n)));
}

// Runs the tool twice, first for the size and then for raw RGBA bytes. The source goes into the
// command line as is, which lets the caller append options to the picture name. A failed run gives
// an empty vector.
std::vector<uint8_t> Decode(const std::string& source, int32_t& w, int32_t& h) {
    const auto size = RunTool("convert " + source + " -format '%w %h' info:");
    if (!size || std::sscanf(size->c_str(), "%d %d", &w, &h) != 2) return {};
    const auto pixels = RunTool("convert " + source + " -depth 8 rgba:-");
    return pixels ? std::vector<uint8_t>(pixels->begin(), pixels->end()) : std::vector<uint8_t>{};
}
}  // namespace

TEST(Octree, QualityIsCloseToImageMagick) {
    REQUIRE_TOOL("convert");
    for (const char* picture : {"rose:", "logo:"}) {
        int32_t w = 0, h = 0;
        const std::vector<uint8_t> rgba = Decode(picture, w, h);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(w) * h * 4) << picture;
        int32_t w2 = 0, h2 = 0;
        // Dithering is turned off because it trades a higher error per pixel for smoother areas
        // and would make the comparison unequal.
        const std::vector<uint8_t> magick = Decode(std::string(picture) + " +dither -colors 256", w2, h2);
        ASSERT_EQ(magick.size(), rgba.size()) << picture;

        cDIB dib = Dib32FromRgba(w, h, rgba);
        cPalette p;
        p.CreateOptimal(dib, 256, 8);
        std::vector<uint8_t> ours(rgba.size());
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const PaletteColor c = p.ClosestColor(rgba[i], rgba[i + 1], rgba[i + 2]);
            ours[i] = c.red, ours[i + 1] = c.green, ours[i + 2] = c.blue;
        }
        const double ourPsnr = Psnr(rgba, ours);
        const double magickPsnr = Psnr(rgba, magick);
        std::printf("%s: octree %.2f dB, ImageMagick %.2f dB\n", picture, ourPsnr, magickPsnr);
        // A loss of 3 dB corresponds to about twice the mean squared error (10 to the power 0.3 is
        // 2.0).
        EXPECT_GE(ourPsnr, magickPsnr - 3.0) << picture << ": ours " << ourPsnr << " dB, ImageMagick " << magickPsnr;
    }
}
#endif
