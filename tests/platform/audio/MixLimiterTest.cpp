/*
 * Mixes generated tones with the offline mixer and inspects the samples it renders, to check how
 * the limiter shapes a sum of voices. Quiet material must come through unchanged, loud piles must
 * stay under the ceiling, and the gain must recover afterwards without a jump. The helpers work at
 * one low sample rate, shared by clips and mixer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/MixLimiter.hpp"
#include "platform/audio/OfflineMixer.hpp"

namespace kippo::platform {
namespace {

constexpr int kRate = 8000;

std::shared_ptr<const AudioClip> Tone(double hertz, double amplitude, double seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / kRate)));
    return std::make_shared<const AudioClip>("tone", kRate, std::move(samples));
}

// The start is a sample index, not a time, so that a test can skip the loud opening of a mix.
int Peak(const AudioClip& clip, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < clip.samples().size(); ++i) peak = std::max(peak, std::abs(int{clip.samples()[i]}));
    return peak;
}

TEST(MixLimiter, ASoundUnderTheKneePassesUntouched) {
    OfflineMixer mixer(kRate);
    mixer.Add(Tone(440, 0.45, 0.5), 0, 1.0f);
    auto mix = mixer.Render("mix", 0.5);
    auto tone = Tone(440, 0.45, 0.5);
    for (size_t i = 0; i < tone->samples().size(); ++i)
        ASSERT_NEAR(mix->samples()[i], tone->samples()[i], 4) << "sample " << i;  // the headroom's rounding only
}

TEST(MixLimiter, VoicesAddAtTheirGainsAndStarts) {
    OfflineMixer mixer(kRate);
    mixer.Add(Tone(440, 0.2, 0.25), 0, 1.0f);
    // The second voice is twice as strong but mixed at gain 0.5, so it must measure 0.2 like the
    // first. The two after it start together in phase and add up to 0.4.
    mixer.Add(Tone(440, 0.4, 0.25), 0.25, 0.5f);
    mixer.Add(Tone(440, 0.2, 0.25), 0.5, 1.0f);
    mixer.Add(Tone(440, 0.2, 0.25), 0.5, 1.0f);
    auto mix = mixer.Render("mix", 1.0);
    auto peakBetween = [&](double from, double to) {
        int peak = 0;
        for (auto i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i)
            peak = std::max(peak, std::abs(int{mix->samples()[i]}));
        // Dividing by 32767 gives a share of full scale, the same unit as the amplitudes passed to
        // Tone.
        return peak / 32767.0;
    };
    EXPECT_NEAR(peakBetween(0, 0.25), 0.2, 0.01);
    EXPECT_NEAR(peakBetween(0.25, 0.5), 0.2, 0.01) << "at half gain";
    EXPECT_NEAR(peakBetween(0.5, 0.75), 0.4, 0.01) << "two at once add up";
    EXPECT_LT(peakBetween(0.75, 1.0), 0.001) << "all over";
}

TEST(MixLimiter, APileOfLoudSoundsNeverClipsAndRecovers) {
    OfflineMixer mixer(kRate);
    // Six tones at 0.9 could reach 5.4 times full scale together. They end at 0.3 s, while the
    // quiet tone added next runs on alone to 1 s.
    for (int i = 0; i < 6; ++i) mixer.Add(Tone(300 + 70 * i, 0.9, 0.3), 0, 1.0f);
    mixer.Add(Tone(440, 0.3, 1.0), 0, 1.0f);
    auto mix = mixer.Render("pile", 1.0);
    EXPECT_LE(Peak(*mix), std::lround(MixLimiter::kCeiling * 32767));
    EXPECT_GT(Peak(*mix), 0.8 * 32767) << "held down, not silenced";
    // Once the pile is over the gain comes back: the quiet tone is heard at its own level.
    EXPECT_NEAR(Peak(*mix, static_cast<size_t>(0.8 * kRate)) / 32767.0, 0.3, 0.01);
}

TEST(MixLimiter, TheGainMovesSmoothly) {
    // A loud burst over a steady tone: the tone's level after the burst rises back without a jump.
    OfflineMixer mixer(kRate);
    mixer.Add(Tone(200, 0.4, 1.0), 0, 1.0f);
    mixer.Add(Tone(300, 0.9, 0.1), 0.2, 1.0f);
    auto mix = mixer.Render("burst", 1.0);
    const auto& s = mix->samples();
    int largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // The waves alone move at most 2*pi*f*A a second; a sudden gain change would jump well past it.
    const double waveStep = 2 * std::numbers::pi * (200 * 0.4 + 300 * 0.9) / kRate * 32767;
    // The waves alone allow 2 * pi * (80 + 270) / 8000 * 32767, about 9007 a sample. The extra
    // tenth leaves room for the gain's own gradual movement.
    EXPECT_LT(largestStep, waveStep * 1.1);
}

}  // namespace
}  // namespace kippo::platform
