/*
 * Checks a frame player through the calls it makes to its host: the fake host appends a short text
 * per call, and a case compares the joined text with the expected order. Player ties one host to
 * one playback, loads the delays and goes to frame 1; SetAction, Start, Finish and TimerFired then
 * drive it. No real timer runs, so a tick happens when a test calls TimerFired. Take empties the
 * trace, so calls made during setup must be taken before the step under test.
 */
#include "palette/anigif/AniGifPlayback.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {
// Records every call as a short text, so a case reads as the expected trace.
struct TraceHost : IAniGifPlaybackHost {
    std::string trace;
    bool timersWork = true;
    AniGifPlayback* playback = nullptr;
    bool SetFrameTimer(AniTimer kind, uint32_t ms) override {
        if (!timersWork) return false;
        trace += (kind == AniTimer::Play ? "set " : "tick ") + std::to_string(ms) + ";";
        return true;
    }
    void KillFrameTimer(AniTimer kind) override { trace += kind == AniTimer::Play ? "kill;" : "killtick;"; }
    void ShowCurrentFrame() override { trace += "show " + std::to_string(playback->CurrentFrame()) + ";"; }
    void RaiseFrameChanged(int32_t i, bool timer) override {
        trace += "changed " + std::to_string(i) + (timer ? " T;" : " F;");
    }
    void RaiseLoopsEnded() override { trace += "ended;"; }
    void DecodeRemainingFrames() override { trace += "decode;"; }
    void KeepFirstFrameOnly() override { trace += "still;"; }
};

struct Player {
    // Declared before playback because members are built in that order and playback takes the host
    // at construction.
    TraceHost host;
    AniGifPlayback playback{host};
    explicit Player(std::vector<int32_t> delays) {
        host.playback = &playback;
        playback.Load(std::move(delays));
        playback.SetCurrentFrame(1);
    }
    std::string Take() { return std::exchange(host.trace, {}); }
};
}  // namespace

TEST(AniGifPlayback, FrameInterval) {
    Player p({0, 30, 120});
    p.playback.SetMinFrameDelay(50);
    // The interval is the frame's own delay raised to the minimum of 50, so 30 gives 50 and 120
    // stays. A stepped delay above 0 replaces it, even when shorter: frame 3 gets 100, not 120.
    // The -5 is stored as 0, which brings 120 back.
    const struct {
        int32_t frame, stepped;
        uint32_t interval;
    } cases[] = {{1, 0, 50}, {2, 0, 50}, {3, 0, 120}, {1, 100, 100}, {3, 100, 100}, {3, -5, 120}};
    for (const auto& c : cases) {
        p.playback.SetCurrentFrame(c.frame);
        p.playback.SetSteppedDelay(c.stepped);
        EXPECT_EQ(p.playback.FrameInterval(), c.interval) << c.frame << " " << c.stepped;
    }
    EXPECT_EQ(p.playback.SteppedDelay(), 0);
}

TEST(AniGifPlayback, MemberRules) {
    Player p({10, 10});
    // The minimum delay is held within 10 to 32700, so 5 and -1 become 10 and 40000 becomes 32700.
    const struct {
        int32_t in, stored;
    } delays[] = {{5, 10}, {40000, 32700}, {10, 10}, {32700, 32700}, {-1, 10}, {777, 777}};
    for (const auto& c : delays) {
        p.playback.SetMinFrameDelay(c.in);
        EXPECT_EQ(p.playback.MinFrameDelay(), c.stored) << c.in;
    }
    p.playback.SetLoops(-3);
    EXPECT_EQ(p.playback.Loops(), 3);
    EXPECT_EQ(p.playback.LoopsRemaining(), 3);
    p.playback.SetLoops(0);
    EXPECT_EQ(p.playback.LoopsRemaining(), INT_MAX);
    // Without its sign INT_MIN is 2147483648, one more than an int32_t holds, so the result has to
    // stop at INT_MAX.
    p.playback.SetLoops(int64_t{INT_MIN});
    EXPECT_EQ(p.playback.Loops(), INT_MAX);
    p.playback.Load({});
    p.playback.SetLoops(3);
    EXPECT_EQ(p.playback.LoopsRemaining(), 0);  // no GIF
}

TEST(AniGifPlayback, ActionTraces) {
    // Action 0 stops, 1 plays, 2 pauses, 3 steps and 4 restarts; 5 and -1 are ignored. A step ends
    // paused and wraps from frame 6 to 1. All delays are 0, so a new timer shows the default
    // minimum of 50.
    const struct {
        const char* what;
        int32_t frame, action;  // before: frame shown and action (via commands)
        int32_t act;
        const char* trace;
        int32_t frameAfter, actionAfter;
    } cases[] = {
        {"stop", 3, 1, 0, "kill;show 1;changed 1 F;", 1, 0},
        {"play from stopped starts at 1", 4, 0, 1, "set 50;", 1, 1},
        {"play from paused goes on", 5, 2, 1, "set 50;", 5, 1},
        {"play while playing", 2, 1, 1, "", 2, 1},
        {"pause", 2, 1, 2, "kill;", 2, 2},
        {"pause while stopped", 2, 0, 2, "", 2, 0},
        {"step on the last frame", 6, 1, 3, "kill;show 1;changed 1 F;", 1, 2},
        {"step", 2, 0, 3, "show 3;changed 3 F;", 3, 2},
        {"restart", 4, 2, 4, "show 1;changed 1 F;set 50;", 1, 1},
        {"out of range", 4, 1, 5, "", 4, 1},
        {"negative", 4, 1, -1, "", 4, 1},
    };
    for (const auto& c : cases) {
        Player p({0, 0, 0, 0, 0, 0});
        if (c.action == 1) p.playback.Start(false);
        if (c.action == 2) {
            p.playback.Start(false);
            p.playback.SetAction(2);
        }
        p.playback.SetCurrentFrame(c.frame);
        p.Take();
        p.playback.SetAction(c.act);
        EXPECT_EQ(p.Take(), c.trace) << c.what;
        EXPECT_EQ(p.playback.CurrentFrame(), c.frameAfter) << c.what;
        EXPECT_EQ(p.playback.Action(), c.actionAfter) << c.what;
    }
    Player none({});
    none.playback.SetCurrentFrame(0);
    none.playback.SetAction(1);
    none.playback.SetAction(0);
    EXPECT_EQ(none.Take(), "");
}

TEST(AniGifPlayback, TimerStepsAndLoops) {
    Player p({10, 20, 30, 40});
    p.playback.SetMinFrameDelay(10);
    p.playback.SetLoops(2);
    p.playback.SetAction(1);
    EXPECT_EQ(p.Take(), "set 10;");
    // Moving the frame by hand makes no host call. The tick then reports 3, the frame it left,
    // whereas the commands above report the new frame, and the timer is set to the 40 that belongs
    // to frame 4.
    p.playback.SetCurrentFrame(3);
    p.playback.TimerFired(AniTimer::Play);
    EXPECT_EQ(p.Take(), "kill;show 4;changed 3 T;set 40;");
    p.playback.TimerFired(AniTimer::Play);  // the first wrap
    EXPECT_EQ(p.Take(), "kill;show 1;changed 4 T;set 10;");
    EXPECT_EQ(p.playback.LoopsRemaining(), 1);
    for (int i = 0; i < 3; ++i) p.playback.TimerFired(AniTimer::Play);
    p.Take();
    p.playback.TimerFired(AniTimer::Play);  // the second wrap ends on the last frame
    EXPECT_EQ(p.Take(), "kill;show 4;changed 4 T;ended;");
    EXPECT_EQ(p.playback.Action(), 0);
    EXPECT_EQ(p.playback.CurrentFrame(), 4);
    EXPECT_EQ(p.playback.LoopsRemaining(), 2);
    EXPECT_FALSE(p.playback.TimerPending(AniTimer::Play));
    p.playback.TimerFired(AniTimer::Play);  // a stray tick changes nothing
    // The timer is killed before the action is looked at, hence a kill even when stopped.
    EXPECT_EQ(p.Take(), "kill;");
}

TEST(AniGifPlayback, EndlessLoopsAndAHandlerThatPauses) {
    Player p({0, 0});
    p.playback.SetAction(1);
    for (int i = 0; i < 5; ++i) p.playback.TimerFired(AniTimer::Play);
    EXPECT_EQ(p.playback.Action(), 1);
    EXPECT_EQ(p.playback.LoopsRemaining(), INT_MAX);
    p.Take();
    // A FrameChanged handler that pauses: no new timer afterwards.
    struct PausingHost : TraceHost {
        void RaiseFrameChanged(int32_t i, bool timer) override {
            TraceHost::RaiseFrameChanged(i, timer);
            playback->SetAction(2);
        }
    } host;
    AniGifPlayback playback(host);
    host.playback = &playback;
    playback.Load({0, 0, 0});
    playback.SetCurrentFrame(1);
    playback.SetAction(1);
    // The old timer is killed before the handler runs, so the pause inside it has none left to
    // kill. The playback must look at the action again afterwards, or it would set a timer while
    // paused.
    playback.TimerFired(AniTimer::Play);
    EXPECT_EQ(host.trace, "set 50;kill;show 2;changed 1 T;");
    EXPECT_EQ(playback.Action(), 2);
    EXPECT_FALSE(playback.TimerPending(AniTimer::Play));
}

TEST(AniGifPlayback, DecodingTickAndStillPictures) {
    Player p({0, 0, 0});
    // Start(true) sets the decoding tick instead of the play timer, and the action stays 0 until
    // Finish(false) starts play.
    EXPECT_TRUE(p.playback.Start(true));
    EXPECT_EQ(p.Take(), "tick 20;");
    EXPECT_EQ(p.playback.Action(), 0);
    p.playback.SetAction(0);  // stopping keeps the decoding tick
    EXPECT_TRUE(p.playback.TimerPending(AniTimer::DecodeTick));
    p.Take();
    p.playback.TimerFired(AniTimer::DecodeTick);
    EXPECT_EQ(p.Take(), "killtick;decode;");
    p.playback.Finish(false);
    EXPECT_EQ(p.Take(), "set 50;");
    p.playback.Load({0, 0, 0});
    EXPECT_EQ(p.Take(), "kill;");
    p.playback.SetCurrentFrame(1);
    p.playback.Finish(true);
    EXPECT_EQ(p.Take(), "changed 1 F;");
    EXPECT_EQ(p.playback.Action(), 0);

    Player one({0});
    EXPECT_FALSE(one.playback.Start(false));
    EXPECT_FALSE(one.playback.Start(true));
    EXPECT_EQ(one.Take(), "");

    Player noTimer({0, 0, 0});
    // When no timer can be set, the playback falls back to a still picture: frame 1 and a frame
    // count of 1.
    noTimer.host.timersWork = false;
    noTimer.playback.SetCurrentFrame(3);
    EXPECT_FALSE(noTimer.playback.Start(false));
    EXPECT_EQ(noTimer.playback.CurrentFrame(), 1);
    EXPECT_EQ(noTimer.Take(), "still;");
    EXPECT_EQ(noTimer.playback.FrameCount(), 1);
    EXPECT_EQ(noTimer.playback.Action(), 0);
}

TEST(GetDisplaySize, ModesAndAutoSize) {
    // Mode 1 takes the smaller ratio of box to picture, min(100/200, 100/100) = 0.5. Mode 3 does
    // the same but does not enlarge, so 50 x 50 in 100 x 100 stays at 1. Mode 2 scales the axes
    // apart: 100/50 = 2 and 40/80 = 0.5. Modes 0 and 4 keep scale 1, and 4 takes the picture's
    // size even without autoSize. A picture width of 0 gives the empty result.
    const struct {
        int32_t mode;
        bool autoSize;
        int32_t W, H, w, h;
        AniDisplaySize size;
    } cases[] = {
        {1, false, 100, 100, 200, 100, {0.5f, 0.5f, 100, 100}},
        {1, true, 100, 100, 200, 100, {0.5f, 0.5f, 100, 50}},
        {3, false, 100, 100, 50, 50, {1.0f, 1.0f, 100, 100}},
        {3, true, 100, 100, 50, 50, {1.0f, 1.0f, 50, 50}},
        {3, true, 100, 40, 50, 50, {0.8f, 0.8f, 40, 40}},
        {2, true, 100, 40, 50, 80, {2.0f, 0.5f, 100, 40}},
        {0, true, 30, 20, 50, 80, {1.0f, 1.0f, 30, 20}},
        {4, false, 30, 20, 50, 80, {1.0f, 1.0f, 50, 80}},
        // 5 x 0.5 = 2.5 rounds to the even 2; 7 x 0.5 = 3.5 to 4.
        {1, true, 10, 20, 20, 5, {0.5f, 0.5f, 10, 2}},
        {1, true, 10, 20, 20, 7, {0.5f, 0.5f, 10, 4}},
        {1, true, 10, 10, 0, 5, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDisplaySize(c.mode, c.autoSize, c.W, c.H, c.w, c.h), c.size) << c.mode << " " << c.W << "x" << c.H;
}

TEST(ScaledFrameRect, OffsetsAndRounding) {
    EXPECT_EQ(ScaledFrameRect(0, 0, 10, 20, 30, 40, 1.0f, 1.0f), (AniRect{10, 20, 30, 40}));
    EXPECT_EQ(ScaledFrameRect(3, 1, 2, 4, 5, 7, 0.5f, 0.5f), (AniRect{2, 2, 2, 4}));  // 2.5, 2.5, 2.5, 3.5
    // The offset is added before scaling: (-4 + 2) x 2 = -4, where scaling first would give 0.
    EXPECT_EQ(ScaledFrameRect(-4, 0, 2, 0, 3, 3, 2.0f, 1.0f), (AniRect{-4, 0, 6, 3}));
}
