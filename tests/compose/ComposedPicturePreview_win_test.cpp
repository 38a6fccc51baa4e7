// The saved animation playing in the animated-GIF player over the picture,
// frame by frame, against ImageMagick's coalesced frames of the saved file.
#include <gtest/gtest.h>

#include "ComposeTestSupport.h"
#include "base/WideText_win.h"
#include "compose/ComposedPictureSave_win.h"
#include "compose/ISaveHost.h"
#include "controls/anigif/AniGifTestUtil_win.h"
#include "palette/GifBorderFixture.h"
#include "render/HostTool_win.h"

namespace {

// Lends the saver the fixture's real player. It keeps a reference, so the player must outlive the
// host.
class PlayerHost : public ISaveHost {
public:
    explicit PlayerHost(IAniGifPlayer& player) : player_(player) {}
    bool AskYesNo(std::u16string_view) override { return true; }
    IAniGifPlayer& Player() override { return player_; }

private:
    IAniGifPlayer& player_;
};

TEST_F(PlayerTest, SavedAnimationPlaysOverThePicture) {
    ctlAniGIF* player = AddPlayer(u"ctlAniGIF1", 0, 0, 10, 10);
    ASSERT_NE(player, nullptr);
    // Hidden first, so that finding it visible after the save shows the save turned it on.
    player->SetPlayerVisible(false);
    c32bppDIB picture;
    gif_border_fixture::FlatPicture(picture, 200, 100);

    const HostFolder folder = HostScratchFolder();
    ComposedSave job;
    job.Picture = &picture;
    job.OutputPath = ToU16(folder.windows + L"\\preview.gif");
    job.Extension = u"gif";
    job.OutputWidth = 200;
    job.OutputHeight = 100;
    job.GifBorder = true;
    const std::vector<uint8_t> border = gif_border_fixture::BorderGif();
    job.BorderBytes = border;
    job.AskBeforeReplacing = false;
    job.OutputToSource = true;
    job.ProductName = u"Quillmara";
    job.PictureLeft = 19;  // the picture lies at (20, 30) on the work area
    job.PictureTop = 29;
    PlayerHost host(*player);
    ASSERT_EQ(SaveComposedPicture(job, host), SaveOutcome::Saved);
    EXPECT_TRUE(player->PlayerVisible());

    // -coalesce expands the frames to the full canvas, and rgb:- prints bare red, green and blue
    // bytes with no header, so a frame is 200 * 100 * 3 = 60000 bytes and four make 240000.
    const auto frames = RunHostCommand("convert " + folder.host + "/preview.gif -coalesce -depth 8 rgb:-");
    if (!frames) GTEST_SKIP() << "ImageMagick on the host is out of reach";
    const size_t frameBytes = 200 * 100 * 3;
    ASSERT_EQ(frames->size(), 4 * frameBytes);

    // Frame 1 at once, the others decoded at the first tick; frame 2 one
    // delay (10 hundredths) later.
    ASSERT_TRUE(timers.Fire(player->DecodeTimerId()));
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame + 1);
        if (frame == 1) {
            // Ten hundredths of a second are 100 ms, the timer's unit.
            EXPECT_EQ(timers.IntervalOf(player->PlayTimerId()), 100u);
            ASSERT_TRUE(Step(*player));
        }
        DibSection& px = player->Canvas().Buffer();
        int worst = 0;
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 200; ++x) {
                // Frames, rows and pixels follow each other without padding: pixel (5, 2) of the
                // second frame starts at 60000 + (2 * 200 + 5) * 3 = 61215.
                const auto* want = reinterpret_cast<const uint8_t*>(frames->data() + frame * frameBytes +
                                                                    (size_t(y) * 200 + x) * 3);
                const uint32_t got = px.Pixel(x, y);
                // Pixel holds red in bits 16 to 23 and blue in the lowest eight, so the channels
                // are taken out in the tool's order.
                const int seen[3] = {int(got >> 16 & 0xFF), int(got >> 8 & 0xFF), int(got & 0xFF)};
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(seen[c] - int(want[c])));
            }
        // This is the largest difference of a single channel anywhere in the frame, so one badly
        // wrong pixel fails it where an average would hide it.
        EXPECT_LE(worst, 4);
    }
}

}  // namespace
