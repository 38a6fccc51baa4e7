// How an interactive edit (moving, sizing and turning word art with the
// mouse) reports to whoever asked for it. Key is the caller's own name for
// what is tracked; X and Y are in the host window's client coordinates.
#pragma once
#include <cstdint>
#include <string_view>

class ITrackingCallback {
public:
    virtual ~ITrackingCallback() = default;
    // The edit ended: finished and applied, or cancelled and undone.
    virtual void TrackingTerminated(std::u16string_view Key, bool Canceled) = 0;
    virtual void TrackingStarted(std::u16string_view Key, float X, float Y, int32_t TrackingMode) = 0;
    // Shift: bit 1 Shift, 2 Ctrl, 4 Alt. Setting Cancel ends the edit as
    // cancelled.
    virtual void TrackingPointChanged(std::u16string_view Key, float X, float Y, int16_t Shift,
                                      int32_t TrackingMode, bool& Cancel) = 0;
};
