// The handle windows of the word-art tracker: small bordered squares on the
// host window that turn mouse and key messages into ITrackingCallback calls.
// The windows of one host are made once, the first time a tracker needs
// them, and stay on the host for later trackers; a clsTrackingHandle wraps
// one of them for the life of a tracker.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>

#include "render/wordart/CallOutGuard.h"
#include "render/wordart/ITrackingCallback.h"
#include "render/wordart/TrackingGeometry.h"

using TrackingHandleWindows = std::array<HWND, kTrackingHandleCount>;

// The eleven handle windows of a host (index = mode), made on first use:
// bordered 7 x 7 children in the mode's back colour with a cross-hair cursor
// and a tooltip, parked at (-100, -100) and hidden. None when the host is no
// window or a window cannot be made. A window destroyed with its host is
// forgotten, so a later host of the same handle value gets new ones.
const TrackingHandleWindows* TrackingHandlesOf(HWND host);
// The windows already made for a host, without making any (for tests).
const TrackingHandleWindows* ExistingTrackingHandlesOf(HWND host);

class clsTrackingHandle {
public:
    // Reports the window's messages to CallBackObj under this mode; a window
    // wrapped by another handle object is taken over.
    clsTrackingHandle(HWND window, int32_t Mode, ITrackingCallback* CallBackObj);
    // The window stays on the host and stops reporting.
    ~clsTrackingHandle();
    clsTrackingHandle(const clsTrackingHandle&) = delete;
    clsTrackingHandle& operator=(const clsTrackingHandle&) = delete;

    HWND This() const { return window_; }
    int32_t Mode() const { return mode_; }
    void SetMode(int32_t newMode) { mode_ = newMode; }
    ITrackingCallback* CallBackObject() const { return callback_; }
    void SetCallBackObject(ITrackingCallback* callback) { callback_ = callback; }
    bool IsActive() const { return active_; }

    // From the window procedure. Every report is the handle's last call
    // into this object: the callback may end the tracker that owns it.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void WindowDestroyed() { window_ = nullptr; }

private:
    // Runs a call into the callback; False when it ended this object.
    template <typename Call>
    bool Report(Call call);
    void TakePoint(WPARAM keys, LPARAM lParam);
    void ReportPoint();
    void EndDrag(bool canceled);

    HWND window_;
    int32_t mode_;
    ITrackingCallback* callback_;
    bool active_ = false;
    float lastX_ = 0, lastY_ = 0;  // host client coordinates
    int16_t lastShift_ = 0;
    CallOutGuard guard_;
};
