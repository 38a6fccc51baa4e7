// The system's video capture behind IVideoCapture: avicap32's driver list
// and capture window, and the capture messages sent with SendMessageA.
#pragma once
#include "windows/IVideoCapture.h"

class VideoCapture : public IVideoCapture {
public:
    bool GetDriverDescription(int32_t index, DescriptionBuffer& name, DescriptionBuffer& version) override;
    WindowHandle CreateCaptureWindow(std::u16string_view title, uint32_t style, int32_t x, int32_t y, int32_t width,
                                     int32_t height, WindowHandle parent, int32_t id) override;
    std::intptr_t SendCaptureMessage(WindowHandle window, uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam) override;
    void SetWindowPosition(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                           uint32_t flags) override;
    void DestroyWindow(WindowHandle window) override;
    std::intptr_t StatusCallback() override;
};

// The program's one capture system.
VideoCapture& SystemVideoCapture();
