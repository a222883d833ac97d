/*
 * Add collects voices, and Render sums them into a fresh mono buffer and limits the result.
 * Rendering leaves the voices in place, so more can be added and the mix rendered again.
 */
#include "platform/audio/OfflineMixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/MixLimiter.hpp"

namespace kippo::platform {
namespace {

constexpr int kDeviceVolumeSteps = 128;  // the device's channel volume has this many steps

}  // namespace

void OfflineMixer::Add(std::shared_ptr<const AudioClip> clip, double start, float gain, bool loop) {
    if (clip) voices_.push_back({std::move(clip), start, gain, loop});
}

std::shared_ptr<const AudioClip> OfflineMixer::Render(std::string name, double seconds) const {
    const auto frames = static_cast<size_t>(std::max(0.0, std::round(seconds * sampleRate_)));
    std::vector<std::int16_t> mix(frames);
    for (const Voice& voice : voices_) {
        const std::vector<std::int16_t>& pcm = voice.clip->samples();
        if (pcm.empty()) continue;
        // Rounded to a whole step as on the device: a gain of 0.3 gives 38.4, so 38.
        const int volume = static_cast<int>(std::lround(std::clamp(voice.gain, 0.0f, 1.0f) * kDeviceVolumeSteps));
        const auto first = static_cast<std::int64_t>(std::llround(voice.start * sampleRate_));
        // A negative start skips into the clip: at -1 s and 44100 Hz, frame 0 reads sample 44100.
        for (std::int64_t i = std::max<std::int64_t>(0, first); i < static_cast<std::int64_t>(frames); ++i) {
            auto at = static_cast<size_t>(i - first);
            if (at >= pcm.size()) {
                if (!voice.loop) break;
                at %= pcm.size();
            }
            // Integer division drops the fraction: a sample of 10000 enters as 2500, and at volume
            // 38 adds 742.
            int value = MixLimiter::IntoHeadroom(pcm[at]) * volume / kDeviceVolumeSteps;
            // The device's sum saturates at 16 bits, as here.
            mix[static_cast<size_t>(i)] =
                static_cast<std::int16_t>(std::clamp(mix[static_cast<size_t>(i)] + value, -32768, 32767));
        }
    }
    // Runs once over the finished sum, since its gain depends on all voices together.
    MixLimiter limiter(sampleRate_, 1);
    limiter.Process(mix.data(), mix.size());
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, std::move(mix));
}

}  // namespace kippo::platform
