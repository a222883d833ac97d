/*
 * Derives high-pass coefficients from a cutoff and sample rate; the returned filter starts with an
 * empty history, so each signal needs its own.
 */
#include "platform/audio/Biquad.hpp"

#include <cmath>
#include <numbers>

namespace kippo::platform {

Biquad Biquad::HighPass(double cutoff, int sampleRate) {
    const double k = std::tan(std::numbers::pi * cutoff / sampleRate);
    // This q gives the Butterworth response, 3 dB down at the cutoff.
    const double q = std::numbers::sqrt2 / 2;
    const double a0 = 1 + k / q + k * k;
    Biquad filter;
    filter.b0 = 1 / a0;
    filter.b1 = -2 / a0;
    filter.b2 = 1 / a0;
    filter.a1 = 2 * (k * k - 1) / a0;
    filter.a2 = (1 - k / q + k * k) / a0;
    return filter;
}

}  // namespace kippo::platform
