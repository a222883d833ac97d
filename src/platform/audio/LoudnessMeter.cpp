/*
 * Measures peak, RMS and perceived loudness of mono samples. For loudness, a copy of the signal is
 * ear-weighted, cut into overlapping blocks and averaged twice, the second time without the blocks
 * far quieter than the first average. Peak and RMS use the unweighted samples. Results in decibels
 * are floored at kSilence, which also stands for empty input.
 */
#include "platform/audio/LoudnessMeter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/Biquad.hpp"

namespace kippo::platform {
namespace {

constexpr double kBlock = 0.4;        // seconds
constexpr double kBlockStep = 0.1;    // blocks overlap by three quarters
constexpr double kAbsoluteGate = -70;  // LUFS: blocks below are silence
constexpr double kRelativeGate = -10;  // LU under the loudness of the blocks above the absolute gate

// The ear curve: a shelf lifting the upper range by 4 dB, then a cut of the lowest bass.
void EarWeight(std::vector<double>& signal, int sampleRate) {
    const double pi = std::numbers::pi;
    Biquad shelf;
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        // The coefficients are worked out from the sample rate, so the curve stays at the same
        // frequencies for a clip of any rate.
        const double k = std::tan(pi * f0 / sampleRate);
        const double vh = std::pow(10.0, gain / 20);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2 * (k * k - 1) / a0;
        shelf.a2 = (1 - k / q + k * k) / a0;
    }
    Biquad cut;
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(pi * f0 / sampleRate);
        const double a0 = 1 + k / q + k * k;
        // The numerator is not divided by a0 here, unlike in Biquad::HighPass, so swapping that in
        // would shift the measured level.
        cut.b0 = 1;
        cut.b1 = -2;
        cut.b2 = 1;
        cut.a1 = 2 * (k * k - 1) / a0;
        cut.a2 = (1 - k / q + k * k) / a0;
    }
    // Both filters carry state from sample to sample, so the signal must pass through once and in
    // order.
    for (double& x : signal) x = cut.Process(shelf.Process(x));
}

double ToLoudness(double meanSquare) {
    // A mean square of 0.01 gives -0.691 - 20 = -20.691; zero is caught first because its
    // logarithm is not finite.
    return meanSquare > 0 ? std::max(LoudnessMeter::kSilence, -0.691 + 10 * std::log10(meanSquare))
                          : LoudnessMeter::kSilence;
}

}  // namespace

double LoudnessMeter::Loudness(std::span<const float> samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return kSilence;
    std::vector<double> weighted(samples.begin(), samples.end());
    EarWeight(weighted, sampleRate);
    // A clip shorter than 0.4 s is measured as one block of its full length.
    const auto block = std::min(weighted.size(), static_cast<size_t>(kBlock * sampleRate));
    // Rates under 10 Hz would round the step to 0, and the loop below would not end.
    const auto step = std::max<size_t>(1, static_cast<size_t>(kBlockStep * sampleRate));
    std::vector<double> blocks;  // mean squares
    // At 48000 Hz a block is 19200 samples and the step 4800, so one second gives 7 blocks; a tail
    // too short to complete another block is not counted.
    for (size_t begin = 0; begin + block <= weighted.size(); begin += step) {
        double sum = 0;
        for (size_t i = begin; i < begin + block; ++i) sum += weighted[i] * weighted[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    // Averages the energies, not the decibel values, of the blocks louder than the gate; 0 means
    // none passed.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double meanSquare : blocks) {
            if (ToLoudness(meanSquare) > gate) {
                sum += meanSquare;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double ungated = gatedMean(kAbsoluteGate);
    if (ungated <= 0) return kSilence;
    // The second gate depends on the first result: if that is -20, only blocks above -30 count, so
    // pauses do not pull the loudness down.
    return ToLoudness(gatedMean(ToLoudness(ungated) + kRelativeGate));
}

AudioLevels LoudnessMeter::Measure(std::span<const float> samples, int sampleRate) {
    double peak = 0;
    double sum = 0;
    for (float x : samples) {
        peak = std::max(peak, static_cast<double>(std::abs(x)));
        sum += static_cast<double>(x) * x;
    }
    double rms = samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
    return {Decibels(peak), Decibels(rms), Loudness(samples, sampleRate)};
}

AudioLevels LoudnessMeter::Measure(const AudioClip& clip) {
    // The first samples() call renders a deferred clip on this thread.
    std::vector<float> samples;
    samples.reserve(clip.samples().size());
    // Dividing by 32768 maps the lowest sample, -32768, to exactly -1.
    for (std::int16_t sample : clip.samples()) samples.push_back(static_cast<float>(sample) / 32768.0f);
    return Measure(samples, clip.sampleRate());
}

double LoudnessMeter::Decibels(double level) {
    // The factor is 20 because level is an amplitude, not an energy: 0.5 gives about -6 dB.
    return level > 0 ? std::max(kSilence, 20 * std::log10(level)) : kSilence;
}

}  // namespace kippo::platform
