/*
 * Reaches the visual-style functions by name at run time, so the program starts even where the
 * library or one of its functions is absent; callers then get false, a null handle or no drawing.
 * The style test loads the library for its own duration, while opening, drawing and closing share
 * one handle that is loaded on first use. Callers get the installed replacement if there is one,
 * otherwise a single system object.
 */
#include "controls/scrollbar/VisualStyleApi_win.h"

#include <string>

#include "base/WinHandles_win.h"

namespace {
using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using GetCurrentThemeNameFn = HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
using GetThemeDocumentationPropertyFn = HRESULT(WINAPI*)(LPCWSTR, LPCWSTR, LPWSTR, int);

// The library from the system folder, by its full path.
HMODULE LoadFromSystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    // Zero means failure, and a result of MAX_PATH or more means the buffer was too short; in both
    // cases folder holds no usable path.
    if (n == 0 || n >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, n) + L"\\uxtheme.dll";
    return LoadLibraryW(path.c_str());
}

template <typename Fn>
Fn Proc(HMODULE module, const char* name) {
    // The step through void* avoids compiler warnings about casting between unlike function types.
    // A null module gives a null function, which callers test.
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

class SystemVisualStyleApi : public IVisualStyleApi {
public:
    bool StyleActive() override {
        UniqueModule library(LoadFromSystemFolder());
        if (!library) return false;
        const auto currentName = Proc<GetCurrentThemeNameFn>(library.get(), "GetCurrentThemeName");
        const auto documentation = Proc<GetThemeDocumentationPropertyFn>(library.get(), "GetThemeDocumentationProperty");
        if (!currentName || !documentation) return false;
        std::wstring file(255, L'\0');
        if (FAILED(currentName(file.data(), static_cast<int>(file.size()), nullptr, 0, nullptr, 0))) return false;
        // The buffer is 255 characters of zeros, so the first zero marks the end of the text. If
        // none is found, the name filled the whole buffer without a terminator and counts as a
        // failure.
        const size_t fileEnd = file.find(L'\0');
        if (fileEnd == std::wstring::npos) return false;
        file.resize(fileEnd);
        std::wstring name(255, L'\0');
        if (FAILED(documentation(file.c_str(), L"ThemeName", name.data(), static_cast<int>(name.size())))) return false;
        const size_t nameEnd = name.find(L'\0');
        return nameEnd != std::wstring::npos && nameEnd > 0;
    }

    HTHEME Open(HWND window, const wchar_t* classList) override {
        const auto open = Proc<OpenThemeDataFn>(Library(), "OpenThemeData");
        return open ? open(window, classList) : nullptr;
    }

    void DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect, const RECT& clip) override {
        if (const auto draw = Proc<DrawThemeBackgroundFn>(Library(), "DrawThemeBackground"))
            draw(theme, dc, part, state, &rect, &clip);
    }

    void Close(HTHEME theme) override {
        if (const auto close = Proc<CloseThemeDataFn>(Library(), "CloseThemeData")) close(theme);
    }

private:
    HMODULE Library() {
        // A failed load leaves library_ empty, so the next call tries again.
        if (!library_) library_.reset(LoadFromSystemFolder());
        return library_.get();
    }
    UniqueModule library_;
};

// Returns a reference to the pointer, so the setter can assign through it. As a local static it
// exists from the first use, whatever the order of start-up.
IVisualStyleApi*& Installed() {
    static IVisualStyleApi* api = nullptr;
    return api;
}
}  // namespace

IVisualStyleApi& VisualStyleApi() {
    static SystemVisualStyleApi system;
    return Installed() ? *Installed() : system;
}

// Only the pointer is kept: the caller still owns the object and must keep it alive until another
// one or nullptr is installed.
void SetVisualStyleApi(IVisualStyleApi* api) { Installed() = api; }
