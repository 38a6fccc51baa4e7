/*
 * Checks modWebcam against FakeVideoCapture, which records window creation, messages, placement
 * and destruction in one list. InitCapture() comes first: it fills the driver list and makes the
 * capture window. ConnectCapture() then sends the setup messages and fits the preview to the
 * image, and CloseCapture() takes it all down. Most tests compare the recorded calls by index, so
 * an added or moved call in modWebcam shifts the expected positions.
 */
#include "windows/modWebcam.h"

#include <gtest/gtest.h>

#include "windows/FakeVideoCapture.h"

namespace {
struct ListRecord : IDriverList {
    std::vector<std::u16string> entries;
    // Counted, not just flagged, so that selecting twice would show.
    int32_t selections = 0;
    void AddItem(const std::u16string& entry) override { entries.push_back(entry); }
    void SelectFirst() override { ++selections; }
};

struct PreviewRecord : ICapturePreview {
    int32_t width = 320, height = 240;
    // An arbitrary value that must come back as the parent of the capture window.
    IVideoCapture::WindowHandle Handle() const override { return 0xB0B; }
    int32_t PixelWidth() const override { return width; }
    int32_t PixelHeight() const override { return height; }
    // Stores the size, so later reads of the preview's width and height see the fitted values.
    void SetPixelSize(int32_t w, int32_t h) override { width = w, height = h; }
};

struct Webcam {
    // Declared before webcam, which is built from it; members are constructed in order of
    // declaration.
    FakeVideoCapture capture;
    ListRecord list;
    PreviewRecord preview;
    modWebcam webcam{capture};
};
}  // namespace

TEST(WebcamDrivers, ListsIndexesZeroToEightAsNameAndVersion) {
    Webcam w;
    // Indexes 0 to 8 are asked for, so driver 9 exists but must not be listed.
    for (int32_t i : {0, 2, 8, 9}) w.capture.drivers[i] = {"Cam" + std::to_string(i), "v1." + std::to_string(i)};
    // A name that fills its whole buffer has no NUL: it ends at the buffer.
    w.capture.drivers[5] = {std::string(128, 'N'), "7"};
    w.webcam.InitCapture(w.list, w.preview);
    EXPECT_EQ(w.list.entries, (std::vector<std::u16string>{u"Cam0 v1.0", u"Cam2 v1.2",
                                                           std::u16string(128, u'N') + u" 7", u"Cam8 v1.8"}));
    EXPECT_EQ(w.list.selections, 1);
    // The capture window: a visible child of the preview at its size, id 0.
    ASSERT_EQ(w.capture.calls.size(), 1u);
    const auto& made = w.capture.calls[0];
    EXPECT_EQ(made.kind, FakeVideoCapture::Call::Create);
    // WS_CHILD, 0x40000000, together with WS_VISIBLE, 0x10000000.
    EXPECT_EQ(made.flags, 0x50000000u);
    EXPECT_EQ(made.x, 0);
    EXPECT_EQ(made.y, 0);
    EXPECT_EQ(made.width, 320);
    EXPECT_EQ(made.height, 240);
    EXPECT_EQ(made.wParam, 0u);
    EXPECT_EQ(w.capture.parent, 0xB0Bu);
    EXPECT_EQ(w.webcam.CaptureWindowHandle, 0x5150u);
}

TEST(WebcamDrivers, EachEntryConnectsTheDriverItDescribes) {
    Webcam w;
    w.capture.drivers[1] = {"A", "1"};
    w.capture.drivers[3] = {"B", "2"};
    w.webcam.InitCapture(w.list, w.preview);
    // Index 0 is missing: entry 0 is driver 1, entry 1 driver 3.
    EXPECT_EQ(w.webcam.CaptureDriverIndex, 1);
    EXPECT_EQ(w.webcam.DriverOfEntry(1), 3);
    // With two entries, 2 is one past the end. Both sides of the range give -1, the same value
    // that stands for no driver.
    EXPECT_EQ(w.webcam.DriverOfEntry(2), -1);
    EXPECT_EQ(w.webcam.DriverOfEntry(-1), -1);
    ASSERT_TRUE(w.webcam.ConnectCapture());
    EXPECT_EQ(w.capture.connected, 1);
    // Switches from driver 1 to driver 3 on the same window, with no CloseCapture() in between.
    EXPECT_TRUE(w.webcam.ConnectDriver(w.webcam.CaptureWindowHandle, w.webcam.DriverOfEntry(1)));
    EXPECT_EQ(w.capture.connected, 3);
}

TEST(WebcamConnect, LoadSendsTheMessagesInOrderAndFitsToTheImage) {
    Webcam w;
    w.capture.drivers[0] = {"Cam", "1", 640, 480};
    w.webcam.InitCapture(w.list, w.preview);
    ASSERT_TRUE(w.webcam.ConnectCapture());
    // The driver is connected before its abilities are asked for, and the status is read before
    // the callback is installed.
    EXPECT_EQ(w.capture.Messages(),
              (std::vector<uint32_t>{WM_CAP_FILE_ALLOCATE, WM_CAP_DRIVER_CONNECT, WM_CAP_DRIVER_GET_CAPS,
                                     WM_CAP_SET_PREVIEWRATE, WM_CAP_SET_PREVIEW, WM_CAP_GET_STATUS,
                                     WM_CAP_SET_CALLBACK_STATUSA}));
    const auto& c = w.capture.calls;
    // Creation is c[0], so messages one to six sit at c[1] to c[6]. The placement at c[7] is no
    // message and pushes the callback to c[8].
    ASSERT_EQ(c.size(), 9u);  // made, six messages, placed, callback
    // The size to set aside for the capture file, in bytes: 0x100000 is 1,048,576, or 1 MB.
    EXPECT_EQ(c[1].lParam, 0x100000);
    EXPECT_EQ(c[2].wParam, 0u);
    // For this message and the status one, wParam is the size in bytes of the record that lParam
    // points to. Both records must arrive zeroed.
    EXPECT_EQ(c[3].wParam, 44u);
    EXPECT_TRUE(c[3].recordZeroed);
    // Milliseconds between preview frames: 1000 / 66 is about 15 frames a second.
    EXPECT_EQ(c[4].wParam, 66u);
    EXPECT_EQ(c[5].wParam, 1u);
    EXPECT_EQ(c[6].wParam, 76u);
    EXPECT_TRUE(c[6].recordZeroed);
    EXPECT_EQ(c[7].kind, FakeVideoCapture::Call::Position);
    EXPECT_EQ(c[7].width, 640);
    EXPECT_EQ(c[7].height, 480);
    EXPECT_EQ(c[7].flags, 0x406u);
    EXPECT_EQ(c[8].lParam, FakeVideoCapture::kCallback);
    EXPECT_EQ(w.preview.width, 640);
    EXPECT_EQ(w.preview.height, 480);
}

TEST(WebcamConnect, FailuresStopWhereThePartsSay) {
    struct Case {
        const char* what;
        // Whether driver 0 exists at all, and whether it accepts the connection; the second has no
        // effect without the first.
        bool listed, connects;
        FakeVideoCapture::WindowHandle window;
        std::vector<uint32_t> messages;
    };
    const Case cases[] = {
        // No driver: -1 is refused, no callback is installed.
        {"empty list", false, true, 0x5150, {WM_CAP_FILE_ALLOCATE, WM_CAP_DRIVER_CONNECT}},
        {"driver refuses", true, false, 0x5150, {WM_CAP_FILE_ALLOCATE, WM_CAP_DRIVER_CONNECT}},
        // No capture window (Wine): nothing is sent at all.
        {"no window", true, true, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Webcam w;
        if (k.listed) w.capture.drivers[0] = {"Cam", "1", 640, 480, k.connects};
        w.capture.windowToMake = k.window;
        w.webcam.InitCapture(w.list, w.preview);
        if (!k.listed) {
            EXPECT_EQ(w.webcam.CaptureDriverIndex, -1);
        }
        EXPECT_FALSE(w.webcam.ConnectCapture());
        EXPECT_EQ(w.capture.Messages(), k.messages);
        EXPECT_EQ(w.preview.width, 320);  // the preview keeps its size
        // Closing after a failed connection must still destroy the window if one was made, and
        // must destroy nothing if none was.
        w.webcam.CloseCapture();
        const bool destroyed = w.capture.calls.back().kind == FakeVideoCapture::Call::Destroy;
        EXPECT_EQ(destroyed, k.window != 0);
    }
}

TEST(WebcamConnect, StatusRefusedLeavesTheSizes) {
    Webcam w;
    w.capture.drivers[0] = {"Cam", "1", 640, 480};
    w.webcam.InitCapture(w.list, w.preview);
    w.webcam.FitCaptureWindow(w.webcam.CaptureWindowHandle);  // not connected: the status is refused
    // The status request is still the last call, so no placement followed the refusal.
    EXPECT_EQ(w.capture.calls.back().message, WM_CAP_GET_STATUS);
    EXPECT_EQ(w.preview.width, 320);
}

TEST(WebcamClose, RemovesCallbackDisconnectsAndDestroysKeepingTheHandle) {
    Webcam w;
    w.capture.drivers[0] = {"Cam", "1"};
    w.webcam.InitCapture(w.list, w.preview);
    w.webcam.ConnectCapture();
    // Drops the calls of setup, so index 0 is the first step of closing.
    w.capture.calls.clear();
    w.webcam.CloseCapture();
    ASSERT_EQ(w.capture.calls.size(), 3u);
    EXPECT_EQ(w.capture.calls[0].message, WM_CAP_SET_CALLBACK_STATUSA);
    // A null callback uninstalls the old one. This comes before the disconnect, so the callback is
    // not run for status changes during closing.
    EXPECT_EQ(w.capture.calls[0].lParam, 0);
    EXPECT_EQ(w.capture.calls[1].message, WM_CAP_DRIVER_DISCONNECT);
    EXPECT_EQ(w.capture.calls[2].kind, FakeVideoCapture::Call::Destroy);
    // The handle keeps its value after the window is gone, so a nonzero handle does not prove that
    // the window exists.
    EXPECT_EQ(w.webcam.CaptureWindowHandle, 0x5150u);
}

TEST(WebcamSave, SendsThePathAsAnsiTextAndReportsTheAnswer) {
    Webcam w;
    w.capture.drivers[0] = {"Cam", "1"};
    w.webcam.InitCapture(w.list, w.preview);
    const std::u16string path = u"C:\\Q\\Snapshot\\Screenshot - 2010-05-31 , 14-05-09.bmp";
    EXPECT_FALSE(w.webcam.SaveCaptureDIB(path));  // not connected: no frame
    w.webcam.ConnectCapture();
    EXPECT_TRUE(w.webcam.SaveCaptureDIB(path));
    // The message is the ANSI variant, so the UTF-16 path has to arrive converted to single bytes.
    EXPECT_EQ(w.capture.LastSend(WM_CAP_FILE_SAVEDIBA)->text, "C:\\Q\\Snapshot\\Screenshot - 2010-05-31 , 14-05-09.bmp");
    EXPECT_EQ(w.capture.LastSend(WM_CAP_FILE_SAVEDIBA)->wParam, 0u);
}
