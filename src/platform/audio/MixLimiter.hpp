#pragma once

#include <cstddef>
#include <cstdint>

namespace kippo::platform {

// The last stage of the game's mix. Every voice enters the device's 16-bit mix at kHeadroom of
// its level, so a pile of loud sounds does not overflow the sum; the limiter brings the mix
// back to full level and rides its gain down whenever it would pass kKnee, easing it towards
// kCeiling and never beyond. A single effect or the music alone stays under the knee and
// passes untouched; only overlaps are squeezed, and smoothly: the gain drops at once at a peak
// and recovers over a tenth of a second, so no sample ever clips and nothing pumps audibly.
class MixLimiter {
public:
    static constexpr float kHeadroom = 0.25f;
    static constexpr float kKnee = 0.5f;      // -6 dB of full scale
    static constexpr float kCeiling = 0.97f;  // a hair under full scale
    static constexpr double kRelease = 0.1;   // seconds

    MixLimiter(int sampleRate, int channels);

    // `frames` interleaved frames mixed at kHeadroom, in place, back at full level and limited.
    void Process(std::int16_t* samples, size_t frames);
    // One voice's sample as it enters the mix.
    static std::int16_t IntoHeadroom(std::int16_t sample);

private:
    int channels_;
    double releasePerFrame_;
    double envelope_ = 0;  // the mix's recent peak, full scale
};

}  // namespace kippo::platform
