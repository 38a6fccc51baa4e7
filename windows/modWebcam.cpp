/*
 * Runs a webcam preview by sending capture-window messages through one guarded helper, Send.
 * InitCapture must come first: it fills the driver list, picks a driver and creates the window
 * that the later calls send to. ConnectCapture then connects that driver, starts the preview and
 * sizes both window and preview box to the image. CloseCapture undoes this in reverse. The window
 * handle, the chosen index and the preview pointer are the state these steps share.
 */
#include "windows/modWebcam.h"

#include <cstring>

#include "base/AnsiCodePage.h"

namespace {
// The text of a description buffer up to its first NUL (the whole buffer
// when a driver filled it to the end).
std::u16string DescriptionText(const IVideoCapture::DescriptionBuffer& buffer) {
    const void* end = std::memchr(buffer.data(), 0, buffer.size());
    const size_t length = end ? static_cast<const char*>(end) - buffer.data() : buffer.size();
    return FromAnsiBytes({reinterpret_cast<const uint8_t*>(buffer.data()), length});
}
}  // namespace

void modWebcam::InitCapture(IDriverList& list, ICapturePreview& preview) {
    preview_ = &preview;
    // Emptied so that a repeated call does not leave old entries ahead of the new ones.
    entryDrivers_.clear();
    for (int32_t index = 0; index <= kHighestDriverIndex; ++index) {
        IVideoCapture::DescriptionBuffer name{}, version{};
        if (!capture_.GetDriverDescription(index, name, version)) continue;
        list.AddItem(DescriptionText(name) + u" " + DescriptionText(version));
        // Keeps list position and driver index apart: if only drivers 0 and 2 answer, this holds
        // {0, 2} and DriverOfEntry(1) gives 2.
        entryDrivers_.push_back(index);
    }
    if (!entryDrivers_.empty()) list.SelectFirst();
    CaptureDriverIndex = DriverOfEntry(0);
    CaptureWindowHandle = capture_.CreateCaptureWindow(u"Quillmara capture", kCaptureWindowStyle, 0, 0,
                                                       preview.PixelWidth(), preview.PixelHeight(),
                                                       preview.Handle(), 0);
}

bool modWebcam::ConnectCapture() {
    // The result is not checked, so a failed reservation does not stop the connection.
    Send(CaptureWindowHandle, WM_CAP_FILE_ALLOCATE, 0, kCaptureFileBytes);
    const bool connected = ConnectDriver(CaptureWindowHandle, CaptureDriverIndex);
    if (connected) Send(CaptureWindowHandle, WM_CAP_SET_CALLBACK_STATUSA, 0, capture_.StatusCallback());
    return connected;
}

bool modWebcam::ConnectDriver(WindowHandle window, int32_t index) {
    // -1 (no driver listed) goes as it is; the window refuses it.
    if (!Send(window, WM_CAP_DRIVER_CONNECT, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(index)), 0))
        return false;
    uint8_t caps[kCaptureCapsBytes] = {};
    Send(window, WM_CAP_DRIVER_GET_CAPS, kCaptureCapsBytes, reinterpret_cast<std::intptr_t>(caps));
    // 66 ms a frame is about 15 frames a second; the rate is set before the preview is switched
    // on.
    Send(window, WM_CAP_SET_PREVIEWRATE, kPreviewIntervalMs, 0);
    Send(window, WM_CAP_SET_PREVIEW, 1, 0);
    FitCaptureWindow(window);
    return true;
}

void modWebcam::FitCaptureWindow(WindowHandle window) {
    uint8_t status[kCaptureStatusBytes] = {};
    // If the status can't be read, window and preview box keep their sizes.
    if (!Send(window, WM_CAP_GET_STATUS, kCaptureStatusBytes, reinterpret_cast<std::intptr_t>(status))) return;
    uint32_t width = 0, height = 0;  // in the machine's own order, as the window wrote them
    std::memcpy(&width, status, 4);
    std::memcpy(&height, status + 4, 4);
    capture_.SetWindowPosition(window, 0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height),
                               kFitWindowFlags);
    // Null until InitCapture has run; then only the capture window is resized.
    if (preview_) preview_->SetPixelSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

bool modWebcam::SaveCaptureDIB(std::u16string_view path) {
    std::vector<uint8_t> ansi = ToAnsiBytes(path);
    // The message takes a bare pointer, so the path needs its own terminating NUL.
    ansi.push_back(0);
    return Send(CaptureWindowHandle, WM_CAP_FILE_SAVEDIBA, 0, reinterpret_cast<std::intptr_t>(ansi.data()));
}

void modWebcam::CloseCapture() {
    // The callback goes first, so that disconnecting no longer reports to it.
    Send(CaptureWindowHandle, WM_CAP_SET_CALLBACK_STATUSA, 0, 0);
    Send(CaptureWindowHandle, WM_CAP_DRIVER_DISCONNECT, 0, 0);
    if (CaptureWindowHandle) capture_.DestroyWindow(CaptureWindowHandle);
}

int32_t modWebcam::DriverOfEntry(int32_t entry) const {
    if (entry < 0 || entry >= static_cast<int32_t>(entryDrivers_.size())) return -1;
    return entryDrivers_[static_cast<size_t>(entry)];
}

bool modWebcam::ShowFormatDialog() { return Send(CaptureWindowHandle, WM_CAP_DLG_VIDEOFORMAT, 0, 0); }

bool modWebcam::ShowSourceDialog() { return Send(CaptureWindowHandle, WM_CAP_DLG_VIDEOSOURCE, 0, 0); }

bool modWebcam::Send(WindowHandle window, uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    // No capture window (Wine makes none): nothing is sent.
    if (!window) return false;
    return capture_.SendCaptureMessage(window, message, wParam, lParam) != 0;
}
