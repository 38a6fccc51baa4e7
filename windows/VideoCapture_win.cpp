#include "windows/VideoCapture_win.h"

#include <windows.h>
#include <vfw.h>

#include <string>

#include "base/AnsiCodePage.h"

namespace {
HWND ToHwnd(IVideoCapture::WindowHandle window) { return reinterpret_cast<HWND>(window); }

// The status callback: every notice is taken, nothing is done with it.
LRESULT CALLBACK CaptureStatusProc(HWND, int, LPCSTR) { return 1; }
}  // namespace

bool VideoCapture::GetDriverDescription(int32_t index, DescriptionBuffer& name, DescriptionBuffer& version) {
    return capGetDriverDescriptionA(static_cast<UINT>(index), name.data(), static_cast<int>(name.size()),
                                    version.data(), static_cast<int>(version.size())) != 0;
}

IVideoCapture::WindowHandle VideoCapture::CreateCaptureWindow(std::u16string_view title, uint32_t style, int32_t x,
                                                              int32_t y, int32_t width, int32_t height,
                                                              WindowHandle parent, int32_t id) {
    std::vector<uint8_t> ansi = ToAnsiBytes(title);
    ansi.push_back(0);
    HWND wnd = capCreateCaptureWindowA(reinterpret_cast<LPCSTR>(ansi.data()), style, x, y, width, height,
                                       ToHwnd(parent), id);
    return reinterpret_cast<WindowHandle>(wnd);
}

std::intptr_t VideoCapture::SendCaptureMessage(WindowHandle window, uint32_t message, std::uintptr_t wParam,
                                               std::intptr_t lParam) {
    return SendMessageA(ToHwnd(window), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

void VideoCapture::SetWindowPosition(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                                     uint32_t flags) {
    SetWindowPos(ToHwnd(window), nullptr, x, y, width, height, flags);
}

void VideoCapture::DestroyWindow(WindowHandle window) { ::DestroyWindow(ToHwnd(window)); }

std::intptr_t VideoCapture::StatusCallback() {
    CAPSTATUSCALLBACKA callback = CaptureStatusProc;
    return reinterpret_cast<std::intptr_t>(callback);
}

VideoCapture& SystemVideoCapture() {
    static VideoCapture capture;
    return capture;
}
