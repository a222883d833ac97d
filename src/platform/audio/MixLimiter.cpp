#include "platform/audio/MixLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace kippo::platform {
namespace {

// Linear up to the knee, then a curve that flattens towards the ceiling without reaching it.
double SoftKnee(double level) {
    if (level <= MixLimiter::kKnee) return level;
    const double room = MixLimiter::kCeiling - MixLimiter::kKnee;
    return MixLimiter::kKnee + room * std::tanh((level - MixLimiter::kKnee) / room);
}

}  // namespace

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)), releasePerFrame_(std::exp(-1.0 / (kRelease * std::max(1, sampleRate)))) {}

void MixLimiter::Process(std::int16_t* samples, size_t frames) {
    const double makeUp = 1.0 / (kHeadroom * 32768.0);
    for (size_t frame = 0; frame < frames; ++frame) {
        std::int16_t* at = samples + frame * static_cast<size_t>(channels_);
        double peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(at[c] * makeUp));
        envelope_ = peak >= envelope_ ? peak : peak + (envelope_ - peak) * releasePerFrame_;
        // The envelope is never below this frame's peak, so the frame ends up under the ceiling.
        const double gain = envelope_ > kKnee ? SoftKnee(envelope_) / envelope_ : 1.0;
        for (int c = 0; c < channels_; ++c) {
            double value = at[c] * makeUp * gain;
            at[c] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
        }
    }
}

std::int16_t MixLimiter::IntoHeadroom(std::int16_t sample) {
    return static_cast<std::int16_t>(std::lround(sample * static_cast<double>(kHeadroom)));
}

}  // namespace kippo::platform
