// What a composition settles before it draws: which files are read, the
// output size, the picture area and the default save path.
#include <gtest/gtest.h>

#include "compose/CompositionPreparation.h"

namespace {
// Checks four functions that turn texts into a decision, a size or a path, with no composition or
// host set up. Each table row is independent, and a failure names its row. The own-size text is
// handed to OutputSizeFromText by the caller, so the same words in another language are read as an
// ordinary size text and give 0 x 0. PictureAreaFromText is not told it and treats it as a text
// without a size.
const std::u16string kOwnSize = u"原始尺寸";

// The words are matched inside the extension and in either case, so "jpgx" passes. A true result
// speaks for the name only, not for what the file holds.
TEST(OpeningRule, PictureWordsAnywhereInTheExtension) {
    struct Case {
        const char16_t* path;
        bool read;
    } cases[] = {
        {u"D:\\pics\\PHOTO.JPG", true},   {u"a.jpgx", true},          {u"scan.TIFF", true},
        {u"clip.emf", true},              {u"old.dib", true},         {u"x.tga", true},
        {u"app.ICO", true},               {u"arrow.cur", true},       {u"", false},
        {u"notes.txt", false},            {u"movie.mp4", false},
        {u"C:\\png\\noext", true},        // no "." at all: the whole path is searched
        {u"C:\\gifs.d\\readme", false},   // the text after the folder's dot: "d\readme"
        {u"nodot", false},
    };
    for (const Case& c : cases) EXPECT_EQ(NamesReadablePicture(c.path), c.read) << testing::PrintToString(std::u16string(c.path));
}

// A percentage may stand on either side of its sign, and the result is cut off, not rounded: 150%
// of 5 is 7.5 and gives 7. With "AxB" a missing side becomes 0 while the other is kept.
TEST(OutputSize, FromTheSizeText) {
    const PixelSize source{801, 601};
    struct Case {
        const char16_t* text;
        // No value means there is no source at all; 0 x 0 is a source that did not decode, and it
        // passes through as a size.
        std::optional<PixelSize> source;
        // No value tells the caller to leave the output size alone, which differs from a result of
        // 0 x 0.
        std::optional<PixelSize> size;
    } cases[] = {
        {u"800x600", source, PixelSize{800, 600}},
        {u"800x600", std::nullopt, PixelSize{800, 600}},
        {u"800x", source, PixelSize{800, 0}},
        {u"x600", source, PixelSize{0, 600}},
        {u"640X480", source, PixelSize{640, 480}},      // split at the first x in either case
        {u"10x20x30", source, PixelSize{10, 20}},
        {u"abc", source, PixelSize{0, 0}},
        {u"", source, PixelSize{0, 0}},
        {u"50%", source, PixelSize{400, 300}},           // 40050 / 100, 30050 / 100
        {u"33.3%", PixelSize{601, 601}, PixelSize{200, 200}},
        {u"%150", PixelSize{3, 5}, PixelSize{4, 7}},     // 450 / 100, 750 / 100
        {u"50%", std::nullopt, std::nullopt},            // no source: the size stays
        {u"原始尺寸", source, source},
        {u"原始尺寸", std::nullopt, std::nullopt},
        {u"原始尺寸", PixelSize{0, 0}, PixelSize{0, 0}}, // a source that did not decode
        {u"Original size", source, PixelSize{0, 0}},     // the own-size text of another language
    };
    for (const Case& c : cases) EXPECT_EQ(OutputSizeFromText(c.text, kOwnSize, c.source), c.size) << testing::PrintToString(std::u16string(c.text));
}

// An area of 0 x 0, or a text with no size in it, stands for the whole output.
TEST(OutputSize, PictureArea) {
    const PixelSize output{800, 600};
    EXPECT_EQ(PictureAreaFromText(u"300x200", output), (PixelSize{300, 200}));
    EXPECT_EQ(PictureAreaFromText(u"300X200", output), (PixelSize{300, 200}));
    EXPECT_EQ(PictureAreaFromText(u"0x0", output), output);
    EXPECT_EQ(PictureAreaFromText(kOwnSize, output), output);
    EXPECT_EQ(PictureAreaFromText(u"", output), output);
}

// The name is built as base name, tag, product tag, extension. With a mask set its tag replaces
// the size; an icon drops the size but keeps the mask's tag. Only a dot after the last backslash
// ends the base name, so "my.pics\photo" stays "photo".
TEST(OutputPath, BaseSizeTagProductTagAndExtension) {
    OutputPathParts base;
    base.SourcePath = u"D:\\pics\\photo.jpg";
    base.SourceExists = true;
    base.FormatIndex = 1;
    base.OutputFolder = u"C:\\out";
    base.SizeText = u"800x600";
    base.MaskTag = u"大头帖";
    base.ProductTag = u"_Quillmara";
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so a row can change
        // only the parts it is handed.
        void (*change)(OutputPathParts&);
        const char16_t* path;
    } cases[] = {
        {"plain", [](OutputPathParts&) {}, u"C:\\out\\photo_800x600_Quillmara.png"},
        {"beside the source", [](OutputPathParts& p) { p.OutputToSource = true; }, u"D:\\pics\\photo_800x600_Quillmara.png"},
        {"folder with backslash", [](OutputPathParts& p) { p.OutputFolder = u"C:\\out\\"; }, u"C:\\out\\photo_800x600_Quillmara.png"},
        {"icon", [](OutputPathParts& p) { p.FormatIndex = 6; }, u"C:\\out\\photo_Quillmara.ico"},
        {"mask", [](OutputPathParts& p) { p.MaskSet = true; }, u"C:\\out\\photo_大头帖_Quillmara.png"},
        {"mask, icon", [](OutputPathParts& p) { p.MaskSet = true; p.FormatIndex = 6; }, u"C:\\out\\photo_大头帖_Quillmara.ico"},
        {"jpeg for any other index", [](OutputPathParts& p) { p.FormatIndex = 9; }, u"C:\\out\\photo_800x600_Quillmara.jpg"},
        {"two dots", [](OutputPathParts& p) { p.SourcePath = u"D:\\pics\\a.b.gif"; }, u"C:\\out\\a.b_800x600_Quillmara.png"},
        {"dot in a folder only", [](OutputPathParts& p) { p.SourcePath = u"D:\\my.pics\\photo"; }, u"C:\\out\\photo_800x600_Quillmara.png"},
        {"dot in a folder only, beside the source",
         [](OutputPathParts& p) { p.SourcePath = u"D:\\my.pics\\photo"; p.OutputToSource = true; },
         u"D:\\my.pics\\photo_800x600_Quillmara.png"},
        {"no source", [](OutputPathParts& p) { p.SourcePath.clear(); }, u""},
        {"source gone", [](OutputPathParts& p) { p.SourceExists = false; }, u""},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh copy, so one row's change never reaches the next.
        OutputPathParts parts = base;
        c.change(parts);
        EXPECT_EQ(DefaultOutputPath(parts), c.path) << c.what;
    }
}
}  // namespace
