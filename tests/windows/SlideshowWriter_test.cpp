/*
 * Builds slideshow programs in a scratch folder and reads them back to check their contents. Build
 * holds the inputs and runs WriteSlideshowProgram; WrittenPayload then finds the archive through
 * the file's last four bytes, lists its entries and decrypts the configuration. The tests cover
 * the configuration's fields, the file's layout, the photo and music entries, and the clean-up
 * after a failed build. A payload can be read only after a successful Run(), and it holds the
 * program file open while it lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "SlideshowTestSupport.h"
#include "app/TestFiles.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "base/AnsiCodePage.h"
#include "base/ByteOrder.h"
#include "base/ProgressSink.h"
#include "compose/CompositionState.h"
#include "windows/SlideshowWriter.h"

namespace fs = std::filesystem;

namespace {
using Stored = std::map<std::u16string, std::u16string>;

// Everything one run needs, with rows and buttons open to change until Run() is called. `dir` must
// be declared before `system`, because members are built in declaration order and `system` makes
// its temporary folder inside it.
struct Build {
    ScratchFolder dir;
    ScratchSystem system{dir};
    FakeListbox rows;
    FakeListbox buttons;
    clsDES cipher;
    SlideshowRect rect{20, 20, 360, 260};
    explicit Build(const std::map<std::u16string, std::u16string>& stored = {}) {
        FillSlideshowRows(rows, stored);
        // The list starts with the same header row that SlideshowButtonRows puts first, so the
        // writer has to cope with a row that is no button.
        buttons.AddItem({.ListKey = u"0", .Title = u"按钮", .ModeStyle = kRowGroup});
        // A constant source in place of random words, so that the cipher gets the same input in
        // each run.
        cipher.SetRandomWords([] { return 7; });
    }
    std::u16string Output() const { return dir.Text("album.exe"); }
    bool Run() { return WriteSlideshowProgram({rows, buttons, rect, Output(), u"Quillmara", cipher}, system); }
    std::vector<uint8_t> File() const { return ReadAll(dir.dir() / "album.exe"); }
};

// The payload of a written program, opened where its last four bytes say.
struct WrittenPayload {
    // The archive reader is given this buffer's address and extracts into it, so it is declared
    // before `pkz`. A copied WrittenPayload would still extract into the original's buffer.
    std::vector<uint8_t> shared;
    clsFilePKZ pkz{&shared};
    int32_t length = 0;
    // A file under four bytes, or one that was never written, leaves `length` at 0 and the archive
    // unopened, so later reads fail in the test rather than reach outside the data.
    explicit WrittenPayload(const Build& b) {
        const std::vector<uint8_t> file = b.File();
        if (file.size() < 4) return;
        // The last four bytes hold the player's length, little-endian. The archive begins one byte
        // before that length: for a player of 39 bytes it starts at offset 38 and spans the file
        // size less 38 and less the 4 bytes of the length.
        length = ReadSignedLE32(file.data() + file.size() - 4);
        pkz.FileName(b.Output());
        EXPECT_TRUE(pkz.OpenAchiveAt(length - 1, file.size() - 4 - (length - 1)));
    }
    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        // An entry without readable information becomes "?", which makes the name comparison fail
        // visibly instead of shortening the list.
        for (int32_t i = 0; i < pkz.FileCount(); ++i) names.push_back(pkz.GetFileInfo(i).value_or(u"?"));
        return names;
    }
    std::vector<uint8_t> Entry(int32_t i) {
        // Emptied first, so that bytes of an entry read earlier cannot pass for this one.
        shared.clear();
        EXPECT_TRUE(pkz.ExtractFile(i));
        return shared;
    }
    // Entry 0 is the configuration, encrypted ANSI text. A separate clsDES with the default key
    // text decrypts it, so the result does not depend on the state of the cipher that wrote it.
    std::u16string Configuration() {
        std::vector<uint8_t> bytes = Entry(0);
        clsDES cipher;
        EXPECT_TRUE(cipher.DecryptByte(bytes, kDefaultCipherKeyText));
        return FromAnsiBytes(bytes);
    }
};

// substr shortens itself when `s` is the shorter text, so no length check is needed here.
bool StartsWith(std::u16string_view s, std::u16string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::u16string_view s, std::u16string_view p) {
    // The size test comes first because the unsigned subtraction would otherwise wrap around to a
    // huge position.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
}  // namespace

TEST(SlideshowWriter, TheConfigurationFieldByField) {
    Build b;
    ASSERT_TRUE(b.Run());
    WrittenPayload payload(b);
    const std::u16string config = payload.Configuration();
    // The default colour &HE1D6D5 is written in decimal: 225 * 65536 + 214 * 256 + 213 = 14800597.
    EXPECT_TRUE(StartsWith(config, u"Kwz||ImageTitle@@@Quillmara Pellago Player||ImageTextColor@@@0||"
                                   u"ImageBackColor@@@14800597||"))
        << U16ToUtf8(config);
    EXPECT_TRUE(EndsWith(config, u"||ImageToolbar6@@@确定||\r\n")) << U16ToUtf8(config);
    // Yes and no become 1 and 0, the time of 3 is multiplied by 1000, and style and layer order
    // become positions in their choices: 5 and 2. The rectangle is the one from Build.
    const std::u16string fields =
        u"ImageFileName@@@0||ImagePosition@@@20,20,360,260||ImageEffect@@@1||ImageMusic@@@0||ImageLogo@@@1||"
        u"ImageAutoStart@@@1||ImageShowTools@@@1||ImageTime@@@3000||ImageMode@@@5||ImageArrange@@@2||"
        u"ImageAuthor1@@@Quillmara||ImageAuthor2@@@Quillmara Pellago Player||";
    EXPECT_NE(config.find(fields), std::u16string::npos) << U16ToUtf8(config);
    EXPECT_NE(config.find(u"ImageToolbar1@@@播放||ImageToolbar2@@@暂停||ImageToolbar3@@@后退||"
                          u"ImageToolbar4@@@前进||ImageToolbar5@@@信息||"),
              std::u16string::npos);
}

// Each case stores one text and looks for the field it produces. A number that cannot be read
// gives 0, and a text not among the choices gives -1. Colours parse as hexadecimal with or without
// "&H": FF0000 gives 16711680 and &H0000FF gives 255. "Yes" counts as off because only 是 matches.
TEST(SlideshowWriter, RowTextsBecomeNumbersAndPositions) {
    struct Case {
        std::map<std::u16string, std::u16string> stored;
        std::u16string expected;
    } cases[] = {
        {{{u"CreateProgramImageTime", u"10"}}, u"||ImageTime@@@10000||"},
        {{{u"CreateProgramImageTime", u"abc"}}, u"||ImageTime@@@0||"},
        {{{u"CreateProgramImageStyle", u"拉伸"}}, u"||ImageMode@@@4||"},
        {{{u"CreateProgramImageStyle", u"Stretch"}}, u"||ImageMode@@@-1||"},
        {{{u"CreateProgramImageArrange", u"背景显示"}}, u"||ImageArrange@@@0||"},
        {{{u"CreateProgramImageArrange", u"Back"}}, u"||ImageArrange@@@-1||"},
        // Colour texts are blue, green, red: the last two digits are red.
        {{{u"CreateProgramFontColor", u"FF0000"}}, u"||ImageTextColor@@@16711680||"},
        {{{u"CreateProgramBackColor", u"&H0000FF"}}, u"||ImageBackColor@@@255||"},
        {{{u"CreateProgramShowFileName", u"是"}}, u"||ImageFileName@@@1||"},
        {{{u"CreateProgramEffect", u"Yes"}}, u"||ImageEffect@@@0||"},
        // Written as it stands: the player reads the title cut at "||".
        {{{u"CreateProgramTitle", u"a||b@@@c"}}, u"||ImageTitle@@@a||b@@@c||"},
    };
    for (const Case& c : cases) {
        Build b(c.stored);
        ASSERT_TRUE(b.Run());
        EXPECT_NE(WrittenPayload(b).Configuration().find(c.expected), std::u16string::npos) << U16ToUtf8(c.expected);
    }
}

TEST(SlideshowWriter, ButtonFieldsOnlyForAlbums) {
    for (const char16_t* mode : {u"电子相册", u"屏幕保护程序", u"Album"}) {
        // "Album" is not one of the mode texts, so it stands for an unknown mode, which must not
        // get button fields either.
        Build b(Stored{{u"CreateProgramMode", mode}});
        b.buttons.AddItem({.Text = u"https://x.example", .TextOther = u"10x20x75x75", .ModeStyle = kRowChoice});
        b.buttons.AddItem({.Text = u"#AppPath#", .TextOther = u"0x0x5x5", .ModeStyle = kRowChoice});
        ASSERT_TRUE(b.Run());
        const std::u16string config = WrittenPayload(b).Configuration();
        const bool album = std::u16string(mode) == u"电子相册";
        // Fields follow the order of the list, each as rectangle, "@@@" and target, and they end
        // the configuration just before the line break.
        EXPECT_EQ(config.find(u"||ImageButton@@@10x20x75x75@@@https://x.example||ImageButton@@@0x0x5x5@@@#AppPath#||\r\n") !=
                      std::u16string::npos,
                  album)
            << U16ToUtf8(config);
        // Also rules out a button field in another place or form when the mode is not an album.
        EXPECT_EQ(config.find(u"ImageButton") != std::u16string::npos, album);
    }
}

TEST(SlideshowWriter, TheFileIsThePlayerThePayloadAndTheLength) {
    Build b;
    ASSERT_TRUE(b.Run());
    const std::vector<uint8_t> file = b.File();
    // L is the player's full length, although only L - 1 of its bytes survive in the written file.
    const int32_t L = static_cast<int32_t>(b.system.player.size());
    WrittenPayload payload(b);
    ASSERT_EQ(payload.length, L);
    // P is the archive's length. The parts add up to (L - 1) + P + 4, which is L + P + 3.
    const size_t P = file.size() - 4 - (L - 1);
    EXPECT_EQ(file.size(), L + P + 3);
    // The comparison stops before the player's last byte, because the archive's "PKZ" mark starts
    // in that place.
    EXPECT_TRUE(std::equal(b.system.player.begin(), b.system.player.end() - 1, file.begin()));
    EXPECT_EQ(std::string(file.begin() + (L - 1), file.begin() + (L + 2)), "PKZ");
    // The archive fills its window exactly.
    EXPECT_EQ(payload.pkz.FileCount(), 3);
    // Entry 1 is the music slot. Without music it holds the configuration a second time, under the
    // same temporary name, so the picture stays entry 2.
    EXPECT_EQ(payload.Names(), (std::vector<std::u16string>{u"Qui1.tmp", u"Qui1.tmp", u"Quillmara.png"}));
    EXPECT_EQ(payload.Entry(0), payload.Entry(1));
    EXPECT_EQ(payload.Entry(2), b.system.png);
    // Nothing is left in the temporary folder.
    EXPECT_TRUE(fs::is_empty(b.system.temp));
}

TEST(SlideshowWriter, FolderPhotosFollowThePicture) {
    const fs::path photos = ProcessScratchDir() / "qm-slideshow-photos";
    const fs::path empty = ProcessScratchDir() / "qm-slideshow-empty";
    // Clears what an interrupted earlier run may have left, since a stray photo would change the
    // entry list.
    fs::remove_all(photos);
    fs::remove_all(empty);
    fs::create_directories(photos / "sub");
    fs::create_directories(empty);
    // Written out of order, with a text file and a photo in a subfolder, to show that only the
    // folder's own .jpg files are added and that they follow the search order.
    for (const char* name : {"e.jpg", "a.jpg", "c.jpg", "b.jpg", "d.jpg", "notes.txt"}) WriteAll(photos / name, Bytes(name));
    WriteAll(photos / "sub" / "f.jpg", Bytes("f"));

    {
        Build b(Stored{{u"CreateProgramEnableImageShow", u"是"}, {u"CreateProgramImageFolder", photos.u16string()}});
        ASSERT_TRUE(b.Run());
        WrittenPayload payload(b);  // holds the program open until the block ends
        EXPECT_EQ(payload.Names(), (std::vector<std::u16string>{u"Qui1.tmp", u"Qui1.tmp", u"Quillmara.png", u"a.jpg",
                                                                u"b.jpg", u"c.jpg", u"d.jpg", u"e.jpg"}));
        // The first three entries are fixed, so a.jpg is 3, b.jpg is 4 and c.jpg is 5.
        EXPECT_EQ(payload.Entry(5), Bytes("c.jpg"));
        // The range is the number of photos. Progress moves from 1 to 5, with one message pump per
        // photo.
        EXPECT_EQ(b.system.progress.max, 5);
        EXPECT_EQ(b.system.progress.values, (std::vector<int32_t>{1, 2, 3, 4, 5}));
        EXPECT_EQ(b.system.progress.pumps, 5);
    }

    // The show switched off ignores the folder; a folder without photos
    // gives three entries and leaves the progress range alone.
    for (const Stored& stored : {Stored{{u"CreateProgramImageFolder", photos.u16string()}},
                                 Stored{{u"CreateProgramEnableImageShow", u"是"},
                                        {u"CreateProgramImageFolder", empty.u16string()}}}) {
        Build off(stored);
        ASSERT_TRUE(off.Run());
        EXPECT_EQ(WrittenPayload(off).pkz.FileCount(), 3);
        // 100 is the starting value in RecordingProgress, so the writer never called SetMax.
        EXPECT_EQ(off.system.progress.max, 100);
        EXPECT_TRUE(off.system.progress.values.empty());
    }
    fs::remove_all(photos);
    fs::remove_all(empty);
}

TEST(SlideshowWriter, MusicIsEntryOneOnlyWhenItCanBeRead) {
    const fs::path song = ProcessScratchDir() / "qm-slideshow-song.mp3";
    WriteAll(song, Bytes("ID3 music"));
    {
        Build b(Stored{{u"CreateProgramMusicFile", song.u16string()}});
        ASSERT_TRUE(b.Run());
        WrittenPayload payload(b);  // holds the program open until the block ends
        EXPECT_EQ(payload.Names()[1], u"qm-slideshow-song.mp3");
        EXPECT_EQ(payload.Entry(1), Bytes("ID3 music"));
        EXPECT_NE(payload.Configuration().find(u"||ImageMusic@@@1||"), std::u16string::npos);
    }

    // The same path is used again with the file gone, so readability is the only difference
    // between the two builds.
    fs::remove(song);
    Build missing(Stored{{u"CreateProgramMusicFile", song.u16string()}});
    ASSERT_TRUE(missing.Run());
    WrittenPayload second(missing);
    // The slot falls back to the configuration, and ImageMusic is 0 so that the entry is not
    // announced as music.
    EXPECT_EQ(second.Names()[1], second.Names()[0]);
    EXPECT_NE(second.Configuration().find(u"||ImageMusic@@@0||"), std::u16string::npos);
}

TEST(SlideshowWriter, AFailedBuildKeepsTheOldFileAndLeavesNoTemporaries) {
    for (const char* what : {"no player", "no picture"}) {
        Build b;
        // An existing program stands at the output path, to show that a failing build does not
        // truncate or replace it.
        WriteAll(b.dir.dir() / "album.exe", Bytes("old program"));
        (std::string(what) == "no player" ? b.system.player : b.system.png).clear();
        EXPECT_FALSE(b.Run()) << what;
        EXPECT_EQ(b.File(), Bytes("old program")) << what;
        EXPECT_TRUE(fs::is_empty(b.system.temp)) << what;
    }
    // A folder that is not there.
    Build b;
    // Build's own Output() lies in a folder that exists, so the writer is called directly with a
    // path whose folder was never created.
    const std::u16string missing = b.dir.Text("missing/album.exe");
    EXPECT_FALSE(WriteSlideshowProgram({b.rows, b.buttons, b.rect, missing, u"Quillmara", b.cipher}, b.system));
    EXPECT_TRUE(fs::is_empty(b.system.temp));
    // An empty output path builds nothing and makes no temporary file.
    Build none;
    EXPECT_FALSE(WriteSlideshowProgram({none.rows, none.buttons, none.rect, u"", u"Quillmara", none.cipher}, none.system));
    // No temporary file was even requested, which shows that the path is checked before any work
    // starts.
    EXPECT_EQ(none.system.made, 0);
}

// "0x0" stands for a size that is not set. Only in that case does the frame matter, and the last
// two inputs then act as inclusive edges: 379 - 20 + 1 = 360 and 279 - 20 + 1 = 260, the same as
// 400 and 300 less a frame of 20 on both sides.
TEST(SlideshowWriter, ThePictureRectangleOfAFramedPictureIsItsInnerArea) {
    ImageSettings s;
    s.ImageSize2 = u"0x0";
    s.ImagePos = u"0x0";
    EXPECT_EQ(SlideshowPictureRect({0, 0, 400, 300}, s), (SlideshowRect{0, 0, 400, 300}));
    s.ImageFrameWidth = 20;
    EXPECT_EQ(SlideshowPictureRect({20, 20, 379, 279}, s), (SlideshowRect{20, 20, 360, 260}));
    // The frame width is still 20 here, but with an explicit size the rectangle comes back
    // unchanged.
    s.ImageSize2 = u"100x50";
    s.ImagePos = u"5x6";
    EXPECT_EQ(SlideshowPictureRect({5, 6, 100, 50}, s), (SlideshowRect{5, 6, 100, 50}));
}
