/*
 * Plays tone images from memory, with one player shared by the program. PlayTone builds into
 * image_, saves it if asked, and copies it to playing_, the buffer given to the sound call.
 * Keeping the two apart lets a new tone be built or saved while a running sound still reads its
 * own bytes.
 */
#include "app/modSoundPlay_win.h"

#include <windows.h>
#include <mmsystem.h>

#include "base/BinaryFile.h"

namespace {

// Lets the messages waiting for this thread run once.
void PumpPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

TonePlayer::TonePlayer()
    : sound_([](const uint8_t* image, uint32_t flags) {
          PlaySoundA(reinterpret_cast<LPCSTR>(image), nullptr, flags);
      }),
      pump_(PumpPendingMessages) {}

TonePlayer::~TonePlayer() {
    // An asynchronous sound still reads playing_, so it is stopped before the member is freed.
    if (!playing_.empty()) sound_(nullptr, 0);
}

void TonePlayer::PlayTone(const ToneSpec& tone, std::u16string_view waveFile, bool playNow, bool playAsync) {
    pump_();
    std::vector<uint8_t> image = BuildToneWave(tone);
    pump_();
    // The last image and a running sound stay as they were.
    if (image.empty()) return;
    image_ = std::move(image);
    if (!waveFile.empty()) ReplaceWholeFile(PathFromText(waveFile), image_);
    if (!playNow) return;
    // A sound still playing reads `playing_`: stop it before replacing it.
    if (!playing_.empty()) sound_(nullptr, 0);
    playing_ = image_;
    sound_(playing_.data(), SND_MEMORY | SND_NODEFAULT | (playAsync ? SND_ASYNC : 0));
}

TonePlayer& ProgramTonePlayer() {
    static TonePlayer player;
    return player;
}

void PlayTone(const ToneSpec& tone, std::u16string_view waveFile, bool playNow, bool playAsync) {
    ProgramTonePlayer().PlayTone(tone, waveFile, playNow, playAsync);
}
