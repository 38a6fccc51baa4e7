// Times one start of a program: from CreateProcess to the first visible
// top-level window of the given class in that process, in milliseconds,
// printed on one line. The process is then ended, so it writes nothing.
//   startwatch PROGRAM.exe WINDOWCLASS [ARGUMENTS]
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
// Carries the wanted process and class into the EnumWindows callback and the match back out; found
// stays null until a window fits.
struct Search {
    DWORD pid;
    const wchar_t* cls;
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration at the first match. The class comparison is exact and
// case-sensitive, and the buffer holds 63 characters, so a longer name cannot match.
BOOL CALLBACK Visit(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    wchar_t cls[64] = {};
    if (pid == s->pid && IsWindowVisible(wnd) && GetClassNameW(wnd, cls, 64) && std::wstring(cls) == s->cls) {
        s->found = wnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startwatch PROGRAM.exe WINDOWCLASS [ARGUMENTS]\n");
        return 2;
    }
    // The quoted program name leads the command line as the new process's first argument. Its own
    // arguments start at index 3, since index 2 is the window class.
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    for (int i = 3; i < argc; ++i) command += L" \"" + std::wstring(argv[i]) + L"\"";
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "startwatch: cannot start the program (%lu)\n", GetLastError());
        return 1;
    }
    Search search{pi.dwProcessId, argv[2]};
    double ms = -1;
    for (;;) {
        EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
        QueryPerformanceCounter(&now);
        // At 10,000,000 ticks per second, 2,500,000 ticks are 250 ms.
        const double elapsed = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / frequency.QuadPart;
        if (search.found) {
            ms = elapsed;
            break;
        }
        // Gives up after 60 seconds or once the process has ended. The zero timeout makes the wait
        // a mere query, and the 2 ms sleep between polls limits how finely the start is timed.
        if (elapsed > 60000 || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
        Sleep(2);
    }
    // Runs on success and failure alike, so no started process is left behind. The wait lets it
    // finish ending, for 10 seconds at most.
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (ms < 0) {
        std::fprintf(stderr, "startwatch: no visible window of that class\n");
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
