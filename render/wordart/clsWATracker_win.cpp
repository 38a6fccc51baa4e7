#include "render/wordart/clsWATracker_win.h"

#include <map>

#include "base/WinHandles_win.h"

namespace {
// The tracker active on each top-level window (not owned: a tracker removes
// itself when it is released).
std::map<HWND, clsWATracker*>& ActiveTrackers() {
    static std::map<HWND, clsWATracker*> active;
    return active;
}

constexpr UINT kPlaceFlags = SWP_NOACTIVATE | SWP_SHOWWINDOW;
}  // namespace

std::unique_ptr<clsWATracker> clsWATracker::CreateTracker(HWND Host, IWATrackerEvents& events) {
    if (!Host || !IsWindow(Host)) return nullptr;
    HWND propertyWindow = GetAncestor(Host, GA_ROOT);
    if (!propertyWindow) propertyWindow = Host;
    if (const auto it = ActiveTrackers().find(propertyWindow); it != ActiveTrackers().end())
        it->second->TerminateTracking(true);  // its owner may end it here

    const TrackingHandleWindows* windows = TrackingHandlesOf(Host);
    if (!windows) return nullptr;
    std::unique_ptr<clsWATracker> tracker(new clsWATracker(Host, propertyWindow, events));
    ActiveTrackers()[propertyWindow] = tracker.get();
    ITrackingCallback* const callback = tracker.get();  // the handles report to the tracker
    for (int32_t n = 0; n < kTrackingHandleCount; ++n) {
        tracker->handles_[n] = std::make_unique<clsTrackingHandle>((*windows)[n], n, callback);
        SetWindowPos((*windows)[n], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return tracker;
}

clsWATracker::clsWATracker(HWND host, HWND propertyWindow, IWATrackerEvents& events)
    : host_(host), propertyWindow_(propertyWindow), events_(events) {}

clsWATracker::~clsWATracker() { Release(); }

HWND clsWATracker::HandleWindow(int32_t n) const {
    if (n < 0 || n >= kTrackingHandleCount || !handles_[n]) return nullptr;
    return handles_[n]->This();
}

void clsWATracker::Park(int32_t n) {
    if (HWND w = HandleWindow(n))
        SetWindowPos(w, nullptr, kParkedHandle.x, kParkedHandle.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void clsWATracker::ShowHandles(bool show, int32_t except) {
    for (int32_t n = 1; n < kTrackingHandleCount; ++n)
        if (n != except)
            if (HWND w = HandleWindow(n)) ShowWindow(w, show ? SW_SHOWNA : SW_HIDE);
}

void clsWATracker::PlaceHandles() {
    std::array<PathPoint, 4> corners;
    if (!events_.GetBoundingPoints(corners)) {
        ShowHandles(false, -1);
        return;
    }
    const auto places = HandlePlaces(corners);
    for (int32_t n = 1; n < kTrackingHandleCount; ++n)
        if (HWND w = HandleWindow(n))
            SetWindowPos(w, HWND_TOP, places[n].x, places[n].y, kTrackingHandleSize, kTrackingHandleSize,
                         kPlaceFlags);
}

void clsWATracker::TogglePreview() {
    WindowDC dc(host_);
    if (!dc.get()) return;
    events_.RenderObject(dc.get(), previewDrawn_);
    previewDrawn_ = !previewDrawn_;
}

void clsWATracker::InitializeTracking() {
    if (released_) return;
    if (GetCapture()) {
        // The user is pressing on the object: a move starts under the cursor.
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(host_, &p);
        ReleaseCapture();
        HWND mover = HandleWindow(kTrackMove);
        if (!mover) return;
        SetWindowPos(mover, HWND_TOP, p.x - 1, p.y - 1, kTrackingHandleSize, kTrackingHandleSize, kPlaceFlags);
        MapWindowPoints(host_, mover, &p, 1);
        SendMessageW(mover, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        return;
    }
    Park(kTrackMove);
    if (HWND mover = HandleWindow(kTrackMove)) ShowWindow(mover, SW_SHOWNA);
    PlaceHandles();
}

void clsWATracker::Release() {
    if (released_) return;
    released_ = true;
    // Ended from outside during a drag: the preview goes and the mouse is
    // given back.
    if (previewDrawn_) TogglePreview();
    for (int32_t n = 0; n < kTrackingHandleCount; ++n) {
        HWND w = HandleWindow(n);
        if (!w) continue;
        if (GetCapture() == w) ReleaseCapture();
        if (n > 0) ShowWindow(w, SW_HIDE);
        Park(n);
    }
    for (auto& h : handles_) h.reset();
    auto& active = ActiveTrackers();
    if (const auto it = active.find(propertyWindow_); it != active.end() && it->second == this) active.erase(it);
}

void clsWATracker::TerminateTracking(bool bRaiseEvent) {
    Release();
    if (bRaiseEvent) events_.TrackingTerminated(true);  // may end this object: nothing follows
}

void clsWATracker::TrackingStarted(std::u16string_view, float X, float Y, int32_t Mode) {
    ShowHandles(false, Mode);
    drag_ = BeginDrag(Mode, events_.GetDimensions());
    angle_ = drag_.object.angle;
    pressX_ = X;
    pressY_ = Y;
    // The dragged handle keeps the mouse and the keyboard from out of sight.
    Park(Mode);
    if (!guard_.Survives([&] { events_.TrackingStarted(X, Y, Mode); })) return;
    // The host repaints where the handles were before the preview goes on:
    // a later repaint would wipe part of it, and removing it would then
    // leave those parts drawn.
    UpdateWindow(host_);
    previewDrawn_ = false;
    TogglePreview();
}

void clsWATracker::TrackingPointChanged(std::u16string_view, float X, float Y, int16_t Shift, int32_t Mode,
                                        bool& Cancel) {
    bool cancel = false;
    if (!guard_.Survives([&] { events_.TrackingChanged(X, Y, Shift, Mode, cancel); })) return;
    if (cancel) {
        Cancel = true;
        return;
    }
    const DragOutcome r = DragTo(drag_, X - pressX_, Y - pressY_, (Shift & kTrackingShiftBit) != 0);
    switch (r.kind) {
        case DragOutcome::kMoved:
            TogglePreview();
            events_.MoveObject(r.left, r.top);
            TogglePreview();
            break;
        case DragOutcome::kRotated:
            if (r.angle == angle_) break;
            TogglePreview();
            events_.SetRotation(r.angle);
            angle_ = r.angle;
            TogglePreview();
            break;
        case DragOutcome::kSized:
            TogglePreview();
            events_.SetScaleRatios(r.scaleX, r.scaleY);
            events_.MoveObject(r.left, r.top);
            TogglePreview();
            break;
        case DragOutcome::kNothing: break;
    }
}

void clsWATracker::TrackingTerminated(std::u16string_view, bool Canceled) {
    // Only a preview that is on the host is removed: Escape before any drag
    // has nothing to take away.
    if (previewDrawn_) TogglePreview();
    if (!Canceled) {
        Park(kTrackMove);
        PlaceHandles();
    }
    events_.TrackingTerminated(Canceled);  // may end this object: nothing follows
}
