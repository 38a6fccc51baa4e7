// The slideshow player's entry: it reads the slideshow its own file
// carries, then runs the album window, the screen saver or its preview, or
// shows the information box, as the command line and its file's extension
// say.
#include <windows.h>

#include "base/GdiPlusSession_win.h"
#include "base/WideText_win.h"
#include "image/ImagePlatform_win.h"
#include "player/PlayerWindow_win.h"

namespace {
std::wstring OwnPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool EndsWithNoCase(const std::wstring& text, const wchar_t* suffix) {
    const size_t n = wcslen(suffix);
    return text.size() >= n && _wcsicmp(text.c_str() + text.size() - n, suffix) == 0;
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    InstallWin32ImagePlatform();
    GdiPlusSession gdiplus;

    const std::wstring self = OwnPath();
    const PlayerStart start = ReadPlayerStart(ToU16(commandLine ? commandLine : L""), EndsWithNoCase(self, L".scr"));
    SlideshowPayload payload;
    std::optional<SlideshowConfig> config;
    c32bppDIB album;
    if (payload.Open(ToU16(self)) == PayloadRefusal::None) {
        if (const std::optional<std::vector<uint8_t>> entry = payload.Read(0)) config = ReadSlideshowConfig(*entry);
        // An album picture that cannot be shown (over the picture budget,
        // or damaged) leaves the album without it: the player says so and
        // shows the slides.
        if (const std::optional<std::vector<uint8_t>> picture = payload.Read(2)) LoadShownPicture(*picture, album);
    }
    if (!config) {
        // A bare player, or a program whose payload is damaged.
        if (start.run != PlayerRun::Preview)
            MessageBoxW(nullptr, L"此程序不含可以读取的幻灯片。", L"Pellago Player", MB_OK | MB_ICONEXCLAMATION);
        return 2;
    }
    if (start.run == PlayerRun::Information) {
        PlayerWindow::ShowInformation(nullptr, *config);
        return 0;
    }
    PlayerWindow window(payload, *config, album);
    if (!window.Create(start)) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
