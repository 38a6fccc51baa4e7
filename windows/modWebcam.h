// The webcam module: lists the video-capture drivers, makes the capture
// window inside the preview box, connects a driver with its preview, fits
// the window to the video image, saves the current frame and closes it all.
// Its state (the capture window, the driver to connect) is one object that
// lives as long as the program; the system is reached through IVideoCapture.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "windows/IVideoCapture.h"

// The capture window messages (WM_USER + n).
inline constexpr uint32_t WM_CAP_SET_CALLBACK_STATUSA = 1027;
inline constexpr uint32_t WM_CAP_DRIVER_CONNECT = 1034;
inline constexpr uint32_t WM_CAP_DRIVER_DISCONNECT = 1035;
inline constexpr uint32_t WM_CAP_DRIVER_GET_CAPS = 1038;
inline constexpr uint32_t WM_CAP_FILE_ALLOCATE = 1046;
inline constexpr uint32_t WM_CAP_FILE_SAVEDIBA = 1049;
inline constexpr uint32_t WM_CAP_DLG_VIDEOFORMAT = 1065;
inline constexpr uint32_t WM_CAP_DLG_VIDEOSOURCE = 1066;
inline constexpr uint32_t WM_CAP_SET_PREVIEW = 1074;
inline constexpr uint32_t WM_CAP_SET_PREVIEWRATE = 1076;
inline constexpr uint32_t WM_CAP_GET_STATUS = 1078;

// The records the capture window fills: the driver's capabilities (asked,
// not used) and its status, whose first two 32-bit fields are the image's
// width and height in pixels.
inline constexpr uint32_t kCaptureCapsBytes = 44;
inline constexpr uint32_t kCaptureStatusBytes = 76;

inline constexpr uint32_t kCaptureFileBytes = 0x100000;
inline constexpr uint32_t kPreviewIntervalMs = 66;
inline constexpr int32_t kHighestDriverIndex = 8;
inline constexpr uint32_t kCaptureWindowStyle = 0x50000000;  // WS_CHILD | WS_VISIBLE
// SWP_NOMOVE | SWP_NOZORDER | SWP_NOSENDCHANGING
inline constexpr uint32_t kFitWindowFlags = 0x406;

// The driver list of the window.
class IDriverList {
public:
    virtual ~IDriverList() = default;
    virtual void AddItem(const std::u16string& entry) = 0;
    // Shows the entry as chosen; it connects nothing.
    virtual void SelectFirst() = 0;
};

// The preview box the capture window stands in, sized in pixels.
class ICapturePreview {
public:
    virtual ~ICapturePreview() = default;
    virtual IVideoCapture::WindowHandle Handle() const = 0;
    virtual int32_t PixelWidth() const = 0;
    virtual int32_t PixelHeight() const = 0;
    virtual void SetPixelSize(int32_t width, int32_t height) = 0;
};

class modWebcam {
public:
    using WindowHandle = IVideoCapture::WindowHandle;

    explicit modWebcam(IVideoCapture& capture) : capture_(capture) {}

    // The capture window; 0 until one is first made, and kept (not cleared)
    // after it is destroyed.
    WindowHandle CaptureWindowHandle = 0;
    // The driver to connect at load; -1 when no driver is listed.
    int32_t CaptureDriverIndex = -1;

    // Lists the drivers 0 to 8 as "name version", chooses the first entry,
    // takes its driver as CaptureDriverIndex and makes the capture window
    // at the preview's size.
    void InitCapture(IDriverList& list, ICapturePreview& preview);
    // Reserves the capture file, connects CaptureDriverIndex and, when
    // that worked, installs the status callback.
    bool ConnectCapture();
    // Connects a driver, asks its capabilities, starts the preview at 66 ms
    // a frame and fits the window; nothing after a failed connection.
    bool ConnectDriver(WindowHandle window, int32_t index);
    // Sizes the window and the preview box to the video image.
    void FitCaptureWindow(WindowHandle window);
    // Writes the current frame as a BMP file (the path in the ANSI code page).
    bool SaveCaptureDIB(std::u16string_view path);
    // Removes the callback, disconnects and destroys the capture window.
    void CloseCapture();

    // The driver a list entry describes (each entry keeps its own, so a
    // missing driver below it does not shift the rest); -1 for none.
    int32_t DriverOfEntry(int32_t entry) const;
    // The driver dialogs.
    bool ShowFormatDialog();
    bool ShowSourceDialog();

private:
    bool Send(WindowHandle window, uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

    IVideoCapture& capture_;
    ICapturePreview* preview_ = nullptr;
    std::vector<int32_t> entryDrivers_;
};
