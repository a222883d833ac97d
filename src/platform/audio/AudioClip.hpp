#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kippo::platform {

// A sound in memory: mono 16-bit PCM at its own sample rate. Clips are made once and shared
// (std::shared_ptr<const AudioClip>) by every source that plays them; they never change.
class AudioClip {
public:
    // A sample rate below 1 is taken as 1, so a clip always has a finite length.
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Seconds.
    double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

    // The clip as a RIFF/WAVE file image, which the sound device loads and converts.
    std::vector<std::uint8_t> EncodeWav() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
};

}  // namespace kippo::platform
