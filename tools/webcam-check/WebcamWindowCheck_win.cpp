// A stand-in for the main window that opens the webcam window over itself,
// for the check a person (or tools/webcam-check/run.sh) makes under Xvfb
// until the main window's Capture menu opens it. It writes to check.log
// beside itself: where the snap button is on the screen, each composition
// request, and the files in the Snapshot folder after the window closed.
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/modLanguage.h"
#include "app/modMain.h"
#include "app/modSoundPlay_win.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "windows/frmVideo_win.h"

namespace {
FILE* logFile = nullptr;
frmVideo* video = nullptr;

void Note(const std::string& line) {
    std::fprintf(logFile, "%s\n", line.c_str());
    std::fflush(logFile);
}

struct RecordedComposition : ICompositionRequests {
    void OpenImage(const std::u16string& fileName, bool formStream, bool resetPos) override {
        Note("OpenImage " + U16ToUtf8(fileName));
    }
    void CreateImage(const std::u16string& fileName, bool saveNow) override { Note("CreateImage"); }
};

LRESULT CALLBACK OwnerProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {  // a fixed picture: two colour bands
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT r{};
        GetClientRect(wnd, &r);
        RECT top = r, bottom = r;
        top.bottom = bottom.top = r.bottom / 2;
        HBRUSH a = CreateSolidBrush(RGB(30, 120, 200)), b = CreateSolidBrush(RGB(220, 180, 40));
        FillRect(dc, &top, a);
        FillRect(dc, &bottom, b);
        DeleteObject(a);
        DeleteObject(b);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_TIMER:  // runs inside the webcam window's loops, the message box's too
        KillTimer(wnd, wp);
        if (video && video->Command1[2]) {
            const RECT b = video->Command1[2]->PixelRect();
            POINT centre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
            ClientToScreen(video->hWnd(), &centre);
            Note("snap " + std::to_string(centre.x) + " " + std::to_string(centre.y));
        }
        return 0;
    default:
        return DefWindowProcW(wnd, msg, wp, lp);
    }
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    folder.resize(folder.rfind(L'\\') + 1);
    logFile = _wfopen((folder + L"check.log").c_str(), L"w");
    App().ProductName = u"Quillmara";
    App().SnapshotFolder = ToU16(folder) + u"Snapshot\\";
    FillLanguageTexts(Language(), nullptr, u"Quillmara 1.0 beta", u"Quillmara");

    WNDCLASSW wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"QmWebcamCheckOwner";
    RegisterClassW(&wc);
    HWND owner = CreateWindowExW(0, wc.lpszClassName, L"Quillmara", WS_OVERLAPPEDWINDOW, 100, 60, 1000, 800, nullptr,
                                 nullptr, instance, nullptr);
    ShowWindow(owner, SW_SHOW);
    UpdateWindow(owner);
    SetTimer(owner, 1, 1500, nullptr);

    RecordedComposition composition;
    frmVideo form(VideoWindowServices{ProgramWebcam(), composition, ProgramTonePlayer()});
    video = &form;
    form.ShowModalOver(owner);
    video = nullptr;
    Note(std::string("closed ") + (form.Loaded() ? "no" : "yes"));
    int32_t files = 0;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"Snapshot\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
    Note("snapshot files " + std::to_string(files));
    // The main window's picture after the close, for the last screenshot.
    for (const DWORD end = GetTickCount() + 5000; GetTickCount() < end;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(20);
    }
    DestroyWindow(owner);
    std::fclose(logFile);
    return 0;
}
