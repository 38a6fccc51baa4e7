// The webcam snapshot window: the drivers in a list, the chosen camera's
// live preview, the driver's format and source dialogs, and a snap button
// that saves the current frame as a BMP file in the Snapshot folder and
// opens it as the main window's new source picture. It stays open for
// further snapshots until the system's close command closes it.
#pragma once
#include <windows.h>

#include <functional>

#include "base/LocaleFormat.h"
#include "forms/ComboBox_win.h"
#include "forms/CommandButton_win.h"
#include "forms/Form_win.h"
#include "forms/PictureBox_win.h"
#include "windows/ICompositionRequests.h"
#include "windows/modWebcam.h"

class TonePlayer;

// What the window works with.
struct VideoWindowServices {
    modWebcam& webcam;
    ICompositionRequests& composition;
    TonePlayer& tones;
    std::function<DateTimeValue()> clock = LocalNow;
};

// The program's webcam module, over the system's video capture.
modWebcam& ProgramWebcam();

class frmVideo : public Form, private IDriverList, private ICapturePreview {
public:
    explicit frmVideo(VideoWindowServices services);
    // Loads the window and shows it modally over `owner` (the main window),
    // whose icon it takes; returns when it is closed.
    void ShowModalOver(HWND owner);

    PictureBox* picBack = nullptr;
    PictureBox* picTarget = nullptr;
    ComboBox* Combo1 = nullptr;
    CommandButton* Command1[3] = {};

    // The buttons' work: 0 format, 1 source, 2 snap.
    void Command1_Click(int16_t index);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& cancel) override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void Combo1_Click();
    void CentreTarget();
    void Snap();

    // IDriverList
    void AddItem(const std::u16string& entry) override;
    void SelectFirst() override;
    // ICapturePreview
    IVideoCapture::WindowHandle Handle() const override;
    int32_t PixelWidth() const override;
    int32_t PixelHeight() const override;
    void SetPixelSize(int32_t width, int32_t height) override;

    VideoWindowServices services_;
    HWND ownerWindow_ = nullptr;
    bool loading_ = false;
};
