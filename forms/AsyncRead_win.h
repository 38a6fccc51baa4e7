// Reading a file or an address into bytes without holding up the
// user-interface thread: the user control's AsyncRead. Each read runs on a
// worker thread of its own through the system's URL moniker (urlmon), bound
// so that a cached copy serves when the network fails; its progress and its
// end are posted to a window of the user-interface thread, which hands them
// to the control there. The worker touches nothing of the control.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What one read has brought so far. StatusCode is the system's binding
// status of the report (1 finding the resource, 2 connecting, 4 data
// begins, 5 data arrives, 6 data ends, ...), or kAsyncStatusError.
struct AsyncProperty {
    std::u16string PropertyName;
    std::u16string Target;
    int32_t StatusCode = 0;
    uint32_t BytesRead = 0;
    uint32_t BytesMax = 0;
    std::vector<uint8_t> Value;  // the whole data, in the completion
};

// The status of the one report of a read that failed (no connection, a
// refused address, an HTTP error): nothing follows it.
inline constexpr int32_t kAsyncStatusError = 0;

struct AsyncReadJob;

class AsyncReads {
public:
    struct Notices {
        virtual void AsyncReadProgress(const AsyncProperty& property) = 0;
        virtual void AsyncReadComplete(const AsyncProperty& property) = 0;
    };

    AsyncReads() = default;
    ~AsyncReads() { CancelAll(); }
    AsyncReads(const AsyncReads&) = delete;
    AsyncReads& operator=(const AsyncReads&) = delete;

    // Starts reading target; its reports are posted to window. False when
    // the read cannot be started (no window, no thread).
    bool Start(HWND window, std::u16string target, std::u16string propertyName);
    // The reads of that name end without a further report.
    void Cancel(std::u16string_view propertyName);
    void CancelAll();
    // The posted message and its handling by the window's procedure: the
    // reports that have arrived go to notices, in order.
    static UINT ReportMessage();
    void Deliver(WPARAM wp, Notices& notices);

private:
    std::map<uint64_t, std::shared_ptr<AsyncReadJob>> jobs_;
    uint64_t nextId_ = 1;
};
