// Template packages handed to the program: checked before they are
// installed, so that a broken or foreign file never replaces a good one.
#include "compose/TemplatePackage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/TestFiles.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "base/AnsiCodePage.h"
#include "compose/ScriptFormat.h"

namespace {
constexpr std::u16string_view kKey = u"tWemxoLab7";

std::vector<uint8_t> Enciphered(std::u16string_view text, std::u16string_view key = kKey) {
    std::vector<uint8_t> bytes = ToAnsiBytes(text);
    clsDES cipher;
    EXPECT_TRUE(cipher.EncryptByte(bytes, key));
    return bytes;
}

const std::u16string kScript = ScriptLine({kScriptVersionTag, u"1.0.000"}) +
                               ScriptLine({kScriptSettingTag, u"ImageFrameWidth", u"5"}) +
                               ScriptLine({kScriptTipTag, u"tip"});

// A package whose entries are (name, bytes), or none at all for an archive
// created and never given entries.
void WritePackage(const std::filesystem::path& file, const std::vector<std::pair<std::u16string, std::vector<uint8_t>>>& entries) {
    clsFilePKZ pkz;
    pkz.FileName(file.u16string());
    ASSERT_TRUE(pkz.CreateAchive());
    for (const auto& [name, bytes] : entries) ASSERT_TRUE(pkz.AddByteFile(name, bytes));
    ASSERT_TRUE(pkz.UpDateHeader());
    pkz.CloseAchive();
}

// A script of `elements` element lines and `tips` tip lines.
std::u16string ScriptOf(size_t elements, size_t tips) {
    std::u16string text = ScriptLine({kScriptVersionTag, u"1.0.000"});
    for (size_t i = 0; i < elements; ++i) text += ScriptLine({kScriptElementsTag, u"A", u"B", u"True", u"x"});
    for (size_t i = 0; i < tips; ++i) text += ScriptLine({kScriptTipTag, u"tip"});
    return text;
}

TEST(TemplatePackage, OnlyAnArchiveWithASettingsScriptCounts) {
    ScratchFolder dir;
    // A tail past the frame's own length is read over by the cipher.
    std::vector<uint8_t> longEntry = Enciphered(kScript);
    longEntry.resize(kMaxScriptFileBytes + 8, 0);
    std::vector<uint8_t> flipped = Enciphered(kScript);
    flipped[20] ^= 0x10;  // the cipher has no check value: the script no longer parses
    const std::vector<uint8_t> mask = Bytes("\x89PNG not really");
    struct Case {
        const char* what;
        std::vector<std::pair<std::u16string, std::vector<uint8_t>>> entries;
        bool archive;  // written as an archive, else `entries[0]` as the whole file
        bool accepted;
    };
    const Case cases[] = {
        {"a script and a mask", {{u"Quillmara.spt", Enciphered(kScript)}, {u"mask.png", mask}}, true, true},
        {"a script alone", {{u"Quillmara.spt", Enciphered(kScript)}}, true, true},
        {"0 bytes", {{u"", {}}}, false, false},
        {"not an archive", {{u"", Bytes("this is a text file, not a package")}}, false, false},
        {"an archive without entries", {}, true, false},
        {"the script not enciphered", {{u"Quillmara.spt", ToAnsiBytes(kScript)}}, true, false},
        {"enciphered under another key", {{u"Quillmara.spt", Enciphered(kScript, u"otherkey")}}, true, false},
        {"an enciphered text that is no script", {{u"Quillmara.spt", Enciphered(u"hello\r\nworld\r\n")}}, true, false},
        {"a script without its version line first",
         {{u"Quillmara.spt", Enciphered(ScriptLine({kScriptTipTag, u"tip"}))}}, true, false},
        {"one flipped bit", {{u"Quillmara.spt", flipped}}, true, false},
        {"the mask first", {{u"mask.png", mask}, {u"Quillmara.spt", Enciphered(kScript)}}, true, false},
        // What a script may carry, so that a composition with it costs seconds.
        {"a thousand elements and ten tips", {{u"Quillmara.spt", Enciphered(ScriptOf(1000, 10))}}, true, true},
        {"a thousand and one elements", {{u"Quillmara.spt", Enciphered(ScriptOf(1001, 0))}}, true, false},
        {"eleven tips", {{u"Quillmara.spt", Enciphered(ScriptOf(0, 11))}}, true, false},
        {"a script entry longer than a script file may be", {{u"Quillmara.spt", longEntry}}, true, false},
    };
    for (const Case& c : cases) {
        const auto file = dir.dir() / "t.spz";
        std::filesystem::remove(file);
        if (c.archive) WritePackage(file, c.entries);
        else WriteAll(file, c.entries[0].second);
        clsDES cipher;
        EXPECT_EQ(IsTemplatePackage(file.u16string(), cipher, kKey), c.accepted) << c.what;
    }
    clsDES cipher;
    EXPECT_FALSE(IsTemplatePackage(dir.Text("missing.spz"), cipher, kKey));
}

TEST(TemplatePackage, InstallCopiesThePackageAndItsPreview) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir.dir() / "Mask");
    const std::u16string mask = dir.Text("Mask") + dir.Text("x").substr(dir.Text().size(), 1);
    WritePackage(dir.dir() / "Shop.spz", {{u"Quillmara.spt", Enciphered(kScript)}});
    WriteAll(dir.dir() / "Shop.jpg", Bytes("preview"));
    WriteAll(dir.dir() / "Mask" / "Shop.spz", Bytes("an older, longer installed package of the same name"));
    ASSERT_TRUE(InstallTemplatePackage(dir.Text("Shop.spz"), mask));
    EXPECT_EQ(ReadAll(dir.dir() / "Mask" / "Shop.spz"), ReadAll(dir.dir() / "Shop.spz"));
    EXPECT_EQ(ReadAll(dir.dir() / "Mask" / "Shop.jpg"), Bytes("preview"));

    // The installed copy installed again stays as it is.
    const auto installed = ReadAll(dir.dir() / "Mask" / "Shop.spz");
    EXPECT_TRUE(InstallTemplatePackage(mask + u"Shop.spz", mask));
    EXPECT_EQ(ReadAll(dir.dir() / "Mask" / "Shop.spz"), installed);

    // Without a preview only the package is copied; a missing package copies nothing.
    WritePackage(dir.dir() / "Plain.spz", {{u"Quillmara.spt", Enciphered(kScript)}});
    ASSERT_TRUE(InstallTemplatePackage(dir.Text("Plain.spz"), mask));
    EXPECT_FALSE(std::filesystem::exists(dir.dir() / "Mask" / "Plain.jpg"));
    EXPECT_FALSE(InstallTemplatePackage(dir.Text("Gone.spz"), mask));
    EXPECT_FALSE(std::filesystem::exists(dir.dir() / "Mask" / "Gone.spz"));
}

}  // namespace
