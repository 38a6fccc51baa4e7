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

// Runs `exe` with the argument text and waits (serving messages) for its
// end; its exit code, or none when it did not start or had to be stopped.
inline std::optional<DWORD> RunChild(const std::wstring& exe, const std::wstring& arguments, DWORD ms = 60000) {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::wstring line = L"\"" + exe + L"\" " + arguments;
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return std::nullopt;
    const bool ended = PumpUntil([&] { return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }, ms);
    std::optional<DWORD> code;
    if (ended) {
        DWORD c = 0;
        GetExitCodeProcess(pi.hProcess, &c);
        code = c;
    } else {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}
