// Playing tones: the WAV image of modSoundPlay.h played from memory with
// PlaySoundA. Playback is asynchronous for the program's callers, so the
// image a sound plays from is kept until the next play has stopped it.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/modSoundPlay.h"

class TonePlayer {
public:
    // The system sound call: plays `image` with the PlaySound flags, or
    // stops the current sound when `image` is null.
    using SoundCall = std::function<void(const uint8_t* image, uint32_t flags)>;

    // Lets the window messages waiting for this thread run once.
    using MessagePump = std::function<void()>;

    TonePlayer();  // PlaySoundA and the thread's own message queue
    TonePlayer(SoundCall sound, MessagePump pump) : sound_(std::move(sound)), pump_(std::move(pump)) {}
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Builds the tone's image (pending window messages run before and after),
    // saves it to `waveFile` when one is given, and plays it when `playNow`
    // is set, returning at once when `playAsync` is set. Failures (no sound
    // device, a file that cannot be written) are skipped silently.
    void PlayTone(const ToneSpec& tone, std::u16string_view waveFile, bool playNow, bool playAsync);

    // The image of the last tone.
    const std::vector<uint8_t>& WaveImage() const { return image_; }

private:
    SoundCall sound_;
    MessagePump pump_;
    std::vector<uint8_t> image_;
    std::vector<uint8_t> playing_;  // what the sound last started plays from
};

// The program's one player (its image lives as long as the program).
TonePlayer& ProgramTonePlayer();

// The program's tone: 440 Hz on both channels, 0.1 s, fading, played
// asynchronously.
void PlayTone(const ToneSpec& tone = {}, std::u16string_view waveFile = {}, bool playNow = true, bool playAsync = true);
