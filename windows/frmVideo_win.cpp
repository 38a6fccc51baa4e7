#include "windows/frmVideo_win.h"

#include "app/CaptureFileName.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modSoundPlay_win.h"
#include "base/FileUnicode_win.h"
#include "base/WideText_win.h"
#include "forms/Dialogs_win.h"
#include "windows/SecondaryWindow_win.h"
#include "windows/VideoCapture_win.h"

namespace {
// Posted at the end of the load: the failed connection is told once the
// window shows, so the box stands over it.
constexpr UINT kTellNoCamera = WM_APP + 0x48;
}  // namespace

modWebcam& ProgramWebcam() {
    static modWebcam webcam(SystemVideoCapture());
    return webcam;
}

frmVideo::frmVideo(VideoWindowServices services) : Form(u"frmVideo"), services_(std::move(services)) {
    SetBorderStyle(1);  // fixed single
}

void frmVideo::ShowModalOver(HWND owner) {
    ownerWindow_ = owner;
    if (!Load()) return;
    CentreOverOwner(hWnd(), owner);
    Dialogs().ShowModal(*this, owner);
}

void frmVideo::Form_Load() {
    loading_ = true;
    // No minimise box (the fixed single frame brings one).
    SetWindowLongPtrW(hWnd(), GWL_STYLE, GetWindowLongPtrW(hWnd(), GWL_STYLE) & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX));
    SetScaleMode(kScalePixels);
    // 9600 x 7935 twips of client area: as an outer size, the frame and the
    // caption would cut the lower half of the button row off.
    RECT outer{0, 0, static_cast<LONG>(DesignPx(9600)), static_cast<LONG>(DesignPx(7935))};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hWnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hWnd(), GWL_EXSTYLE)));
    SetWindowPos(hWnd(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    picBack = Children().Add<PictureBox>(u"picBack");
    picBack->SetBorderStyle(0);
    picBack->SetScaleMode(kScalePixels);
    picBack->SetBackColor(0x404040);
    picBack->Move(0, 0, DesignPx(9600), DesignPx(7200));

    picTarget = picBack->Children().Add<PictureBox>(u"picTarget");
    picTarget->SetBorderStyle(0);
    picTarget->SetScaleMode(kScalePixels);
    picTarget->SetAutoRedraw(true);
    picTarget->SetBackColor(0xFFFFFF);
    picTarget->Move(DesignPx(600), DesignPx(750), 320, 240);

    Combo1 = Children().Add<ComboBox>(u"Combo1");
    Combo1->SetStyle(2);
    Combo1->Move(DesignPx(240), DesignPx(7380), DesignPx(5025), DesignPx(360));
    Combo1->Click.Connect([this] { Combo1_Click(); });

    const int32_t lefts[3] = {5370, 6630, 8040};
    for (int16_t i = 0; i < 3; ++i) {
        Command1[i] = Children().Add<CommandButton>(u"Command1", i);
        Command1[i]->Move(DesignPx(lefts[i]), DesignPx(7380), DesignPx(1215), DesignPx(360));
        Command1[i]->Click.Connect([this, i] { Command1_Click(i); });
    }

    // 1. Caption, icon, button captions.
    SetCaption(UiText(125));
    TakeOwnerIcon(hWnd(), ownerWindow_);
    for (int16_t i = 0; i < 3; ++i) Command1[i]->SetCaption(UiText(240 + i));

    // 2. The drivers and the capture window; 3. the connection.
    services_.webcam.InitCapture(*this, *this);
    const bool connected = services_.webcam.ConnectCapture();
    loading_ = false;
    CentreTarget();
    // 4. The window stays open with its white preview area.
    if (!connected) PostMessageW(hWnd(), kTellNoCamera, 0, 0);
}

LRESULT frmVideo::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kTellNoCamera) {
        Dialogs().MessageBox(hWnd(), ToWide(UiText(269)), ToWide(App().ProductName), MB_OK);
        return 0;
    }
    return Form::OnMessage(msg, wp, lp);
}

void frmVideo::Form_Resize() { CentreTarget(); }

void frmVideo::CentreTarget() {
    if (!picBack || !picTarget) return;
    const RECT back = picBack->PixelRect();
    const RECT target = picTarget->PixelRect();
    const int32_t tw = target.right - target.left, th = target.bottom - target.top;
    const int32_t left = ((back.right - back.left) - tw) / 2;
    const int32_t top = ((back.bottom - back.top) - th) / 2;
    picTarget->Move(static_cast<float>(left), static_cast<float>(top), static_cast<float>(tw), static_cast<float>(th));
}

void frmVideo::Combo1_Click() {
    // Choosing the first entry while the list is filled connects nothing.
    if (loading_) return;
    modWebcam& webcam = services_.webcam;
    webcam.ConnectDriver(webcam.CaptureWindowHandle, webcam.DriverOfEntry(Combo1->ListIndex()));
}

void frmVideo::Command1_Click(int16_t index) {
    modWebcam& webcam = services_.webcam;
    switch (index) {
    case 0:
        webcam.ShowFormatDialog();
        webcam.FitCaptureWindow(webcam.CaptureWindowHandle);
        CentreTarget();
        break;
    case 1:
        webcam.ShowSourceDialog();
        break;
    case 2:
        Snap();
        break;
    default:
        break;
    }
}

void frmVideo::Snap() {
    for (int i = 0; i < 2; ++i) services_.tones.PlayTone(ToneSpec{}, u"", true, false);
    const std::u16string folder = App().SnapshotFolder;
    const std::u16string path = CaptureFileName(folder, services_.clock(), u".bmp");
    // The capture window cannot write into a folder that is not there.
    if (!folder.empty() && !FolderExists(ToWide(folder))) CreateFolderTree(ToWide(folder));
    // Only a written frame replaces the main window's picture. Without a
    // camera (or with a driver that wrote nothing) the snap opens and
    // composes nothing: a path that names no file would leave the main
    // window with no picture at all.
    const bool saved = services_.webcam.SaveCaptureDIB(path) && FileExistsUnicode(ToWide(path).c_str(), true);
    if (!saved) return;
    services_.composition.OpenImage(path, false, false);
    services_.composition.CreateImage(u"", false);
}

void frmVideo::Form_Unload(bool&) { services_.webcam.CloseCapture(); }

void frmVideo::AddItem(const std::u16string& entry) { Combo1->AddItem(entry); }

void frmVideo::SelectFirst() { Combo1->SetListIndex(0); }

IVideoCapture::WindowHandle frmVideo::Handle() const { return reinterpret_cast<IVideoCapture::WindowHandle>(picTarget->hWnd()); }

int32_t frmVideo::PixelWidth() const {
    const RECT r = picTarget->PixelRect();
    return r.right - r.left;
}

int32_t frmVideo::PixelHeight() const {
    const RECT r = picTarget->PixelRect();
    return r.bottom - r.top;
}

void frmVideo::SetPixelSize(int32_t width, int32_t height) {
    picTarget->Move(picTarget->Left(), picTarget->Top(), static_cast<float>(width), static_cast<float>(height));
}
