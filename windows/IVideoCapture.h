// What the webcam window needs of the system's video capture (avicap32):
// the driver descriptions, the capture window, and the calls made on that
// window. Tests put a fake driver behind it; VideoCapture_win.h is the real
// one.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

class IVideoCapture {
public:
    using WindowHandle = std::uintptr_t;  // 0 is no window
    using DescriptionBuffer = std::array<char, 128>;

    virtual ~IVideoCapture() = default;
    // The driver at `index` writes its name and version into the buffers
    // (ANSI, NUL-terminated when shorter); false when there is none.
    virtual bool GetDriverDescription(int32_t index, DescriptionBuffer& name, DescriptionBuffer& version) = 0;
    // A capture window; 0 when none could be made.
    virtual WindowHandle CreateCaptureWindow(std::u16string_view title, uint32_t style, int32_t x, int32_t y,
                                             int32_t width, int32_t height, WindowHandle parent, int32_t id) = 0;
    // One capture message, sent synchronously; the window's answer.
    virtual std::intptr_t SendCaptureMessage(WindowHandle window, uint32_t message, std::uintptr_t wParam,
                                             std::intptr_t lParam) = 0;
    // Places the window (no window to insert after; the flags say what is kept).
    virtual void SetWindowPosition(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                                   uint32_t flags) = 0;
    virtual void DestroyWindow(WindowHandle window) = 0;
    // The status callback to install, as the message's lParam.
    virtual std::intptr_t StatusCallback() = 0;
};
