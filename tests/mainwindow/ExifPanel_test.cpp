// The EXIF list's rows from pictures tagged by exiftool
// (tests/fixtures/mainwindow/exif/README.md).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "base/LocaleFormat.h"
#include "image/cExif.h"
#include "mainwindow/ExifPanel.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error, so the caller has to check for
// emptiness. Binary mode matters because text mode on Windows would alter CR LF pairs and stop at
// a 0x1A byte inside the picture.
std::vector<uint8_t> Fixture(const char* name) {
    std::ifstream in(std::string(QM_FIXTURE_DIR "/mainwindow/exif/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExifPanelRowsTest : public ::testing::Test {
protected:
    // Pins the two inputs the row texts depend on, the language table and the locale formats, so
    // the close caption, the dates and the version read the same on any machine.
    void SetUp() override {
        FillLanguageTexts(Language(), nullptr, u"Quillmara", u"Quillmara");
        OverrideLocaleFormats(LocaleFormats{});
    }
    void TearDown() override { OverrideLocaleFormats(std::nullopt); }

    // The emptiness check is an EXPECT because a fatal gtest assertion cannot be used in a
    // function that returns a value. With a missing fixture the test therefore runs on with empty
    // bytes, and the file name in the message tells the cause.
    std::vector<ExifPanelRow> RowsOf(const char* name) {
        const std::vector<uint8_t> bytes = Fixture(name);
        EXPECT_FALSE(bytes.empty()) << name;
        cExif exif;
        exif.LoadFormStream(bytes, u"C:\\pics\\x.jpg");
        return ExifPanelRows(exif);
    }
    // The tag rows only, as (title id, value).
    static std::vector<std::pair<int32_t, std::u16string>> Tags(const std::vector<ExifPanelRow>& rows) {
        std::vector<std::pair<int32_t, std::u16string>> tags;
        for (const ExifPanelRow& r : rows)
            if (r.kind == kRowText) tags.emplace_back(r.titleId, r.value);
        return tags;
    }

    ProgramValuesGuard keep;
};

const ExifPanelRow kHeader{u"0", 390, u"", kRowGroup};

// Whole rows are compared, so a change of key, title id, value, kind or order fails here. The
// later tests look at the text rows only.
TEST_F(ExifPanelRowsTest, MakeAndModelGiveHeaderTwoRowsAndTheCloseRow) {
    const std::vector<ExifPanelRow> rows = RowsOf("make-model.jpg");
    const std::vector<ExifPanelRow> expected = {
        kHeader,
        {u"0", 391, u"Brantwyk Optics", kRowText},
        {u"0", 392, u"QX-100", kRowText},
        {u"Cancel", 0, u"关闭", kRowButton},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(ExifPanelRowsTest, DatesVersionSceneAndBlanks) {
    using Tags_ = std::vector<std::pair<int32_t, std::u16string>>;
    struct Case {
        const char* file;
        Tags_ tags;
    } cases[] = {
        // The taken row alone without DateTime; with both, taken above modified.
        {"taken.jpg", {{399, u"2024/3/5 14:07:09"}}},
        {"taken-modified.jpg", {{399, u"2024/3/5 14:07:09"}, {393, u"2023/12/31 8:30:00"}}},
        // 0230 is 2.3; a scene type outside 0..3 gives no scene row.
        {"version-scene.jpg", {{400, u"2.3"}}},
        // Blanks make no description, but an artist of blanks is shown.
        {"blanks.jpg", {{403, u"   "}}},
        // The comment without its character code (a UTF-16 one, big-endian).
        {"../../exif/comment-unicode-mm.jpg", {{404, u"注释 Ünïcode"}}},
    };
    for (const Case& c : cases) {
        const std::vector<ExifPanelRow> rows = RowsOf(c.file);
        EXPECT_EQ(Tags(rows), c.tags) << c.file;
        // Three is the least a tagged picture can give: the header, one tag and the close row. The
        // check is fatal because front() and back() are undefined on an empty vector.
        ASSERT_GE(rows.size(), 3u) << c.file;
        EXPECT_EQ(rows.front(), kHeader);
        EXPECT_EQ(rows.back().key, u"Cancel");
    }
}

// The same fixture reads 2.3 under the formats from SetUp. Only the separator may differ, which
// shows that it is taken when the rows are built.
TEST_F(ExifPanelRowsTest, TheVersionTakesTheSystemDecimalSeparator) {
    LocaleFormats comma;
    comma.decimal = u",";
    OverrideLocaleFormats(comma);
    EXPECT_EQ(Tags(RowsOf("version-scene.jpg")), (std::vector<std::pair<int32_t, std::u16string>>{{400, u"2,3"}}));
}

// Without a tag to show, the header and the close row are left out too, so an empty list is the
// sign that there is nothing to display.
TEST_F(ExifPanelRowsTest, NoTagsNoRows) {
    EXPECT_TRUE(RowsOf("plain.png").empty());
    EXPECT_TRUE(RowsOf("../../exif/plain.jpg").empty());
    EXPECT_TRUE(RowsOf("../../exif/comment-blank.jpg").empty()) << "a comment of blanks after its code";
    cExif unloaded;
    EXPECT_TRUE(ExifPanelRows(unloaded).empty());
    cExif garbage;
    // A JPEG start marker, then an APP1 marker with only one of its two length bytes: the parser
    // must stop at the end of the data instead of reading the length past it.
    const std::vector<uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xE1, 0x00};
    garbage.LoadFormStream(bytes, u"x.jpg");
    EXPECT_TRUE(ExifPanelRows(garbage).empty());
}

}  // namespace
