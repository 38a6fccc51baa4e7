// clsWATracker: moves, sizes and turns an object with the mouse. It shows
// eleven handle windows on a host (handle 0 moves, 1 to 8 size, 9 and 10
// turn; TrackingGeometry.h places them and does the arithmetic), draws a
// reversible outline preview on the host while a handle is dragged, and
// tells its owner through IWATrackerEvents what to change.
//
// One tracker is active per top-level window: a newcomer ends the one
// before it as cancelled. The handle windows are made once per host and
// reused by every later tracker. Both are kept in this process, not in
// window properties, so nothing outside can overwrite them and nothing is
// left pointing at a tracker that has gone.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>

#include "render/wordart/CallOutGuard.h"
#include "render/wordart/ITrackingCallback.h"
#include "render/wordart/TrackingGeometry.h"
#include "render/wordart/clsTrackingHandle_win.h"

// What the tracker asks of and tells the object it tracks. X and Y are host
// client coordinates.
class IWATrackerEvents {
public:
    virtual ~IWATrackerEvents() = default;
    virtual void TrackingStarted(float X, float Y, int32_t Mode) = 0;
    // Setting Cancel ends the drag as cancelled.
    virtual void TrackingChanged(float X, float Y, int16_t Shift, int32_t Mode, bool& Cancel) = 0;
    // The drag ended. The owner may destroy the tracker inside this call.
    virtual void TrackingTerminated(bool Cancel) = 0;
    // Draws the outline preview reversibly: the second drawing removes it.
    virtual void RenderObject(HDC hdc, bool bErase) = 0;
    // The object's unrotated top-left, unscaled size, scales and angle.
    virtual TrackedObject GetDimensions() = 0;
    virtual void SetRotation(float Angle) = 0;
    virtual void SetScaleRatios(float ScaledX, float ScaledY) = 0;
    // Corners top-left, top-right, bottom-right, bottom-left as shown; False
    // when the object has none.
    virtual bool GetBoundingPoints(std::array<PathPoint, 4>& Points) = 0;
    // The new unrotated top-left.
    virtual void MoveObject(float X, float Y) = 0;
};

class clsWATracker final : private ITrackingCallback {
public:
    // A tracker on the host, or none when the host is no window or its
    // handles cannot be made. A tracker active on the host's top-level
    // window is ended first (TerminateTracking(true)).
    static std::unique_ptr<clsWATracker> CreateTracker(HWND Host, IWATrackerEvents& events);
    // Ends without an event.
    ~clsWATracker() override;
    clsWATracker(const clsWATracker&) = delete;
    clsWATracker& operator=(const clsWATracker&) = delete;

    // While a window holds the mouse capture (the user is pressing on the
    // object) a move starts at once under the cursor; otherwise the handles
    // are shown around the object.
    void InitializeTracking();
    // Removes any preview, gives up the mouse, hides and releases the
    // handles and makes the host free for another tracker; with
    // bRaiseEvent, then TrackingTerminated(true).
    void TerminateTracking(bool bRaiseEvent = false);

    HWND Host() const { return host_; }
    // The window of handle n (0 to 10); null after TerminateTracking.
    HWND HandleWindow(int32_t n) const;
    bool PreviewDrawn() const { return previewDrawn_; }

private:
    clsWATracker(HWND host, HWND propertyWindow, IWATrackerEvents& events);
    void Release();
    void PlaceHandles();
    void ShowHandles(bool show, int32_t except);
    void Park(int32_t n);
    // Draws or removes the preview.
    void TogglePreview();

    // From the handles: X and Y host coordinates, Mode the handle number.
    void TrackingTerminated(std::u16string_view Key, bool Canceled) override;
    void TrackingStarted(std::u16string_view Key, float X, float Y, int32_t Mode) override;
    void TrackingPointChanged(std::u16string_view Key, float X, float Y, int16_t Shift, int32_t Mode,
                              bool& Cancel) override;

    HWND host_;
    HWND propertyWindow_;
    IWATrackerEvents& events_;
    std::array<std::unique_ptr<clsTrackingHandle>, kTrackingHandleCount> handles_;
    bool released_ = false;
    DragStart drag_;
    float angle_ = 0;  // the angle last given to the object
    float pressX_ = 0, pressY_ = 0;
    bool previewDrawn_ = false;
    CallOutGuard guard_;
};
