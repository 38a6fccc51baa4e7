/*
 * Checks how photo metadata is turned into display texts and back. Pictures come from fixture
 * files, or from TaggedPicture, which wraps a few chosen tags into a JPEG in memory; a getter is
 * then called and its text compared. Dates and decimals depend on the regional format, so the
 * fixture class fixes that format for its tests. The date and decimal helpers are also tested
 * directly. The setter tests are built only off Windows, where changes stay in the picture's own
 * items and can be read back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestPaths.h"
#include "base/LocaleFormat.h"
#include "base/Text.h"
#include "image/ExifTestUtil.h"
#include "image/cExif.h"

namespace {

std::u16string Fixture(const char* name) { return Utf8ToU16(std::string(QM_FIXTURE_DIR "/exif/") + name); }

// A file that cannot be opened gives an empty vector, which the caller has to check for if it
// matters.
std::vector<uint8_t> FixtureBytes(const char* name) {
    std::string path = std::string(QM_FIXTURE_DIR "/exif/") + name;
#ifdef _WIN32
    // Drops the two characters of the drive prefix, so Z:/a/b becomes /a/b for the C++ stream.
    path = path.substr(2);  // the fixture folder's Z: prefix is for Wine's file names
#endif
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Texts in the simplified-Chinese regional format, whatever the machine's.
class ExifTexts : public ::testing::Test {
protected:
    // The format is shared state, so every test on this fixture begins with the defaults and
    // TearDown hands back the machine's own.
    void SetUp() override { OverrideLocaleFormats(LocaleFormats{}); }
    void TearDown() override { OverrideLocaleFormats(std::nullopt); }
};

// Fixtures made with exiftool (see tests/fixtures/exif/README.md), one per
// byte order, loaded from the file and from bytes.
TEST_F(ExifTexts, TagsOfBothByteOrdersComeBackAsDisplayTexts) {
    for (const char* name : {"exif-ii.jpg", "exif-mm.jpg"}) {
        // Both ways of loading must give the same texts, so one list of expectations serves them.
        for (bool fromBytes : {false, true}) {
            SCOPED_TRACE(std::string(name) + (fromBytes ? " from bytes" : " from the file"));
            cExif exif;
            if (fromBytes) {
                const std::vector<uint8_t> bytes = FixtureBytes(name);
                ASSERT_FALSE(bytes.empty());
                ASSERT_TRUE(exif.LoadFormStream(bytes, Fixture(name)));
            } else {
                ASSERT_TRUE(exif.Load(Fixture(name)));
            }
            EXPECT_GT(exif.PropertyCount(), 20);
            EXPECT_EQ(exif.EXIFmake(), u"Brantwyk Optics");
            EXPECT_EQ(exif.EXIFmodel(), u"QX-100");
            EXPECT_EQ(exif.EXIFtaken(), u"2024/3/5 14:07:09");
            EXPECT_EQ(exif.EXIFmodified(), (DateTimeValue{2023, 12, 31, 0, 0, 0}));
            EXPECT_EQ(exif.EXIFFNumber(), u"f/2.8");
            // 51200 lies above 32767, so it comes out right only if the 16-bit value is read as
            // unsigned.
            EXPECT_EQ(exif.EXIFiso(), u"51200");
            EXPECT_EQ(exif.EXIFflash(), u"Flash fired; Auto mode");
            EXPECT_EQ(exif.EXIFlightsource(), u"D65");
            EXPECT_EQ(exif.EXIFscene(), u"Portrait");
            EXPECT_EQ(exif.ExifExposureTime(), u"1/250 s");
            // The shutter speed tag holds an exponent, and 1/256 is 2 to the power of -8. The
            // exposure time above is a plain fraction, which is why the two differ slightly.
            EXPECT_EQ(exif.ExifShutterSpeed(), u"1/256 s");
            EXPECT_EQ(exif.ExifExposureProg(), u"3") << "outside its three rows";
            // Same tag as the line above, read through a fuller table: value 3 has a name here but
            // falls back to the number there.
            EXPECT_EQ(exif.EXIFprogram(), u"Aperture Priority");
            EXPECT_EQ(exif.EXIFversion(), u"2.3");
            EXPECT_EQ(exif.EXIFartist(), u"Ann Example");
            EXPECT_EQ(exif.EXIFcopyright(), u"(c) 2024 Ann");
            EXPECT_EQ(exif.EXIFdescription(), u"Harbour at dusk");
            EXPECT_EQ(exif.EXIFsoftware(), u"Tool 1.0");
            EXPECT_EQ(exif.EXIFxpTitle(), u"Title Text") << "UTF-16 of ASCII letters with the NULs dropped";
            EXPECT_EQ(exif.EXIFdistance(), u"2.5 m");
            EXPECT_EQ(exif.EXIFid(), u"00112233445566778899aabbccddeeff");
            EXPECT_EQ(exif.EXIFcomment(), u"a comment") << "without its character code";
            // A tag the picture does not have gives an empty text.
            EXPECT_EQ(exif.EXIFtitle(), u"");
        }
    }
}

// The UserComment's 8-byte character code says how the rest is written and
// is not shown (fixtures from make-comments.py beside them); the other texts
// keep the text rule, the code included when asked for by tag number.
TEST_F(ExifTexts, UserCommentIsShownWithoutItsCharacterCode) {
    struct Case {
        const char* fixture;
        const char16_t* comment;
    } cases[] = {
        {"comment-ascii.jpg", u"a comment"},
        {"comment-unicode-ii.jpg", u"注释 Ünïcode"},
        {"comment-unicode-mm.jpg", u"注释 Ünïcode"},  // UTF-16 in the file's big-endian order
        {"comment-jis.jpg", u"%3%a%s%H"},            // JIS X 0208 bytes as the other texts read them
        {"comment-undefined.jpg", u"plain text"},    // trailing blanks and NULs trimmed
        {"comment-blank.jpg", u""},                  // a camera's empty comment
        {"comment-text.jpg", u"a comment"},          // a plain text item: no code to take off
    };
    for (const Case& c : cases)
        for (bool fromBytes : {false, true}) {
            SCOPED_TRACE(std::string(c.fixture) + (fromBytes ? " from bytes" : " from the file"));
            cExif exif;
            if (fromBytes) ASSERT_TRUE(exif.LoadFormStream(FixtureBytes(c.fixture), u""));
            else ASSERT_TRUE(exif.Load(Fixture(c.fixture)));
            EXPECT_EQ(exif.EXIFcomment(), c.comment);
        }
    cExif ascii;
    ASSERT_TRUE(ascii.Load(Fixture("comment-ascii.jpg")));
    // Reading by tag number drops the NULs that pad the 8-byte code but keeps its letters, so
    // ASCII runs straight into the comment.
    EXPECT_EQ(ascii.EXIFInfo(kTagComment), u"ASCIIa comment") << "by tag number: the text rule";
}

TEST_F(ExifTexts, PictureWithoutMetadataGivesTheEmptyResults) {
    cExif exif;
    ASSERT_TRUE(exif.Load(Fixture("plain.jpg")));
    // A picture without metadata still loads; having no tags is not a failure.
    EXPECT_EQ(exif.PropertyCount(), 0);
    for (const std::u16string& t :
         {exif.EXIFmake(), exif.EXIFmodel(), exif.EXIFtaken(), exif.EXIFFNumber(), exif.EXIFiso(), exif.EXIFflash(),
          exif.EXIFlightsource(), exif.EXIFscene(), exif.ExifExposureProg(), exif.ExifExposureTime(),
          exif.EXIFversion(), exif.EXIFartist(), exif.EXIFcomment(), exif.EXIFcopyright(), exif.EXIFdescription(),
          exif.EXIFprogram(), exif.ExifShutterSpeed(), exif.EXIFInfo(0)})
        EXPECT_EQ(t, u"");
    // The exception among the text getters: a missing distance is shown as a word, not as an empty
    // text.
    EXPECT_EQ(exif.EXIFdistance(), u"Unknown");
    EXPECT_EQ(exif.EXIFmodified(), DateTimeValue{});

    cExif none;  // nothing loaded
    EXPECT_EQ(none.EXIFmake(), u"");
    EXPECT_EQ(none.PropertyCount(), 0);
    EXPECT_FALSE(none.Load(Fixture("no-such-file.jpg")));
    // With nothing loaded, Save reports failure.
    EXPECT_FALSE(none.Save(u"", 80));
}

TEST(ExifDate, FixedPositionsCarryOverAndNonDates) {
    // Fields past their range carry into the next larger one. Month 13 of 2024 is January 2025,
    // and hour 24 moves day 5 on to day 6. Second 61 becomes one minute and one second. Text
    // without all of its digits in the fixed places gives the zero value.
    struct Case {
        const char16_t* text;
        DateTimeValue expect;
    } cases[] = {
        {u"2024:03:05 14:07:09", {2024, 3, 5, 14, 7, 9}},
        {u"2024:13:05 24:00:00", {2025, 1, 6, 0, 0, 0}},   // month 13, hour 24
        {u"2024:02:30 10:00:61", {2024, 3, 1, 10, 1, 1}},  // leap-year February
        {u"2023:03:00 00:00:00", {2023, 2, 28, 0, 0, 0}},  // day 0
        {u"                   ", {}},                      // blanks
        {u"0000:00:00 00:00:00", {}},                      // the standard's unknown date
        {u"2024:03:05", {}},                               // no time
        {u"2024-03-05 1x:07:09", {}},
        {u"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ExifDateValue(c.text), c.expect) << U16ToUtf8(c.text);
    // The way back, with each field padded by zeros to the fixed width.
    EXPECT_EQ(ExifDateText({2024, 1, 2, 3, 4, 5}), u"2024:01:02 03:04:05");
}

TEST(ExifDate, GeneralTextFollowsTheLocale) {
    LocaleFormats zh;
    // Date pattern, time pattern, the two day-half markers and the decimal sign.
    LocaleFormats us{u"M/d/yyyy", u"h:mm:ss tt", u"AM", u"PM", u"."};
    struct Case {
        const LocaleFormats* formats;
        // 1899-12-30 counts as day zero, so a moment on it is shown as a time only. In the US
        // format hour 14 becomes 2 PM and half past midnight becomes 12:30 AM.
        DateTimeValue moment;
        const char16_t* text;
    } cases[] = {
        {&zh, {2024, 3, 5, 14, 7, 9}, u"2024/3/5 14:07:09"},
        {&zh, {2024, 3, 5, 0, 0, 0}, u"2024/3/5"},  // the date alone at midnight
        {&zh, {}, u"0:00:00"},                     // the zero moment: the time alone
        {&us, {2024, 3, 5, 14, 7, 9}, u"3/5/2024 2:07:09 PM"},
        {&us, {1899, 12, 30, 0, 30, 0}, u"12:30:00 AM"},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralDateText(c.moment, *c.formats), c.text);
    LocaleFormats de = zh;
    de.decimal = u",";
    // The decimal sign is replaced by the locale's, and a whole number such as 300 gets none.
    EXPECT_EQ(DecimalText(2.21, de), u"2,21");
    EXPECT_EQ(DecimalText(300, de), u"300");
}

}  // namespace

namespace {

// One picture holding the given tags (in its main directory), loaded from
// bytes; the JPEG around them is the fixture without metadata.
struct TaggedPicture {
    cExif exif;
    // The flag picks the byte order of the block; value bytes must already be in that order. A
    // failed load is recorded with EXPECT because the ASSERT macros return from the function,
    // which a constructor does not allow.
    explicit TaggedPicture(const std::vector<ExifEntry>& entries, bool big = false) {
        EXPECT_TRUE(exif.LoadFormStream(JpegWithExif(TiffBlock(entries, big), FixtureBytes("plain.jpg")), u""));
    }
};

TEST_F(ExifTexts, ValueTablesAndTheirFallbacks) {
    struct Case {
        uint16_t tag;
        std::vector<uint8_t> shorts;  // SHORT values, little-endian
        // Naming the getter in the row lets one tag be read in two ways: exposure program 2 is
        // Auto Mode through one and Program Normal through the other, and 9 is the number 9
        // through one and empty through the other. For unknown values the flash getter gives the
        // number, while the light source and scene getters give an empty text.
        std::u16string (cExif::*getter)() const;
        const char16_t* text;
    } cases[] = {
        {kTagFlash, U16s({20}), &cExif::EXIFflash, u"20"},  // not in the table: the number
        {kTagFlash, U16s({0}), &cExif::EXIFflash, u"Not Fired"},
        {kTagFlash, U16s({95}), &cExif::EXIFflash, u"Flash fired; Auto mode; Red-eye reduction mode; Return light detected"},
        {kTagFlash, U16s({25, 0}), &cExif::EXIFflash, u"25, 0"},  // two values match no row
        {kTagLightSource, U16s({16}), &cExif::EXIFlightsource, u""},
        {kTagLightSource, U16s({24}), &cExif::EXIFlightsource, u"ISO Studio Tungsten "},
        {kTagLightSource, U16s({255}), &cExif::EXIFlightsource, u"Other Light Source"},
        {kTagScene, U16s({4}), &cExif::EXIFscene, u""},
        {kTagScene, U16s({3}), &cExif::EXIFscene, u"Night Scene"},
        {kTagExposureProgram, U16s({2}), &cExif::ExifExposureProg, u"Auto Mode"},
        {kTagExposureProgram, U16s({2}), &cExif::EXIFprogram, u"Program Normal"},
        {kTagExposureProgram, U16s({9}), &cExif::EXIFprogram, u""},
        {kTagExposureProgram, U16s({9}), &cExif::ExifExposureProg, u"9"},
        {kTagIso, U16s({51200}), &cExif::EXIFiso, u"51200"},
        {kTagIso, U16s({100, 200, 400}), &cExif::EXIFiso, u"100, 200, 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.text));
        for (bool big : {false, true}) {
            std::vector<uint8_t> v = c.shorts;
            // The rows are written little-endian, so the bytes of each SHORT change places for the
            // big-endian block: 20 goes from 14 00 to 00 14.
            if (big)
                for (size_t i = 0; i + 1 < v.size(); i += 2) std::swap(v[i], v[i + 1]);
            // The count is in values, not bytes, so the six bytes of three ISO speeds give 3.
            TaggedPicture p({{c.tag, kTypeShort, static_cast<uint32_t>(c.shorts.size() / 2), v}}, big);
            EXPECT_EQ((p.exif.*c.getter)(), c.text) << (big ? "MM" : "II");
        }
    }
}

TEST_F(ExifTexts, RationalTexts) {
    struct Case {
        uint16_t tag;
        uint16_t type;
        // Numerator and denominator in turn. 10/2500 reduces to 1/250, 2/5 is no unit fraction and
        // becomes 0.4, and a zero denominator is shown as written instead of being divided. The
        // shutter exponent 6.643856 gives 2 to that power, about 100, so 1/100 s. The numerator
        // 0xFFFFFFFF means infinity in the unsigned distance but -1 in the signed shutter speed,
        // hence 2 s.
        std::vector<uint32_t> pairs;
        std::u16string (cExif::*getter)() const;
        const char16_t* text;
    } cases[] = {
        {kTagExposureTime, kTypeRational, {10, 2500}, &cExif::ExifExposureTime, u"1/250 s"},
        {kTagExposureTime, kTypeRational, {2, 5}, &cExif::ExifExposureTime, u"0.4 s"},
        {kTagExposureTime, kTypeRational, {30, 1}, &cExif::ExifExposureTime, u"30 s"},
        {kTagExposureTime, kTypeRational, {1, 0}, &cExif::ExifExposureTime, u"1/0"},
        {kTagShutterSpeed, kTypeSRational, {6643856, 1000000}, &cExif::ExifShutterSpeed, u"1/100 s"},
        {kTagShutterSpeed, kTypeSRational, {0xFFFFFFFF, 1}, &cExif::ExifShutterSpeed, u"2 s"},  // Tv -1
        {kTagFNumber, kTypeRational, {28, 10}, &cExif::EXIFFNumber, u"f/2.8"},
        {kTagFNumber, kTypeRational, {8, 1}, &cExif::EXIFFNumber, u"f/8"},
        {kTagFNumber, kTypeRational, {28, 10, 4, 1}, &cExif::EXIFFNumber, u"f/2.8, f/4"},
        {kTagDistance, kTypeRational, {0, 1}, &cExif::EXIFdistance, u"Unknown"},
        {kTagDistance, kTypeRational, {0xFFFFFFFF, 1}, &cExif::EXIFdistance, u"Infinity"},
        {kTagDistance, kTypeRational, {1234, 1000}, &cExif::EXIFdistance, u"1.23 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.text));
        std::vector<uint8_t> v;
        // Written little-endian, matching the default byte order of TaggedPicture.
        for (uint32_t x : c.pairs) PutU32(v, x, false);
        // Two numbers make one rational, so four numbers give a count of 2 and a text with two
        // values.
        TaggedPicture p({{c.tag, c.type, static_cast<uint32_t>(c.pairs.size() / 2), v}});
        EXPECT_EQ((p.exif.*c.getter)(), c.text);
    }
    LocaleFormats comma;
    comma.decimal = u",";
    // Replaces the format set up by the fixture; TearDown clears this one as well.
    OverrideLocaleFormats(comma);
    TaggedPicture p({{kTagFNumber, kTypeRational, 1, U32s({28, 10})}, {kTagExifVersion, kTypeUndefined, 4, {'0', '2', '2', '1'}}});
    EXPECT_EQ(p.exif.EXIFFNumber(), u"f/2,8");
    // The four digits 0221 are read as 2.21 and then written with the locale's decimal sign.
    EXPECT_EQ(p.exif.EXIFversion(), u"2,21");
}

TEST_F(ExifTexts, DateTextsOfOddValues) {
    // Nineteen blanks and the closing NUL make the count of 20, the same length as a real date, so
    // the blanks reach the date code as a full-sized value.
    TaggedPicture blanks({{kTagTaken, kTypeAscii, 20, Text("                   ")},
                          {kTagModified, kTypeAscii, 20, Text("                   ")}});
    EXPECT_EQ(blanks.exif.EXIFtaken(), u"0:00:00") << "the zero moment's time alone";
    EXPECT_EQ(blanks.exif.EXIFmodified(), DateTimeValue{});
    TaggedPicture midnight({{kTagTaken, kTypeAscii, 20, Text("2024:03:05 00:00:00")},
                            {kTagExifVersion, kTypeUndefined, 4, {'0', '2', '2', '0'}}});
    // At midnight the time part is left out.
    EXPECT_EQ(midnight.exif.EXIFtaken(), u"2024/3/5");
    // 0220 is the number 2.20, and the trailing zero is not shown.
    EXPECT_EQ(midnight.exif.EXIFversion(), u"2.2");
    TaggedPicture textual({{kTagExifVersion, kTypeAscii, 5, Text("v2.x")}});
    // A version that is not a number is passed through unchanged.
    EXPECT_EQ(textual.exif.EXIFversion(), u"v2.x");
}

#ifndef _WIN32
// The setters hand their items to GDI+, which Wine does not implement;
// natively they go to the picture's own items, so the items they build can
// be read back.
TEST_F(ExifTexts, SettersBuildTextItemsAndStampTheModifiedMoment) {
    cExif exif;
    exif.SetEXIFtitle(u"ignored");  // nothing loaded: nothing happens
    EXPECT_EQ(exif.EXIFtitle(), u"");
    ASSERT_TRUE(exif.Load(Fixture("exif-ii.jpg")));
    // A fixed clock makes the stamp predictable; it differs from the fixture's own modified date,
    // so a stamp can be told from none.
    const DateTimeValue stamp{2025, 6, 7, 8, 9, 10};
    exif.SetClock([stamp] { return stamp; });
    const DateTimeValue original{2023, 12, 31, 0, 0, 0};

    struct Case {
        void (cExif::*setter)(std::u16string_view);
        std::u16string (cExif::*getter)() const;
        // The 1200-character input is longer than either limit in the table, so 999 and 32 show a
        // cut and 1200 shows that none is made.
        size_t kept;  // characters kept of a 1200-character text
        // Whether the setter also moves the modified date to the clock's moment. The comment and
        // software setters leave it alone.
        bool stamps;
    } cases[] = {
        {&cExif::SetEXIFtitle, &cExif::EXIFtitle, 999, true},
        {&cExif::SetEXIFdescription, &cExif::EXIFdescription, 999, true},
        {&cExif::SetEXIFartist, &cExif::EXIFartist, 999, true},
        {&cExif::SetEXIFxpTitle, &cExif::EXIFxpTitle, 999, true},
        {&cExif::SetEXIFxpComment, &cExif::EXIFxpComment, 999, true},
        {&cExif::SetEXIFxpAuthor, &cExif::EXIFxpAuthor, 999, true},
        {&cExif::SetEXIFxpKeywords, &cExif::EXIFxpKeywords, 999, true},
        {&cExif::SetEXIFxpSubject, &cExif::EXIFxpSubject, 999, true},
        {&cExif::SetEXIFcopyright, &cExif::EXIFcopyright, 1200, true},
        {&cExif::SetEXIFid, &cExif::EXIFid, 32, true},
        {&cExif::SetEXIFcomment, &cExif::EXIFcomment, 1200, false},
        {&cExif::SetEXIFsoftware, &cExif::EXIFsoftware, 1200, false},
    };
    const std::u16string text(1200, u'x');
    for (const Case& c : cases) {
        // A fresh picture for each row, otherwise the stamp from an earlier setter would hide a
        // missing one or spoil a row that expects the original date.
        cExif e;
        ASSERT_TRUE(e.Load(Fixture("exif-ii.jpg")));
        e.SetClock([stamp] { return stamp; });
        (e.*c.setter)(text);
        EXPECT_EQ((e.*c.getter)(), text.substr(0, c.kept));
        EXPECT_EQ(e.EXIFmodified(), c.stamps ? stamp : original);
    }
    // The numeric tags become text items (type 2), not cut, no stamp.
    exif.SetEXIFFNumber(u"f/1.4");
    exif.SetExifExposureTime(u"1/8000");
    exif.SetExifShutterSpeed(u"13");
    exif.SetExifExposureProg(u"2");
    // Read by tag number, which shows the stored text without the numeric formatting of the named
    // getters.
    EXPECT_EQ(exif.EXIFInfo(kTagFNumber), u"f/1.4");
    EXPECT_EQ(exif.EXIFInfo(kTagExposureTime), u"1/8000");
    EXPECT_EQ(exif.EXIFInfo(kTagShutterSpeed), u"13");
    EXPECT_EQ(exif.EXIFInfo(kTagExposureProgram), u"2");
    // Has to be checked before the next call, which stamps the same picture.
    EXPECT_EQ(exif.EXIFmodified(), original);

    // Setting by number reaches the same item as the author setter and stamps the date in the same
    // way.
    exif.SetEXIFInfo(0x9C9D, u"Author");
    EXPECT_EQ(exif.EXIFxpAuthor(), u"Author");
    EXPECT_EQ(exif.EXIFmodified(), stamp);
    exif.SetEXIFInfo(0, u"no tag");  // no item without a tag number
    EXPECT_EQ(exif.EXIFInfo(0), u"");

    exif.SetEXIFmodified({2024, 1, 2, 3, 4, 5});
    // The item holds the fixed Exif layout, while the getter below turns it back into a date
    // value.
    EXPECT_EQ(exif.EXIFInfo(kTagModified), u"2024:01:02 03:04:05");
    EXPECT_EQ(exif.EXIFmodified(), (DateTimeValue{2024, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(exif.Save(u"", 80)) << "saving needs GDI+";
    // The picture is let go even though the save failed, so this has to stay the last step; the
    // object must load again before further use.
    EXPECT_EQ(exif.EXIFmake(), u"") << "the picture is released after saving";
}
#endif

}  // namespace
