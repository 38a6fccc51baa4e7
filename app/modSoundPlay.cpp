/*
 * Synthesises a stereo tone and wraps it as a WAV image in a byte vector. BuildToneWave works out
 * the frame count, lets FillChannel write the left and then the right samples into one interleaved
 * buffer, and appends header and samples in little-endian order. Both channels draw from the same
 * random source one after the other, so their noise can differ even with equal settings.
 */
#include "app/modSoundPlay.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/ByteOrder.h"
#include "base/Numbers.h"
#include "base/RandomSource.h"

namespace {

constexpr size_t kWaveHeaderSize = 44;
// The largest count whose sizes fit 32 bits: a frame takes 4 bytes, and the RIFF size is 36 more
// than the data.
constexpr uint64_t kMaxFrames = (0xFFFFFFFFull - 36) / 4;

// Volume rounded to a whole number with its low 15 bits kept (so 32768
// gives 0 and -1 gives 32767).
int32_t Amplitude(double volume) {
    const double r = NearestEven(volume);
    // Volumes that are not finite or are too large become 0, because casting them to int64_t would
    // be undefined.
    const int64_t whole = (std::isfinite(r) && std::fabs(r) < 9.0e18) ? static_cast<int64_t>(r) : 0;
    return static_cast<int32_t>(whole & 0x7FFF);
}

void FillChannel(std::vector<int16_t>& frames, size_t channel, size_t n, int32_t frequency, double volume,
                 int32_t shape, bool fadeOut, const std::function<double()>& random) {
    // Widened first, since the smallest int32_t has no positive counterpart in 32 bits. The
    // remainder is at most 22050, half the sample rate; 22051 wraps to 0.
    const auto f = static_cast<int32_t>(std::llabs(static_cast<long long>(frequency)) % 22051);
    double a = Amplitude(volume);
    // atan(1) is a quarter of pi, so this is 2 * pi * f, the angle per second.
    const double w = 8.0 * std::atan(1.0) * f;
    const double fade = fadeOut ? a / static_cast<double>(n) : 0.0;
    // The exact frames per wave, with the whole number beside it for counting: 440 Hz gives about
    // 100.23 and 100. Frequency 0 makes the whole tone one wave.
    const double p = f == 0 ? static_cast<double>(n) : static_cast<double>(kToneSampleRate) / f;
    const int64_t period = std::max<int64_t>(1, static_cast<int64_t>(NearestEven(p)));
    double t = -1.0 / 88200.0;  // frame i is sampled at (i - 0.5) / 44100 s
    for (size_t i = 0; i < n; ++i) {
        double s = 0;
        switch (shape) {
            case kToneSine: s = a * std::sin(w * t); break;
            case kToneNoise: {
                const double r1 = random(), r2 = random();
                s = (r1 - r2) * a;
                break;
            }
            case kToneRoughSine: s = a * std::sin(w * t) * (1.0 - random() / 4.0); break;
            case kToneSineCubed: s = std::pow(std::sin(w * t), 3) * a; break;
            // Climbs from -a: at 440 Hz without fading, frame 0 gives -a, frame 99 about 0.98 a,
            // and frame 100 starts over.
            case kToneSawtooth: s = static_cast<double>(static_cast<int64_t>(i) % period) * (2.0 * a / p) - a; break;
            case kToneSquare: {
                const double v = std::sin(w * t);
                s = (v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0)) * a;
                break;
            }
            default: break;  // a negative shape is silent
        }
        const int32_t sample = RoundHalfEven(s);
        frames[2 * i + channel] = static_cast<int16_t>(std::clamp(sample, -32768, 32767));
        t += 1.0 / kToneSampleRate;
        // Zero is reached just after the last frame: with n = 4 and a = 8 the frames use 8, 6, 4
        // and 2.
        a -= fade;
    }
}

}  // namespace

uint32_t FourCC(std::string_view text) {
    uint32_t v = 0;
    // Runs from the last character to the first, so the first ends up lowest: "RIFF" gives
    // 0x46464952. Missing characters count as 0.
    for (int i = 3; i >= 0; --i) v = v * 256 + (static_cast<size_t>(i) < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return v;
}

std::vector<uint8_t> BuildToneWave(const ToneSpec& tone, const std::function<double()>& random) {
    const double frames = NearestEven(std::fabs(static_cast<double>(tone.seconds)) * kToneSampleRate);
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(frames <= static_cast<double>(kMaxFrames))) return {};
    const size_t n = frames < 1 ? 1 : static_cast<size_t>(frames);

    std::function<double()> draw = random;
    if (!draw) draw = [] { return CommonRandom().Next(); };
    const int32_t shape = tone.waveShape % 6;
    try {
        std::vector<int16_t> samples(2 * n, 0);
        FillChannel(samples, 0, n, tone.leftFrequency, tone.leftVolume, shape, tone.fadeOut, draw);
        FillChannel(samples, 1, n, tone.rightFrequency, tone.rightVolume, shape, tone.fadeOut, draw);

        const auto dataSize = static_cast<uint32_t>(4 * n);
        std::vector<uint8_t> wave;
        wave.reserve(kWaveHeaderSize + dataSize);
        AppendLE32(wave, FourCC("RIFF"));
        AppendLE32(wave, dataSize + 36);
        AppendLE32(wave, FourCC("WAVE"));
        AppendLE32(wave, FourCC("fmt "));
        // The byte length of the format fields from the PCM tag through the bits per sample.
        AppendLE32(wave, 16);
        AppendLE16(wave, 1);  // PCM
        AppendLE16(wave, 2);  // channels
        AppendLE32(wave, kToneSampleRate);
        AppendLE32(wave, 4 * kToneSampleRate);
        AppendLE16(wave, 4);   // block align
        AppendLE16(wave, 16);  // bits per sample
        AppendLE32(wave, FourCC("data"));
        AppendLE32(wave, dataSize);
        for (const int16_t s : samples) AppendLE16(wave, static_cast<uint16_t>(s));
        return wave;
    } catch (const std::bad_alloc&) {
        return {};
    }
}
