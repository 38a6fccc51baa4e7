// The rule for paths taken from records, settings and scripts: plain local
// files only.
#include <gtest/gtest.h>

#include <string>

#include "base/BinaryFile.h"

namespace {
TEST(PlainLocalPath, DriveLetterPathsOnly) {
    struct Case {
        std::u16string path;
        bool plain;
    };
    const Case cases[] = {
        {u"C:\\a.png", true},
        {u"Z:\\t.jpg", true},  // a drive the user mapped
        {u"c:\\Pictures\\My shots\\a b.jpeg", true},
        {u"C:\\x\\con.d\\a.png", false},  // a device name with an extension, as a folder too
        {u"C:\\x\\console.png", true},
        {u"C:\\x\\COM0.png", true},
        {u"C:\\x\\LPT10.png", true},
        {u"\\\\host\\s\\a.png", false},
        {u"\\\\?\\C:\\a.png", false},
        {u"\\\\.\\COM1", false},
        {u"C:\\x\\nul.png", false},
        {u"C:\\x\\NUL", false},
        {u"C:\\x\\Aux .txt", false},
        {u"C:\\CONOUT$", false},
        {u"C:\\com7\\a.png", false},
        {u"C:\\x\\lpt1.tar.gz", false},
        {u"C:\\x\\COM\u00B9.png", false},
        {u"C:\\a.png:s", false},
        {u"C:\\a.png:s:$DATA", false},
        {u"http://x/a.png", false},
        {u"file:///C:/a.png", false},
        {u"C:a.png", false},
        {u"a.png", false},
        {u"\\a.png", false},
        {u"C:\\", false},
        {u"C:\\x\\", false},
        {u"1:\\a.png", false},
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainLocalPath(c.path), c.plain) << std::string(c.path.begin(), c.path.end());
}
}  // namespace
