/*
 * Feeds generated sine tones to the loudness meter and compares the results with levels known from
 * the tone's frequency and amplitude. The tests cover frequency weighting, the gating of silence,
 * sounds shorter than one block, and empty input. The last one goes through a 16-bit clip to check
 * peak and RMS beside loudness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/LoudnessMeter.hpp"

namespace kippo::platform {
namespace {

constexpr int kRate = 48000;

std::vector<float> Tone(double hertz, double amplitude, double seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / kRate));
    return samples;
}

TEST(LoudnessMeter, MeasuresTonesAsTheEarWeightsThem) {
    struct Case {
        const char* what;
        double hertz;
        double amplitude;
        double low, high;  // LUFS
    };
    // A full-scale 1 kHz tone is the meter's reference: -3.01 LUFS.
    for (const Case& c : {Case{"the reference tone", 997, 1.0, -3.11, -2.91},
                          Case{"20 dB down", 997, 0.1, -23.11, -22.91},
                          Case{"treble counts about 3 dB more", 4000, 1.0, 0, 0.8},
                          Case{"deep bass counts about 6 dB less", 40, 1.0, -9.6, -8.6}}) {
        double loudness = LoudnessMeter::Loudness(Tone(c.hertz, c.amplitude, 2), kRate);
        EXPECT_GE(loudness, c.low) << c.what;
        EXPECT_LE(loudness, c.high) << c.what;
    }
}

TEST(LoudnessMeter, GatesSilenceOutAndMeasuresShortSoundsWhole) {
    std::vector<float> tone = Tone(997, 0.5, 1);
    std::vector<float> shortPause = tone;
    // Resizing pads with zeros: one second of tone is followed here by one second of silence, and
    // below by nine. Without gating the longer pause would pull the average down.
    shortPause.resize(tone.size() * 2);
    std::vector<float> longPause = tone;
    longPause.resize(tone.size() * 10);
    EXPECT_NEAR(LoudnessMeter::Loudness(longPause, kRate), LoudnessMeter::Loudness(shortPause, kRate), 0.01)
        << "the silence after a sound does not count";

    std::vector<float> blip = Tone(997, 0.5, 0.1);  // shorter than one 400 ms block
    EXPECT_NEAR(LoudnessMeter::Loudness(blip, kRate), LoudnessMeter::Loudness(tone, kRate), 0.3);

    // Exact equality: pure silence and no samples at all must both give the constant, not minus
    // infinity or NaN from the logarithm of zero.
    EXPECT_EQ(LoudnessMeter::Loudness(std::vector<float>(kRate, 0.0f), kRate), LoudnessMeter::kSilence);
    EXPECT_EQ(LoudnessMeter::Loudness({}, kRate), LoudnessMeter::kSilence);
}

TEST(LoudnessMeter, MeasuresPeakAndRmsOfAClip) {
    std::vector<std::int16_t> samples;
    for (float x : Tone(997, 0.5, 1)) samples.push_back(static_cast<std::int16_t>(std::lround(x * 32767)));
    AudioLevels levels = LoudnessMeter::Measure(AudioClip("tone", kRate, samples));
    // Half of full scale is 20 * log10(0.5) = -6.02 dB. A sine's RMS lies 3.01 dB below its peak,
    // so -9.03, and near 1 kHz the loudness reads the same as the RMS.
    EXPECT_NEAR(levels.peak, -6.02, 0.05);
    EXPECT_NEAR(levels.rms, -9.03, 0.05);
    EXPECT_NEAR(levels.loudness, -9.03, 0.15);
}

}  // namespace
}  // namespace kippo::platform
