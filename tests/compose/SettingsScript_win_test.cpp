// The script file under Windows: texts in the ANSI code page, and a target
// that another program holds open.
#include "compose/SettingsScript.h"

#include <windows.h>

#include "ComposeTestSupport.h"
#include "app/TestFiles.h"
#include "app/clsDES.h"

namespace {
// Checks the parts of saving a script that depend on Windows: which bytes the text becomes, and
// what happens when the target cannot be replaced. Both tests save one element row in Elements
// mode and then look at the file on disk, in one case deciphered and in the other as raw bytes.
constexpr std::u16string_view kKey = u"tWemxoLab7";

class SettingsScriptWinTest : public ComposeTest {
protected:
    ScratchFolder folder;
    clsDES cipher;
    ElementRows elements;
    KeyedRows settings;
    void SetUp() override {
        ComposeTest::SetUp();
        elements.AddItem(u"ScriptElements", u"文字<甲>", u"0x0||甲||无", true, u"文字");
    }
};
}  // namespace

TEST_F(SettingsScriptWinTest, TextIsWrittenInTheChineseCodePage) {
    // The expected bytes hold only under code page 936, so on a system with another one the test
    // stops here.
    ASSERT_EQ(GetACP(), 936u);
    const std::u16string path = folder.Text(u"p.spt");
    ASSERT_TRUE(SaveScriptFile(path, ScriptMode::Elements, {}, elements, settings, cipher, kKey));
    std::vector<uint8_t> plain = ReadAll(folder.dir() / "p.spt");
    // Deciphers in place: the vector goes in as the file's frame and comes out as the plain bytes.
    ASSERT_TRUE(cipher.DecryptByte(plain, kKey));
    const std::string bytes(plain.begin(), plain.end());
    // Each Chinese character takes two bytes, such as CE C4 for 文, while the separators stay
    // single ASCII bytes.
    EXPECT_NE(bytes.find("ScriptElements###\xCE\xC4\xD7\xD6<\xBC\xD7>###True###0x0||\xBC\xD7||\xCE\xDE\r\n"),
              std::string::npos);
}

TEST_F(SettingsScriptWinTest, ATargetHeldOpenKeepsItsOldBytesAndTheWriteReportsFalse) {
    const std::u16string path = folder.Text(u"Action.spt");
    const std::vector<uint8_t> old = Bytes("the old script, byte for byte");
    WriteAll(folder.dir() / "Action.spt", old);
    // Sharing is granted for reading only, so while this handle is open others can neither write
    // to the file nor delete or rename it.
    HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(SaveScriptFile(path, ScriptMode::Elements, {}, elements, settings, cipher, kKey));
    // Must come before the last save, which needs the target free.
    CloseHandle(held);
    EXPECT_EQ(ReadAll(folder.dir() / "Action.spt"), old);
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.dir())) entries += e.exists() ? 1 : 0;
    EXPECT_EQ(entries, 1u) << "no temporary copy stays beside it";
    // Released, the same write goes through.
    EXPECT_TRUE(SaveScriptFile(path, ScriptMode::Elements, {}, elements, settings, cipher, kKey));
    EXPECT_NE(ReadAll(folder.dir() / "Action.spt"), old);
}
