#include <gtest/gtest.h>

#include <cmath>

#include "base/ByteOrder.h"
#include "app/modSoundPlay.h"
#include "TestFiles.h"

namespace {

int16_t Left(const std::vector<uint8_t>& wave, size_t frame) {
    return static_cast<int16_t>(ReadLE16(&wave[44 + 4 * frame]));
}
int16_t Right(const std::vector<uint8_t>& wave, size_t frame) {
    return static_cast<int16_t>(ReadLE16(&wave[44 + 4 * frame + 2]));
}
size_t Frames(const std::vector<uint8_t>& wave) { return (wave.size() - 44) / 4; }

ToneSpec Tone(int32_t frequency, double volume, int32_t shape, bool fade = false, float seconds = 0.1f) {
    ToneSpec t;
    t.leftFrequency = t.rightFrequency = frequency;
    t.leftVolume = t.rightVolume = volume;
    t.waveShape = shape;
    t.fadeOut = fade;
    t.seconds = seconds;
    return t;
}

bool Silent(const std::vector<uint8_t>& wave) {
    for (size_t i = 0; i < Frames(wave); ++i) {
        if (Left(wave, i) != 0 || Right(wave, i) != 0) return false;
    }
    return true;
}

TEST(ToneWave, HeaderOfTheCallersTone) {
    const auto wave = BuildToneWave(ToneSpec{});
    ASSERT_EQ(wave.size(), 17684u);
    EXPECT_EQ(std::vector<uint8_t>(wave.begin(), wave.begin() + 44),
              FromHex("52494646 0C450000 57415645"           // "RIFF", 17676, "WAVE"
                      "666D7420 10000000 0100 0200"          // "fmt ", 16, PCM, 2 channels
                      "44AC0000 10B10200 0400 1000"          // 44100, 176400, 4, 16
                      "64617461 E8440000"));                 // "data", 17640
    EXPECT_EQ(FourCC("RIFF"), 0x46464952u);
    EXPECT_EQ(FourCC("ab"), 0x00006261u);

    // 440 Hz at 32767, fading: the first samples, both channels alike.
    EXPECT_EQ(Left(wave, 0), -1027);
    EXPECT_EQ(Left(wave, 1), 1027);
    EXPECT_EQ(Left(wave, 2), 3075);
    for (size_t i = 0; i < Frames(wave); ++i) ASSERT_EQ(Left(wave, i), Right(wave, i)) << i;
    // The fade falls in a straight line: over the last 10 frames the
    // amplitude is at most 32767 x 10 / 4410 = 74.3.
    for (size_t i = Frames(wave) - 10; i < Frames(wave); ++i) EXPECT_LE(std::abs(Left(wave, i)), 74) << i;
}

TEST(ToneWave, Durations) {
    struct Case {
        float seconds;
        size_t bytes;
    };
    for (const Case c : {Case{0.1f, 17684}, Case{0.0f, 48}, Case{-0.1f, 17684}, Case{1e-6f, 48}, Case{1.0f, 176444}}) {
        EXPECT_EQ(BuildToneWave(Tone(440, 1000, 0, true, c.seconds)).size(), c.bytes) << c.seconds;
    }
    EXPECT_TRUE(BuildToneWave(Tone(440, 1000, 0, true, 1e30f)).empty()) << "beyond the 32-bit sizes";
    EXPECT_EQ(ReadLE32(&BuildToneWave(Tone(440, 1000, 0, true, 0.0f))[40]), 4);
}

TEST(ToneWave, FrequencyAndVolumeRules) {
    EXPECT_EQ(BuildToneWave(Tone(44100, 10000, 0)), BuildToneWave(Tone(22049, 10000, 0)));
    EXPECT_EQ(BuildToneWave(Tone(-440, 10000, 0)), BuildToneWave(Tone(440, 10000, 0)));
    // Square waves show the amplitude directly.
    struct Case {
        double volume;
        int16_t peak;
    };
    for (const Case c : {Case{32767, 32767}, Case{32768, 0}, Case{-1, 32767}, Case{1000.5, 1000}, Case{1001.5, 1002}}) {
        const auto wave = BuildToneWave(Tone(440, c.volume, kToneSquare));
        EXPECT_EQ(Left(wave, 1), c.peak) << c.volume;
        EXPECT_EQ(Left(wave, 0), -c.peak) << c.volume;
    }
    // Left and right are separate channels of each frame.
    ToneSpec stereo = Tone(440, 10000, kToneSquare);
    stereo.rightVolume = 0;
    const auto wave = BuildToneWave(stereo);
    EXPECT_EQ(Left(wave, 1), 10000);
    EXPECT_EQ(Right(wave, 1), 0);
}

TEST(ToneWave, Shapes) {
    const auto sine = BuildToneWave(Tone(440, 20000, kToneSine));
    EXPECT_EQ(BuildToneWave(Tone(440, 20000, 6)), sine) << "shape 6 is a sine";
    EXPECT_TRUE(Silent(BuildToneWave(Tone(440, 20000, -1))));
    EXPECT_TRUE(Silent(BuildToneWave(Tone(440, 20000, -7))));
    // Frequency 0 is silence for every shape built on the sine.
    for (int32_t shape : {kToneSine, kToneRoughSine, kToneSineCubed, kToneSquare}) {
        EXPECT_TRUE(Silent(BuildToneWave(Tone(0, 20000, shape)))) << shape;
    }
    // ... and one ramp over the whole tone for the sawtooth: -a rising by 2a/n.
    const auto ramp = BuildToneWave(Tone(0, 4410, kToneSawtooth));
    ASSERT_EQ(Frames(ramp), 4410u);
    EXPECT_EQ(Left(ramp, 0), -4410);
    EXPECT_EQ(Left(ramp, 1), -4408);
    EXPECT_EQ(Left(ramp, 4409), 4408);
    // 441 Hz: a period of 100 frames.
    const auto saw = BuildToneWave(Tone(441, 1000, kToneSawtooth));
    EXPECT_EQ(Left(saw, 0), -1000);
    EXPECT_EQ(Left(saw, 50), 0);
    EXPECT_EQ(Left(saw, 99), 980);
    EXPECT_EQ(Left(saw, 100), -1000);
    // The cube of the sine, sample by sample.
    const auto cubed = BuildToneWave(Tone(440, 20000, kToneSineCubed));
    for (size_t i = 0; i < 200; ++i) {
        const double s = Left(sine, i) / 20000.0;
        EXPECT_NEAR(Left(cubed, i), s * s * s * 20000, 2.0) << i;
    }
    // Noise and rough sine draw from the generator: left channel first.
    std::vector<double> draws = {0.75, 0.25};
    size_t k = 0;
    const auto noise = BuildToneWave(Tone(440, 1000, kToneNoise, false, 0), [&] { return draws[k++ % 2]; });
    EXPECT_EQ(Left(noise, 0), 500);
    EXPECT_EQ(Right(noise, 0), 500);
    const auto rough = BuildToneWave(Tone(440, 20000, kToneRoughSine), [] { return 0.0; });
    EXPECT_EQ(rough, sine) << "a rough sine drawing 0 is the sine";
}

}  // namespace
