// The File, Edit and Capture commands on the loaded main window, with the
// composition's requests, the dialogs, the clock, the waits and the tones
// recorded; the captures are real screen copies under Xvfb.
#include "mainwindow/FileCommands_win.h"

#include <mmsystem.h>

#include "CommandFixture_win.h"
#include "DecodedPicture_win.h"
#include "DroppedFiles_win.h"
#include "app/TempFolder_win.h"
#include "app/modCommon_win.h"
#include "app/modSoundPlay_win.h"
#include "compose/CompositionState.h"
#include "compose/HeadlessComposeHost.h"
#include "windows/ColourWindow_win.h"
#include "windows/ScreenCapture_win.h"

namespace {
using Open = RecordedRequests::Open;
const std::wstring kPattern = L"*.jpg; *.png; *.bmp; *.tga; *.gif; *.tif; *.ico";

// Alpha is ignored. For example 0xFFF00A0A splits into red 240, green 10 and blue 10 and passes,
// while a pure white pixel fails on green and blue.
bool IsRed(uint32_t argb) {
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // JPEG keeps a flat red within a few steps.
    return r > 230 && g < 25 && b < 25;
}

// Registers the commands with recording services, so a test can read afterwards what was asked of
// the composition, the timer, the wait and the tones. Captures stay real unless a test sets screen
// or window.
class FileCommands : public CommandFixture {
protected:
    TempFolder temp;
    std::vector<std::pair<UINT_PTR, UINT>> boxTimers;
    std::vector<uint32_t> waits;
    std::vector<uint32_t> toneFlags;
    // Only calls that carry a sound image count as tones; a call with a null image is left out of
    // the count.
    TonePlayer tones{[this](const uint8_t* image, uint32_t flags) {
                         if (image) toneFlags.push_back(flags);
                     },
                     [] {}};
    std::function<ComPtr<IDispatch>()> screen;  // null: the real screen
    std::function<ComPtr<IDispatch>()> window;
    // Runs inside the recorded wait, so a test can change the foreground window at the very moment
    // a user would.
    std::function<void()> duringWait;

    void SetUp() override {
        CommandFixture::SetUp();
        // The folder is only named here, not created, so the tests can prove that the commands
        // make it themselves.
        App().SnapshotFolder = ToU16(temp / L"Snapshot") + u"\\";
        FileCommandServices services;
        services.composition = &requests;
        services.clock = [] { return DateTimeValue{2010, 5, 31, 14, 5, 9}; };
        // The lambdas look at screen and window when they are called, not when they are
        // registered. A test can therefore replace the picture source after SetUp.
        services.captureScreen = [this] { return screen ? screen() : CaptureScreen(); };
        services.captureActiveWindow = [this] { return window ? window() : CaptureActiveWindow(); };
        // Returns at once instead of sleeping; the milliseconds asked for are kept for the test to
        // compare.
        services.wait = [this](uint32_t ms) {
            waits.push_back(ms);
            if (duringWait) duringWait();
        };
        services.startBoxTimer = [this](uintptr_t id, uint32_t ms) { boxTimers.push_back({id, ms}); };
        services.tones = &tones;
        RegisterFileCommands(Context(), services);
    }
    CompositionState& State() { return Context().state; }
    // The name follows from the fixed clock in SetUp: month, hour, minute and second are padded to
    // two digits, so 14, 5, 9 becomes 14-05-09. Changing the clock there means changing this name
    // and the literal in the test with the old file.
    std::wstring CapturePath() const { return temp / L"Snapshot\\Screenshot - 2010-05-31 , 14-05-09.jpg"; }
    bool Exists(const std::wstring& path) const { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
    // A cast to a reference throws std::bad_cast if the context holds another kind of host, so a
    // wrong setup fails at once instead of through a null pointer.
    HeadlessComposeHost& Host() { return dynamic_cast<HeadlessComposeHost&>(Context().host); }
};

// ---- Create ----

struct CreateCase {
    std::u16string sizeText;
    int32_t width, height;  // of the black picture
};

TEST_F(FileCommands, CreateMakesAnOpaqueBlackPictureOfTheAskedSize) {
    const CreateCase cases[] = {
        {u"200x300", 200, 300},
        {u"200X300", 200, 300},
        {u"50%", 40, 30},        // the last output size
        {u"原始尺寸", 40, 30},   // UI text 255
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(std::string(c.sizeText.begin(), c.sizeText.end()));
        // Set again for each case because the command overwrites both values. Without this the
        // "50%" case would take 200 by 300 from the case before it instead of 40 by 30.
        App().OutputWidth = 40;
        App().OutputHeight = 30;
        State().Settings.ImageSize = c.sizeText;
        // Emptied so that the bytes checked below can only come from this dispatch.
        State().SourceBytes.clear();
        requests.opens.clear();
        Dispatch(u"mnuCreate");
        // The empty name with the second field true goes with a picture that is already in
        // SourceBytes. Clear sends the same empty name with false.
        EXPECT_EQ(requests.opens, (std::vector<Open>{{u"", true, false}}));
        EXPECT_EQ(App().OutputWidth, c.width);
        EXPECT_EQ(App().OutputHeight, c.height);
        // Fatal, because the next line indexes the vector.
        ASSERT_GT(State().SourceBytes.size(), 8u);
        EXPECT_EQ(State().SourceBytes[1], 'P');  // a PNG file image
        const DecodedPicture png(State().SourceBytes);
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png.Width(), c.width);
        EXPECT_EQ(png.Height(), c.height);
        // Two opposite corners and a point inside; for 40 by 30 these are (0,0), (39,29) and
        // (20,10). The full value 0xFF000000 checks opacity as well as black.
        for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, c.height - 1}, {c.width / 2, c.height / 3}})
            EXPECT_EQ(png.Pixel(x, y), 0xFF000000u) << x << "," << y;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FileCommands, CreateRefusesASizeTextItCannotReadWithTheClosingBox) {
    App().OutputWidth = 40;
    App().OutputHeight = 30;
    State().Settings.ImageSize = u"abc";
    // Marker bytes: the refusal must come before the current source or the output size is touched,
    // which the last three checks confirm.
    State().SourceBytes = {1, 2, 3};
    Dispatch(u"mnuCreate");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, L"无效或无法被兼容使用的错误分辨率参数。");
    EXPECT_EQ(dialogs.messages[0].caption, L"Quillmara");
    EXPECT_EQ(dialogs.messages[0].style, 0x2020u);
    EXPECT_EQ(dialogs.messages[0].owner, form->hWnd());
    // The timer id is hexadecimal and the period decimal: 0x5000 is the id, 5000 the milliseconds.
    // The timer is only recorded, so the test does not wait for it.
    EXPECT_EQ(boxTimers, (std::vector<std::pair<UINT_PTR, UINT>>{{0x5000, 5000}}));
    EXPECT_TRUE(requests.opens.empty());
    EXPECT_EQ(State().SourceBytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(App().OutputWidth, 40);
    EXPECT_EQ(App().OutputHeight, 30);
}

// ---- Open, Clear ----

TEST_F(FileCommands, OpenAsksForOneFileAndRemembersItsFolder) {
    // An empty answer stands for a cancelled dialog. The call is still recorded, so its settings
    // can be checked without a file being chosen.
    dialogs.fileAnswers.push_back(std::nullopt);
    Dispatch(u"mnuOpen");
    ASSERT_EQ(dialogs.files.size(), 1u);
    const auto& call = dialogs.files[0];
    // The filter is a list of description and pattern pairs, here the same text twice, each ended
    // by a null, with one more null to end the list. The characters are appended one by one
    // because a string built from a literal would stop at the first null.
    EXPECT_EQ(call.filter, kPattern + L'\0' + kPattern + L'\0' + L'\0');
    EXPECT_EQ(call.defaultExtension, L"jpg");
    EXPECT_EQ(call.initialDir, GetSpecialFolderPath(nullptr, L"16"));
    EXPECT_EQ(call.title, L"");
    EXPECT_EQ(call.request.Flags, static_cast<DWORD>(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING));
    EXPECT_EQ(call.request.nMaxFile, 32768u);
    EXPECT_EQ(call.request.nMaxFileTitle, 1024u);
    EXPECT_EQ(call.request.hwndOwner, form->hWnd());
    EXPECT_TRUE(requests.opens.empty()) << "a cancelled dialog opens nothing";
    // Cancelling must not store a folder; only a chosen file does.
    EXPECT_EQ(Stored(L"InitialDir"), L"<none>");

    dialogs.fileAnswers.push_back(L"C:\\pics\\a.jpg");
    Dispatch(u"mnuOpen");
    EXPECT_EQ(requests.opens, (std::vector<Open>{{u"C:\\pics\\a.jpg", false, false}}));
    EXPECT_EQ(Stored(L"InitialDir"), L"C:\\pics");
    // Only the start folder of this dialog matters: it has to be the one stored from the file
    // chosen just before.
    Dispatch(u"mnuOpen");
    EXPECT_EQ(dialogs.files.back().initialDir, L"C:\\pics");

    // A picture in a folder of MAX_PATH characters or more: opened by its
    // whole path, the folder remembered, and the next dialog opens where it
    // opens by itself (the dialog does not take such a folder).
    const std::wstring deep = L"C:\\" + std::wstring(300, L'd');
    dialogs.fileAnswers.push_back(deep + L"\\b.jpg");
    Dispatch(u"mnuOpen");
    EXPECT_EQ(requests.opens.back().fileName, ToU16(deep + L"\\b.jpg"));
    EXPECT_EQ(Stored(L"InitialDir"), deep);
    Dispatch(u"mnuOpen");
    // The pointer itself has to be null, which is how the common dialog is told that no start
    // folder is given.
    EXPECT_EQ(dialogs.files.back().request.lpstrInitialDir, nullptr);
}

// While the window is loading a command is dropped, not queued: after the switch to Idle, only the
// newly dispatched Clear shows up in the requests.
TEST_F(FileCommands, EveryCommandWaitsForTheWindowAndLeavesTheCropViewFirst) {
    App().Window.Set(WindowState::Loading);
    for (auto name : {u"mnuOpen", u"mnuCreate", u"mnuClear", u"mnuEdit", u"mnuCapture"}) Dispatch(name, 0);
    EXPECT_TRUE(dialogs.order.empty());
    EXPECT_TRUE(requests.opens.empty());

    App().Window.Set(WindowState::Idle);
    EnterCropView();
    Dispatch(u"mnuClear");
    // The argument true asks for the work area to be shown again. Paste passes false instead, as
    // the picture it opens shows the area.
    EXPECT_EQ(regionEnds, std::vector<bool>{true});
    EXPECT_EQ(requests.opens, (std::vector<Open>{{u"", false, false}}));
    Dispatch(u"mnuClear");
    EXPECT_EQ(regionEnds.size(), 1u) << "outside the crop view nothing is left";
}

// ---- Paste ----

TEST_F(FileCommands, PasteTakesTheClipboardPictureAsAPng) {
    // 3 x 2, left column red, the rest blue.
    const uint32_t pixels[6] = {0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000, 0x0000FF, 0x0000FF};
    // The pixels are rows from the top, three to a row, as 0xRRGGBB in 32 bits. Index 3 is
    // therefore the left pixel of the second row, red, and index 2 the right pixel of the first
    // row, blue; the two checks below read just these.
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, pixels);
    ASSERT_TRUE(OpenClipboard(form->hWnd()));
    EmptyClipboard();
    // A successful call hands the bitmap to the system, so the test must not delete it.
    // EmptyClipboard has to come first, as it makes this window the clipboard's owner.
    SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
    EnterCropView();
    Dispatch(u"mnuEdit", 0);
    EXPECT_EQ(regionEnds, std::vector<bool>{false}) << "the work area stays hidden for OpenImage to show";
    EXPECT_EQ(requests.opens, (std::vector<Open>{{u"", true, false}}));
    const DecodedPicture png(State().SourceBytes);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.Width(), 3);
    EXPECT_EQ(png.Height(), 2);
    // The alpha byte is masked off because the source pixels carry 0 there; only the colour is
    // compared.
    EXPECT_EQ(png.Pixel(0, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(png.Pixel(2, 0) & 0xFFFFFF, 0x0000FFu);

    Dispatch(u"mnuEdit", 1);  // a separator
    EXPECT_EQ(requests.opens.size(), 1u);
}

TEST_F(FileCommands, PasteWithAnEmptyClipboardDoesNothingButShowTheWorkAreaAgain) {
    ASSERT_TRUE(OpenClipboard(form->hWnd()));
    EmptyClipboard();
    CloseClipboard();
    // A marker byte: with nothing to paste, the current source has to stay as it was.
    State().SourceBytes = {7};
    Dispatch(u"mnuEdit", 0);
    EXPECT_TRUE(requests.opens.empty());
    EXPECT_EQ(State().SourceBytes, std::vector<uint8_t>{7});
    EXPECT_TRUE(dialogs.messages.empty());

    // Hidden beforehand so that the final check can only pass if the command shows it. Leaving the
    // crop view with false does not do so, and no picture is opened that would.
    Host().workAreaVisible = false;
    EnterCropView();
    Dispatch(u"mnuEdit", 0);
    EXPECT_EQ(regionEnds, std::vector<bool>{false});
    EXPECT_TRUE(Host().workAreaVisible) << "neither view would be shown otherwise";
}

// ---- Drop ----

TEST_F(FileCommands, DropOpensTheFirstFileWholeAndResetsThePlacement) {
    // 3 for the drive, 289 for the folder and 8 for the file name make 300, more than a MAX_PATH
    // buffer holds. The path must arrive uncut.
    const std::wstring longPath = L"C:\\" + std::wstring(289, L'd') + L"\\pic.png";  // 300 characters
    ASSERT_EQ(longPath.size(), 300u);
    form->DropFile(MakeDrop({L"C:\\one.png", L"C:\\two.png", L"C:\\three.png"}));
    form->DropFile(MakeDrop({longPath}));
    // Three files dropped at once give one request, for the first. The third field, true here, is
    // what sets a drop apart from the Open command, which passes false.
    EXPECT_EQ(requests.opens, (std::vector<Open>{{u"C:\\one.png", false, true}, {ToU16(longPath), false, true}}));

    App().Window.Set(WindowState::Loading);
    HDROP ignored = MakeDrop({L"C:\\four.png"});
    // A drop during loading opens nothing, but the receiver owns the handle and still has to free
    // it, or the memory would leak. GlobalSize gives 0 for a freed handle.
    form->DropFile(ignored);
    EXPECT_EQ(requests.opens.size(), 2u);
    EXPECT_EQ(GlobalSize(ignored), 0u) << "the drop handle is released";
}

// ---- Captures ----

TEST_F(FileCommands, ScreenCaptureSavesTheScreenWithoutTheMainWindowAndOpensIt) {
    const int32_t sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The red window lies under the main window: it shows only when the
    // main window is hidden for the copy.
    RECT mainRect{};
    GetWindowRect(form->hWnd(), &mainRect);
    // An area of 100 by 80, set 10 pixels inside the main window's corner. Its centre, 60 right
    // and 50 down from that corner, is the pixel tested in the capture.
    const RECT redPlace{mainRect.left + 10, mainRect.top + 10, mainRect.left + 110, mainRect.top + 90};
    ColourWindow red(redPlace, RGB(255, 0, 0));
    // Takes the red window out of the topmost band; a topmost window would stay above the main
    // window and the pixel would be red even if nothing had been hidden.
    SetWindowPos(red.hWnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(form->hWnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Lets both windows handle their pending messages, so the new order and the red fill are on
    // the screen before the copy.
    DoEvents();
    ASSERT_FALSE(Exists(temp / L"Snapshot"));

    Dispatch(u"mnuCapture", 0);
    ASSERT_TRUE(Exists(CapturePath())) << "the Snapshot folder is made and the capture written";
    EXPECT_EQ(requests.opens, (std::vector<Open>{{ToU16(CapturePath()), false, false}}));
    // Hiding is for the copy only; the main window must be back when the command ends.
    EXPECT_TRUE(IsWindowVisible(form->hWnd()));
    const DecodedPicture jpeg(CapturePath());
    ASSERT_TRUE(jpeg.ok());
    EXPECT_EQ(jpeg.Width(), sw);
    EXPECT_EQ(jpeg.Height(), sh);
    EXPECT_TRUE(IsRed(jpeg.Pixel((redPlace.left + redPlace.right) / 2, (redPlace.top + redPlace.bottom) / 2)))
        << std::hex << jpeg.Pixel((redPlace.left + redPlace.right) / 2, (redPlace.top + redPlace.bottom) / 2);
    // Two tones, each played to its end.
    ASSERT_EQ(toneFlags.size(), 2u);
    for (uint32_t flags : toneFlags) {
        // Without SND_ASYNC the call returns only when the sound has ended. SND_MEMORY says that
        // the pointer is a sound image in memory, not a file name.
        EXPECT_EQ(flags & SND_ASYNC, 0u);
        EXPECT_NE(flags & SND_MEMORY, 0u);
    }
}

TEST_F(FileCommands, WindowCaptureAsksFirstThenCopiesTheForegroundWindowWithItsFrame) {
    // The outer rectangle is 420 - 300 = 120 wide and 290 - 200 = 90 high. The capture must have
    // this very size, frame included.
    ColourWindow red(RECT{300, 200, 420, 290}, RGB(255, 0, 0));
    // Cancelling has to stop the command before any effect: no wait, no tone, no file and no
    // request.
    dialogs.messageAnswers.push_back(IDCANCEL);
    Dispatch(u"mnuCapture", 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, L"点击确定按钮 2 秒钟后程序会截取处于活动状态的窗口。");
    EXPECT_EQ(dialogs.messages[0].style, 65u);
    EXPECT_TRUE(waits.empty());
    EXPECT_TRUE(toneFlags.empty());
    EXPECT_TRUE(requests.opens.empty());
    EXPECT_FALSE(Exists(CapturePath()));

    // The user brings the red window to the front during the wait.
    duringWait = [&] {
        SetForegroundWindow(red.hWnd());
        DoEvents();
    };
    dialogs.messageAnswers.push_back(IDOK);
    Dispatch(u"mnuCapture", 1);
    EXPECT_EQ(waits, std::vector<uint32_t>{2000});
    ASSERT_TRUE(Exists(CapturePath()));
    const DecodedPicture jpeg(CapturePath());
    EXPECT_EQ(jpeg.Width(), 120);
    EXPECT_EQ(jpeg.Height(), 90);
    EXPECT_TRUE(IsRed(jpeg.Pixel(60, 45)));
    EXPECT_EQ(toneFlags.size(), 2u);
    EXPECT_EQ(requests.opens, (std::vector<Open>{{ToU16(CapturePath()), false, false}}));
    EXPECT_TRUE(IsWindowVisible(form->hWnd()));
}

TEST_F(FileCommands, ACaptureThatWritesNoFileKeepsThePicture) {
    // Above the upper limit of 255, so the quality is refused and no file is written, although the
    // screen copy itself would work.
    Store(L"ImageQuality", L"300");
    Dispatch(u"mnuCapture", 0);
    EXPECT_FALSE(Exists(CapturePath()));
    EXPECT_EQ(toneFlags.size(), 2u) << "the tones still sound";
    EXPECT_TRUE(requests.opens.empty()) << "opening the missing file would erase the current source";
    EXPECT_TRUE(dialogs.messages.empty());

    // An earlier capture of the same name is not taken for this one.
    Store(L"ImageQuality", L"85");
    // Now the quality is valid but there is no picture. With the old file already in place,
    // finding a file at the path is not enough for the command to open it.
    screen = [] { return ComPtr<IDispatch>(); };
    CreateDirectoryW((temp / L"Snapshot").c_str(), nullptr);
    temp.Write(L"Snapshot\\Screenshot - 2010-05-31 , 14-05-09.jpg", "old");
    Dispatch(u"mnuCapture", 0);
    EXPECT_TRUE(requests.opens.empty());
}

TEST_F(FileCommands, WebcamItemOpensTheSnapshotWindowOverTheMainWindow) {
    std::vector<std::pair<HWND, ICompositionRequests*>> shown;
    // The clock, captures and wait stay unset here: the webcam item makes the folder and hands
    // over to showWebcam, with no picture or tone of its own.
    FileCommandServices services;
    services.composition = &requests;
    services.tones = &tones;
    services.showWebcam = [&](HWND owner, ICompositionRequests& composition) { shown.push_back({owner, &composition}); };
    RegisterFileCommands(Context(), services);
    Dispatch(u"mnuCapture", 10);
    EXPECT_TRUE(Exists(temp / L"Snapshot")) << "the webcam window saves into the folder without making it";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, form->hWnd());
    EXPECT_EQ(shown[0].second, &requests) << "the window opens its snapshot through the composition";
    EXPECT_TRUE(requests.opens.empty());
    EXPECT_TRUE(toneFlags.empty());

    Dispatch(u"mnuCapture", 2);  // a separator
    EXPECT_EQ(shown.size(), 1u);
}

// The form object outlives its unloading, so its state can still be read here.
TEST_F(FileCommands, ExitUnloadsTheWindow) {
    Dispatch(u"mnuExit");
    EXPECT_FALSE(form->Loaded());
}
}  // namespace
