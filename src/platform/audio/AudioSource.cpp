/*
 * Tracks playback as a clock reading instead of advancing a counter: an anchor pairs a game time
 * with a clip position, and state() and time() derive the rest on demand. Play, Pause and UnPause
 * move the anchor, so nothing has to run each frame. Gain separately works out loudness from the
 * settings and the listener's distance.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

// The engine's tolerance for summed frame times: a 0.5 s clip played at 60 frames a second
// ends on frame 30, not 31.
constexpr double kTimeTolerance = 1e-9;

float Attenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    float nearest = std::max(minDistance, 1e-3f);
    float farthest = std::max(maxDistance, nearest);
    if (distance <= nearest) return 1;
    // With a minimum of 1 and a maximum of 500, distance 4 gives 0.25; past 500 the gain stays at
    // 0.002.
    if (mode == AudioRolloffMode::Logarithmic) return nearest / std::min(distance, farthest);
    // Equal distances leave no range to fade over and would divide by zero below.
    if (farthest <= nearest) return 0;
    return std::clamp(1 - (distance - nearest) / (farthest - nearest), 0.0f, 1.0f);
}

}  // namespace

void AudioSource::Awake() { engine().Service<AudioMixer>().Register(*this); }

void AudioSource::OnDisable() { Stop(); }

double AudioSource::Now() const { return engine().time().time; }

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(double delay) {
    ++playCount_;
    if (!clip || clip->length() <= 0) {
        active_ = false;
        return;
    }
    active_ = true;
    paused_ = false;
    anchorTime_ = Now();
    // A delay is a negative position: 2 s starts at -2 and reaches the clip's start two seconds
    // later.
    anchorPosition_ = -std::max(0.0, delay);
}

void AudioSource::Pause() {
    // A clip that ran out leaves active_ set, so state() is asked as well.
    if (!active_ || paused_ || state() == State::Stopped) return;
    // Must be read before paused_ is set, because Position() then returns the old anchor.
    anchorPosition_ = Position();
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!active_ || !paused_) return;
    paused_ = false;
    // Anchoring anew at the present leaves the paused time out of the position.
    anchorTime_ = Now();
}

void AudioSource::Stop() {
    if (!active_) return;
    ++playCount_;
    active_ = false;
    paused_ = false;
}

double AudioSource::Position() const { return paused_ ? anchorPosition_ : anchorPosition_ + (Now() - anchorTime_); }

AudioSource::State AudioSource::state() const {
    if (!active_ || !clip) return State::Stopped;
    if (paused_) return State::Paused;
    double position = Position();
    if (position < -kTimeTolerance) return State::Waiting;
    if (!loop && position + kTimeTolerance >= clip->length()) return State::Stopped;
    return State::Playing;
}

double AudioSource::time() const {
    State now = state();
    if (now != State::Playing && now != State::Paused) return 0;
    double position = std::max(0.0, Position());
    double length = clip->length();
    // A looping 0.5 s clip at position 1.2 reports 0.2.
    return loop ? std::fmod(position, length) : std::min(position, length);
}

float AudioSource::Gain(std::optional<glm::vec3> listener) const {
    if (mute) return 0;
    float gain = std::clamp(volume, 0.0f, 1.0f);
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0 || !listener) return gain;
    float distance = glm::distance(transform().position(), *listener);
    float faded = Attenuation(rolloffMode, minDistance, maxDistance, distance);
    // Volume 0.8, blend 0.5 and a fall-off of 0.25 give 0.8 * (0.5 + 0.125) = 0.5.
    return gain * ((1 - blend) + blend * faded);
}

}  // namespace kippo::platform
