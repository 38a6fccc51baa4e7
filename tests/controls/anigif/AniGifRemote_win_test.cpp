// The player's download from an address, against a loopback HTTP server of
// the test program: the reports arrive through the control's window on this
// thread, so the test lets messages run until the player has answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AniGifTestUtil_win.h"
#include "LoopbackHttpServer_win.h"
#include "forms/MessageLoop_win.h"

namespace {
// What the player raised for its downloads, in order.
struct RemoteTrace {
    std::vector<std::string> events;
    bool cancel = false;
    void Watch(ctlAniGIF& p) {
        p.RemoteLoadComplete.Connect([this](float w, float h, bool& c) {
            events.push_back("complete " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)));
            c = cancel;
        });
        p.RemoteLoadFailure.Connect([this] { events.push_back("failure"); });
    }
    // Lets messages run until `count` events have come (a guard of a minute
    // against a read that never ends).
    bool WaitFor(size_t count) {
        const ULONGLONG give_up = GetTickCount64() + 60000;
        while (events.size() < count && GetTickCount64() < give_up) {
            DoEvents();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return events.size() >= count;
    }
};

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
}  // namespace

TEST_F(PlayerTest, LoadsAGifFromAnAddress) {
    const std::vector<uint8_t> gif = FixtureBytes("quarters.gif");
    ASSERT_FALSE(gif.empty());
    LoopbackHttpServer server({{"/quarters.gif", {200, Text(gif)}}});
    ASSERT_TRUE(server.Listening());
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    RemoteTrace trace;
    trace.Watch(*p);

    // Kept out when the handler cancels.
    trace.cancel = true;
    p->LoadAnimatedGIF_Remote(server.Url("/quarters.gif"));
    ASSERT_TRUE(trace.WaitFor(1));
    EXPECT_EQ(trace.events[0], "complete 20x10");  // the screen size, in the form's pixels
    EXPECT_EQ(p->FrameCount(), 0);

    // Loaded and played as bytes are. An empty address starts nothing, so
    // only the one download reports.
    trace.cancel = false;
    p->LoadAnimatedGIF_Remote(u"");
    p->LoadAnimatedGIF_Remote(server.Url("/quarters.gif"));
    ASSERT_TRUE(trace.WaitFor(2));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"complete 20x10", "complete 20x10"}));
    EXPECT_EQ(server.Requests(), 2);
    EXPECT_EQ(p->FrameCount(), 2);
    EXPECT_EQ(p->CurrentFrame(), 1);
    ASSERT_TRUE(timers.Fire(p->DecodeTimerId()));
    EXPECT_EQ(p->Action(), 1);
}

TEST_F(PlayerTest, ADownloadThatBringsNoGifFails) {
    // GIF89a, a screen of 20 x 10 and nothing more: 14 bytes, too few.
    const std::string fourteen("GIF89a\x14\0\x0a\0\0\0\0\0", 14);
    LoopbackHttpServer server({{"/short.gif", {200, fourteen}},
                               {"/page.gif", {200, "<html><body>no picture here</body></html>"}}});
    ASSERT_TRUE(server.Listening());
    ctlAniGIF* p = AddPlayer(u"ctlAniGIF1", 0, 0, 40, 30);
    ASSERT_TRUE(p->LoadAnimatedGIF_Array(FixtureBytes("quarters.gif")));
    RemoteTrace trace;
    trace.Watch(*p);
    const char* paths[] = {"/missing.gif", "/short.gif", "/page.gif"};
    size_t n = 0;
    for (const char* path : paths) {
        p->LoadAnimatedGIF_Remote(server.Url(path));
        ASSERT_TRUE(trace.WaitFor(++n)) << path;
        EXPECT_EQ(trace.events.back(), "failure") << path;
        EXPECT_EQ(p->FrameCount(), 2) << path;  // the GIF shown stays
    }
    // Nobody listens at a closed port.
    const std::u16string closed = server.Url("/quarters.gif");
    server.Stop();
    p->LoadAnimatedGIF_Remote(closed);
    ASSERT_TRUE(trace.WaitFor(++n));
    EXPECT_EQ(trace.events.back(), "failure");
    EXPECT_EQ(trace.events.size(), n);
}
