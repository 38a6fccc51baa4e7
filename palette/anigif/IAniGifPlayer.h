// What the composition and the main window ask of the animated-GIF player
// laid over the work area: hide it, place and load it with the picture just
// saved or the border being previewed, start or stop it on a click, and
// let go of the GIF. ctlAniGIF implements it; the composition needs no
// window header for it.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

class IAniGifPlayer {
public:
    virtual ~IAniGifPlayer() = default;
    virtual bool PlayerVisible() const = 0;
    virtual void SetPlayerVisible(bool visible) = 0;
    // Left, top, width and height in the work area's units.
    virtual void PlacePlayer(float left, float top, float width, float height) = 0;
    virtual void SetBackStyle(int32_t style) = 0;  // 0 see-through, 1 back colour
    virtual void SetStretch(int32_t mode) = 0;     // 0..4
    virtual void SetDelayAnimation(int32_t mode) = 0;
    virtual bool LoadAnimatedGIF_File(std::u16string_view fileName) = 0;
    virtual bool LoadAnimatedGIF_Array(std::span<const uint8_t> bytes) = 0;
    virtual int32_t Action() const = 0;         // 0 stopped, 1 playing, 2 paused
    virtual void SetAction(int32_t act) = 0;    // 0 stop, 1 play, 2 pause, 3 step, 4 restart
    // Stops and releases the GIF: no frames, no timer, and what lies under
    // the player shows where it stands.
    virtual void ClearPlayer() = 0;
};
