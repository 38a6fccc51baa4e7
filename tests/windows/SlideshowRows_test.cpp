/*
 * Checks the slideshow builder's property rows: their defaults, the file name, filter and button
 * state derived from them, the reaction to a changed row, the button rows built from script
 * elements, and the storing of the rows on closing. Most tests fill a list model from a map of
 * stored texts, then call the function under test on that list. The list is the state they share:
 * SlideshowFieldState and SlideshowRowChanged read the current row texts, so a row must be changed
 * before the call that reacts to it.
 */
#include <gtest/gtest.h>

#include "SlideshowTestSupport.h"

TEST(SlideshowRows, FirstOpeningShowsTheDefaults) {
    FakeListbox rows;
    FillSlideshowRows(rows);
    // Five group headers and 18 rows with a key of their own; the closing test counts the same 18
    // as written settings.
    ASSERT_EQ(rows.ListCount(), 23);
    const std::pair<std::u16string_view, std::u16string_view> expected[] = {
        {kProgramModeKey, u"电子相册"},
        {kProgramTitleKey, u"Quillmara Pellago Player"},
        {kProgramBackColorKey, u"&HE1D6D5"},
        {kProgramImageArrangeKey, u"标题显示"},
        {kProgramMusicFileKey, u""},
        {kProgramEnableImageShowKey, u"否"},
        {kProgramEffectKey, u"是"},
        {kProgramImageTimeKey, u"3"},
        {kProgramImageStyleKey, u"自动"},
        {kProgramFontColorKey, u"0"},
        {u"CreateProgramAuthorInfo1", u"Quillmara"},
        {u"CreateProgramAuthorInfo2", u"Quillmara Pellago Player"},
    };
    for (const auto& [key, text] : expected) EXPECT_EQ(rows.ListFromKey(key), text) << U16ToUtf8(key);
    // Headers carry key "0" and no text; the last row is the fourth author line.
    for (int32_t i : {0, 5, 7, 13, 18}) {
        EXPECT_EQ(rows.ListKey(i), u"0") << i;
        EXPECT_EQ(rows.Row(i)->ModeStyle, kRowGroup) << i;
    }
    EXPECT_EQ(rows.TitleText(13), u"其他设置");
    EXPECT_EQ(rows.ListKey(22), u"CreateProgramAuthorInfo4");
    const ListboxItem* music = rows.Row(6);
    EXPECT_EQ(music->ModeStyle, kRowFile);
    EXPECT_EQ(music->SelectFileFilter, u"*.mp3|*.mp3");
    EXPECT_TRUE(music->SelectFileClear);

    // The default path is the desktop folder of the test environment plus the default title and
    // ".exe", which the field state then leaves unchanged.
    const std::u16string stored =
        SettingDefaultText(kProgramFileNameKey, SlideshowTestEnvironment(), SettingReader::SecondaryWindow);
    const ProgramFieldState field = SlideshowFieldState(rows, stored);
    EXPECT_EQ(field.fileName, u"C:\\Users\\q\\Desktop\\Quillmara Pellago Player.exe");
    EXPECT_EQ(field.fileFilter, u"*.exe|*.exe");
    EXPECT_TRUE(field.buttonsEnabled);
}

TEST(SlideshowRows, ModeAndLayerOrderDecideTheFieldAndTheButtons) {
    // Two rules are crossed here. Only the screen saver mode selects "scr"; other mode texts,
    // unknown ones included, give "exe". The buttons need both the album mode and the title or
    // foreground order, so an unknown text in either row disables them.
    struct Case {
        std::u16string mode, arrange;
        const char16_t* filter;
        const char16_t* name;
        bool buttons;
    } cases[] = {
        {u"电子相册", u"标题显示", u"*.exe|*.exe", u"C:\\a\\b.exe", true},
        {u"电子相册", u"前景显示", u"*.exe|*.exe", u"C:\\a\\b.exe", true},
        {u"电子相册", u"背景显示", u"*.exe|*.exe", u"C:\\a\\b.exe", false},
        {u"屏幕保护程序", u"标题显示", u"*.scr|*.scr", u"C:\\a\\b.scr", false},
        {u"屏幕保护程序", u"背景显示", u"*.scr|*.scr", u"C:\\a\\b.scr", false},
        // Texts of another language: position -1.
        {u"Album", u"标题显示", u"*.exe|*.exe", u"C:\\a\\b.exe", false},
        {u"电子相册", u"Title", u"*.exe|*.exe", u"C:\\a\\b.exe", false},
    };
    for (const Case& c : cases) {
        // A new list for each case, because FillSlideshowRows adds rows without clearing the list.
        FakeListbox rows;
        FillSlideshowRows(rows, {{u"CreateProgramMode", c.mode}, {u"CreateProgramImageArrange", c.arrange}});
        // The path passed in always ends in ".exe", so the screen saver cases also prove that the
        // extension is replaced.
        const ProgramFieldState field = SlideshowFieldState(rows, u"C:\\a\\b.exe");
        EXPECT_EQ(field.fileFilter, c.filter) << U16ToUtf8(c.mode + u" " + c.arrange);
        EXPECT_EQ(field.fileName, c.name) << U16ToUtf8(c.mode + u" " + c.arrange);
        EXPECT_EQ(field.buttonsEnabled, c.buttons) << U16ToUtf8(c.mode + u" " + c.arrange);
    }
}

TEST(SlideshowRows, TheExtensionReplacesTheTextAfterTheLastDot) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"C:\\a\\b.exe", u"C:\\a\\b.scr"},
        {u"C:\\a\\b.scr", u"C:\\a\\b.scr"},
        {u"C:\\a\\b", u"C:\\a\\b.scr"},
        {u"C:\\my.album\\show", u"C:\\my.scr"},  // the last "." lies in a folder name
        {u"", u".scr"},
    };
    for (const auto& [path, screenSaver] : cases) {
        EXPECT_EQ(ProgramFileName(path, kProgramScreenSaver), screenSaver) << U16ToUtf8(path);
        // Turns the screen saver name back into an album name. The expected text drops the four
        // characters of ".scr" and adds ".exe", so ".scr" alone becomes ".exe".
        EXPECT_EQ(ProgramFileName(ProgramFileName(path, kProgramScreenSaver), kProgramAlbum),
                  std::u16string(screenSaver.substr(0, screenSaver.size() - 4)) + u".exe");
    }
    // Position -1, a mode text not found among the choices, is treated like the album.
    EXPECT_EQ(ProgramFileName(u"C:\\a\\b.scr", -1), u"C:\\a\\b.exe");
}

TEST(SlideshowRows, ChangedRowsFollowTheBuilderRules) {
    FakeListbox rows;
    FillSlideshowRows(rows);
    // SlideshowRowChanged takes a row index, so the rows are looked up by key rather than by fixed
    // numbers that would shift when a row is added.
    int32_t folderRow = -1, modeRow = -1, titleRow = -1;
    for (int32_t i = 0; i < rows.ListCount(); ++i) {
        if (rows.ListKey(i) == kProgramImageFolderKey) folderRow = i;
        if (rows.ListKey(i) == kProgramModeKey) modeRow = i;
        if (rows.ListKey(i) == kProgramTitleKey) titleRow = i;
    }
    // Any change of the folder row, to an empty text too, switches the show on.
    rows.SetListFromKey(kProgramImageFolderKey, u"");
    // No value means that the file name field needs no update. The show was off by default, so the
    // text checked next can only come from this call.
    EXPECT_FALSE(SlideshowRowChanged(rows, folderRow, u"C:\\x.exe").has_value());
    EXPECT_EQ(rows.ListFromKey(kProgramEnableImageShowKey), u"是");

    // A change of the title does not touch the file name field either.
    EXPECT_FALSE(SlideshowRowChanged(rows, titleRow, u"C:\\x.exe").has_value());
    // The mode is set in the list first, because the call gets only the row index and reads the
    // new mode from the list.
    rows.SetComboListIndexFromKey(kProgramModeKey, kProgramScreenSaver);
    const std::optional<ProgramFieldState> saver = SlideshowRowChanged(rows, modeRow, u"C:\\x.exe");
    ASSERT_TRUE(saver.has_value());
    EXPECT_EQ(saver->fileName, u"C:\\x.scr");
    EXPECT_FALSE(saver->buttonsEnabled);
    rows.SetComboListIndexFromKey(kProgramModeKey, kProgramAlbum);
    // The name from the previous step goes back in, as an edited field would: C:\x.exe became
    // C:\x.scr and now returns to C:\x.exe.
    const std::optional<ProgramFieldState> album = SlideshowRowChanged(rows, modeRow, saver->fileName);
    ASSERT_TRUE(album.has_value());
    EXPECT_EQ(album->fileName, u"C:\\x.exe");
    EXPECT_EQ(album->fileFilter, u"*.exe|*.exe");
    EXPECT_TRUE(album->buttonsEnabled);
}

TEST(SlideshowRows, OneButtonRowPerEnabledButtonElement) {
    // This test does not call FillSlideshowRows, so it fills the language texts itself; the shape
    // name in the records is compared with them.
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
    FakeElementList elements;
    // Only the first and last rows qualify: key "ScriptElements", checked, and a button as the
    // shape. The rows between break one condition each or hold a record too short to have a shape
    // field.
    elements.rows = {
        {u"ScriptElements", true, ElementRecordText(u"10x20", u"开始", u"按钮", u"75x75")},
        {u"ScriptElements", false, ElementRecordText(u"1x1", u"off", u"按钮", u"5x5")},   // cleared
        {u"ScriptElements", true, ElementRecordText(u"1x1", u"text", u"文字", u"5x5")},  // another shape
        {u"Other", true, ElementRecordText(u"1x1", u"key", u"按钮", u"5x5")},
        {u"ScriptElements", true, u"按钮"},  // a record without fields
        {u"ScriptElements", true, u""},
        {u"ScriptElements", true, ElementRecordText(u"0x0", u"二", u"按钮", u"30x10")},
    };
    const std::vector<ListItemArgs> rows =
        SlideshowButtonRows(elements, [&](int32_t i) { return elements.Key(i); }, u"https://home.example");
    // One header plus the two accepted elements.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ListKey, u"0");
    EXPECT_EQ(rows[0].Title, u"按钮");
    EXPECT_EQ(rows[0].ModeStyle, kRowGroup);
    const ListItemArgs& b = rows[1];
    // Button rows have an empty key, unlike the header's "0".
    EXPECT_EQ(b.ListKey, u"");
    EXPECT_EQ(b.Text, u"https://home.example");
    // Position and size are joined with one more "x", so "10x20" and "75x75" give four numbers in
    // a row. The program writer copies this text into its button field.
    EXPECT_EQ(b.TextOther, u"10x20x75x75");
    EXPECT_EQ(b.TextComment, u"绘制位置: 10x20 尺寸: 75x75");
    EXPECT_EQ(b.Title, u"按钮 [开始]");
    EXPECT_EQ(b.ModeStyle, kRowChoice);
    EXPECT_EQ(b.ComboBoxItems,
              u"https://home.example|#AppPath#\\Sample.exe|#AppPath#|#WinPath#|#SysPath#|#TmpPath#");
    EXPECT_EQ(rows[2].TextOther, u"0x0x30x10");

    elements.rows.clear();
    // Without any element the header row remains.
    EXPECT_EQ(SlideshowButtonRows(elements, [&](int32_t i) { return elements.Key(i); }, u"h").size(), 1u);
}

TEST(SlideshowRows, ClosingStoresEveryRowByItsKey) {
    FakeListbox rows;
    FillSlideshowRows(rows, {{u"CreateProgramTitle", u"Album"}});
    // Changed after the fill, so the "10" expected below shows that the values come from the rows
    // and not from the stored texts.
    rows.SetListFromKey(kProgramImageTimeKey, u"10");
    std::map<std::u16string, std::u16string> written;
    StoreSlideshowRows(rows, [&](std::u16string_view name, std::u16string_view value) {
        // emplace reports false for a name already present, so a setting written twice fails here.
        EXPECT_TRUE(written.emplace(name, value).second) << U16ToUtf8(name);
    });
    EXPECT_EQ(written.size(), 18u);
    EXPECT_EQ(written.count(u"0"), 0u);
    // Indexing a map adds a missing name, so these lookups come after the size and count checks.
    EXPECT_EQ(written[u"CreateProgramTitle"], u"Album");
    EXPECT_EQ(written[u"CreateProgramImageTime"], u"10");
    EXPECT_EQ(written[u"CreateProgramMode"], u"电子相册");
}
