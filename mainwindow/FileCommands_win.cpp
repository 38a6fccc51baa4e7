/*
 * Runs the commands that open, make, paste, capture or drop the main window's picture. They leave
 * crop-region mode, then either store PNG bytes in the shared SourceBytes or settle on a file
 * path, and call OpenImage through the request interface. Screen and window captures go by way of
 * a JPEG file, which is opened only once it exists. One FileCommands object, shared by the
 * registered handlers and the drop hook, holds the context and the replaceable services.
 */
#include "mainwindow/FileCommands_win.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CaptureFileName.h"
#include "app/SettingsStore_win.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modSoundPlay_win.h"
#include "app/modWindowServices_win.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "forms/CommandTable.h"
#include "forms/Dialogs_win.h"
#include "forms/FileDialogRequest_win.h"
#include "forms/MessageLoop_win.h"
#include "image/c32bppDIB.h"
#include "mainwindow/ComposerRequests.h"
#include "mainwindow/FileCommandRules.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/frmMain_win.h"
#include "render/primitives/PictureFiles_win.h"
#include "windows/ScreenCapture_win.h"
#include "windows/frmVideo_win.h"

namespace {
constexpr wchar_t kOpenPattern[] = L"*.jpg; *.png; *.bmp; *.tga; *.gif; *.tif; *.ico";
constexpr UINT kAutoClosingBoxStyle = 0x2020;  // OK, question icon, task-modal
constexpr UINT kWindowCaptureQuestionStyle = 65;  // OK and Cancel, information icon
constexpr uint32_t kWindowCaptureDelay = 2000;

class FileCommands {
public:
    // Fills the gaps in the services so that the methods can call them directly; showWebcam may
    // stay empty and is tested where it is used. The default composition is this object's own
    // composer_ and the default timer captures this, so the object must not be copied or moved
    // once built.
    FileCommands(MainContext& context, FileCommandServices services)
        : context_(context), services_(std::move(services)), composer_(context.composer) {
        if (!services_.composition) services_.composition = &composer_;
        if (!services_.captureScreen) services_.captureScreen = CaptureScreen;
        if (!services_.captureActiveWindow) services_.captureActiveWindow = CaptureActiveWindow;
        if (!services_.wait) services_.wait = [](uint32_t ms) { Sleep(ms); };
        if (!services_.startBoxTimer)
            services_.startBoxTimer = [this](uintptr_t id, uint32_t ms) {
                SetTimer(Owner(), id, ms, &MessageBoxTimerProc);
            };
        if (!services_.tones) services_.tones = &ProgramTonePlayer();
        if (!services_.webcam) services_.webcam = &ProgramWebcam();
    }

    void Open();
    void Create();
    void Clear();
    void Exit();
    void Paste();
    void Capture(int16_t index);
    void DropFile(HDROP drop);

private:
    HWND Owner() const { return context_.form.hWnd(); }
    ICompositionRequests& Requests() { return *services_.composition; }
    std::wstring ProductName() const { return ToWide(context_.app.ProductName); }
    // Leaves crop-region mode with the work area shown or hidden; true when
    // it was on.
    bool LeaveCropView(bool showWorkArea);
    bool HighQuality() const { return context_.form.Options().Checked(OptionMark::HighQuality); }
    // Writes the capture as a JPEG; true when a file was written.
    bool SaveCapture(const ComPtr<IDispatch>& picture, const std::u16string& path);
    void CaptureTones();
    void LetUncoveredWindowsRepaint();
    void OpenCapture(bool saved, const std::u16string& path);
    void ShowWebcam();

    MainContext& context_;
    FileCommandServices services_;
    ComposerRequests composer_;
};

// A missing cropViewShown hook counts as crop view off, so the commands also work before that part
// of the window has installed its hooks.
bool FileCommands::LeaveCropView(bool showWorkArea) {
    const MainWindowHooks& hooks = context_.hooks;
    if (!hooks.cropViewShown || !hooks.cropViewShown()) return false;
    if (hooks.endRegionSelect) hooks.endRegionSelect(showWorkArea);
    return true;
}

void FileCommands::Open() {
    LeaveCropView(true);
    // One entry whose caption is its pattern.
    const std::wstring filter = std::wstring(kOpenPattern) + L'\0' + kOpenPattern + L'\0' + L'\0';
    FileDialogRequest dialog(Owner(), ReadSetting(u"InitialDir"));
    OPENFILENAMEW& request = dialog.Fields();
    // The request keeps only a pointer into filter, so that string has to live until AskOpen
    // returns.
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrTitle = L"";
    request.lpstrDefExt = L"jpg";
    request.Flags = OFN_EXPLORER;
    if (!dialog.AskOpen()) return;
    const std::wstring path = dialog.ChosenPath();
    Requests().OpenImage(ToU16(path), false, false);
    // The next dialog starts where this picture was: "C:\Pics\a.jpg" stores "C:\Pics".
    const size_t slash = path.rfind(L'\\');
    WriteSetting(u"InitialDir", slash == std::wstring::npos ? path : path.substr(0, slash));
}

void FileCommands::Create() {
    LeaveCropView(true);
    AppState& app = context_.app;
    const std::optional<PixelSize> size = CreatedPictureSize(context_.state.Settings.ImageSize, UiText(255),
                                                             PixelSize{app.OutputWidth, app.OutputHeight});
    if (!size) {
        // The timer has to start before the box, because MessageBox does not return until the box
        // is closed.
        services_.startBoxTimer(kMessageBoxTimerId, kMessageBoxDelay);
        Dialogs().MessageBox(Owner(), ToWide(UiText(336)), ProductName(), kAutoClosingBoxStyle);
        return;
    }
    // The chosen size becomes the output size, so a later Create with the own-size text or a
    // percentage makes a picture of this size again.
    app.OutputWidth = size->Width;
    app.OutputHeight = size->Height;
    {
        // One cell the size of the picture, both colours black: opaque black.
        c32bppDIB picture;
        picture.SetHighQualityInterpolation(HighQuality());
        if (picture.InitializeDIB(size->Width, size->Height) &&
            picture.CreateCheckerBoard(size->Width, size->Height, 0, 0))
            picture.SaveToStream_PNG(context_.state.SourceBytes);
    }
    // The empty name with true goes with the bytes just written to SourceBytes; Clear passes the
    // empty name with false.
    Requests().OpenImage(u"", true, false);
}

void FileCommands::Clear() {
    LeaveCropView(true);
    Requests().OpenImage(u"", false, false);
}

void FileCommands::Exit() {
    LeaveCropView(true);
    context_.form.Unload();
}

void FileCommands::Paste() {
    // OpenImage shows the work area again before it composes.
    const bool left = LeaveCropView(false);
    c32bppDIB picture;
    picture.SetHighQualityInterpolation(HighQuality());
    // Tested before SourceBytes is written, so a clipboard without a picture leaves the current
    // source as it is.
    if (!picture.LoadPicture_ClipBoard()) {
        // Nothing to open: the view that was closed gives way to the work area.
        if (left) context_.host.ShowWorkArea(true);
        return;
    }
    picture.SaveToStream_PNG(context_.state.SourceBytes);
    Requests().OpenImage(u"", true, false);
}

void FileCommands::DropFile(HDROP drop) {
    // The drop handle belongs to this method, so it is released on this early way out as well as
    // after the name is read.
    if (!context_.app.ReadyFlag()) {
        DragFinish(drop);
        return;
    }
    const bool left = LeaveCropView(false);
    // The name's length first, so a long path is read whole.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    // The length leaves out the closing null, while the copy below is told length + 1 to make room
    // for it; the string's own terminator takes that null. Only file 0 is asked for, so further
    // files of the same drop are ignored.
    std::wstring name(length, L'\0');
    if (length > 0) DragQueryFileW(drop, 0, name.data(), length + 1);
    DragFinish(drop);
    if (name.empty() || name[0] == L'\0') {
        if (left) context_.host.ShowWorkArea(true);
        return;
    }
    // Unlike the other commands, a drop asks for the position to be reset.
    Requests().OpenImage(ToU16(name), false, true);
}

bool FileCommands::SaveCapture(const ComPtr<IDispatch>& picture, const std::u16string& path) {
    // A quality that is no number from 0 to 255 skips the save.
    const std::optional<int32_t> quality = CaptureQuality(ToU16(ReadSetting(u"ImageQuality")));
    // The capture may have come back null, and that counts as nothing saved, like an unusable
    // quality.
    if (!quality || !picture) return false;
    ComPtr<IPicture> bitmap;
    if (FAILED(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(bitmap.put())))) return false;
    return SavePictureAs(bitmap.get(), ToWide(path), L".jpg", *quality, 24, 6, 0, 0);
}

void FileCommands::CaptureTones() {
    for (int i = 0; i < 2; ++i) services_.tones->PlayTone(ToneSpec{}, u"", true, false);
}

void FileCommands::OpenCapture(bool saved, const std::u16string& path) {
    SetForegroundWindow(Owner());
    SetFocus(Owner());
    // Opening a path that names no file would drop the current picture.
    if (saved && GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        Requests().OpenImage(path, false, false);
}

void FileCommands::ShowWebcam() {
    // A replacement for the webcam window gets the same owner and request interface and takes the
    // place of frmVideo entirely.
    if (services_.showWebcam) {
        services_.showWebcam(Owner(), Requests());
        return;
    }
    // The window saves and opens its own snapshots.
    frmVideo window(VideoWindowServices{*services_.webcam, Requests(), *services_.tones, services_.clock});
    // Runs until the window closes, so the local window and the references handed to it stay valid
    // throughout.
    window.ShowModalOver(Owner());
}

// The windows the main window covered repaint through messages that come
// only after it is gone (on X11 once the server has answered); the copy
// waits for them, a little at most, so the capture shows them and not
// what the main window left.
void FileCommands::LetUncoveredWindowsRepaint() {
    const ULONGLONG end = GetTickCount64() + 500;
    // Handles what is queued, then waits up to 100 ms for more. A quiet 100 ms ends the loop
    // early; steady traffic ends it once the 500 ms are over.
    do {
        DoEvents();
    } while (GetTickCount64() < end &&
             MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT) != WAIT_TIMEOUT);
    DoEvents();
}

// Index 0 copies the screen, 1 the active window, and 10 opens the webcam window. Other values
// return before crop-region mode or the disk is touched.
void FileCommands::Capture(int16_t index) {
    if (index != 0 && index != 1 && index != 10) return;
    LeaveCropView(true);
    const std::wstring folder = ToWide(context_.app.SnapshotFolder);
    if (!FolderExists(folder)) CreateFolderTree(folder);
    // The clock is read here, so the file name carries the time the command started, not the time
    // after the question and the delay.
    const std::u16string path = CaptureFileName(context_.app.SnapshotFolder, services_.clock(), u".jpg");
    if (index == 10) {
        ShowWebcam();
        return;
    }
    ComPtr<IDispatch> picture;
    if (index == 0) {
        // The main window is hidden so that it is not part of the copy; it has to come back below
        // even when the save fails.
        context_.form.Hide();
        LetUncoveredWindowsRepaint();
        picture = services_.captureScreen();
    } else {
        DoEvents();
        // Cancel can simply return here, because on this path the main window was not hidden.
        if (Dialogs().MessageBox(Owner(), ToWide(UiText(333)), ProductName(), kWindowCaptureQuestionStyle) != IDOK)
            return;
        DoEvents();
        // The two seconds after the box closes leave time to bring another window to the front
        // before the active one is copied.
        services_.wait(kWindowCaptureDelay);
        picture = services_.captureActiveWindow();
    }
    const bool saved = SaveCapture(picture, path);
    picture.reset();
    CaptureTones();
    if (index == 0) context_.form.Show();
    // Comes after Show, since a hidden window cannot take the focus.
    OpenCapture(saved, path);
}
}  // namespace

void RegisterFileCommands(MainContext& context) { RegisterFileCommands(context, FileCommandServices{}); }

// Each handler holds a share of the one FileCommands object, which therefore lives as long as the
// table or the hook keeps a handler. The context is held by reference and must outlive them.
void RegisterFileCommands(MainContext& context, FileCommandServices services) {
    auto commands = std::make_shared<FileCommands>(context, std::move(services));
    CommandTable& table = context.commands;
    table.Register(u"mnuOpen", [commands](std::u16string_view, int16_t) { commands->Open(); });
    table.Register(u"mnuCreate", [commands](std::u16string_view, int16_t) { commands->Create(); });
    table.Register(u"mnuClear", [commands](std::u16string_view, int16_t) { commands->Clear(); });
    table.Register(u"mnuExit", [commands](std::u16string_view, int16_t) { commands->Exit(); });
    // The Edit menu sends its index along; only entry 0, Paste, is handled here.
    table.Register(u"mnuEdit", [commands](std::u16string_view, int16_t index) {
        if (index == 0) commands->Paste();
    });
    table.Register(u"mnuCapture", [commands](std::u16string_view, int16_t index) { commands->Capture(index); });
    context.hooks.dropFile = [commands](void* drop) { commands->DropFile(static_cast<HDROP>(drop)); };
}
