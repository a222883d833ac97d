#pragma once

#include <span>

#include "platform/audio/AudioClip.hpp"

namespace kippo::platform {

// How loud a sound is: its sample peak and RMS in dB of full scale, and its loudness in LUFS.
// Silence measures as kSilence throughout.
struct AudioLevels {
    double peak;
    double rms;
    double loudness;
};

// The broadcast loudness measure (an ear-weighted mean square over gated 400 ms blocks), so
// sounds of any shape can be set to the same perceived loudness. A sound shorter than one block
// is measured as one block of its own length, which is what a player hears of a short effect.
class LoudnessMeter {
public:
    static constexpr double kSilence = -120;

    // Integrated loudness, LUFS, of mono samples in -1..1.
    static double Loudness(std::span<const float> samples, int sampleRate);
    static AudioLevels Measure(std::span<const float> samples, int sampleRate);
    static AudioLevels Measure(const AudioClip& clip);
    // dB of full scale of a linear level; kSilence for 0.
    static double Decibels(double level);
};

}  // namespace kippo::platform
