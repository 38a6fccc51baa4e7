// The tone synthesiser: a short stereo tone as a complete WAV file image
// (RIFF/WAVE, PCM, 2 channels, 16 bits, 44100 Hz) in memory. Playing it is
// Windows code (modSoundPlay_win.h).
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

inline constexpr int32_t kToneSampleRate = 44100;

// Wave shapes: 0 sine, 1 noise, 2 rough sine, 3 sine cubed, 4 sawtooth,
// 5 square. The shape is taken modulo 6 (sign of the dividend); a negative
// remainder gives silence.
enum ToneShape : int32_t { kToneSine = 0, kToneNoise, kToneRoughSine, kToneSineCubed, kToneSawtooth, kToneSquare };

// The 32-bit chunk code of the first four characters, the first in the
// lowest byte.
uint32_t FourCC(std::string_view text);

struct ToneSpec {
    int32_t leftFrequency = 440;   // Hz, taken as |f| mod 22051
    double leftVolume = 32767;     // peak amplitude, rounded, low 15 bits kept
    int32_t rightFrequency = 440;
    double rightVolume = 32767;
    float seconds = 0.1f;          // |seconds|; at least one frame
    int32_t waveShape = kToneSine;
    bool fadeOut = true;           // amplitude falls linearly to 0
};

// The WAV image of a tone: 44 header bytes and 4 bytes a frame. `random`
// gives values in [0, 1) for the noise shapes (a generator of our own when
// empty). Empty when the tone would not fit the format's 32-bit sizes.
std::vector<uint8_t> BuildToneWave(const ToneSpec& tone, const std::function<double()>& random = {});
