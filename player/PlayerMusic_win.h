// The album's music: entry 1 written to a temporary file and played in a
// loop through the system's media control (winmm). The command sender is a
// seam, since no machine here has an audio device.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

class LoopingMusic {
public:
    using CommandSender = std::function<bool(const std::wstring& command)>;
    LoopingMusic();
    explicit LoopingMusic(CommandSender sender) : send_(std::move(sender)) {}
    ~LoopingMusic() { Stop(); }
    LoopingMusic(const LoopingMusic&) = delete;
    LoopingMusic& operator=(const LoopingMusic&) = delete;

    // Plays `bytes` (an MP3 file) from the start, over and over; false when
    // the file cannot be written or the device refuses it.
    bool Play(std::span<const uint8_t> bytes, const std::wstring& tempFolder);
    // Closes the device and removes the temporary file.
    void Stop();
    bool Playing() const { return playing_; }

private:
    CommandSender send_;
    std::wstring file_;
    bool playing_ = false;
};
