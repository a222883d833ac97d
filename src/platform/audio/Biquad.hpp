#pragma once

namespace kippo::platform {

// A second-order filter section (direct form I). The loudness meter's ear curve and the music's
// low cut are built from these.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

    // A Butterworth high-pass: `cutoff` Hz and below fall away at 12 dB an octave.
    static Biquad HighPass(double cutoff, int sampleRate);

    double Process(double x) {
        double y = b0 * x + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace kippo::platform
