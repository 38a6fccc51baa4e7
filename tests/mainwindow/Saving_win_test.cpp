/*
 * Runs the save commands through the form's command dispatch, with recorded dialogs and a host
 * whose settings each test can change, and reads back what was written to a test folder. A test
 * queues the path the file dialog will answer with, dispatches a command, then checks the recorded
 * dialog calls, the bytes on disk, the status text and the state in App(). The options window is
 * driven by a callback that presses its button. The template tests add an opened photo and a mask
 * file, and look inside the package.
 */
#include "TestPaths.h"
#include "mainwindow/Saving_win.h"

#include "ConcernFixture_win.h"
#include "base/Text.h"
#include "PackageReading.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "app/modFileTAG.h"
#include "app/CipherKey_win.h"
#include "base/AnsiCodePage.h"
#include "controls/button/ctlButton_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/Form_win.h"
#include "image/c32bppDIB.h"
#include "image/OwnDCSelection.h"
#include "windows/frmSave_win.h"

namespace {
using namespace std::string_literals;

class SavingTest : public ConcernTest {
protected:
    // The base goes first, as the save commands are registered on the context it provides. Run
    // then reaches them by name.
    void SetUp() override {
        ConcernTest::SetUp();
        RegisterSaving(context);
        // Called for a modal form in place of a user: it notes the form's name, then raises the
        // click of Button1, which lets the save go on. With confirm false nothing is pressed,
        // which counts as a cancel. The flag is read at each call, so a test can change it after
        // SetUp.
        dialogs.driveModal = [this](Form& f) {
            modalsSeen.push_back(f.Name());
            if (auto* save = dynamic_cast<frmSave*>(&f); save && confirm) save->Button1->Click.Raise();
        };
    }
    // True means that the command was run, not that a file was saved: a cancelled options window
    // and a refused name give true as well. False comes back when the window is not ready.
    bool Run(const char16_t* command) { return form.Commands().Dispatch(command, kNoIndex); }
    std::vector<std::u16string> modalsSeen;
    bool confirm = true;
};

std::string Narrow(const std::u16string& s) { return U16ToUtf8(s); }
}  // namespace

TEST_F(SavingTest, TheStoredFormatNamesTheDialogsFilterAndExtension) {
    // The window stores what it shows as it closes: "9" lies outside its
    // list, shows JPEG and is stored as "0".
    struct Case { const char16_t* format; std::wstring filter, extension; };
    // The s suffix keeps the zeros inside the text. A filter is a description and a pattern, each
    // ended by a zero, with one more zero closing the list; made from a plain literal, the string
    // would stop after the first "*.bmp".
    const Case cases[] = {
        {u"3", L"*.bmp\0*.bmp\0\0"s, L"bmp"}, {u"9", L"*.jpg\0*.jpg\0\0"s, L"jpg"}, {u"1", L"*.png\0*.png\0\0"s, L"png"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that files[0] is the call of this case. No answer is queued,
        // as only the request matters here.
        dialogs.files.clear();
        host.settings[u"ImageFormat"] = c.format;
        ASSERT_TRUE(Run(u"mnuSaveAs"));
        ASSERT_EQ(dialogs.files.size(), 1u);
        const auto& call = dialogs.files[0];
        EXPECT_EQ(call.filter, c.filter);
        EXPECT_EQ(call.defaultExtension, c.extension);
        EXPECT_EQ(call.request.Flags, static_cast<DWORD>(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING));
        EXPECT_EQ(call.request.nMaxFile, 32768u);
        EXPECT_EQ(call.request.nMaxFileTitle, 1024u);
        EXPECT_EQ(call.initialDir, folder.wstring());
        EXPECT_EQ(call.file, L"");
    }
    // One options window for each of the three cases, and no other modal form.
    EXPECT_EQ(modalsSeen, std::vector<std::u16string>(3, u"frmSave"));
}

TEST_F(SavingTest, CancelInTheOptionsWindowShowsNoDialogAndWritesNothing) {
    confirm = false;
    ASSERT_TRUE(Run(u"mnuSaveAs"));
    EXPECT_EQ(modalsSeen, std::vector<std::u16string>{u"frmSave"});
    EXPECT_TRUE(dialogs.files.empty());
    EXPECT_FALSE(App().SaveFlags[1]);
    App().Window.Set(WindowState::Loading);  // and while the window is not ready nothing runs
    EXPECT_FALSE(Run(u"mnuSaveAs"));
    EXPECT_FALSE(Run(u"mnuSavePreview"));
    EXPECT_FALSE(Run(u"mnuSaveTemplate"));
    // Still the one window of the cancelled run: the three refused commands opened none.
    EXPECT_EQ(modalsSeen.size(), 1u);
}

TEST_F(SavingTest, TheCropViewClosesKeepingTheRegionBeforeTheOptionsWindow) {
    std::vector<std::string> order;
    bool cropShown = true;
    hooks.cropViewShown = [&] { return cropShown; };
    // Clears cropShown as closing the view would, so a later question finds it closed.
    hooks.endRegionSelect = [&](bool showWorkArea) {
        order.push_back(showWorkArea ? "end(true)" : "end(false)");
        cropShown = false;
    };
    state.CropRegion = {1, 2, 30, 40};
    // Takes the place of the driver set up by the fixture. Button1 is not pressed, so the run ends
    // at the options window, and the order holds just the two steps compared.
    dialogs.driveModal = [&](Form&) { order.push_back("frmSave"); };
    ASSERT_TRUE(Run(u"mnuSaveAs"));
    EXPECT_EQ(order, (std::vector<std::string>{"end(true)", "frmSave"}));
    EXPECT_EQ(state.CropRegion, (CropRect{1, 2, 30, 40}));
}

TEST_F(SavingTest, SaveIntoTheSourceFolderWithoutASourceGivesNoInitialFolder) {
    host.options[ComposeOption::OutputToSource] = true;
    App().SourcePath.clear();
    ASSERT_TRUE(Run(u"mnuSaveAs"));
    ASSERT_EQ(dialogs.files.size(), 1u);
    // The request must carry a null pointer, not a pointer to an empty text.
    EXPECT_EQ(dialogs.files[0].request.lpstrInitialDir, nullptr);
}

TEST_F(SavingTest, AFolderOfMaxPathOrMoreGivesNoInitialFolder) {
    // 259 characters still go to the dialog; 260 and 280 do not.
    for (const size_t length : {259u, 260u, 280u}) {
        SCOPED_TRACE(length);
        dialogs.files.clear();
        std::u16string longFolder = u"C:\\";
        // The three characters of "C:\" count too: a length of 259 is filled up with 256 letters.
        longFolder += std::u16string(length - longFolder.size(), u'f');
        host.outputFolder = longFolder;
        ASSERT_TRUE(Run(u"mnuSaveAs"));
        ASSERT_EQ(dialogs.files.size(), 1u);
        // MAX_PATH is 260 and includes the closing zero, so 259 characters are the longest folder
        // that fits.
        if (length < MAX_PATH)
            EXPECT_EQ(dialogs.files[0].initialDir, std::wstring(longFolder.begin(), longFolder.end()));
        else
            EXPECT_EQ(dialogs.files[0].request.lpstrInitialDir, nullptr);
    }
}

TEST_F(SavingTest, TheTypedExtensionDecidesTheWriterAndTheLinkOpensTheFileOnce) {
    OpenPhoto();
    host.settings[u"ImageFormat"] = u"0";  // the dialog asks for "*.jpg"
    // The typed name differs from the default in both kind and letter case, so a PNG can only come
    // from reading the extension without regard to case.
    const std::u16string out = Path("out.PNG");
    dialogs.fileAnswers.push_back(ToWide(out));
    ASSERT_TRUE(Run(u"mnuSaveAs"));
    EXPECT_EQ(dialogs.files.at(0).defaultExtension, L"jpg");
    const std::vector<uint8_t> bytes = Bytes(out);
    ASSERT_GT(bytes.size(), 8u);
    // The eight bytes are the PNG signature, so the content is checked and not just the name.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
    const auto trailer = FileTagRead(out);
    ASSERT_TRUE(trailer.has_value());
    EXPECT_NE(FromAnsiBytes(*trailer).find(u"out.PNG [240x320]"), std::u16string::npos);
    // Finding the text at position 0 makes this a test of the beginning; the status may say more
    // after the path.
    EXPECT_EQ(host.statusText.rfind(UiText(349) + u" " + out, 0), 0u) << Narrow(host.statusText);
    EXPECT_TRUE(App().SaveFlags[0]);

    // The link: a status field of a small form stands for the main window's.
    Form holder(u"holder");
    ASSERT_TRUE(holder.Load());
    auto* status = holder.Children().Add<ctlText>(u"Text1");
    status->SetText(host.statusText);
    // The click opens the saved file through the shell, clears OutputPath and puts another text in
    // the field. The cleared path is what leaves the second click with nothing to open.
    StatusBarLinkClick(context, *status);
    ASSERT_EQ(dialogs.shells.size(), 1u);
    EXPECT_EQ(dialogs.shells[0].verb, L"Open");
    EXPECT_EQ(dialogs.shells[0].file, ToWide(out));
    EXPECT_EQ(dialogs.shells[0].parameters, L"");
    EXPECT_EQ(dialogs.shells[0].directory, L"");
    EXPECT_EQ(dialogs.shells[0].show, SW_SHOWNORMAL);
    EXPECT_TRUE(App().OutputPath.empty());
    EXPECT_EQ(status->Text(), UiText(344));
    StatusBarLinkClick(context, *status);  // a second click
    EXPECT_EQ(dialogs.shells.size(), 1u);

    // After another save the file is deleted: nothing, the text stays.
    dialogs.fileAnswers.push_back(ToWide(out));
    ASSERT_TRUE(Run(u"mnuSaveAs"));
    // The small form's field is not tied to the host, so the text of the new save is copied into
    // it by hand.
    status->SetText(host.statusText);
    std::filesystem::remove(std::filesystem::path(out));
    StatusBarLinkClick(context, *status);
    EXPECT_EQ(dialogs.shells.size(), 1u);
    EXPECT_EQ(status->Text(), host.statusText);

    // After a re-render the link is dead too.
    dialogs.fileAnswers.push_back(ToWide(out));
    ASSERT_TRUE(Run(u"mnuSaveAs"));
    // The saved file is not removed this time, so it is the new composition that ends the link.
    composer.CreateImage();
    StatusBarLinkClick(context, *status);
    EXPECT_EQ(dialogs.shells.size(), 1u);
    holder.Unload();
}

TEST_F(SavingTest, ATgaEndsWithItsFooterAndNoTrailer) {
    OpenPhoto();
    const std::u16string out = Path("out.tga");
    dialogs.fileAnswers.push_back(ToWide(out));
    ASSERT_TRUE(Run(u"mnuSaveAs"));
    const std::vector<uint8_t> bytes = Bytes(out);
    // A TGA 2.0 footer is 26 bytes long, of which the last 18 are the signature: 17 characters and
    // a zero. Had a trailer been appended, the signature would no longer stand at the end of the
    // file.
    ASSERT_GT(bytes.size(), 26u);
    const std::string footer(bytes.end() - 18, bytes.end());
    EXPECT_EQ(footer, "TRUEVISION-XFILE."s + '\0');
    EXPECT_TRUE(App().SaveFlags[0]);
}

TEST_F(SavingTest, ThePreviewBlockIsTheWorkAreaUnderTheWindowAsAnOpaqueJpeg) {
    // A work area of four 40 x 30 quadrants; the block at (20, 15) of 40 x 30
    // holds a quarter of each.
    c32bppDIB area;
    ASSERT_TRUE(area.InitializeDIB(80, 60));
    const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};  // 0xRRGGBB
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 80; ++x) {
            // The row half counts two and the column half one: (50, 10) gives index 1, green, and
            // (10, 40) gives index 2, blue.
            const uint32_t c = colours[(y >= 30) * 2 + (x >= 40)];
            uint8_t* px = area.BitsPointer() + area.PixelOffset(x, y);
            // The bytes of a pixel lie in the order blue, green, red, alpha, so the 0xRRGGBB value
            // is taken apart from its low end.
            px[0] = c & 0xFF;
            px[1] = (c >> 8) & 0xFF;
            px[2] = (c >> 16) & 0xFF;
            px[3] = 0;  // GDI leaves alpha 0
        }
    // Gives the area a device context, since the block is read from one.
    OwnDCSelection selection(area);
    const std::u16string out = Path("preview.jpg");
    ASSERT_TRUE(SaveWorkAreaBlock(selection.dc(), 20, 15, 40, 30, false, ToWide(out), 95));
    c32bppDIB back;
    ASSERT_TRUE(back.LoadPicture_File(ToWide(out)));
    ASSERT_EQ(back.Width(), 40);
    ASSERT_EQ(back.Height(), 30);
    struct Probe { int32_t x, y; uint32_t rgb; };
    // The quadrants meet at (40, 30) in the area, which is (20, 15) in the block. So (5, 5) is
    // area point (25, 20), red, and (34, 24) is (54, 39), white. The probes keep away from the
    // borders, where JPEG mixes neighbouring colours, and its losses are the reason for the
    // tolerance of 12.
    const Probe probes[] = {{5, 5, 0xFF0000}, {34, 5, 0x00FF00}, {5, 24, 0x0000FF}, {34, 24, 0xFFFFFF}};
    for (const Probe& p : probes) {
        const uint8_t* px = back.BitsPointer() + back.PixelOffset(p.x, p.y);
        EXPECT_NEAR(px[2], (p.rgb >> 16) & 0xFF, 12) << p.x << "," << p.y;
        EXPECT_NEAR(px[1], (p.rgb >> 8) & 0xFF, 12) << p.x << "," << p.y;
        EXPECT_NEAR(px[0], p.rgb & 0xFF, 12) << p.x << "," << p.y;
    }
    // An existing file asks the writer's question even with ImageOverwrite
    // off; No writes nothing.
    OverrideOverwriteQuestion([](std::wstring_view) { return false; });
    const std::vector<uint8_t> before = Bytes(out);
    // This block starts at (0, 0) and would be all red, so a write despite the No would show in
    // the bytes.
    EXPECT_FALSE(SaveWorkAreaBlock(selection.dc(), 0, 0, 40, 30, false, ToWide(out), 95));
    EXPECT_EQ(Bytes(out), before);
}

TEST_F(SavingTest, SavePreviewLeavesTheStatusAndTheSaveFlagsAlone) {
    OpenPhoto();
    host.statusText = u"status";
    // One flag is set and one clear, so a save that set both or cleared both would be noticed.
    App().SaveFlags = {true, false};
    const std::u16string out = Path("p.jpg");
    dialogs.fileAnswers.push_back(ToWide(out));
    ASSERT_TRUE(Run(u"mnuSavePreview"));
    EXPECT_TRUE(dialogs.modals.empty());  // no options window
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.files[0].filter, L"*.jpg\0*.jpg\0\0"s);
    EXPECT_EQ(host.statusText, u"status");
    EXPECT_EQ(App().SaveFlags, (std::array<bool, 2>{true, false}));
}

// ---- Save as template ----

namespace {
// Builds the path of a fixture with backslashes. Each char is widened by itself, which holds for
// ASCII paths.
std::u16string PngSuite(const char* name) {
    std::string path = std::string(QM_FIXTURE_DIR) + "/pngsuite/" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return std::u16string(path.begin(), path.end());
}
}  // namespace

// Starts from the state in which a template takes its mask along: a photo open, a PNG in the mask
// folder and named in the settings, and ImageSizeControl at 0. The tests change one of these at a
// time to reach the other cases.
class TemplateCommandTest : public SavingTest {
protected:
    void SetUp() override {
        SavingTest::SetUp();
        OpenPhoto();
        const std::filesystem::path mask(MaskPath("round.png"));
        std::filesystem::copy_file(std::filesystem::path(PngSuite("basn6a08.png")), mask);
        // The shared test data is read only, and so would the copy be.
        std::filesystem::permissions(mask, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        host.settings[u"ImageMask"] = u"round.png";
        host.radios[ComposeRadio::ImageSizeControl] = 0;
    }
    std::u16string Message(size_t i) const { return ToU16(dialogs.messages.at(i).text); }
};

TEST_F(TemplateCommandTest, APngMaskUnderTheMaskRuleMakesTwoEntriesAndAPreviewWithTheTrailer) {
    const std::u16string package = MaskPath("frame.spz");
    dialogs.fileAnswers.push_back(ToWide(package));
    ASSERT_TRUE(Run(u"mnuSaveTemplate"));
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.files[0].filter, L"*.spz\0*.spz\0\0"s);
    EXPECT_EQ(dialogs.files[0].defaultExtension, L"spz");
    EXPECT_EQ(dialogs.files[0].initialDir, (folder / "Mask").wstring());

    const PackageEntries p = ReadPackage(package);
    ASSERT_EQ(p.count, 2);
    const std::vector<uint8_t> mask = Bytes(MaskPath("round.png"));
    // The total is the sum of the entries' sizes as stored, so the script counts with its
    // encrypted length.
    EXPECT_EQ(p.total, static_cast<int32_t>(p.data[0].size() + mask.size()));
    EXPECT_EQ(p.names[0], u"tests_mainwindow.spt");
    EXPECT_EQ(p.names[1], u"round.png");
    EXPECT_EQ(p.data[1], mask);
    // Decryption works in place, so it gets a copy and the entry stays as it was read.
    std::vector<uint8_t> script = p.data[0];
    clsDES cipher;
    ASSERT_TRUE(cipher.DecryptByte(script, CipherKeyText()));
    const std::u16string text = FromAnsiBytes(script);
    EXPECT_EQ(text.rfind(u"ScriptVersion###39007\r\n", 0), 0u) << U16ToUtf8(text);
    EXPECT_NE(text.find(u"ScriptSetting###ImageSize###240x320\r\n"), std::u16string::npos);
    EXPECT_EQ(text.find(u"ScriptTip"), std::u16string::npos);

    const std::u16string preview = MaskPath("frame.jpg");
    const std::vector<uint8_t> jpeg = Bytes(preview);
    ASSERT_GT(jpeg.size(), 2u);
    // FF D8 is the marker that opens a JPEG.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_TRUE(FileTagRead(preview).has_value());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(Message(0), UiText(434));
    EXPECT_EQ(dialogs.messages[0].style, static_cast<UINT>(MB_OK));
    // The link leads to the preview picture, not to the package.
    EXPECT_EQ(App().OutputPath, preview);
}

TEST_F(TemplateCommandTest, OneEntryUnderTheUserRuleWithoutAMaskOrWithAMaskOutsideTheFolder) {
    // The file really exists one level above the mask folder, so the last case is turned down for
    // its place and not because the file is missing.
    std::ofstream(std::filesystem::path(Path("x.png"))) << "beside";
    struct Case { int32_t rule; const char16_t* mask; };
    const Case cases[] = {{1, u"round.png"}, {0, u""}, {0, u"..\\x.png"}};
    for (const Case& c : cases) {
        host.radios[ComposeRadio::ImageSizeControl] = c.rule;
        host.settings[u"ImageMask"] = c.mask;
        dialogs.fileAnswers.push_back(ToWide(Path("one.spz")));
        ASSERT_TRUE(Run(u"mnuSaveTemplate"));
        const PackageEntries p = ReadPackage(Path("one.spz"));
        EXPECT_EQ(p.count, 1) << U16ToUtf8(c.mask);
        // The check for an empty list keeps data[0] from being read when no entry came back.
        EXPECT_EQ(p.total, p.data.empty() ? -2 : static_cast<int32_t>(p.data[0].size()));
    }
}

TEST_F(TemplateCommandTest, AnotherExtensionGetsThePackageAndAJpgNameIsRefused) {
    dialogs.fileAnswers.push_back(ToWide(Path("x.png")));
    ASSERT_TRUE(Run(u"mnuSaveTemplate"));
    // The package is written under the typed name, whatever its extension; only the preview's name
    // is changed to .jpg.
    EXPECT_EQ(ReadPackage(Path("x.png")).count, 2);
    EXPECT_TRUE(Exists(Path("x.jpg")));
    std::filesystem::remove(std::filesystem::path(Path("x.jpg")));

    // The preview takes the package's name with .jpg, so for y.jpg both would be the same file.
    // The second name shows that letter case makes no difference.
    for (const char* name : {"y.jpg", "Y.JPG"}) {
        dialogs.messages.clear();
        dialogs.fileAnswers.push_back(ToWide(Path(name)));
        ASSERT_TRUE(Run(u"mnuSaveTemplate"));
        EXPECT_FALSE(Exists(Path(name))) << name;
        ASSERT_EQ(dialogs.messages.size(), 1u) << name;
        EXPECT_EQ(Message(0), UiText(499) + u"\r\n" + Path(name));
    }
}

TEST_F(TemplateCommandTest, ALockedTargetKeepsTheOldPackageAndSaysSo) {
    const std::u16string package = Path("held.spz");
    std::ofstream(std::filesystem::path(package), std::ios::binary) << "old package";
    const std::vector<uint8_t> before = Bytes(package);
    // A share mode of 0 keeps others from opening, replacing or deleting the file while the handle
    // is open. It has to be closed again before the bytes are compared, as reading needs to open
    // the file too.
    HANDLE held = CreateFileW(ToWide(package).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    dialogs.fileAnswers.push_back(ToWide(package));
    ASSERT_TRUE(Run(u"mnuSaveTemplate"));
    CloseHandle(held);
    EXPECT_EQ(Bytes(package), before);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(Message(0), UiText(499) + u"\r\n" + package);
    EXPECT_FALSE(Exists(Path("held.jpg")));
    size_t files = 0;
    // The iterator does not go into subfolders, so the mask is not counted and the held package is
    // the one file expected.
    for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);  // no temporary file left
}

TEST_F(TemplateCommandTest, WithoutAPictureThePackageStaysAndTheMissingPreviewIsReported) {
    host.settings[u"ImageMask"] = u"";
    // SetUp has opened a photo, so the size of 0x0 is what leaves this save without a picture.
    rows.SetListFromKey(u"ImageSize", u"0x0");
    dialogs.fileAnswers.push_back(ToWide(Path("empty.spz")));
    ASSERT_TRUE(Run(u"mnuSaveTemplate"));
    EXPECT_EQ(ReadPackage(Path("empty.spz")).count, 1);
    EXPECT_FALSE(Exists(Path("empty.jpg")));
    ASSERT_FALSE(dialogs.messages.empty());
    // Only the last message is compared, as others may come before it.
    EXPECT_EQ(Message(dialogs.messages.size() - 1), UiText(499) + u"\r\n" + Path("empty.jpg"));
}

// No to replacing an existing file is no failed save: Save as and Save as
// template leave the status bar and its link as they were, the template's
// package is saved all the same (its old preview kept), and nothing is
// written over.
TEST_F(TemplateCommandTest, NoToReplacingAFileLeavesTheStatusBarAsItWas) {
    host.options[ComposeOption::ImageOverwrite] = true;  // ask before replacing
    OverrideOverwriteQuestion([](std::wstring_view) { return false; });
    // A first save to a new name needs no question. It sets the status text and the link that must
    // outlive both refusals below.
    composer.CreateImage(Path("before.png"), true);
    ASSERT_TRUE(App().SaveFlags[0]);
    const std::u16string status = host.statusText, link = App().OutputPath;
    ASSERT_EQ(link, Path("before.png"));

    // The existing file is what brings up the question, and its three bytes show afterwards
    // whether anything was written.
    std::ofstream(std::filesystem::path(Path("there.png")), std::ios::binary) << "old";
    dialogs.fileAnswers.push_back(ToWide(Path("there.png")));
    ASSERT_TRUE(Run(u"mnuSaveAs"));
    EXPECT_EQ(Bytes(Path("there.png")), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(host.statusText, status) << "Save as";
    EXPECT_TRUE(App().SaveFlags[0]);
    EXPECT_EQ(App().OutputPath, link);

    std::ofstream(std::filesystem::path(MaskPath("frame.jpg")), std::ios::binary) << "old";
    dialogs.fileAnswers.push_back(ToWide(MaskPath("frame.spz")));
    // Counted beforehand, so that only a message of the template save is looked at.
    const size_t boxes = dialogs.messages.size();
    ASSERT_TRUE(Run(u"mnuSaveTemplate"));
    // The package name is new and gets written; the No concerns only the preview, which exists
    // already.
    EXPECT_TRUE(Exists(MaskPath("frame.spz")));
    EXPECT_EQ(Bytes(MaskPath("frame.jpg")), (std::vector<uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(dialogs.messages.size(), boxes + 1);
    EXPECT_EQ(Message(boxes), UiText(434)) << "saved, not a failure";
    EXPECT_EQ(host.statusText, status) << "Save as template";
    // After a full template save the link would be the preview; with the preview refused it still
    // names before.png.
    EXPECT_EQ(App().OutputPath, link);
}
