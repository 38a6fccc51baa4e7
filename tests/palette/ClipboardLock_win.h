// The clipboard is one for every test process on the display: tests that
// put something on it and read it back hold this lock meanwhile.
#pragma once
#include <windows.h>

class ClipboardLock {
public:
    ClipboardLock() : mutex_(CreateMutexW(nullptr, FALSE, L"Quillmara.Tests.Clipboard")) {
        if (mutex_) WaitForSingleObject(mutex_, 30000);
    }
    ~ClipboardLock() {
        if (!mutex_) return;
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;

private:
    HANDLE mutex_;
};
