/*
 * Checks, on plain strings and with no window, which folder a save dialog starts in and which
 * filter pattern an extension gives.
 */
#include "mainwindow/SaveDialogRules.h"

#include <gtest/gtest.h>

TEST(SaveDialogRules, InitialFolderBesideTheSourceOrTheOutputFolder) {
    struct Case { bool toSource; std::u16string_view source, output, folder; };
    const Case cases[] = {
        {false, u"C:\\pics\\a.jpg", u"D:\\out", u"D:\\out"},
        {true, u"C:\\pics\\a.jpg", u"D:\\out", u"C:\\pics"},
        {true, u"C:\\a\\b\\c.png", u"D:\\out", u"C:\\a\\b"},
        {true, u"", u"D:\\out", u""},           // no source: the dialog's own folder
        {true, u"a.jpg", u"D:\\out", u"a.jpg"},  // no "\": the whole text
        {false, u"", u"", u""},
    };
    // The source folder ends before the last backslash: C:\a\b\c.png gives C:\a\b, and the output
    // folder is not used as a fallback.
    for (const Case& c : cases) EXPECT_EQ(SaveInitialFolder(c.toSource, c.source, c.output), c.folder);
    EXPECT_EQ(TemplateInitialFolder(true, u"C:\\Q\\Mask", u"D:\\out"), u"C:\\Q\\Mask");
    EXPECT_EQ(TemplateInitialFolder(false, u"C:\\Q\\Mask", u"D:\\out"), u"D:\\out");
    EXPECT_EQ(SaveDialogPattern(u"bmp"), u"*.bmp");
}
