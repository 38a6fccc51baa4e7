#include "compose/ScriptTipBox_win.h"

#include <windows.h>

#include <algorithm>

#include "app/modMain.h"
#include "base/WideText_win.h"
#include "compose/TipText.h"

namespace {
// The tip as the box shows it: lines of 30 average characters of the boxes'
// font (half the work area's width at the most), as many as half the work
// area's height holds, so that the box with its icon, its button and its
// caption stays within the work area of the monitor it comes up on. The
// system box breaks a text itself at about 35 average characters (284
// pixels in Wine's 8-pixel font): lines of 30 are not broken again.
std::u16string TipOnScreen(HWND owner, const std::u16string& tip) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor)) return tip;
    const RECT& work = monitor.rcWork;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    HFONT font = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)
                     ? CreateFontIndirectW(&metrics.lfMessageFont)
                     : nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const TipRoom room{std::min<int32_t>((work.right - work.left) / 2, 30 * std::max<int32_t>(tm.tmAveCharWidth, 1)),
                       std::max<int32_t>(1, (work.bottom - work.top) / 2 / std::max<int32_t>(tm.tmHeight, 1))};
    const std::u16string text = FittedTipText(tip, room, [dc](std::u16string_view line, int32_t width) -> size_t {
        const std::wstring wide = ToWide(line);
        INT fit = 0;
        SIZE size{};
        if (!GetTextExtentExPointW(dc, wide.c_str(), static_cast<int>(wide.size()), width, &fit, nullptr, &size))
            return line.size();
        return static_cast<size_t>(std::max(fit, 0));
    });
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    if (font) DeleteObject(font);
    return text;
}
}  // namespace

void ShowScriptTipBox(const std::u16string& tip) {
    HWND owner = GetActiveWindow();
    MessageBoxW(owner, ToWide(TipOnScreen(owner, tip)).c_str(), ToWide(App().ProductName).c_str(),
                MB_OK | MB_ICONINFORMATION);
}
