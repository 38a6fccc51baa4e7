// The callback kit. A client object hooks windows of its own process and
// names, per message, whether its callback sees the message before the
// window's previous procedure, after it, or both; and it binds its methods
// to plain system-callable procedures (enumeration and timer callbacks).
// Every client owns its own kit state; nothing is shared between clients.
// Only the user-interface thread enters the kit.
//
// Hooks ride on the common controls' subclass chain, so hooks of several
// clients on one window may be released in any order and the chain stays
// whole. Bound procedures come from a fixed pool of ordinary functions,
// each forwarding to the closure of its slot.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr int32_t ALL_MESSAGES = -1;
inline constexpr int32_t MSG_ENTRIES = 32;
// The most arguments a bound procedure takes (the timer procedure's four).
inline constexpr int32_t kMaxBoundArguments = 4;

enum class HookPhase : int32_t { After = 1, Before = 2, Both = 3 };

// One failure as the kit reports it: a box with this caption, text and
// icon, and before it an error entry in the application event log (none
// when logLine is empty).
struct KitReport {
    std::wstring caption;
    std::wstring text;
    UINT icon = MB_ICONEXCLAMATION;
    std::wstring logLine;
};
using KitReporter = std::function<void(const KitReport&)>;
// Installs the reporter of every kit and returns the one it replaces; an
// empty reporter brings back the default (event log, then the box).
KitReporter SetKitReporter(KitReporter reporter);

// The messages of one phase: count -1 every message, 0 none, n the entries
// 0..n-1 in use, where an entry 0 is a vacant slot left by a removal.
struct MessageTable {
    int32_t count = 0;
    std::array<uint32_t, MSG_ENTRIES> entries{};
    bool Contains(uint32_t msg) const;
};

class ISubclassClient {
public:
    virtual ~ISubclassClient() = default;
    // bHandled enters false; lReturn enters 0 before and the previous
    // procedure's result after. A handled message in the before phase is
    // consumed with lReturn as its result.
    virtual void zSubclass_Proc(bool bBefore, bool& bHandled, LRESULT& lReturn, HWND lng_hWnd, UINT uMsg,
                                WPARAM wParam, LPARAM lParam, LONG_PTR& lUserValue) = 0;
};

// A method bound to a system-callable procedure: it gets the procedure's
// arguments in order and its result is the procedure's result.
using BoundMethod = std::function<intptr_t(std::span<const intptr_t> args)>;
// A bound procedure as handed out, to be cast to the system's procedure
// type of its argument count.
using BoundProc = void (*)();

class cSubclass {
public:
    // className names the client in reports; client receives the hooked
    // windows' messages (null: hooking reports a missing callback).
    cSubclass(std::wstring className, ISubclassClient* client);
    // The client's end: every hook removed, then every binding released.
    ~cSubclass();
    cSubclass(const cSubclass&) = delete;
    cSubclass& operator=(const cSubclass&) = delete;

    // Hooks a window of this process. With *wide true the record uses the
    // wide calls, and *wide comes back true only for a wide window.
    bool ssc_Subclass(HWND wnd, LONG_PTR userValue = 0, bool* wide = nullptr);
    void AddHookMessage(HWND wnd, int32_t uMsg, HookPhase phase);
    void RemoveHookMessage(HWND wnd, int32_t uMsg, HookPhase phase);
    // Safe from inside the window's own callback: the record goes when no
    // invocation of the hook is running any more.
    void UnhookWindow(HWND wnd);
    // Most recent hook first.
    void UnhookAll();
    std::optional<LONG_PTR> UserValue(HWND wnd);
    void SetUserValue(HWND wnd, LONG_PTR value);

    // The procedure of a binding for methodId, made on first request; later
    // requests return the same procedure (with the first request's count
    // and method). Null on failure. The caller casts it to the system's
    // procedure type of that many arguments.
    BoundProc scb_SetCallbackAddr(int32_t nParamCount, int32_t methodId, BoundMethod method);
    // A released procedure must not be given to the system again.
    void ReleaseCallback(int32_t methodId);
    void ReleaseAllCallbacks();

    struct HookRecord;

private:
    struct Binding {
        int32_t methodId;
        int32_t count;
        size_t slot;
        BoundProc proc;
    };
    enum class ThunkKind { Hook, Callback };

    void Report(const wchar_t* routine, const std::wstring& message) const;
    void zAddMsg(uint32_t uMsg, MessageTable& table);
    void zDelMsg(uint32_t uMsg, MessageTable& table);
    HookRecord* zMapHook(HWND wnd);
    const Binding* zMapCallback(int32_t methodId);
    void zMapMissing(ThunkKind kind, intptr_t id) const;

    std::wstring className_;
    ISubclassClient* client_;
    bool hooksMade_ = false;
    bool bindingsMade_ = false;
    std::vector<std::shared_ptr<HookRecord>> hooks_;  // in order of hooking
    std::vector<Binding> bindings_;                   // in order of binding
};

// The timer form of a binding: one per client, a timer procedure of four
// arguments forwarding to the client's timer method.
class cTimerCallback {
public:
    using TimerMethod = std::function<void(HWND wnd, UINT msg, UINT_PTR idEvent, DWORD time)>;

    explicit cTimerCallback(std::wstring className) : className_(std::move(className)) {}
    ~cTimerCallback() { FreeCallbackThunk(); }
    cTimerCallback(const cTimerCallback&) = delete;
    cTimerCallback& operator=(const cTimerCallback&) = delete;

    // The procedure for SetTimer, made on first request; null on failure.
    // Only binding number 1 exists.
    TIMERPROC cb_Callback(TimerMethod method, int32_t nThunkNo = 1);
    void FreeCallbackThunk();

private:
    void Report(const std::wstring& message) const;

    std::wstring className_;
    std::optional<size_t> slot_;
    TIMERPROC proc_ = nullptr;
};
