/*
 * Tests the webcam window frmVideo against a fake capture driver: its layout, the capture messages
 * it sends and the steps of a snapshot. Load builds the window, which connects the first driver it
 * finds, so drivers have to be set up beforehand. Tests then choose entries or call
 * Command1_Click, where 0 is format, 1 source and 2 snapshot. Tones, saved frames and composition
 * requests go into one `log`, so a single comparison also settles their order.
 */
#include "windows/frmVideo_win.h"

#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProcessScratch.h"
#include "app/ProgramValuesGuard.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modSoundPlay_win.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "forms/DialogRecorder_win.h"
#include "forms/MessageLoop_win.h"
#include "windows/FakeVideoCapture.h"
#include "windows/VideoCapture_win.h"

namespace {
// A 1 x 1 24-bit BMP, the frame the fake driver writes.
const std::string kFrameBmp = [] {
    std::string b = "BM";
    // Writes the lowest byte first, as BMP wants it, whatever the byte order of the machine.
    auto le32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i)); };
    auto le16 = [&](uint16_t v) { b += static_cast<char>(v), b += static_cast<char>(v >> 8); };
    // The size 58 is 14 for the file header, 40 for the info header and 4 for the pixel row; the
    // pixels therefore start at 54.
    le32(58), le32(0), le32(54), le32(40), le32(1), le32(1), le16(1), le16(24), le32(0), le32(4);
    le32(0), le32(0), le32(0), le32(0);
    // Three colour bytes and one byte of padding, since BMP rows fill up to four. The length is
    // given because the last byte is zero and would otherwise be lost.
    b += std::string("\x10\x20\x30\x00", 4);
    return b;
}();

struct CompositionRecord : ICompositionRequests {
    // Null until SetUp points it at the fixture's log; a request before that would go through a
    // null pointer.
    std::vector<std::string>* log = nullptr;
    void OpenImage(const std::u16string& fileName, bool formStream, bool resetPos) override {
        // The two letters are formStream and then resetPos, so "F F" means both are false.
        log->push_back("open " + U16ToUtf8(fileName) + (formStream ? " T" : " F") + (resetPos ? " T" : " F"));
    }
    void CreateImage(const std::u16string& fileName, bool saveNow) override {
        log->push_back("create '" + U16ToUtf8(fileName) + (saveNow ? "' T" : "' F"));
    }
};

// The window with a fake driver, recorded tones and composition, a fixed
// clock and a Snapshot folder of this test's own.
struct VideoFixture : ::testing::Test {
    ProgramValuesGuard keep;
    std::vector<std::string> log;
    FakeVideoCapture capture;
    // Built on `capture`, which must therefore be declared first.
    modWebcam webcam{capture};
    CompositionRecord composition;
    TonePlayer tones{[this](const uint8_t* image, uint32_t flags) {
                         // A call without an image leaves no entry. Asynchronous playing gets its
                         // own text, so a plain "tone" also shows that SND_ASYNC was not set.
                         if (image) log.push_back((flags & SND_ASYNC) ? "tone async" : "tone");
                     },
                     [] {}};
    DialogRecorder dialogs;
    std::filesystem::path folder;
    std::unique_ptr<frmVideo> form;

    void SetUp() override {
        static int serial = 0;
        // Only the path is made here, not the folder; the snapshot test relies on the window
        // creating it. The counter keeps the tests of one process apart.
        folder = ProcessScratchDir() / ("video" + std::to_string(++serial)) / "Snapshot";
        FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");
        App().ProductName = u"Quillmara";
        // Ends in a backslash because SnapshotPath puts the file name straight after it.
        App().SnapshotFolder = folder.u16string() + u"\\";
        composition.log = &log;
        capture.saveFrame = [this](const std::string& path) {
            log.push_back("save " + path);
            // Writes a real file, so tests can check that it exists and how long it is.
            std::ofstream(std::filesystem::u8path(path), std::ios::binary) << kFrameBmp;
            return true;
        };
    }
    void TearDown() override {
        if (form && form->Loaded()) form->Unload();
    }
    frmVideo& Load(modWebcam& w) {
        // The fixed time makes the file name predictable: 14:05:09 becomes "14-05-09".
        form = std::make_unique<frmVideo>(VideoWindowServices{w, composition, tones, [] {
                                                                  return DateTimeValue{2010, 5, 31, 14, 5, 9};
                                                              }});
        EXPECT_TRUE(form->Load());
        DoEvents();  // the posted notice of a failed connection
        return *form;
    }
    frmVideo& Load() { return Load(webcam); }
    std::string SnapshotPath() const {
        return U16ToUtf8(App().SnapshotFolder) + "Screenshot - 2010-05-31 , 14-05-09.bmp";
    }
    RECT TargetRect() const { return form->picTarget->PixelRect(); }
};
}  // namespace

TEST_F(VideoFixture, LoadDressesTheWindowAndConnectsTheFirstEntry) {
    capture.drivers[0] = {"Cam", "1.0", 320, 240};
    capture.drivers[2] = {"Other", "2.5", 160, 120};
    frmVideo& f = Load();
    EXPECT_EQ(f.Caption(), u"个人自拍 (需摄象头)");
    const char16_t* captions[3] = {u"格式", u"来源", u"截图"};
    for (int16_t i = 0; i < 3; ++i) EXPECT_EQ(ToU16(WindowText(f.Command1[i]->hWnd())), captions[i]);
    // Driver 1 is left out, so the list has two entries and entry 1 belongs to driver 2.
    EXPECT_EQ(f.Combo1->ListCount(), 2);
    EXPECT_EQ(f.Combo1->List(1), u"Other 2.5");
    EXPECT_EQ(f.Combo1->ListIndex(), 0);
    EXPECT_EQ(capture.connected, 0);
    EXPECT_EQ(capture.parent, reinterpret_cast<IVideoCapture::WindowHandle>(f.picTarget->hWnd()));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(GetWindowLongPtrW(f.hWnd(), GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    // picBack 640 x 480, the 320 x 240 preview centred in it.
    const RECT back = f.picBack->PixelRect();
    EXPECT_EQ(back.right - back.left, 640);
    EXPECT_EQ(back.bottom - back.top, 480);
    // Half of the spare room: (640 - 320) / 2 = 160 across and (480 - 240) / 2 = 120 down.
    EXPECT_EQ(TargetRect().left, 160);
    EXPECT_EQ(TargetRect().top, 120);
    EXPECT_EQ(f.picBack->BackColor(), 0x404040);
    EXPECT_EQ(f.picTarget->BackColor(), 0xFFFFFF);
    // The row of controls below the preview is inside the window.
    RECT client{};
    GetClientRect(f.hWnd(), &client);
    for (CommandButton* b : f.Command1) {
        EXPECT_LE(b->PixelRect().bottom, client.bottom);
        EXPECT_LE(b->PixelRect().right, client.right);
    }
}

TEST_F(VideoFixture, ChoosingAnEntryConnectsItsDriverInPlace) {
    capture.drivers[0] = {"Cam", "1.0", 320, 240};
    capture.drivers[2] = {"Other", "2.5", 160, 120};
    frmVideo& f = Load();
    // Drops the messages from the load, so that the list below holds just those of the choice.
    capture.calls.clear();
    f.Combo1->SetListIndex(1);
    // No disconnect first, the callback untouched; the preview takes the new
    // size where it stands.
    EXPECT_EQ(capture.Messages(), (std::vector<uint32_t>{WM_CAP_DRIVER_CONNECT, WM_CAP_DRIVER_GET_CAPS,
                                                         WM_CAP_SET_PREVIEWRATE, WM_CAP_SET_PREVIEW, WM_CAP_GET_STATUS}));
    EXPECT_EQ(capture.connected, 2);
    // Centring 160 x 120 would give 240 and 180; the old corner shows that choosing a driver
    // changes the size only.
    EXPECT_EQ(TargetRect().left, 160);
    EXPECT_EQ(TargetRect().top, 120);
    EXPECT_EQ(TargetRect().right - TargetRect().left, 160);
    EXPECT_EQ(TargetRect().bottom - TargetRect().top, 120);
}

TEST_F(VideoFixture, FormatDialogFitsAndCentresSourceDialogOnlyAsks) {
    capture.drivers[0] = {"Cam", "1.0", 320, 240};
    // Stands for a user who picks 640 x 480 in the driver's dialog; the window learns of it from
    // the status it asks for afterwards.
    capture.formatDialog = [this] { capture.drivers[0].width = 640, capture.drivers[0].height = 480; };
    frmVideo& f = Load();
    capture.calls.clear();
    f.Command1_Click(0);
    EXPECT_EQ(capture.Messages(), (std::vector<uint32_t>{WM_CAP_DLG_VIDEOFORMAT, WM_CAP_GET_STATUS}));
    // The preview now fills the 640 x 480 area, so centring puts it at 0.
    EXPECT_EQ(TargetRect().left, 0);
    EXPECT_EQ(TargetRect().top, 0);
    EXPECT_EQ(TargetRect().right, 640);
    capture.calls.clear();
    f.Command1_Click(1);
    // No status request follows, so the preview is not fitted again.
    EXPECT_EQ(capture.Messages(), (std::vector<uint32_t>{WM_CAP_DLG_VIDEOSOURCE}));
}

TEST_F(VideoFixture, SnapSoundsSavesInANewSnapshotFolderAndOpensTheFrame) {
    capture.drivers[0] = {"Cam", "1.0"};
    frmVideo& f = Load();
    // If the folder were there already, the save would not show that the window creates it.
    ASSERT_FALSE(std::filesystem::exists(folder));
    f.Command1_Click(2);
    // Both tones come before the save, and the frame is opened before the composition is asked
    // for.
    EXPECT_EQ(log, (std::vector<std::string>{"tone", "tone", "save " + SnapshotPath(),
                                             "open " + SnapshotPath() + " F F", "create '' F"}));
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::u8path(SnapshotPath())), kFrameBmp.size());
    EXPECT_TRUE(f.Loaded());  // it stays for further snapshots
}

TEST_F(VideoFixture, SnapWithoutAFrameKeepsTheMainWindowsPicture) {
    struct Case {
        const char* what;
        bool connects;
    };
    // Not connected, the window refuses the save; connected, this driver
    // claims a save but writes no file.
    const Case cases[] = {{"no driver connected", false}, {"driver writes nothing", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        FakeVideoCapture fake;
        // The last value says whether connecting succeeds.
        fake.drivers[0] = {"Cam", "1.0", 320, 240, c.connects};
        fake.saveFrame = [](const std::string&) { return true; };
        modWebcam w(fake);
        frmVideo& f = Load(w);
        f.Command1_Click(2);
        // Neither "open" nor "create" follows. In the second case the driver reports success, so
        // the window cannot be going by that answer alone.
        EXPECT_EQ(log, (std::vector<std::string>{"tone", "tone"}));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(SnapshotPath())));
        // `fake` and `w` end with this pass, so the window is closed while its driver still
        // exists.
        f.Unload();
    }
}

TEST_F(VideoFixture, NoDriverTellsUiText269AndKeepsTheWhitePreview) {
    frmVideo& f = Load();
    EXPECT_EQ(webcam.CaptureDriverIndex, -1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, L"无法连接到摄像设备，请确认您摄像设备已正确连接到系统，并处于可用状态。");
    // The low four bits hold the kind of buttons; the icon bits are left out of the comparison.
    EXPECT_EQ(dialogs.messages[0].style & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(dialogs.messages[0].owner, f.hWnd());
    EXPECT_TRUE(f.Loaded());
    // Without a driver to report a size, the preview is 320 wide.
    EXPECT_EQ(TargetRect().right - TargetRect().left, 320);
    EXPECT_EQ(f.picTarget->BackColor(), 0xFFFFFF);
}

TEST_F(VideoFixture, SystemCloseCommandUnloadsAndClosesTheCapture) {
    capture.drivers[0] = {"Cam", "1.0"};
    frmVideo& f = Load();
    capture.calls.clear();
    SendMessageW(f.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);  // Alt+F4, the close box
    EXPECT_FALSE(f.Loaded());
    // An ASSERT, because the lines below index into the calls.
    ASSERT_EQ(capture.calls.size(), 3u);
    // The status callback is cleared before the disconnect, so the driver has none left to call
    // during it, and the capture window is destroyed last.
    EXPECT_EQ(capture.calls[0].message, WM_CAP_SET_CALLBACK_STATUSA);
    EXPECT_EQ(capture.calls[0].lParam, 0);
    EXPECT_EQ(capture.calls[1].message, WM_CAP_DRIVER_DISCONNECT);
    EXPECT_EQ(capture.calls[2].kind, FakeVideoCapture::Call::Destroy);
}

// Wine lists no capture driver and makes no capture window: the real
// no-device path.
TEST_F(VideoFixture, SystemCaptureUnderWineHasNoDevice) {
    modWebcam system(SystemVideoCapture());
    frmVideo& f = Load(system);
    EXPECT_EQ(f.Combo1->ListCount(), 0);
    EXPECT_EQ(system.CaptureDriverIndex, -1);
    EXPECT_EQ(system.CaptureWindowHandle, 0u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, ToWide(UiText(269)));
    f.Command1_Click(2);
    // The tones sound even without a camera; nothing is saved or opened after them.
    EXPECT_EQ(log, (std::vector<std::string>{"tone", "tone"}));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(SnapshotPath())));
    // `system` is a local and ends before TearDown, so the window is closed here while it still
    // exists.
    f.Unload();
}
