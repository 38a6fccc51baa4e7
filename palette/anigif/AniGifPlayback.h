// Playing an animated GIF: the Action commands, the one-shot frame timer
// with its loop count, and the sizing of the picture by the Stretch mode.
// The player's window side implements IAniGifPlaybackHost: it sets and
// kills the timers, shows the current frame and raises the events.
#pragma once
#include <cstdint>
#include <vector>

enum class AniTimer { Play, DecodeTick };

class IAniGifPlaybackHost {
public:
    virtual ~IAniGifPlaybackHost() = default;
    // A one-shot timer of that kind; false when no timer callback can be
    // made (the GIF then stays a still picture).
    virtual bool SetFrameTimer(AniTimer kind, uint32_t milliseconds) = 0;
    virtual void KillFrameTimer(AniTimer kind) = 0;
    // Draws CurrentFrame on the surface.
    virtual void ShowCurrentFrame() = 0;
    virtual void RaiseFrameChanged(int32_t frameIndex, bool viaTimer) = 0;
    virtual void RaiseLoopsEnded() = 0;
    // The decoding tick came: decode the other frames, then Finish.
    virtual void DecodeRemainingFrames() = 0;
    // No timer callback could be made: keep frame 1 alone, disposal 0.
    virtual void KeepFirstFrameOnly() = 0;
};

class AniGifPlayback {
public:
    static constexpr int32_t kDecodeTickMs = 20;

    explicit AniGifPlayback(IAniGifPlaybackHost& host) : host_(host) {}

    // A new GIF (frame delays in milliseconds), stopped on no frame; an
    // empty list unloads. Any pending timer is killed.
    void Load(std::vector<int32_t> delays);
    int32_t FrameCount() const { return static_cast<int32_t>(delays_.size()); }

    int32_t Action() const { return action_; }
    int32_t CurrentFrame() const { return currentFrame_; }
    void SetCurrentFrame(int32_t frame) { currentFrame_ = frame; }
    // 0 stop on frame 1, 1 play, 2 pause, 3 step and pause, 4 restart;
    // ignored without a GIF and for other values.
    void SetAction(int32_t act);

    int32_t MinFrameDelay() const { return minFrameDelay_; }
    void SetMinFrameDelay(int32_t ms);  // clamped to 10..32700
    int32_t SteppedDelay() const { return steppedDelay_; }
    void SetSteppedDelay(int32_t ms) { steppedDelay_ = ms < 0 ? 0 : ms; }
    int32_t Loops() const { return loops_; }
    // The absolute value; resets the remaining count.
    void SetLoops(int64_t count);
    // 0 without a GIF, 2147483647 while endless, else the count left.
    int32_t LoopsRemaining() const;
    void ResetLoopsRemaining() { remaining_ = static_cast<uint16_t>(loops_); }

    // How long the current frame stays.
    uint32_t FrameInterval() const;

    // Starts the play timer (or the decoding tick); false when already
    // playing, without two frames, or without a timer callback.
    bool Start(bool decodeTick);
    // Kills the play timer; Action 0.
    void Stop();
    // A one-shot timer of that kind went off.
    void TimerFired(AniTimer kind);
    // Frame decoding is done: stop on frame 1 (holdStill) or play.
    void Finish(bool holdStill);

    bool TimerPending(AniTimer kind) const { return kind == AniTimer::Play ? playPending_ : decodePending_; }

private:
    void KillPlayTimer();

    IAniGifPlaybackHost& host_;
    std::vector<int32_t> delays_;
    int32_t action_ = 0;
    int32_t currentFrame_ = 0;
    int32_t minFrameDelay_ = 50;
    int32_t steppedDelay_ = 0;
    int32_t loops_ = 0;
    uint16_t remaining_ = 0;
    bool playPending_ = false;
    bool decodePending_ = false;
};

// The Stretch modes: 0 none, 1 fit, 2 stretch, 3 fit without enlarging,
// 4 actual size.
struct AniDisplaySize {
    float scaleX = 0, scaleY = 0;
    int32_t width = 0, height = 0;
    bool operator==(const AniDisplaySize&) const = default;
};
// The scale factors and the size the control should take, for a surface
// of surfaceW x surfaceH pixels and a GIF of gifW x gifH.
AniDisplaySize GetDisplaySize(int32_t mode, bool autoSize, int32_t surfaceW, int32_t surfaceH, int32_t gifW,
                              int32_t gifH);

struct AniRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const AniRect&) const = default;
};
// Where a frame at (left, top), w x h, goes on the surface with the offsets
// and factors (each value rounded).
AniRect ScaledFrameRect(int32_t offsetX, int32_t offsetY, int32_t left, int32_t top, int32_t w, int32_t h, float scaleX,
                        float scaleY);
