/*
 * Steps an animated GIF from frame to frame with one-shot timers and keeps its play state, while
 * the host draws, raises the events and sets the timers. Load leaves currentFrame_ at 0, which
 * blocks SetAction and Start until SetCurrentFrame names a frame. A decoding tick hands control to
 * the host, and Finish then starts the playing; from there each play tick moves one frame on and
 * arms the next. playPending_ and decodePending_ record which timers are armed, so that a late
 * tick is dropped.
 */
#include "palette/anigif/AniGifPlayback.h"

#include <algorithm>
#include <climits>

#include "base/Numbers.h"

void AniGifPlayback::Load(std::vector<int32_t> delays) {
    KillPlayTimer();
    if (decodePending_) host_.KillFrameTimer(AniTimer::DecodeTick);
    decodePending_ = false;
    delays_ = std::move(delays);
    action_ = 0;
    currentFrame_ = 0;
}

void AniGifPlayback::SetMinFrameDelay(int32_t ms) { minFrameDelay_ = std::clamp(ms, 10, 32700); }

void AniGifPlayback::SetLoops(int64_t count) {
    loops_ = static_cast<int32_t>(std::min<int64_t>(count < 0 ? -count : count, INT32_MAX));
    ResetLoopsRemaining();
}

int32_t AniGifPlayback::LoopsRemaining() const {
    if (currentFrame_ == 0) return 0;
    return loops_ == 0 ? INT32_MAX : remaining_;
}

// A stepped delay replaces both the frame's own delay and the minimum. Otherwise the larger of
// those two counts, so 20 ms under a minimum of 50 gives 50.
uint32_t AniGifPlayback::FrameInterval() const {
    if (steppedDelay_ > 0) return static_cast<uint32_t>(steppedDelay_);
    const int32_t own =
        currentFrame_ >= 1 && currentFrame_ <= FrameCount() ? delays_[static_cast<size_t>(currentFrame_ - 1)] : 0;
    return static_cast<uint32_t>(std::max(own, minFrameDelay_));
}

void AniGifPlayback::KillPlayTimer() {
    if (playPending_) host_.KillFrameTimer(AniTimer::Play);
    playPending_ = false;
}

bool AniGifPlayback::Start(bool decodeTick) {
    if (action_ == 1) return false;
    action_ = 0;
    if (currentFrame_ == 0 || FrameCount() < 2) return false;
    const AniTimer kind = decodeTick ? AniTimer::DecodeTick : AniTimer::Play;
    if (!host_.SetFrameTimer(kind, decodeTick ? kDecodeTickMs : FrameInterval())) {
        // Without a timer the list shrinks to one frame here as at the host, and the count check
        // above then refuses later starts.
        delays_.resize(1);
        currentFrame_ = 1;
        host_.KeepFirstFrameOnly();
        return false;
    }
    if (decodeTick) {
        decodePending_ = true;
    } else {
        playPending_ = true;
        action_ = 1;
    }
    return true;
}

void AniGifPlayback::Stop() {
    // The decoding tick stays: the frames after the first still need it.
    KillPlayTimer();
    action_ = 0;
}

void AniGifPlayback::TimerFired(AniTimer kind) {
    bool& pending = kind == AniTimer::Play ? playPending_ : decodePending_;
    const bool expected = pending;
    // Cleared before the events are raised, so that the check after them can tell whether a
    // handler armed a new timer.
    pending = false;
    host_.KillFrameTimer(kind);  // every timer is one-shot
    if (!expected) return;
    if (kind == AniTimer::DecodeTick) {
        host_.DecodeRemainingFrames();
        return;
    }
    const int32_t shown = currentFrame_;
    const bool wrapped = ++currentFrame_ > FrameCount();
    if (wrapped) currentFrame_ = 1;
    bool goesOn = true;
    // With loops_ at 2 the first wrap leaves 1 and goes on from frame 1; the second reaches 0 and
    // the last frame stays shown. With loops_ at 0 nothing is counted down.
    if (wrapped && loops_ > 0 && --remaining_ == 0) {
        action_ = 0;
        ResetLoopsRemaining();
        currentFrame_ = FrameCount();
        goesOn = false;
    }
    host_.ShowCurrentFrame();
    host_.RaiseFrameChanged(shown, true);
    if (!goesOn) {
        host_.RaiseLoopsEnded();
        return;
    }
    // A handler may have paused or stopped the GIF meanwhile.
    if (action_ != 1 || playPending_) return;
    if (host_.SetFrameTimer(AniTimer::Play, FrameInterval())) playPending_ = true;
    else action_ = 0;
}

void AniGifPlayback::Finish(bool holdStill) {
    if (holdStill) {
        host_.RaiseFrameChanged(1, false);
        return;
    }
    ResetLoopsRemaining();
    Start(false);
}

void AniGifPlayback::SetAction(int32_t act) {
    if (currentFrame_ == 0 || act < 0 || act > 4) return;
    switch (act) {
        case 0:
        case 4:
            Stop();
            ResetLoopsRemaining();
            currentFrame_ = 1;
            host_.ShowCurrentFrame();
            host_.RaiseFrameChanged(1, false);
            if (act == 4) Start(false);
            break;
        case 1:
            // Play after a stop begins at frame 1, after a pause at the frame shown.
            if (action_ == 0) currentFrame_ = 1;
            Start(false);
            break;
        case 2:
            if (action_ != 0) {
                Stop();
                // Set after Stop, which puts action_ to 0.
                action_ = 2;
            }
            break;
        case 3:
            Stop();
            currentFrame_ = currentFrame_ + 1 > FrameCount() ? 1 : currentFrame_ + 1;
            action_ = 2;
            host_.ShowCurrentFrame();
            host_.RaiseFrameChanged(currentFrame_, false);
            break;
    }
}

AniDisplaySize GetDisplaySize(int32_t mode, bool autoSize, int32_t surfaceW, int32_t surfaceH, int32_t gifW,
                              int32_t gifH) {
    if (gifW < 1 || gifH < 1) return {};
    if (mode == 0) return {1.0f, 1.0f, surfaceW, surfaceH};
    if (mode == 4) return {1.0f, 1.0f, gifW, gifH};
    float fx = static_cast<float>(static_cast<double>(surfaceW) / gifW);
    float fy = static_cast<float>(static_cast<double>(surfaceH) / gifH);
    if (mode == 1) {
        fx = fy = std::min(fx, fy);
    } else if (mode == 3) {
        // A surface of 200 x 80 for a GIF of 100 x 100 gives the factors 2 and 0.8, so both become
        // 0.8; one of 300 x 200 gives 3 and 2, so both become 1.
        if (fx > 1.0f && fy > 1.0f) fx = fy = 1.0f;
        else fx = fy = std::min(fx, fy);
    }
    if (!autoSize) return {fx, fy, surfaceW, surfaceH};
    return {fx, fy, RoundHalfEven(static_cast<double>(fx) * gifW), RoundHalfEven(static_cast<double>(fy) * gifH)};
}

AniRect ScaledFrameRect(int32_t offsetX, int32_t offsetY, int32_t left, int32_t top, int32_t w, int32_t h, float scaleX,
                        float scaleY) {
    // The offsets are scaled with the frame, so they count in GIF pixels: offset 10 and left 20 at
    // factor 0.5 give x 15.
    const double fx = scaleX, fy = scaleY;
    return {RoundHalfEven((int64_t{offsetX} + left) * fx), RoundHalfEven((int64_t{offsetY} + top) * fy),
            RoundHalfEven(w * fx), RoundHalfEven(h * fy)};
}
