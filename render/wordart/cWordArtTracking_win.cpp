// The interactive edit of cWordArt: a tracker on the host changes a copy of
// the guides (place, scales, angle) while the user drags, shows it as a
// reversible outline, and the object takes the copy's values when a drag
// finishes.
#include <string>

#include "render/wordart/cWordArt.h"
#include "render/wordart/clsWATracker_win.h"

struct cWordArt::TrackingWindows final : TrackingSession, IWATrackerEvents {
    TrackingWindows(cWordArt& owner, std::u16string_view key, ITrackingCallback& callback)
        : TrackingSession(key, callback), art(owner) {}
    // The tracker goes first: it may still draw the copy away.
    ~TrackingWindows() override { tracker.reset(); }

    void TrackingStarted(float X, float Y, int32_t Mode) override { callback.TrackingStarted(key, X, Y, Mode); }
    void TrackingChanged(float X, float Y, int16_t Shift, int32_t Mode, bool& Cancel) override {
        callback.TrackingPointChanged(key, X, Y, Shift, Mode, Cancel);
    }
    void TrackingTerminated(bool Cancel) override { art.TrackingFinished(Cancel); }
    void RenderObject(HDC hdc, bool) override { copy.RenderOutline_XOR(hdc, 0xFF0000, 1, PS_DOT); }
    TrackedObject GetDimensions() override {
        BoxF box;
        copy.GetBoundingBox(true, box);
        return {copy.DisplayLeft(), copy.DisplayTop(), box.Width, box.Height,
                copy.ScaleX(),      copy.ScaleY(),     copy.Angle()};
    }
    void SetRotation(float Angle) override { copy.SetAngle(Angle); }
    void SetScaleRatios(float ScaledX, float ScaledY) override {
        copy.SetScaleX(ScaledX);
        copy.SetScaleY(ScaledY);
    }
    bool GetBoundingPoints(std::array<PathPoint, 4>& Points) override {
        return copy.GetBoundingPoints_PTR(true, true, Points) == 4;
    }
    void MoveObject(float X, float Y) override { copy.Move(X, Y); }

    cWordArt& art;
    std::unique_ptr<clsWATracker> tracker;
};

void cWordArt::Tracking_Begin(std::u16string_view Key, HWND hostContainer, ITrackingCallback* CallbackImplementation) {
    if (!hostContainer || !CallbackImplementation) return;
    Tracking_End(false);
    if (!JoinGuides() || !guides_.Model()) return;
    auto session = std::make_unique<TrackingWindows>(*this, Key, *CallbackImplementation);
    clsWApath& copy = session->copy;
    copy.Append_Path(*guides_.Model(), false);
    copy.SetAngle(guides_.Angle());
    copy.SetScaleX(guides_.ScaleX());
    copy.SetScaleY(guides_.ScaleY());
    copy.Move(left_, top_);
    copy.SetCachePathPoints(true);
    session->tracker = clsWATracker::CreateTracker(hostContainer, *session);
    if (!session->tracker) return;
    clsWATracker& tracker = *session->tracker;
    tracking_ = std::move(session);
    // May start a move at once, which already reports to the callback.
    tracker.InitializeTracking();
}
