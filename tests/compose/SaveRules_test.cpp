/*
 * Checks the decisions that surround saving a composed picture: whether to save at all, with which
 * writer and resolution, what to ask before overwriting, what text to append and which settings
 * apply. The rules are called as plain functions with their inputs as arguments, so no file is
 * written and the tests can run in any order. Most of them are tables of input and expected
 * answer, and a new writer or setting needs its row here. Stored settings are simulated by a map
 * behind a lookup callback.
 */
#include <gtest/gtest.h>

#include <map>

#include "compose/SaveRules.h"

namespace {

// The first call meets all three conditions; each of the others breaks exactly one of them.
TEST(SaveRules, SavesOnlyOutsideADragWithAPathWhenAsked) {
    EXPECT_TRUE(SaveRequested(false, u"C:\\out\\a.png", true));
    EXPECT_FALSE(SaveRequested(true, u"C:\\out\\a.png", true));
    EXPECT_FALSE(SaveRequested(false, u"", true));
    EXPECT_FALSE(SaveRequested(false, u"C:\\out\\a.png", false));
}

// Indexes 1 to 9 have a resolution. Index 0 and those on either side of the table, -1 and 10, give
// 0.
TEST(SaveRules, ResolutionTable) {
    const std::pair<int32_t, float> cases[] = {{0, 0},     {1, 72},    {2, 96},    {3, 300},  {4, 600},
                                               {5, 1200},  {6, 1600},  {7, 2000},  {8, 2400}, {9, 3000},
                                               {10, 0},    {-1, 0}};
    for (const auto& [index, dpi] : cases) EXPECT_EQ(ResolutionForIndex(index), dpi) << index;
}

// Extensions are passed without their dot. The longer spellings "jpeg" and "tiff" have no writer,
// nor has a whole path that holds no extension.
TEST(SaveRules, WriterByExtension) {
    struct Case {
        const char16_t* extension;
        bool border;
        SaveWriter writer;
    };
    const Case cases[] = {
        {u"png", false, SaveWriter::Png},     {u"jpg", false, SaveWriter::Jpeg},
        {u"tga", false, SaveWriter::Tga},     {u"tif", false, SaveWriter::Tiff},
        {u"bmp", false, SaveWriter::Bitmap},  {u"ico", false, SaveWriter::Icon},
        {u"gif", false, SaveWriter::Gif},     {u"gif", true, SaveWriter::AnimatedGif},
        {u"png", true, SaveWriter::Png},      // the border only changes GIFs
        {u"jpeg", false, SaveWriter::None},   {u"tiff", false, SaveWriter::None},
        {u"", false, SaveWriter::None},       {u"c:\\out\\noextension", false, SaveWriter::None},
    };
    // A failure prints the length of the extension rather than its text.
    for (const Case& c : cases)
        EXPECT_EQ(WriterForExtension(c.extension, c.border), c.writer) << std::u16string(c.extension).size();
}

// Either sign is enough: a mask named as a GIF, in any letter case, that is in the folder, or the
// value 9 as the last argument. With 9 the name does not matter, as "pack.spz" shows.
TEST(SaveRules, GifBorderSigns) {
    EXPECT_TRUE(GifBorderInForce(u"snow.gif", true, 0));
    EXPECT_TRUE(GifBorderInForce(u"Snow.GIF", true, 0));
    EXPECT_FALSE(GifBorderInForce(u"snow.gif", false, 0));  // named but not in the Mask folder
    EXPECT_FALSE(GifBorderInForce(u"frame.png", true, 0));
    EXPECT_FALSE(GifBorderInForce(u"", false, 0));
    EXPECT_TRUE(GifBorderInForce(u"", false, 9));  // the mask picture came from a GIF
    EXPECT_TRUE(GifBorderInForce(u"pack.spz", true, 9));
}

TEST(SaveRules, QuestionsAndTrailerByWriter) {
    // The two GIF writers differ in the question: only the animated one asks its own. Besides
    // None, Tga is the one writer without a trailer.
    const std::map<SaveWriter, std::pair<bool, bool>> expected = {
        // own question, trailer
        {SaveWriter::None, {false, false}},       {SaveWriter::Png, {false, true}},
        {SaveWriter::Jpeg, {false, true}},        {SaveWriter::Tga, {false, false}},
        {SaveWriter::Tiff, {true, true}},         {SaveWriter::Bitmap, {false, true}},
        {SaveWriter::Icon, {true, true}},         {SaveWriter::AnimatedGif, {true, true}},
        {SaveWriter::Gif, {false, true}},
    };
    for (const auto& [writer, flags] : expected) {
        EXPECT_EQ(AsksOwnQuestion(writer), flags.first) << static_cast<int>(writer);
        EXPECT_EQ(GetsOutputInfoTag(writer), flags.second) << static_cast<int>(writer);
    }
    // The path comes first, on a line of its own, then the question as it was passed in.
    EXPECT_EQ(OwnOverwriteQuestion(u"C:\\out\\a.ico", u"存在同名文件，是否覆盖已经存在的文件？"),
              u"C:\\out\\a.ico\r\n存在同名文件，是否覆盖已经存在的文件？");
}

TEST(SaveRules, TrailerTextAndFolder) {
    // Title and home page take a line each, then follow an empty line and the file name without
    // its folder. The size is written width first, and no line end closes the text.
    EXPECT_EQ(OutputInfoText(u"Quillmara 3.9.7 beta", u"https://brantwyk.example/quillmara",
                             u"C:\\out\\photo.png", 240, 320),
              u"Quillmara 3.9.7 beta\r\nhttps://brantwyk.example/quillmara\r\n\r\nphoto.png [240x320]");
    // A path without a folder is its own file name.
    EXPECT_EQ(OutputInfoText(u"T", u"H", u"a.jpg", 1, 2), u"T\r\nH\r\n\r\na.jpg [1x2]");

    // The folder gets a closing backslash only if it lacks one. With the flag set the result is
    // empty whatever the folder.
    EXPECT_EQ(OutputFolderToPrepare(false, u"C:\\out"), u"C:\\out\\");
    EXPECT_EQ(OutputFolderToPrepare(false, u"C:\\out\\"), u"C:\\out\\");
    EXPECT_EQ(OutputFolderToPrepare(true, u"C:\\out"), u"");
}

TEST(SaveRules, SettingsWithTheirDefaults) {
    using Stored = std::map<std::u16string, std::u16string>;
    struct Case {
        const char* what;
        Stored stored;
        // Filled by position, so the rows depend on the order of the members in SaveSettings.
        SaveSettings expected;
    };
    const Case cases[] = {
        {"nothing stored: the defaults", {}, {0, 85, true, false, true, u"", u"https://brantwyk.example/quillmara"}},
        {"every value stored",
         {{u"ImageDPI", u"3"}, {u"ImageQuality", u"60"}, {u"TGACompress", u"False"}, {u"IconFormat", u"True"},
          {u"GIFTransparent", u"false"}, {u"ImageMask", u"snow.gif"}, {u"HomePage", u"http://x"}},
         {300, 60, false, true, false, u"snow.gif", u"http://x"}},
        // An index past the table gives no resolution; a quality without a
        // leading number reads 0; a flag that is none keeps its default.
        {"texts that do not read",
         {{u"ImageDPI", u"12"}, {u"ImageQuality", u"high"}, {u"TGACompress", u"maybe"}},
         {0, 0, true, false, true, u"", u"https://brantwyk.example/quillmara"}},
    };
    for (const Case& c : cases) {
        // The lookup hands back the default it is given when nothing is stored. The first case
        // therefore checks the defaults that ReadSaveSettings itself supplies, and stored values
        // take the same path as texts.
        const SaveSettings s = ReadSaveSettings([&](std::u16string_view name, std::u16string_view byDefault) {
            const auto it = c.stored.find(std::u16string(name));
            return it == c.stored.end() ? std::u16string(byDefault) : it->second;
        });
        const SaveSettings& e = c.expected;
        // This is the resolution and not the stored index: "3" becomes 300 through the table.
        EXPECT_EQ(s.Dpi, e.Dpi) << c.what;
        EXPECT_EQ(s.Quality, e.Quality) << c.what;
        EXPECT_EQ(s.TgaCompress, e.TgaCompress) << c.what;
        EXPECT_EQ(s.IconFormat, e.IconFormat) << c.what;
        EXPECT_EQ(s.GifTransparent, e.GifTransparent) << c.what;
        EXPECT_EQ(s.ImageMask, e.ImageMask) << c.what;
        EXPECT_EQ(s.HomePage, e.HomePage) << c.what;
    }
}

}  // namespace
