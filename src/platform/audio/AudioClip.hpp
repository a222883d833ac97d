#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kippo::platform {

// A sound in memory: mono 16-bit PCM at its own sample rate. Clips are made once and shared
// (std::shared_ptr<const AudioClip>) by every source that plays them; they never change.
//
// A clip can be made deferred: its length is known at once, its samples are made by a render
// function the first time someone asks for them. Playback in game time needs only the length,
// so a game that is never heard (headless runs, no sound device) never renders its sounds, and
// a heard one renders them away from its start-up (see AudioMixer::Prepare).
class AudioClip {
public:
    using Render = std::function<std::vector<std::int16_t>()>;

    // A sample rate below 1 is taken as 1, so a clip always has a finite length.
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
    // Deferred: `render` must give `frames` samples; a shorter result is padded with silence and a
    // longer one cut, so the clip is always as long as announced.
    AudioClip(std::string name, int sampleRate, size_t frames, Render render);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    size_t frameCount() const { return frames_; }
    // Seconds.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }

    // Renders a deferred clip on first use, on the calling thread; safe from any thread.
    const std::vector<std::int16_t>& samples() const;
    // Whether samples() would return at once.
    bool rendered() const { return rendered_.load(std::memory_order_acquire); }

    // The clip as a RIFF/WAVE file image, which the sound device loads and converts.
    std::vector<std::uint8_t> EncodeWav() const;

private:
    std::string name_;
    int sampleRate_;
    size_t frames_;
    mutable Render render_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_{false};
};

}  // namespace kippo::platform
