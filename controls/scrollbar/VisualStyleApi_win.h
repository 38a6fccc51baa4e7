// The visual-style services the scroll bar draws with, from "uxtheme.dll"
// loaded out of the system folder only (a copy beside the program is never
// taken). One seam: tests install their own and see every call.
#pragma once
#include <windows.h>
#include <uxtheme.h>

class IVisualStyleApi {
public:
    virtual ~IVisualStyleApi() = default;
    // A visual style is active: the library loads, the current theme file
    // has a name and its documentation property "ThemeName" is not empty.
    virtual bool StyleActive() = 0;
    virtual HTHEME Open(HWND window, const wchar_t* classList) = 0;
    virtual void DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect, const RECT& clip) = 0;
    virtual void Close(HTHEME theme) = 0;
};

// The seam in force; SetVisualStyleApi(nullptr) brings back the system's.
IVisualStyleApi& VisualStyleApi();
void SetVisualStyleApi(IVisualStyleApi* api);
