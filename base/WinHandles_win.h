// RAII owners for the kernel, GDI and COM handles of the Win32 layer.
#pragma once
#include <windows.h>

#include <utility>

// Owns one handle. Traits names the value that means "none" and the call that frees the handle.
// Copying is deleted and moving empties the source, so two owners do not close the same handle.
template <typename H, typename Traits>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(H h) : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, Traits::invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, Traits::invalid()));
        return *this;
    }
    H get() const { return h_; }
    explicit operator bool() const { return h_ != Traits::invalid(); }
    // The caller takes over closing the handle.
    H release() { return std::exchange(h_, Traits::invalid()); }
    // Closes the held handle before storing h, so h must not be the handle already held.
    void reset(H h = Traits::invalid()) {
        if (h_ != Traits::invalid()) Traits::close(h_);
        h_ = h;
    }

private:
    H h_ = Traits::invalid();
};

// Matches CreateFileW, which reports failure as INVALID_HANDLE_VALUE; a null handle would count as
// held.
struct KernelHandleTraits {
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { CloseHandle(h); }
};
// DeleteObject fails for a pen, brush or bitmap still selected into a DC, so select it out before
// its owner ends.
struct GdiObjectTraits {
    static HGDIOBJ invalid() { return nullptr; }
    static void close(HGDIOBJ h) { DeleteObject(h); }
};
// For DCs made by CreateCompatibleDC; one from GetDC needs ReleaseDC and belongs in WindowDC.
struct MemoryDCTraits {
    static HDC invalid() { return nullptr; }
    static void close(HDC h) { DeleteDC(h); }
};
struct ModuleTraits {
    static HMODULE invalid() { return nullptr; }
    static void close(HMODULE h) { FreeLibrary(h); }
};
// After a successful SetClipboardData the system owns the memory, so call release() then.
struct GlobalMemoryTraits {
    static HGLOBAL invalid() { return nullptr; }
    static void close(HGLOBAL h) { GlobalFree(h); }
};

using UniqueFile = UniqueHandle<HANDLE, KernelHandleTraits>;
using UniqueGdiObject = UniqueHandle<HGDIOBJ, GdiObjectTraits>;
using UniqueMemoryDC = UniqueHandle<HDC, MemoryDCTraits>;
using UniqueModule = UniqueHandle<HMODULE, ModuleTraits>;
using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalMemoryTraits>;

// A DC borrowed from a window (GetDC), given back with ReleaseDC.
class WindowDC {
public:
    // A null wnd gives the DC of the whole screen. ReleaseDC must run on the thread that called
    // GetDC, so the object should end where it was made.
    explicit WindowDC(HWND wnd) : wnd_(wnd), dc_(GetDC(wnd)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(wnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND wnd_;
    HDC dc_;
};

// Minimal owner of a COM interface pointer.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over the caller's reference without AddRef; the copy constructor below adds one.
    explicit ComPtr(T* p) : p_(p) {}
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr& o) : p_(o.p_) {
        if (p_) p_->AddRef();
    }
    ComPtr& operator=(const ComPtr& o) {
        // AddRef comes before the Release in reset, so self-assignment cannot destroy the object
        // in between.
        if (o.p_) o.p_->AddRef();
        reset(o.p_);
        return *this;
    }
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) reset(std::exchange(o.p_, nullptr));
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For out-parameters: the held pointer is released first, and the reference the callee stores
    // is then owned here.
    T** put() {
        reset();
        return &p_;
    }
    void reset(T* p = nullptr) {
        if (p_) p_->Release();
        p_ = p;
    }

private:
    T* p_ = nullptr;
};
