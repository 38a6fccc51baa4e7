// Sees a window's messages before the window's own procedure (a common
// controls subclass), so that a concern of the main window can take a
// message of its own (a posted call) or a system one (the end of the
// session) without the window knowing it. It lets go when the window ends
// or the hook does.
#pragma once
#include <windows.h>

#include <functional>

class WindowMessageHook {
public:
    // True when the message was taken; `result` is then what the window
    // answers.
    using Handler = std::function<bool(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)>;

    WindowMessageHook() = default;
    ~WindowMessageHook() { Detach(); }
    WindowMessageHook(const WindowMessageHook&) = delete;
    WindowMessageHook& operator=(const WindowMessageHook&) = delete;

    bool Attach(HWND window, Handler handler);
    void Detach();
    HWND Window() const { return window_; }

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);

    HWND window_ = nullptr;
    Handler handler_;
};
