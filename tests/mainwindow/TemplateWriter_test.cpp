/*
 * Checks the rules for a template package's companion paths and the writer that puts the package
 * on disk. The preview and mask rules are plain functions run over tables of paths; whether a mask
 * exists is handed in, so neither table touches the disk. The writer's tests work in a scratch
 * folder: they write a package, read it back with ReadPackage and compare entries, count and total
 * with what went in. One test builds a real script first and deciphers entry zero after the round
 * trip. The last makes the writer fail and expects the earlier package unchanged.
 */
#include "mainwindow/TemplateWriter.h"

#include <gtest/gtest.h>

#include "app/ProgramValuesGuard.h"
#include "app/TestFiles.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "base/AnsiCodePage.h"
#include "compose/ComposeTestSupport.h"
#include "compose/SettingsScript.h"
#include "PackageReading.h"


// The refusal ignores case: X.JPG gives the preview X.jpg, which on Windows names the same file,
// so the preview would overwrite the package. A .jpeg package is accepted because its preview,
// x.jpg, is a different file.
TEST(TemplatePreview, IsThePackageNameWithJpgAndRefusesAJpgPackage) {
    struct Case { std::u16string_view package, preview; bool refused; };
    const Case cases[] = {
        {u"C:\\Q\\Mask\\frame.spz", u"C:\\Q\\Mask\\frame.jpg", false},
        {u"C:\\out\\x.png", u"C:\\out\\x.jpg", false},      // another extension still gets its package
        {u"C:\\out\\a.b.spz", u"C:\\out\\a.b.jpg", false},  // the last dot only
        {u"C:\\dir.v2\\plain", u"C:\\dir.v2\\plain.jpg", false},  // a folder's dot is not the name's
        {u"C:\\out\\x.jpg", u"C:\\out\\x.jpg", true},
        {u"C:\\out\\X.JPG", u"C:\\out\\X.jpg", true},
        {u"C:\\out\\x.Jpg", u"C:\\out\\x.jpg", true},
        {u"C:\\out\\x.jpeg", u"C:\\out\\x.jpg", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemplatePreviewPath(c.package), c.preview);
        EXPECT_EQ(PreviewWouldReplacePackage(c.package), c.refused);
    }
}

// The conditions must hold together: rule 0, a non-empty name without a path, and exists true. If
// one fails the result is an empty path, which the package writer takes as no mask.
TEST(TemplateMaskEntry, OnlyUnderTheMaskSizeRuleForAPlainNameThatExists) {
    const std::u16string folder = u"C:\\Q\\Mask\\";
    struct Case { int32_t rule; std::u16string_view mask; bool exists; std::u16string_view file; };
    const Case cases[] = {
        {0, u"round.png", true, u"C:\\Q\\Mask\\round.png"},
        {1, u"round.png", true, u""},    // the user's size rules: no mask in the package
        {0, u"", true, u""},
        {0, u"gone.png", false, u""},
        {0, u"..\\x.png", true, u""},    // not a name in the Mask folder
        {0, u"C:\\x.png", true, u""},
        {2, u"round.png", true, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(TemplateMaskFile(c.rule, c.mask, folder, c.exists), c.file) << c.rule;
}

TEST(TemplatePackageWriter, ScriptAndMaskWithTheHeaderCountAndTotal) {
    ScratchFolder dir;
    // The hex escape ends at P, which is no hex digit, so the first byte is 0x89. A letter from A
    // to F there would be read as part of the escape.
    const std::vector<uint8_t> mask = Bytes("\x89PNG mask bytes");
    WriteAll(dir.dir() / "round.png", mask);
    const std::vector<uint8_t> script = Bytes("enciphered script");
    TemplatePackageJob job{dir.Text("frame.spz"), u"quillmara.spt", script, dir.Text("round.png")};
    ASSERT_TRUE(WriteTemplatePackage(job));
    const PackageEntries p = ReadPackage(job.packagePath);
    EXPECT_EQ(p.count, 2);
    // The total counts the bytes of the entries' data, without the names or the header.
    EXPECT_EQ(p.total, static_cast<int32_t>(script.size() + mask.size()));
    EXPECT_EQ(p.names, (std::vector<std::u16string>{u"quillmara.spt", u"round.png"}));
    EXPECT_EQ(p.data, (std::vector<std::vector<uint8_t>>{script, mask}));

    job.maskFile.clear();
    ASSERT_TRUE(WriteTemplatePackage(job));  // replaces the first, no old bytes left behind
    const PackageEntries one = ReadPackage(job.packagePath);
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.total, static_cast<int32_t>(script.size()));
    // The 13 is the length of quillmara.spt at one byte a character, so another entry name changes
    // this sum. Bytes left from the longer first package would make the file larger than this.
    EXPECT_EQ(ReadAll(dir.dir() / "frame.spz").size(), 14u + 2 + 13 + 4 + script.size());
    // The two entries are frame.spz and round.png.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 2);  // no temporary file
}

TEST(TemplatePackageWriter, EntryZeroDeciphersToTheScriptWithoutATip) {
    ProgramValuesGuard guard;
    // The version is what the first expected script line carries, and the separator is the one
    // inside the element's text below.
    App().VersionKey = u"10001";
    App().ListSeparator = u"||";
    ElementRows elements;
    elements.rows.push_back({u"ScriptElements", u"Hello", u"10x20||Hello", true, u""});
    // The row keyed 0 and the keyless row must not reach the script: the expected text has setting
    // lines for ImageSize and ImageMask alone, in this order.
    KeyedRows settings{{u"0", u"header"}, {u"ImageSize", u"640x480"}, {u"", u"keyless"}, {u"ImageMask", u"m.png"}};
    clsDES cipher;
    const std::vector<uint8_t> script =
        EncipheredScript(ScriptMode::Both, u"", elements, settings, cipher, kDefaultCipherKeyText);
    // An empty script is one the writer refuses, so the test stops here rather than blaming the
    // package.
    ASSERT_FALSE(script.empty());
    ScratchFolder dir;
    ASSERT_TRUE(WriteTemplatePackage({dir.Text("t.spz"), u"quillmara.spt", script, u""}));
    PackageEntries p = ReadPackage(dir.Text("t.spz"));
    ASSERT_EQ(p.data.size(), 1u);
    // DecryptByte works in place, so p cannot be const and the next check reads the plain text
    // from the same bytes.
    ASSERT_TRUE(cipher.DecryptByte(p.data[0], kDefaultCipherKeyText));
    EXPECT_EQ(FromAnsiBytes(p.data[0]),
              u"ScriptVersion###10001\r\n"
              u"ScriptElements###Hello###True###10x20||Hello\r\n"
              u"ScriptSetting###ImageSize###640x480\r\n"
              u"ScriptSetting###ImageMask###m.png\r\n");
}

TEST(TemplatePackageWriter, AFailedWriteLeavesTheOldPackageByteForByte) {
    ScratchFolder dir;
    const std::vector<uint8_t> old = Bytes("PKZ old package");
    WriteAll(dir.dir() / "frame.spz", old);
    // A folder bearing the mask's name exists as a path but cannot be read as a file, which sets
    // this case apart from the missing mask.
    std::filesystem::create_directories(dir.dir() / "folder.png");
    const std::vector<uint8_t> script = Bytes("s");
    struct Case { const char* what; TemplatePackageJob job; };
    const Case cases[] = {
        {"unreadable mask", {dir.Text("frame.spz"), u"q.spt", script, dir.Text("folder.png")}},
        {"missing mask", {dir.Text("frame.spz"), u"q.spt", script, dir.Text("gone.png")}},
        {"no script", {dir.Text("frame.spz"), u"q.spt", {}, u""}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(WriteTemplatePackage(c.job)) << c.what;
        EXPECT_EQ(ReadAll(dir.dir() / "frame.spz"), old) << c.what;
        // The two entries are the old package and folder.png; a temporary file left by a failed
        // write would be a third.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 2) << c.what;
    }
    EXPECT_FALSE(WriteTemplatePackage({dir.Text("no-such-folder/x.spz"), u"q.spt", script, u""}));
}
