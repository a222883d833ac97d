/*
 * Holds mono 16-bit samples, given at construction or rendered on first request, and writes them
 * out as a WAV image. EncodeWav goes through samples(), so encoding a deferred clip renders it
 * first. The rendered_ flag tells other threads that the sample vector is final.
 */
#include "platform/audio/AudioClip.hpp"

#include <algorithm>

namespace kippo::platform {
namespace {

// Lowest byte first, as RIFF wants: 44100 (0xAC44) becomes 44 AC 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The array holds four letters and a terminating zero, which is left out.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), frames_(samples.size()), samples_(std::move(samples)) {
    rendered_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, size_t frames, Render render)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), frames_(frames), render_(std::move(render)) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (rendered()) return samples_;
    std::call_once(once_, [this] {
        if (render_) samples_ = render_();
        // Makes the vector match the announced length, which length() may already have reported.
        samples_.resize(frames_);
        render_ = nullptr;  // what it captured is not needed any more
        // Must stay the last step: the release store pairs with the acquire in rendered(), so a
        // thread that sees true and skips call_once also sees the finished samples.
        rendered_.store(true, std::memory_order_release);
    });
    return samples_;
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    const std::vector<std::int16_t>& pcm = samples();
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts the bytes after this field: the 44-byte header less the first 8, plus the data. One
    // second at 44100 Hz has 88200 data bytes and gives 88236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);  // size of the PCM format block
    PutU16(out, 1);   // PCM
    PutU16(out, 1);   // mono
    PutU32(out, static_cast<std::uint32_t>(sampleRate_));
    PutU32(out, static_cast<std::uint32_t>(sampleRate_) * 2);  // bytes a second
    PutU16(out, 2);                                             // bytes a frame
    PutU16(out, 16);                                            // bits a sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t sample : pcm) PutU16(out, static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace kippo::platform
