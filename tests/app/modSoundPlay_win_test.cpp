#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include "app/modSoundPlay_win.h"
#include "TestFiles.h"

namespace {

struct SoundRecord {
    bool stop;
    uint32_t flags;
    std::vector<uint8_t> image;  // what the played buffer holds when it is played
};

TEST(TonePlayer, PlaysFromMemoryAndStopsBeforeReplacingTheBuffer) {
    std::vector<SoundRecord> calls;
    const uint8_t* playingFrom = nullptr;
    TonePlayer player([&](const uint8_t* image, uint32_t flags) {
        if (!image) {
            calls.push_back({true, flags, {}});
            playingFrom = nullptr;
            return;
        }
        playingFrom = image;
        const uint32_t size = *reinterpret_cast<const uint32_t*>(image + 4) + 8;
        calls.push_back({false, flags, std::vector<uint8_t>(image, image + size)});
    }, [] {});
    ToneSpec first;
    player.PlayTone(first, {}, true, true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].flags, static_cast<uint32_t>(SND_MEMORY | SND_NODEFAULT | SND_ASYNC));
    EXPECT_EQ(calls[0].flags, 7u);
    EXPECT_EQ(calls[0].image, BuildToneWave(first));
    EXPECT_EQ(player.WaveImage(), BuildToneWave(first));

    // Building a tone without playing it leaves the playing sound and its buffer alone.
    ToneSpec quiet = first;
    quiet.seconds = 0;
    const uint8_t* stillPlaying = playingFrom;
    player.PlayTone(quiet, {}, false, true);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(player.WaveImage().size(), 48u);
    EXPECT_EQ(std::vector<uint8_t>(stillPlaying, stillPlaying + 17684), BuildToneWave(first));

    // A second play stops the first before its buffer changes, then plays synchronously.
    ToneSpec second = first;
    second.seconds = 0.05f;
    player.PlayTone(second, {}, true, false);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[1].stop);
    EXPECT_FALSE(calls[2].stop);
    EXPECT_EQ(calls[2].flags, 6u);
    EXPECT_EQ(calls[2].image, BuildToneWave(second));
}

TEST(TonePlayer, SavesTheImageAndRunsPendingMessagesTwice) {
    ScratchFolder dir;
    int played = 0, pumped = 0;
    TonePlayer player([&](const uint8_t* image, uint32_t) { played += image != nullptr; }, [&] { ++pumped; });
    player.PlayTone(ToneSpec{}, dir.Text("tone.wav"), false, true);
    EXPECT_EQ(pumped, 2);
    EXPECT_EQ(ReadAll(dir.dir() / "tone.wav"), BuildToneWave(ToneSpec{}));
    EXPECT_EQ(played, 0);
    // A file that cannot be written does not stop the tone.
    player.PlayTone(ToneSpec{}, dir.Text("no-folder/tone.wav"), true, true);
    EXPECT_EQ(played, 1);
}

TEST(TonePlayer, TheSystemCallFailsQuietlyWithoutASoundDevice) {
    // The real message pump runs the message waiting for this thread.
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    // Twice in a row, as the batch run and the captures do.
    PlayTone();
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_NOREMOVE)) << "the waiting message ran";
    PlayTone();
    EXPECT_EQ(ProgramTonePlayer().WaveImage().size(), 17684u);
    PlayTone(ToneSpec{}, {}, true, false);
}

}  // namespace
