/*
 * Collects the screen's font faces by having GDI call AddFace for each enumerated font, with the
 * result vector passed through the LPARAM.
 */
#include "forms/ScreenFonts_win.h"

#include <windows.h>

#include <algorithm>

#include "base/WinHandles_win.h"

namespace {
int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
    auto& list = *reinterpret_cast<std::vector<std::wstring>*>(names);
    std::wstring face = font->lfFaceName;
    if (!face.empty() && std::find(list.begin(), list.end(), face) == list.end()) list.push_back(std::move(face));
    // Nonzero keeps the enumeration going.
    return 1;
}
}  // namespace

std::vector<std::wstring> ScreenFontNames() {
    std::vector<std::wstring> names;
    WindowDC screen(nullptr);
    if (!screen.get()) return names;
    LOGFONTW all{};
    // Asks for every character set, so one face can arrive several times; AddFace drops the
    // repeats.
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(screen.get(), &all, AddFace, reinterpret_cast<LPARAM>(&names), 0);
    return names;
}
