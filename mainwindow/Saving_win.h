// The saving concern of the main window: Save as (the save-options window,
// the save dialog, a composition saved to the chosen file), Save preview
// (what the work area shows under the window, as a JPEG), Save as template
// (a template package and its preview picture) and the status bar as a
// link to the file saved last, with the function keys passed on from it.
#pragma once

#include <cstdint>
#include <string>

struct HDC__;
struct MainContext;
class ctlText;

void RegisterSaving(MainContext& context);

// The status bar's click: opens the file saved last through the shell once,
// then shows UI text 344; nothing when no save succeeded since the last
// composition or the file is gone.
void StatusBarLinkClick(MainContext& context, ctlText& status);

// Save preview's picture: the block of width x height at (x, y) of the work
// area's drawing, opaque, written as a JPEG (the writer asks before
// replacing a file). True when written.
bool SaveWorkAreaBlock(HDC__* workArea, int32_t x, int32_t y, int32_t width, int32_t height, bool highQuality,
                       const std::wstring& path, int32_t quality);
