#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace kippo::platform {

// Mixes clips into one mono track the way the sound device does (each voice at the mix's
// headroom and at its channel's volume steps, summed into 16 bits, then the MixLimiter), without
// a device: for checking what the player hears when sounds overlap, and for writing it out.
class OfflineMixer {
public:
    explicit OfflineMixer(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    // The clip starting `start` seconds into the mix at `gain` (0..1, the source's loudness).
    // Clips must have the mixer's sample rate; `loop` repeats the clip to the end of the mix.
    void Add(std::shared_ptr<const AudioClip> clip, double start, float gain, bool loop = false);

    std::shared_ptr<const AudioClip> Render(std::string name, double seconds) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double start;
        float gain;
        bool loop;
    };
    int sampleRate_;
    std::vector<Voice> voices_;
};

}  // namespace kippo::platform
