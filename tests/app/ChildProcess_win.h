// Starting a second process from a test: every wait has a time-out (a Wine
// process under load now and then hangs on exit), and the caller's thread
// keeps dispatching messages while it waits, so that a child that sends to
// one of the caller's windows is served.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// Dispatches this thread's messages until `done` is true or `ms` passed;
// the last value of `done`.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    for (;;) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        if (GetTickCount() - start >= ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// The first visible top-level window of the process with the window class.
inline HWND FindVisibleWindow(DWORD pid, const wchar_t* cls) {
    struct Search {
        DWORD pid;
        const wchar_t* cls;
        HWND found = nullptr;
    } search{pid, cls};
    EnumWindows(
        [](HWND wnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(wnd, &owner);
            wchar_t name[64] = {};
            GetClassNameW(wnd, name, 64);
            if (owner != s->pid || std::wstring(name) != s->cls || !IsWindowVisible(wnd)) return TRUE;
            s->found = wnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits, pumping messages, until such a window shows; null after `ms`.
inline HWND WaitForVisibleWindow(DWORD pid, const wchar_t* cls, DWORD ms) {
    HWND found = nullptr;
    PumpUntil([&] { return (found = FindVisibleWindow(pid, cls)) != nullptr; }, ms);
    return found;
}

// Closes another process's main window as a user does: the close box, then
// Yes to the question the window asks before it goes (a message box). True
// once the question was answered.
inline bool CloseAnsweringYes(HWND main, DWORD ms = 15000) {
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    PostMessageW(main, WM_CLOSE, 0, 0);
    const HWND question = WaitForVisibleWindow(pid, L"#32770", ms);
    if (!question) return false;
    PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    return true;
}

// A started program; stopped when the object goes if it still runs.
class ChildProcess {
public:
    ChildProcess(const std::wstring& exe, const std::wstring& arguments) {
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        std::wstring line = L"\"" + exe + L"\" " + arguments;
        ok_ = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_) != 0;
    }
    ~ChildProcess() {
        if (!ok_) return;
        if (WaitForSingleObject(pi_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool ok() const { return ok_; }
    DWORD pid() const { return pi_.dwProcessId; }
    // Waits (serving messages) for the end; the exit code, or none when the
    // program did not start or did not end in time.
    std::optional<DWORD> Wait(DWORD ms) {
        if (!ok_) return std::nullopt;
        if (!PumpUntil([&] { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; }, ms)) return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        return code;
    }

private:
    bool ok_ = false;
    PROCESS_INFORMATION pi_{};
};

inline std::optional<DWORD> RunChild(const std::wstring& exe, const std::wstring& arguments, DWORD ms = 60000) {
    ChildProcess child(exe, arguments);
    return child.Wait(ms);
}
