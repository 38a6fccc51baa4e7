#include <gtest/gtest.h>

#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/ByteOrder.h"
#include "app/modFileTAG.h"
#include "TestFiles.h"

namespace {

std::vector<uint8_t> Picture() {
    std::vector<uint8_t> p(100);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i);
    return p;
}

TEST(FileTag, AppendsEntryNameAndTrailer) {
    ScratchFolder dir;
    WriteAll(dir.dir() / "pic.png", Picture());
    WriteAll(dir.dir() / "Info", Bytes("0123456789"));
    ASSERT_TRUE(FileTagAppend(dir.Text("pic.png"), dir.Text("Info")));
    auto bytes = ReadAll(dir.dir() / "pic.png");
    ASSERT_EQ(bytes.size(), 126u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100), Picture());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 100, bytes.begin() + 114), Bytes("0123456789Info"));
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 12, bytes.end()), FromHex("65000000 0A000000 04000000"));
    EXPECT_EQ(FileTagRead(dir.Text("pic.png")), Bytes("0123456789"));

    // A second append: both stay, the read gives the second.
    WriteAll(dir.dir() / "Info", Bytes("second"));
    ASSERT_TRUE(FileTagAppend(dir.Text("pic.png"), dir.Text("Info")));
    bytes = ReadAll(dir.dir() / "pic.png");
    ASSERT_EQ(bytes.size(), 126u + 6 + 4 + 12);
    EXPECT_EQ(ReadSignedLE32(&bytes[bytes.size() - 12]), 127);
    EXPECT_EQ(FileTagRead(dir.Text("pic.png")), Bytes("second"));

    // Written back beside the picture under the stored name, replacing a longer file.
    WriteAll(dir.dir() / "Info", Bytes("an old and longer content"));
    ASSERT_TRUE(FileTagExtract(dir.Text("pic.png")));
    EXPECT_EQ(ReadAll(dir.dir() / "Info"), Bytes("second"));
}

TEST(FileTag, NameBytesComeFromTheCodePage) {
    ScratchFolder dir;
    WriteAll(dir.dir() / "pic", Picture());
    WriteAll(dir.dir() / std::filesystem::path(u"说明"), Bytes("text"));
    ASSERT_TRUE(FileTagAppend(dir.Text("pic"), dir.Text(std::filesystem::path(u"说明"))));
    const auto bytes = ReadAll(dir.dir() / "pic");
    const auto ansi = ToAnsiBytes(u"说明");
    if (ToAnsiBytes(u"中") == FromHex("D6D0")) {
        EXPECT_EQ(ansi.size(), 4u);  // code page 936: two bytes a character
    }
    EXPECT_EQ(ReadSignedLE32(&bytes[bytes.size() - 4]), static_cast<int32_t>(ansi.size()));
    std::filesystem::remove(dir.dir() / std::filesystem::path(u"说明"));
    ASSERT_TRUE(FileTagExtract(dir.Text("pic")));
    EXPECT_EQ(ReadAll(dir.dir() / std::filesystem::path(u"说明")), Bytes("text"));
}

TEST(FileTag, AppendFailuresLeaveTheFile) {
    ScratchFolder dir;
    WriteAll(dir.dir() / "pic", Picture());
    WriteAll(dir.dir() / "empty", {});
    EXPECT_FALSE(FileTagAppend(dir.Text("pic"), dir.Text("empty")));
    EXPECT_FALSE(FileTagAppend(dir.Text("pic"), dir.Text("missing")));
    EXPECT_FALSE(FileTagAppend(dir.Text("pic"), u""));
    EXPECT_FALSE(FileTagAppend(u"", dir.Text("pic")));
    EXPECT_EQ(ReadAll(dir.dir() / "pic"), Picture());
    EXPECT_FALSE(FileTagRead(u"").has_value());

    // A full disk: the picture stays byte for byte, with no temporary file.
    WriteAll(dir.dir() / "info", Bytes("info"));
    OverrideFreeDiskSpace(50);
    EXPECT_FALSE(FileTagAppend(dir.Text("pic"), dir.Text("info")));
    OverrideFreeDiskSpace(std::nullopt);
    EXPECT_EQ(ReadAll(dir.dir() / "pic"), Picture());
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.dir())) ++files;
    EXPECT_EQ(files, 3u) << "pic, empty and info only";
    EXPECT_FALSE(FileTagRead(dir.Text("missing")).has_value());
}

// The bytes form appends exactly what an entry file of those bytes would,
// and fails where the file form fails.
TEST(FileTag, BytesFormMatchesTheEntryFile) {
    ScratchFolder dir;
    WriteAll(dir.dir() / "a.png", Picture());
    WriteAll(dir.dir() / "b.png", Picture());
    const std::vector<uint8_t> text = Bytes("Quillmara 3.9.7 beta\r\nphoto.png [240x320]\r\n");
    WriteAll(dir.dir() / "Quillmara", text);
    ASSERT_TRUE(FileTagAppend(dir.Text("a.png"), dir.Text("Quillmara")));
    ASSERT_TRUE(FileTagAppendBytes(dir.Text("b.png"), u"Quillmara", text));
    EXPECT_EQ(ReadAll(dir.dir() / "b.png"), ReadAll(dir.dir() / "a.png"));
    // A name given as a path keeps its last component, as the file form does.
    WriteAll(dir.dir() / "c.png", Picture());
    ASSERT_TRUE(FileTagAppendBytes(dir.Text("c.png"), u"C:\\temp\\Quillmara", text));
    EXPECT_EQ(ReadAll(dir.dir() / "c.png"), ReadAll(dir.dir() / "a.png"));
    // And onto the picture's bytes in memory.
    std::vector<uint8_t> inMemory = Picture();
    ASSERT_TRUE(FileTagAppendToBytes(inMemory, u"Quillmara", text));
    EXPECT_EQ(inMemory, ReadAll(dir.dir() / "a.png"));
    inMemory = Picture();
    EXPECT_FALSE(FileTagAppendToBytes(inMemory, u"", text));
    EXPECT_FALSE(FileTagAppendToBytes(inMemory, u"Quillmara", {}));
    EXPECT_EQ(inMemory, Picture());

    EXPECT_FALSE(FileTagAppendBytes(dir.Text("b.png"), u"Quillmara", {}));
    EXPECT_FALSE(FileTagAppendBytes(dir.Text("b.png"), u"", text));
    EXPECT_FALSE(FileTagAppendBytes(u"", u"Quillmara", text));
    EXPECT_EQ(ReadAll(dir.dir() / "b.png"), ReadAll(dir.dir() / "a.png"));
}

// Trailers that would reach outside the file, or name something outside the
// folder, give nothing.
TEST(FileTag, CraftedTrailers) {
    struct Case {
        const char* what;
        int32_t start, length, nameLength;
        bool reads;     // FileTagRead succeeds
        bool extracts;  // FileTagExtract succeeds
    };
    // The file: 20 bytes of body ("entry" at 1-based 1, name "n" at 6...), then the trailer.
    const Case cases[] = {
        {"well formed", 1, 5, 1, true, true},
        {"start 0", 0, 5, 1, false, false},
        {"negative start", -5, 5, 1, false, false},
        {"length 0", 1, 0, 1, false, false},
        {"negative name", 1, 5, -1, false, false},
        {"empty name", 1, 5, 0, true, false},
        {"entry and name exactly to the trailer", 15, 5, 1, true, true},
        {"one byte into the trailer", 16, 5, 1, false, false},
        {"huge length", 1, 0x7FFFFFFF, 1, false, false},
        {"huge start", 0x7FFFFFFF, 5, 1, false, false},
    };
    ScratchFolder dir;
    for (const auto& c : cases) {
        std::vector<uint8_t> body = Bytes("entryn..............");
        body[static_cast<size_t>(std::clamp(int64_t{c.start} - 1 + c.length, int64_t{0}, int64_t{19}))] = 'n';
        AppendLE32(body, static_cast<uint32_t>(c.start));
        AppendLE32(body, static_cast<uint32_t>(c.length));
        AppendLE32(body, static_cast<uint32_t>(c.nameLength));
        WriteAll(dir.dir() / "f", body);
        EXPECT_EQ(FileTagRead(dir.Text("f")).has_value(), c.reads) << c.what;
        EXPECT_EQ(FileTagExtract(dir.Text("f")), c.extracts) << c.what;
        std::filesystem::remove(dir.dir() / "n");
    }
    // Shorter than a trailer.
    WriteAll(dir.dir() / "f", Bytes("tiny"));
    EXPECT_FALSE(FileTagRead(dir.Text("f")).has_value());

    // Stored names that lead elsewhere: only the last component is used, and
    // names that are no file name are refused.
    const std::pair<std::string, const char*> names[] = {
        {"..\\..\\evil", "evil"}, {"../evil2", "evil2"}, {"..", nullptr}, {"C:x", nullptr}, {"dir\\", nullptr},
        {"f", nullptr},  // the tagged file itself
        {"NUL.txt", nullptr}, {"x9.", nullptr}};
    for (const auto& [stored, written] : names) {
        std::vector<uint8_t> body = Bytes("data");
        body.insert(body.end(), stored.begin(), stored.end());
        AppendLE32(body, 1);
        AppendLE32(body, 4);
        AppendLE32(body, static_cast<uint32_t>(stored.size()));
        WriteAll(dir.dir() / "f", body);
        EXPECT_EQ(FileTagExtract(dir.Text("f")), written != nullptr) << stored;
        if (written) {
            EXPECT_EQ(ReadAll(dir.dir() / written), Bytes("data")) << stored;
        }
    }
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.dir())) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"evil", "evil2", "f"}));
}

}  // namespace
